// The processor ledger against a table worked out by hand: issues, receipts, scraps and
// payments over two months, the lines of one document name and item summed into the row of the
// first of them whatever their dates; a processor without documents; an unknown code; the
// window and its prints read back from their PDF.
#include "reports_fixture.h"

#include "../common/window_driver.h"
#include "../documents/printed_pdf.h"
#include "../kit/ui/reported.h"
#include "app/Settings.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/report/Export.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"

namespace {

using fabtest::OutLine;

const documents::Period kMay = fabtest::period("2026-05-01", "2026-05-31");

class ProcessorLedgerTest : public fabtest::OutsourcingReportsTest {
protected:
    // The month of 宏达加工厂 (opening balance 500), posted through the services:
    //   2026-04-20 issue of C2 100 pieces, 5 jin
    //   2026-04-25 receipt of C2 80 / 4 at 2, less 10                (before the period ...
    //   2026-05-06 receipt of C2 20 / 1 at 2                         ... summed into that row)
    //   2026-05-03 issue of C1 50 / 2
    //   2026-05-08 receipt against that issue line 30 / 1.2 at 3, less 5, 20 paid with it
    //   2026-05-25 receipt against it 10 / 0.3 at 1                  (summed into the 05-08 row)
    //   2026-05-09 scrap against it 5 / 0.2
    //   2026-05-10, 2026-05-20 payments of 100 and 50 from "101"     (one row of 150)
    //   2026-06-02 receipt of P1 3 pieces at 10                      (after the period)
    // and documents that count nowhere: a reversed receipt, an unposted issue, another
    // processor's receipt.
    void month() {
        issueOn(QDate(2026, 4, 20), "C2", 100, 5);
        postOn(outsourcing::receipts(), QDate(2026, 4, 25), {{"C2", {{"sl", 80}, {"ss", 4}, {"dj_n", 2}, {"deduck", 10}}}});
        postOn(outsourcing::receipts(), QDate(2026, 5, 6), {{"C2", {{"sl", 20}, {"ss", 1}, {"dj_n", 2}}}});
        const QString line = issueOn(QDate(2026, 5, 3), "C1", 50, 2);
        postOn(outsourcing::receipts(), QDate(2026, 5, 8), {{"", {{"sl", 30}, {"ss", 1.2}, {"dj_n", 3}, {"deduck", 5}, {"pay", 20}}, line}});
        postOn(outsourcing::receipts(), QDate(2026, 5, 25), {{"", {{"sl", 10}, {"ss", 0.3}, {"dj_n", 1}}, line}});
        postOn(outsourcing::scraps(), QDate(2026, 5, 9), {{"", {{"sl", 5}, {"ss", 0.2}}, line}});
        payOn(QDate(2026, 5, 10), "101", 100);
        payOn(QDate(2026, 5, 20), "101", 50);
        postOn(outsourcing::receipts(), QDate(2026, 6, 2), {{"P1", {{"sl", 3}, {"dj_n", 10}}}});
        const QString reversed = postOn(outsourcing::receipts(), QDate(2026, 5, 12), {{"C1", {{"sl", 1}, {"dj_n", 999}}}});
        documents::DocumentService r(con(), outsourcing::receipts(), op());
        reverse(r, reversed);
        issueOn(QDate(2026, 5, 12), "C1", 888, 0, "P01", false);
        postOn(outsourcing::receipts(), QDate(2026, 5, 12), {{"C2", {{"sl", 1}, {"dj_n", 777}}}}, "P02");
    }

    // Rows as "date name item | sl ss sl_j js | amount deduck pay | rest".
    QStringList rows(const documents::Listing& l) {
        QSqlQuery q = con().exec(l.sql, l.params);
        QStringList out;
        auto n = [&](const char* f) { return QString::number(q.value(f).toDouble()); };
        while (q.next())
            out << QString("%1 %2 %3 %4 | %5 %6 %7 %8 | %9 %10 %11 | %12")
                       .arg(q.value("billdate").toString(), q.value("billname").toString(), q.value("sphh").toString(),
                            q.value("spmc").toString(), n("sl"), n("ss"), n("sl_j"), n("js"), n("amount"))
                       .arg(n("deduck"), n("pay"), n("rest"));
        return out;
    }
    QStringList ledger(const QString& code, const documents::Period& p) {
        documents::Ledger l(con(), outsourcing::processorLedgerSpec());
        return rows(l.build({p, code, l.openingBalance(code)}));
    }
};

TEST_F(ProcessorLedgerTest, MonthWorkedOutByHand) {
    month();
    // The issue row shows what its line has received (40) and scrapped (5) by now.
    EXPECT_EQ(ledger("P01", kMay), (QStringList{
                                       "2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 690",
                                       "2026-05-03 加工领料单 C1 塑料粒子 | 50 2 40 5 | 0 0 0 | 690",
                                       "2026-05-08 加工回收单 C1 塑料粒子 | 0 0 40 1.5 | 100 5 20 | 765",
                                       "2026-05-09 外加工报废单 C1 塑料粒子 | 0 0 5 0.2 | 0 0 0 | 765",
                                       "2026-05-10 付款单 101 现金 | 0 0 0 0 | 0 0 150 | 615",
                                   }));
    // The processor's balance after these posts: its opening balance, the fees less the
    // deductions and the money paid, less the payments; the ledger's last row says the same.
    EXPECT_DOUBLE_EQ(num("SELECT balance FROM provider WHERE id='P01'"), 645);
    // The group's first line gives price, pieces per jin and type; the receipt after the period
    // counts after it; the rows of April stand before the opening row.
    EXPECT_EQ(str("SELECT billdate FROM custtotal1 WHERE sphh='C2' AND billtype='19'"), "2026-04-25");
    EXPECT_DOUBLE_EQ(num("SELECT dj_n FROM custtotal1 WHERE sphh='C2' AND billtype='19'"), 2);
    EXPECT_DOUBLE_EQ(num("SELECT sl_j FROM custtotal1 WHERE sphh='C2' AND billtype='19'"), 100);
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM custtotal1 WHERE sphh='P1'"), 645);
    // The payments' carried-forward lines are not read.
    EXPECT_EQ(count("SELECT count(*) FROM custtotal1 WHERE spmc='上期结转' OR (billtype='28' AND sphh='')"), 0);
    // The opening row, the seven groups: issues and receipts of C2 and C1, the scrap, the
    // payments, the June receipt.
    EXPECT_EQ(count("SELECT count(*) FROM custtotal1"), 8);
    EXPECT_EQ(count("SELECT count(*) FROM custtotal1 WHERE dj_n IN (999, 777) OR sl=888"), 0);
    // The same month seen from a period that starts on the 8th: the C1 receipt is the first
    // row; from June on only the opening row and the June receipt.
    EXPECT_EQ(ledger("P01", fabtest::period("2026-05-08", "2026-05-08")).mid(0, 2),
              (QStringList{"2026-05-08   上期结余 | 0 0 0 0 | 0 0 0 | 690", "2026-05-08 加工回收单 C1 塑料粒子 | 0 0 40 1.5 | 100 5 20 | 765"}));
    EXPECT_EQ(ledger("P01", fabtest::period("2026-06-01", "2026-06-30")),
              (QStringList{"2026-06-01   上期结余 | 0 0 0 0 | 0 0 0 | 615", "2026-06-02 加工回收单 P1 外壳 | 0 0 3 0 | 30 0 0 | 645"}));
}

// A payment line with an amount and no account counts for the processor: the ledger lists it
// in a row of the lines without an account and ends on the processor's balance. Each case on
// its own processor owing 500, paid on 2026-05-10.
TEST_F(ProcessorLedgerTest, PaymentLinesWithoutAnAccountHaveTheirOwnRow) {
    addSupplier("P03", "永利五金", 500);
    con().execRaw("UPDATE provider SET rest=balance WHERE id='P03'");
    struct Case {
        const char* processor;
        QList<fabtest::MoneyLine> lines;
        QStringList rows;
        double balance;
    };
    const Case cases[] = {
        {"P01",
         {{"", 100}},
         {"2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 500", "2026-05-10 付款单   | 0 0 0 0 | 0 0 100 | 400"},
         400},
        {"P03",
         {{"101", 60}, {"", 40}},
         {"2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 500", "2026-05-10 付款单   | 0 0 0 0 | 0 0 40 | 460",
          "2026-05-10 付款单 101 现金 | 0 0 0 0 | 0 0 60 | 400"},
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.processor);
        documents::DocumentService s(con(), cashbank::payments(), op());
        documents::HeaderInput in = boxes(c.processor, QString());
        in.date = QDate(2026, 5, 10);
        post(s, moneyDocument(s, c.lines, in), in);
        EXPECT_DOUBLE_EQ(num("SELECT balance FROM provider WHERE id=:p1", {{"p1", c.processor}}), c.balance);
        EXPECT_EQ(ledger(c.processor, kMay), c.rows);
    }
}

// Both receipts of a material before the period: the row is not listed and both count in the
// opening balance; a later receipt of it in the period is summed into that hidden row too.
TEST_F(ProcessorLedgerTest, GroupsStartingBeforeThePeriodHideTheirLaterLines) {
    for (const auto& [date, sl] : {std::pair{QDate(2026, 4, 25), 80.0}, {QDate(2026, 4, 28), 20.0}, {QDate(2026, 5, 6), 5.0}})
        postOn(outsourcing::receipts(), date, {{"C2", {{"sl", sl}, {"dj_n", 2}}}});
    EXPECT_EQ(ledger("P01", kMay), QStringList{"2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 710"});
}

// Lines sharing date, type and item file by document number, then line number: the first of
// them gives the row its price.
TEST_F(ProcessorLedgerTest, TiesFileByDocumentThenLineNumber) {
    outLine({.table = "in_wdetail", .date = "2026-05-06", .code = "C2", .name = "螺丝", .sl = 1, .amount = 3, .dj_n = 3,
             .document = "2605W00002"});
    outLine({.table = "in_wdetail", .date = "2026-05-06", .code = "C2", .name = "螺丝", .sl = 1, .amount = 7, .dj_n = 7,
             .document = "2605W00001"});
    ledger("P01", kMay);
    EXPECT_DOUBLE_EQ(num("SELECT dj_n FROM custtotal1 WHERE sphh='C2'"), 7);
    EXPECT_DOUBLE_EQ(num("SELECT amount FROM custtotal1 WHERE sphh='C2'"), 10);
}

TEST_F(ProcessorLedgerTest, ProcessorWithoutDocumentsAndUnknownCode) {
    month();
    documents::Ledger l(con(), outsourcing::processorLedgerSpec());
    // A processor without documents: the opening row with its opening balance.
    addSupplier("P03", "永利五金", 0);
    con().execRaw("UPDATE provider SET rest=250 WHERE id='P03'");
    EXPECT_EQ(ledger("P03", kMay), QStringList{"2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 250"});
    EXPECT_EQ(ledger("P02", fabtest::period("2026-06-01", "2026-06-30")),
              QStringList{"2026-06-01   上期结余 | 0 0 0 0 | 0 0 0 | 777"});
    // A code no processor has: no opening balance; the lines stamped with it still count.
    EXPECT_FALSE(l.openingBalance("P09"));
    outLine({.table = "in_wdetail", .date = "2026-05-12", .processor = "P09", .code = "C2", .name = "螺丝", .sl = 1, .amount = 12});
    EXPECT_EQ(ledger("P09", kMay), (QStringList{"2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 0",
                                                "2026-05-12 加工回收单 C2 螺丝 | 0 0 1 0 | 12 0 0 | 12"}));
}

// The ledger reads one processor's lines of each source by index.
TEST_F(ProcessorLedgerTest, ReadsOneProcessorsLinesByIndex) {
    documents::ensureScratchTables(con());
    const QString plan = planOf(documents::Ledger(con(), outsourcing::processorLedgerSpec()).buildSql(),
                                {{"p1", QDate(2026, 5, 1)}, {"partner", "P01"}, {"opening", 0.0}});
    for (const char* index : {"ix_out_wdetail_partner", "ix_in_wdetail_partner", "ix_bh_wdetail_partner", "ix_putdetail_partner"})
        EXPECT_TRUE(plan.contains(QString("USING INDEX %1 ").arg(index))) << index << "\n" << plan.toStdString();
}

class ProcessorLedgerWindowTest : public ProcessorLedgerTest, public fabtest::WindowDriver {
protected:
    void SetUp() override {
        ProcessorLedgerTest::SetUp();
        setUpPrints(printed);
        uitest::g_reported.clear();
        kit::setErrorHandler(uitest::record);
        showMainWindow([] { outsourcing::registerOutsourcingSummaries(); });
    }
    void TearDown() override {
        closeMainWindow();
        kit::setErrorHandler(nullptr);
        printsDone();
        ProcessorLedgerTest::TearDown();
    }
    QStringList shownColumns(kit::ui::DbGrid* g) {
        QStringList out;
        for (int i = 0; i < g->datasetModel()->columnCount(); ++i) out << g->datasetModel()->column(i).caption;
        return out;
    }
    kit::ui::ScriptedPrompter prompts;
    fabtest::PrintedPdf printed;
};

TEST_F(ProcessorLedgerWindowTest, RefreshesPrintsBothLayoutsAndToldTwiceOfAnUnknownCode) {
    month();
    auto* w = openItem<documents::LedgerWindow>("M9B");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "Tfrwrovtotal");
    EXPECT_EQ(w->windowTitle(), "外加工厂汇总");
    EXPECT_EQ(w->Edit9->text(), "1");
    EXPECT_EQ(w->Edit9->toolTip(), "双击进入供应商表");
    EXPECT_FALSE(dm().AQoutdetail->isOpen());
    EXPECT_EQ(shownColumns(w->grid), (QStringList{"日期", "单据类型", "编号", "名称", "单位", "领料数量", "领料重量", "回收数量", "回收重量",
                                                  "金额", "扣除金额", "付款金额", "累计结余", "备注"}));
    w->Edit9->setText("P01");
    w->refreshClick();
    EXPECT_EQ(w->Edit10->text(), "宏达加工厂");
    EXPECT_EQ(w->DBMemo1->toPlainText(), "月结");
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 5);
    EXPECT_TRUE(prompts.texts().isEmpty());

    // Priced, landscape: the run-time captions, the sums, the closing balance.
    w->reportClick();
    ASSERT_EQ(printed.captions, QStringList{"Tuvaro打印预览"});
    if (fabtest::PrintedPdf::available()) {
        const QString page = printed.last();
        for (const char* text : {"外加工流水帐", "汇总日期从2026-05-01到2026-05-31", "外加工号P01 外加工名宏达加工厂", "电话:0769-555",
                                 "日期 单据名 编号 名称 单位 领料数量 领料重量 回收数量 回收重量 单价 金额 扣除金额 付款金额 累计结余",
                                 "2026-05-08 加工回收单 C1 塑料粒子",
                                 "总计： 50.00 2.00 85.00 6.70 100.00 5.00 170.00 615.00", "备注: 月结"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    }
    // Quantities only for an operator who may not see money.
    con().execRaw("INSERT INTO opcrl (bh, xm, pw, rh, permit8) VALUES ('101', '王芳', '', 'B', 0)");
    loginAs("101", "王芳");
    w->reportClick();
    ASSERT_EQ(printed.captions.size(), 2);
    if (fabtest::PrintedPdf::available()) {
        const QString page = printed.last();
        EXPECT_TRUE(page.contains("日期 单据名 编号 名称 单位 领料数量 领料重量 回收数量 回收重量\n")) << page.toStdString();
        EXPECT_FALSE(page.contains("累计结余")) << page.toStdString();
        EXPECT_TRUE(page.contains("总计： 50.00 2.00 85.00 6.70")) << page.toStdString();
    }

    // An unknown code: both messages, the ledger from 0.
    prompts.records.clear();
    w->Edit9->setText("P09");
    w->refreshClick();
    EXPECT_EQ(prompts.texts(), (QStringList{"查无此供应商号！", "查无此外加工号！"}));
    ASSERT_EQ(dm().AQoutdetail->recordCount(), 1);
    EXPECT_EQ(dm().AQoutdetail->fieldByName("rest").asFloat(), 0);
}

} // namespace
