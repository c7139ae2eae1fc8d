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
    // The month of 精工电镀 (opening balance 500):
    //   2026-04-20 issue of M1 100 pieces, 5 jin
    //   2026-04-25 receipt of M1 80 / 4, fee 160 less 10            (before the period ...
    //   2026-05-06 receipt of M1 20 / 1, fee 40                      ... summed into that row)
    //   2026-05-03 issue of M2 50 / 2, the line received 30 and scrapped 5 so far
    //   2026-05-08 receipt of M2 30 / 1.2, fee 90 less 5, 20 paid with it
    //   2026-05-25 receipt of M2 10 / 0.3, fee 10                    (summed into the 05-08 row)
    //   2026-05-09 scrap of M2 5 / 0.2
    //   2026-05-10, 2026-05-20 payments of 100 and 50 from "101"     (one row of 150)
    //   2026-06-02 receipt of M3 3 pieces, fee 30                    (after the period)
    // and lines that count nowhere: a reversed receipt, an unposted issue, another processor's.
    void month() {
        outLine({.table = "out_wdetail", .date = "2026-04-20", .code = "M1", .name = "螺丝", .sl = 100, .ss = 5});
        outLine({.table = "in_wdetail", .date = "2026-04-25", .code = "M1", .name = "螺丝", .sl = 80, .ss = 4, .amount = 160,
                 .deduck = 10, .sl_s = 20, .dj_n = 2});
        outLine({.table = "in_wdetail", .date = "2026-05-06", .code = "M1", .name = "螺丝", .sl = 20, .ss = 1, .amount = 40,
                 .sl_s = 20, .dj_n = 2});
        outLine({.table = "out_wdetail", .date = "2026-05-03", .code = "M2", .name = "弹簧", .sl = 50, .ss = 2, .sl_j = 30, .js = 5});
        outLine({.table = "in_wdetail", .date = "2026-05-08", .code = "M2", .name = "弹簧", .sl = 30, .ss = 1.2, .amount = 90,
                 .deduck = 5, .pay = 20, .dj_n = 3});
        outLine({.table = "in_wdetail", .date = "2026-05-25", .code = "M2", .name = "弹簧", .sl = 10, .ss = 0.3, .amount = 10, .dj_n = 1});
        outLine({.table = "bh_wdetail", .date = "2026-05-09", .code = "M2", .name = "弹簧", .sl = 5, .ss = 0.2});
        payProcessor("W01", QDate(2026, 5, 10), {{"101", 100}});
        payProcessor("W01", QDate(2026, 5, 20), {{"101", 50}});
        outLine({.table = "in_wdetail", .date = "2026-06-02", .code = "M3", .name = "外壳", .sl = 3, .amount = 30});
        outLine({.table = "in_wdetail", .date = "2026-05-12", .code = "M3", .name = "外壳", .sl = 1, .amount = 999, .cancel = true});
        outLine({.table = "out_wdetail", .date = "2026-05-12", .code = "M3", .name = "外壳", .sl = 1, .amount = 888, .pass = false});
        outLine({.table = "in_wdetail", .date = "2026-05-12", .processor = "W02", .code = "M1", .name = "螺丝", .sl = 1, .amount = 777});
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
    EXPECT_EQ(ledger("W01", kMay), (QStringList{
                                       "2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 690",
                                       "2026-05-03 加工领料单 M2 弹簧 | 50 2 30 5 | 0 0 0 | 690",
                                       "2026-05-08 加工回收单 M2 弹簧 | 0 0 40 1.5 | 100 5 20 | 765",
                                       "2026-05-09 外加工报废单 M2 弹簧 | 0 0 5 0.2 | 0 0 0 | 765",
                                       "2026-05-10 付款单 101 现金 | 0 0 0 0 | 0 0 150 | 615",
                                   }));
    // The group's first line gives price, pieces per jin and type; the receipt after the period
    // counts after it; the rows of April stand before the opening row.
    EXPECT_EQ(str("SELECT billdate FROM custtotal1 WHERE sphh='M1' AND billtype='19'"), "2026-04-25");
    EXPECT_DOUBLE_EQ(num("SELECT dj_n FROM custtotal1 WHERE sphh='M1' AND billtype='19'"), 2);
    EXPECT_DOUBLE_EQ(num("SELECT sl_s FROM custtotal1 WHERE sphh='M1' AND billtype='19'"), 20);
    EXPECT_DOUBLE_EQ(num("SELECT sl_j FROM custtotal1 WHERE sphh='M1' AND billtype='19'"), 100);
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM custtotal1 WHERE sphh='M3'"), 645);
    // The payments' carried-forward lines form a hidden row of their own that moves nothing.
    EXPECT_EQ(str("SELECT spmc FROM custtotal1 WHERE billtype='28' AND sphh=''"), "上期结转");
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM custtotal1 WHERE billtype='28' AND sphh=''"), 765);
    // The opening row, the eight groups: issues and receipts of M1 and M2, the scrap, the
    // payments and their carried-forward lines, the June receipt.
    EXPECT_EQ(count("SELECT count(*) FROM custtotal1"), 9);
    EXPECT_EQ(count("SELECT count(*) FROM custtotal1 WHERE amount IN (999, 888, 777)"), 0);
    // The same month seen from a period that starts on the 8th: the M2 receipt is the first
    // row; from June on only the opening row and the June receipt.
    EXPECT_EQ(ledger("W01", fabtest::period("2026-05-08", "2026-05-08")).mid(0, 2),
              (QStringList{"2026-05-08   上期结余 | 0 0 0 0 | 0 0 0 | 690", "2026-05-08 加工回收单 M2 弹簧 | 0 0 40 1.5 | 100 5 20 | 765"}));
    EXPECT_EQ(ledger("W01", fabtest::period("2026-06-01", "2026-06-30")),
              (QStringList{"2026-06-01   上期结余 | 0 0 0 0 | 0 0 0 | 615", "2026-06-02 加工回收单 M3 外壳 | 0 0 3 0 | 30 0 0 | 645"}));
}

// Both receipts of a material before the period: the row is not listed and both count in the
// opening balance; a later receipt of it in the period is summed into that hidden row too.
TEST_F(ProcessorLedgerTest, GroupsStartingBeforeThePeriodHideTheirLaterLines) {
    outLine({.table = "in_wdetail", .date = "2026-04-25", .code = "M1", .name = "螺丝", .sl = 80, .amount = 160});
    outLine({.table = "in_wdetail", .date = "2026-04-28", .code = "M1", .name = "螺丝", .sl = 20, .amount = 40});
    outLine({.table = "in_wdetail", .date = "2026-05-06", .code = "M1", .name = "螺丝", .sl = 5, .amount = 15});
    EXPECT_EQ(ledger("W01", kMay), QStringList{"2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 715"});
}

// Lines sharing date, type and item file by document number, then line number: the first of
// them gives the row its price.
TEST_F(ProcessorLedgerTest, DISABLED_TiesFileByDocumentThenLineNumber) {
    outLine({.table = "in_wdetail", .date = "2026-05-06", .code = "M1", .name = "螺丝", .sl = 1, .amount = 3, .dj_n = 3,
             .document = "2605W00002"});
    outLine({.table = "in_wdetail", .date = "2026-05-06", .code = "M1", .name = "螺丝", .sl = 1, .amount = 7, .dj_n = 7,
             .document = "2605W00001"});
    ledger("W01", kMay);
    EXPECT_EQ(str("SELECT dj_n || '|' || amount FROM custtotal1 WHERE sphh='M1'"), "7|10");
}

TEST_F(ProcessorLedgerTest, ProcessorWithoutDocumentsAndUnknownCode) {
    month();
    documents::Ledger l(con(), outsourcing::processorLedgerSpec());
    EXPECT_EQ(ledger("W02", fabtest::period("2026-06-01", "2026-06-30")),
              QStringList{"2026-06-01   上期结余 | 0 0 0 0 | 0 0 0 | 777"});
    EXPECT_EQ(ledger("W02", kMay).first(), "2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 0");
    // A code no processor has: no opening balance; the lines stamped with it still count.
    EXPECT_FALSE(l.openingBalance("W09"));
    outLine({.table = "in_wdetail", .date = "2026-05-12", .processor = "W09", .code = "M1", .name = "螺丝", .sl = 1, .amount = 12});
    EXPECT_EQ(ledger("W09", kMay), (QStringList{"2026-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 0",
                                                "2026-05-12 加工回收单 M1 螺丝 | 0 0 1 0 | 12 0 0 | 12"}));
}

// The ledger reads one processor's lines of each source by index.
TEST_F(ProcessorLedgerTest, ReadsOneProcessorsLinesByIndex) {
    documents::ensureScratchTables(con());
    const QString plan = planOf(documents::Ledger(con(), outsourcing::processorLedgerSpec()).buildSql(),
                                {{"p1", QDate(2026, 5, 1)}, {"partner", "W01"}, {"opening", 0.0}});
    for (const char* index : {"ix_out_wdetail_partner", "ix_in_wdetail_partner", "ix_bh_wdetail_partner", "ix_putdetail_partner"})
        EXPECT_TRUE(plan.contains(QString("USING INDEX %1 ").arg(index))) << index << "\n" << plan.toStdString();
}

class ProcessorLedgerWindowTest : public ProcessorLedgerTest, public fabtest::WindowDriver {
protected:
    void SetUp() override {
        ProcessorLedgerTest::SetUp();
        dm().applyDisplayFormats();
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        con().execRaw("UPDATE company SET name='星光玩具厂'");
        dm().ATcompany->close();
        dm().ATcompany->open();
        printed.install(dir());
        uitest::g_reported.clear();
        kit::setErrorHandler(uitest::record);
        documents::savePeriod(con(), kMay);
        showMainWindow([] { outsourcing::registerOutsourcingSummaries(); });
    }
    void TearDown() override {
        closeMainWindow();
        kit::setErrorHandler(nullptr);
        fabtest::PrintedPdf::uninstall();
        kit::report::setPrinterPaperSource(nullptr);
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
    w->Edit9->setText("W01");
    w->refreshClick();
    EXPECT_EQ(w->Edit10->text(), "精工电镀");
    EXPECT_EQ(w->DBMemo1->toPlainText(), "月结");
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 5);
    EXPECT_TRUE(prompts.texts().isEmpty());

    // Priced, landscape: the run-time captions, the sums, the closing balance.
    w->reportClick();
    ASSERT_EQ(printed.captions, QStringList{"Tuvaro打印预览"});
    if (fabtest::PrintedPdf::available()) {
        const QString page = printed.last();
        for (const char* text : {"外加工流水帐", "汇总日期从2026-05-01到2026-05-31", "外加工号W01 外加工名精工电镀", "电话:0769-777",
                                 "日期 单据名 编号 名称 单位 领料数量 领料重量 回收数量 回收重量 单价 金额 扣除金额 付款金额 累计结余",
                                 "2026-05-08 加工回收单 M2 弹簧 个 0 0.00 40 2 3.00 100.00 5.00 20.00 765.00",
                                 "总计： 50.00 2.00 75.00 6.70 100.00 5.00 170.00 615.00", "备注: 月结"})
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
        EXPECT_TRUE(page.contains("总计： 50.00 2.00 75.00 6.70")) << page.toStdString();
    }

    // An unknown code: both messages, the ledger from 0.
    prompts.records.clear();
    w->Edit9->setText("W09");
    w->refreshClick();
    EXPECT_EQ(prompts.texts(), (QStringList{"查无此供应商号！", "查无此外加工号！"}));
    ASSERT_EQ(dm().AQoutdetail->recordCount(), 1);
    EXPECT_EQ(dm().AQoutdetail->fieldByName("rest").asFloat(), 0);
}

} // namespace
