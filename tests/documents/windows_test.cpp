// The document windows over the purchase receipt family: the list's finds and colours, a
// receipt entered at the keyboard from the new document to its post, the material picker,
// the rights, the reversal in the posted viewer, void and leave.
#include "window_fixture.h"

#include "documents/engine/Numbers.h"
#include "masterdata/frame/MasterList.h"

#include <QLabel>
#include <QMenu>

using documents::DocumentList;
using documents::EntryForm;
using documents::PostedViewer;

namespace {

class ReceiptWindowTest : public fabtest::WindowTest {
protected:
    // One :p3 binding fills both customerintno and customerid with the same code. pass and cancel
    // set the flags behind the list's colours, which ListFindsAndColours checks: pass alone is
    // blue, pass with cancel is red, and neither has no colour.
    void addHeader(const char* intno, const char* date, const char* code, const char* name, bool pass, bool cancel) {
        con().exec("INSERT INTO in_mlist (intno, billdate, customerintno, customerid, customername, pass, cancel) "
                   "VALUES (:p1, :p2, :p3, :p3, :p4, :p5, :p6)",
                   {{"p1", intno}, {"p2", date}, {"p3", code}, {"p4", name}, {"p5", pass}, {"p6", cancel}});
    }
    // Gives the document numbers in the list dataset's current row order, so each comparison
    // checks order as well as content.
    QStringList listed() { return numbersOf(*dm().AQoutlist); }
    // Clicks the list's ToolButton5 and returns the EntryForm it opens, or null when none opens.
    // The list stays disabled while that form is up.
    EntryForm* newReceipt(DocumentList* list) { return openedBy<EntryForm>(list->ToolButton5); }
};

// Four headers: one open, one posted, one posted and reversed, and one with a Latin supplier name.
// Each find mode and each row colour then has a row to show.
TEST_F(ReceiptWindowTest, ListFindsAndColours) {
    addHeader("0000000001", "2026-03-01", "P01", "宏达五金", false, false);
    addHeader("0000000002", "2026-03-02", "P02", "永利", true, false);
    addHeader("0000000003", "2026-03-02", "P01", "宏达五金", true, true);
    addHeader("0000000004", "2026-03-05", "X9", "abc Toys", false, false);
    DocumentList* list = openList("M33");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrin_mlist");
    EXPECT_EQ(list->windowTitle(), "采购入库单据");
    EXPECT_EQ(list->ComboBox1->currentText(), "日期");
    // The list opens in date mode with no find text and shows every header in number order.
    EXPECT_EQ(listed(), QStringList({"0000000001", "0000000002", "0000000003", "0000000004"}));

    struct Case {
        const char* mode;
        const char* text;
        QStringList rows;
    };
    // Each find replaces the whole list. Supplier name matches part of a name regardless of letter
    // case ("ABC" finds "abc Toys"). A text longer than any stored name finds nothing, and text
    // made only of blanks shows every row again.
    const Case cases[] = {
        {"单据号", "0000000002", {"0000000002"}},
        {"日期", "2026-03-02", {"0000000002", "0000000003"}},
        {"供应商号", "P01", {"0000000001", "0000000003"}},
        {"供应商名", "宏达", {"0000000001", "0000000003"}},
        {"供应商名", "永利", {"0000000002"}},
        {"供应商名", "ABC", {"0000000004"}},
        {"供应商名", "宏达五金x", {}},
        {"单据号", "  ", {"0000000001", "0000000002", "0000000003", "0000000004"}},
    };
    for (const Case& c : cases) {
        list->ComboBox1->setCurrentText(c.mode);
        list->Edit12->setText(c.text);
        // Return in the find box runs the same find as the findbill button used below.
        QTest::keyClick(list->Edit12, Qt::Key_Return);
        EXPECT_EQ(listed(), c.rows) << c.mode << " " << c.text;
    }
    // A date that is no date stops the find.
    list->ComboBox1->setCurrentText("日期");
    // Month 13 does not parse, so the find is refused with a message and the previous rows stay.
    list->Edit12->setText("2026-13-45");
    list->findbill->click();
    EXPECT_EQ(prompts.texts().last(), "2026-13-45是无效日期!");
    EXPECT_EQ(listed(), QStringList({"0000000001", "0000000002", "0000000003", "0000000004"}));
    // A new mode clears the find text.
    list->ComboBox1->setCurrentText("单据号");
    EXPECT_EQ(list->Edit12->text(), "");

    list->findbill->click();
    // After the blank find the rows are back in number order. Row 0 is the open header, row 1 is
    // the posted one, and row 2 is the posted and cancelled one, hence the three names.
    const QModelIndex posted = list->DBGrid1->model()->index(1, 0);
    const QModelIndex reversed = list->DBGrid1->model()->index(2, 0);
    const QModelIndex open = list->DBGrid1->model()->index(0, 0);
    EXPECT_EQ(posted.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(reversed.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // An open document gives no foreground colour, so the view draws it in its default colour.
    EXPECT_FALSE(open.data(Qt::ForegroundRole).value<QColor>().isValid());

    // An empty list opens nothing.
    list->ComboBox1->setCurrentText("供应商号");
    list->Edit12->setText("NONE");
    list->findbill->click();
    // The detail button finds no current row in the empty list and shows a message instead of
    // opening a form.
    list->detail->click();
    EXPECT_EQ(prompts.texts().last(), "查无单据不能进入明细表!");
    list->close();
    // Closing the list puts back its dataset's plain query and closes the dataset, so the next
    // opening starts without a find.
    EXPECT_EQ(dm().AQoutlist->sql(), "SELECT * from in_mlist");
    EXPECT_FALSE(dm().AQoutlist->isOpen());
}

TEST_F(ReceiptWindowTest, ReceiptEnteredAtTheKeyboard) {
    // Presetting the counter row for in_mlist makes the new number known. Edit1 shows it, and the
    // checks after the post find the header and lines by it.
    con().execRaw("UPDATE nextno SET intno='2603000001' WHERE tablename='in_mlist'");
    DocumentList* list = openList("M33");
    ASSERT_NE(list, nullptr);
    EntryForm* form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    // The list stays disabled while its form is open. It is enabled again when the post closes the
    // form.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(form->objectName(), "Tfrin_mdetail");
    EXPECT_EQ(form->windowTitle(), "采购入料明细单");
    EXPECT_EQ(toolCaptions(form->ToolBar1),
              QStringList({"ToolButton1=  新增&A  ", "ToolButton2=删除&D", "ToolButton3=刷新&R", "ToolButton4=过帐&O",
                           "ToolButton6=作废&C", "ToolButton5=打印&P", "ToolButton7=退回&Q"}));
    // Defaults of a new receipt: the number from nextno, supplier code "1", Edit10 "101", today's
    // date, no warehouse and a total of 0. One line already stands in the detail dataset.
    EXPECT_EQ(form->Edit1->text(), "2603000001");
    EXPECT_EQ(form->Edit2->text(), "1");
    EXPECT_EQ(form->Edit10->text(), "101");
    EXPECT_EQ(form->Edit6->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(form->ComboBox1->currentText(), "");
    EXPECT_EQ(form->box("Edit5")->text(), "0");
    EXPECT_EQ(form->labelOf(form->Edit2)->text(), "供应商号");
    EXPECT_EQ(form->labelOf(form->Edit12)->text(), "材料编号");
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);

    // The preset code is selected, so the typed supplier code replaces it; then Tab: the lookup
    // fills name and contact and the opening balance.
    EXPECT_EQ(form->Edit2->selectedText(), "1");
    // The typed keys replace the selected preset, so the box holds "P01", not "1P01".
    QTest::keyClicks(form->Edit2, "P01");
    EXPECT_EQ(form->Edit2->text(), "P01");
    // Leaving Edit2 with Tab runs the supplier lookup. The boxes it fills are read only after
    // settle.
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    settle();
    EXPECT_EQ(form->Edit3->text(), "宏达五金");
    EXPECT_EQ(form->Edit4->text(), "张三");
    // Edit7 is the supplier's balance before this document, 1000.00, which the totals below add
    // to.
    EXPECT_EQ(form->box("Edit7")->text(), "1000.00");
    form->ComboBox1->setCurrentText("原料仓");

    // The material code, Enter: the line takes the material, the grid its quantity column.
    form->Edit12->setFocus();
    QTest::keyClicks(form->Edit12, "M1");
    QTest::keyClick(form->Edit12, Qt::Key_Return);
    settle();
    EXPECT_EQ(dm().AQoutdetail->fieldByName("spmc").asString(), "螺丝");
    // Once the material is taken, the grid's current column is the quantity "sl", ready for
    // typing.
    EXPECT_EQ(currentField(form->DBGrid1), "sl");
    // Quantity, Enter moves to weight (and leaving the quantity refreshes); Enter on to the
    // pieces per jin and the price; Enter in the price adds a line.
    typeInCell(form->DBGrid1, "sl", "200");
    EXPECT_EQ(currentField(form->DBGrid1), "ss");
    QTest::keyClick(form->DBGrid1, Qt::Key_Return);
    settle();
    EXPECT_EQ(currentField(form->DBGrid1), "sl_s");
    QTest::keyClick(form->DBGrid1, Qt::Key_Return);
    settle();
    EXPECT_EQ(currentField(form->DBGrid1), "dj_n");
    typeInCell(form->DBGrid1, "dj_n", "0.35");
    settle();
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit12);
    // A second material by code.
    QTest::keyClicks(form->Edit12, "M2");
    QTest::keyClick(form->Edit12, Qt::Key_Return);
    settle();
    typeInCell(form->DBGrid1, "sl", "10");
    typeInCell(form->DBGrid1, "dj_n", "2");   // adds a third, blank line
    // Refresh recomputes the totals from the lines. Edit5 is 200 × 0.35 + 10 × 2 = 70 + 20 =
    // 90.00, Edit8 is 1000 + 90 = 1090.00, and Edit14 is 200 + 10 = 210.
    form->ToolButton3Click();
    EXPECT_EQ(form->box("Edit5")->text(), "90.00");
    EXPECT_EQ(form->box("Edit8")->text(), "1090.00");
    EXPECT_EQ(form->box("Edit14")->text(), "210");
    EXPECT_EQ(form->ComboBox1->currentText(), "");   // the last (blank) line has no warehouse

    // Post: the question, then the form closes and the list shows the posted receipt in blue.
    form->ComboBox1->setCurrentText("原料仓");
    prompts.clear();
    // The post closes and deletes the form, so a QPointer is checked instead of the raw pointer.
    QPointer<EntryForm> guard(form);
    form->tool("ToolButton4")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?"}));
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(list->isEnabled());
    // The post adds the document total to the supplier: 1000 + 90 = 1090. The blank third line is
    // not stored, which leaves two detail rows.
    EXPECT_EQ(num("SELECT balance FROM provider WHERE id='P01'"), 1090);
    EXPECT_EQ(count("SELECT count(*) FROM in_mdetail WHERE mainintno='2603000001'"), 2);
    // After the post the list shows the one header in the database, drawn blue as posted.
    EXPECT_EQ(listed(), QStringList({"2603000001"}));
    EXPECT_EQ(list->DBGrid1->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
}

TEST_F(ReceiptWindowTest, MaterialPickerIsNarrowedToTheWarehouse) {
    // M3 belongs to 五金仓, so the filtered picker lists it. The line later takes 0.2 from it as
    // dj_n, as checked below.
    addMaterial({"0000000003", "M3", "垫片", "五金仓", 5, 0, 0, 0.2});
    DocumentList* list = openList("M33");
    EntryForm* form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    form->ComboBox1->setCurrentText("五金仓");
    // The double click opens the material picker for the chosen warehouse. The form is disabled
    // while the picker is up.
    form->DBGrid1DblClick();
    settle();
    auto* picker = topLevel<masterdata::MasterList>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->objectName(), "TFrmaterial");
    EXPECT_FALSE(form->isEnabled());
    // The same pickerCaller value, 3, is expected in the partner picker test too.
    EXPECT_EQ(app::state().pickerCaller, 3);
    QStringList names;
    kit::db::Dataset& m = *dm().AQmaterial;
    // Walks the picker's dataset from first to eof to collect every name it holds.
    for (m.first(); !m.eof(); m.next()) names << m.fieldByName("name").asString();
    EXPECT_EQ(names, QStringList({"弹簧", "垫片"}));   // 五金仓 only, in the material list's Chinese name order
    ASSERT_TRUE(m.locate("id", "M3"));
    // select takes the dataset's current row, so locate must come first. The chosen material fills
    // the first line with quantity 1.
    picker->select();
    settle();
    EXPECT_TRUE(form->isEnabled());
    // The line is read back through the service by the form's key, so this checks what was stored,
    // not the grid.
    const auto line = form->service().lines(form->key()).first();
    EXPECT_EQ(line.sphh, "M3");
    EXPECT_EQ(line.djh, "五金仓");
    EXPECT_DOUBLE_EQ(line.dj_n, 0.2);
    EXPECT_DOUBLE_EQ(line.sl, 1);
}

TEST_F(ReceiptWindowTest, PartnerEmployeeAndAccountPickers) {
    // The employee name is stored with blanks around it. The employee box gets it trimmed.
    con().execRaw("INSERT INTO employee (intno, id, name) VALUES ('000001', 'E1', ' 李四 ')");
    addBank("102", 0);
    DocumentList* list = openList("M33");
    EntryForm* form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    // Fields of each case: open shows the picker, and field/value choose the row through locate.
    // box and written name the box to check afterwards and its expected text. holdsCaller says
    // whether the form is disabled while the picker is open.
    struct Case {
        std::function<void()> open;
        const char* list;
        const char* field;
        const char* value;
        QLineEdit* box;
        const char* written;
        bool holdsCaller;
    };
    const Case cases[] = {
        {[&] { form->SpeedButton1->click(); }, "TFrprovider", "id", "P02", form->Edit2, "P02", true},
        {[&] { QTest::mouseDClick(form->Edit2, Qt::LeftButton); }, "TFrprovider", "id", "P01", form->Edit2, "P01", true},
        {[&] { QTest::mouseDClick(form->Edit16, Qt::LeftButton); }, "TFremployee", "name", " 李四 ", form->Edit16, "李四", false},
        {[&] { QTest::mouseDClick(form->Edit10, Qt::LeftButton); }, "TFrbank", "id", "102", form->Edit10, "102", true},
    };
    prompts.clear();
    // Edit2 holds "1", which no supplier has. If opening a picker counted as leaving the box, a
    // not-found message would appear, and the final check rules that out.
    form->Edit2->setFocus();   // holding "1", a code no supplier has
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        c.open();
        settle();
        auto* picker = topLevel<masterdata::MasterList>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), c.list);
        EXPECT_EQ(app::state().pickerCaller, 3);
        // Only the employee picker leaves the form enabled while it is open.
        EXPECT_EQ(form->isEnabled(), !c.holdsCaller);
        ASSERT_TRUE(picker->dataset()->locate(c.field, c.value));
        picker->select();
        settle();
        EXPECT_EQ(c.box->text(), c.written);
        EXPECT_TRUE(form->isEnabled());
        // Each picker is gone after select, so the next case finds only its own.
        EXPECT_EQ(topLevel<masterdata::MasterList>(), nullptr);
    }
    // Opening a picker is no leaving of the supplier box: no lookup, no message.
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(" ").toStdString();
}

TEST_F(ReceiptWindowTest, MessagesOfTheEntryForm) {
    DocumentList* list = openList("M33");
    EntryForm* form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    // All messages are collected and compared at once, in the order they were shown.
    prompts.clear();
    // An unknown supplier on leaving the box; an unknown material code selects the text.
    form->Edit2->setText("P99");
    // The handlers are called directly, and each gives one not-found message: supplier, material,
    // then history number.
    form->Edit2Exit();
    form->Edit12->setText("NOPE");
    form->Edit12KeyPress();
    EXPECT_TRUE(form->Edit12->hasSelectedText());
    form->Edit11->setText("0000000999");
    form->Edit11KeyPress();
    // Post without warehouse; without supplier.
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    form->Edit2->clear();
    form->ComboBox1->setCurrentText("原料仓");
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts(), QStringList({"查无此供应商号！", "查无此材料编号！", "查无该历史单号！", "确实要过帐吗?",
                                            "没有选取仓库名,不能过帐！", "确实要过帐吗?", "没有选取供应商,不能过帐！"}));
    // Delete the only line, then the grid is empty.
    prompts.clear();
    // The first delete asks its question. The second meets the guard on the first line. The double
    // click on the emptied grid reports that there are no records.
    form->ToolButton2Click();
    form->ToolButton2Click();
    form->DBGrid1DblClick();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要删除记录吗?", "明细表中的第一行为上期结转行,不能删除或修改",
                                            "明细表中的没有记录,请先按新增！"}));
    // The form has no close box.
    form->close();
    // A close request from outside is ignored, and the form stays visible.
    settle();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ReceiptWindowTest, VoidGivesTheNumberBackAndLeaveKeepsTheDocument) {
    con().execRaw("UPDATE nextno SET intno='2603000010' WHERE tablename='in_mlist'");
    DocumentList* list = openList("M33");
    EntryForm* form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    // The first void is cancelled and the form stays open. The second goes through, deletes the
    // header and closes the form.
    prompts.answer(kit::ui::Button::Cancel);
    form->ToolButton6Click();
    EXPECT_TRUE(form->isVisible());
    form->ToolButton6Click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"单据确实要废弃吗?", "单据确实要废弃吗?"}));
    EXPECT_EQ(count("SELECT count(*) FROM in_mlist"), 0);
    // Voiding the newest document leaves nextno at 2603000010, so the next new receipt takes the
    // same number again.
    EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename='in_mlist'"), "2603000010");

    form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Edit1->text(), "2603000010");
    form->Edit2->setText("P01");
    form->Edit9->setText("样品");
    // ToolButton7 leaves without posting. The header keeps the boxes' values, and the blank line
    // is dropped.
    form->ToolButton7Click();
    settle();
    // The blank line went with the close; the header keeps what the boxes held.
    EXPECT_EQ(str("SELECT customerid || '|' || remark FROM in_mlist"), "P01|样品");
    EXPECT_EQ(count("SELECT count(*) FROM in_mdetail"), 0);
    EXPECT_EQ(listed(), QStringList({"2603000010"}));
    // Opened again from the list it is the entry form (not posted).
    list->detail->click();
    settle();
    form = topLevel<EntryForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Edit1->text(), "2603000010");
    EXPECT_EQ(form->Edit9->text(), "样品");
}

TEST_F(ReceiptWindowTest, RightsOfAnOperatorWithoutDocumentRights) {
    // The operator made here lacks the rights the other tests have. Every tool button but
    // ToolButton7 is disabled, the money columns and boxes are hidden, and quantity is read-only.
    // The quantity total Edit14 stays visible.
    addOperator("301", "B", false, false);
    login("301", "B");
    setAccounting(false);
    DocumentList* list = openList("M33");
    EntryForm* form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    for (const char* b : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton6", "ToolButton4", "ToolButton5"})
        EXPECT_FALSE(form->tool(b)->isEnabled()) << b;
    EXPECT_TRUE(form->tool("ToolButton7")->isEnabled());
    kit::ui::DbGrid* g = form->DBGrid1;
    for (const char* f : {"dj_n", "amount", "deduck", "pay", "rest"})
        EXPECT_TRUE(g->isColumnHidden(g->datasetModel()->columnOf(f))) << f;
    EXPECT_TRUE(g->datasetModel()->column(g->datasetModel()->columnOf("sl")).readOnly);
    for (const char* b : {"Edit5", "Edit7", "Edit8", "Edit13", "Edit15"}) {
        EXPECT_TRUE(form->box(b)->isHidden()) << b;
        EXPECT_TRUE(form->labelOf(form->box(b))->isHidden()) << b;
    }
    EXPECT_TRUE(form->Edit10->isHidden());
    EXPECT_FALSE(form->box("Edit14")->isHidden());
    // A hidden command run anyway is refused by the service.
    prompts.answer(kit::ui::Button::Ok);
    // The post is called directly even though its button is disabled. The service checks the right
    // itself, shows its message and writes no posted header.
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts().last(), "该用户无权使用此功能！");
    EXPECT_EQ(count("SELECT count(*) FROM in_mlist WHERE pass=1"), 0);
}

TEST_F(ReceiptWindowTest, ReversalInThePostedViewer) {
    documents::DocumentService s(con(), purchasing::receipts(), op());
    // The document is made and posted through the service, not the window. Its one line is M2,
    // quantity 30 at price 2, which is the 60.00 Edit5 shows below.
    const QString key = makeDocument(s, {{"M2", 30, 0, 0, 2}}, boxes("P01", "五金仓"));
    post(s, key, boxes("P01", "五金仓"));
    // Stock of M2 is set to 10, below the 30 the reversal takes back, so the reversal asks about
    // short stock.
    con().execRaw("UPDATE material SET quantity=10 WHERE id='M2'");
    DocumentList* list = openList("M33");
    list->detail->click();
    settle();
    auto* viewer = topLevel<PostedViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), "Tfrfin_mdetail");
    EXPECT_EQ(viewer->windowTitle(), "采购入库明细单(已过帐)");
    EXPECT_EQ(toolCaptions(viewer->ToolBar1), QStringList({"ToolButton6=   冲数   ", "ToolButton5=打印", "ToolButton7=退回"}));
    EXPECT_EQ(viewer->Edit18->text(), "五金仓");
    EXPECT_EQ(viewer->Edit3->text(), "宏达五金");
    EXPECT_TRUE(viewer->Edit2->isReadOnly());
    EXPECT_TRUE(viewer->DBGrid1->isReadOnly());
    EXPECT_EQ(viewer->box("Edit5")->text(), "60.00");

    // The stock question answered Cancel: nothing is written.
    const QString before = fingerprint();
    // The answers are used in order: Ok for the reversal question, Cancel for the stock question.
    prompts.answer(kit::ui::Button::Ok);
    prompts.answer(kit::ui::Button::Cancel);
    viewer->ToolButton6Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要冲数该单据吗?", "库存不足,是否要冲数?"}));
    EXPECT_EQ(fingerprint(), before);
    EXPECT_TRUE(viewer->isVisible());
    // Answered OK: reversed, the viewer closes, the list shows it red.
    prompts.clear();
    QPointer<PostedViewer> guard(viewer);
    viewer->ToolButton6Click();
    settle();
    EXPECT_TRUE(guard.isNull());
    // The reversal takes 30 from the stock of 10, leaving −20. It also takes the 60 back from the
    // supplier, whose balance returns to 1000.
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='M2'"), -20);
    EXPECT_DOUBLE_EQ(num("SELECT balance FROM provider WHERE id='P01'"), 1000);
    EXPECT_EQ(list->DBGrid1->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Again: refused.
    list->detail->click();
    settle();
    viewer = topLevel<PostedViewer>();
    ASSERT_NE(viewer, nullptr);
    prompts.clear();
    viewer->ToolButton6Click();
    // A second reversal still asks first, then refuses because the header is already marked
    // reversed.
    EXPECT_EQ(prompts.texts(), QStringList({"确实要冲数该单据吗?", "该单据已冲数,不能再冲数！"}));
}

TEST_F(ReceiptWindowTest, WarehouseRightShownAtThePost) {
    addOperator("302", "A", true, true);
    // Operator 302 has the document rights but no right on 五金仓. The post is therefore refused
    // after its question, the form stays open and nothing is posted.
    warehouseRight("302", "五金仓", false);
    login("302", "A");
    DocumentList* list = openList("M33");
    EntryForm* form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    form->Edit2->setText("P01");
    form->Edit12->setText("M2");
    form->Edit12KeyPress();
    form->ComboBox1->setCurrentText("五金仓");
    prompts.clear();
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "该操作员无权操作其它仓库资料！"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(count("SELECT count(*) FROM in_mlist WHERE pass=1"), 0);
}

} // namespace

namespace {

// The quantity sits in an open cell editor and has not yet reached the dataset. Leaving must
// commit it and save the header without looking up the unknown supplier.
TEST_F(ReceiptWindowTest, LeavingSavesTheCellBeingTypedWithoutAPartnerLookup) {
    DocumentList* list = openList("M33");
    EntryForm* form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    const QString key = form->Edit1->text();
    form->Edit2->setText("NOPE");   // no supplier has this code
    form->Edit12->setText("M1");
    QTest::keyClick(form->Edit12, Qt::Key_Return);
    settle();
    prompts.clear();
    // A quantity being typed into its cell, then 退回.
    const int col = form->DBGrid1->datasetModel()->columnOf("sl");
    // The line dataset's current row is the grid row, so the editor opens on the line just added.
    form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(form->lineDataset().current(), col));
    form->DBGrid1->edit(form->DBGrid1->currentIndex());
    // The open editor is a QLineEdit child of the viewport. Text set on it is still uncommitted.
    auto* cell = form->DBGrid1->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(cell);
    cell->setText("7");
    QPointer<EntryForm> alive(form);
    form->tool("ToolButton7")->click();
    settle();
    // No message appears: leaving does not look up "NOPE".
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_TRUE(!alive || !alive->isVisible());
    // The typed 7 reached in_mdetail, and the unknown code was stored as it stood.
    EXPECT_EQ(str("SELECT sl FROM in_mdetail WHERE mainintno=:p1", {{"p1", key}}), "7");
    EXPECT_EQ(str("SELECT customerid FROM in_mlist WHERE intno=:p1", {{"p1", key}}), "NOPE");
}

TEST_F(ReceiptWindowTest, AFormWhoseDocumentWasVoidedElsewhereSaysSoAndCloses) {
    DocumentList* list = openList("M33");
    EntryForm* form = newReceipt(list);
    ASSERT_NE(form, nullptr);
    const QString key = form->Edit1->text();
    // Another workstation voids the document and its next new document takes the number.
    kit::db::Connection other;
    other.open(con().path());
    documents::DocumentService elsewhere(other, purchasing::receipts(), op());
    ASSERT_TRUE(elsewhere.open(key));
    elsewhere.voidDocument(key, true);
    documents::DocumentService next(other, purchasing::receipts(), op());
    // create hands out the voided number again, so a header with this key exists once more, but it
    // is not this form's document.
    ASSERT_EQ(next.create(), key);
    const QString before = fingerprint();
    QPointer<EntryForm> alive(form);
    prompts.clear();
    form->Edit2->setText("P01");
    form->Edit9->setText("本站备注");
    // Refresh finds the form's document gone and shows the message, and the form closes. The
    // unchanged fingerprint shows the form wrote none of its typed values over the other document.
    form->tool("ToolButton3")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"该单据已被其他工作站作废或删除,不能再修改。\n本窗口将关闭。"}));
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_EQ(fingerprint(), before);
    EXPECT_TRUE(list->isEnabled());
}

} // namespace
