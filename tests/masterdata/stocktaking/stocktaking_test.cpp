// Stocktaking of materials and finished goods: count entry, profit and loss and stock value on a
// small fixture against figures worked out by hand, the finds, the stock updates (administrator
// only, whole or not at all), the per-operator rights, the marks and the prints.
#include "../windows_fixture.h"
#include "storedrow.h"

#include "app/Settings.h"
#include "kit/db/Transaction.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/reports/PreviewHook.h"
#include "masterdata/stocktaking/StocktakingPrints.h"
#include "masterdata/stocktaking/StocktakingWindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace masterdata;
using namespace masterdata::stocktaking;
using kit::ui::Button;

namespace {

class StocktakingTest : public fabtest::ListWindowTest {
protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        dm().applyDisplayFormats();
        con().execRaw("UPDATE company SET name='东莞市长安玩具厂'");
        // Materials: A and B ticked and counted, C not ticked with the difference of an earlier run.
        //        quantity weight quantityp price  counted  counted weight
        // A         500    12.5      40     0.2     480       12.5
        // B          30     6         0     2.5      33        6.6
        // C          10     1        10     4       (99)       (9)
        material("0000000001", "A1", "甲料", "五金仓", 500, 12.5, 40, 0.2, 0, 0, true);
        material("0000000002", "B1", "乙料", "原料仓", 30, 6, 0, 2.5, 0, 0, true);
        material("0000000003", "C1", "丙料", "原料仓", 10, 1, 10, 4, 99, 9, false);
        con().execRaw("UPDATE material SET deduck=7, deduck_w=0.7 WHERE intno='0000000003'");
        // Products: P1 ticked, counted in the editor; P3 counted earlier, not ticked.
        //        sl_s  js  msl  sl   dj_j  counted js/msl/sl
        // P1      24   10   10  250   3     (entered: 10 cartons, 5 loose)
        // P2      12    0    0    0   5      0/0/0
        // P3      25    4    0  100   2.5    3/21/96
        product("0000000001", "1201", "小熊", 24, 10, 10, 250, 3, 0, 0, 0, true);
        product("0000000002", "3120", "熊猫", 12, 0, 0, 0, 5, 0, 0, 0, false);
        product("0000000003", "1202", "兔子", 25, 4, 0, 100, 2.5, 3, 21, 96, false);
    }
    void material(const char* intno, const char* id, const char* name, const char* store, double qty, double weight,
                  double perJin, double price, double counted, double countedWeight, bool ticked) {
        con().exec("INSERT INTO material (intno, id, name, storename, quantity, weight, quantityp, price, quantity_r, "
                   "weight_r, szbj) VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11)",
                   {{"p1", intno}, {"p2", id}, {"p3", name}, {"p4", store}, {"p5", qty}, {"p6", weight}, {"p7", perJin},
                    {"p8", price}, {"p9", counted}, {"p10", countedWeight}, {"p11", ticked}});
    }
    void product(const char* intno, const char* sphh, const char* spmc, double perCarton, double js, double msl, double sl,
                 double cost, double jsF, double mslF, double slF, bool ticked) {
        con().exec("INSERT INTO product (intno, sphh, spmc, sl_s, js, msl, sl, dj_j, js_f, msl_f, sl_f, szbj) "
                   "VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11, :p12)",
                   {{"p1", intno}, {"p2", sphh}, {"p3", spmc}, {"p4", perCarton}, {"p5", js}, {"p6", msl}, {"p7", sl},
                    {"p8", cost}, {"p9", jsF}, {"p10", mslF}, {"p11", slF}, {"p12", ticked}});
    }
    double mat(const char* column, const char* id) {
        return num(QString("SELECT %1 FROM material WHERE id='%2'").arg(column, id));
    }
    double prod(const char* column, const char* sphh) {
        return num(QString("SELECT %1 FROM product WHERE sphh='%2'").arg(column, sphh));
    }
    void addOperator(const QString& no) {
        con().exec("INSERT INTO opcrl (bh, xm, pw, rh) VALUES (:p1, 'x', :p2, '')", {{"p1", no}, {"p2", fabtest::hashedPassword("op")}});
    }
    // Counts a material through the window's count editor, as the operator does.
    void countMaterial(TFrmaterialp& w, const char* intno, const char* weight, const char* quantity) {
        ASSERT_TRUE(w.dataset()->locate("intno", intno));
        ValueEdit* e = w.makeEditor();
        ASSERT_NE(e, nullptr);
        e->showRecord();
        e->box("Edit6")->setText(weight);
        e->leave("Edit6");
        if (quantity) e->box("Edit5")->setText(quantity);
        e->Button1->click();
        delete e;
    }
    QStringList column(kit::db::Dataset& ds, const char* field) { return fabtest::columnOf(ds, field); }
};

TEST_F(StocktakingTest, MaterialCountProfitAndLossAndStockValueByHand) {
    // Count entry: A weighed at 12.5 jin gives 12.5 x 40 = 500.00 pieces, typed over with 480.
    auto* w = new TFrmaterialp(dm(), kMaterialCount);
    w->show();
    EXPECT_EQ(w->windowTitle(), "材料配件_盘点");
    {
        ASSERT_TRUE(w->dataset()->locate("intno", "0000000001"));
        ValueEdit* e = w->makeEditor();
        e->showRecord();
        EXPECT_EQ(e->windowTitle(), "材料资料盘点数");
        EXPECT_EQ(e->label("Edit5")->text(), "盘点数量");
        EXPECT_EQ(e->label("Edit6")->text(), "盘点重量");
        e->box("Edit6")->setText("12.5");
        e->leave("Edit6");
        EXPECT_EQ(e->box("Edit5")->text(), "500.00");
        delete e;
    }
    countMaterial(*w, "0000000001", "12.5", "480");
    countMaterial(*w, "0000000002", "6.6", "33");
    ASSERT_TRUE(reported().isEmpty()) << reported().join(";").toStdString();
    // The count changes no stock.
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "id='A1'", {}, {{"quantity_r", 480}, {"weight_r", 12.5}, {"quantity", 500}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "id='B1'", {}, {{"quantity_r", 33}, {"weight_r", 6.6}, {"quantity", 30}}));
    w->close();

    // Profit and loss: the ticked materials only.
    MaterialStocktaking taking(dm());
    taking.prepare(kMaterialProfitLoss);
    EXPECT_DOUBLE_EQ(mat("deduck", "A1"), 480 - 500);
    EXPECT_DOUBLE_EQ(mat("deduck_w", "A1"), 0);
    EXPECT_DOUBLE_EQ(mat("deduck", "B1"), 33 - 30);
    EXPECT_NEAR(mat("deduck_w", "B1"), 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(mat("deduck", "C1"), 7);     // an earlier run's figures stay
    EXPECT_DOUBLE_EQ(mat("deduck_w", "C1"), 0.7);

    // Stock value: every material; the totals in this workstation's totallist.
    taking.prepare(kMaterialStockValue);
    EXPECT_DOUBLE_EQ(mat("amount_s", "A1"), 100);   // 500 x 0.2
    EXPECT_DOUBLE_EQ(mat("amount_s", "B1"), 75);    // 30 x 2.5
    EXPECT_DOUBLE_EQ(mat("amount_s", "C1"), 40);    // 10 x 4
    EXPECT_EQ(count("SELECT count(*) FROM totallist"), 1);
    EXPECT_DOUBLE_EQ(num("SELECT hjsl FROM totallist"), 540);
    EXPECT_DOUBLE_EQ(num("SELECT hjss FROM totallist"), 19.5);
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM totallist"), 215);
    EXPECT_TRUE(dm().AQtotallist->isOpen());
    EXPECT_DOUBLE_EQ(dm().AQtotallist->fieldByName("rest").asFloat(), 215);
    // The opening quantity is never touched by the report figures.
    EXPECT_EQ(count("SELECT count(*) FROM material WHERE rest<>0"), 0);

    // The stock update: the ticked materials take their count; a weight follows from pieces
    // per jin wherever there are some (A: 480 / 40 = 12, not the 12.5 weighed).
    prompts.clear();
    ASSERT_TRUE(taking.updateStock());
    EXPECT_EQ(prompts.records.size(), 1);
    EXPECT_EQ(prompts.records[0].caption, "提示！");
    EXPECT_EQ(prompts.records[0].text, "确实要更新库存量吗?");
    EXPECT_DOUBLE_EQ(mat("quantity", "A1"), 480);
    EXPECT_DOUBLE_EQ(mat("weight", "A1"), 12);
    EXPECT_DOUBLE_EQ(mat("quantity", "B1"), 33);
    EXPECT_DOUBLE_EQ(mat("weight", "B1"), 6.6);
    EXPECT_DOUBLE_EQ(mat("quantity", "C1"), 10);
    EXPECT_DOUBLE_EQ(mat("weight", "C1"), 1);
    EXPECT_EQ(taking.list().recordCount(), 3);
}

TEST_F(StocktakingTest, MaterialStockUpdateIsTheAdministratorsAndWholeOrNothing) {
    MaterialStocktaking taking(dm());
    // Another operator is refused before anything is asked.
    addOperator("101");
    loginAs("101");
    EXPECT_FALSE(taking.updateStock());
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无此权限,请用652登录！"});
    EXPECT_FALSE(taking.applyStockUpdate());   // the business class checks again itself
    EXPECT_DOUBLE_EQ(mat("quantity", "A1"), 500);
    loginAs("652");
    // Cancel stops.
    prompts.clear();
    prompts.answer(Button::Cancel);
    EXPECT_FALSE(taking.updateStock());
    EXPECT_DOUBLE_EQ(mat("quantity", "A1"), 500);
    // A failure in the second statement (an unticked material) takes back the first.
    con().execRaw("UPDATE material SET quantity_r=480, weight_r=12.5 WHERE id='A1'");
    con().execRaw("CREATE TEMP TRIGGER boom BEFORE UPDATE ON main.material WHEN OLD.szbj=0 "
                  "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    prompts.clear();
    EXPECT_THROW(taking.updateStock(), kit::DatabaseError);
    EXPECT_DOUBLE_EQ(mat("quantity", "A1"), 500);
    EXPECT_DOUBLE_EQ(mat("weight", "A1"), 12.5);
    EXPECT_DOUBLE_EQ(mat("quantity", "B1"), 30);
    con().execRaw("DROP TRIGGER temp.boom");
    // Nothing ticked: no stock changes, every weight still follows from its pieces per jin.
    con().execRaw("UPDATE material SET szbj=0, weight=99");
    ASSERT_TRUE(taking.updateStock());
    EXPECT_DOUBLE_EQ(mat("quantity", "A1"), 500);
    EXPECT_DOUBLE_EQ(mat("weight", "A1"), 12.5);
    EXPECT_DOUBLE_EQ(mat("weight", "B1"), 99);
}

TEST_F(StocktakingTest, FinishedGoodsCountProfitAndLossAndStockValueByHand) {
    // Count entry through the editor: 10 cartons of 24 and 5 loose pieces are 245 pieces.
    auto* w = new TFrproductp(dm(), kProductCount, true);
    w->show();
    EXPECT_EQ(w->windowTitle(), "产品库存管理");
    EXPECT_EQ(w->StatusBar1->text(), "产品记录数:3");
    ASSERT_TRUE(w->dataset()->locate("intno", "0000000001"));
    ValueEdit* e = w->makeEditor();
    e->showRecord();
    EXPECT_EQ(e->windowTitle(), "录入实际库存量");
    EXPECT_EQ(e->box("Edit1")->text(), "24");
    e->box("Edit6")->setText("10");
    e->leave("Edit6");
    EXPECT_EQ(e->box("Edit5")->text(), "0");     // the empty one of the two becomes 0
    EXPECT_EQ(e->box("Edit4")->text(), "240");
    e->box("Edit5")->setText("5");
    e->leave("Edit5");
    EXPECT_EQ(e->box("Edit4")->text(), "245");
    e->Button1->click();
    delete e;
    ASSERT_TRUE(reported().isEmpty()) << reported().join(";").toStdString();
    EXPECT_TRUE(fabtest::rowHolds(con(), "product", "sphh='1201'", {}, {{"js_f", 10}, {"msl_f", 5}, {"sl_f", 245}, {"sl", 250}}));
    w->close();
    flush();

    // Profit and loss: every product, ticked or not.
    ProductStocktaking taking(dm());
    taking.prepare(kProductProfitLoss);
    EXPECT_DOUBLE_EQ(prod("deduck", "1201"), 245 - 250);
    EXPECT_DOUBLE_EQ(prod("deduck", "3120"), 0);
    EXPECT_DOUBLE_EQ(prod("deduck", "1202"), 96 - 100);

    // Stock value at cost.
    taking.prepare(kProductStockValue);
    EXPECT_DOUBLE_EQ(prod("amount_s", "1201"), 750);   // 250 x 3
    EXPECT_DOUBLE_EQ(prod("amount_s", "3120"), 0);
    EXPECT_DOUBLE_EQ(prod("amount_s", "1202"), 250);   // 100 x 2.5
    EXPECT_DOUBLE_EQ(num("SELECT hjjs FROM totallist"), 14);
    EXPECT_DOUBLE_EQ(num("SELECT hjsl FROM totallist"), 350);
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM totallist"), 1000);
    EXPECT_EQ(count("SELECT count(*) FROM product WHERE rest<>0"), 0);

    // The update: the ticked product takes its count.
    prompts.clear();
    ASSERT_TRUE(taking.updateStock());
    EXPECT_EQ(prompts.texts(), QStringList{"确实要更新所选定产品库存量吗?"});
    EXPECT_DOUBLE_EQ(prod("js", "1201"), 10);
    EXPECT_DOUBLE_EQ(prod("msl", "1201"), 5);
    EXPECT_DOUBLE_EQ(prod("sl", "1201"), 245);
    EXPECT_DOUBLE_EQ(prod("sl", "1202"), 100);
    EXPECT_EQ(column(taking.list(), "sphh"), QStringList{"1201"});   // the ticked products listed
}

TEST_F(StocktakingTest, FinishedGoodsUpdateRefusedAndWholeOrNothing) {
    ProductStocktaking taking(dm());
    con().execRaw("UPDATE product SET szbj=1, js_f=1, msl_f=1, sl_f=1");
    addOperator("101");
    loginAs("101");
    EXPECT_FALSE(taking.applyStockUpdate());
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无此权限,请用652登录！"});
    EXPECT_DOUBLE_EQ(prod("sl", "1201"), 250);
    loginAs("652");
    // The last ticked product cannot be written: the others are taken back.
    con().execRaw("CREATE TEMP TRIGGER boom BEFORE UPDATE ON main.product WHEN OLD.sphh='1202' "
                  "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_THROW(taking.applyStockUpdate(), kit::DatabaseError);
    EXPECT_DOUBLE_EQ(prod("sl", "1201"), 250);
    EXPECT_DOUBLE_EQ(prod("js", "1201"), 10);
    EXPECT_DOUBLE_EQ(prod("sl", "3120"), 0);
    con().execRaw("DROP TRIGGER temp.boom");
    ASSERT_TRUE(taking.applyStockUpdate());
    EXPECT_DOUBLE_EQ(num("SELECT sum(sl) FROM product"), 3);
}

TEST_F(StocktakingTest, UpdateGatesOfTheFinishedGoodsUpdate) {
    ProductStocktaking taking(dm());
    struct Case {
        const char* operatorNo;
        std::optional<QString> password;
        bool passes;
        QStringList messages;
    };
    addOperator("101");
    const Case cases[] = {
        {"652", std::nullopt, false, {"输入操作员密码错误,请重新操作！"}},
        {"652", QString("wrong"), false, {"输入操作员密码错误,请重新操作！"}},
        {"101", QString("op"), false, {"该用户无此权限,请用652登录！"}},
        {"652", QString(" pw "), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operatorNo);
        loginAs(c.operatorNo);
        prompts.clear();
        prompts.answerText(c.password);
        EXPECT_EQ(taking.passUpdateGates(), c.passes);
        ASSERT_GE(prompts.records.size(), 1);
        EXPECT_EQ(prompts.records[0].caption, "提示信息");
        EXPECT_EQ(prompts.records[0].text, "请输入操作员密码:          ");
        EXPECT_EQ(prompts.texts(), c.messages);
    }
}

TEST_F(StocktakingTest, UpdateWindowListsTheTickedAndCancelKeepsTheStock) {
    prompts.answer(Button::Cancel);
    auto* w = new TFrproductp(dm(), kProductCount, false, true);
    w->show();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要更新所选定产品库存量吗?"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(column(*w->dataset(), "sphh"), QStringList{"1201"});
    EXPECT_DOUBLE_EQ(prod("sl", "1201"), 250);
    EXPECT_FALSE(w->tool("ToolButton2")->isVisibleTo(w));   // "盘点录入" only for 成品盘点录入
}

TEST_F(StocktakingTest, Finds) {
    // Materials: at most 500, in the order of names then codes.
    kit::db::Transaction tx(con());
    for (int i = 0; i < 700; ++i)
        con().exec("INSERT INTO material (intno, id, name) VALUES (:p1, :p2, :p3)",
                   {{"p1", QString("1%1").arg(i, 9, 10, QChar('0'))}, {"p2", QString("Z%1").arg(i, 3, 10, QChar('0'))},
                    {"p3", QString("批量%1").arg(699 - i, 3, 10, QChar('0'))}});
    tx.commit();
    MaterialStocktaking materials(dm());
    materials.find("编号", "");
    EXPECT_EQ(materials.list().recordCount(), 500);
    EXPECT_EQ(materials.list().fieldByName("name").asString(), "丙料");   // 丙 (bing) before 批 (pi)
    materials.find("编号", "Z");
    materials.list().first();
    EXPECT_EQ(materials.list().fieldByName("id").asString(), "Z699");    // 批量000
    materials.find("仓库", "五金仓");
    EXPECT_EQ(column(materials.list(), "id"), QStringList{"A1"});

    ProductStocktaking products(dm());
    struct Case {
        const char* option;
        const char* text;
        bool exact;
        QStringList sphh;
    };
    const Case cases[] = {
        {"货号", "12", true, {"1201", "1202"}},
        {"货号", "12", false, {"1201", "1202", "3120"}},
        {"产品名称", "熊", true, {"3120"}},
        {"产品名称", "熊", false, {"1201", "3120"}},
        {"库存非零", "zzz", true, {"1201", "1202"}},
        {"货号", "", true, {"1201", "1202", "3120"}},
    };
    for (const Case& c : cases) {
        products.find(c.option, c.text, c.exact);
        EXPECT_EQ(column(products.list(), "sphh"), c.sphh) << c.option << " " << c.text << " " << c.exact;
    }
}

TEST_F(StocktakingTest, FinishedGoodsWindowFindsAsYouTypeAndFollowsTheRights) {
    auto* w = new TFrproductp(dm(), kProductCount, true);
    w->show();
    w->fuzzyButton->setChecked(true);
    w->Edit1->setText("20");
    EXPECT_EQ(column(*w->dataset(), "sphh"), (QStringList{"1201", "1202", "3120"}));
    w->exactButton->setChecked(true);
    w->Edit1->setText("120");
    EXPECT_EQ(column(*w->dataset(), "sphh"), (QStringList{"1201", "1202"}));
    EXPECT_EQ(w->StatusBar1->text(), "产品记录数:2");
    EXPECT_TRUE(w->tool("ToolButton2")->isEnabled());
    w->close();

    // oprhto: w 0 disables the count entry, z 0 hides the cost and value columns.
    struct Case {
        const char* no;
        bool countEntry;
        bool cost;
    };
    addOperator("101");
    addOperator("102");
    con().execRaw("INSERT INTO oprhto (opno, tablename, w, z) VALUES ('101', 'product   ', 0, 1)");
    con().execRaw("INSERT INTO oprhto (opno, tablename, w, z) VALUES ('102', 'product', 1, 0)");
    con().execRaw("INSERT INTO oprhto (opno, tablename, w, z) VALUES ('652', 'product', 0, 0)");
    for (const Case& c : {Case{"101", false, true}, Case{"102", true, false}, Case{"652", true, true}}) {
        SCOPED_TRACE(c.no);
        loginAs(c.no);
        auto* v = new TFrproductp(dm(), kProductStockValue, true);
        v->show();
        EXPECT_EQ(v->windowTitle(), "库存资产表");
        EXPECT_EQ(v->tool("ToolButton2")->isEnabled(), c.countEntry);
        EXPECT_EQ(v->DBGrid1->isColumnHidden(11), !c.cost);
        EXPECT_EQ(v->DBGrid1->isColumnHidden(12), !c.cost);
        EXPECT_EQ(v->rights().costVisible, c.cost);
        v->close();
        flush();
    }
}

TEST_F(StocktakingTest, ColumnsOfEachMode) {
    struct Case {
        int mode;
        const char* caption;
        bool price, difference, last;
        const char* lastTitle;
    };
    for (const Case& c : {Case{kMaterialCount, "材料配件_盘点", false, false, false, "盈亏重量"},
                          Case{kMaterialProfitLoss, "材料资料盘点损益表", false, true, true, "盈亏重量"},
                          Case{kMaterialStockValue, "库存资产表", true, false, true, "库存金额"}}) {
        TFrmaterialp w(dm(), c.mode);
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(w.DBGrid1->isColumnHidden(10), !c.price);
        EXPECT_EQ(w.DBGrid1->isColumnHidden(11), !c.difference);
        EXPECT_EQ(w.DBGrid1->isColumnHidden(12), !c.last);
        EXPECT_EQ(w.DBGrid1->model()->headerData(12, Qt::Horizontal).toString(), c.lastTitle);
    }
    for (const Case& c : {Case{kProductCount, "产品库存管理", false, false, false, "盈亏数量"},
                          Case{kProductProfitLoss, "产品库存管理", false, false, true, "盈亏数量"},
                          Case{kProductStockValue, "库存资产表", true, false, true, "库存金额"}}) {
        TFrproductp w(dm(), c.mode, false);
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(w.DBGrid1->isColumnHidden(11), !c.price);
        EXPECT_EQ(w.DBGrid1->isColumnHidden(12), !c.last);
        EXPECT_EQ(w.DBGrid1->model()->headerData(12, Qt::Horizontal).toString(), c.lastTitle);
    }
}

TEST_F(StocktakingTest, MarksAndPopupCommands) {
    auto* w = new TFrmaterialp(dm(), kMaterialCount);
    w->show();
    EXPECT_EQ(w->StatusBar1->text(), "右击表格可显示相关功能,因记录数太多,请每次选择500个以内进行盘点。");
    w->N4->trigger();   // 清空所有选择标记
    EXPECT_EQ(count("SELECT count(*) FROM material WHERE szbj"), 0);
    w->N3->trigger();   // 选择所有材料
    EXPECT_EQ(count("SELECT count(*) FROM material WHERE szbj"), 3);
    ASSERT_TRUE(w->dataset()->locate("intno", "0000000002"));
    w->markClick();
    EXPECT_EQ(count("SELECT szbj FROM material WHERE intno='0000000002'"), 0);
    w->N2->trigger();   // 显示选择材料
    EXPECT_EQ(column(*w->dataset(), "id"), (QStringList{"A1", "C1"}));
    // A mark that cannot be written is said; the list shows the mark as it stands.
    con().execRaw("CREATE TEMP TRIGGER boom BEFORE UPDATE ON main.material BEGIN SELECT RAISE(ABORT, 'injected'); END");
    w->dataset()->first();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    QApplication::sendEvent(w->DBGrid1, &space);
    ASSERT_EQ(reported().size(), 1);
    EXPECT_TRUE(reported()[0].startsWith("选择标记没有改变,请重试。"));
    EXPECT_TRUE(w->dataset()->fieldByName("szbj").asBoolean());
    con().execRaw("DROP TRIGGER temp.boom");
    w->N1->trigger();   // 刷新: every material, the weights from pieces per jin
    EXPECT_EQ(w->dataset()->recordCount(), 3);
    EXPECT_DOUBLE_EQ(mat("weight", "C1"), 1);
    app::state().pickerCaller = 22;
    w->close();
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_FALSE(dm().AQmaterial->isOpen());

    auto* p = new TFrproductp(dm(), kProductCount, true);
    p->show();
    p->N1->trigger();   // 清除选择标记
    EXPECT_EQ(count("SELECT count(*) FROM product WHERE szbj"), 0);
    p->N2->trigger();   // 选择所有商品
    EXPECT_EQ(count("SELECT count(*) FROM product WHERE szbj"), 3);
    ASSERT_TRUE(p->dataset()->locate("sphh", "1202"));
    p->markClick();
    p->N3->trigger();   // 显示所选商品
    EXPECT_EQ(column(*p->dataset(), "sphh"), (QStringList{"1201", "3120"}));
    app::state().pickerCaller = 5;
    p->close();
    flush();
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_FALSE(dm().Aqproduct->isOpen());
    EXPECT_FALSE(dm().AQtotallist->isOpen());
    EXPECT_TRUE(dm().ATcompany->isOpen());   // the connection and the company row opened again
}

class StocktakingPrintTest : public StocktakingTest {
protected:
    void SetUp() override {
        StocktakingTest::SetUp();
        con().execRaw("UPDATE material SET quantity_r=480, weight_r=12.5, remark='抽盘' WHERE id='A1'");
        con().execRaw("UPDATE material SET quantity_r=33, weight_r=6.6 WHERE id='B1'");
        con().execRaw("UPDATE product SET js_f=10, msl_f=5, sl_f=245 WHERE sphh='1201'");
    }
    QString text(kit::report::Report& r) {
        r.setPrintTime(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
        r.prepare();
        return kit::report::toText(*r.document());
    }
    void listAll(kit::db::Dataset& ds, const QString& table) {
        ds.close();
        ds.setSql("SELECT * from " + table + " order by intno");
        ds.open();
    }
};

TEST_F(StocktakingPrintTest, MaterialSheetsPerMode) {
    MaterialStocktaking(dm()).prepare(kMaterialProfitLoss);
    MaterialStocktaking(dm()).prepare(kMaterialStockValue);
    listAll(*dm().AQmaterial, "material");
    struct Case {
        int mode;   // 0: the blank sheet
        QStringList has, hasNot;
    };
    const Case cases[] = {
        {kMaterialCount, {"东莞市长安玩具厂材料库存盘点表", "盘点日期", "备注", "抽盘", "480"}, {"盈亏数量", "合计:", "-20"}},
        {kMaterialProfitLoss, {"东莞市长安玩具厂材料库存盘点表", "盈亏数量", "盈亏重量", "-20", "0.60"}, {"合计:", "备注"}},
        {kMaterialStockValue, {"东莞市长安玩具厂材料库存资产表", "打印日期", "成本单价", "库存金额", "合计:", "215.00", "540"},
         {"盈亏数量"}},
        {0, {"材料库存盘点数", "打印日期:", "盈亏数量", "500"}, {"合计:", "480", "6.60", "抽盘"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto r = c.mode ? prepareMaterialPrint(dm(), c.mode, QString()) : prepareBlankMaterialSheet(dm());
        const QString t = text(*r);
        for (const QString& s : c.has) EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        for (const QString& s : c.hasNot) EXPECT_FALSE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    }
    auto r = prepareMaterialPrint(dm(), kMaterialCount, "五金仓");
    EXPECT_TRUE(text(*r).contains("仓库名称:五金仓"));
}

TEST_F(StocktakingPrintTest, StockValueSheetReadsBackFromThePdf) {
    MaterialStocktaking(dm()).prepare(kMaterialStockValue);
    listAll(*dm().AQmaterial, "material");
    auto r = prepareMaterialPrint(dm(), kMaterialStockValue, QString());
    const QString t = pdfOf(*r, "value");
    ASSERT_NE(t, "<failed>");
    EXPECT_TRUE(t.contains("东莞市长安玩具厂材料库存资产表"));
    EXPECT_TRUE(hasLine(t, {"编号", "名称", "规格型号", "库存数量", "盘点数量", "库存重量", "盘点重量", "成本单价", "库存金额"})) << t.toStdString();
    EXPECT_TRUE(hasLine(t, {"A1", "甲料", "500", "480", "12.50", "12.50", "0.20", "100.00"})) << t.toStdString();
    EXPECT_TRUE(hasLine(t, {"B1", "乙料", "30", "33", "6.00", "6.60", "2.50", "75.00"})) << t.toStdString();
    // The weight total in the weight format, as the weights above it.
    EXPECT_TRUE(hasLine(t, {"合计:", "540", "19.50", "215.00"})) << t.toStdString();
}

TEST_F(StocktakingPrintTest, FinishedGoodsSheetsPerModeAndTheCostRight) {
    ProductStocktaking(dm()).prepare(kProductProfitLoss);
    ProductStocktaking(dm()).prepare(kProductStockValue);
    con().execRaw("UPDATE product SET bz='样品' WHERE sphh='1201'");
    listAll(*dm().Aqproduct, "product");
    struct Case {
        int mode;
        bool cost;
        QStringList has, hasNot;
    };
    const Case cases[] = {
        {kProductCount, true, {"成品仓库存盘点数", "打印日期:", "备注", "样品"}, {"合计:", "盈亏数量"}},
        {kProductProfitLoss, true, {"成品仓库存盘点数", "盈亏件数", "盈亏数量", "-5", "-4"}, {"合计:"}},
        {kProductStockValue, true, {"东莞市长安玩具厂成品仓库存资产表", "成本单价", "库存金额", "750.00", "合计:", "1,000.00"}, {}},
        {kProductStockValue, false, {"东莞市长安玩具厂成品仓库存资产表", "合计:", "350"}, {"750.00", "1,000.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto r = prepareProductPrint(dm(), c.mode, c.cost);
        const QString t = text(*r);
        for (const QString& s : c.has) EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        for (const QString& s : c.hasNot) EXPECT_FALSE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    }
}

} // namespace
