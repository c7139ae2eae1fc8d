// Customer orders on the document frame: an order entered at the keyboard from the list to its
// post, the refusals that keep production orders other documents rely on, void and leave, the
// posted viewer with its reversal and rights, the list's finds and the order print.
#include "planning_fixture.h"
#include "storedrow.h"

#include "../common/window_driver.h"
#include "app/Openers.h"
#include "app/State.h"
#include "documents/DocumentList.h"
#include "documents/engine/DocumentRights.h"
#include "documents/EntryForm.h"
#include "documents/PostedViewer.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/products/ProductWindows.h"
#include "masterdata/formula/FormulaWindows.h"
#include "masterdata/frame/MasterList.h"
#include "planning/CalculationWindow.h"
#include "planning/OrderFamily.h"
#include "planning/TrackingWindow.h"

#include <QMenu>
#include <QSet>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using documents::DocumentList;
using documents::EntryForm;
using documents::PostedViewer;

namespace {

class OrderWindowTest : public fabtest::PlanningTest, public fabtest::WindowDriver {
protected:
    void SetUp() override {
        PlanningTest::SetUp();
        con().execRaw("INSERT INTO customer (intno, id, name, persondeal, tel) VALUES ('000001', 'C01', '王记玩具', '王先生', '0769-1234')");
        showMainWindow([] {
            planning::registerPlanningWindows();
            masterdata::registerProductWindows();
            masterdata::partners::registerPartnerWindows();
        });
    }
    void TearDown() override {
        closeMainWindow();
        PlanningTest::TearDown();
    }
    DocumentList* openList() { return openItem<DocumentList>("M31"); }
    EntryForm* newOrder(DocumentList* list) { return openedBy<EntryForm>(list->ToolButton5); }
    // Opens the list's current row (entry form or viewer).
    template <class T>
    T* openCurrent(DocumentList* list, const QString& intno) {
        EXPECT_TRUE(dm().AQplanlist->locate("intno", intno));
        return openedBy<T>(list->detail);
    }
    QStringList listed() {
        QStringList out;
        kit::db::Dataset& ds = *dm().AQplanlist;
        ds.fetchAll();
        for (int r = 0; r < ds.fetchedCount(); ++r) out << ds.valueAt(r, ds.fieldByName("intno").index()).toString();
        return out;
    }
    // A double click on the line grid, and the product with that code picked in the product list.
    void pickProduct(EntryForm* form, const QString& sphh) {
        activate(form);
        form->DBGrid1DblClick();
        settle();
        auto* products = topLevel<masterdata::TFrproduct>();
        ASSERT_NE(products, nullptr);
        ASSERT_TRUE(dm().Aqproduct->locate("sphh", sphh));
        products->select();
        settle();
    }
    QString thisMonth(int serial) { return QDate::currentDate().toString("yyMM") + QString("J%1").arg(serial, 5, 10, QChar('0')); }
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(OrderWindowTest, OrderEnteredAtTheKeyboard) {
    addProduct("0000000001", "TY-001", "小熊");
    con().execRaw("UPDATE product SET sl_sw=24, dj_j=5, dj_w=9, spnh=4 WHERE sphh='TY-001'");
    DocumentList* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrplanlist");
    EXPECT_EQ(list->windowTitle(), "客户定货单");
    EXPECT_EQ(list->findbill->text(), "查找定单");
    EXPECT_EQ(list->ComboBox1->currentText(), "定货日期");
    EntryForm* form = newOrder(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrplandetail");
    EXPECT_EQ(form->windowTitle(), "定货明细单");
    EXPECT_EQ(toolCaptions(form->ToolBar1),
              QStringList({"ToolButton1=  新增&A  ", "ToolButton2=删除&D", "ToolButton3=刷新&R", "ToolButton4=过帐&O",
                           "ToolButton6=作废&C", "ToolButton8=生产跟踪单", "ToolButton5=生产算料单", "ToolButton9=打印",
                           "ToolButton7=退回&Q"}));
    const QString no = thisMonth(1);
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(form->Edit1->text(), no);
    EXPECT_EQ(form->box("Edit10")->text(), no);   // the own number starts as the order number
    EXPECT_EQ(form->box("Edit5")->text(), today);
    EXPECT_EQ(form->box("MaskEdit1")->text(), today);
    EXPECT_EQ(form->Edit2->text(), "");
    for (const auto& [box, caption] : QList<QPair<const char*, const char*>>{
             {"Edit1", "定货单号"}, {"Edit2", "客户号"}, {"Edit3", "客户名"}, {"Edit5", "定货日期"}, {"Edit10", "自定单号"},
             {"MaskEdit1", "出货日期"}, {"Edit11", "唛头"}, {"Edit9", "备注"}, {"Edit12", "货号"}})
        EXPECT_EQ(form->labelOf(form->box(box))->text(), QString::fromUtf8(caption)) << box;
    EXPECT_EQ(dm().Aqplandetail->recordCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);

    // The customer code, Enter: on to the own number; leaving the box looked the customer up.
    QTest::keyClicks(form->Edit2, "C01");
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), form->box("Edit10"));
    EXPECT_EQ(form->Edit3->text(), "王记玩具");
    EXPECT_EQ(form->Edit4->text(), "王先生");
    EXPECT_EQ(form->box("Edit10")->selectedText(), no);   // entered by Enter, its text is selected
    QTest::keyClicks(form->box("Edit10"), "PO-88");
    QTest::keyClick(form->box("Edit10"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->box("MaskEdit1"));
    QTest::keyClicks(form->box("MaskEdit1"), "2027/01/15x");   // only digits and "-"
    EXPECT_EQ(form->box("MaskEdit1")->text(), "20270115");
    form->box("MaskEdit1")->setText("2027-01-15");
    QTest::keyClick(form->box("MaskEdit1"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->box("Edit11"));
    QTest::keyClick(form->box("Edit11"), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), form->Edit12);

    // The product code, Enter: the line takes the product, the grid its cartons column.
    QTest::keyClicks(form->Edit12, "TY-001");
    QTest::keyClick(form->Edit12, Qt::Key_Return);
    settle();
    kit::db::Dataset& lines = *dm().Aqplandetail;
    EXPECT_EQ(lines.fieldByName("spmc").asString(), "小熊");
    EXPECT_DOUBLE_EQ(lines.fieldByName("js").asFloat(), 1);
    EXPECT_DOUBLE_EQ(lines.fieldByName("sl_j").asFloat(), 24);
    EXPECT_DOUBLE_EQ(lines.fieldByName("dj_n").asFloat(), 9);
    EXPECT_EQ(currentField(form->DBGrid1), "js");
    // Cartons, Enter: on to pieces per carton; Enter there adds a line.
    typeInCell(form->DBGrid1, "js", "3");
    EXPECT_EQ(currentField(form->DBGrid1), "sl_j");
    typeInCell(form->DBGrid1, "sl", "5");      // a typed total lasts until the next refresh
    form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(0, form->DBGrid1->datasetModel()->columnOf("sl_j")));
    QTest::keyClick(form->DBGrid1, Qt::Key_Return);
    settle();
    EXPECT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit12);
    form->ToolButton3Click();
    // The refresh: the header from the boxes and the customer, the totals; the line its total
    // (3 cartons of 24), the customer code and the order date.
    const QDate date = QDate::currentDate();
    EXPECT_TRUE(fabtest::rowHolds(con(), "planlist", "intno=:k", {{"k", no}},
                                  {{"customerintno", "C01"}, {"customerid", "C01"}, {"customername", "王记玩具"},
                                   {"tel", "0769-1234"}, {"persondeal", "王先生"}, {"billdate", date}, {"djh", "PO-88"},
                                   {"outdate", QDate(2027, 1, 15)}, {"hjsl", 72}, {"hjjs", 3}, {"pass", false}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "sphh='TY-001'", {},
                                  {{"mainintno", no}, {"spintno", "0000000001"}, {"spmc", "小熊"}, {"spnh", 4}, {"js", 3},
                                   {"sl_j", 24}, {"sl", 72}, {"dj_w", 5}, {"dj_n", 9}, {"customer", "C01"}, {"billdate", date}}));

    // Post: one question; the order and its line are marked, the empty line goes.
    prompts.clear();
    QPointer<EntryForm> guard(form);
    form->tool("ToolButton4")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?"}));
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(count("SELECT count(*) FROM plandetail"), 1);
    EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "sphh='TY-001'", {}, {{"pass", true}, {"customer", "C01"}, {"billdate", date}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "planlist", "intno=:k", {{"k", no}}, {{"pass", true}, {"cancel", false}}));
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(listed(), QStringList({no}));
    EXPECT_EQ(list->DBGrid1->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
}

// A code as wide as its column, entered by code, shows whole in the grid; the code box takes no
// more than the line's code column holds; a longer product code picked into a line widens the
// column so that it shows whole too.
TEST_F(OrderWindowTest, CodesShowWholeInTheGrid) {
    addProduct("0000000001", "WMB2001-WW", "小熊");
    addProduct("0000000002", "MWB2001-00001WW", "大熊");
    DocumentList* list = openList();
    EntryForm* form = newOrder(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Edit12->maxLength(), 10);   // plandetail.sphh
    QTest::keyClicks(form->Edit12, "WMB2001-WWX");
    EXPECT_EQ(form->Edit12->text(), "WMB2001-WW");
    QTest::keyClick(form->Edit12, Qt::Key_Return);
    settle();
    EXPECT_EQ(str("SELECT sphh FROM plandetail WHERE mainintno='" + form->key() + "'"), "WMB2001-WW");
    kit::ui::DbGrid* g = form->DBGrid1;
    const int code = g->datasetModel()->columnOf("sphh");
    const int number = g->datasetModel()->columnOf("intno");
    EXPECT_GE(g->columnWidth(code), g->textPixels("WMB2001-WW"));
    EXPECT_GE(g->columnWidth(number), g->textPixels("0000000001"));
    const int before = g->columnWidth(code);
    // A product code longer than the line's column, picked: stored whole and shown whole.
    form->ToolButton1Click();
    settle();
    pickProduct(form, "MWB2001-00001WW");
    EXPECT_EQ(count("SELECT count(*) FROM plandetail WHERE sphh='MWB2001-00001WW'"), 1);
    EXPECT_GT(g->columnWidth(code), before);
    EXPECT_GE(g->columnWidth(code), g->textPixels("MWB2001-00001WW"));
}

TEST_F(OrderWindowTest, MessagesOfTheEntryForm) {
    DocumentList* list = openList();
    EntryForm* form = newOrder(list);
    ASSERT_NE(form, nullptr);
    // An unknown customer stops the refresh and the post.
    form->Edit2->setText("X9");
    prompts.clear();
    form->ToolButton3Click();
    EXPECT_EQ(prompts.texts(), QStringList({"查无此客户号！"}));
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts().mid(1), QStringList({"确实要过帐吗?", "查无此客户号！"}));
    EXPECT_EQ(count("SELECT count(*) FROM planlist WHERE pass=1"), 0);
    form->Edit2->clear();
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "没有选取客户,不能过帐！"}));
    // An unknown product code; the grid's double click on a line without product opens the
    // product list; deleting on an empty grid.
    prompts.clear();
    QTest::keyClicks(form->Edit12, "NOPE");
    QTest::keyClick(form->Edit12, Qt::Key_Return);
    EXPECT_EQ(prompts.texts(), QStringList({"查无此货号！"}));
    EXPECT_EQ(form->Edit12->selectedText(), "NOPE");
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton2Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要删除记录吗?"}));
    prompts.clear();
    form->ToolButton2Click();
    EXPECT_EQ(prompts.texts(), QStringList({"明细表为空,不能删除或修改"}));
    // A delivery date that is no date is an error, and nothing is written.
    form->Edit2->setText("C01");
    form->box("MaskEdit1")->setText("2027-13-45");
    form->ToolButton1Click();
    form->ToolButton3Click();
    ASSERT_EQ(reported().size(), 1);
    EXPECT_EQ(reported().first(), "'2027-13-45' 不是有效的日期");
}

TEST_F(OrderWindowTest, ProductionOrdersOtherDocumentsUseAreKept) {
    addToys();
    con().execRaw("UPDATE plandetail SET sl_in=20 WHERE intno='0000000001'");
    DocumentList* list = openList();
    EntryForm* form = openCurrent<EntryForm>(list, fabtest::kOrder);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Edit1->text(), fabtest::kOrder);
    EXPECT_EQ(form->box("Edit10")->text(), fabtest::kOrder);
    EXPECT_EQ(form->box("Edit5")->text(), "2026-12-03");
    // Opening an order does not refresh it: the stale total of the first line stays.
    EXPECT_DOUBLE_EQ(num("SELECT sl FROM plandetail WHERE intno='0000000001'"), 7);

    // The line with progress is not deleted, nor is the order voided.
    dm().Aqplandetail->locate("intno", "0000000001");
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton2Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要删除记录吗?", "生产单0000000001已有入库或发货数量,不能删除！"}));
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton6Click();
    EXPECT_EQ(prompts.texts(), QStringList({"单据确实要废弃吗?", "生产单0000000001已有入库或发货数量,该定货单不能作废！"}));
    EXPECT_EQ(count("SELECT count(*) FROM plandetail WHERE mainintno='2612J00001'"), 3);
    // A line quoted by a posted finished-goods receipt is kept too; one without either goes.
    con().execRaw("INSERT INTO indetail (intno, mainintno, djh, pass) VALUES ('0000000001', '0000000001', '0000000002', 1)");
    dm().Aqplandetail->locate("intno", "0000000002");
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton2Click();
    EXPECT_EQ(prompts.texts().last(), "生产单0000000002已被已过帐的产品入仓单引用,不能删除！");
    dm().Aqplandetail->locate("intno", "0000000003");
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton2Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要删除记录吗?"}));
    EXPECT_EQ(count("SELECT count(*) FROM plandetail WHERE intno='0000000003'"), 0);
    form->ToolButton7Click();
    settle();

    // An order without progress is voided; opened from the list it gives no number back.
    con().execRaw("UPDATE nextno SET intno='2612000003' WHERE tablename='planlist'");
    form = openCurrent<EntryForm>(list, fabtest::kOther);
    ASSERT_NE(form, nullptr);
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton6Click();
    settle();
    EXPECT_EQ(count("SELECT count(*) FROM planlist WHERE intno='2612J00002'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM plandetail WHERE mainintno='2612J00002'"), 0);
    EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename='planlist'"), "2612000003");
}

TEST_F(OrderWindowTest, VoidGivesTheNumberBackAndLeaveKeepsAnEmptyOrder) {
    con().exec("UPDATE nextno SET intno=:p1 WHERE tablename='planlist'", {{"p1", QDate::currentDate().toString("yyMM") + "000007"}});
    DocumentList* list = openList();
    EntryForm* form = newOrder(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Edit1->text(), thisMonth(7));
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton6Click();
    settle();
    EXPECT_EQ(count("SELECT count(*) FROM planlist"), 0);
    form = newOrder(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Edit1->text(), thisMonth(7));   // the same number again
    // Left without a product: its blank line goes at the close, the header stays.
    form->Edit9->setText("样品单");
    prompts.clear();
    form->ToolButton7Click();
    settle();
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(str("SELECT remark FROM planlist"), "样品单");
    EXPECT_EQ(count("SELECT count(*) FROM plandetail"), 0);
    // Opened again it has no line: leaving shows so and leaves the header as it stands.
    form = openCurrent<EntryForm>(list, thisMonth(7));
    ASSERT_NE(form, nullptr);
    form->Edit9->setText("改了");
    form->ToolButton7Click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"该单据为空白单据！"}));
    EXPECT_EQ(str("SELECT remark FROM planlist"), "样品单");
}

TEST_F(OrderWindowTest, ReversalInThePostedViewer) {
    addToys();
    con().execRaw("UPDATE planlist SET pass=1, mark='MK-1', outdate='2027-01-20' WHERE intno='2612J00001'");
    con().execRaw("UPDATE plandetail SET pass=1, sl_in=5, djh='' WHERE mainintno='2612J00001'");
    addOperator("301", "x", {7});   // changes lines, no prices
    loginAs("301", "乙");
    app::state().operatorRights = "B";
    DocumentList* list = openList();
    auto* viewer = openCurrent<PostedViewer>(list, fabtest::kOrder);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), "Tfrfplandetail");
    EXPECT_EQ(viewer->windowTitle(), "定货明细单(已过帐)");
    EXPECT_EQ(toolCaptions(viewer->ToolBar1),
              QStringList({"ToolButton5=冲数&C", "ToolButton1=生产跟踪单", "ToolButton2=生产算料单", "ToolButton3=打印",
                           "ToolButton7=退回&Q"}));
    EXPECT_EQ(viewer->labelOf(viewer->Edit1)->text(), "流水号");
    EXPECT_EQ(viewer->box("Edit6")->text(), "2027-01-20");
    EXPECT_EQ(viewer->labelOf(viewer->box("Edit6"))->text(), "出货日期");
    EXPECT_EQ(viewer->box("Edit10")->text(), fabtest::kOrder);
    EXPECT_EQ(viewer->labelOf(viewer->box("Edit10"))->text(), "定单号");
    EXPECT_EQ(viewer->box("Edit11")->text(), "MK-1");
    // Without permit8 only the price is hidden: print and reversal stay.
    kit::ui::DbGrid* g = viewer->DBGrid1;
    EXPECT_TRUE(g->isColumnHidden(g->datasetModel()->columnOf("dj_n")));
    EXPECT_FALSE(g->isColumnHidden(g->datasetModel()->columnOf("sl_in")));
    EXPECT_TRUE(viewer->tool("ToolButton3")->isEnabled());
    EXPECT_TRUE(viewer->tool("ToolButton5")->isEnabled());

    // No question; the progress stays.
    QPointer<PostedViewer> guard(viewer);
    viewer->tool("ToolButton5")->click();
    settle();
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(str("SELECT pass || cancel FROM planlist WHERE intno='2612J00001'"), "11");
    EXPECT_EQ(str("SELECT group_concat(cancel) FROM plandetail WHERE mainintno='2612J00001'"), "1,1,1");
    EXPECT_DOUBLE_EQ(num("SELECT sum(sl_in) FROM plandetail WHERE mainintno='2612J00001'"), 15);
    EXPECT_EQ(list->DBGrid1->model()->index(listed().indexOf(fabtest::kOrder), 0).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    viewer = openCurrent<PostedViewer>(list, fabtest::kOrder);
    ASSERT_NE(viewer, nullptr);
    viewer->ToolButton6Click();
    EXPECT_EQ(prompts.texts(), QStringList({"该单据已冲数,不能再冲数！"}));
    viewer->ToolButton7Click();
    settle();
    // An order without customer code is refused.
    con().execRaw("UPDATE planlist SET pass=1, customerintno='' WHERE intno='2612J00002'");
    dm().AQplanlist->refresh();
    viewer = openCurrent<PostedViewer>(list, fabtest::kOther);
    ASSERT_NE(viewer, nullptr);
    prompts.clear();
    viewer->ToolButton6Click();
    EXPECT_EQ(prompts.texts(), QStringList({"没有选取客户,不能冲数！"}));
}

TEST_F(OrderWindowTest, ProductPickerAndCustomerPickerWriteIntoTheOrder) {
    addToys();
    con().execRaw("UPDATE product SET sl_sw=12, dj_w=3.5 WHERE sphh='TY-002'");
    con().exec("UPDATE nextno SET intno=:p1 WHERE tablename='planlist'", {{"p1", QDate::currentDate().toString("yyMM") + "000050"}});
    DocumentList* list = openList();
    EntryForm* form = newOrder(list);
    ASSERT_NE(form, nullptr);
    // The customer list (caller 10) writes the code into Edit2.
    form->Edit2DblClick();
    settle();
    auto* customers = topLevel<masterdata::MasterList>();
    ASSERT_NE(customers, nullptr);
    EXPECT_FALSE(form->isEnabled());
    ASSERT_TRUE(dm().Aqcustomer->locate("id", "C01"));
    customers->select();
    settle();
    EXPECT_EQ(form->Edit2->text(), "C01");
    // The product list writes the product into the current line.
    pickProduct(form, "TY-002");
    EXPECT_EQ(str("SELECT sphh || '|' || spmc || '|' || js || '|' || sl_j || '|' || dj_n FROM plandetail WHERE mainintno='" +
                  form->key() + "'"),
              "TY-002|小狗|1.0|12.0|3.5");
    form->ToolButton3Click();
    EXPECT_DOUBLE_EQ(num("SELECT hjsl FROM planlist WHERE intno='" + form->key() + "'"), 12);
}

TEST_F(OrderWindowTest, TrackingSheetCalculationAndFormulaFromTheOrder) {
    addToys();
    DocumentList* list = openList();
    EntryForm* form = openCurrent<EntryForm>(list, fabtest::kOrder);
    ASSERT_NE(form, nullptr);
    // The tracking sheet of the current production order, after a refresh.
    dm().Aqplandetail->locate("intno", "0000000002");
    QString sheet;
    whenModalShows([&](QWidget* w) {
        if (auto* t = qobject_cast<planning::TFrplandetail2*>(w)) sheet = t->windowTitle() + "|" + dm().AQplanlist->fieldByName("intno").asString();
    });
    form->tool("ToolButton8")->click();
    flush();
    EXPECT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(sheet.endsWith("|2612J00001")) << sheet.toStdString();
    EXPECT_DOUBLE_EQ(num("SELECT sl FROM plandetail WHERE intno='0000000001'"), 100);   // refreshed first
    // The calculation, then its results window.
    QString results;
    whenModalShows([&](QWidget* w) {
        if (auto* r = qobject_cast<planning::TFrpmaterial*>(w)) results = r->Edit5->text();
    });
    form->tool("ToolButton5")->click();
    flush();
    EXPECT_EQ(results, fabtest::kOrder);
    EXPECT_GT(count("SELECT count(*) FROM plandetail3 WHERE mainid1='2612J00001'"), 0);
    // The formula of the current line's product, without blocking.
    dm().Aqplandetail->locate("intno", "0000000001");
    auto* menu = form->findChild<QMenu*>("PopupMenu2");
    ASSERT_NE(menu, nullptr);
    QAction* formula = form->findChild<QAction*>("N1");
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->text(), "显示配方单");
    formula->trigger();
    settle();
    auto* view = topLevel<masterdata::formula::TFrfdirections>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isModal());
    EXPECT_EQ(dm().AQdirections->recordCount(), 2);
}

// The order entry's rights: which columns and commands each operator gets, through the family
// description and through the window. Without permit7 the quantities and the price stay as they
// are; without permit8 the price is hidden; post and print stay in every case.
struct OrderRightsCase {
    const char* op;     // operator number; "652" is the administrator
    QList<int> grants;  // data rights of a non-administrator
    bool zwbj;          // accounting switch
    bool changes;       // add, delete, refresh and void usable; js, sl_j, sl and dj_n editable
    bool price;         // the price column shown
};
const OrderRightsCase kOrderRights[] = {
    {"301", {7, 8}, true, true, true},
    {"302", {7}, true, true, false},
    {"303", {8}, true, false, true},
    {"304", {}, true, false, false},
    {"652", {}, true, true, true},
    {"301", {7, 8}, false, true, false},   // accounting off hides the price for everybody
    {"652", {}, false, true, false},
};

TEST(OrderRights, FamilyDescriptionLocksQuantitiesAndPriceWithoutPermit7) {
    const documents::Family& f = planning::customerOrders();
    for (const OrderRightsCase& c : kOrderRights) {
        SCOPED_TRACE(std::string(c.op) + (c.zwbj ? " zwbj" : " no zwbj"));
        documents::RightsInput in;
        in.admin = QString(c.op) == "652";
        in.permit7 = c.grants.contains(7);
        in.permit8 = c.grants.contains(8);
        in.accounting = c.zwbj;
        const documents::EntryAccess a = documents::entryAccess(f, in);
        EXPECT_EQ(a.changeLines, c.changes);
        EXPECT_EQ(a.lockedColumns, c.changes ? QStringList() : QStringList({"js", "sl_j", "sl", "dj_n"}));
        EXPECT_EQ(a.moneyColumns, c.price);
        EXPECT_TRUE(a.post);
        EXPECT_TRUE(a.print);
    }
}

TEST_F(OrderWindowTest, SwitchesAndRightsOfTheEntryForm) {
    addToys();
    con().execRaw("UPDATE config SET probj=0");
    QSet<QString> added;
    for (const OrderRightsCase& c : kOrderRights)
        if (QString(c.op) != "652" && !added.contains(c.op)) {
            addOperator(c.op, "x", c.grants);
            added << c.op;
        }
    for (const OrderRightsCase& c : kOrderRights) {
        SCOPED_TRACE(std::string(c.op) + (c.zwbj ? " zwbj" : " no zwbj"));
        con().exec("UPDATE config SET zwbj=:p1", {{"p1", c.zwbj}});
        loginAs(c.op, "乙");
        app::state().operatorRights = "B";
        DocumentList* list = openList();
        EntryForm* form = openCurrent<EntryForm>(list, fabtest::kOrder);
        ASSERT_NE(form, nullptr);
        // Without the management mode the calculation and the formula view are hidden.
        EXPECT_FALSE(form->toolVisible("ToolButton5"));
        form->findChild<QMenu*>("PopupMenu2")->aboutToShow();
        EXPECT_FALSE(form->findChild<QAction*>("N1")->isVisible());
        for (const char* b : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton6"})
            EXPECT_EQ(form->tool(b)->isEnabled(), c.changes) << b;
        // Post and print stay in every case.
        for (const char* b : {"ToolButton4", "ToolButton9", "ToolButton8", "ToolButton7"}) EXPECT_TRUE(form->toolUsable(b)) << b;
        kit::ui::DbGrid* g = form->DBGrid1;
        const kit::ui::DatasetModel* m = g->datasetModel();
        EXPECT_EQ(g->isColumnHidden(m->columnOf("dj_n")), !c.price);
        for (const char* col : {"js", "sl_j", "sl", "dj_n"}) EXPECT_EQ(m->column(m->columnOf(col)).readOnly, !c.changes) << col;
        // The customer's item code and the remark stay open to every operator.
        for (const char* col : {"spgg", "remark1"}) EXPECT_FALSE(m->column(m->columnOf(col)).readOnly) << col;
        form->ToolButton7Click();
        settle();
        list->close();
        settle();
    }
}

TEST_F(OrderWindowTest, ListFindsByPaddedAndOwnNumbers) {
    addToys();
    addOrder({"0000000015"});
    con().execRaw("UPDATE planlist SET djh='PO-77' WHERE intno='2612J00002'");
    DocumentList* list = openList();
    struct Case {
        const char* mode;
        const char* text;
        QStringList found;
        const char* shown;
    };
    const Case cases[] = {
        {"定货单号", "2612J00001", {fabtest::kOrder}, "2612J00001"},
        {"定货单号", "15", {"0000000015"}, "0000000015"},
        {"定货单号", "", {fabtest::kOrder, fabtest::kOther, "0000000015"}, "0000000000"},
        {"自定单号", "PO-77", {fabtest::kOther}, "PO-77"},
        {"客户名", "王记", {fabtest::kOrder, fabtest::kOther, "0000000015"}, "王记"},
        {"定货日期", "2026-12-03", {fabtest::kOrder, fabtest::kOther, "0000000015"}, "2026-12-03"},
        {"定货日期", "", {fabtest::kOrder, fabtest::kOther, "0000000015"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.text);
        list->ComboBox1->setCurrentText(c.mode);
        list->Edit12->setText(c.text);
        list->findbillClick();
        EXPECT_EQ(listed(), c.found);
        EXPECT_EQ(list->Edit12->text(), c.shown);
    }
    list->ComboBox1->setCurrentText("定货日期");
    list->Edit12->setText("2026-13-01");
    list->findbillClick();
    EXPECT_EQ(prompts.texts(), QStringList({"2026-13-01是无效日期!"}));
}

TEST_F(OrderWindowTest, OrderPrintReadsBackFromPdf) {
    if (!havePdfText()) GTEST_SKIP() << "pdftotext is not installed";
    addToys();
    con().execRaw("UPDATE planlist SET pass=1, tel='0769-1234', outdate='2027-01-20' WHERE intno='2612J00001'");
    con().execRaw("UPDATE plandetail SET pass=1, spgg='K-7', remark1='红色' WHERE intno='0000000001'");
    capturePrints();
    pdfPath = path("order.pdf");
    DocumentList* list = openList();
    auto* viewer = openCurrent<PostedViewer>(list, fabtest::kOrder);
    ASSERT_NE(viewer, nullptr);
    viewer->tool("ToolButton3")->click();
    ASSERT_EQ(captions, QStringList{"Tuvaro打印预览"});
    QString flat;
    for (const QStringList& w : fabtest::wordLines(fabtest::pdfText(pdfPath))) flat += w.join(' ') + '\n';
    for (const char* e : {"东莞市长安玩具厂定货单", "广东省东莞市长安镇振安路18号", "定货单号:2612J00001", "客户编号:C01",
                          "电话:0769-1234", "定货日期:2026-12-03", "交货日期:2027-01-20", "第1页",
                          "货号 品名 箱数 数量/箱 数量 客户货号 备注", "TY-001 小熊 10 10 7 K-7 红色", "TY-002 小狗 5 10 50"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(e))) << e << "\n" << flat.toStdString();
    EXPECT_FALSE(flat.contains("TY-001 小熊 1 3 3"));   // the other order's line
}

} // namespace
