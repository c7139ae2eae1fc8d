// The production floor's windows as an operator uses them: a material issue entered from its
// list (status, code entry, weights, calculation-order fill, post) and opened in its viewer;
// the management-mode switch hiding the calculation order and the formula breakdown; the
// scrap's remark locked in assembly mode; the breakdown's view; and the workshop WIP window
// with its refresh and the administrator's correction.
#include "production_fixture.h"
#include "windows_fixture.h"

#include "app/Openers.h"
#include "documents/DocumentList.h"
#include "documents/EntryForm.h"
#include "documents/PostedViewer.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/usage/UsageView.h"
#include "production/ProductionWindows.h"
#include "production/WipWindows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using documents::DocumentList;
using documents::DocumentService;
using documents::HeaderInput;
using documents::EntryForm;
using documents::PostedViewer;

namespace {

using FloorWindowTest = fabtest::FloorWindows<fabtest::FloorTest>;

TEST_F(FloorWindowTest, IssueEnteredFromItsListAndViewedPosted) {
    con().execRaw("INSERT INTO plandetail3 (mainid1, storename, materialid, materialid1, materialname, unit, quantityp, weight, quantity) "
                  "VALUES ('0000000123', '五金仓', '0000000002', 'C2', '螺丝', '个', 0, 0, 30)");
    EntryForm* form = newDocument("M35");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrout_mdetail");
    EXPECT_EQ(form->windowTitle(), "生产领料明细单");
    // The opening refresh looks the preset department "1" up.
    EXPECT_EQ(prompts.texts(), QStringList{"查无此部门号！"});
    EXPECT_EQ(form->Edit2->text(), "1");
    ASSERT_NE(form->statusCombo, nullptr);
    EXPECT_EQ(form->statusCombo->objectName(), "ComboBox2");
    EXPECT_EQ(form->statusCombo->currentText(), "正常领料");
    EXPECT_EQ(labelText(form->statusCombo), "领料状态");
    QStringList items;
    for (int i = 0; i < form->statusCombo->count(); ++i) items << form->statusCombo->itemText(i);
    EXPECT_EQ(items, (QStringList{"正常领料", "生产超领", "其它"}));
    EXPECT_EQ(labelText(form->box("Edit7")), "算料定单号");
    EXPECT_EQ(labelText(form->Edit3), "部门名称");
    EXPECT_EQ(labelText(form->Edit9), "备注");
    EXPECT_EQ(form->Edit10, nullptr);
    EXPECT_EQ(toolCaptions(form->ToolBar1), (QStringList{"ToolButton1=  新增&A  ", "ToolButton2=删除&D", "ToolButton3=刷新&R",
                                                         "ToolButton4=过帐&O", "ToolButton6=作废&C", "ToolButton5=打印&P",
                                                         "ToolButton7=退回&Q"}));

    typeInto(form->Edit2, "B01");
    form->Edit12->setFocus();
    settle();
    EXPECT_EQ(form->Edit3->text(), "注塑车间");
    typeInto(form->Edit12, "C1");
    EXPECT_EQ(form->ComboBox1->currentText(), "五金仓");
    EXPECT_EQ(currentField(form->DBGrid1), "sl");
    // Weights: Enter moves from the quantity to the weight, on to pieces per jin; the refresh
    // makes the quantity of them; Enter in pieces per jin adds a line.
    typeInCell(form->DBGrid1, "sl", "7");
    EXPECT_EQ(currentField(form->DBGrid1), "ss");
    typeInCell(form->DBGrid1, "ss", "3");
    EXPECT_EQ(currentField(form->DBGrid1), "sl_s");
    typeInCell(form->DBGrid1, "sl_s", "10");
    settle();
    const QString key = form->key();
    EXPECT_EQ(count("SELECT count(*) FROM out_mdetail WHERE mainintno=:p1", {{"p1", key}}), 2);
    EXPECT_DOUBLE_EQ(num("SELECT sl FROM out_mdetail WHERE mainintno=:p1 AND sphh='C1'", {{"p1", key}}), 30);
    // The calculation order fills the new last line.
    typeInto(form->box("Edit7"), "123");
    EXPECT_EQ(form->box("Edit7")->text(), "0000000123");
    EXPECT_EQ(str("SELECT group_concat(sphh, ',') FROM out_mdetail WHERE mainintno=:p1", {{"p1", key}}), "C1,C2");
    form->statusCombo->setCurrentText("生产超领");

    prompts.clear();
    QPointer<QWidget> shown(form);
    form->tool("ToolButton4")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    EXPECT_TRUE(gone(shown));
    EXPECT_EQ(str("SELECT djh || '|' || bankid || '|' || storename || '|' || pass FROM out_mlist WHERE intno=:p1", {{"p1", key}}),
              "生产超领|0000000123|五金仓|1");
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|30.0|3.0|0.0|0.0|04|比较", "B01|0000000002|30.0|0.0|0.0|0.0|04|比较"}));

    // The posted viewer: status, warehouse and calculation order in boxes of their own.
    DocumentList* list = topLevel<DocumentList>();
    ASSERT_NE(list, nullptr);
    activate(list);
    ASSERT_TRUE(dm().AQoutlist->locate("intno", key));
    list->detail->click();
    settle();
    PostedViewer* viewer = topLevel<PostedViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), "Tfrfout_mdetail");
    EXPECT_EQ(viewer->box("Edit7")->text(), "生产超领");
    EXPECT_EQ(labelText(viewer->box("Edit7")), "领料状态");
    EXPECT_EQ(viewer->box("Edit10")->text(), "五金仓");
    EXPECT_EQ(viewer->box("Edit12")->text(), "0000000123");
    EXPECT_EQ(labelText(viewer->box("Edit12")), "算料定单号");
    EXPECT_EQ(viewer->box("Edit14")->text(), "60");
    EXPECT_EQ(viewer->box("Edit13")->text(), "3.00");
    auto* menu = viewer->findChild<QMenu*>("PopupMenu1");
    ASSERT_NE(menu, nullptr);
    QStringList popup;
    for (QAction* a : menu->actions()) popup << a->text();
    EXPECT_EQ(popup, (QStringList{"新增", "删除", "刷新", "过帐", "打印", "退回"}));
    QPointer<QWidget> viewerShown(viewer);
    menu->actions()[5]->trigger();   // 退回
    settle();
    EXPECT_TRUE(gone(viewerShown));
}

// Warehouse management mode: the issue's calculation order and the receipt's breakdown are
// hidden; the scrap keeps its breakdown; the posted issue still shows the stored number.
TEST_F(FloorWindowTest, ManagementModeSwitch) {
    for (bool management : {true, false}) {
        SCOPED_TRACE(management);
        con().exec("UPDATE config SET probj=:p1", {{"p1", management}});
        EntryForm* issue = newDocument("M35");
        ASSERT_NE(issue, nullptr);
        EXPECT_EQ(issue->box("Edit7")->isHidden(), !management);
        EXPECT_EQ(labelText(issue->box("Edit7")), management ? "算料定单号" : "<hidden>");
        issue->ToolButton6Click();
        settle();
        EntryForm* receipt = newDocument("M37");
        ASSERT_NE(receipt, nullptr);
        EXPECT_EQ(receipt->toolVisible("ToolButton8"), management);
        EXPECT_EQ(receipt->tool("ToolButton8")->text(), "配方明细表");
        receipt->ToolButton6Click();
        settle();
        EntryForm* scrapped = newDocument("M38");
        ASSERT_NE(scrapped, nullptr);
        EXPECT_TRUE(scrapped->toolVisible("ToolButton8"));
        scrapped->ToolButton6Click();
        settle();
        deleteOpenWindows(mainWindow_.get());
    }
    // Viewers: the posted receipt hides the breakdown with the switch off, the scrap shows it,
    // the posted issue shows its number.
    DocumentService si(con(), production::materialIssues(), op());
    HeaderInput in = boxes();
    in.extra = {{"bankid", "0000000077"}};
    const QString issue = makeDocument(si, {{"C1", 1}}, in);
    post(si, issue, in);
    DocumentService sr(con(), production::semiFinishedIn(), op());
    const QString receipt = makeDocument(sr, {{"P1", 1}}, boxes("B01", "半成品仓"));
    post(sr, receipt, boxes("B01", "半成品仓"));
    struct Case {
        const char* item;
        QString key;
    };
    for (const Case& c : {Case{"M35", issue}, Case{"M37", receipt}}) {
        DocumentList* list = openList(c.item);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(dm().AQoutlist->locate("intno", c.key));
        list->detail->click();
        settle();
        PostedViewer* v = topLevel<PostedViewer>();
        ASSERT_NE(v, nullptr);
        if (QString(c.item) == "M35") {
            EXPECT_FALSE(v->box("Edit12")->isHidden());
            EXPECT_EQ(v->box("Edit12")->text(), "0000000077");
        } else {
            EXPECT_FALSE(v->toolVisible("ToolButton1"));
            EXPECT_EQ(toolCaptions(v->ToolBar1), (QStringList{"ToolButton6=   冲数   ", "ToolButton5=打印", "ToolButton7=退回"}));
        }
        deleteOpenWindows(mainWindow_.get());
    }
}

// In assembly mode the scrap's lines are marked and their remark cannot be typed; opened in
// the other mode the remark is editable.
TEST_F(FloorWindowTest, ScrapRemarkLockedInAssemblyMode) {
    for (const char* item : {"M3C", "M38"}) {
        SCOPED_TRACE(item);
        EntryForm* form = newDocument(item);
        ASSERT_NE(form, nullptr);
        const bool assembly = QString(item) == "M3C";
        const int remark = form->DBGrid1->datasetModel()->columnOf("remark");
        EXPECT_EQ(form->DBGrid1->datasetModel()->column(remark).readOnly, assembly);
        EXPECT_EQ(str("SELECT tvunion FROM bh_bdetail WHERE mainintno=:p1", {{"p1", form->key()}}), assembly ? "T" : "");
        EXPECT_EQ(form->DBGrid1->datasetModel()->column(form->DBGrid1->datasetModel()->columnOf("tvunion")).caption, "组合件");
        form->ToolButton6Click();
        settle();
        deleteOpenWindows(mainWindow_.get());
    }
}

// "配方明细表" refreshes the receipt, breaks it down and shows the usage view over its rows.
TEST_F(FloorWindowTest, BreakdownShowsTheUsageView) {
    EntryForm* form = newDocument("M37");
    ASSERT_NE(form, nullptr);
    typeInto(form->Edit2, "B01");
    typeInto(form->Edit12, "P1");
    typeInCell(form->DBGrid1, "sl", "40");
    QStringList seen;
    whenShown<masterdata::usage::TFrmddetail>([&](masterdata::usage::TFrmddetail* view) {
        kit::db::Dataset& rows = *dm().AQplandetail2;
        for (rows.first(); !rows.eof(); rows.next())
            seen << rows.fieldByName("materialid1").asString() + "=" + rows.fieldByName("quantity").asString();
        view->close();
    });
    form->tool("ToolButton8")->click();
    settle();
    EXPECT_EQ(seen, (QStringList{"C1=120", "C2=20"}));
}

TEST_F(FloorWindowTest, WipWindowRefreshAndCorrection) {
    for (int i = 0; i < 2; ++i)
        con().execRaw("INSERT INTO custtotalb (customerintno, spintno, sphh, spmc, unit, sl, ss, sl_j, js, billtype, djh) "
                      "VALUES ('B01', '0000000001', 'C1', '塑料粒子', '个', 100, 10, 30, 3, '04', '比较')");
    QWidget* w = app::runOpener("M6C", mainWindow_.get());
    settle();
    auto* wip = qobject_cast<production::Tfrcustotalb*>(w);
    ASSERT_NE(wip, nullptr);
    EXPECT_EQ(wip->windowTitle(), "车间在产库存");
    EXPECT_EQ(wip->modify->objectName(), "Bedit");
    EXPECT_EQ(wip->Edit9->text(), "1");
    EXPECT_FALSE(dm().AQoutdetail->isOpen());   // empty until the first refresh
    EXPECT_TRUE(wip->period->MaskEdit1->isHidden());

    // A department no one has: told, the grid stays.
    wip->refreshClick();
    EXPECT_EQ(prompts.texts(), QStringList{"查无此部门号！"});
    EXPECT_FALSE(dm().AQoutdetail->isOpen());

    wip->Edit9->setText("B01");
    wip->refreshClick();
    EXPECT_EQ(wip->Edit10->text(), "注塑车间");
    EXPECT_EQ(wip->DBMemo1->toPlainText(), "一楼");
    ASSERT_EQ(dm().AQoutdetail->recordCount(), 2);
    EXPECT_EQ(dm().AQoutdetail->fieldByName("dj_n").asFloat(), 70);
    QStringList captions;
    for (int c = 0; c < wip->grid->model()->columnCount(); ++c) captions << wip->grid->datasetModel()->column(c).caption;
    EXPECT_EQ(captions, (QStringList{"编号", "名称", "单位", "领料数量", "转产数量", "领料重量", "转产重量", "库存数量", "库存重量", "备注"}));

    // The correction: operator number, confirmation, the window on the second of two rows alike.
    dm().AQoutdetail->last();
    prompts.clear();
    prompts.answerText("652");
    QStringList shown;
    whenShown<production::HeldStockEdit>([&](production::HeldStockEdit* e) {
        shown << e->objectName() << e->windowTitle() << e->Edit2->text() << e->Edit5->text() << e->Edit6->text() << e->Edit1->text() << e->Edit7->text();
        e->Edit5->setText("90");
        e->Edit7->clear();
        leaveFor(e->Edit7, e->Edit6);   // the weight box left empty holds 0
        shown << e->Edit7->text();
        e->Button1->click();
        e->Button3->click();   // the first row
        shown << e->Edit5->text();
        e->Button2->click();
    });
    wip->modify->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要修改车间在产库存吗?"});
    EXPECT_EQ(shown, (QStringList{"Tfrcustotalbedit", "修改车间在产库存", "C1", "100", "10.00", "30", "3.00", "0", "100"}));
    EXPECT_EQ(str("SELECT group_concat(sl || '/' || js || '/' || dj_n, ',') FROM custtotalb"), "100.0/3.0/70.0,90.0/0.0/70.0");

    // Another operator is refused; a wrong number stops.
    prompts.clear();
    prompts.answerText("999");
    wip->modify->click();
    EXPECT_EQ(prompts.texts(), QStringList{"输入操作员号错误！"});
    addOperator("101", "", true, true);
    login("101", "");
    prompts.clear();
    wip->modify->click();
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无权使用此功能！"});
}

} // namespace
