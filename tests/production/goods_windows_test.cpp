// The goods side's windows as an operator uses them: a finished-goods receipt entered against a
// production order from its list (the free-text warehouse, the order box, cartons typed, post)
// and reversed in its viewer; rework with its warehouse list and Enter down the lines; product
// scrap with its order boxes, the production-order picker on a double click and the product
// list from the grid's menu.
#include "goods_fixture.h"
#include "windows_fixture.h"

#include "documents/PostedViewer.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbGrid.h"
#include "masterdata/products/ProductWindows.h"
#include "planning/OrderPicker.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

using documents::EntryForm;
using documents::PostedViewer;

namespace {

using GoodsWindowTest = fabtest::FloorWindows<fabtest::GoodsTest>;

TEST_F(GoodsWindowTest, ReceiptAgainstAnOrderPostedAndReversed) {
    EntryForm* form = newDocument("M3D");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrindetail");
    EXPECT_EQ(form->windowTitle(), "产品入仓明细单");
    // The opening refresh looks the preset department "1" up.
    EXPECT_EQ(prompts.texts(), QStringList{"查无此部门号！"});
    // The warehouse is a free-text box with its preset and no list.
    EXPECT_EQ(form->ComboBox1->currentText(), "成品仓");
    EXPECT_EQ(form->ComboBox1->count(), 0);
    EXPECT_EQ(form->Edit12, nullptr);   // products are picked, not typed
    EXPECT_EQ(labelText(form->Edit3), "部门名称");
    EXPECT_EQ(labelText(form->Edit9), "附加说明");
    EXPECT_EQ(labelText(form->box("Edit7")), "生产单号");
    EXPECT_EQ(labelText(form->box("Edit13")), "历史单号");
    EXPECT_EQ(labelText(form->box("Edit11")), "合计箱数");
    EXPECT_EQ(labelText(form->box("Edit14")), "合计数量");
    EXPECT_EQ(shownCaptions(form->DBGrid1), (QStringList{"货号", "品名", "箱数", "数量/箱", "数量", "备注"}));
    EXPECT_EQ(toolCaptions(form->ToolBar1), (QStringList{"ToolButton1=  新增&A  ", "ToolButton2=删除&D", "ToolButton3=刷新&R",
                                                         "ToolButton4=过帐&O", "ToolButton6=作废&C", "ToolButton5=打印&P",
                                                         "ToolButton7=退回&Q"}));

    typeInto(form->Edit2, "B01");
    EXPECT_EQ(form->Edit3->text(), "注塑车间");
    // The production order typed without its zeros fills the line (72 pieces still open, 3
    // cartons of 24); a new line follows, the box cleared for the next order.
    typeInto(form->box("Edit7"), "5");
    const QString key = form->key();
    EXPECT_EQ(form->box("Edit7")->text(), "");
    EXPECT_EQ(count("SELECT count(*) FROM indetail WHERE mainintno=:p1", {{"p1", key}}), 2);
    EXPECT_EQ(str("SELECT djh || '|' || sphh || '|' || js || '|' || sl FROM indetail WHERE mainintno=:p1 AND spmc<>''", {{"p1", key}}),
              "0000000005|T100|3.0|72.0");
    // Two cartons received of the three: Enter in the cartons moves on to pieces per carton.
    form->lineDataset().first();
    typeInCell(form->DBGrid1, "js", "2");
    EXPECT_EQ(currentField(form->DBGrid1), "sl_j");
    form->ToolButton3Click();
    EXPECT_EQ(form->box("Edit11")->text(), "2");
    EXPECT_EQ(form->box("Edit14")->text(), "48");
    screenshot(form, "goods-receipt-entry");

    prompts.clear();
    QPointer<QWidget> shown(form);
    form->tool("ToolButton4")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    EXPECT_TRUE(gone(shown));
    EXPECT_EQ(count("SELECT count(*) FROM indetail WHERE mainintno=:p1", {{"p1", key}}), 1);   // the blank line went
    EXPECT_EQ(productStock("T100"), "148.0|53.0|98.0|2.0|20.0");
    EXPECT_EQ(progress("0000000005"), "76.0|0.0|");
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|144.0|14.4|02|", "B01|0000000002|0.0|0.0|24.0|0.0|02|"}));

    // The viewer shows the production order of each line and the totals; its menu prints and leaves.
    PostedViewer* viewer = openPosted("M3D", key);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), "Tfrfindetail");
    EXPECT_EQ(viewer->windowTitle(), "产品入仓明细单(已过帐)");
    EXPECT_EQ(shownCaptions(viewer->DBGrid1), (QStringList{"生产单号", "货号", "品名", "箱数", "数量/箱", "数量", "备注"}));
    EXPECT_EQ(labelText(viewer->box("Edit7")), "生产单号");
    EXPECT_EQ(labelText(viewer->box("Edit11")), "合计件数");
    EXPECT_EQ(viewer->box("Edit11")->text(), "2");
    EXPECT_EQ(viewer->box("Edit18")->text(), "成品仓");
    screenshot(viewer, "goods-receipt-viewer");
    EXPECT_EQ(menuCaptions(viewer, "PopupMenu1"), (QStringList{"新增", "删除", "刷新", "过帐", "打印", "退回"}));

    prompts.clear();
    QPointer<QWidget> viewerShown(viewer);
    viewer->tool("ToolButton6")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要冲数该单据吗?"});
    EXPECT_TRUE(gone(viewerShown));
    EXPECT_EQ(productStock("T100"), "100.0|5.0|50.0|2.0|20.0");
    EXPECT_EQ(progress("0000000005"), "28.0|0.0|");
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|0.0|0.0|02|", "B01|0000000002|0.0|0.0|0.0|0.0|02|"}));
}

TEST_F(GoodsWindowTest, ReworkListsTheWarehousesAndMovesDownTheLines) {
    con().execRaw("INSERT INTO store (intno, name) VALUES ('0000000099', '包装仓 ')");
    EntryForm* form = newDocument("M3E");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "产品返工明细单");
    EXPECT_EQ(form->ComboBox1->currentText(), "");
    QStringList stores;
    for (int i = 0; i < form->ComboBox1->count(); ++i) stores << form->ComboBox1->itemText(i);
    EXPECT_EQ(stores, (QStringList{"成品仓", "半成品仓", "五金仓", "包装仓"}));   // the delivered ones and a name trimmed
    EXPECT_EQ(form->box("Edit13"), nullptr);   // no history copy
    typeInto(form->Edit2, "B01");
    // The production order proposes what was produced of it: 72 pieces, 3 cartons of 24.
    con().execRaw("UPDATE plandetail SET sl_in=72 WHERE intno='0000000005'");
    typeInto(form->box("Edit7"), "5");
    EXPECT_EQ(count("SELECT count(*) FROM inbackdetail WHERE mainintno=:p1 AND djh='0000000005' AND sl=72 AND js=3",
                    {{"p1", form->key()}}),
              1);
    typeInto(form->box("Edit7"), "6");
    // Enter in pieces per carton goes down to the next line's cartons; no line is added.
    form->lineDataset().first();
    typeInCell(form->DBGrid1, "sl_j", "50");
    EXPECT_EQ(form->lineDataset().current(), 1);
    EXPECT_EQ(currentField(form->DBGrid1), "js");
    const int lines = count("SELECT count(*) FROM inbackdetail WHERE mainintno=:p1", {{"p1", form->key()}});
    form->lineDataset().last();
    typeInCell(form->DBGrid1, "sl_j", "1");
    EXPECT_EQ(count("SELECT count(*) FROM inbackdetail WHERE mainintno=:p1", {{"p1", form->key()}}), lines);

    // 3 cartons of 50 of 小熊 with 100 in stock: refused with the product's name.
    form->ComboBox1->setCurrentText("成品仓");
    prompts.clear();
    form->tool("ToolButton4")->click();
    settle();
    EXPECT_EQ(prompts.texts(), (QStringList{"确实要过帐吗?", "小熊的库存数量不足,不能过帐！"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(productStock("T100"), "100.0|5.0|50.0|2.0|20.0");
}

TEST_F(GoodsWindowTest, ScrapTakesItsLinesFromOrders) {
    EntryForm* form = newDocument("M3F");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "产品报废明细单");
    EXPECT_EQ(form->ComboBox1->currentText(), "成品仓");
    EXPECT_EQ(labelText(form->box("Edit12")), "订货单号");
    EXPECT_EQ(form->DBGrid1->toolTip(), "双击某行进入生产单选取");
    EXPECT_EQ(shownCaptions(form->DBGrid1), (QStringList{"生产单号", "货号", "品名", "箱数", "数量/箱", "数量", "备注"}));
    // Enter in the department code goes on to the production-order box.
    typeInto(form->Edit2, "B01");
    EXPECT_EQ(QApplication::focusWidget(), form->box("Edit7"));
    prompts.clear();
    typeInto(form->box("Edit7"), "99");
    EXPECT_EQ(prompts.texts(), QStringList{"查无此生产单号！"});
    EXPECT_EQ(form->box("Edit7")->text(), "0000000099");
    typeInto(form->box("Edit12"), "2603J00009");
    EXPECT_EQ(prompts.texts(), (QStringList{"查无此生产单号！", "查无该订单流水号！"}));

    // The customer order's three production orders over the last line and two new ones.
    typeInto(form->box("Edit12"), "2603J00001");
    EXPECT_EQ(str("SELECT group_concat(djh, ',') FROM bhdetail WHERE mainintno=:p1", {{"p1", form->key()}}),
              "0000000005,0000000006,0000000007");
    EXPECT_EQ(currentField(form->DBGrid1), "js");
    screenshot(form, "goods-scrap-entry");

    // A double click on a line opens the production-order picker, whose pick fills that line.
    form->lineDataset().first();
    form->DBGrid1DblClick();
    settle();
    auto* picker = topLevel<planning::TFrcustprod>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(app::state().pickerCaller, 36);
    EXPECT_FALSE(form->isEnabled());
    ASSERT_TRUE(dm().Aqplandetail->locate("intno", "0000000006"));
    picker->Button2->click();
    settle();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(str("SELECT group_concat(djh, ',') FROM bhdetail WHERE mainintno=:p1", {{"p1", form->key()}}),
              "0000000006,0000000006,0000000007");

    // The grid's menu opens the product list for the same line.
    auto* menu = form->findChild<QMenu*>("PopupMenu1");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->objectName(), "N3");
    EXPECT_EQ(menu->actions()[0]->text(), "转到产品库中选取");
    menu->actions()[0]->trigger();
    settle();
    auto* products = topLevel<masterdata::TFrproduct>();
    ASSERT_NE(products, nullptr);
    EXPECT_EQ(app::state().pickerCaller, 36);
    products->close();
    settle();

    // Posted: the header keeps the box as the post's refresh finds it (the line added after the
    // entry cleared it); the work in progress is consumed.
    typeInto(form->box("Edit7"), "5");
    prompts.clear();
    form->tool("ToolButton4")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    EXPECT_EQ(str("SELECT djh || '|' || pass FROM bhlist ORDER BY rowid DESC LIMIT 1"), "|1");
    EXPECT_EQ(wip().size(), 2);
}

} // namespace
