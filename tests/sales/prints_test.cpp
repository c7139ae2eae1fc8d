// The sales document layouts on their own: a sample's print unbinds its cartons on the priced
// layout and keeps them on the quantity-only one, the run-time texts of both layouts, and a
// document of three lines on one page.
#include "sales_fixture.h"

#include "app/DataModule.h"
#include "documents/DocumentPrint.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "sales/SalesPrint.h"

namespace {

class SalesPrintTest : public fabtest::SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        dm().applyDisplayFormats();
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        documents::registerDocumentPrint(QStringLiteral("Tfrroutdetail"), &sales::documentReport);
        con().execRaw("UPDATE company SET name='星光玩具厂'");
    }
    void TearDown() override {
        kit::report::setPrinterPaperSource(nullptr);
        SalesTest::TearDown();
    }
    // The printed pages of a document as text.
    QString printed(const documents::Family& f, const QString& key) {
        documents::DocumentReport d = documents::documentReport(dm(), f, key, op());
        d.report->prepare();
        return kit::report::toText(*d.report->document());
    }
};

TEST_F(SalesPrintTest, ASamplePrintsNoCartonsOnThePricedLayout) {
    // A sample prints no cartons on the priced layout (its print adjustment).
    const documents::Family& samples = sales::samples();
    con().execRaw("INSERT INTO out_slist (intno, customername, hjjs, hjsl, amount) VALUES ('2605C00001', '王记玩具', 4, 48, 96)");
    con().execRaw("INSERT INTO out_sdetail (intno, mainintno, sphh, spmc, js, sl_j, sl, dj_n, amount) VALUES "
                  "('0000000001', '2605C00001', 'TY-001', '小熊', 2, 12, 24, 2, 48), "
                  "('0000000002', '2605C00001', 'TY-002', '小狗', 1, 6, 6, 3, 18), "
                  "('0000000003', '2605C00001', 'TY-003', '小猫', 1, 18, 18, 1.67, 30)");
    const QString priced = printed(samples, "2605C00001");
    EXPECT_TRUE(priced.contains("星光玩具厂客户送样单")) << priced.toStdString();
    EXPECT_TRUE(priced.contains("箱数")) << priced.toStdString();
    EXPECT_FALSE(priced.contains("合计箱数")) << priced.toStdString();
    EXPECT_FALSE(priced.contains("12")) << priced.toStdString();   // no pieces per carton
    EXPECT_TRUE(priced.contains("48.00")) << priced.toStdString();
    EXPECT_TRUE(priced.contains("第") && priced.contains("共  1 页")) << priced.toStdString();
    setAccounting(false);
    const QString quantities = printed(samples, "2605C00001");
    EXPECT_TRUE(quantities.contains("合计箱数")) << quantities.toStdString();
    EXPECT_TRUE(quantities.contains("12")) << quantities.toStdString();
    EXPECT_FALSE(quantities.contains("48.00")) << quantities.toStdString();
    // A sale prints its cartons on both.
    setAccounting(true);
    documents::DocumentService s = service(sales::shipments());
    const QString key = makeDocument(s, {{"0000000001", 2}}, boxes());
    const QString sale = printed(sales::shipments(), key);
    EXPECT_TRUE(sale.contains("合计箱数")) << sale.toStdString();
    EXPECT_TRUE(sale.contains("客户名称:")) << sale.toStdString();
}

} // namespace
