// The shared master-data frame configured for another table (customers): tool bar, search,
// box picker protocol, data rights, keys, and the edit window's navigation.
#include "testenv.h"

#include "app/DataModule.h"
#include "app/Passwords.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/frame/Keys.h"
#include "masterdata/frame/MasterEdit.h"
#include "masterdata/frame/MasterList.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

using namespace masterdata;

namespace {

// The customer list's configuration. `pickBoxes` maps a picker code to the box name it writes into
// on the calling form: code 24 goes to Edit2 and 11 to Edit9, as the picker test expects.
// `keyWidth` 6 matches the six-digit intno keys seeded in SetUp.
MasterTable customers() {
    MasterTable t;
    t.table = "customer";
    t.dataset = "Aqcustomer";
    t.windowClass = "TFrcustomer";
    t.caption = "客户资料";
    t.statusText = "若要选取客户资料到某单据，单击“选中”或双击某行即可。";
    t.searchOptions = {{"编号", "id"}, {"客户名", "name"}, {"电话", "tel"}, {"传真", "fax"}, {"手机", "movetel"}, {"联系人", "persondeal"}};
    t.defaultOption = "编号";
    t.orderBy = "id";
    t.keyWidth = 6;
    t.pickBoxes = {{1, "Edit2"}, {5, "Edit2"}, {11, "Edit9"}, {24, "Edit2"}};
    return t;
}

class CustomerEdit : public MasterEdit {
public:
    CustomerEdit(MasterList* list) : MasterEdit(list, "Tfrcustomeredit", "客户资料录入修改") { box = new QLineEdit(this); }
    // Writes "new" in add mode, otherwise the current row's name, and counts each call. This lets
    // the navigation test read which record the editor reached without any real fields.
    void showRecord() override {
        ++shows;
        box->setText(addMode() ? QString("new") : dataset()->fieldByName("name").asString());
    }
    // Save and new do nothing here, so the navigation checks never write to the customer table.
    void saveClick() override {}
    void newClick() override {}
    QLineEdit* box;
    int shows = 0;
};

class CustomerList : public MasterList {
public:
    explicit CustomerList(app::Tfrdm& dm) : MasterList(dm, customers()) {
        // The two extra buttons get empty actions. The tool-bar test expects them after 查找 and
        // before 退出, with the standard buttons around them.
        addStandardTools({{"ToolButton4", "月结表", [] {}}, {"ToolButton5", "年结表", [] {}}});
    }
protected:
    // The navigation test casts the window returned by `modifyClick` and `addClick` to
    // CustomerEdit, so this must keep returning that type.
    QWidget* createEditor() override { return new CustomerEdit(this); }
};

// A calling entry form with its code boxes.
struct Caller : QWidget {
    // The object names matter: the picker finds the caller's box by the name listed in
    // `pickBoxes`, not by the member variable.
    Caller() {
        Edit2 = new QLineEdit(this);
        Edit2->setObjectName("Edit2");
        Edit9 = new QLineEdit(this);
        Edit9->setObjectName("Edit9");
    }
    QLineEdit* Edit2;
    QLineEdit* Edit9;
};

class FrameTest : public fabtest::AppTest {
protected:
    // Seeds five customers chosen for the searches. 王 appears in C01 and C05, a quote in C02,
    // "100%" in C03 and "100" in C04, which shows how LIKE wildcards and quotes behave.
    void SetUp() override {
        AppTest::SetUp();
        const char* rows[][3] = {{"000001", "C01", "王记玩具"}, {"000002", "C02", "李氏'塑料"}, {"000003", "C03", "100%纯棉"},
                                 {"000004", "C04", "1000件厂"}, {"000005", "C05", "老王"}};
        for (auto& r : rows)
            con().exec("INSERT INTO customer (intno, id, name) VALUES (:p1, :p2, :p3)", {{"p1", r[0]}, {"p2", r[1]}, {"p3", r[2]}});
    }
    // Walks the dataset from first to eof, so it moves the current row; the picker test locates
    // C03 again afterwards for that reason.
    QStringList ids() {
        QStringList out;
        kit::db::Dataset& ds = *dm().Aqcustomer;
        for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName("id").asString();
        return out;
    }
};

TEST_F(FrameTest, ToolBarStatusAndSearch) {
    CustomerList w(dm());
    // The window lives on the stack, so delete-on-close must be off or closing it would delete it
    // twice.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QStringList captions, names;
    for (QAction* a : w.ToolBar1->actions())
        if (auto* b = qobject_cast<QToolButton*>(w.ToolBar1->widgetForAction(a))) {
            captions << b->text();
            names << b->objectName();
        }
    // 添加 keeps its two spaces of padding on each side; the order here is the tool bar's
    // left-to-right order.
    EXPECT_EQ(captions, QStringList({"  添加  ", "修改", "删除", "选中", "查找", "月结表", "年结表", "退出"}));
    EXPECT_EQ(names, QStringList({"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton7", "ToolButton6", "ToolButton4",
                                  "ToolButton5", "ToolButton15"}));
    EXPECT_EQ(w.StatusBar1->text(), "若要选取客户资料到某单据，单击“选中”或双击某行即可。");
    EXPECT_EQ(w.windowTitle(), "客户资料");
    EXPECT_EQ(w.objectName(), "TFrcustomer");

    w.search();
    EXPECT_EQ(ids(), QStringList({"C01", "C02", "C03", "C04", "C05"}));
    // An empty search text puts no WHERE clause in the SQL: every row, ordered by `orderBy`.
    EXPECT_EQ(dm().Aqcustomer->sql(), "SELECT * from customer\norder by id");
    w.ComboBox1->setCurrentText("客户名");
    // "王" finds C01 and C05. "100%" also finds C04 (1000件厂), because the user's % stays a LIKE
    // wildcard. A lone quote finds only C02, so quotes do not break the statement. The padded "
    // 李氏'塑 " still finds C02, so the text is trimmed.
    for (auto [text, want] : {std::pair{"王", QStringList({"C01", "C05"})}, std::pair{"100%", QStringList({"C03", "C04"})},
                              std::pair{"'", QStringList({"C02"})}, std::pair{" 李氏'塑 ", QStringList({"C02"})}}) {
        SCOPED_TRACE(text);
        w.Edit1->setText(text);
        w.tool("ToolButton6")->click();
        EXPECT_EQ(ids(), want);
    }
    // Enter in the search box searches too.
    w.ComboBox1->setCurrentText("编号");
    w.Edit1->setText("c04");
    // Return in the search box runs the search; the lower-case "c04" still finds C04.
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(ids(), QStringList({"C04"}));
    w.ComboBox1->setCurrentText("客户名");
    w.Edit1->setText(" 李氏'塑 ");
    // Sets the list back to C02 so the next check can show it is left unchanged.
    w.search();
    // An option that is not in the list leaves the list as it is.
    w.ComboBox1->setEditable(true);
    w.ComboBox1->setEditText("地址");
    w.Edit1->setText("x");
    w.search();
    EXPECT_EQ(ids(), QStringList({"C02"}));
}

TEST_F(FrameTest, TheSearchBoxTakesTheColumnsWidthAndNoNul) {
    CustomerList w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // The box's max length follows the width of the column behind the chosen option, and it
    // changes when the option changes.
    EXPECT_EQ(w.Edit1->maxLength(), 10);   // id VARCHAR(10)
    w.ComboBox1->setCurrentText("客户名");
    EXPECT_EQ(w.Edit1->maxLength(), 40);   // name VARCHAR(40)
    // The 20000-character text is cut to 40 characters, and 40 王 in a row match no customer.
    w.Edit1->setText(QString(20000, QChar(0x738B)));
    EXPECT_EQ(w.Edit1->text(), QString(40, QChar(0x738B)));
    w.search();
    EXPECT_TRUE(ids().isEmpty());
    // A NUL would end the pattern inside the engine ("%王" finds 老王 too): it is left out.
    const QString withNul = QString("王") + QChar(0) + QString("记");
    // `buildSearch` drops the NUL, so the pattern becomes "%王记%" and finds only C01, not 老王.
    auto s = buildSearch("customer", customers().searchOptions, "客户名", withNul, "id");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->params.value("p1").toString(), "%王记%");
    w.Edit1->setText(withNul);
    w.search();
    EXPECT_EQ(ids(), QStringList{"C01"});
    // NULs alone are no search text: every row.
    EXPECT_EQ(buildSearch("customer", customers().searchOptions, "客户名", QString(3, QChar(0)), "id")->sql(),
              "SELECT * from customer\norder by id");
}

TEST_F(FrameTest, BoxPickerWritesTheCodeIntoTheCallersBoxAndEnablesIt) {
    QWidget mainWindow;
    mainWindow.show();
    struct Case {
        int code;
        const char* edit2;
        const char* edit9;
        bool closes;
    };
    // Code 24 writes C03 into Edit2 and 11 into Edit9. Code 77 is not in `pickBoxes`: nothing is
    // written, but the list still closes. Code 0 is no box picker, so the list stays open.
    const Case cases[] = {{24, "C03", "", true}, {11, "", "C03", true}, {77, "", "", true}, {0, "", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Caller caller;
        caller.show();
        // The list is heap-allocated and may delete itself on select. The QPointer tells whether
        // it did.
        auto* list = new CustomerList(dm());
        QPointer<CustomerList> guard(list);
        MasterList::openPicker(&caller, list, c.code);
        list->search();
        EXPECT_FALSE(caller.isEnabled());
        EXPECT_TRUE(mainWindow.isEnabled());   // only the window that opened the list is held
        ASSERT_TRUE(dm().Aqcustomer->locate("id", "C03"));
        list->tool("ToolButton7")->click();
        // Runs the pending deferred deletes so the guard and the caller's enabled state show what
        // select did.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(caller.Edit2->text(), c.edit2);
        EXPECT_EQ(caller.Edit9->text(), c.edit9);
        EXPECT_EQ(guard.isNull(), c.closes);
        EXPECT_EQ(caller.isEnabled(), c.closes);
        EXPECT_EQ(app::state().pickerCaller, c.code);   // a box picker keeps the code
        // Only the code-0 case is still open here. Closing it must re-enable the caller as well.
        if (guard) {
            guard->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(caller.isEnabled());
        }
    }
    // The caller has been closed: nothing is written into it.
    Caller caller;
    caller.show();
    auto* list = new CustomerList(dm());
    MasterList::openPicker(&caller, list, 24);
    list->search();
    // A hidden caller counts as closed: select writes nothing into its boxes.
    caller.hide();
    list->select();
    EXPECT_EQ(caller.Edit2->text(), "");
}

TEST_F(FrameTest, DataRightsOfTheList) {
    // User 201 has permit4 0; user 202 has permit4 1 but permit5 and permit6 0.
    con().exec("INSERT INTO opcrl (bh, xm, pw, permit4, permit5, permit6) VALUES ('201', 'a', '', 0, 1, 1), "
               "('202', 'b', '', 1, 0, 0)");
    kit::ui::ScriptedPrompter p;
    {
        loginAs("201");
        CustomerList w(dm());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // User 201 is refused with the no-view prompt and the call returns false.
        EXPECT_FALSE(w.applyDataRights(4, 5, 6, {2, 3}, {"ToolButton4", "ToolButton5"}));
        EXPECT_EQ(p.texts(), QStringList({"该用户无查看权限！"}));
    }
    p.clear();
    loginAs("202");
    CustomerList w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.search();
    // User 202 passes. Buttons 1 to 5 are disabled and columns 2 and 3 are hidden, but 选中 stays
    // enabled.
    EXPECT_TRUE(w.applyDataRights(4, 5, 6, {2, 3}, {"ToolButton4", "ToolButton5"}));
    EXPECT_TRUE(p.texts().isEmpty());
    for (const char* b : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4", "ToolButton5"}) EXPECT_FALSE(w.tool(b)->isEnabled()) << b;
    EXPECT_TRUE(w.tool("ToolButton7")->isEnabled());
    EXPECT_TRUE(w.DBGrid1->isColumnHidden(2));
    EXPECT_FALSE(w.DBGrid1->isColumnHidden(1));
}

TEST_F(FrameTest, KeysArePaddedToTheirWidth) {
    // The next key is the highest intno plus one, padded to the width: five rows give 000006, an
    // empty table 000001, and 000009 gives 000010.
    EXPECT_EQ(nextKey(con(), "customer", 6), "000006");
    con().execRaw("DELETE FROM customer");
    EXPECT_EQ(nextKey(con(), "customer", 6), "000001");
    con().execRaw("INSERT INTO customer (intno) VALUES ('000009')");
    EXPECT_EQ(nextKey(con(), "customer", 6), "000010");
    EXPECT_EQ(padKey(12, 10), "0000000012");
}

TEST_F(FrameTest, EditWindowStaysOnTopHoldsTheListAndNavigates) {
    QWidget mainWindow;
    mainWindow.show();
    auto* list = new CustomerList(dm());
    list->setOpener(&mainWindow);
    kit::ui::openModeless(&mainWindow, list);
    list->search();
    // Modify opens on the current row, the first after the search. The editor stays on top and
    // disables the list while it is open.
    auto* ed = static_cast<CustomerEdit*>(list->modifyClick());
    ASSERT_TRUE(ed);
    EXPECT_TRUE(ed->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(list->isEnabled());
    // `recordEditMode` is "F" when modifying and "T" when adding; `recordKey` holds the intno of
    // the row shown.
    EXPECT_EQ(app::state().recordEditMode, "F");
    EXPECT_EQ(app::state().recordKey, "000001");
    EXPECT_EQ(ed->box->text(), "王记玩具");
    ed->lastClick();
    EXPECT_EQ(app::state().recordKey, "000005");
    EXPECT_EQ(ed->box->text(), "老王");
    // From the last row 000005, Prior moves to 000004.
    ed->priorClick();
    EXPECT_EQ(app::state().recordKey, "000004");
    ed->firstClick();
    EXPECT_EQ(ed->box->text(), "王记玩具");
    QPointer<CustomerEdit> guard(ed);
    ed->close();
    // Closing the editor deletes it and enables the list again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(list->isEnabled());
    // Modify on an empty list does nothing; add opens in add mode.
    list->Edit1->setText("nobody");
    list->search();
    // With no row to modify, `modifyClick` returns null. Add still opens an editor, because it
    // needs no current row.
    EXPECT_EQ(list->modifyClick(), nullptr);
    QWidget* added = list->addClick();
    ASSERT_TRUE(added);
    EXPECT_EQ(app::state().recordEditMode, "T");
    EXPECT_EQ(static_cast<CustomerEdit*>(added)->box->text(), "new");
    added->close();
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the list re-enables the main window that `openModeless` held.
    EXPECT_TRUE(mainWindow.isEnabled());
}

} // namespace
