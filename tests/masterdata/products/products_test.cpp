// The product master: the picker write-back for every caller code, search with the grid-column
// fallback, marks, delete and clear-all with their questions, and the list window's rights.
#include "products_fixture.h"

#include "app/Openers.h"
#include "app/State.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/products/ProductWindows.h"
#include "masterdata/products/Products.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

using masterdata::Products;
using masterdata::TFrproduct;
using kit::ui::Button;

namespace {

// ProductsTest adds three products. Only TC-12 has stock (sl 120), and TC-120-LONGCODE has a
// 15-character code. The sort by code puts BB-7 first and TC-12 second.
class ProductsTest : public fabtest::ProductTest {
protected:
    void SetUp() override {
        ProductTest::SetUp();
        add({"0000000001", "TC-12", "玩具车", 24, 3.5, 6.8, 5.2, 4, 120, 60, 40, 30});
        add({"0000000002", "BB-7", "积木", 36, 1.25, 2.4, 2.1, 6, 0});
        add({"0000000003", "TC-120-LONGCODE", "遥控玩具车", 12, 9, 15, 13, 2, 0});
    }
    void selectAll() { Products(dm()).showAll(); }
};

// ------------------------------------------------------------------ picks

struct LineTable {
    // The caller code handed to openPicker, and the table whose line that caller writes.
    int code;
    const char* table;
};

class PickTest : public ProductsTest {
protected:
    // One line of table, with values that a pick overwrites or leaves, as the current row of ds.
    void openRow(kit::db::Dataset& ds, const char* table, const QString& columns, const QString& values) {
        // The table is emptied so that the inserted line is its only row, which line() then finds
        // by intno.
        con().execRaw(QString("DELETE FROM %1").arg(table));
        con().execRaw(QString("INSERT INTO %1 (intno, mainintno, %2) VALUES ('0000000001', 'H1', %3)").arg(table, columns, values));
        // The dataset is closed before its SQL and parameter change, then reopened on document H1.
        ds.close();
        ds.setSql(QString("SELECT * from %1 where mainintno=:p1").arg(table));
        ds.setParam("p1", "H1");
        ds.open();
    }
    // A document line (AQoutdetail) and an order line (Aqplandetail).
    void openLine(const char* table) {
        // The starting values differ from anything a pick writes, so every written column visibly
        // changes, while amount 123 and sl_s 5 show what is left alone.
        openRow(*dm().AQoutdetail, table, "sphh, spmc, sl, js, ss, sl_j, dj_w, dj_n, amount, sl_s",
                "'old', '旧', 9, 9, 9, 77, 9, 9, 123, 5");
    }
    void openOrderLine(const char* table) {
        openRow(*dm().Aqplandetail, table, "sphh, sl, js, sl_j, dj_w, dj_n, spnh, sl_in, amount", "'old', 9, 9, 77, 9, 9, 9, 3, 123");
    }
    // Reads from the database rather than the dataset, so only values that were posted count.
    QVariant line(const char* table, const char* column) {
        return con().scalar(QString("SELECT %1 FROM %2 WHERE intno='0000000001'").arg(column, table));
    }
    // Opens the list as the caller's picker, stands on the product and presses 选中.
    void pick(QWidget& caller, int code, const QString& product) {
        // For every code, the caller is disabled while the list is open. After 选中 the list closes
        // itself, the caller is enabled again and pickerCaller goes back to 0.
        QPointer<TFrproduct> list = TFrproduct::openPicker(dm(), &caller, code);
        ASSERT_TRUE(list);
        EXPECT_FALSE(caller.isEnabled());
        ASSERT_TRUE(dm().Aqproduct->locate("intno", product));
        list->tool("ToolButton7")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(list.isNull()) << "the list closes after the pick";
        EXPECT_TRUE(caller.isEnabled());
        EXPECT_EQ(app::state().pickerCaller, 0);
    }
};

// Each document caller writes its own line. sl_j gets the product's pieces per carton (24), dj_w
// gets the product's dj_j (3.5) and dj_n gets its dj_w (6.8); ss and sl are set to 0 and js to 1.
// Code 29, the samples table, sets sl_j and js to 0 instead.
TEST_F(PickTest, EachDocumentCallerWritesTheCurrentLine) {
    const LineTable cases[] = {{1, "outdetail"}, {2, "indetail"}, {5, "outbackdetail"},
                               {6, "inbackdetail"}, {29, "out_sdetail"}, {36, "bhdetail"}};
    QWidget caller;
    caller.show();
    for (const LineTable& c : cases) {
        SCOPED_TRACE(c.code);
        openLine(c.table);
        pick(caller, c.code, "0000000001");
        const bool samples = c.code == 29;
        EXPECT_EQ(line(c.table, "spintno").toString(), "0000000001");
        EXPECT_EQ(line(c.table, "sphh").toString(), "TC-12");
        EXPECT_EQ(line(c.table, "spmc").toString(), "玩具车");
        EXPECT_DOUBLE_EQ(line(c.table, "sl_j").toDouble(), samples ? 0 : 24);   // pieces per outer carton
        EXPECT_DOUBLE_EQ(line(c.table, "dj_w").toDouble(), 3.5);                // the cost price
        EXPECT_DOUBLE_EQ(line(c.table, "dj_n").toDouble(), 6.8);                // the export price, not the domestic one
        EXPECT_DOUBLE_EQ(line(c.table, "ss").toDouble(), 0);
        EXPECT_DOUBLE_EQ(line(c.table, "js").toDouble(), samples ? 0 : 1);
        EXPECT_DOUBLE_EQ(line(c.table, "sl").toDouble(), 0);
        // Columns a product pick does not write.
        EXPECT_DOUBLE_EQ(line(c.table, "amount").toDouble(), 123);
        EXPECT_DOUBLE_EQ(line(c.table, "sl_s").toDouble(), 5);
    }
}

// Code 10 writes whichever order table Aqplandetail is open on. It copies pieces per carton into
// sl_j and inner pieces into spnh, sets js to 1 and sl to 0, and leaves sl_in and amount alone.
TEST_F(PickTest, OrderLinesOfTheCustomerOrderAndTheCalculationSheet) {
    QWidget caller;
    caller.show();
    for (const char* table : {"plandetail", "plancompute"}) {
        SCOPED_TRACE(table);
        for (auto [product, code, carton, inner] : {std::tuple{"0000000002", "BB-7", 36.0, 6.0},
                                                    std::tuple{"0000000003", "TC-120-LONGCODE", 12.0, 2.0}}) {
            openOrderLine(table);
            pick(caller, 10, product);
            EXPECT_EQ(line(table, "spintno").toString(), product);
            // A code longer than the order line's 10 characters is kept whole.
            EXPECT_EQ(line(table, "sphh").toString(), code);
            EXPECT_DOUBLE_EQ(line(table, "sl_j").toDouble(), carton);
            EXPECT_DOUBLE_EQ(line(table, "spnh").toDouble(), inner);
            EXPECT_DOUBLE_EQ(line(table, "js").toDouble(), 1);
            EXPECT_DOUBLE_EQ(line(table, "sl").toDouble(), 0);
            EXPECT_DOUBLE_EQ(line(table, "sl_in").toDouble(), 3);
            EXPECT_DOUBLE_EQ(line(table, "amount").toDouble(), 123);
        }
        // These values come from the last product picked: its name, dj_j 9 into dj_w and dj_w 15
        // into dj_n.
        EXPECT_EQ(line(table, "spmc").toString(), "遥控玩具车");
        EXPECT_DOUBLE_EQ(line(table, "dj_w").toDouble(), 9);
        EXPECT_DOUBLE_EQ(line(table, "dj_n").toDouble(), 15);
    }
}

// These codes write neither a document line nor an order line, but the pick still closes the list
// and resets the code, as pick() checks.
TEST_F(PickTest, OtherCodesWriteNothingButStillCloseAndReset) {
    QWidget caller;
    caller.show();
    for (int code : {3, 9, 11, 25, 99}) {
        SCOPED_TRACE(code);
        openLine("outdetail");
        openOrderLine("plandetail");
        pick(caller, code, "0000000001");
        EXPECT_EQ(line("outdetail", "sphh").toString(), "old");
        EXPECT_EQ(line("plandetail", "sphh").toString(), "old");
    }
}

// With pickerCaller 0 the list counts as opened from the menu: a double click neither closes it
// nor writes anything.
TEST_F(PickTest, SelectFromTheMenuDoesNothing) {
    QWidget mainWindow;
    mainWindow.show();
    openLine("outdetail");
    app::state().pickerCaller = 0;
    auto* list = new TFrproduct(dm());
    list->setOpener(&mainWindow);
    QPointer<TFrproduct> guard(list);
    kit::ui::openModeless(&mainWindow, list);
    ASSERT_TRUE(dm().Aqproduct->locate("intno", "0000000001"));
    emit list->DBGrid1->gridDoubleClicked();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(line("outdetail", "sphh").toString(), "old");
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(mainWindow.isEnabled());
}

// Once the caller is hidden, a pick writes nothing but still closes the list and resets the code.
// The caller has no parent, so it is deleted here.
TEST_F(PickTest, APickAfterTheCallerClosedWritesNothing) {
    openLine("outdetail");
    auto* caller = new QWidget;
    caller->show();
    QPointer<TFrproduct> list = TFrproduct::openPicker(dm(), caller, 1);
    caller->hide();
    ASSERT_TRUE(dm().Aqproduct->locate("intno", "0000000001"));
    list->select();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(line("outdetail", "sphh").toString(), "old");
    EXPECT_EQ(app::state().pickerCaller, 0);
    delete caller;
}

// ------------------------------------------------------------------ search and marks

TEST_F(ProductsTest, SearchByOptionAndByTheGridColumn) {
    TFrproduct w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.formShow();
    kit::db::Dataset& ds = *dm().Aqproduct;
    EXPECT_EQ(ds.sql(), "SELECT * from product\norder by sphh");
    EXPECT_EQ(column(ds, "sphh"), QStringList({"BB-7", "TC-12", "TC-120-LONGCODE"}));
    w.Edit1->setText("12");
    w.search();
    EXPECT_EQ(column(ds, "sphh"), QStringList({"TC-12", "TC-120-LONGCODE"}));
    EXPECT_EQ(ds.param("p1").toString(), "%12%");

    // The option box emptied: the grid's column decides (品名 searches names, 备注 nothing).
    w.ComboBox1->setEditText(" ");
    w.Edit1->setText("玩具车");
    auto* model = w.DBGrid1->datasetModel();
    w.DBGrid1->setCurrentIndex(model->index(0, 2));
    w.search();
    EXPECT_EQ(column(ds, "sphh"), QStringList({"TC-12", "TC-120-LONGCODE"}));
    w.Edit1->setText("积");
    w.DBGrid1->setCurrentIndex(model->index(0, 22));
    w.search();
    EXPECT_EQ(column(ds, "sphh"), QStringList({"TC-12", "TC-120-LONGCODE"})) << "备注 leaves the list as it is";
    w.DBGrid1->setCurrentIndex(model->index(0, 1));
    w.Edit1->setText("BB");
    w.search();
    EXPECT_EQ(column(ds, "sphh"), QStringList({"BB-7"}));
    // A typed option that is none of the three leaves the list; 类别 searches 产品尺寸.
    w.ComboBox1->setEditText("尺码");
    w.Edit1->setText("");
    w.search();
    EXPECT_EQ(column(ds, "sphh"), QStringList({"BB-7"}));
    con().execRaw("UPDATE product SET spgg='30x20' WHERE intno='0000000002'");
    w.ComboBox1->setEditText("类别");
    w.Edit1->setText("x2");
    w.search();
    EXPECT_EQ(column(ds, "sphh"), QStringList({"BB-7"}));
}

// Row 1 is TC-12 (intno 0000000001). Space in column 0 flips its szbj and posts the change, and
// the row's text turns blue. markClick flips it back.
TEST_F(ProductsTest, MarksToggleSelectAllAndClear) {
    TFrproduct w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.formShow();
    kit::db::Dataset& ds = *dm().Aqproduct;
    auto* model = w.DBGrid1->datasetModel();
    // Space in the "选" column toggles the current row and posts it; the row turns blue.
    w.DBGrid1->setCurrentIndex(model->index(1, 0));
    QTest::keyClick(w.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(count("SELECT szbj FROM product WHERE intno='0000000001'"), 1);
    EXPECT_EQ(model->data(model->index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_NE(model->data(model->index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    w.markClick();
    EXPECT_EQ(count("SELECT szbj FROM product WHERE intno='0000000001'"), 0);

    w.N2->trigger();   // 选择所有商品
    EXPECT_EQ(count("SELECT COUNT(*) FROM product WHERE szbj=1"), 3);
    // Selecting all marks every row and then reopens the list with its ordered query.
    EXPECT_EQ(ds.sql(), "SELECT * from product\norder by sphh");   // its own query again
    ds.last();
    w.tool("ToolButton4")->click();   // 清除标记
    EXPECT_EQ(count("SELECT COUNT(*) FROM product WHERE szbj=1"), 0);
    // Clearing the marks reopens the list without the order clause and puts it on the first row.
    EXPECT_EQ(ds.sql(), "SELECT * from product");
    EXPECT_EQ(ds.current(), 0);
    EXPECT_EQ(ds.recordCount(), 3);

    // The wheel moves one row per step.
    auto wheel = [&](int dy) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.DBGrid1->viewport(), &e);
    };
    // A wheel step of -120 moves down one row, and +120 moves back up.
    wheel(-120);
    EXPECT_EQ(ds.current(), 1);
    wheel(120);
    EXPECT_EQ(ds.current(), 0);
}

TEST_F(ProductsTest, FormulaButtonTellsWhetherTheRowHasAFormula) {
    con().execRaw("UPDATE product SET phbj=1 WHERE intno='0000000002'");
    TFrproduct w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.formShow();
    auto* model = w.DBGrid1->datasetModel();
    // BB-7 has phbj=1 and sorts first, so row 0 shows 有配方; TC-12 in row 1 shows 无配方. A click
    // updates the caption.
    for (auto [row, caption] : {std::pair{0, "有配方"}, std::pair{1, "无配方"}}) {
        const QModelIndex idx = model->index(row, 3);
        w.DBGrid1->setCurrentIndex(idx);
        emit w.DBGrid1->clicked(idx);
        EXPECT_EQ(w.tool("ToolButton10")->text(), caption);
    }
}

TEST_F(ProductsTest, FormulaOfTheCurrentProductForRoleA) {
    QWidget mainWindow;
    mainWindow.show();
    auto* list = new TFrproduct(dm());
    list->setOpener(&mainWindow);
    kit::ui::openModeless(&mainWindow, list);
    ASSERT_TRUE(dm().Aqproduct->locate("intno", "0000000002"));
    // With rights "A ", ToolButton10 opens TFrdirections on the current product with formulaMode 7
    // and disables the list. Closing the editor resets the mode to 0 and enables the list again.
    app::state().operatorRights = "A ";
    list->tool("ToolButton10")->click();
    QWidget* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TFrdirections" && w->isVisible()) editor = w;
    ASSERT_TRUE(editor);
    EXPECT_EQ(app::state().formulaMode, 7);
    EXPECT_EQ(app::state().currentKey, "0000000002");
    EXPECT_FALSE(list->isEnabled());
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(app::state().formulaMode, 0);
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ------------------------------------------------------------------ delete and clear all

TEST_F(ProductsTest, DeleteAsksInOrderAndStopsAtEachRefusal) {
    addOperator("101", "pw", {4, 5, 6});
    addFormulaRow("directions", "0000000001", "0000000001", "M1", "螺丝");
    addFormulaRow("directions", "0000000002", "0000000002", "M1", "螺丝");
    con().execRaw("INSERT INTO outdetail (intno, spintno, sphh) VALUES ('0000000001', '0000000001', 'TC-12')");
    const QString stock = "该商品的库存量不为0,是否要删除?";
    const QString question = "确实要删除该产品及配方单吗?";
    const QString password = "请输入您的操作员密码,以防误操作...........";
    struct Case {
        const char* name;
        const char* op;
        const char* product;
        QList<Button> answers;
        std::optional<QString> typed;
        QStringList texts;
        bool deleted;
    };
    const QList<Case> cases = {
        {"not the administrator", "101", "0000000001", {}, std::nullopt, {"该用户无此权限！"}, false},
        {"stock question cancelled", "652", "0000000001", {Button::Cancel}, std::nullopt, {stock}, false},
        {"wrong password", "652", "0000000001", {Button::Ok, Button::Ok}, "nein", {stock, password, "输入操作员密码错误！"}, false},
        {"empty password", "652", "0000000002", {Button::Ok}, "", {password, "输入操作员密码错误！"}, false},
        {"last question cancelled", "652", "0000000002", {Button::Cancel}, "pw", {password, question}, false},
        {"no stock: password and question", "652", "0000000002", {Button::Ok}, "pw", {password, question}, true},
        {"stock: all three", "652", "0000000001", {Button::Ok, Button::Ok}, "pw", {stock, password, question}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loginAs(c.op);
        openAt(c.product);
        kit::ui::ScriptedPrompter p;
        for (Button b : c.answers) p.answer(b);
        // nullopt scripts no typed answer.
        p.answerText(c.typed);
        EXPECT_EQ(Products(dm()).removeCurrent(), c.deleted);
        QStringList seen;
        for (const kit::ui::PromptRecord& r : p.records) seen << r.text;
        EXPECT_EQ(seen, c.texts);
        for (const kit::ui::PromptRecord& r : p.records) {
            if (r.text == stock || r.text == question) { EXPECT_EQ(r.caption, "提示！"); }
        }
        const QString key(c.product);
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM product WHERE intno='%1'").arg(key)), c.deleted ? 0 : 1);
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM directions WHERE productid='%1'").arg(key)), c.deleted ? 0 : 1);
    }
    // Document lines that name a deleted product stay; the third product and its rows too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM outdetail"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM product"), 1);
}

// Clearing everything requires the administrator, then the right password, then passing the final
// question. It empties product and directions and leaves the product list open.
TEST_F(ProductsTest, ClearAllIsForTheAdministratorWithPasswordAndQuestion) {
    addOperator("101", "pw", {4, 5, 6});
    addFormulaRow("directions", "0000000001", "0000000001", "M1", "螺丝");
    const QString question = "请再次确认要清空所有资料吗?";
    {
        loginAs("101");
        kit::ui::ScriptedPrompter p;
        EXPECT_FALSE(Products(dm()).clearAll());
        EXPECT_EQ(p.texts(), QStringList({"该用户无权使用此功能！"}));
    }
    loginAs("652");
    {
        kit::ui::ScriptedPrompter p;
        p.answerText(QString("x"));
        EXPECT_FALSE(Products(dm()).clearAll());
        EXPECT_EQ(p.texts(), QStringList({"输入操作员密码错误！"}));
    }
    {
        kit::ui::ScriptedPrompter p;
        p.answerText(QString("pw"));
        p.answer(Button::Cancel);
        EXPECT_FALSE(Products(dm()).clearAll());
        EXPECT_EQ(p.texts(), QStringList({question}));
        EXPECT_EQ(p.lastRecord().caption, "提示！");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM product"), 3);
    {
        kit::ui::ScriptedPrompter p;
        p.answerText(QString("pw"));
        EXPECT_TRUE(Products(dm()).clearAll());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM product"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM directions"), 0);
    EXPECT_TRUE(dm().Aqproduct->isOpen());
}

// ------------------------------------------------------------------ the list window

TEST_F(ProductsTest, ListWindowCaptionsRightsAndSwitches) {
    addOperator("102", "pw", {4, 6});      // no permit5
    addOperator("103", "pw", {4, 5});      // no permit6
    using Case = fabtest::ListRightsCase;
    const QList<Case> cases = {
        {"652", true, true, {}, true, true, true},
        {"652", false, false, {6, 7, 21}, true, true, false},
        {"102", true, true, {}, false, true, true},
        {"103", true, true, {3, 4, 5, 6, 7}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.op).arg(c.zwbj).arg(c.probj).toStdString());
        // The config is updated before each window is built, because the window reads the flags
        // and rights when it is created or shown.
        con().exec("UPDATE config SET zwbj=:p1, probj=:p2", {{"p1", c.zwbj}, {"p2", c.probj}});
        loginAs(c.op);
        TFrproduct w(dm());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(w.windowTitle(), "产品资料");
        EXPECT_EQ(w.DBGrid1->toolTip(), "要模糊查找,先点击查找列");
        EXPECT_TRUE(w.StatusBar1->text().contains("双击“选择”列中的某行,可改变打印标记。"));
        EXPECT_TRUE(w.StatusBar1->text().contains("若要选取产品资料到某单据，单击“选中”或双击某行即可。"));
        QStringList captions;
        for (QAction* a : w.ToolBar1->actions())
            if (auto* b = qobject_cast<QToolButton*>(w.ToolBar1->widgetForAction(a))) captions << b->text();
        EXPECT_EQ(captions, QStringList({"  添加  ", "修改", "删除", "选中", "清除标记", "报价单", "月报表", "年报表", "查找",
                                         "产品配方", "返回"}));
        QStringList menu;
        for (QAction* a : w.PopupMenu1->actions()) menu << a->text();
        EXPECT_EQ(menu, QStringList({"产品配方单", "清空所有选择", "选择所有商品", "清空所有资料", "打印报价单(材积)"}));
        QStringList options;
        for (int i = 0; i < w.ComboBox1->count(); ++i) options << w.ComboBox1->itemText(i);
        EXPECT_EQ(options, QStringList({"货号", "品名", "类别"}));
        EXPECT_TRUE(w.ComboBox1->isEditable());
        w.formShow();
        QList<int> hidden;
        // Checks all 23 grid columns, 0 to 22.
        for (int i = 0; i < 23; ++i)
            if (w.DBGrid1->isColumnHidden(i)) hidden << i;
        EXPECT_EQ(hidden, c.hidden);
        for (const char* b : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4"})
            EXPECT_EQ(w.tool(b)->isEnabled(), c.canChange) << b;
        for (const char* b : {"ToolButton5", "ToolButton13", "ToolButton14"}) EXPECT_EQ(w.tool(b)->isEnabled(), c.canPrint) << b;
        EXPECT_TRUE(w.tool("ToolButton7")->isEnabled());   // picking stays
        EXPECT_TRUE(w.N4->isEnabled());
        EXPECT_EQ(w.N5->isVisible(), c.formula);
        auto* model = w.DBGrid1->datasetModel();
        EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "库存量");
        EXPECT_EQ(model->headerData(22, Qt::Horizontal).toString(), "备注");
        EXPECT_EQ(dm().Aqproduct->recordCount(), 3);
    }
}

// Without permit4, formShow shows the refusal and throws kit::Abort to stop the window from
// opening.
TEST_F(ProductsTest, ListWithoutViewRightCloses) {
    addOperator("104", "pw", {5, 6});
    loginAs("104");
    kit::ui::ScriptedPrompter p;
    TFrproduct w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_THROW(w.formShow(), kit::Abort);
    EXPECT_EQ(p.texts(), QStringList({"该用户无查看权限！"}));
}

// Menu code M21 opens the list maximized over the main window. It resets pickerCaller from 10 to
// 0, so the list is not a picker, and disables the main window until the list closes. Closing the
// list also closes Aqproduct. The registry is cleared at the end so that later tests start empty.
TEST_F(ProductsTest, MenuOpenerShowsTheListOverTheMainWindow) {
    app::OpenerRegistry::clear();
    masterdata::registerProductWindows();
    EXPECT_TRUE(app::OpenerRegistry::available("M21"));
    QWidget mainWindow;
    mainWindow.show();
    app::state().pickerCaller = 10;
    QPointer<QWidget> w = app::runOpener("M21", &mainWindow);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "TFrproduct");
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_EQ(dm().Aqproduct->sql(), "SELECT * from product\norder by sphh");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(dm().Aqproduct->isOpen());
    app::OpenerRegistry::clear();
}

} // namespace
