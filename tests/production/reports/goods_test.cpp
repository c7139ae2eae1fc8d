// The goods side's prints and summaries: the finished-goods document print (Tfrrindetail) as the
// document frame builds it for the receipt, the rework and the scrap; the three finished-goods
// summaries through their window with hand-worked totals, the scrap's print titled on its own
// and an empty result; the department ledger's landscape print.
#include "fixture.h"

#include "documents/DocumentPrint.h"
#include "documents/summary/LedgerWindow.h"
#include "documents/summary/PeriodBoxes.h"
#include "documents/summary/SummaryWindow.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "production/DepartmentLedger.h"
#include "production/GoodsFamilies.h"
#include "production/GoodsSummaries.h"

#include <QLineEdit>
#include <QPointer>

namespace {

class GoodsReportsTest : public fabtest::FloorReportsTest {
protected:
    static QString named(const kit::report::Document& doc, const QString& name) { return FloorReportsTest::named(doc, 0, {name})[0]; }
    QStringList totals() { return {window->totalBoxes.value("Edit9")->text(), window->totalBoxes.value("Edit10")->text()}; }
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(GoodsReportsTest, GoodsDocumentsOnTheirLayout) {
    fabtest::GoldenCase c = floorCase("goods");
    // Accounting off or on: one layout.
    for (bool accounting : {false, true}) {
        setAccounting(accounting);
        app::state().reportPageCount = 0;
        documents::DocumentReport r = print(production::goodsIn(), "0903000021");
        EXPECT_EQ(app::state().reportPageCount, 1);
        EXPECT_TRUE(c.matches(pageModel(*r.report), "receipt.txt")) << c.difference().toStdString();
    }
    // Each family's title; the partner caption is the layout's own for all three.
    struct Case {
        const documents::Family& family;
        const char* key;
        const char* title;
    };
    for (const Case& k : {Case{production::goodsIn(), "0903000021", "东莞市长安玩具厂产品入仓单"},
                          Case{production::rework(), "0903000022", "东莞市长安玩具厂产品返工单"},
                          Case{production::goodsScrap(), "0903000023", "东莞市长安玩具厂产品报废单"}}) {
        documents::DocumentReport r = print(k.family, k.key);
        const auto doc = r.report->document();
        EXPECT_EQ(named(*doc, "QRLabel15"), QString::fromUtf8(k.title));
        EXPECT_EQ(named(*doc, "QRLabel25"), "共  1 页");
        EXPECT_EQ(named(*doc, "QRLabel28"), "张晓明");
        EXPECT_TRUE(doc->texts(0).contains("客户名称:"));
        EXPECT_TRUE(doc->texts(0).contains("注塑车间"));
    }
    // A document without lines prints its header and summary.
    con().execRaw("DELETE FROM indetail");
    const QStringList texts = print(production::goodsIn(), "0903000021").report->document()->texts(0);
    for (const char* t : {"货号", "合计箱数:", "合计数量:", "78", "附加说明:", "早班入仓", "签收人："})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

TEST_F(GoodsReportsTest, ReceiptSummaryJournalGroupedAndFilters) {
    fabtest::GoldenCase c = floorCase("goods");
    documents::SummaryWindow* w = open(production::goodsInSummary());
    EXPECT_EQ(w->windowTitle(), "产品入库汇总表");
    EXPECT_EQ(w->grid->objectName(), "DBGrid2");
    // March's posted, not reversed lines: 48 + 30 + 24 pieces in 2 + 3 + 1 cartons.
    EXPECT_EQ(totals(), (QStringList{"102.00", "6.00"}));
    EXPECT_FALSE(w->totalBoxes.value("Edit11")->isVisible());
    EXPECT_EQ(rows({"billdate", "customerintno", "sphh", "js", "sl_j", "sl"}),
              (QStringList{"2009-03-14|B01|T100|2|24|48", "2009-03-14|B01|T200|3|10|30", "2009-03-20|B02|T100|1|24|24"}));
    w->reportClick();
    ASSERT_TRUE(printed);
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "journal.txt")) << c.difference().toStdString();
    // One row per product with its quantity and cartons; no workshop, date or pieces per carton.
    w->Button1Click();
    EXPECT_EQ(rows({"sphh", "spmc", "sl", "js", "customerintno", "billdate", "sl_j"}),
              (QStringList{"T100|小熊|72|3|||0", "T200|小狗|30|3|||0"}));
    EXPECT_EQ(totals(), (QStringList{"102.00", "6.00"}));

    w->Edit2->setText("B01");
    w->refreshClick();
    EXPECT_EQ(totals(), (QStringList{"78.00", "5.00"}));
    w->Edit2->clear();
    w->Edit3->setText("T200");
    w->refreshClick();
    EXPECT_EQ(totals(), (QStringList{"30.00", "3.00"}));
    // A filter that matches no line: zero totals, an empty grid, a print of the headers alone.
    w->Edit3->setText("T999");
    w->refreshClick();
    EXPECT_EQ(totals(), (QStringList{"0.00", "0.00"}));
    EXPECT_TRUE(rows({"sphh"}).isEmpty());
    w->reportClick();
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "empty.txt")) << c.difference().toStdString();
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(GoodsReportsTest, ScrapAndReworkSummariesAndTheirTitles) {
    fabtest::GoldenCase c = floorCase("goods");
    documents::SummaryWindow* w = open(production::goodsScrapSummary());
    EXPECT_EQ(w->windowTitle(), "产品报废汇总表");
    EXPECT_EQ(totals(), (QStringList{"25.00", "3.00"}));
    w->Button1Click();
    w->reportClick();
    ASSERT_TRUE(printed);
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "scrap_grouped.txt")) << c.difference().toStdString();
    EXPECT_EQ(named(*printed, "QRLabel15"), "产品报废统计单");
    EXPECT_EQ(named(*printed, "QRLabel17"), "汇总日期从2009-03-01到2009-03-31");
    w->close();

    w = open(production::reworkSummary());
    EXPECT_EQ(w->windowTitle(), "产品返工汇总表");
    EXPECT_EQ(totals(), (QStringList{"24.00", "1.00"}));
    w->reportClick();
    EXPECT_EQ(printed->name, "Tfrrinbacktotal");
    EXPECT_EQ(named(*printed, "QRLabel15"), "产品返工统计单");
}

TEST_F(GoodsReportsTest, DepartmentLedgerPrintsLandscape) {
    fabtest::GoldenCase c = floorCase("goods");
    documents::savePeriod(con(), {QDate(2009, 3, 1), QDate(2009, 3, 31)});
    QPointer<documents::LedgerWindow> w = new documents::LedgerWindow(dm(), production::departmentLedger());
    w->show();
    w->Edit9->setText("B01");
    w->reportClick();
    ASSERT_TRUE(printed);
    EXPECT_EQ(previewCaption, "Tuvaro打印预览");
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "ledger.txt")) << c.difference().toStdString();
    // A department without lines: the headers and the zero sums.
    w->Edit9->setText("B02");
    con().execRaw("DELETE FROM indetail WHERE customerintno='B02'");
    con().execRaw("DELETE FROM bhdetail WHERE customerintno='B02'");
    w->reportClick();
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "ledger_empty.txt")) << c.difference().toStdString();
    w->close();
}

} // namespace
