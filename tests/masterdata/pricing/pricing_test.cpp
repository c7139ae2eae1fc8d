// Supplier prices and their pick into a document line, the products that use a material, and
// the semi-finished usage view with its print.
#include "../fixture.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/pricing/PricingWindows.h"
#include "masterdata/reports/PreviewHook.h"
#include "masterdata/usage/UsageView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>

using masterdata::pricing::PricePick;

namespace {

// PricingTest sets up two materials, two supplier price rows that both belong to material
// 0000000001 (P01 and P02), and one receipt line in in_mdetail that already holds a warehouse,
// carton count and prices. The material list must stand on a material before openPrices runs,
// because openPrices opens only the prices of the current material.
class PricingTest : public fabtest::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        addMaterial({"0000000001", "M1", "螺丝", "五金仓", 0.5, 100, 0, "M3", "个"});
        addMaterial({"0000000002", "M2", "塑料粒子", "原料仓", 8.8, 0, 0, "PP", "公斤"});
        // Row P02 drives the worked pick below: its quantityp 90 becomes the line's sl_s, its
        // price 2 becomes dj_n, and its weight 1 becomes sl.
        con().execRaw("INSERT INTO pvmaterial (intno, spintno, pvintno, pvname, price, quantity, quantityp, weight) VALUES "
                      "('0000000001', '0000000001', 'P01', '宏达五金', 3, 500, 120, 4), "
                      "('0000000002', '0000000001', 'P02', '永利', 2, 100, 90, 1)");
        // A purchase receipt line that already carries a warehouse, carton count and prices.
        con().execRaw("INSERT INTO in_mdetail (intno, mainintno, djh, js, sl_j, dj_w, sl, ss, sphh) "
                      "VALUES ('0000000001', 'I001', '原料仓', 7, 12, 9.5, 30, 2, 'OLD')");
        // AQoutdetail is the line dataset that a pick writes into; when it is closed, a pick
        // writes nothing (see NoPriceRowsOrNoLineWritesNothing).
        dm().AQoutdetail->setSql("select * from in_mdetail");
        dm().AQoutdetail->open();
        standOn(dm().AQmaterial, "SELECT * from material", "0000000001");
        masterdata::pricing::openPrices(dm());
    }
    // Joins with '|' every in_mdetail column that a pick may touch, so one string comparison
    // checks the whole single line at once.
    QString line() {
        return str("select spintno || '|' || sphh || '|' || spmc || '|' || spec || '|' || unit || '|' || sl_s || '|' || dj_n || "
                   "'|' || ss || '|' || sl || '|' || djh || '|' || dj_w || '|' || js || '|' || sl_j from in_mdetail");
    }
    // Records the text of each message shown and gives back scripted answers; materialUses reports
    // its rights refusal through it.
    kit::ui::ScriptedPrompter prompts;
};

// Moving to the second material and reopening gives an empty set, so openPrices filters by the
// current material rather than opening every price row.
TEST_F(PricingTest, PricesOfTheCurrentMaterial) {
    EXPECT_EQ(dm().AQpvmaterial->recordCount(), 2);
    standOn(dm().AQmaterial, "SELECT * from material", "0000000002");
    masterdata::pricing::openPrices(dm());
    EXPECT_TRUE(dm().AQpvmaterial->isEmpty());
}

// With caller 3 and P02 current, the identity, code, name, spec and unit come from the material.
// sl_s=90, dj_n=2 and sl=1 come from the price row, and ss goes from 2 to 0. djh, dj_w 9.5, js 7
// and sl_j 12 keep the receipt's values.
TEST_F(PricingTest, PickWritesThePriceRowIntoTheLineAndKeepsTheRest) {
    app::state().pickerCaller = 3;
    ASSERT_TRUE(dm().AQpvmaterial->locate("pvintno", "P02"));
    EXPECT_EQ(masterdata::pricing::pickSupplierPrice(dm()), PricePick::CloseWindowAndList);
    EXPECT_EQ(line(), "0000000001|M1|螺丝|M3|个|90.0|2.0|0.0|1.0|原料仓|9.5|7.0|12.0");
    EXPECT_EQ(app::state().pickerCaller, 0);
}

// Caller codes fall into three groups: 0 does nothing, 14, 35 and 9 close only the price window
// and write nothing, and 4, 7, 8, 13 and 17 to 20 write the line and also close the caller's list.
TEST_F(PricingTest, PickByCallerCode) {
    const QString untouched = line();
    struct Case {
        int code;
        PricePick result;
        bool written;
    };
    const Case cases[] = {
        {0, PricePick::Nothing, false},         {14, PricePick::CloseWindow, false}, {35, PricePick::CloseWindow, false},
        {9, PricePick::CloseWindow, false},     {4, PricePick::CloseWindowAndList, true}, {7, PricePick::CloseWindowAndList, true},
        {8, PricePick::CloseWindowAndList, true}, {13, PricePick::CloseWindowAndList, true},
        {17, PricePick::CloseWindowAndList, true}, {18, PricePick::CloseWindowAndList, true},
        {19, PricePick::CloseWindowAndList, true}, {20, PricePick::CloseWindowAndList, true},
    };
    for (const Case& c : cases) {
        // Restores the line before each case so that every case starts from the same text; refresh
        // is needed because the raw UPDATE bypasses the dataset.
        con().execRaw("UPDATE in_mdetail SET spintno='', sphh='OLD', spmc='', spec='', unit='', sl_s=0, dj_n=0, ss=2, sl=30");
        dm().AQoutdetail->refresh();
        app::state().pickerCaller = c.code;
        EXPECT_EQ(masterdata::pricing::pickSupplierPrice(dm()), c.result) << c.code;
        EXPECT_EQ(line() != untouched, c.written) << c.code;
        // pickerCaller is reset to 0 only when a line was written; otherwise it keeps its code.
        EXPECT_EQ(app::state().pickerCaller, c.written ? 0 : c.code) << c.code;
    }
}

// There are two ways to get no write. A material without price rows gives Nothing. With price rows
// but a closed line dataset, the price window still closes, the line stays as it was and
// pickerCaller keeps 3.
TEST_F(PricingTest, NoPriceRowsOrNoLineWritesNothing) {
    app::state().pickerCaller = 3;
    standOn(dm().AQmaterial, "SELECT * from material", "0000000002");
    masterdata::pricing::openPrices(dm());
    EXPECT_EQ(masterdata::pricing::pickSupplierPrice(dm()), PricePick::Nothing);
    // The caller's line dataset is gone (its window closed): nothing is written anywhere.
    standOn(dm().AQmaterial, "SELECT * from material", "0000000001");
    masterdata::pricing::openPrices(dm());
    dm().AQoutdetail->close();
    const QString before = line();
    EXPECT_EQ(masterdata::pricing::pickSupplierPrice(dm()), PricePick::CloseWindow);
    EXPECT_EQ(line(), before);
    EXPECT_EQ(app::state().pickerCaller, 3);
}

// Caller 4 writes the line and closes the list, so a double click removes both windows. The list
// has WA_DeleteOnClose and is the price window's parent, and both QPointers go null once the
// deferred deletes are flushed.
TEST_F(PricingTest, PriceWindowClosesItselfAndTheList) {
    auto* list = new QWidget;
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    QPointer<QWidget> guardList(list);
    app::state().pickerCaller = 4;
    QPointer<masterdata::pricing::TFrpvmaterial> w = new masterdata::pricing::TFrpvmaterial(dm(), list);
    w->show();
    EXPECT_EQ(w->windowTitle(), "供应商-商品表");
    EXPECT_EQ(w->DBEdit1->text(), "M1");
    EXPECT_EQ(w->DBEdit2->text(), "螺丝");
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(w->DBGrid1->model()->headerData(4, Qt::Horizontal).toString(), "数量/斤");
    w->DBGrid1DblClick();
    // close() with delete-on-close only posts a DeferredDelete, so it must be delivered before the
    // guards are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_FALSE(guardList);
    // Closing the price window also closes the supplier price dataset.
    EXPECT_FALSE(dm().AQpvmaterial->isOpen());
    EXPECT_EQ(str("select sphh from in_mdetail"), "M1");
}

// materialUses returns one entry per directions row of the current material, in row order,
// including duplicates. A row whose product no longer exists gives an empty code and name ("/").
// Rows in mdirections and rows of the other material are not included.
TEST_F(PricingTest, MaterialUses) {
    addProduct("0000000001", "TY-001", "小熊");
    addProduct("0000000002", "TY-002", "小狗");
    addFormulaRow("directions", "0000000001", "0000000002", "0000000001", "螺丝");
    addFormulaRow("directions", "0000000002", "0000000001", "0000000001", "螺丝");
    addFormulaRow("directions", "0000000003", "0000000009", "0000000001", "螺丝");   // product gone
    addFormulaRow("directions", "0000000004", "0000000002", "0000000001", "螺丝");
    addFormulaRow("directions", "0000000005", "0000000001", "0000000002", "塑料粒子");
    addFormulaRow("mdirections", "0000000001", "0000000002", "0000000001", "螺丝");   // not searched
    auto uses = masterdata::pricing::materialUses(dm());
    ASSERT_TRUE(uses.has_value());
    QStringList got;
    for (const auto& u : *uses) got << u.sphh + "/" + u.spmc;
    EXPECT_EQ(got, (QStringList{"TY-002/小狗", "TY-001/小熊", "/", "TY-002/小狗"}));
    // The window lists the same four entries, with the product code as column 0.
    masterdata::pricing::Tfrmaterprod w(*uses);
    EXPECT_EQ(w.windowTitle(), "材料产品表");
    EXPECT_EQ(w.result()->rowCount(), 4);
    EXPECT_EQ(w.result()->headerData(0, Qt::Horizontal).toString(), "货号");

    // An operator without the right gets no result (nullopt) and a single refusal message.
    loginAs("101");
    EXPECT_FALSE(masterdata::pricing::materialUses(dm()).has_value());
    EXPECT_EQ(prompts.texts(), QStringList{"该操作员无权操作此项功能！"});
    // On an empty list anyone gets an empty result.
    prompts.clear();
    // The user is still 101 here, yet an empty material list gives an empty result with no
    // message, so emptiness is checked before the right.
    dm().AQmaterial->setSql("SELECT * from material where 1=0");
    dm().AQmaterial->open();
    auto none = masterdata::pricing::materialUses(dm());
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
    EXPECT_TRUE(prompts.records.isEmpty());
}

// UsageTest sets up document B001 with three semi-finished lines S1 to S3 (sl 10, 20, 30), plus
// two mddetail rows of which only one belongs to B001. prepareUsageRows must run after AQoutdetail
// is opened.
class UsageTest : public fabtest::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        // The company name is padded with spaces; the printed title shows it trimmed and joined to
        // the report caption.
        con().execRaw("UPDATE company SET name=' 东莞市长安玩具厂 ', addr='长安镇振安路18号', tel='0769-85551234'");
        dm().ATcompany->open();
        con().execRaw("INSERT INTO in_blist (intno, customername, billdate) VALUES ('B001', '宏达加工厂', '2026-12-01')");
        for (int i = 1; i <= 3; ++i)
            con().exec("INSERT INTO in_bdetail (intno, mainintno, sphh, spmc, sl, billdate) VALUES (:p1, 'B001', :p2, :p3, :p4, "
                       "'2026-12-0' || :p1)",
                       {{"p1", QString::number(i)}, {"p2", QString("S%1").arg(i)}, {"p3", QString("半成品%1").arg(i)}, {"p4", i * 10}});
        con().execRaw("INSERT INTO mddetail (mainid1, materialid1, materialname, materialspec, quantityd, quantity, quantitys, "
                      "quantity_s, storename, weight, weights, weight_s, quantityp) VALUES "
                      "('B001', 'M1', '螺丝', 'M3', 2, 20, 100, 80, '五金仓', 0.2, 1, 0.8, 100), "
                      "('B002', 'M2', '塑料粒子', 'PP', 1, 5, 50, 45, '原料仓', 5, 50, 45, 1)");
        dm().AQoutlist->setSql("select * from in_blist");
        dm().AQoutlist->open();
        // Ordered by intno so that the lines' order, and hence which one counts as the second, is
        // fixed.
        dm().AQoutdetail->setSql("select * from in_bdetail where mainintno='B001' order by intno");
        dm().AQoutdetail->open();
        masterdata::usage::prepareUsageRows(dm(), "B001");
    }
};

// The window's grid follows AQplandetail2 live: refilling it for B009, which has no mddetail rows,
// empties the grid of the already open window.
TEST_F(UsageTest, ViewShowsTheDocumentsRows) {
    EXPECT_EQ(dm().AQplandetail2->recordCount(), 1);
    masterdata::usage::TFrmddetail w(dm());
    w.show();
    EXPECT_EQ(w.windowTitle(), "半成品配方明细表");
    EXPECT_EQ(w.Edit5->text(), "B001");
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(w.DBGrid1->model()->headerData(6, Qt::Horizontal).toString(), "入仓后数量");
    EXPECT_EQ(w.hiddenButtons.size(), 6);
    for (QWidget* b : w.hiddenButtons) EXPECT_FALSE(b->isVisible());
    masterdata::usage::prepareUsageRows(dm(), "B009");
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
}

// Without mould captions the print shows only the document's second line (S2, never S1) and omits
// the product-name, warehouse and calculation-number captions. The columns are captioned 数量, 重量,
// 数量/斤, 单价 and 配方数量. With the flag set, these become 模数, 重量, 模数/斤, 元/模 and 数量/模.
TEST_F(UsageTest, PrintShowsTheSecondLineAndTheMouldCaptions) {
    auto r = masterdata::usage::usageReport(dm(), false);
    QString text = kit::report::toText(*r->document());
    EXPECT_TRUE(text.contains("东莞市长安玩具厂半成品用料单")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("加工厂名:\\s*宏达加工厂"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("单号:\\s*B001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("S2\\t半成品2"))) << text.toStdString();
    EXPECT_FALSE(text.contains("半成品1")) << text.toStdString();
    EXPECT_FALSE(text.contains("产品名称")) << text.toStdString();
    EXPECT_FALSE(text.contains("仓库:")) << text.toStdString();
    EXPECT_FALSE(text.contains("算料单号")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("数量\\t重量\\t数量/斤\\t单价"))) << text.toStdString();
    EXPECT_TRUE(text.contains("配方数量")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("M1\\t螺丝\\tM3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("第\\s*1\\s*页"))) << text.toStdString();

    r = masterdata::usage::usageReport(dm(), true);
    text = kit::report::toText(*r->document());
    EXPECT_TRUE(text.contains(QRegularExpression("模数\\t重量\\t模数/斤\\t元/模"))) << text.toStdString();
    EXPECT_TRUE(text.contains("数量/模")) << text.toStdString();
    EXPECT_FALSE(text.contains("配方数量")) << text.toStdString();

    // A one-line document prints its only line.
    dm().AQoutdetail->setSql("select * from in_bdetail where intno='3'");
    dm().AQoutdetail->open();
    r = masterdata::usage::usageReport(dm(), false);
    text = kit::report::toText(*r->document());
    EXPECT_TRUE(text.contains(QRegularExpression("S3\\t半成品3"))) << text.toStdString();
}

TEST_F(UsageTest, PrintButtonPreviewsWithTheMouldCaptions) {
    QStringList seen;
    // Replaces the real preview so that the caption and the two caption labels can be read; it is
    // reset to nullptr afterwards so later code gets the normal preview.
    masterdata::reports::setPreviewHandler([&](kit::report::Report& r, const QString& caption, QWidget* parent) {
        seen << caption << r.layout().findElement("QRLabel20")->text << r.layout().findElement("QRLabel30")->text;
        EXPECT_EQ(r.layout().name, "Tfrrmddetail");
    });
    masterdata::usage::TFrmddetail w(dm());
    w.show();
    // Ticking CheckBox1 is what makes the print button use the mould captions.
    w.CheckBox1->setChecked(true);
    w.ToolButton2->click();
    masterdata::reports::setPreviewHandler(nullptr);
    EXPECT_EQ(seen, (QStringList{"Tuvaro打印预览", "模数", "数量/模"}));
}

} // namespace
