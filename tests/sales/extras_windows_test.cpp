// The sample and replacement-parts windows as an operator works them: a replacement-parts
// document entered by material codes (Enter in the quantity adds a line, the warehouse follows
// the last line's material, the issue status), its grid menu, print, post and reversal in the
// viewer; a sample entered by product code, its locked price without permit7, its print without
// cartons; the prints read back from their PDF.
#include "sales_windows.h"

#include "documents/engine/Period.h"
#include "documents/summary/LedgerWindow.h"

#include <QComboBox>
#include <QMenu>

using documents::DocumentList;
using documents::EntryForm;
using documents::PostedViewer;

namespace {

// Fixture that adds keyboard helpers for the entry forms on top of the shared sales window
// fixture.
class ChargedFormTest : public fabtest::SalesWindowTest {
protected:
    // Types text into a box the way an operator does: selecting everything first makes the typed
    // text replace what is there, and settling after Return lets the Enter handlers (lookups,
    // focus moves, added lines) run before the test checks anything.
    void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }
    // Returns a combo box's item texts in their order, so whole item lists can be compared.
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

TEST_F(ChargedFormTest, AReplacementPartsDocumentByMaterialCodesPrintedPostedAndReversed) {
    DocumentList* list = openList("M3J");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrout_blist");
    EXPECT_EQ(list->windowTitle(), "客户补配件单");
    // No order column: the list starts with the number.
    EXPECT_EQ(columnsOf(list->DBGrid1).first(), "intno=单号*");
    EXPECT_EQ(list->DBGrid1->datasetModel()->column(0).field, "intno");
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrout_bdetail");
    EXPECT_EQ(form->windowTitle(), "客户补样明细单");
    // Opening a blank document already looks up the empty customer code and reports it once,
    // before anything is typed.
    EXPECT_EQ(prompts.texts(), QStringList{"查无此客户号！"});
    const QString key = form->Edit1->text();
    EXPECT_EQ(key.mid(4, 1), "0");   // no letter
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    EXPECT_EQ(form->labelOf(form->statusCombo)->text(), "领料状态");
    EXPECT_EQ(form->statusCombo->currentText(), "正常领料");
    EXPECT_EQ(items(form->statusCombo), QStringList({"正常领料", "生产补料", "损坏领料", "生产超领", "其它"}));
    EXPECT_EQ(items(form->ComboBox1), QStringList({"成品仓", "半成品仓", "五金仓"}));
    // The warehouse stays empty until a material line is entered; it then follows the last line's
    // material.
    EXPECT_EQ(form->ComboBox1->currentText(), "");
    EXPECT_EQ(form->ComboBox2, nullptr);   // no currency
    // Edit13 is asked for but missing from the result, so that box is not shown on this form.
    EXPECT_EQ(shownBoxes(form, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit16", "Edit6", "Edit9", "Edit10", "Edit14", "Edit13", "Edit7",
                                "Edit5", "Edit15", "Edit11", "Edit8", "Edit12"}),
              QStringList({"Edit1=单号", "Edit2=客户号", "Edit3=客户名称", "Edit4=联系人", "Edit16=负责人", "Edit6=日期", "Edit9=备注",
                           "Edit10=收款银行", "Edit14=合计数量", "Edit7=上期结余", "Edit5=合计金额", "Edit15=扣除金额",
                           "Edit11=收款合计", "Edit8=累计结余", "Edit12=材料编号"}));
    // A trailing star marks an editable column; the sample test relies on the same mark for its
    // locked price.
    EXPECT_EQ(columnsOf(form->DBGrid1), QStringList({"sphh=半成品号", "spmc=半成品名称", "spec=规格型号", "unit=计量单位", "sl=数量*",
                                                     "dj_n=单价*", "amount=金额*", "deduck=扣除金额*", "pay=收款金额*", "remark=备注*"}));
    EXPECT_EQ(menuCaptions(form, "PopupMenu1"), QStringList({"新增", "删除", "刷新", "过帐", "打印", "退回"}));

    // The customer, Enter to the material code box; two materials by code.
    prompts.clear();
    typeInto(form->Edit2, "C03");
    EXPECT_EQ(form->Edit3->text(), "李四玩具");
    QLineEdit* code = form->box("Edit12");
    EXPECT_EQ(QApplication::focusWidget(), code);
    typeInto(code, "M01");
    EXPECT_EQ(currentField(form->DBGrid1), "sl");
    EXPECT_EQ(form->ComboBox1->currentText(), "原料仓");
    // A new line starts at quantity 1, so the total is one unit of M01 at 10.00 until the quantity
    // is typed.
    EXPECT_EQ(form->box("Edit5")->text(), "10.00");
    // 10 typed into the quantity; Enter there adds a line and goes to the code box.
    typeInCell(form->DBGrid1, "sl", "10");
    // Two records: the M01 line and the blank line that Enter in the quantity added.
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 2);
    // An unknown code is reported and adds no line.
    typeInto(code, "M99");
    EXPECT_EQ(prompts.texts(), QStringList{"查无此材料编号！"});
    code->clear();
    typeInto(code, "M02");
    EXPECT_EQ(form->ComboBox1->currentText(), "五金仓");
    typeInCell(form->DBGrid1, "pay", "30");
    form->statusCombo->setCurrentText("生产补料");
    form->ToolButton3Click();
    settle();
    // Totals worked through: quantity 10 + 1 = 11, amount 10×10.00 + 1×3.00 = 103.00, collected
    // 30.00, and balance 100.00 brought forward + 103.00 − 30.00 = 173.00.
    EXPECT_EQ(form->box("Edit14")->text(), "11");
    EXPECT_EQ(form->box("Edit5")->text(), "103.00");
    EXPECT_EQ(form->box("Edit11")->text(), "30.00");
    EXPECT_EQ(form->box("Edit8")->text(), "173.00");
    screenshot(form, "replacement_parts_entry");

    form->ToolButton5Click();
    // Each print records its layout name; on failure the reported messages are streamed with the
    // assertion.
    ASSERT_EQ(layouts.size(), 1) << reported().join("\n").toStdString();
    EXPECT_EQ(layouts.last(), "Tfrrin_mdetail");
    // The second list holds texts that must not appear: the accounting print shows no weight
    // total.
    expectPrinted({"星光玩具厂客户补样单", "客户名:李四玩具", "单号:" + key, "仓库名称:五金仓", "M01 螺丝 S 个 10 10.00 100.00",
                   "M02 弹簧 S 个 1 3.00 3.00", "合计数量:11", "合计金额:103.00", "上期结余:100.00", "付款:30.00", "结余:173.00"},
                  {"合计重量", "50"});
    // With accounting off the other layout prints weights, and the amount total 103.00 must be
    // absent.
    setAccounting(false);
    form->ToolButton5Click();
    ASSERT_EQ(layouts.size(), 2);
    EXPECT_EQ(layouts.last(), "Tfrrin_mdetail2");
    expectPrinted({"星光玩具厂客户补样单", "重量(斤)", "数量/斤", "M01 螺丝 S 个 10 0.00 50.00", "合计重量:0"}, {"103.00"});
    setAccounting(true);

    // The grid's menu runs the post: the question, then the form closes.
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    // The grid menu's action posts the document just as the toolbar's post button does.
    form->findChild<QAction*>("N_ToolButton4")->trigger();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    EXPECT_FALSE(topLevel<EntryForm>());
    // The chosen issue status is written to every line: two lines, so the blank line is not kept.
    EXPECT_EQ(str("SELECT group_concat(djh, ',') FROM out_bdetail WHERE mainintno=:k", {{"k", key}}), "生产补料,生产补料");
    // Posting takes the 10 issued units off M01 (100 to 90, weight 2 to 1.8); the reversal below
    // brings them back.
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "id='M01'", {}, {{"quantity", 90}, {"weight", 1.8}, {"quantityp", 50}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C03'", {}, {{"balance", 173}, {"amount", 103}, {"pay", 30}}));

    // The customer's statement of the month lists the posted lines, each raising the balance
    // from the opening 100 by its amount less what was collected.
    // The document carries the day it was made on: the statement runs over that month.
    const QDate today = QDate::currentDate(), first(today.year(), today.month(), 1);
    // The period runs over the current calendar month: from the first day to the day before the
    // first of the next month.
    documents::savePeriod(con(), {first, first.addMonths(1).addDays(-1)});
    // The customer's opening balance for the statement.
    con().execRaw("UPDATE customer SET rest=100 WHERE id='C03'");
    auto* statement = openItem<documents::LedgerWindow>("M6D");
    ASSERT_NE(statement, nullptr);
    settle();
    statement->Edit9->setText("C03");
    statement->refreshClick();
    settle();
    screenshot(statement, "replacement_parts_statement");
    QStringList rows;
    kit::db::Dataset& shown = *dm().AQoutdetail;
    // The statement fills the shared line dataset, so its rows are read from there.
    for (shown.first(); !shown.eof(); shown.next()) {
        QStringList row;
        for (const char* c : {"billdate", "billname", "sphh", "spmc", "js", "sl", "dj_n", "amount", "pay", "rest"})
            row << shown.fieldByName(c).displayText();
        rows << row.join(' ');
    }
    const QString day = today.toString("yyyy-MM-dd");
    // Balance per row: opening 100.00, then 100 + 100.00 − 0.00 = 200.00, then 200 + 3.00 − 30.00
    // = 173.00.
    EXPECT_EQ(rows, QStringList({first.toString("yyyy-MM-dd") + "   上期结余 0 0 0.00 0.00 0.00 100.00",
                                 day + " 客户补配件单 M01 螺丝 0 10 10.00 100.00 0.00 200.00",
                                 day + " 客户补配件单 M02 弹簧 0 1 3.00 3.00 30.00 173.00"}));
    // Left open: closing it sets the shared document query back to the sales (the list's too).

    activate(list);
    // The list's detail action opens a posted document in the read-only viewer, not the entry
    // form.
    PostedViewer* viewer = openedBy<PostedViewer>(list->detail);
    ASSERT_NE(viewer, nullptr);
    settle();
    EXPECT_EQ(viewer->objectName(), "Tfrfout_bdetail");
    EXPECT_EQ(viewer->windowTitle(), "客户补样明细单(已过帐)");
    // Unlike the entry form, the viewer shows the issue status in Edit12 and the warehouse in
    // Edit17, and has no material code box.
    EXPECT_EQ(shownBoxes(viewer, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit16", "Edit6", "Edit9", "Edit12", "Edit17", "Edit10", "Edit14",
                                  "Edit7", "Edit5", "Edit11", "Edit15", "Edit8"}),
              QStringList({"Edit1=单号", "Edit2=客户号", "Edit3=客户名称", "Edit4=联系人", "Edit16=负责人", "Edit6=日期",
                           "Edit9=附加说明", "Edit12=领料状态", "Edit17=仓库", "Edit10=收款银行", "Edit14=合计数量", "Edit7=上期结余",
                           "Edit5=金额合计", "Edit11=收款合计", "Edit15=扣除金额", "Edit8=累计结余"}));
    EXPECT_EQ(viewer->box("Edit12")->text(), "生产补料");
    EXPECT_EQ(viewer->box("Edit17")->text(), "五金仓");
    screenshot(viewer, "replacement_parts_viewer");
    EXPECT_EQ(columnsOf(viewer->DBGrid1), QStringList({"sphh=半成品号", "spmc=半成品名", "spec=规格型号", "unit=计量单位", "sl=数量",
                                                       "dj_n=单价", "amount=金额", "deduck=扣除金额", "pay=收款金额", "remark=备注"}));
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    // Reversal asks first, then restores the material stock and the customer's balance and totals
    // to their values before the post.
    viewer->ToolButton6Click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要冲数该单据吗?"});
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "id='M01'", {}, {{"quantity", 100}, {"weight", 2}, {"quantityp", 50}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C03'", {}, {{"balance", 100}, {"amount", 0}, {"pay", 0}}));
    // Nothing unexpected was reported during the whole run.
    EXPECT_TRUE(reported().isEmpty()) << reported().join("\n").toStdString();
}

TEST_F(ChargedFormTest, ASampleByProductCodeItsLockedPriceAndItsPrint) {
    addOperator("101", "B", false, true);
    // The sample test works as this operator, whose permissions decide which grid columns and
    // tools are open.
    login("101", "B");
    DocumentList* list = openList("M3I");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrout_slist");
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrout_sdetail");
    EXPECT_EQ(form->windowTitle(), "送样明细单");
    // Sample numbers carry the letter C as the fifth character, unlike the replacement-parts
    // numbers.
    EXPECT_EQ(form->Edit1->text().mid(4, 1), "C");
    QLineEdit* code = form->box("Edit12");
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(form->labelOf(code)->text(), "产品货号");
    EXPECT_EQ(code->toolTip(), "输入货号后按回车键则自动录入商品,单价为标准价");
    // The collected total box is hidden on the sample form.
    EXPECT_TRUE(form->box("Edit11")->isHidden());
    // Without permit7 the price is locked, not the quantity; adding lines is off.
    EXPECT_EQ(columnsOf(form->DBGrid1), QStringList({"sphh=货号", "spmc=品名", "sl=数量*", "dj_n=单价", "amount=金额*",
                                                     "deduck=扣除金额*", "pay=收款金额*", "remark=备注*"}));
    // Adding lines from the toolbar is disabled for this operator.
    EXPECT_FALSE(form->tool("ToolButton1")->isEnabled());
    prompts.clear();
    typeInto(code, "TY-001");
    // The standard price; the price column selected; no refresh (the customer is not looked up).
    EXPECT_EQ(prompts.texts(), QStringList());
    // With the price column locked, the new line lands on the price column, not the quantity.
    EXPECT_EQ(currentField(form->DBGrid1), "dj_n");
    // The line is written at once with the standard price 9.5 and zero cartons.
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_sdetail", "mainintno=:k", {{"k", form->Edit1->text()}},
                                  {{"sphh", "TY-001"}, {"dj_n", 9.5}, {"dj_w", 5}, {"js", 0}, {"sl_j", 0}}));
    typeInCell(form->DBGrid1, "sl", "4");
    typeInto(form->Edit2, "C03");
    form->ToolButton3Click();
    settle();
    // Amount 4 × 9.50 = 38.00; balance 100 + 38.00 = 138.00.
    EXPECT_EQ(form->box("Edit5")->text(), "38.00");
    EXPECT_EQ(form->box("Edit8")->text(), "138.00");
    screenshot(form, "sample_entry");
    form->ToolButton5Click();
    ASSERT_EQ(layouts.size(), 1) << reported().join("\n").toStdString();
    EXPECT_EQ(layouts.last(), "Tfrroutdetail");
    // The sample print carries no carton total.
    expectPrinted({"星光玩具厂客户送样单", "客户名称:李四玩具", "TY-001 小熊 4 9.50 38.00", "累计结余:138.00"}, {"合计箱数"});
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    settle();
    EXPECT_FALSE(topLevel<EntryForm>());
    // The product's stock after the post, with the 4 sampled units taken from 100.
    EXPECT_EQ(stock("0000000001"), "96.0|0.0|0.0|4.0|4.0");
    activate(list);
    PostedViewer* viewer = openedBy<PostedViewer>(list->detail);
    ASSERT_NE(viewer, nullptr);
    settle();
    EXPECT_EQ(viewer->windowTitle(), "送样明细单(已过帐)");
    EXPECT_EQ(columnsOf(viewer->DBGrid1), QStringList({"sphh=货号", "spmc=品名", "sl=数量", "dj_n=单价", "amount=金额", "pay=付款金额",
                                                       "deduck=扣除金额", "remark=备注"}));
    // The sample viewer has no Edit17 box.
    EXPECT_EQ(viewer->box("Edit17"), nullptr);   // no currency box
    EXPECT_TRUE(reported().isEmpty()) << reported().join("\n").toStdString();
}

} // namespace
