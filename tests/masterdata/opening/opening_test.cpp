// Opening balances: the five lists and their editors, the finds, the character filters of the
// value boxes, the derived opening quantity, the prints, rows without key, the mark toggle, and
// the opening values reaching the books through the system initialisation.
#include "../windows_fixture.h"
#include "storedrow.h"

#include "app/Settings.h"
#include "app/maintenance/Closings.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/opening/OpeningPrints.h"
#include "masterdata/opening/OpeningWindows.h"
#include "masterdata/reports/PreviewHook.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

using namespace masterdata;
using namespace masterdata::opening;

namespace {

// Seeds two customers, one supplier, two extra accounts, three products and two materials for the
// opening lists to show, find, edit and print.
class OpeningTest : public fabtest::ListWindowTest {
protected:
    // The base fixture must run first, since the inserts below go through its connection.
    void SetUp() override {
        ListWindowTest::SetUp();
        // C1 carries a balance of 500 and C2 none; the customer print later expects C1 listed and
        // C2 left out.
        con().execRaw("INSERT INTO customer (intno, id, name, tel, balance) VALUES ('000001', 'C1', '王记', '0769-1', 500)");
        con().execRaw("INSERT INTO customer (intno, id, name, tel, balance) VALUES ('000002', 'C2', '李氏商行', '0769-2', 0)");
        con().execRaw("INSERT INTO provider (intno, id, name, tel, balance) VALUES ('0000000001', 'P1', '五金行', '020-1', 300)");
        // These accounts take keys 2 and 3, because key 0000000001 is the delivered account 101
        // that the tests enter and find.
        con().execRaw("INSERT INTO bank (intno, id, name, accno) VALUES ('0000000002', '1010', '备用金', '6222')");
        con().execRaw("INSERT INTO bank (intno, id, name, accno) VALUES ('0000000003', '201', '工行', '9555')");
        // The three products differ in one thing each: 120 has no opening stock (rest 0), 12A has
        // rest 15, and 312 has rest 8 but width 0. The opening find and the product print tell
        // them apart by this.
        con().execRaw("INSERT INTO product (intno, sphh, spmc, spgg, sl, rest, l, w, h, sptj) "
                      "VALUES ('0000000001', '120', '小熊', '大', 77, 0, 60, 40, 50, 9)");
        con().execRaw("INSERT INTO product (intno, sphh, spmc, sl, rest, l, w, h, sptj) "
                      "VALUES ('0000000002', '12A', '大熊猫', 0, 15, 60, 40, 50, 9)");
        con().execRaw("INSERT INTO product (intno, sphh, spmc, sl, rest, l, w, h, sptj) "
                      "VALUES ('0000000003', '312', '熊仔', 0, 8, 60, 0, 50, 9)");
        // M1's second number, 40, is the one the material editor shows in Edit1 as "40.00" and
        // multiplies by; M2 has 0 in that place.
        addMaterial({"0000000001", "M1", "螺丝", "五金仓", 0.5, 40, 999});
        addMaterial({"0000000002", "M2", "布料", "原料仓", 2, 0, 8});
        con().execRaw("UPDATE material SET weight=5 WHERE intno='0000000001'");
        con().execRaw("UPDATE material SET weight=3, rest=6 WHERE intno='0000000002'");
    }
    // The list of a member, shown (materials and products find on opening), standing on a row.
    OpeningList* openList(Member m) {
        // Reopens the member's shared dataset over the whole table, so every seeded row is visible
        // whatever an earlier test left in it.
        kit::db::Dataset* ds = dm().dataset(member(m).list.dataset);
        ds->close();
        ds->setSql("SELECT * from " + member(m).list.table);
        ds->open();
        auto* l = new OpeningList(dm(), m);
        l->show();
        return l;
    }
    // Enters values on the row whose key is intno through the editor, as the operator does.
    void enter(Member m, const QString& intno, const QList<std::pair<QString, QString>>& boxes, const QString& leaveBox = {}) {
        OpeningList* l = openList(m);
        // The editor reads the list's current row, so the cursor must stand on the key before
        // makeEditor.
        ASSERT_TRUE(l->dataset()->locate("intno", intno)) << intno.toStdString();
        // makeEditor returns nullptr on an empty list, as EditorStepsThroughTheList checks, hence
        // the assertion.
        ValueEdit* e = l->makeEditor();
        ASSERT_NE(e, nullptr);
        e->showRecord();
        for (const auto& [box, text] : boxes) e->box(box)->setText(text);
        // leave runs the editor's handling of focus leaving a box. For a material, leaving Edit6
        // derives the quantity before the save.
        if (!leaveBox.isEmpty()) e->leave(leaveBox);
        e->saveClick();
        // The editor belongs to the caller and is deleted before the list closes.
        delete e;
        l->close();
        flush();
    }
    QStringList ids(kit::db::Dataset& ds, const char* field = "id") { return fabtest::columnOf(ds, field); }
};

// The opening values entered through the editors land only in the opening columns (rest,
// quantity_b, weight_b, accno). The running columns (balance, sl, quantity, weight) change only
// when systemInitialisation runs, and this test checks both stages.
TEST_F(OpeningTest, OpeningValuesReachTheBooksOnlyThroughTheInitialisation) {
    enter(Member::Customer, "000001", {{"Edit5", "-120.5"}});          // a receivable in credit
    enter(Member::Supplier, "0000000001", {{"Edit5", "350.75"}});      // a payable with decimals
    enter(Member::Bank, "0000000001", {{"Edit4", "6222-01"}, {"Edit5", "1000"}});   // the delivered cash account
    enter(Member::Product, "0000000001", {{"Edit5", "240"}});
    // Leaving Edit6 multiplies the weight by M1's 40: 12.5 × 40 = 500, which then shows as
    // quantity_b and rest.
    enter(Member::Material, "0000000001", {{"Edit6", "12.5"}}, "Edit6");   // 12.5 jin x 40 = 500 pieces
    // With no box left, the typed quantity 30 is saved as it stands and no derivation runs.
    enter(Member::Material, "0000000002", {{"Edit5", "30"}, {"Edit6", "2"}});
    // No save may have reported an error, or the checks below would be comparing partial writes.
    ASSERT_TRUE(reported().isEmpty()) << reported().join("; ").toStdString();

    struct Row {
        const char* table;
        const char* where;
        fabtest::StoredColumns columns;
    };
    // Each row named by table and where clause must hold the listed column values; other columns
    // are not checked.
    auto expectRows = [&](const QVector<Row>& rows) {
        for (const Row& r : rows) EXPECT_TRUE(fabtest::rowHolds(con(), r.table, r.where, {}, r.columns));
    };
    // Entered, the opening values change no running value. The opening quantity is also the
    // rest the initialisation restores the stock from.
    expectRows({{"customer", "id='C1'", {{"rest", -120.5}, {"balance", 500}}},
                {"provider", "id='P1'", {{"rest", 350.75}, {"balance", 300}}},
                {"bank", "id='101'", {{"accno", "6222-01"}, {"rest", 1000}, {"balance", 0}}},
                {"product", "sphh='120'", {{"rest", 240}, {"sl", 77}}},
                {"material", "id='M1'", {{"quantity_b", 500}, {"weight_b", 12.5}, {"rest", 500}, {"quantity", 999}, {"weight", 5}}},
                {"material", "id='M2'", {{"quantity_b", 30}, {"weight_b", 2}, {"rest", 30}, {"quantity", 8}, {"weight", 3}}}});

    // Queues the password answer for the prompt the initialisation asks.
    prompts.answerText("pw");
    // The date is passed in, so the run does not depend on today's date.
    ASSERT_TRUE(app::maintenance::systemInitialisation(dm(), QDate(2026, 1, 5)));
    EXPECT_EQ(prompts.texts().last(), "初始化完成，请到数据维护中进行数据整理。");
    // Without pieces per jin the weight of M2 is not derived: it stays as it was.
    expectRows({{"customer", "id='C1'", {{"balance", -120.5}}},
                {"provider", "id='P1'", {{"balance", 350.75}}},
                {"bank", "id='101'", {{"balance", 1000}}},
                {"product", "sphh='120'", {{"sl", 240}}},
                {"product", "sphh='12A'", {{"sl", 15}}},
                {"material", "id='M1'", {{"quantity", 500}, {"weight", 12.5}}},
                {"material", "id='M2'", {{"quantity", 30}, {"weight", 3}}}});
}

// Each case starts from an empty list ("where 1=0"). A refused find then shows as a list still
// empty, and a successful one as exactly the expected rows.
TEST_F(OpeningTest, FindsByMember) {
    struct Case {
        Member member;
        const char* option;
        const char* text;
        int gridColumn;
        const char* field;
        QStringList expected;   // in the list's order; empty with found=false: no find
        bool ordered;
        bool found = true;
    };
    // "初值非0" keeps rows with a nonzero opening value: 12A (rest 15) and 312 (rest 8) but not 120
    // (rest 0), and M2 only. Bank results compare as sets (ordered=false), because accounts come
    // in table order. A grid column that cannot take the text (3 for banks, 4 for products) makes
    // find return false.
    const Case cases[] = {
        // Codes as typed, from their beginning: the delivered account 101 is found by typing 101.
        {Member::Bank, "编号", "101", 0, "id", {"101", "1010"}, false},
        {Member::Bank, "编号", "", 0, "id", {"101", "1010", "201"}, false},
        {Member::Bank, "名称", "工", 0, "id", {"201"}, false},
        // The option box emptied: the grid's column decides, by LIKE.
        {Member::Bank, "", "01", 0, "id", {"101", "1010", "201"}, false},
        {Member::Bank, "", "金", 1, "id", {"101", "1010"}, false},
        {Member::Bank, "", "101", 3, "id", {}, false, false},
        {Member::Customer, "名称", "记", 0, "id", {"C1"}, true},
        {Member::Customer, "电话", "0769", 0, "id", {"C1", "C2"}, true},
        {Member::Product, "货号", "12", 0, "sphh", {"120", "12A"}, true},
        {Member::Product, "品名", "熊", 0, "sphh", {"312"}, true},
        {Member::Product, "初值非0", "whatever", 0, "sphh", {"12A", "312"}, true},
        {Member::Product, "", "熊", 1, "sphh", {"120", "12A", "312"}, true},
        {Member::Product, "", "熊", 4, "sphh", {}, true, false},
        {Member::Material, "编号", "M", 0, "id", {"M2", "M1"}, true},   // 布料 before 螺丝
        {Member::Material, "初值非0", "x", 0, "id", {"M2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 / %2 / %3").arg(member(c.member).list.caption, c.option, c.text).toStdString());
        OpeningBook book(dm(), member(c.member));
        kit::db::Dataset& ds = book.list();
        ds.close();
        // The where clause 1=0 gives an open but empty dataset for find to replace.
        ds.setSql("SELECT * from " + member(c.member).list.table + " where 1=0");
        ds.open();
        EXPECT_EQ(book.find(c.option, c.text, c.gridColumn), c.found);
        if (!c.found) {
            EXPECT_TRUE(ds.isEmpty());   // the list stays as it was
            continue;
        }
        QStringList got = ids(ds, c.field);
        QStringList want = c.expected;
        // Sorting both sides turns the comparison into a set comparison for members whose order is
        // not fixed.
        if (!c.ordered) {
            got.sort();
            want.sort();
        }
        EXPECT_EQ(got, want);
    }
}

// Choosing "仓库" hides the text box and shows the warehouse box. The search then filters by the
// chosen warehouse, and printedWarehouse reports it only while that option stays chosen.
TEST_F(OpeningTest, WarehouseFindOfTheMaterialList) {
    OpeningList* l = openList(Member::Material);
    l->ComboBox1->setCurrentText("仓库");
    EXPECT_TRUE(l->Edit1->isHidden());
    EXPECT_FALSE(l->ComboBox2->isHidden());
    EXPECT_EQ(l->ComboBox2->count(), 3);   // the delivered warehouses
    l->ComboBox2->setCurrentText("五金仓");
    // The search runs explicitly after the choice, so the assertion reads the filtered dataset.
    l->search();
    EXPECT_EQ(ids(*l->dataset()), QStringList{"M1"});
    EXPECT_EQ(l->printedWarehouse(), "五金仓");
    l->ComboBox1->setCurrentText("名称");
    EXPECT_FALSE(l->Edit1->isHidden());
    EXPECT_TRUE(l->ComboBox2->isHidden());
    EXPECT_EQ(l->printedWarehouse(), "");
}

// Every member's editor is built standalone from its definition. Each checks that the value boxes
// take minus signs and decimals but refuse letters, and that only the bank keeps Edit4 editable.
TEST_F(OpeningTest, EveryValueBoxTakesMinusAndDecimalPoint) {
    for (Member m : members()) {
        const ValueEditorDef& d = member(m).editor;
        SCOPED_TRACE(d.caption.toStdString());
        // The editor is built with no list and no parent, so only its boxes and validators are
        // exercised here.
        ValueEdit e(d, nullptr, nullptr);
        QStringList values = {"Edit5"};
        if (m == Member::Material) values << "Edit6";
        for (const QString& b : values) {
            QLineEdit* box = e.box(b);
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isReadOnly());
            ASSERT_NE(box->validator(), nullptr);
            // QValidator::validate takes a non-const QString& and an int&, hence the loop copies
            // each text and keeps a position variable.
            for (QString text : {"-120.5", "350.75", "0"}) {
                int pos = 0;
                EXPECT_EQ(box->validator()->validate(text, pos), QValidator::Acceptable) << b.toStdString() << " " << text.toStdString();
            }
            // A digit-letter mix must come back Invalid, not Intermediate, so such text cannot be
            // typed at all.
            QString letters = "12a";
            int pos = 0;
            EXPECT_EQ(box->validator()->validate(letters, pos), QValidator::Invalid);
        }
        // Codes and names are shown, not changed here.
        EXPECT_TRUE(e.box("Edit2")->isReadOnly());
        EXPECT_TRUE(e.box("Edit3")->isReadOnly());
        EXPECT_EQ(e.box("Edit4")->isReadOnly(), m != Member::Bank);   // the account number stays editable
        EXPECT_EQ(e.Button2->text(), m == Member::Material ? "返回" : "取消");
    }
    EXPECT_EQ(member(Member::Customer).editor.caption, "修改客户应付期初值");
    EXPECT_EQ(member(Member::Material).editor.caption, "修改材料期初值");
}

// The cases run in order on one editor over M1, whose pieces value is 40.
TEST_F(OpeningTest, MaterialEditorWorksOutTheOpeningQuantity) {
    struct Case {
        const char* weight;
        const char* quantity;
        const char* left;
        const char* weightAfter;
        const char* quantityAfter;
    };
    // Traces: weight 12.5 left at Edit6 gives 12.5 × 40 = 500.00. An empty weight becomes 0 with
    // quantity 0.00. Leaving Edit1 with weight 3 gives 3 × 40 = 120.00. Leaving Edit5 only turns
    // an empty quantity into "0" or keeps a typed 9, without recomputing.
    const Case cases[] = {
        {"12.5", "7", "Edit6", "12.5", "500.00"},
        {"", "7", "Edit6", "0", "0.00"},
        {"3", "", "Edit1", "3", "120.00"},
        {"3", "", "Edit5", "3", "0"},     // an empty quantity left becomes 0
        {"3", "9", "Edit5", "3", "9"},    // the quantity may be typed over afterwards
    };
    OpeningList* l = openList(Member::Material);
    ASSERT_TRUE(l->dataset()->locate("intno", "0000000001"));
    ValueEdit* e = l->makeEditor();
    e->showRecord();
    EXPECT_EQ(e->box("Edit1")->text(), "40.00");   // fixed notation, two decimals
    EXPECT_EQ(e->box("Edit2")->text(), "M1");
    for (const Case& c : cases) {
        e->box("Edit6")->setText(c.weight);
        e->box("Edit5")->setText(c.quantity);
        // Each case sets both boxes before leaving, so no case depends on what the one before left
        // in them.
        e->leave(c.left);
        EXPECT_EQ(e->box("Edit6")->text(), c.weightAfter) << c.weight << " " << c.left;
        EXPECT_EQ(e->box("Edit5")->text(), c.quantityAfter) << c.weight << " " << c.left;
    }
    delete e;
}

// Each bad text in Edit5 gives exactly one report carrying the conversion message. After it, no
// edit stays open on the dataset, and C1's stored rest stays 0.
TEST_F(OpeningTest, ASaveWithoutANumberChangesNothing) {
    OpeningList* l = openList(Member::Customer);
    ASSERT_TRUE(l->dataset()->locate("intno", "000001"));
    ValueEdit* e = l->makeEditor();
    e->showRecord();
    EXPECT_EQ(e->box("Edit2")->text(), "C1");
    EXPECT_EQ(e->box("Edit4")->text(), "0769-1");
    // Three kinds of bad text are tried: a minus inside the number, an empty box and a lone minus.
    // The validator lets all three be typed, so only the save refuses them.
    for (const char* bad : {"12-3", "", "-"}) {
        reported().clear();
        e->box("Edit5")->setText(bad);
        e->Button1->click();
        ASSERT_EQ(reported().size(), 1) << bad;
        EXPECT_EQ(reported()[0], QString("'%1' is not a valid floating point value").arg(bad));
        // The dataset must not stay in edit mode after a refused save, or the next cursor move
        // would post it.
        EXPECT_FALSE(l->dataset()->isEditing());
        EXPECT_DOUBLE_EQ(num("SELECT rest FROM customer WHERE id='C1'"), 0);
    }
    delete e;
}

// The editor's previous and next buttons move the list's own cursor, and a save writes whichever
// row is shown at that moment.
TEST_F(OpeningTest, EditorStepsThroughTheList) {
    OpeningList* l = openList(Member::Customer);
    l->dataset()->first();
    ValueEdit* e = l->makeEditor();
    e->showRecord();
    EXPECT_EQ(e->box("Edit2")->text(), "C1");
    e->Button4->click();   // 下一条
    EXPECT_EQ(e->box("Edit2")->text(), "C2");
    EXPECT_EQ(l->dataset()->fieldByName("id").asString(), "C2");
    e->box("Edit5")->setText("88");
    e->Button1->click();   // 保存 writes the row shown
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM customer WHERE id='C2'"), 88);
    e->Button3->click();   // 上一条
    EXPECT_EQ(e->box("Edit2")->text(), "C1");
    // C1's opening value still reads 0, since the save before went to C2 only.
    EXPECT_EQ(e->box("Edit5")->text(), "0");
    delete e;
    // "修改" on an empty list opens nothing.
    l->dataset()->close();
    l->dataset()->setSql("SELECT * from customer where 1=0");
    l->dataset()->open();
    EXPECT_EQ(l->makeEditor(), nullptr);
}

// In a customer list, a row whose intno is empty is deleted from the table and the dataset once
// the cursor leaves it; rows with a key stay. The material list keeps keyless rows.
TEST_F(OpeningTest, RowsWithoutKeyGoWhenTheCursorMoves) {
    con().execRaw("INSERT INTO customer (intno, id, name) VALUES ('', '', '')");
    OpeningList* l = openList(Member::Customer);
    l->dataset()->fetchAll();
    ASSERT_EQ(l->dataset()->recordCount(), 3);
    ASSERT_TRUE(l->dataset()->locate("intno", "000001"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Moving down from C1 leaves a keyed row, so the count stays 3.
    QApplication::sendEvent(l->DBGrid1, &down);
    EXPECT_EQ(count("SELECT count(*) FROM customer"), 3);   // a row with a key stays
    ASSERT_TRUE(l->dataset()->locate("intno", ""));
    // Moving up off the keyless row removes it from the table and from the fetched records alike.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(l->DBGrid1, &up);
    EXPECT_EQ(count("SELECT count(*) FROM customer"), 2);
    EXPECT_EQ(l->dataset()->recordCount(), 2);
    l->close();
    // The material list keeps such rows.
    con().execRaw("INSERT INTO material (intno, id, name) VALUES ('', 'X', 'x')");
    OpeningList* m = openList(Member::Material);
    ASSERT_TRUE(m->dataset()->locate("intno", ""));
    QApplication::sendEvent(m->DBGrid1, &up);
    EXPECT_EQ(count("SELECT count(*) FROM material"), 3);
}

// The first toggle sets szbj and stime. A trigger then makes every material update fail, so the
// second toggle must report a fixed text and leave the list consistent.
TEST_F(OpeningTest, AMarkThatCannotBeWrittenIsSaid) {
    OpeningList* l = openList(Member::Material);
    ASSERT_TRUE(l->dataset()->locate("intno", "0000000002"));
    const int row = l->dataset()->current();
    l->markClick();
    EXPECT_TRUE(reported().isEmpty());
    EXPECT_EQ(count("SELECT szbj FROM material WHERE intno='0000000002'"), 1);
    EXPECT_FALSE(str("SELECT stime FROM material WHERE intno='0000000002'").isEmpty());

    // A temporary trigger aborts any update of material, standing in for a write failure the mark
    // toggle must survive.
    con().execRaw("CREATE TEMP TRIGGER boom BEFORE UPDATE ON main.material BEGIN SELECT RAISE(ABORT, 'injected'); END");
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // The grid's current index is set on the same row, so the space key toggles M2 again.
    l->DBGrid1->setCurrentIndex(l->DBGrid1->model()->index(row, 0));
    QApplication::sendEvent(l->DBGrid1, &space);
    ASSERT_EQ(reported().size(), 1);
    EXPECT_TRUE(reported()[0].startsWith("选择标记没有改变,请重试。")) << reported()[0].toStdString();
    EXPECT_FALSE(reported()[0].contains("injected"));   // the engine's own text is for the log
    // The list shows the mark as it stands, on the same row.
    EXPECT_EQ(count("SELECT szbj FROM material WHERE intno='0000000002'"), 1);
    EXPECT_EQ(l->dataset()->current(), row);
    EXPECT_FALSE(l->dataset()->isEditing());
    EXPECT_TRUE(l->dataset()->fieldByName("szbj").asBoolean());
    // The trigger is dropped so TearDown and later tests can update material.
    con().execRaw("DROP TRIGGER temp.boom");
}

// Refresh recomputes weights from quantity and pieces. M1 gets 999 / 40 = 24.975, while M2, with 0
// pieces, keeps 3. Showing the marked rows then narrows the list to M2, whose szbj is set just
// below.
TEST_F(OpeningTest, MaterialPopupRefreshesWeightsAndShowsTheMarked) {
    con().execRaw("UPDATE material SET szbj=1 WHERE intno='0000000002'");
    OpeningList* l = openList(Member::Material);
    l->N1->trigger();   // 刷新
    EXPECT_DOUBLE_EQ(num("SELECT weight FROM material WHERE id='M1'"), 999.0 / 40);
    EXPECT_DOUBLE_EQ(num("SELECT weight FROM material WHERE id='M2'"), 3);
    EXPECT_EQ(l->dataset()->recordCount(), 2);
    l->N2->trigger();   // 显示选择材料
    EXPECT_EQ(ids(*l->dataset()), QStringList{"M2"});
    EXPECT_EQ(l->StatusBar1->text(), "右击表格可进行库存盘点处理－输入盘点后实际库存及更新库存量。");
    // Closing the material list resets pickerCaller to 0 and closes AQmaterial; the 9 only proves
    // the reset.
    app::state().pickerCaller = 9;
    l->close();
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_FALSE(dm().AQmaterial->isOpen());
}

// The preview handler is replaced so each print is prepared and turned into text instead of shown.
// The print time is fixed before prepare, so output does not depend on the clock.
TEST_F(OpeningTest, PrintsSelectWhatTheyPrint) {
    con().execRaw("UPDATE company SET name='东莞市长安玩具厂', tel='0769-85551234', addr='长安镇'");
    QStringList printed;
    masterdata::reports::setPreviewHandler([&](kit::report::Report& r, const QString& caption, QWidget*) {
        EXPECT_EQ(caption, "Tuvaro打印预览");
        r.setPrintTime(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
        r.prepare();
        printed << kit::report::toText(*r.document());
    });
    // Products: the volume of those with an opening stock and all three sizes; the list shows
    // every product again afterwards.
    OpeningList* p = openList(Member::Product);
    // Printing products rewrites sptj only where there is an opening stock and all three sizes.
    // That gives 0.12 for 12A, while 120 (rest 0) and 312 (width 0) keep 9.
    p->printClick();
    EXPECT_DOUBLE_EQ(num("SELECT sptj FROM product WHERE sphh='12A'"), 0.12);
    EXPECT_DOUBLE_EQ(num("SELECT sptj FROM product WHERE sphh='120'"), 9);   // no opening stock
    EXPECT_DOUBLE_EQ(num("SELECT sptj FROM product WHERE sphh='312'"), 9);   // no width
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("产品期初情况表"));
    EXPECT_TRUE(printed[0].contains("12A"));
    EXPECT_FALSE(printed[0].contains("小熊"));
    // After the print the product list shows all three rows again.
    EXPECT_EQ(p->dataset()->recordCount(), 3);
    p->close();

    // Customers: those with a balance or an opening value; the list keeps that selection.
    OpeningList* c = openList(Member::Customer);
    // C1 has a balance and an opening value and is printed; C2 has neither. The list keeps the
    // printed selection.
    c->printClick();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[1].contains("王记"));
    EXPECT_FALSE(printed[1].contains("李氏商行"));
    EXPECT_EQ(ids(*c->dataset()), QStringList{"C1"});
    c->close();

    // Accounts print through the account layout too.
    con().execRaw("UPDATE bank SET rest=1000 WHERE id='101'");
    OpeningList* b = openList(Member::Bank);
    b->printClick();
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[2].contains("现金"));
    EXPECT_FALSE(printed[2].contains("工行"));
    b->close();

    // Materials as listed, with the chosen warehouse.
    OpeningList* m = openList(Member::Material);
    // The warehouse filter set before printing also reaches the heading as "仓库名称:五金仓", and
    // materials of other warehouses are left out.
    m->ComboBox1->setCurrentText("仓库");
    m->ComboBox2->setCurrentText("五金仓");
    m->search();
    m->printClick();
    ASSERT_EQ(printed.size(), 4);
    EXPECT_TRUE(printed[3].contains("材料库存期初数"));
    EXPECT_TRUE(printed[3].contains("仓库名称:五金仓"));
    EXPECT_TRUE(printed[3].contains("螺丝"));
    EXPECT_FALSE(printed[3].contains("布料"));
}

TEST_F(OpeningTest, ProductOpeningPrintReadsBackFromThePdf) {
    con().execRaw("UPDATE company SET name='东莞市长安玩具厂', tel='0769-85551234', addr='长安镇振安路18号'");
    // The display formats are applied before the report is prepared, so the extracted cells read
    // as formatted numbers such as 9.00 and 0.00.
    dm().applyDisplayFormats();
    auto r = prepareOpeningPrint(dm(), member(Member::Product));
    const QString text = pdfOf(*r, "opening");
    // pdfOf returns "<failed>" when the PDF text cannot be read, which would make every check
    // below meaningless.
    ASSERT_NE(text, "<failed>");
    EXPECT_TRUE(text.contains("东莞市长安玩具厂"));
    EXPECT_TRUE(text.contains("产品期初情况表"));
    EXPECT_TRUE(text.contains("2026-03-09"));
    EXPECT_TRUE(hasLine(text, {"货号", "品名", "包装", "单价", "打数", "数量/箱", "内盒", "规格", "材尺", "毛重", "期初数"})) << text.toStdString();
    EXPECT_TRUE(hasLine(text, {"12A", "大熊猫", "0", "0", "0", "0", "0.12", "0.00", "15"})) << text.toStdString();
    EXPECT_TRUE(hasLine(text, {"312", "熊仔", "0", "0", "0", "0", "9.00", "0.00", "8"})) << text.toStdString();
}

} // namespace
