// Picks of the partner lists: what "选中" (or a double click) writes into the window that
// opened the list for each caller code, the account lines of receipts, payments and transfers,
// codes that two windows share, the employee list beside its owner, and the select without a caller.
#include "partners_fixture.h"

#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "masterdata/partners/PartnerBook.h"
#include "masterdata/partners/PartnerWindows.h"

#include <QApplication>
#include <QPointer>
#include <QSqlQuery>
#include <QToolButton>

using namespace masterdata::partners;

namespace {

// Picks which list window open() builds; SCOPED_TRACE prints the numeric value, so a failure shows
// Customer as 0 through Department as 4.
enum class Kind { Customer, Supplier, Account, Employee, Department };

// Each table gets two rows so every pick moves off the first row, proving that the current row,
// and not the first one, is what gets written.
class PickTest : public fabtest::PartnerTest {
protected:
    void SetUp() override {
        PartnerTest::SetUp();
        addRow("customer", "000001", "C1", "王记");
        addRow("customer", "000002", "C2", "李氏");
        addRow("provider", "0000000001", "P1", "五金行");
        addRow("provider", "0000000002", "P2", "胶袋厂");
        addRow("bank", "0000000002", "102", "工行");
        // The currency is set outside addRow because the account-line test expects it in the spec
        // column after a pick.
        con().execRaw("UPDATE bank SET hbzl='USD' WHERE id='102'");
        // The padding around the name lets the employee test check that the text written beside
        // the owner arrives trimmed: "  张三 " must come out as "张三".
        addRow("employee", "000001", "000001", "  张三 ");
        addRow("employee", "000002", "000002", "李四");
        addRow("branch", "0000000001", "10", "注塑车间");
        addRow("branch", "0000000002", "20", "装配车间");
    }
    // Calls the static openPicker of the matching window with the same data module, caller and
    // code; the trailing nullptr is reached only for a Kind outside the switch.
    PartnerList* open(Kind k, QWidget* caller, int code) {
        switch (k) {
        case Kind::Customer: return TFrcustomer::openPicker(dm(), caller, code);
        case Kind::Supplier: return TFrprovider::openPicker(dm(), caller, code);
        case Kind::Account: return TFrbank::openPicker(dm(), caller, code);
        case Kind::Employee: return TFremployee::openPicker(dm(), caller, code);
        case Kind::Department: return TFrbranch::openPicker(dm(), caller, code);
        }
        return nullptr;
    }
    // The second row of each table is the one picked.
    static const char* secondKey(Kind k) {
        // Customer and employee keys have six digits and the other tables ten, matching the intno
        // values that SetUp inserts.
        return k == Kind::Customer || k == Kind::Employee ? "000002" : "0000000002";
    }
};

TEST_F(PickTest, EachCallerCodeWritesIntoItsBox) {
    // One row per list kind and caller code; an empty written string marks a code that still
    // closes the list but fills no box.
    struct Case {
        Kind kind;
        int code;
        const char* written;   // "box=text", or empty: nothing
    };
    const Case cases[] = {
        // Customers: the code into the caller's box.
        {Kind::Customer, 1, "Edit2=C2"}, {Kind::Customer, 5, "Edit2=C2"}, {Kind::Customer, 10, "Edit2=C2"},
        {Kind::Customer, 11, "Edit9=C2"}, {Kind::Customer, 14, "Edit2=C2"}, {Kind::Customer, 24, "Edit2=C2"},
        {Kind::Customer, 29, "Edit2=C2"}, {Kind::Customer, 3, ""}, {Kind::Customer, 28, ""},
        // Suppliers and processors.
        {Kind::Supplier, 3, "Edit2=P2"}, {Kind::Supplier, 7, "Edit2=P2"}, {Kind::Supplier, 15, "Edit9=P2"},
        {Kind::Supplier, 17, "Edit2=P2"}, {Kind::Supplier, 18, "Edit2=P2"}, {Kind::Supplier, 19, "Edit2=P2"},
        {Kind::Supplier, 20, "Edit2=P2"}, {Kind::Supplier, 21, "Edit9=P2"}, {Kind::Supplier, 24, "Edit1=P2"},
        {Kind::Supplier, 25, "Edit1=P2"}, {Kind::Supplier, 26, "Edit1=P2"}, {Kind::Supplier, 27, "Edit9=P2"},
        {Kind::Supplier, 28, "Edit2=P2"}, {Kind::Supplier, 34, "Edit9=P2"}, {Kind::Supplier, 1, ""},
        // Cash and bank accounts into header boxes (24 and 28 write lines: below).
        {Kind::Account, 1, "Edit10=102"}, {Kind::Account, 3, "Edit10=102"}, {Kind::Account, 5, "Edit10=102"},
        {Kind::Account, 7, "Edit10=102"}, {Kind::Account, 14, "Edit10=102"}, {Kind::Account, 16, "Edit3=102"},
        {Kind::Account, 19, "Edit10=102"}, {Kind::Account, 29, "Edit10=102"}, {Kind::Account, 37, "Edit2=102"},
        {Kind::Account, 38, "Edit1=102"}, {Kind::Account, 2, ""},
        // Departments.
        {Kind::Department, 2, "Edit2=20"}, {Kind::Department, 4, "Edit2=20"}, {Kind::Department, 6, "Edit2=20"},
        {Kind::Department, 8, "Edit2=20"}, {Kind::Department, 12, "Edit9=20"}, {Kind::Department, 13, "Edit2=20"},
        {Kind::Department, 33, "Edit9=20"}, {Kind::Department, 35, "Edit2=20"}, {Kind::Department, 36, "Edit2=20"},
        {Kind::Department, 1, ""},
    };
    // A fresh caller window per case means no text left by an earlier pick can show up in
    // filled().
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("kind %1 code %2").arg(int(c.kind)).arg(c.code).toStdString());
        fabtest::CallerWindow caller;
        caller.show();
        QPointer<PartnerList> list = open(c.kind, &caller, c.code);
        // The caller is disabled while the list is open, and the pick below must enable it again.
        EXPECT_FALSE(caller.isEnabled());   // the caller waits for the list
        ASSERT_TRUE(list->dataset()->locate("intno", secondKey(c.kind)));
        // The tool button is clicked the way a user would, so its wiring to the pick is covered,
        // not only select().
        list->tool("ToolButton7")->click();
        // The list deletes itself through deferred deletion; delivering the posted DeferredDelete
        // events here is what lets the QPointer turn null inside this iteration.
        flush();
        EXPECT_TRUE(list.isNull());        // the list closes, also for a code it does not serve
        EXPECT_TRUE(caller.isEnabled());
        // Comparing the whole filled() list also proves that no other box of the caller received
        // text.
        EXPECT_EQ(caller.filled(), c.written[0] ? QStringList({c.written}) : QStringList());
        // After a customer, supplier, account or department pick the shared state still holds the
        // caller's code, while the employee test expects 0 instead.
        EXPECT_EQ(app::state().pickerCaller, c.code);   // these lists keep the caller's code
    }
}

TEST_F(PickTest, EmployeeListWritesTheTrimmedNameBesideItsOwner) {
    // The employee list must write into Edit16 for every one of these codes, whatever box the
    // other lists use for the same code.
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 14, 17, 18, 19, 20, 24, 28, 29, 35, 36}) {
        SCOPED_TRACE(code);
        fabtest::CallerWindow caller;
        caller.show();
        QPointer<PartnerList> list = open(Kind::Employee, &caller, code);
        // Unlike the other lists, the employee list does not disable the window that opened it.
        EXPECT_TRUE(caller.isEnabled());   // the owner stays usable
        ASSERT_TRUE(list->dataset()->locate("intno", "000001"));
        // A double click on the grid is a second route to the same pick as the tool button.
        emit list->DBGrid1->gridDoubleClicked();
        flush();
        EXPECT_TRUE(list.isNull());
        EXPECT_EQ(caller.filled(), QStringList({"Edit16=张三"}));
        // The employee list clears pickerCaller after its pick.
        EXPECT_EQ(app::state().pickerCaller, 0);
    }
    // A code the list does not serve writes nothing and still closes.
    fabtest::CallerWindow caller;
    caller.show();
    QPointer<PartnerList> list = open(Kind::Employee, &caller, 11);
    // select() is called directly, the same step the tool button and the double click lead to.
    list->select();
    flush();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(caller.filled().isEmpty());
    // A caller that goes away takes the list with it.
    auto* owner = new fabtest::CallerWindow;
    owner->show();
    list = open(Kind::Employee, owner, 1);
    // Deleting the owner before any pick; the flush then delivers the deferred deletion, so the
    // QPointer reports null.
    delete owner;
    flush();
    EXPECT_TRUE(list.isNull());
}

TEST_F(PickTest, SharedCodesWriteIntoTheWindowThatOpenedTheList) {
    // 10: customer order and calculation sheet; 25: carton order and posted carton receipt viewer;
    // 28: payment and transfer employees.
    struct Case {
        Kind kind;
        int code;
        const char* box;
        const char* value;
    };
    const Case cases[] = {{Kind::Customer, 10, "Edit2", "C2"}, {Kind::Supplier, 25, "Edit1", "P2"},
                          {Kind::Employee, 28, "Edit16", "李四"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both windows are shown but only the second opens the list, so an empty first window
        // shows the pick goes to the opener and not to another window using the same code.
        fabtest::CallerWindow first, second;
        first.show();
        second.show();
        QPointer<PartnerList> list = open(c.kind, &second, c.code);
        ASSERT_TRUE(list->dataset()->locate("intno", secondKey(c.kind)));
        list->select();
        flush();
        EXPECT_TRUE(first.filled().isEmpty());
        EXPECT_EQ(second.text(c.box), c.value);
    }
}

TEST_F(PickTest, AccountPickFillsTheCurrentLineOfReceiptsPaymentsAndTransfers) {
    struct Case {
        int code;
        const char* table;
    };
    // Codes 24 and 28 write into the current line of the line dataset instead of a header box; one
    // case per detail table.
    for (const Case& c : {Case{24, "getdetail"}, Case{28, "putdetail"}, Case{28, "trandetail"}}) {
        SCOPED_TRACE(c.table);
        // The first line is carried forward (sphh '101', rest 500); the second is blank apart from
        // an amount of 80 and a remark, which the pick must keep.
        con().execRaw(QString("INSERT INTO %1 (intno, mainintno, sphh, spmc, spec, amount, rest, remark) VALUES "
                              "('0000000001', 'D1', '101', '上期结转', 'RMB', 0, 500, ''), "
                              "('0000000002', 'D1', '', '', '', 80, 0, '货款')")
                          .arg(c.table));
        // AQoutdetail is pointed at each case's detail table, so one dataset serves receipts,
        // payments and transfers.
        kit::db::Dataset& line = *dm().AQoutdetail;
        line.close();
        line.setSql(QString("SELECT * from %1 where mainintno=:p1 order by intno").arg(c.table));
        line.setParam("p1", "D1");
        line.open();
        // The pick lands on whatever line is current, so the cursor is set on the blank line
        // first.
        ASSERT_TRUE(line.locate("intno", "0000000002"));
        fabtest::CallerWindow form;
        form.show();
        QPointer<PartnerList> list = open(Kind::Account, &form, c.code);
        ASSERT_TRUE(list->dataset()->locate("id", "102"));
        list->select();
        flush();
        EXPECT_TRUE(list.isNull());
        EXPECT_TRUE(form.filled().isEmpty());   // no header box
        // Read back with SQL rather than from the dataset, so the assertions show the pick was
        // stored in the table.
        QSqlQuery q = con().exec(QString("SELECT sphh, spmc, spec, amount, remark FROM %1 WHERE intno='0000000002'").arg(c.table));
        ASSERT_TRUE(q.next());
        // The line receives the account's id, name and currency: "102", "工行" and "USD".
        EXPECT_EQ(q.value(0).toString(), "102");
        EXPECT_EQ(q.value(1).toString(), "工行");
        EXPECT_EQ(q.value(2).toString(), "USD");
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 80);   // nothing else changes
        EXPECT_EQ(q.value(4).toString(), "货款");
        // The carried-forward line is never replaced by a pick.
        ASSERT_TRUE(line.locate("intno", "0000000001"));
        // Reopened, because writeAccountToLine needs the account row current.
        dm().AQbank->open();   // the list closed it
        ASSERT_TRUE(dm().AQbank->locate("id", "102"));
        // Calls the line writer directly on the carried-forward line; a false result together with
        // the unchanged spmc are the two checks.
        EXPECT_FALSE(writeAccountToLine(line, *dm().AQbank));
        EXPECT_EQ(str(QString("SELECT spmc FROM %1 WHERE intno='0000000001'").arg(c.table)), "上期结转");
        // Closed so that the next case can change its SQL and parameter while it is closed.
        line.close();
    }
}

TEST_F(PickTest, APickNeverLandsInAClosedCaller) {
    auto* caller = new fabtest::CallerWindow;
    caller->show();
    QPointer<PartnerList> list = open(Kind::Customer, caller, 1);
    // Hidden rather than deleted, so its boxes can still be read after the pick.
    caller->hide();
    list->select();
    flush();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(caller->filled().isEmpty());
    // The caller has no parent, so the test deletes it itself.
    delete caller;
}

TEST_F(PickTest, SelectWithoutCaller) {
    // Customers, suppliers, accounts and departments: nothing, the list stays open. Employees:
    // the edit window on the current employee.
    for (Kind k : {Kind::Customer, Kind::Supplier, Kind::Account, Kind::Department, Kind::Employee}) {
        SCOPED_TRACE(int(k));
        QWidget mainWindow;
        mainWindow.show();
        // Zeroed before each open so the list sees no code from an earlier pick.
        app::state().pickerCaller = 0;
        PartnerList* list = open(k, &mainWindow, 0);
        // The guard notices if select() destroyed the list before the raw pointer is used again.
        QPointer<PartnerList> guard(list);
        ASSERT_TRUE(list->dataset()->locate("intno", secondKey(k)));
        list->select();
        flush();
        ASSERT_FALSE(guard.isNull());
        EXPECT_TRUE(list->isVisible());
        QWidget* edit = nullptr;
        // The edit window is looked up among the visible top-level widgets by object name, since
        // open() returns no handle to it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == "Tfremployeeedit") edit = w;
        EXPECT_EQ(edit != nullptr, k == Kind::Employee);
        if (edit) {
            // Edit mode "F" and the key of the current employee, 000002, are what the edit window
            // is opened with, and the list stays disabled meanwhile.
            EXPECT_EQ(app::state().recordEditMode, "F");
            EXPECT_EQ(app::state().recordKey, "000002");
            EXPECT_FALSE(list->isEnabled());
            // The edit window is closed and flushed before the list closes, so the main window
            // check below does not depend on the edit window.
            edit->close();
            flush();
        }
        list->close();
        flush();
        // For every kind, closing the list must leave the window that opened it enabled.
        EXPECT_TRUE(mainWindow.isEnabled());
    }
}

} // namespace
