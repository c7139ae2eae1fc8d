// The cash/bank journal as an operator works it: opened from the main window on the cash
// account and refreshed at once, an empty and an unknown account code, the account list as
// picker from the button "…", the print read back from its PDF.
#include "journal_fixture.h"

#include "../common/window_driver.h"
#include "../documents/printed_pdf.h"
#include "../kit/ui/reported.h"
#include "cashbank/CashBankWindows.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/report/Export.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/partners/PartnerWindows.h"

#include <QPushButton>

namespace {

class JournalWindowTest : public fabtest::JournalTest, public fabtest::WindowDriver {
protected:
    void SetUp() override {
        JournalTest::SetUp();
        dm().applyDisplayFormats();
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        con().execRaw("UPDATE company SET name='星光玩具厂', addr='东莞市常平镇'");
        dm().ATcompany->close();
        dm().ATcompany->open();
        printed.install(dir());
        uitest::g_reported.clear();
        kit::setErrorHandler(uitest::record);
        documents::savePeriod(con(), fabtest::period("2026-05-10", "2026-05-31"));
        showMainWindow([] {
            cashbank::registerCashBankWindows();
            masterdata::partners::registerPartnerWindows();
        });
    }
    void TearDown() override {
        closeMainWindow();
        kit::setErrorHandler(nullptr);
        fabtest::PrintedPdf::uninstall();
        kit::report::setPrinterPaperSource(nullptr);
        JournalTest::TearDown();
    }
    static QStringList captions(kit::ui::DbGrid* g) {
        QStringList out;
        for (int i = 0; i < g->datasetModel()->columnCount(); ++i) out << g->datasetModel()->column(i).caption;
        return out;
    }
    kit::ui::ScriptedPrompter prompts;
    fabtest::PrintedPdf printed;
};

TEST_F(JournalWindowTest, OpensOnTheCashAccountRefusesBadCodesPicksAndPrints) {
    sale(QDate(2026, 5, 5), 200);
    receipt(QDate(2026, 5, 12), "101", 300);
    payment(QDate(2026, 5, 15), "101", 150);
    transfer(QDate(2026, 5, 18), "101", "B01", 100);

    auto* w = openItem<documents::LedgerWindow>("M6L");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "Tfrbanktotal");
    EXPECT_EQ(w->windowTitle(), "现金银行流水帐");
    EXPECT_EQ(w->Edit9->objectName(), "Edit3");
    EXPECT_EQ(w->Edit10->objectName(), "Edit4");
    EXPECT_EQ(w->Edit9->toolTip(), "双击进入现金银行表");
    EXPECT_EQ(w->DBMemo1, nullptr);
    ASSERT_TRUE(w->SpeedButton1);
    EXPECT_EQ(w->grid->objectName(), "DBGrid2");
    EXPECT_EQ(captions(w->grid),
              (QStringList{"日期", "客户或供应商名", "单据名称", "现金银行编号", "现金银行名称", "收款金额", "付款金额", "累计结余", "备注"}));
    // Opened on "101" and refreshed: the opening row and the three movements of the period.
    EXPECT_EQ(w->Edit9->text(), "101");
    EXPECT_EQ(w->Edit10->text(), "现金");
    ASSERT_TRUE(dm().AQoutdetail->isOpen());
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 4);
    EXPECT_TRUE(prompts.texts().isEmpty());

    // An empty code: said, the period kept, nothing rebuilt.
    w->period->setPeriod(fabtest::period("2026-05-01", "2026-05-31"));
    w->Edit9->setText("  ");
    w->refreshClick();
    EXPECT_EQ(prompts.texts(), QStringList{"银行编号不能为空！"});
    EXPECT_EQ(str("SELECT ksdate FROM dateconfig"), "2026-05-01");
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 4);
    // An account that is not there: said by the lookup and again by the refresh, which stops.
    prompts.records.clear();
    w->Edit9->setText("999");
    w->refreshClick();
    EXPECT_EQ(prompts.texts(), (QStringList{"查无此银行编号！", "查无此银行编号！"}));
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 4);
    EXPECT_EQ(num("SELECT count(*) FROM custtotal1"), 5);   // the sale before the period too

    // "…" opens the account list as picker (caller 16); the pick goes into the code box.
    w->SpeedButton1->click();
    settle();
    QPointer<masterdata::MasterList> list;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "TFrbank" && top->isVisible()) list = qobject_cast<masterdata::MasterList*>(top);
    ASSERT_TRUE(list);
    EXPECT_EQ(app::state().pickerCaller, 16);
    ASSERT_TRUE(list->dataset()->locate("id", "B01"));
    list->select();
    settle();
    EXPECT_EQ(w->Edit9->text(), "B01");

    // The print refreshes first: the receiving account's journal.
    prompts.records.clear();
    w->reportClick();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(',').toStdString();
    ASSERT_EQ(printed.captions, QStringList{"Tuvaro打印预览"});
    EXPECT_EQ(w->Edit10->text(), "建设银行");
    if (!fabtest::PrintedPdf::available()) return;
    const QString page = printed.last();
    for (const char* text : {"星光玩具厂", "东莞市常平镇", "现金流水帐", "日期 单据类型 客户/供应商名 银行名称 收款金额 付款金额 累计余额 备注",
                             "2026-05-01 上期结转 0.00 0.00 0.00", "2026-05-18 转帐单 现金 建设银行 100.00 0.00 100.00", "打印日期:",
                             "第1页"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    // The balance after the last row, once more under the running balance.
    EXPECT_EQ(page.count("100.00"), 3) << page.toStdString();
}

} // namespace
