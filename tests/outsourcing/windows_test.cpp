// The outsourcing windows as an operator uses them: an issue worked through in assembly mode
// and opened in its viewer; a receipt against an issue line with a mould line, its mould
// captions, its post and its reversal cancelled at the stock question; a scrap by its
// "领料流水号" entry; the lists' finds; the receipt's rights and switches; the processor stock
// window with the administrator's correction.
#include "outsourcing_windows.h"

#include "kit/db/Dataset.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/DbGrid.h"
#include "production/WipWindows.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

using documents::DocumentList;
using documents::DocumentService;
using documents::EntryForm;
using documents::PostedViewer;
using fabtest::OutsourcingWindowTest;

namespace {

// Menu item M94 opens the issue entry form. The test types a header, a C1 line and a C2 assembly
// line, posts the document, reopens it read-only through M91 and prints it. Each stage checks
// captions, the lines stored under the document key and the processor stock rows.
TEST_F(OutsourcingWindowTest, IssueInAssemblyModeEnteredPostedAndViewed) {
    EntryForm* form = newDocument("M94");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrout_wdetail");
    EXPECT_EQ(form->windowTitle(), "外加工领料明细单");
    // The opening refresh looks the preset processor "1" up.
    EXPECT_EQ(prompts.texts(), QStringList{"查无此外加工号！"});
    EXPECT_EQ(form->Edit2->text(), "1");
    // The status is kept in a hidden combo.
    ASSERT_NE(form->statusCombo, nullptr);
    EXPECT_EQ(form->statusCombo->objectName(), "ComboBox2");
    EXPECT_TRUE(form->statusCombo->isHidden());
    EXPECT_EQ(labelText(form->statusCombo), "<hidden>");
    EXPECT_EQ(form->statusCombo->currentText(), "正常领料");
    EXPECT_EQ(labelText(form->Edit2), "外加工号");
    EXPECT_EQ(labelText(form->Edit3), "外加工名");
    EXPECT_EQ(labelText(form->Edit9), "附加说明");
    EXPECT_EQ(form->Edit6->toolTip(), "双击可选取日期");
    EXPECT_EQ(form->Edit10, nullptr);
    // These header boxes exist on the form but stay hidden, so box() must return them non-null for
    // the checks to hold.
    for (const char* hidden : {"Edit7", "Edit5", "Edit8", "Edit15", "Edit11"}) EXPECT_TRUE(form->box(hidden)->isHidden()) << hidden;
    EXPECT_EQ(toolCaptions(form->ToolBar1), (QStringList{"ToolButton1=  新增&A  ", "ToolButton2=删除&D", "ToolButton3=刷新&R",
                                                         "ToolButton4=过帐&O", "ToolButton6=作废&C", "ToolButton5=打印&P",
                                                         "ToolButton7=退回&Q"}));
    EXPECT_EQ(shownCaptions(form->DBGrid1), (QStringList{"材料编号", "材料名称", "规格型号", "计量单位", "数量", "重量(斤)", "数量/斤",
                                                         "回收数量", "报废数量", "领料流水号", "备注", "组合件"}));
    auto* popup = form->findChild<QMenu*>("PopupMenu2");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions()[0]->text(), "到材料表选取");

    // The processor name reaches Edit3 only after focus leaves Edit2, so focus is moved to Edit12
    // and settle() lets the queued handling run before the check.
    typeInto(form->Edit2, "P01");
    form->Edit12->setFocus();
    settle();
    EXPECT_EQ(form->Edit3->text(), "宏达加工厂");
    // A material code typed into Edit12 adds a line and fills the warehouse combo, and the grid's
    // current field lands on sl, ready for the quantity.
    typeInto(form->Edit12, "C1");
    EXPECT_EQ(form->ComboBox1->currentText(), "五金仓");
    EXPECT_EQ(currentField(form->DBGrid1), "sl");
    // Enter moves from the quantity to the weight and on to pieces per jin; Enter in pieces per
    // jin adds a line, marked for assembly; the next refresh makes the quantity of the weight.
    typeInCell(form->DBGrid1, "sl", "1");
    EXPECT_EQ(currentField(form->DBGrid1), "ss");
    typeInCell(form->DBGrid1, "ss", "2.5");
    EXPECT_EQ(currentField(form->DBGrid1), "sl_s");
    typeInCell(form->DBGrid1, "sl_s", "40");
    // The key is read once a line exists; every line of the document shares it as mainintno, which
    // the queries below filter on.
    const QString key = form->key();
    typeInto(form->Edit12, "C2");
    // The refresh set off by adding C2 rewrites C1's typed quantity 1 from its weight: 2.5 jin ×
    // 40 pieces a jin = 100. Both lines carry tvunion 'T'.
    EXPECT_EQ(str("SELECT group_concat(sl || '/' || tvunion, ',') FROM out_wdetail WHERE mainintno=:p1", {{"p1", key}}), "100.0/T,1.0/T");
    typeInCell(form->DBGrid1, "sl", "40");
    // Edit14 totals the quantities, 100 + 40 = 140. Edit13 totals the weights, 2.5 + 0 for C2,
    // shown with two decimals.
    EXPECT_EQ(form->box("Edit14")->text(), "140");
    EXPECT_EQ(form->box("Edit13")->text(), "2.50");
    screenshot(form, "issue-entry");

    prompts.clear();
    // A QPointer clears itself when the form is deleted, so gone() can tell that posting closed
    // the form without touching a dangling pointer.
    QPointer<QWidget> shown(form);
    form->tool("ToolButton4")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    EXPECT_TRUE(gone(shown));
    // After posting, each line is a stock row for P01: C1 with 100 pieces and 2.5 jin, C2 with 40
    // pieces and no weight. Both rows are typed 18, the issue code.
    EXPECT_EQ(stockRows(), (QStringList{"P01|0000000001|100.0|2.5|0.0|0.0|18|比较", "P01|0000000002|40.0|0.0|0.0|0.0|18|比较"}));

    deleteOpenWindows(mainWindow_.get());
    // The viewer is opened by the same key the entry form posted under.
    PostedViewer* viewer = openPosted("M91", key);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), "Tfrfout_wdetail");
    EXPECT_EQ(viewer->windowTitle(), "外加工领料明细单(已过帐)");
    EXPECT_EQ(viewer->box("Edit10")->text(), "五金仓");
    EXPECT_EQ(viewer->box("Edit7")->text(), "正常领料");
    EXPECT_TRUE(viewer->box("Edit7")->isHidden());
    EXPECT_EQ(viewer->box("Edit13")->text(), "2.50");
    EXPECT_EQ(shownCaptions(viewer->DBGrid1), (QStringList{"材料编号", "材料名称", "规格型号", "计量单位", "数量", "重量(斤)", "数量/斤",
                                                           "回收数量", "报废数量", "跟踪状态", "领料流水号", "组合件"}));
    EXPECT_EQ(toolCaptions(viewer->ToolBar1), (QStringList{"ToolButton6=   冲数   ", "ToolButton5=打印", "ToolButton7=退回"}));
    screenshot(viewer, "issue-viewer");
    // Printing from the viewer records one layout name and one preview caption, which the two
    // lists below hold.
    viewer->tool("ToolButton5")->click();
    settle();
    EXPECT_EQ(layouts, QStringList{"Tfrrout_mdetail"});
    EXPECT_EQ(previews, QStringList{"Tuvaro打印预览"});
}

TEST_F(OutsourcingWindowTest, ReceiptAgainstAnIssueLineWithAMouldLine) {
    // postedIssue returns the issue's line serials; issue[0], the C1 line, is later typed as the
    // 领料流水号.
    const QStringList issue = postedIssue({{"C1", {{"sl", 100}}}});
    EntryForm* form = newDocument("M92");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrin_wdetail");
    EXPECT_EQ(form->windowTitle(), "外加工回收明细单");
    EXPECT_TRUE(prompts.texts().isEmpty());   // a new receipt is not refreshed at opening
    EXPECT_EQ(form->ComboBox1->currentText(), "半成品仓");
    // The payment bank box starts at "101".
    EXPECT_EQ(form->Edit10->text(), "101");
    EXPECT_EQ(labelText(form->Edit10), "付款银行");
    EXPECT_EQ(toolCaptions(form->ToolBar1), (QStringList{"ToolButton1=  新增&A  ", "ToolButton2=删除&D", "ToolButton3=刷新&R",
                                                         "ToolButton4=过帐&O", "ToolButton6=作废&C", "ToolButton8=配方明细表",
                                                         "ToolButton5=打印&P", "ToolButton7=退回&Q"}));
    QCheckBox* moulds = form->check("CheckBox1");
    ASSERT_NE(moulds, nullptr);
    EXPECT_EQ(moulds->text(), "自动机半成品回收");
    EXPECT_FALSE(moulds->isChecked());
    EXPECT_EQ(shownCaptions(form->DBGrid1), (QStringList{"材料编号", "材料名称", "规格型号", "计量单位", "数量", "重量", "数量/斤", "单价",
                                                         "金额", "扣除金额", "付款金额", "组合件", "备注"}));

    typeInto(form->Edit2, "P01");
    form->box("Edit18")->setFocus();
    settle();
    // After the processor lookup, Edit7 shows P01's balance, 500.00, which the receipt total is
    // later added to.
    EXPECT_EQ(form->box("Edit7")->text(), "500.00");
    // "领料流水号": the serial as typed, padded; the issue line's material into the line.
    EXPECT_EQ(labelText(form->box("Edit18")), "领料流水号");
    // The serial is typed without its leading zeros, via toInt and back to a number, to show the
    // box pads it to the stored width.
    typeInto(form->box("Edit18"), QString::number(issue[0].toInt()));
    EXPECT_EQ(form->box("Edit18")->text(), issue[0]);
    EXPECT_EQ(currentField(form->DBGrid1), "sl");
    typeInCell(form->DBGrid1, "sl", "60");
    // A mould line: 2 jin at 5 moulds a jin and 8 pieces a mould, 0.3 a mould.
    form->tool("ToolButton1")->click();
    settle();
    typeInto(form->Edit12, "M1");
    // With 2 jin typed, the line works out to 2 × 5 = 10 moulds, 10 × 8 = 80 pieces and 10 × 0.3 =
    // 3.0 in fee.
    typeInCell(form->DBGrid1, "ss", "2");
    const QString key = form->key();
    // The issue line stores its serial in djh, with 60 pieces and fee 30. The mould line, which
    // has no serial, stores the warehouse name there instead, with 80 pieces, 10 moulds and fee 3.
    EXPECT_EQ(str("SELECT group_concat(djh || '/' || sl || '/' || js || '/' || amount, ',') FROM in_wdetail WHERE mainintno=:p1",
                  {{"p1", key}}),
              issue[0] + "/60.0/0.0/30.0,半成品仓/80.0/10.0/3.0");
    // Edit5 is the receipt's fee total, 30 + 3 = 33.00. Edit8 adds that to the 500.00 balance:
    // 533.00.
    EXPECT_EQ(form->box("Edit5")->text(), "33.00");
    EXPECT_EQ(form->box("Edit8")->text(), "533.00");

    // The mould captions: nothing stored changes.
    const QString stored = rows("in_wdetail");
    moulds->setChecked(true);
    settle();
    EXPECT_EQ(shownCaptions(form->DBGrid1), (QStringList{"材料编号", "材料名称", "规格型号", "计量单位", "数量", "重量", "模数/斤", "模数",
                                                         "数量/模", "元/模", "金额", "扣除金额", "付款金额", "组合件", "备注"}));
    EXPECT_EQ(rows("in_wdetail"), stored);
    screenshot(form, "receipt-entry-moulds");
    moulds->setChecked(false);
    settle();
    // Index 6 is the per-jin column, which takes its plain caption back once mould mode is off.
    EXPECT_EQ(shownCaptions(form->DBGrid1)[6], "数量/斤");

    prompts.clear();
    QPointer<QWidget> shown(form);
    form->tool("ToolButton4")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    EXPECT_TRUE(gone(shown));
    // The issue line now counts the 60 pieces received against its 100 issued, with nothing
    // scrapped.
    EXPECT_EQ(issueLineState(issue[0]), "100.0|60.0|0.0|");
    // P01's account has moved from 500 by the receipt's 33.
    EXPECT_EQ(account("provider", "P01"), "533.0|33.0|33.0|0.0|0.0|0.0|0.0");

    // The viewer: the mould check box, the breakdown, the reversal cancelled at the stock
    // question writes nothing.
    deleteOpenWindows(mainWindow_.get());
    PostedViewer* viewer = openPosted("M92", key);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "外加工回收明细单(已过帐)");
    EXPECT_EQ(viewer->box("Edit12")->text(), "半成品仓");
    EXPECT_EQ(viewer->box("Edit10")->text(), "101");
    EXPECT_EQ(labelText(viewer->box("Edit5")), "金额合计");
    EXPECT_EQ(toolCaptions(viewer->ToolBar1), (QStringList{"ToolButton6=   冲数   ", "ToolButton5=打印", "ToolButton7=退回",
                                                           "ToolButton1=配方明细表"}));
    ASSERT_NE(viewer->check("CheckBox1"), nullptr);
    viewer->check("CheckBox1")->setChecked(true);
    settle();
    EXPECT_EQ(shownCaptions(viewer->DBGrid1)[7], "模数");
    screenshot(viewer, "receipt-viewer-moulds");
    // With M1's stock at 10, below the 80 pieces the receipt brought in, reversing it raises the
    // low-stock question.
    con().execRaw("UPDATE material SET quantity=10 WHERE id='M1'");
    // The fingerprint taken before the cancelled reversal must match the one taken after, so any
    // write would fail the check.
    const QString before = fingerprint();
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);       // 确实要冲数该单据吗?
    prompts.answer(kit::ui::Button::Cancel);   // 库存不足,是否要冲数?
    viewer->tool("ToolButton6")->click();
    settle();
    EXPECT_EQ(prompts.texts(), (QStringList{"确实要冲数该单据吗?", "库存不足,是否要冲数?"}));
    EXPECT_EQ(fingerprint(), before);
    EXPECT_TRUE(viewer->isVisible());
    // Answered OK, the reversal goes through and the viewer closes.
    prompts.clear();
    QPointer<QWidget> viewerShown(viewer);
    viewer->tool("ToolButton6")->click();
    settle();
    EXPECT_TRUE(gone(viewerShown));
    // The reversal takes the 60 received pieces back off the issue line.
    EXPECT_EQ(issueLineState(issue[0]), "100.0|0.0|0.0|");
}

// Menu item M96 opens the scrap form. The test picks a posted issue line by its serial in Edit17,
// posts the scrap and checks the issue line, the header warehouse and the stock row.
TEST_F(OutsourcingWindowTest, ScrapBySerialEntry) {
    const QStringList issue = postedIssue({{"C1", {{"sl", 100}}}});
    EntryForm* form = newDocument("M96");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrbh_wdetail");
    EXPECT_EQ(form->windowTitle(), "外加工报废明细单");
    EXPECT_EQ(labelText(form->Edit9), "备注");
    EXPECT_EQ(form->ComboBox1->currentText(), "半成品仓");
    typeInto(form->Edit2, "P01");
    QLineEdit* serial = form->box("Edit17");
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(labelText(serial), "领料流水号");
    // Refusals first: no such line, then a line of an unposted issue.
    DocumentService open(con(), outsourcing::issues(), op());
    const QString unposted = makeDocument(open, {{"C2", {{"sl", 1}}}}, boxes("P01", ""));
    prompts.clear();
    // 9999 matches no issue line, which gives the first refusal. The unposted line's serial typed
    // next gives the second.
    typeInto(serial, "9999");
    typeInto(serial, open.lines(unposted).first().intno);
    EXPECT_EQ(prompts.texts(), (QStringList{"查无此单号！", "该领料流水号的领料单未过帐或已冲数,不能选取！"}));
    // The issue line: its material, and the warehouse of that material in the warehouse box.
    typeInto(serial, QString::number(issue[0].toInt()));
    EXPECT_EQ(serial->text(), issue[0]);
    // Picking the issue line switches the warehouse combo from its preset 半成品仓 to the warehouse of
    // C1.
    EXPECT_EQ(form->ComboBox1->currentText(), "五金仓");
    typeInCell(form->DBGrid1, "sl", "30");
    screenshot(form, "scrap-entry");
    const QString key = form->key();
    // The scrap line records the issue line's serial in djh, with the material C1, the 30 pieces
    // and tvunion 'T'.
    EXPECT_EQ(str("SELECT djh || '/' || sphh || '/' || sl || '/' || tvunion FROM bh_wdetail WHERE mainintno=:p1", {{"p1", key}}),
              issue[0] + "/C1/30.0/T");
    prompts.clear();
    form->tool("ToolButton4")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    // The 30 scrapped pieces land in the issue line's scrap count; the received count stays 0.
    EXPECT_EQ(issueLineState(issue[0]), "100.0|0.0|30.0|");
    // The posted header keeps the warehouse the combo held.
    EXPECT_EQ(str("SELECT storename FROM bh_wlist WHERE intno=:p1", {{"p1", key}}), "五金仓");
    // Assembly line: its own part (C1) in the processor's stock, found on the issue's row.
    EXPECT_EQ(stockRows(), QStringList{"P01|0000000001|100.0|0.0|30.0|0.0|18|比较"});
}

// The lists: columns, find modes, finds by supplier code and name; the scrap list finds when
// its find box is left.
TEST_F(OutsourcingWindowTest, ListsFindBySupplierCodeAndName) {
    // One posted issue per processor, so a find by either supplier code or name narrows the issue
    // list to one row.
    postedIssue({{"C1", {{"sl", 1}}}});
    postedIssue({{"C2", {{"sl", 1}}}}, "P02");
    struct Case {
        const char* item;
        const char* caption;
        QStringList columns;
    };
    // All three lists share the four find modes with 日期 preselected. Their columns differ only in
    // the issue list's wording of the processor code and name.
    for (const Case& c : {Case{"M91", "外加工领料单", {"单号", "日期", "外加工厂号", "外加工厂名", "联系人", "备注"}},
                          Case{"M95", "外加工回收单据", {"单号", "日期", "外加工号", "外加工名", "联系人", "备注"}},
                          Case{"M93", "外加工报废单据", {"单号", "日期", "外加工号", "外加工名", "联系人", "备注"}}}) {
        SCOPED_TRACE(c.item);
        DocumentList* list = openList(c.item);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(list->ComboBox1->currentText(), "日期");
        QStringList modes;
        for (int i = 0; i < list->ComboBox1->count(); ++i) modes << list->ComboBox1->itemText(i);
        EXPECT_EQ(modes, (QStringList{"单据号", "日期", "供应商号", "供应商名"}));
        QStringList captions;
        for (int i = 0; i < list->DBGrid1->model()->columnCount(); ++i) captions << list->DBGrid1->datasetModel()->column(i).caption;
        EXPECT_EQ(captions, c.columns);
        deleteOpenWindows(mainWindow_.get());
    }
    DocumentList* list = openList("M91");
    list->ComboBox1->setCurrentText("供应商号");
    // A find by code for P02 leaves one row, whose stored name is 精工塑胶.
    typeInto(list->Edit12, "P02");
    EXPECT_EQ(dm().AQoutlist->recordCount(), 1);
    EXPECT_EQ(dm().AQoutlist->fieldByName("customername").asString(), "精工塑胶");
    list->ComboBox1->setCurrentText("供应商名");
    // The text is set whole and Enter is pressed, with no keystrokes, so the name find must work
    // from a committed string; the partial name 宏达 matches only P01.
    list->Edit12->setText("宏达");   // as an input method commits it
    QTest::keyClick(list->Edit12, Qt::Key_Return);
    settle();
    EXPECT_EQ(dm().AQoutlist->recordCount(), 1);
    EXPECT_EQ(dm().AQoutlist->fieldByName("customerintno").asString(), "P01");
    deleteOpenWindows(mainWindow_.get());

    // The scrap list: leaving the box finds (the issue and receipt lists do not).
    DocumentService sc(con(), outsourcing::scraps(), op());
    // An unposted scrap for P02 gives the scrap list rows of its own to filter.
    makeDocument(sc, {{"C2", {{"sl", 1}}}}, boxes("P02"));
    // P09 matches no supplier. Leaving the box empties the scrap list, while the receipt list
    // keeps the count it opened with.
    for (const char* item : {"M93", "M92"}) {
        SCOPED_TRACE(item);
        DocumentList* l = openList(item);
        const int all = dm().AQoutlist->recordCount();
        l->ComboBox1->setCurrentText("供应商号");
        l->Edit12->setFocus();
        QTest::keyClicks(l->Edit12, "P09");
        // Moving focus to the combo is the leave that sets off the scrap list's find.
        l->ComboBox1->setFocus();
        settle();
        EXPECT_EQ(dm().AQoutlist->recordCount(), QString(item) == "M93" ? 0 : all);
        deleteOpenWindows(mainWindow_.get());
    }
}

// The receipt's rights: permit7 locks quantities and prices and the line commands, permit8
// hides money and turns post and print off (in the viewer also the reversal and the
// breakdown); accounting off hides money for everybody, the buttons stay; the production
// switch hides the breakdown.
TEST_F(OutsourcingWindowTest, ReceiptRightsAndSwitches) {
    // The three operators differ only in the two flags. In the cases below, 202 gets locked lines
    // and 203 loses both money and post.
    addOperator("201", "", true, true);
    addOperator("202", "", false, true);
    addOperator("203", "", true, false);
    DocumentService s(con(), outsourcing::receipts(), op());
    // A posted receipt gives the viewer half of each case a document to open.
    const QString posted = makeDocument(s, {{"C2", {{"sl", 1}, {"dj_n", 2}}}}, boxes());
    post(s, posted, boxes());
    struct Case {
        const char* op;
        bool zwbj, probj;
        bool lines, money, post, breakdown;
        QStringList locked;
    };
    const QStringList locks = {"sl", "ss", "sl_s", "js", "sl_j", "dj_n", "deduck", "pay"};
    // Each case sets both switches, then logs in. When zwbj is off, money is hidden but post stays
    // usable; when probj is off, only the breakdown button goes.
    for (const Case& c : {Case{"652", true, true, true, true, true, true, {}}, Case{"201", true, true, true, true, true, true, {}},
                          Case{"202", true, true, false, true, true, true, locks}, Case{"203", true, true, true, false, false, true, {}},
                          Case{"201", false, true, true, false, true, true, {}}, Case{"201", true, false, true, true, true, false, {}}}) {
        SCOPED_TRACE(std::string(c.op) + (c.zwbj ? " zwbj" : "") + (c.probj ? " probj" : ""));
        // The switches are written before the login and the form opening, so each case's form is
        // built under that case's settings.
        con().exec("UPDATE config SET zwbj=:p1, probj=:p2", {{"p1", c.zwbj}, {"p2", c.probj}});
        login(c.op, "");
        EntryForm* form = newDocument("M92");
        ASSERT_NE(form, nullptr);
        // The four line commands are new, delete, refresh and cancel, and they are usable together
        // or not at all.
        for (const char* b : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton6"}) EXPECT_EQ(form->toolUsable(b), c.lines) << b;
        EXPECT_EQ(form->toolUsable("ToolButton4"), c.post);
        EXPECT_EQ(form->toolUsable("ToolButton5"), c.post);
        EXPECT_EQ(form->toolVisible("ToolButton8"), c.breakdown);
        QStringList locked;
        kit::ui::DatasetModel* m = form->DBGrid1->datasetModel();
        // Read-only columns are collected in the order of locks, so the result compares directly
        // with the case's expected list.
        for (const QString& f : locks)
            if (m->column(m->columnOf(f)).readOnly) locked << f;
        EXPECT_EQ(locked, c.locked);
        // Each money column is hidden exactly when the case has money off.
        for (const char* f : {"dj_n", "amount", "deduck", "pay"}) EXPECT_EQ(form->DBGrid1->isColumnHidden(m->columnOf(f)), !c.money) << f;
        for (const char* b : {"Edit5", "Edit7", "Edit8", "Edit13", "Edit15", "Edit10"}) {
            EXPECT_EQ(form->box(b)->isHidden(), !c.money) << b;
            EXPECT_EQ(labelText(form->box(b)) == "<hidden>", !c.money) << b;
        }
        deleteOpenWindows(mainWindow_.get());
        PostedViewer* v = openPosted("M92", posted);
        ASSERT_NE(v, nullptr);
        const bool viewerMoney = c.money;
        EXPECT_EQ(v->box("Edit5")->isHidden(), !viewerMoney);
        EXPECT_EQ(v->toolUsable("ToolButton5"), c.post);
        EXPECT_EQ(v->toolUsable("ToolButton6"), c.post);
        EXPECT_EQ(v->toolVisible("ToolButton1"), c.breakdown);
        // The breakdown button's usability is checked only where it is visible, and then it
        // follows the post right.
        if (c.breakdown) { EXPECT_EQ(v->toolUsable("ToolButton1"), c.post); }
        deleteOpenWindows(mainWindow_.get());
    }
}

TEST_F(OutsourcingWindowTest, ProcessorStockWindowAndItsCorrection) {
    // Two identical rows without keys, so the correction must pick the row the grid is on rather
    // than match by content.
    for (int i = 0; i < 2; ++i)
        con().execRaw("INSERT INTO custtotalw (customerintno, customername, spintno, sphh, spmc, unit, sl, ss, sl_j, js, billtype, djh) "
                      "VALUES ('P01', '宏达加工厂', '0000000001', 'C1', '塑料粒子', '个', 100, 10, 30, 3, '18', '比较')");
    con().execRaw("UPDATE provider SET remark='月结' WHERE id='P01'");
    // Menu item M9C opens the processor stock window, which must be a HeldStockList for the rest
    // of the test.
    QWidget* w = app::runOpener("M9C", mainWindow_.get());
    settle();
    auto* list = qobject_cast<production::HeldStockList*>(w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrcustotalw");
    EXPECT_EQ(list->windowTitle(), "外加工厂库存");
    // The processor box starts at "1", a code no processor has, hence the two refusals below.
    EXPECT_EQ(list->Edit9->text(), "1");
    EXPECT_EQ(labelText(list->Edit9), "外加工号");
    EXPECT_EQ(list->Edit9->toolTip(), "双击进入供应商表");
    EXPECT_EQ(labelText(list->Edit10), "外加工名");
    EXPECT_EQ(list->modify->objectName(), "Button1");
    // An unknown code: told twice; the rows stored under it (none) are listed.
    list->refreshClick();
    EXPECT_EQ(prompts.texts(), (QStringList{"查无此供应商号！", "查无此外加工号！"}));
    // Letter case counts.
    prompts.clear();
    list->Edit9->setText("p01");
    list->refreshClick();
    EXPECT_EQ(prompts.texts(), (QStringList{"查无此供应商号！", "查无此外加工号！"}));

    list->Edit9->setText("P01");
    prompts.clear();
    list->refreshClick();
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(list->Edit10->text(), "宏达加工厂");
    EXPECT_EQ(list->DBMemo1->toPlainText(), "月结");
    ASSERT_EQ(dm().AQoutdetail->recordCount(), 2);
    // The stock quantity is what was issued less what came back: 100 − 30 = 70.
    EXPECT_EQ(dm().AQoutdetail->fieldByName("dj_n").asFloat(), 70);
    QStringList captions;
    for (int c = 0; c < list->grid->model()->columnCount(); ++c) captions << list->grid->datasetModel()->column(c).caption;
    EXPECT_EQ(captions, (QStringList{"编号", "名称", "单位", "领料数量", "领料重量", "回收数量", "回收重量", "库存数量", "库存重量", "备注"}));
    screenshot(list, "processor-stock");

    // The correction: the operator number, the confirmation, the window on the second of two
    // rows alike.
    dm().AQoutdetail->last();
    prompts.clear();
    // The operator number is answered with surrounding spaces, and 652 is still accepted.
    prompts.answerText(" 652 ");
    QStringList shown;
    // The handler runs when the edit dialog appears. It records the code, the quantity 100, the
    // 3.00 in Edit7 and a label, then sets the quantity to 90 and clicks Button1 and then Button2.
    whenShown<production::HeldStockEdit>([&](production::HeldStockEdit* e) {
        shown << e->objectName() << e->windowTitle() << e->Edit2->text() << e->Edit5->text() << e->Edit7->text()
              << labelText(e->Edit1);
        e->Edit5->setText("90");
        e->Button1->click();
        e->Button2->click();
    });
    list->modify->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要修改外加工厂库存吗?"});
    EXPECT_EQ(shown, (QStringList{"Tfrcustotalwedit", "修改外加工厂库存", "C1", "100", "3.00", "转产数量"}));
    // Only the second row's quantity became 90, and its stock column stayed 70: the edit does not
    // recompute it.
    EXPECT_EQ(str("SELECT group_concat(sl || '/' || dj_n, ',') FROM custtotalw"), "100.0/70.0,90.0/70.0");

    // A wrong or empty number stops; another operator is refused.
    for (std::optional<QString> answer : {std::optional<QString>("999"), std::optional<QString>("")}) {
        prompts.clear();
        prompts.answerText(answer);
        list->modify->click();
        EXPECT_EQ(prompts.texts(), QStringList{"输入操作员号错误！"});
    }
    addOperator("101", "", true, true);
    login("101", "");
    prompts.clear();
    list->modify->click();
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无权使用此功能！"});
    // The refusals leave the quantities as the correction left them.
    EXPECT_EQ(str("SELECT group_concat(sl, ',') FROM custtotalw"), "100.0,90.0");

    // The print of the processor's rows.
    list->report->click();
    settle();
    EXPECT_EQ(layouts, QStringList{"Tfrrcustotalw"});
    list->close();
    settle();
    // Closing the window leaves AQprovider on its plain select and AQoutlist closed.
    EXPECT_EQ(dm().AQprovider->sql(), "SELECT * from provider");
    EXPECT_FALSE(dm().AQoutlist->isOpen());
}

} // namespace
