// The summary and ledger windows of the frame, shown with the purchase members: money columns
// by rights and the accounting switch, the period boxes and their keys, the runs of the
// buttons, the partner box of the ledger and its picker, and what closing resets.
#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/Settings.h"
#include "app/State.h"
#include "documents/summary/LedgerWindow.h"
#include "documents/summary/PeriodBoxes.h"
#include "documents/summary/SummaryWindow.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "lines.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/partners/PartnerWindows.h"
#include "cashbank/MoneySummaries.h"
#include "outsourcing/OutsourcingSummaries.h"
#include "production/DepartmentLedger.h"
#include "production/FloorSummaries.h"
#include "production/GoodsSummaries.h"
#include "purchasing/PurchaseSummaries.h"
#include "sales/SalesSummaries.h"
#include "../../kit/ui/reported.h"

#include <QApplication>
#include <QMap>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class SummaryWindowsTest : public fabtest::LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        uitest::g_reported.clear();
        kit::setErrorHandler(&uitest::record);
        documents::savePeriod(con(), {QDate(2009, 3, 1), QDate(2009, 3, 31)});
        addSupplier("P01", "宏达塑胶有限公司", 1000, "月结三十天");
        addLine({.date = "2009-03-02", .sphh = "M1", .spmc = "螺丝", .sl = 100, .amount = 50});
        addLine({.date = "2009-03-09", .partner = "P02", .sphh = "M2", .spmc = "塑料粒子", .sl = 30, .amount = 90});
    }
    void TearDown() override {
        for (QPointer<QWidget>& w : windows)
            if (w) w->close();
        kit::setErrorHandler(nullptr);
        LinesTest::TearDown();
    }
    template <class W>
    W* keep(W* w) {
        windows.append(w);
        w->show();
        return w;
    }
    // An operator who is not the administrator, with or without permit8.
    void loginClerk(bool permit8) {
        con().exec("INSERT INTO opcrl (bh, xm, pw, rh, permit8) VALUES ('101', '王芳', '', 'B', :p1)", {{"p1", permit8}});
        loginAs("101", "王芳");
    }
    static QStringList captions(kit::ui::DbGrid* g) {
        QStringList out;
        for (int i = 0; i < g->datasetModel()->columnCount(); ++i) out << g->datasetModel()->column(i).caption;
        return out;
    }
    QList<QPointer<QWidget>> windows;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(SummaryWindowsTest, MoneyColumnsByRightsAndSwitch) {
    const QStringList money = {"单价", "金额", "扣除金额", "付款金额"};
    struct Case {
        bool admin, permit8, zwbj, shown;
    };
    for (const Case& c : {Case{true, false, true, true}, Case{false, true, true, true}, Case{false, false, true, false},
                          Case{true, true, false, false}}) {
        con().execRaw("DELETE FROM opcrl WHERE bh='101'");
        if (c.admin) loginAs(app::Settings::adminNo(), "管理员");
        else loginClerk(c.permit8);
        con().exec("UPDATE config SET zwbj=:p1", {{"p1", c.zwbj}});
        auto* w = keep(new documents::SummaryWindow(dm(), purchasing::receiptSummary()));
        const QStringList cols = captions(w->grid);
        for (const QString& m : money) EXPECT_EQ(cols.contains(m), c.shown) << m.toStdString() << c.admin << c.permit8 << c.zwbj;
        // The totals and the print stay.
        EXPECT_TRUE(w->totalBoxes.value("Edit9")->isVisibleTo(w));
        EXPECT_TRUE(w->report->isEnabled());
        EXPECT_EQ(w->totalBoxes.value("Edit9")->text(), "140.00");
        auto* l = keep(new documents::LedgerWindow(dm(), purchasing::supplierLedger()));
        EXPECT_EQ(captions(l->grid).contains("累计结余"), c.shown);
        w->close();
        l->close();
    }
}

TEST_F(SummaryWindowsTest, PeriodBoxesKeysAndInvalidDates) {
    auto* w = keep(new documents::SummaryWindow(dm(), purchasing::receiptSummary()));
    EXPECT_EQ(w->period->MaskEdit1->text(), "2009-03-01");
    EXPECT_EQ(w->period->MaskEdit2->text(), "2009-03-31");
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 2);
    // Only digits and "-" go in.
    w->period->MaskEdit1->clear();
    QTest::keyClicks(w->period->MaskEdit1, "2009x-03a-09");
    EXPECT_EQ(w->period->MaskEdit1->text(), "2009-03-09");
    // Enter moves on, and in the end box runs the journal of the new period.
    QTest::keyClick(w->period->MaskEdit1, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->period->MaskEdit2);
    QTest::keyClick(w->period->MaskEdit2, Qt::Key_Return);
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 1);
    EXPECT_EQ(documents::readPeriod(con()).start, QDate(2009, 3, 9));
    EXPECT_EQ(w->period->printedPeriod(), "汇总日期从2009-03-09到2009-03-31");
    // A box without a date stops the run before anything is written.
    w->period->MaskEdit2->setText("2009-13-45");
    w->Button1Click();
    ASSERT_EQ(uitest::g_reported.size(), 1);
    EXPECT_EQ(uitest::g_reported[0].type, "ConvertError");
    EXPECT_EQ(documents::readPeriod(con()).end, QDate(2009, 3, 31));
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 1);
}

TEST_F(SummaryWindowsTest, ClosingResetsAndReconnects) {
    auto* w = keep(new documents::SummaryWindow(dm(), purchasing::receiptSummary()));
    app::state().pickerCaller = 7;
    con().execRaw("CREATE TEMP TABLE marker (x)");
    w->close();
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_FALSE(dm().AQoutdetail->isOpen());
    EXPECT_FALSE(dm().AQtotallist->isOpen());
    EXPECT_TRUE(dm().ATcompany->isOpen());
    // A new connection: the scratch copies are there again, the old session's tables are gone.
    EXPECT_FALSE(con().scalar("SELECT 1 FROM sqlite_temp_master WHERE name='marker'").isValid());
    EXPECT_TRUE(con().scalar("SELECT 1 FROM sqlite_temp_master WHERE name='totallist'").isValid());
}

TEST_F(SummaryWindowsTest, LedgerBoxesMonthButtonAndDateCheck) {
    auto* w = keep(new documents::LedgerWindow(dm(), purchasing::supplierLedger()));
    EXPECT_EQ(w->Edit9->text(), "1");
    EXPECT_EQ(w->period->MaskEdit1->text(), "2009-03-01");
    EXPECT_FALSE(dm().AQoutdetail->isOpen());   // nothing computed before the refresh
    ASSERT_TRUE(w->Button1);
    w->Button1Click();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->period->MaskEdit1->text(), QDate(today.year(), today.month(), 1).toString("yyyy-MM-dd"));
    EXPECT_EQ(w->period->MaskEdit2->text(), QDate(today.year(), today.month(), today.daysInMonth()).toString("yyyy-MM-dd"));

    // Leaving a box that holds no date: its text and "是无效日期!", the focus back.
    w->period->MaskEdit2->setText("2009-02-30");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->period->MaskEdit2, &out);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.texts(), QStringList{"2009-02-30是无效日期!"});
    EXPECT_EQ(w->focusWidget(), w->period->MaskEdit2);

    // Leaving the code box looks the supplier up; Enter in the name box runs the refresh.
    w->period->setPeriod({QDate(2009, 3, 1), QDate(2009, 3, 31)});
    w->Edit9->setText("P01");
    QApplication::sendEvent(w->Edit9, &out);
    EXPECT_EQ(w->Edit10->text(), "宏达塑胶有限公司");
    EXPECT_EQ(w->DBMemo1->toPlainText(), "月结三十天");
    QTest::keyClick(w->Edit10, Qt::Key_Return);
    ASSERT_TRUE(dm().AQoutdetail->isOpen());
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 2);   // the opening row and the receipt
    EXPECT_EQ(prompts.texts().size(), 1);
}

TEST_F(SummaryWindowsTest, DoubleClickOnTheCodeBoxPicksASupplier) {
    auto* w = keep(new documents::LedgerWindow(dm(), purchasing::supplierLedger()));
    // Without a supplier list the double click does nothing.
    w->Edit9DblClick();
    EXPECT_EQ(app::state().pickerCaller, 0);

    // The supplier list of the master data, as the program registers it.
    masterdata::partners::registerPartnerWindows();
    QTest::mouseDClick(w->Edit9, Qt::LeftButton);
    QPointer<masterdata::MasterList> list;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "TFrprovider" && top->isVisible()) list = qobject_cast<masterdata::MasterList*>(top);
    ASSERT_TRUE(list);
    EXPECT_EQ(app::state().pickerCaller, 15);
    EXPECT_FALSE(w->isEnabled());
    ASSERT_TRUE(list->dataset()->locate("id", "P01"));
    list->select();
    EXPECT_EQ(w->Edit9->text(), "P01");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list);
    EXPECT_TRUE(w->isEnabled());
    app::OpenerRegistry::clear();
}

// Every window of the frame, as each family describes it: no two of its controls answer to
// one name, so a box is always the one its name says (the outsourcing issue's 规格 filter and
// its quantity total once were both Edit1).
TEST_F(SummaryWindowsTest, EveryControlOfAWindowHasANameOfItsOwn) {
    using Summary = documents::SummaryMember (*)();
    using Ledger = documents::LedgerMember (*)();
    const Summary summaries[] = {&purchasing::receiptSummary,     &purchasing::returnSummary,  &sales::saleSummary,
                                 &sales::returnSummary,           &sales::sampleSummary,       &sales::replacementSummary,
                                 &outsourcing::issueSummary,      &outsourcing::receiptSummary, &outsourcing::scrapSummary,
                                 &production::issueSummary,       &production::returnSummary,  &production::semiFinishedInSummary,
                                 &production::semiFinishedScrapSummary, &production::goodsInSummary, &production::reworkSummary,
                                 &production::goodsScrapSummary,  &cashbank::receiptSummary,   &cashbank::paymentSummary,
                                 &cashbank::transferSummary};
    const Ledger ledgers[] = {&purchasing::supplierLedger, &purchasing::cartonLedger, &sales::customerStatement,
                              &outsourcing::processorLedger, &production::departmentLedger, &cashbank::journal};
    auto clashes = [](QWidget* w) {
        QMap<QString, int> named;
        for (QObject* o : w->findChildren<QObject*>())
            if (!o->objectName().isEmpty() && !o->objectName().startsWith("qt_")) ++named[o->objectName()];
        QStringList twice;
        for (auto it = named.begin(); it != named.end(); ++it)
            if (it.value() > 1) twice << it.key();
        return twice;
    };
    for (Summary m : summaries) {
        auto* w = keep(new documents::SummaryWindow(dm(), m()));
        EXPECT_EQ(clashes(w).join(", ").toStdString(), "") << w->objectName().toStdString();
        w->close();
    }
    for (Ledger m : ledgers) {
        auto* w = keep(new documents::LedgerWindow(dm(), m()));
        EXPECT_EQ(clashes(w).join(", ").toStdString(), "") << w->objectName().toStdString();
        w->close();
    }
}

} // namespace
