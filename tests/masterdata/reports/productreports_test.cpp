// The product prints: what each run selects and stores, its titles and columns, the footer
// on the last page only, the right to print, and the quotation and a stock report as PDF text.
#include "../fixture.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/reports/PreviewHook.h"
#include "masterdata/reports/ProductReports.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

using masterdata::reports::ProductReport;

namespace {

// Sets up four products: TC-12 and BB-7 have szbj set and DL-1 and XX-9 do not; only TC-12 has
// y_in or y_out, and only TC-12 and DL-1 have n_in or n_out. The company name is stored with
// spaces around it, so the expected titles show it trimmed.
class ProductReportsTest : public fabtest::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        con().execRaw("UPDATE company SET name=' 东莞市长安玩具厂 ', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234'");
        dm().ATcompany->open();
        prod("0000000001", "TC-12", "玩具车", "彩盒", true, 120, 50, 40, 0, 500, 20, 5, 200, 80);
        prod("0000000002", "BB-7", "积木", "吸塑", true, 120, 0, 40, 0.3, 800, 0, 0, 0, 0);
        prod("0000000003", "DL-1", "娃娃", "胶袋", false, 60, 40, 30, 0.24, 300, 0, 0, 40, 0);
        prod("0000000004", "XX-9", "陀螺", "", false, 0, 0, 0, 0, 900, 0, 0, 0, 0);
        con().execRaw("UPDATE product SET sl_j=12, spnh=4, dj_n=5.5, dj_w=6.8, spmz=12.5, spzz=10, bz='新品', spds=5, sl_sw=66 "
                      "WHERE intno='0000000001'");
        // Orders the list by sphh, so the tests can tell when a run has put back its own unordered
        // query.
        dm().Aqproduct->setSql("SELECT * from product order by sphh");
        dm().Aqproduct->open();
    }
    // The ten numbers fill, in order, l, w, h, sptj, sl, y_in, y_out, n_in and n_out, and marked
    // fills szbj.
    void prod(const char* intno, const char* code, const char* name, const char* pack, bool marked, double l, double w,
              double h, double sptj, double sl, double yin, double yout, double nin, double nout) {
        con().exec("INSERT INTO product (intno, sphh, spmc, spbzxh, szbj, l, w, h, sptj, sl, y_in, y_out, n_in, n_out) "
                   "VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11, :p12, :p13, :p14)",
                   {{"p1", intno}, {"p2", code}, {"p3", name}, {"p4", pack}, {"p5", marked}, {"p6", l}, {"p7", w}, {"p8", h},
                    {"p9", sptj}, {"p10", sl}, {"p11", yin}, {"p12", yout}, {"p13", nin}, {"p14", nout}});
    }
    std::unique_ptr<kit::report::Report> prepare(ProductReport kind) {
        auto r = masterdata::reports::prepareProductReport(dm(), kind);
        // A fixed print time keeps the printed date the same on each run, as the PDF test checks.
        r->setPrintTime(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        return r;
    }
    QStringList selected() {
        QStringList out;
        kit::db::Dataset& p = *dm().Aqproduct;
        for (p.first(); !p.eof(); p.next()) out << p.fieldByName("sphh").asString();
        return out;
    }
    // Reads sptj straight from the table, not from the open dataset, so it shows what a report
    // wrote back.
    double volume(const char* intno) { return con().scalar(QString("SELECT sptj FROM product WHERE intno='%1'").arg(intno)).toDouble(); }
    kit::ui::ScriptedPrompter prompts;
};

// For each kind the test checks the rows picked, and for the stock reports also the title and the
// movement columns. It then checks that afterProductReport brings back the unordered query over
// all four products.
TEST_F(ProductReportsTest, EachRunSelectsTitlesAndLeavesEveryProduct) {
    struct Case {
        ProductReport kind;
        QStringList codes;
        const char* title;
    };
    const Case cases[] = {
        {ProductReport::Quotation, {"TC-12", "BB-7"}, nullptr},
        {ProductReport::VolumeQuotation, {"TC-12", "BB-7"}, nullptr},
        {ProductReport::Month, {"TC-12"}, "东莞市长安玩具厂产品库存月报表"},
        {ProductReport::Year, {"DL-1", "TC-12"}, "东莞市长安玩具厂产品库存年报表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        auto r = prepare(c.kind);
        EXPECT_EQ(selected(), c.codes);
        if (c.title) {
            EXPECT_EQ(r->layout().findElement("QRLabel15")->text, QString::fromUtf8(c.title));
            EXPECT_EQ(r->layout().findElement("QRLabel23")->text, "");
            const bool year = c.kind == ProductReport::Year;
            // The year report binds its movement columns to n_in and n_out and the month report
            // binds them to y_in and y_out; the selections follow the same fields (TC-12 alone for
            // month, TC-12 and DL-1 for year).
            EXPECT_EQ(r->layout().findElement("QRDBText5")->field, year ? "n_in" : "y_in");
            EXPECT_EQ(r->layout().findElement("QRDBText6")->field, year ? "n_out" : "y_out");
        }
        EXPECT_EQ(r->prepare(), 1);
        r.reset();
        // The report is destroyed first, and only then is the list put back.
        masterdata::reports::afterProductReport(dm());
        EXPECT_EQ(dm().Aqproduct->sql(), "SELECT * from product");
        EXPECT_EQ(selected(), QStringList({"TC-12", "BB-7", "DL-1", "XX-9"}));   // table order
    }
}

TEST_F(ProductReportsTest, QuotationStoresTheVolumeOfMarkedProductsWithDimensions) {
    // Running the volume quotation first shows it writes no sptj: TC-12 stays at 0.
    prepare(ProductReport::VolumeQuotation);
    EXPECT_DOUBLE_EQ(volume("0000000001"), 0) << "the volume quotation stores nothing";
    auto r = prepare(ProductReport::Quotation);
    // 120 × 50 × 40 = 240000, and the stored 0.24 is that divided by 1,000,000. DL-1 would give 60
    // × 40 × 30 / 1,000,000 = 0.072, but it lacks szbj and so keeps 0.24.
    EXPECT_DOUBLE_EQ(volume("0000000001"), 0.24);
    EXPECT_DOUBLE_EQ(volume("0000000002"), 0.3);   // a zero width keeps the stored volume
    EXPECT_DOUBLE_EQ(volume("0000000003"), 0.24);  // not marked
    const QString text = kit::report::toText(*r->document());
    // The columns are sphh, spmc, sl_j, spbzxh, spnh, dj_n, spmz, spzz, sptj and bz; dj_n (5.5) is
    // printed here, not dj_w (6.8).
    EXPECT_TRUE(text.contains(QRegularExpression("TC-12\\t玩具车\\t12\\t彩盒\\t4\\t5.5\\t12.5\\t10\\t0.24\\t新品"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("BB-7\\t积木\\t0\\t吸塑\\t0\\t0\\t0\\t0\\t0.3"))) << text.toStdString();
}

TEST_F(ProductReportsTest, VolumeQuotationPrintsCubicFeetWithTheVolumeFormat) {
    con().execRaw("UPDATE product SET sptj=0.24 WHERE intno='0000000001'");
    auto r = prepare(ProductReport::VolumeQuotation);
    QString text = kit::report::toText(*r->document());
    // The figure after the dimensions is sptj × 35.32: 0.24 × 35.32 = 8.4768 for TC-12 and 0.3 ×
    // 35.32 = 10.596 for BB-7. This row shows dj_w, spds and sl_sw, which the plain quotation does
    // not.
    EXPECT_TRUE(text.contains(QRegularExpression("TC-12\\t玩具车\\t彩盒\\t6.8\\t5\\t66\\t4\\t120\\t50\\t40\\t8.4768\\t12.5\\t10"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("BB-7\\t积木\\t吸塑\\t0\\t0\\t0\\t0\\t120\\t0\\t40\\t10.596"))) << text.toStdString();
    // With the options' amount format the figure prints as the volume does.
    dm().applyDisplayFormats("0,.00", "0", "0.00", "0.00", "0.00");
    r = prepare(ProductReport::VolumeQuotation);
    text = kit::report::toText(*r->document());
    // The same 8.4768 printed with the two-decimal format reads 8.48.
    EXPECT_TRUE(text.contains(QRegularExpression("\\t8.48\\t"))) << text.toStdString();
    EXPECT_DOUBLE_EQ(volume("0000000001"), 0.24);
}

TEST_F(ProductReportsTest, QuotationFooterOnTheLastPageOnly) {
    // Eighty more products with szbj set force the quotation onto at least two pages.
    for (int i = 10; i < 90; ++i)
        prod(QString("00000000%1").arg(i).toLatin1().constData(), QString("Z-%1").arg(i).toLatin1().constData(), "货", "",
             true, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    auto r = prepare(ProductReport::Quotation);
    const int pages = r->prepare();
    ASSERT_GE(pages, 2);
    auto doc = r->document();
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(doc->find(p, "QRDBText11") != nullptr, true) << "the page header on every page";
        const QStringList texts = doc->texts(p);
        // "第" belongs to the page footer ("第 1 页"), so it must appear on the last page and on no
        // other.
        EXPECT_EQ(texts.contains("第"), p == pages - 1);
    }
    // Without marked products the headings still print.
    con().execRaw("UPDATE product SET szbj=0");
    r = prepare(ProductReport::Quotation);
    EXPECT_EQ(r->prepare(), 1);
    EXPECT_TRUE(r->document()->texts(0).contains("产品货号"));
}

TEST_F(ProductReportsTest, PrintingNeedsTheProductPrintRightButTheVolumeQuotation) {
    int shown = 0;
    masterdata::reports::setPreviewHandler([&](kit::report::Report& r, const QString& caption, QWidget*) {
        EXPECT_EQ(caption, "Tuvaro打印预览");
        r.prepare();
        ++shown;
    });
    // Operator 101 starts without permit6, so only the volume quotation is expected to reach the
    // preview.
    addOperator("101", "pw", {4, 5});
    loginAs("101");
    for (ProductReport k : {ProductReport::Quotation, ProductReport::Month, ProductReport::Year})
        EXPECT_FALSE(masterdata::reports::runProductReport(dm(), k, nullptr));
    EXPECT_EQ(shown, 0);
    // A refused quotation never reaches its write-back, so TC-12's sptj stays 0.
    EXPECT_DOUBLE_EQ(volume("0000000001"), 0);   // a refused quotation stores nothing
    EXPECT_TRUE(masterdata::reports::runProductReport(dm(), ProductReport::VolumeQuotation, nullptr));
    EXPECT_EQ(shown, 1);
    con().execRaw("UPDATE opcrl SET permit6=1 WHERE bh='101'");
    EXPECT_TRUE(masterdata::reports::runProductReport(dm(), ProductReport::Year, nullptr));
    EXPECT_EQ(shown, 2);
    // The runs put the list back over all four products.
    EXPECT_EQ(dm().Aqproduct->recordCount(), 4);
    masterdata::reports::setPreviewHandler(nullptr);
}

TEST_F(ProductReportsTest, QuotationAndStockReportAsPdf) {
    // The PDF is read through the pdftotext tool, so the test is skipped where that tool is
    // missing.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    // The report as PDF, read back as text and as the words of each line.
    auto exported = [&](ProductReport kind, QVector<QStringList>& lines) {
        const QString pdf = path("report.pdf");
        prepare(kind)->exportPdf(pdf);
        const QString text = fabtest::pdfText(pdf);
        lines = fabtest::wordLines(text);
        return text;
    };
    QVector<QStringList> lines;
    {
        const QString text = exported(ProductReport::Quotation, lines);
        EXPECT_TRUE(lines.contains(QStringList{"东莞市长安玩具厂"})) << text.toStdString();
        EXPECT_TRUE(lines.contains(QStringList{"报价单"})) << text.toStdString();
        EXPECT_TRUE(lines.contains(QStringList{"0769-85551234"})) << text.toStdString();
        // pdftotext splits the spaced heading 备 注 into two words, so it is matched as two entries.
        EXPECT_TRUE(lines.contains(QStringList({"产品货号", "产品名称", "数量/件", "包装", "内盒", "销售价", "毛重", "净重", "体积",
                                                "备", "注"})))
            << text.toStdString();
        EXPECT_TRUE(lines.contains(QStringList({"TC-12", "玩具车", "12", "彩盒", "4", "5.5", "12.5", "10", "0.24", "新品"})))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("第\\s*1\\s*页"))) << text.toStdString();
        // DL-1 has no szbj, so its name must not appear in the quotation.
        EXPECT_FALSE(text.contains("娃娃")) << text.toStdString();
    }
    {
        const QString text = exported(ProductReport::Year, lines);
        EXPECT_TRUE(lines.contains(QStringList{"东莞市长安玩具厂产品库存年报表"})) << text.toStdString();
        EXPECT_TRUE(lines.contains(QStringList{"广东省东莞市长安镇振安路18号"})) << text.toStdString();
        EXPECT_FALSE(text.contains("产品情况表")) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("打印日期:\\s*2026-12-14"))) << text.toStdString();
        EXPECT_TRUE(lines.contains(QStringList({"货", "号", "品", "名", "包装方式", "库存数", "入库数量", "出库数量", "备注"})))
            << text.toStdString();
        // Year rows show sl, n_in and n_out (300, 40, 0 for DL-1). BB-7 has no year movement and
        // is left out.
        EXPECT_TRUE(lines.contains(QStringList({"DL-1", "娃娃", "胶袋", "300", "40", "0"}))) << text.toStdString();
        EXPECT_TRUE(lines.contains(QStringList({"TC-12", "玩具车", "彩盒", "500", "200", "80", "新品"}))) << text.toStdString();
        EXPECT_FALSE(text.contains("积木")) << text.toStdString();
    }
}

} // namespace
