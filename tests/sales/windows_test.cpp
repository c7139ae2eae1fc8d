// The sale and sales return windows as an operator works them: a sale typed and picked, a
// production order by number, the customer's currency, print, post with its stock question and
// the reversal in the posted viewer; Cancel at the stock question; the rights and the
// accounting switch in forms and viewers; the return's keys, footer and print by an operator
// whose role is not "A"; the prints read back from their PDF.
#include "sales_windows.h"

#include <QComboBox>
#include <QMenu>

using documents::DocumentList;
using documents::EntryForm;
using documents::PostedViewer;

namespace {

class SalesFormTest : public fabtest::SalesWindowTest {
protected:
    // The header boxes of the entry form, in their order.
    const QStringList entryBoxes = {"Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit16", "Edit6",  "Edit9",  "Edit10", "Edit7",
                                    "Edit5",  "Edit17", "Edit15", "Edit8",  "Edit11", "Edit14", "Edit12", "Edit13"};
    const QStringList viewerBoxes = {"Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit16", "Edit6",  "Edit9",  "Edit17", "Edit12",
                                     "Edit10", "Edit11", "Edit14", "Edit7",  "Edit5",  "Edit13", "Edit15", "Edit8"};
    // A sale of 2 cartons of 小熊 for C01, typed in a new form, refreshed.
    EntryForm* typedSale(DocumentList* list) {
        EntryForm* form = newDocument(list);
        if (!form) return nullptr;
        form->Edit2->setText("C01");
        form->Edit2Exit();
        form->DBGrid1DblClick();
        pick("TFrproduct", 1, "sphh", "TY-001");
        typeInCell(form->DBGrid1, "js", "2");
        form->ToolButton3Click();
        settle();
        return form;
    }
    QString colourOf(DocumentList* list, const QString& key) {
        const int row = listed().indexOf(key);
        auto* m = list->DBGrid1->model();
        return m->data(m->index(row, 1), Qt::ForegroundRole).value<QColor>().name();
    }
};

TEST_F(SalesFormTest, ASaleTypedAndPickedPrintedPostedAndReversed) {
    DocumentList* list = openList("M3G");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfroutlist");
    EXPECT_EQ(list->windowTitle(), "销售单据");
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfroutdetail");
    EXPECT_EQ(form->windowTitle(), "销售明细单");
    // A new sale opens on customer "1", which this plant has not: the currency stays empty.
    EXPECT_EQ(prompts.texts(), QStringList{"查无此客户号！"});
    EXPECT_EQ(form->Edit1->text().mid(4, 1), "C");
    EXPECT_EQ(form->Edit2->text(), "1");
    EXPECT_EQ(form->ComboBox2->currentText(), "");
    EXPECT_EQ(form->ComboBox2->count(), 2);   // RMB, HKD
    EXPECT_EQ(form->ComboBox1->currentText(), "成品仓");
    EXPECT_EQ(form->ComboBox1->count(), 0);   // free text
    EXPECT_EQ(form->Edit10->text(), "101");
    EXPECT_EQ(shownBoxes(form, entryBoxes),
              QStringList({"Edit1=单号", "Edit2=客户号", "Edit3=客户名", "Edit4=联系人", "Edit16=负责人", "Edit6=日期", "Edit9=备注",
                           "Edit10=收款银行", "Edit7=上期结余", "Edit5=金额合计", "Edit17=收款合计", "Edit15=扣除金额",
                           "Edit8=累计结余", "Edit11=合计箱数", "Edit14=合计数量", "Edit12=生产单号", "Edit13=订货单号"}));
    EXPECT_EQ(form->labelOf(form->ComboBox2)->text(), "币种");
    EXPECT_EQ(form->labelOf(form->ComboBox1)->text(), "仓库");
    EXPECT_EQ(toolCaptions(form->ToolBar1), QStringList({"ToolButton1=  新增&A  ", "ToolButton2=删除&D", "ToolButton3=刷新&R",
                                                         "ToolButton4=过帐&O", "ToolButton6=作废&C", "ToolButton5=打印&P",
                                                         "ToolButton7=退回&Q"}));
    EXPECT_EQ(columnsOf(form->DBGrid1), QStringList({"sphh=货号", "spmc=品名", "js=箱数*", "sl_j=数量/箱*", "sl=数量*", "dj_n=单价*",
                                                     "amount=金额*", "deduck=扣除金额*", "pay=收款金额*", "remark=备注*"}));
    EXPECT_EQ(form->DBGrid1->toolTip(), "要选择商品,双击某行进入商品表");
    EXPECT_EQ(form->Edit6->toolTip(), "双击可选取日期");

    // The customer by keyboard: its code typed over the preset one, Enter to the name box.
    prompts.clear();
    activate(form);
    form->Edit2->setFocus();
    form->Edit2->selectAll();
    QTest::keyClicks(form->Edit2, "C01");
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), form->Edit3);
    EXPECT_EQ(form->Edit3->text(), "王记玩具");
    EXPECT_EQ(form->Edit4->text(), "王先生");
    EXPECT_EQ(form->ComboBox2->currentText(), "HKD");
    EXPECT_EQ(form->box("Edit7")->text(), "1000.00");
    // The product from the product list; 2 cartons typed, 50 received.
    form->DBGrid1DblClick();
    pick("TFrproduct", 1, "sphh", "TY-001");
    EXPECT_EQ(currentField(form->DBGrid1).isEmpty(), false);
    typeInCell(form->DBGrid1, "js", "2");
    EXPECT_EQ(currentField(form->DBGrid1), "sl_j");   // Enter in 箱数 goes to 数量/箱
    typeInCell(form->DBGrid1, "pay", "50");
    form->ToolButton3Click();
    settle();
    EXPECT_EQ(form->box("Edit5")->text(), "228.00");
    EXPECT_EQ(form->box("Edit17")->text(), "50.00");
    EXPECT_EQ(form->box("Edit8")->text(), "1178.00");
    EXPECT_EQ(form->box("Edit11")->text(), "2");
    EXPECT_EQ(form->box("Edit14")->text(), "24");

    // A production order by its number into a new line; the form adds the next line.
    form->ToolButton1Click();
    settle();
    QLineEdit* order = form->box("Edit12");
    order->setFocus();
    QTest::keyClicks(order, "6");
    QTest::keyClick(order, Qt::Key_Return);
    settle();
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 3);
    EXPECT_EQ(QApplication::focusWidget(), order);
    const QString key = form->Edit1->text();
    EXPECT_EQ(str("SELECT group_concat(djh || '/' || sphh || '/' || printf('%g', sl), ' ') FROM outdetail WHERE mainintno=:k",
                  {{"k", key}}),
              "/TY-001/24 0000000006/TY-002/40 //0");
    EXPECT_EQ(form->box("Edit5")->text(), "328.00");
    EXPECT_EQ(form->box("Edit14")->text(), "64");
    // An order number nobody has.
    QTest::keyClicks(order, "99");
    QTest::keyClick(order, Qt::Key_Return);
    EXPECT_EQ(prompts.texts(), QStringList{"查无此生产单号！"});
    // A currency chosen in the box lasts until the next refresh.
    form->ComboBox2->setEditText("RMB");
    form->ToolButton3Click();
    EXPECT_EQ(form->ComboBox2->currentText(), "HKD");

    form->ToolButton5Click();
    EXPECT_EQ(captions, QStringList{"Tuvaro打印预览"});
    expectPrinted({"星光玩具厂销售单", "东莞市长安镇", "0769-8555", "客户名称:王记玩具", "单号:" + key, "第1页", "电话:0769-1234",
                   "共 1 页", "货号 品名 箱数 数量/箱 数量 单价 金额 备注", "TY-001 小熊 2 12 24 9.50 228.00",
                   "TY-002 小狗 7 6 40 2.50 100.00", "上期结转:1,000.00", "本次金额:328.00", "合计箱数:9", "合计数量:64",
                   "扣除金额:0.00", "收款金额:50.00", "累计结余:1,278.00", "制表人:管理员 签收人："});

    // The post asks, then the stock question for 小狗 (3 in stock); the form closes.
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "库存不足,是否要过帐?"}));
    EXPECT_FALSE(topLevel<EntryForm>());
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C01'", {}, {{"balance", 1278}, {"amount", 328}, {"pay", 50}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "intno='0000000006'", {}, {{"sl_out", 60}, {"djh", "已完成发货"}}));
    EXPECT_EQ(count("SELECT count(*) FROM outdetail WHERE mainintno=:k", {{"k", key}}), 2);
    activate(list);
    EXPECT_EQ(colourOf(list, key), QColor(Qt::blue).name());

    // The posted viewer shows it, prints it and reverses it; the list draws it red at once.
    PostedViewer* viewer = openedBy<PostedViewer>(list->detail);
    ASSERT_NE(viewer, nullptr);
    settle();
    EXPECT_EQ(viewer->objectName(), "Tfrfoutdetail");
    EXPECT_EQ(viewer->windowTitle(), "销售明细单(已过帐)");
    EXPECT_EQ(shownBoxes(viewer, viewerBoxes),
              QStringList({"Edit1=单号", "Edit2=客户号", "Edit3=客户名", "Edit4=联系人", "Edit16=负责人", "Edit6=日期",
                           "Edit9=附加说明", "Edit17=币种", "Edit12=仓库", "Edit10=收款银行", "Edit11=合计箱数", "Edit14=合计数量",
                           "Edit7=上期结余", "Edit5=金额合计", "Edit13=收款合计", "Edit15=扣除金额", "Edit8=累计结余"}));
    EXPECT_EQ(viewer->box("Edit17")->text(), "HKD");
    EXPECT_EQ(viewer->box("Edit12")->text(), "成品仓");
    viewer->Edit6->setFocus();
    QTest::keyClick(viewer->Edit6, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), viewer->Edit9);
    EXPECT_EQ(viewer->box("Edit13")->text(), "50.00");
    EXPECT_EQ(viewer->box("Edit8")->text(), "1278.00");
    EXPECT_EQ(columnsOf(viewer->DBGrid1), QStringList({"djh=生产单号", "sphh=货号", "spmc=品名", "js=箱数", "sl_j=数量/箱", "sl=数量",
                                                       "dj_n=单价", "amount=金额", "pay=付款金额", "deduck=扣除金额", "remark=备注"}));
    EXPECT_EQ(toolCaptions(viewer->ToolBar1), QStringList({"ToolButton6=   冲数   ", "ToolButton5=打印", "ToolButton7=退回"}));
    EXPECT_EQ(menuCaptions(viewer, "PopupMenu1"), QStringList({"新增", "删除", "刷新", "过帐", "打印", "退回"}));
    viewer->findChild<QAction*>("N_ToolButton5")->trigger();
    EXPECT_EQ(captions.size(), 2);
    expectPrinted({"星光玩具厂销售单", "TY-002 小狗 7 6 40 2.50 100.00", "累计结余:1,278.00"});

    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    viewer->ToolButton6Click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要冲数该单据吗?"});
    EXPECT_FALSE(topLevel<PostedViewer>());
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C01'", {}, {{"balance", 1000}, {"amount", 0}, {"pay", 0}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "intno='0000000006'", {}, {{"sl_out", 20}, {"djh", "已完成生产"}}));
    activate(list);
    EXPECT_EQ(colourOf(list, key), QColor(Qt::red).name());
    // Pressing it again: the confirmation first, then the refusal.
    viewer = openedBy<PostedViewer>(list->detail);
    ASSERT_NE(viewer, nullptr);
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    viewer->ToolButton6Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要冲数该单据吗?", "该单据已冲数,不能再冲数！"}));
    EXPECT_TRUE(reported().isEmpty()) << reported().join("\n").toStdString();
}

TEST_F(SalesFormTest, ACustomerOrderByItsNumberFillsTheLinesAndStaysInTheHeader) {
    DocumentList* list = openList("M3H");
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    form->Edit2->setText("C01");
    form->Edit2Exit();
    QLineEdit* order = form->box("Edit13");
    prompts.clear();
    // A customer order without production orders: the return's text.
    order->setFocus();
    QTest::keyClicks(order, "2605J00002");
    QTest::keyClick(order, Qt::Key_Return);
    EXPECT_EQ(prompts.texts(), QStringList{"查无该订单流水号！"});
    order->setText("2605J00001");
    QTest::keyClick(order, Qt::Key_Return);
    settle();
    const QString key = form->Edit1->text();
    // The return takes back what was shipped: nothing of 0000000005, 20 of 0000000006.
    EXPECT_EQ(str("SELECT group_concat(djh || '/' || sphh || '/' || printf('%g', sl), ' ') FROM outbackdetail WHERE mainintno=:k",
                  {{"k", key}}),
              "0000000005/TY-001/0 0000000006/TY-002/20");
    EXPECT_EQ(str("SELECT djh FROM outbacklist WHERE intno=:k", {{"k", key}}), "2605J00001");
    EXPECT_EQ(form->box("Edit5")->text(), "50.00");
    // Adding a line empties the box; the next refresh writes that into the header.
    form->ToolButton1Click();
    settle();
    EXPECT_EQ(order->text(), "");
    form->ToolButton3Click();
    EXPECT_EQ(str("SELECT djh FROM outbacklist WHERE intno=:k", {{"k", key}}), "");
    // Without lines the boxes refuse.
    while (dm().AQoutdetail->recordCount() > 0) {
        prompts.answer(kit::ui::Button::Ok);
        form->ToolButton2Click();
        settle();
    }
    prompts.clear();
    QLineEdit* production = form->box("Edit12");
    production->setText("5");
    QTest::keyClick(production, Qt::Key_Return);
    EXPECT_EQ(prompts.texts(), QStringList{"明细表中的没有记录,请先按新增！"});
    EXPECT_TRUE(reported().isEmpty()) << reported().join("\n").toStdString();
}

TEST_F(SalesFormTest, CancelAtTheStockQuestionWritesNothing) {
    DocumentList* list = openList("M3G");
    EntryForm* form = typedSale(list);
    ASSERT_NE(form, nullptr);
    con().execRaw("UPDATE product SET sl=10 WHERE intno='0000000001'");
    const QString before = fingerprint();
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    prompts.answer(kit::ui::Button::Cancel);
    form->ToolButton4Click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "库存不足,是否要过帐?"}));
    EXPECT_EQ(fingerprint(), before);
    EXPECT_TRUE(form->isVisible());
    // The warehouse right is told before the question.
    con().execRaw("UPDATE configs SET szbj=0 WHERE name='成品仓'");
    const QString refused = fingerprint();
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "该操作员无权操作其它仓库资料！"}));
    EXPECT_EQ(fingerprint(), refused);
}

TEST_F(SalesFormTest, DataRightsAndTheAccountingSwitchInFormsAndViewers) {
    // A posted sale to view.
    DocumentList* list = openList("M3G");
    EntryForm* form = typedSale(list);
    ASSERT_NE(form, nullptr);
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    settle();
    list->close();
    settle();
    const QStringList money = {"Edit5", "Edit7", "Edit8", "Edit15", "Edit17", "Edit10"};
    const struct {
        const char* name;
        bool permit7, permit8, accounting;
        QStringList columns;
        bool moneyShown, changeLines, postPrint;
        QStringList viewerColumns;
        bool viewerPrintReverse;
    } cases[] = {
        {"without permit7", false, true, true,
         {"sphh=货号", "spmc=品名", "js=箱数", "sl_j=数量/箱", "sl=数量", "dj_n=单价*", "amount=金额*", "deduck=扣除金额*",
          "pay=收款金额*", "remark=备注*"},
         true, false, true,
         {"djh=生产单号", "sphh=货号", "spmc=品名", "js=箱数", "sl_j=数量/箱", "sl=数量", "dj_n=单价", "amount=金额", "pay=付款金额",
          "deduck=扣除金额", "remark=备注"},
         true},
        {"without permit8", true, false, true,
         {"sphh=货号", "spmc=品名", "js=箱数*", "sl_j=数量/箱*", "sl=数量*", "remark=备注*"},
         false, true, false,
         {"djh=生产单号", "sphh=货号", "spmc=品名", "js=箱数", "sl_j=数量/箱", "sl=数量", "remark=备注"},
         false},
        {"accounting off", true, true, false,
         {"sphh=货号", "spmc=品名", "js=箱数*", "sl_j=数量/箱*", "sl=数量*", "remark=备注*"},
         false, true, true,
         {"djh=生产单号", "sphh=货号", "spmc=品名", "js=箱数", "sl_j=数量/箱", "sl=数量", "remark=备注"},
         true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bh = QString("40%1").arg(++n);
        addOperator(bh, "B", c.permit7, c.permit8);
        login(bh, "B");
        setAccounting(c.accounting);
        list = openList("M3G");
        ASSERT_NE(list, nullptr);
        form = newDocument(list);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(columnsOf(form->DBGrid1), c.columns);
        for (const QString& b : money) EXPECT_EQ(!form->box(b)->isHidden(), c.moneyShown) << b.toStdString();
        EXPECT_EQ(!form->labelOf(form->box("Edit5"))->isHidden(), c.moneyShown);
        for (const char* t : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton6"})
            EXPECT_EQ(form->tool(t)->isEnabled(), c.changeLines) << t;
        EXPECT_EQ(form->tool("ToolButton4")->isEnabled(), c.postPrint);
        EXPECT_EQ(form->tool("ToolButton5")->isEnabled(), c.postPrint);
        form->ToolButton7Click();
        settle();
        // The viewer of the posted sale (the list's first row).
        dm().AQoutlist->first();
        PostedViewer* viewer = openedBy<PostedViewer>(list->detail);
        ASSERT_NE(viewer, nullptr);
        settle();
        EXPECT_EQ(columnsOf(viewer->DBGrid1), c.viewerColumns);
        EXPECT_EQ(!viewer->box("Edit13")->isHidden(), c.moneyShown);
        EXPECT_EQ(!viewer->box("Edit10")->isHidden(), c.moneyShown);
        EXPECT_EQ(viewer->tool("ToolButton6")->isEnabled(), c.viewerPrintReverse);
        EXPECT_EQ(viewer->tool("ToolButton5")->isEnabled(), c.viewerPrintReverse);
        // The popup's print follows the button.
        captions.clear();
        viewer->findChild<QMenu*>("PopupMenu1")->findChild<QAction*>("N_ToolButton5")->trigger();
        EXPECT_EQ(captions.size(), c.viewerPrintReverse ? 1 : 0);
        viewer->ToolButton7Click();
        settle();
        list->close();
        settle();
    }
}

TEST_F(SalesFormTest, TheReturnsKeysFooterAndItsPrintForAnOperatorWhoseRoleIsNotA) {
    addOperator("405", "B", true, true);
    con().execRaw("UPDATE opcrl SET permit4=1 WHERE bh='405'");   // the product list
    login("405", "B");
    DocumentList* list = openList("M3H");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfroutbacklist");
    EXPECT_EQ(list->windowTitle(), "销售退货单据");
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfroutbackdetail");
    EXPECT_EQ(form->windowTitle(), "销售退货明细单");
    // 扣除金额 before 收款合计 in the footer.
    QStringList footer;
    for (const auto& b : form->family().form.totals) footer << b.caption;
    EXPECT_EQ(footer, QStringList({"上期结余", "金额合计", "扣除金额", "收款合计", "累计结余", "合计箱数", "合计数量"}));
    form->Edit2->setText("C01");
    form->Edit2Exit();
    form->DBGrid1DblClick();
    pick("TFrproduct", 5, "sphh", "TY-001");
    form->ToolButton1Click();
    settle();
    form->DBGrid1DblClick();
    pick("TFrproduct", 5, "sphh", "TY-002");
    // Enter in 品名 goes to 箱数, Enter in 箱数 to the next line's 品名 (the last line stays).
    dm().AQoutdetail->first();
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(0, form->DBGrid1->datasetModel()->columnOf("spmc")));
    QTest::keyClick(form->DBGrid1, Qt::Key_Return);
    settle();
    EXPECT_EQ(currentField(form->DBGrid1), "js");
    typeInCell(form->DBGrid1, "js", "1");
    EXPECT_EQ(currentField(form->DBGrid1), "spmc");
    EXPECT_EQ(dm().AQoutdetail->current(), 1);
    form->ToolButton3Click();
    settle();
    EXPECT_EQ(form->box("Edit8")->text(), QString::number(1000 - 12 * 9.5 - 6 * 2, 'f', 2));

    // Printed by an operator whose role is not "A": the money prints empty, the captions stay.
    form->ToolButton5Click();
    ASSERT_EQ(captions.size(), 1);
    expectPrinted({"星光玩具厂销售退货单", "客户名称:王记玩具", "共 1 页", "货号 品名 箱数 数量/箱 数量 单价 金额 备注",
                   "TY-001 小熊 1 12 12", "上期结转: 本次金额: 合计箱数:2 合计数量:18", "扣除金额: 收款金额: 附加说明: 累计结余:",
                   "制表人:操作员405"},
                  {"114.00", "1,000.00", "9.50"});
    // An operator of role "A" prints them: the same return opened again from the list.
    form->ToolButton7Click();
    settle();
    addOperator("406", "A", true, true);
    login("406", "A");
    activate(list);
    form = openedBy<EntryForm>(list->detail);
    ASSERT_NE(form, nullptr);
    settle();
    form->ToolButton5Click();
    expectPrinted({"TY-001 小熊 1 12 12 9.50 114.00", "上期结转:1,000.00"});
    // The quantity-only layout with accounting off.
    setAccounting(false);
    form->ToolButton5Click();
    expectPrinted({"星光玩具厂销售退货单", "客户名:王记玩具", "货号 品名 箱数 数量/箱 数量 备注", "TY-001 小熊 1 12 12",
                   "合计箱数:2", "合计数量:18", "签收人："},
                  {"单价", "金额", "客户名称:", "上期结转"});
    EXPECT_TRUE(reported().isEmpty()) << reported().join("\n").toStdString();
}

} // namespace
