// The material stock reports: the selection of each run, its title and columns, what the list
// shows afterwards, the right to print, and the month report as a PDF.
#include "../fixture.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/reports/PreviewHook.h"
#include "masterdata/reports/StockReports.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using masterdata::reports::StockReport;

namespace {

// Four materials across three warehouses. M1 and M2 have quantity_in or quantity_out, M1 and B1
// have quantityn_in or quantityn_out, M2 and B1 have szbj set, and X1 has none of these.
class StockReportsTest : public fabtest::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        con().execRaw("UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234'");
        dm().ATcompany->open();
        addMaterial({"0000000001", "M1", "螺丝", "五金仓", 0.5, 100, 1500});
        addMaterial({"0000000002", "M2", "塑料粒子", "原料仓", 8.8, 10, 250});
        addMaterial({"0000000003", "B1", "手臂", "半成品仓", 1.2, 20, 40});
        addMaterial({"0000000004", "X1", "纸箱", "原料仓", 3, 1, 0});
        con().execRaw("UPDATE material SET weight=15, quantity_in=2000, quantity_out=500, quantityn_in=2600, quantityn_out=1100 "
                      "WHERE intno='0000000001'");
        con().execRaw("UPDATE material SET weight=25, quantity_in=0, quantity_out=30, quantityn_in=0, quantityn_out=0 "
                      "WHERE intno='0000000002'");
        con().execRaw("UPDATE material SET quantityn_in=40 WHERE intno='0000000003'");
        con().execRaw("UPDATE material SET szbj=1 WHERE intno IN ('0000000002', '0000000003')");
        dm().AQmaterial->setSql("SELECT * from material");
        dm().AQmaterial->open();
    }
    // The store argument feeds the warehouse heading; an empty one is passed when a test does not
    // care about it.
    std::unique_ptr<kit::report::Report> prepare(StockReport kind, const QString& store = QString()) {
        auto r = masterdata::reports::prepareStockReport(dm(), kind, store);
        r->setPrintTime(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        return r;
    }
    QStringList selected() {
        QStringList ids;
        kit::db::Dataset& m = *dm().AQmaterial;
        for (m.first(); !m.eof(); m.next()) ids << m.fieldByName("id").asString();
        return ids;
    }
    kit::ui::ScriptedPrompter prompts;
};

// "五金仓" is passed each time, yet no selection is narrowed to it: the month run keeps M2 from 原料仓,
// and the day run keeps all four. The month and marked runs give back the whole list afterwards,
// while the year and day runs leave their warehouse-ordered selection in place.
TEST_F(StockReportsTest, EachRunSelectsTitlesAndLeavesTheList) {
    struct Case {
        StockReport kind;
        const char* title;
        QStringList ids;
        QStringList after;
    };
    const QStringList all = {"M1", "M2", "B1", "X1"};
    const Case cases[] = {
        {StockReport::Month, "东莞市长安玩具厂材料库存月报表", {"M1", "M2"}, all},
        // Warehouses in the Chinese order: 半成品仓, 五金仓, 原料仓.
        {StockReport::Year, "东莞市长安玩具厂材料库存年报表", {"B1", "M1"}, {"B1", "M1"}},
        {StockReport::Marked, "东莞市长安玩具厂材料库存情况表", {"M2", "B1"}, all},
        {StockReport::Day, "东莞市长安玩具厂材料库存日报表", {"B1", "M1", "M2", "X1"}, {"B1", "M1", "M2", "X1"}},
    };
    for (const Case& c : cases) {
        auto r = prepare(c.kind, "五金仓");
        EXPECT_EQ(selected(), c.ids) << c.title;
        EXPECT_EQ(r->layout().findElement("QRLabel1")->text, QString::fromUtf8(c.title));
        // Some kinds may already be laid out after prepareStockReport, so prepare() is called only
        // when no pages exist yet.
        EXPECT_EQ(r->pageCount() == 0 ? r->prepare() : r->pageCount(), 1);
        r.reset();
        masterdata::reports::afterStockReport(dm(), c.kind);
        EXPECT_EQ(selected(), c.after) << c.title;
    }
}

TEST_F(StockReportsTest, MovementColumnsPerRunAndWarehouseHeading) {
    auto r = prepare(StockReport::Year, "五金仓");
    QString text = kit::report::toText(*r->document());
    // Year rows take quantityn_in and quantityn_out (2600 and 1100 for M1), each followed by a
    // weight column of 0.
    EXPECT_TRUE(text.contains(QRegularExpression("M1\\t螺丝\\t1500.*\\t2600\\t0\\t1100\\t0"))) << text.toStdString();
    EXPECT_FALSE(text.contains("仓库名称")) << text.toStdString();
    r = prepare(StockReport::Marked, "五金仓");
    text = kit::report::toText(*r->document());
    // The box's text is printed even though the marked materials lie elsewhere.
    EXPECT_TRUE(text.contains("仓库名称:五金仓")) << text.toStdString();
    // In the marked report M2's row reads stock 250, weight 25, then quantity_in 0, its weight 0,
    // quantity_out 30, its weight 0.
    EXPECT_TRUE(text.contains(QRegularExpression("M2\\t塑料粒子\\t250\\t25\\t0\\t0\\t30\\t0"))) << text.toStdString();
}

TEST_F(StockReportsTest, PrintingNeedsPermit3) {
    int shown = 0;
    masterdata::reports::setPreviewHandler([&](kit::report::Report& r, const QString& caption, QWidget*) {
        EXPECT_EQ(caption, "Tuvaro打印预览");
        r.prepare();
        ++shown;
    });
    // Operator 101 has permit3 = 0, so the month, year and marked reports are refused and only the
    // day report gets through.
    con().execRaw("INSERT INTO opcrl (bh, xm, permit3) VALUES ('101', '张三', 0)");
    loginAs("101");
    for (StockReport k : {StockReport::Month, StockReport::Year, StockReport::Marked})
        EXPECT_FALSE(masterdata::reports::runStockReport(dm(), k, QString(), nullptr));
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(masterdata::reports::runStockReport(dm(), StockReport::Day, QString(), nullptr));
    con().execRaw("UPDATE opcrl SET permit3=1 WHERE bh='101'");
    EXPECT_TRUE(masterdata::reports::runStockReport(dm(), StockReport::Month, QString(), nullptr));
    // One preview for the day report and one for the month report once permit3 is granted.
    EXPECT_EQ(shown, 2);
    // The month run puts the full four-row list back.
    EXPECT_EQ(dm().AQmaterial->recordCount(), 4);
    masterdata::reports::setPreviewHandler(nullptr);
}

// Without a store the month report lists only M1 and M2, the materials with quantity_in or
// quantity_out. X1 (纸箱) and B1 (手臂) must be absent.
TEST_F(StockReportsTest, MonthReportPdf) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    auto r = prepare(StockReport::Month);
    const QString pdf = path("stock.pdf");
    r->exportPdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = fabtest::pdfText(pdf);
    const QVector<QStringList> lines = fabtest::wordLines(text);
    auto has = [&](const QStringList& words) { return lines.contains(words); };
    EXPECT_TRUE(has({"东莞市长安玩具厂材料库存月报表"})) << text.toStdString();
    EXPECT_TRUE(has({"广东省东莞市长安镇振安路18号"})) << text.toStdString();
    EXPECT_TRUE(has({"0769-85551234"})) << text.toStdString();
    EXPECT_TRUE(has({"编号", "名称", "库存数量", "库存重量", "入库数量", "入库重量", "出库数量", "出库重量"})) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("打印日期:\\s*2026-12-14"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("第\\s*1\\s*页"))) << text.toStdString();
    EXPECT_TRUE(has({"M2", "塑料粒子", "250", "25", "0", "0", "30", "0"})) << text.toStdString();
    EXPECT_TRUE(has({"M1", "螺丝", "1500", "15", "2000", "0", "500", "0"})) << text.toStdString();
    EXPECT_FALSE(text.contains("纸箱")) << text.toStdString();
    EXPECT_FALSE(text.contains("手臂")) << text.toStdString();
}

} // namespace
