// The money summaries through their windows, on receipts, payments and transfers posted through
// their services: the totals and the lines filtered through different boxes in the cases the
// summaries are known for (one box filled, two partners of one name), the partner look-up and
// the picker, the receipt print after its own refresh, the transfer without print; two
// connections running summaries and ledgers at once keep their own results.
#include "money_fixture.h"

#include "../common/window_driver.h"
#include "../documents/printed_pdf.h"
#include "app/State.h"
#include "cashbank/MoneySummaries.h"
#include "documents/engine/Ledger.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/report/Export.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/partners/PartnerWindows.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class MoneySummaryTest : public fabtest::MoneyTest, public fabtest::WindowDriver {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        dm().applyDisplayFormats();
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        con().execRaw("UPDATE company SET name='  星光玩具厂 '");
        dm().ATcompany->close();
        dm().ATcompany->open();
        printed.install(dir());
        documents::savePeriod(con(), fabtest::period("2026-05-01", "2026-05-31"));
        showMainWindow([] {
            cashbank::registerMoneySummaries();
            masterdata::partners::registerPartnerWindows();
        });
    }
    void TearDown() override {
        closeMainWindow();
        fabtest::PrintedPdf::uninstall();
        kit::report::setPrinterPaperSource(nullptr);
        MoneyTest::TearDown();
    }

    QString posted(const documents::Family& f, const QString& partner, const QString& table, const QDate& date,
                   const QList<LineIn>& lines, double carried = 0) {
        documents::DocumentService s = service(f);
        documents::HeaderInput in = boxes(partner, table);
        in.date = date;
        const QString key = makeDocument(s, lines, in, carried);
        post(s, key, in);
        return key;
    }
    // Receipts of May: 王记玩具 (C01) 100 less 1 into "101" (its carried-forward line typed
    // with 999), the other 王记玩具 (C02) 50 into "A01", 童乐 (C03) 30 less 2 into "101", and a
    // receipt of C03 of 70, reversed.
    void receipts() {
        con().execRaw("INSERT INTO customer (intno, id, name) VALUES ('0000000002', 'C02', '王记玩具'), ('0000000003', 'C03', '童乐')");
        posted(cashbank::receipts(), "C01", "customer", QDate(2026, 5, 10), {{"101", 100, 1}}, 999);
        posted(cashbank::receipts(), "C02", "customer", QDate(2026, 5, 12), {{"A01", 50}});
        posted(cashbank::receipts(), "C03", "customer", QDate(2026, 5, 15), {{"101", 30, 2}});
        const QString reversed = posted(cashbank::receipts(), "C03", "customer", QDate(2026, 5, 16), {{"101", 70}});
        documents::DocumentService s = service(cashbank::receipts());
        reverse(s, reversed);
    }
    documents::SummaryWindow* openSummary(const char* item) {
        auto* w = openItem<documents::SummaryWindow>(item);
        if (w) activate(w);
        return w;
    }
    QStringList totals(documents::SummaryWindow* w) {
        QStringList out;
        for (const char* b : {"Edit9", "Edit10", "Edit11"})
            if (QLineEdit* e = w->totalBoxes.value(b)) out << e->text();
        return out;
    }
    // The lines shown as "partner code date amount".
    QStringList shown() {
        kit::db::Dataset& d = *dm().AQoutdetail;
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << QString("%1 %2 %3")
                       .arg(d.fieldByName("customerintno").asString(), d.fieldByName("billdate").asString().left(10))
                       .arg(d.fieldByName("amount").asFloat());
        return out;
    }
    static QStringList captions(kit::ui::DbGrid* g) {
        QStringList out;
        for (int i = 0; i < g->datasetModel()->columnCount(); ++i) out << g->datasetModel()->column(i).caption;
        return out;
    }
    void run(documents::SummaryWindow* w, const QString& code, const QString& name) {
        w->Edit2->setText(code);
        w->partnerName->setText(name);
        w->refreshClick();
    }
    kit::ui::ScriptedPrompter prompts;
    fabtest::PrintedPdf printed;
};

TEST_F(MoneySummaryTest, ReceiptTotalsByNameLinesByCode) {
    receipts();
    documents::SummaryWindow* w = openSummary("M6I");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "Tfrgettotal");
    EXPECT_EQ(w->windowTitle(), "收款汇总表");
    EXPECT_EQ(w->Edit2->objectName(), "Edit1");
    EXPECT_EQ(labelText(w->Edit2), "客户编号");
    EXPECT_EQ(w->partnerName->objectName(), "Edit2");
    EXPECT_EQ(labelText(w->partnerName), "客户名称");
    EXPECT_EQ(w->refresh->text(), "刷新");
    EXPECT_FALSE(w->Button1);
    EXPECT_FALSE(w->Edit3);
    EXPECT_EQ(w->grid->objectName(), "DBGrid2");
    EXPECT_EQ(captions(w->grid), (QStringList{"客户名", "日期", "银行编号", "银行名称", "金额", "扣除金额", "备注"}));
    // Opening runs "刷新": every posted, not reversed line of May; no carried-forward line.
    EXPECT_EQ(totals(w), (QStringList{"180.00", "3.00"}));
    EXPECT_EQ(shown(), (QStringList{"C01 2026-05-10 100", "C02 2026-05-12 50", "C03 2026-05-15 30"}));

    struct Case {
        const char* code;
        const char* name;
        QStringList totals;
        QStringList lines;
    };
    const Case cases[] = {
        // Only the name: the totals of that name (both partners of it), the lines of everyone.
        {"", "王记玩具", {"150.00", "1.00"}, {"C01 2026-05-10 100", "C02 2026-05-12 50", "C03 2026-05-15 30"}},
        // Only the code: the totals of everyone, the lines of that code.
        {" C03 ", "", {"180.00", "3.00"}, {"C03 2026-05-15 30"}},
        // Code and name of one of two partners of one name: the totals add both, the lines the
        // one whose code is typed.
        {"C01", "王记玩具", {"150.00", "1.00"}, {"C01 2026-05-10 100"}},
        // Code and name of one partner.
        {"C03", "童乐", {"30.00", "2.00"}, {"C03 2026-05-15 30"}},
        // A code no partner has.
        {"C09", "", {"180.00", "3.00"}, {}},
    };
    for (const Case& c : cases) {
        run(w, c.code, c.name);
        EXPECT_EQ(totals(w), c.totals) << c.code << c.name;
        EXPECT_EQ(shown(), c.lines) << c.code << c.name;
    }
    // An empty period.
    w->period->setPeriod(fabtest::period("2026-06-01", "2026-06-30"));
    run(w, "", "");
    EXPECT_EQ(totals(w), (QStringList{"0.00", "0.00"}));
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 0);
}

TEST_F(MoneySummaryTest, LookUpPrintAndClose) {
    receipts();
    documents::SummaryWindow* w = openSummary("M6I");
    ASSERT_TRUE(w);
    w->Edit2->setText("C03");
    EXPECT_TRUE(w->lookUp());
    EXPECT_EQ(w->partnerName->text(), "童乐");
    // An empty code and an unknown one: the message, the name box as it was.
    for (const char* code : {"", "C09"}) {
        prompts.records.clear();
        w->Edit2->setText(code);
        EXPECT_FALSE(w->lookUp());
        EXPECT_EQ(prompts.texts(), QStringList{"查无此客户编号！"});
        EXPECT_EQ(w->partnerName->text(), "童乐");
    }
    // The double click on the receipt summary's code box opens nothing.
    w->Edit1DblClick();
    EXPECT_EQ(app::state().pickerCaller, 0);

    // A period typed but not run: the print runs "刷新" first.
    run(w, "", "");
    w->period->MaskEdit2->setText("2026-05-12");
    w->reportClick();
    ASSERT_EQ(printed.captions, QStringList{"Tuvaro打印预览"});
    EXPECT_EQ(totals(w), (QStringList{"150.00", "1.00"}));
    if (fabtest::PrintedPdf::available()) {
        const QString page = printed.last();
        for (const char* text : {"星光玩具厂收款汇总单", "汇总日期从2026-05-01到2026-05-12", "日期 客户名称 银行编号 银行名称 收款金额 扣除金额 备注",
                                 "2026-05-12 王记玩具 A01 工商银行 50.00 0.00", "合计： 150.00 1.00"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
        EXPECT_FALSE(page.contains("付款统计单")) << page.toStdString();
        EXPECT_FALSE(page.contains("童乐")) << page.toStdString();
    }
    // Closing sets the customer query back to every customer and the header query to getlist.
    w->close();
    settle();
    EXPECT_EQ(dm().Aqcustomer->sql(), "SELECT * from customer");
    EXPECT_EQ(dm().AQoutlist->sql(), "SELECT * from getlist");
    EXPECT_FALSE(dm().AQoutdetail->isOpen());
    EXPECT_TRUE(mainWindow_->isEnabled());
}

TEST_F(MoneySummaryTest, PaymentTotalsByCodeLinesByNameAndThePicker) {
    addSupplier("P02", "宏达五金", 0);
    posted(cashbank::payments(), "P01", "provider", QDate(2026, 5, 10), {{"101", 100, 5}});
    posted(cashbank::payments(), "P02", "provider", QDate(2026, 5, 11), {{"A01", 40}});
    documents::SummaryWindow* w = openSummary("M6J");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "付款汇总表");
    EXPECT_EQ(labelText(w->Edit2), "供应商编号");
    EXPECT_EQ(labelText(w->partnerName), "供应商名");
    EXPECT_EQ(w->Edit2->toolTip(), "双击进入供应商表");
    EXPECT_EQ(captions(w->grid).first(), "供应商名");
    EXPECT_EQ(totals(w), (QStringList{"140.00", "5.00"}));
    // Only the code: the totals of that code, the lines of everyone; code and name: the totals
    // of the code, the lines of both partners of the name.
    run(w, "P01", "");
    EXPECT_EQ(totals(w), (QStringList{"100.00", "5.00"}));
    EXPECT_EQ(shown(), (QStringList{"P01 2026-05-10 100", "P02 2026-05-11 40"}));
    run(w, "P01", "宏达五金");
    EXPECT_EQ(totals(w), (QStringList{"100.00", "5.00"}));
    EXPECT_EQ(shown().size(), 2);
    run(w, "", "宏达五金 ");
    EXPECT_EQ(totals(w), (QStringList{"140.00", "5.00"}));
    EXPECT_EQ(shown().size(), 2);

    w->Edit2->setText("P09");
    EXPECT_FALSE(w->lookUp());
    EXPECT_EQ(prompts.texts(), QStringList{"查无此供应商号！"});
    // The supplier list as picker (caller 24), listing every supplier.
    w->Edit1DblClick();
    settle();
    EXPECT_EQ(app::state().pickerCaller, 24);
    auto* list = topLevel<masterdata::MasterList>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objectName(), "TFrprovider");
    EXPECT_EQ(dm().AQprovider->recordCount(), 2);
    list->close();
    settle();

    // The print runs "刷新" with the boxes as they stand: the totals of the code P09 (none), the
    // lines of the name still in its box.
    w->reportClick();
    EXPECT_EQ(totals(w), (QStringList{"0.00", "0.00"}));
    EXPECT_EQ(shown().size(), 2);
    w->partnerName->clear();
    w->Edit2->clear();
    w->reportClick();
    if (fabtest::PrintedPdf::available()) {
        const QString page = printed.last();
        for (const char* text : {"星光玩具厂付款汇总单", "日期 供应商名 银行编号 银行名称 付款金额 扣除金额 备注", "合计： 140.00 5.00"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    }
}

TEST_F(MoneySummaryTest, TransferShowsBothSidesAndHasNoPrint) {
    posted(cashbank::transfers(), "A01", "bank", QDate(2026, 5, 10), {{"101", 100, 2, 1}});
    posted(cashbank::transfers(), "B01", "bank", QDate(2026, 5, 11), {{"R01", 50, 0, 1}});
    documents::SummaryWindow* w = openSummary("M6K");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "银行转帐汇总表");
    EXPECT_FALSE(w->report);
    EXPECT_EQ(labelText(w->Edit2), "转入银行号");
    EXPECT_EQ(labelText(w->partnerName), "转入银行名称");
    EXPECT_EQ(labelText(w->totalBoxes.value("Edit11")), "转入金额合计");
    EXPECT_EQ(captions(w->grid), (QStringList{"转入银行名", "日期", "转出银行编号", "转出银行名称", "转出币种", "转出金额", "汇率",
                                              "扣除金额", "转入币种", "转入金额", "备注"}));
    EXPECT_EQ(totals(w), (QStringList{"150.00", "2.00", "150.00"}));
    run(w, "A01", "");
    EXPECT_EQ(totals(w), (QStringList{"100.00", "2.00", "100.00"}));
    EXPECT_EQ(shown().size(), 2);
    run(w, "", "建设银行");
    EXPECT_EQ(totals(w), (QStringList{"150.00", "2.00", "150.00"}));
    EXPECT_EQ(shown(), QStringList{"B01 2026-05-11 50"});
    w->Edit1DblClick();
    settle();
    EXPECT_EQ(app::state().pickerCaller, 38);
}

// Two workstations running summaries and ledgers at once: each connection's scratch rows hold
// its own results; only the period is shared.
TEST_F(MoneySummaryTest, TwoConnectionsKeepTheirOwnSummariesAndLedgers) {
    receipts();
    kit::db::Connection other;
    other.open(con().path());
    const documents::Period may = fabtest::period("2026-05-01", "2026-05-31");
    documents::Summary mine(con(), cashbank::receiptSummary().spec);
    documents::Summary theirs(other, cashbank::receiptSummary().spec);
    mine.journal({may, "童乐", ""});
    theirs.journal({may, "王记玩具", ""});
    documents::Ledger myJournal(con(), cashbank::journalSpec());
    documents::Ledger theirJournal(other, cashbank::journalSpec());
    myJournal.build({may, "101", myJournal.openingBalance("101")});
    theirJournal.build({may, "A01", theirJournal.openingBalance("A01")});
    EXPECT_DOUBLE_EQ(con().scalar("SELECT amount FROM totallist").toDouble(), 30);
    EXPECT_DOUBLE_EQ(other.scalar("SELECT amount FROM totallist").toDouble(), 150);
    EXPECT_EQ(con().scalar("SELECT group_concat(amount, ' ') FROM custtotal1").toString(), "0.0 100.0 30.0");
    EXPECT_EQ(other.scalar("SELECT group_concat(amount, ' ') FROM custtotal1").toString(), "0.0 50.0");
    EXPECT_EQ(con().scalar("SELECT count(*) FROM main.custtotal1").toInt(), 0);
}

} // namespace
