// The partner list and edit windows: tool bars, rights and the accounting switch, the menu
// openers, and the edit windows' boxes, dates, e-mail link, currency rate, photos and keys.
#include "partners_fixture.h"

#include "app/Desktop.h"
#include "app/Dialogs.h"
#include "kit/db/Formats.h"
#include "app/Openers.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "masterdata/frame/PictureFiles.h"
#include "masterdata/partners/PartnerWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace masterdata::partners;
using kit::ui::Button;

namespace {

// Fixture for the partner window tests. Its helpers look widgets up by object name, so renaming a
// box, button or tool in the windows breaks these tests.
class WindowsTest : public fabtest::PartnerTest {
protected:
    // The URL opener is reset to null before the base teardown. CustomerEditDatesMailAndCurrency
    // installs a lambda that captures a local list, and a later test must not call into it.
    void TearDown() override {
        app::desktop::setUrlOpener(nullptr);
        PartnerTest::TearDown();
    }
    QStringList toolCaptions(PartnerList& w) {
        // Walks the tool bar's actions in order and keeps only visible ones backed by a
        // QToolButton. Comparing the result with an expected list therefore checks visibility,
        // order and caption at once.
        QStringList out;
        for (QAction* a : w.ToolBar1->actions())
            if (auto* b = qobject_cast<QToolButton*>(w.ToolBar1->widgetForAction(a)))
                if (a->isVisible()) out << b->objectName() + ":" + b->text();
        return out;
    }
    QStringList hiddenColumns(PartnerList& w) {
        // Returns the hidden grid column indexes as strings, so they compare directly with lists
        // such as money in RightsAndTheAccountingSwitch.
        QStringList out;
        for (int c = 0; c < w.DBGrid1->model()->columnCount(); ++c)
            if (w.DBGrid1->isColumnHidden(c)) out << QString::number(c);
        return out;
    }
    // Opens the edit window of a list in add ("T") or modify ("F") mode.
    PartnerEdit* edit(PartnerList& list, const QString& mode) {
        // The static_cast assumes that both addClick and modifyClick create a PartnerEdit; every
        // test below relies on this without checking.
        QWidget* w = mode == "T" ? list.addClick() : list.modifyClick();
        return static_cast<PartnerEdit*>(w);
    }
    // Yields null when the named box is not a QLineEdit, and callers dereference it at once, so
    // the name must belong to a line edit.
    QLineEdit* line(PartnerEdit* e, const char* name) { return qobject_cast<QLineEdit*>(e->box(name)); }
    // Leaves a box as Tab would.
    void leave(QWidget* w) {
        // A synthetic focus-out with a Tab reason runs the box's leave checks without moving real
        // focus or depending on which window is active.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }
};

// ------------------------------------------------------------------ lists

TEST_F(WindowsTest, ToolBarsAndCaptionsOfTheLists) {
    // Each case pairs a partner table with its expected object name, title, visible tool captions
    // in order, and the grid's column count.
    struct Case {
        const PartnerTable& table;
        const char* window;
        const char* caption;
        QStringList tools;
        int columns;
    };
    // These buttons are shared by all five lists and come first in that order. The spaces around
    // the first caption are part of the expected text.
    const QStringList common = {"ToolButton1:  添加  ", "ToolButton2:修改", "ToolButton3:删除", "ToolButton7:选中", "ToolButton6:查找"};
    const Case cases[] = {
        {customers(), "TFrcustomer", "客户资料", common + QStringList{"ToolButton4:月结表", "ToolButton5:年结表", "ToolButton15:退出"}, 16},
        {suppliers(), "TFrprovider", "供应商资料", common + QStringList{"ToolButton4:月结表", "ToolButton5:年结表", "ToolButton15:退出"}, 16},
        {accounts(), "TFrbank", "现金银行帐", common + QStringList{"ToolButton4:月结表", "ToolButton5:年结表", "ToolButton15:返回"}, 15},
        {employees(), "TFremployee", "员工档案资料", common + QStringList{"ToolButton5:打印", "ToolButton15:退出"}, 23},
        {departments(), "TFrbranch", "部门信息", common + QStringList{"ToolButton5:打印", "ToolButton15:退出"}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        PartnerList w(dm(), c.table);
        // Each window lives on the stack, so deleting it on close is turned off; otherwise closing
        // it would free a stack object.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.dataset()->open();
        EXPECT_EQ(w.objectName(), c.window);
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(toolCaptions(w), c.tools);
        EXPECT_EQ(w.DBGrid1->model()->columnCount(), c.columns);
        // Holds only for the employee list: its ToolButton5 exists but is disabled. The other
        // lists either lack that button or have it enabled.
        EXPECT_EQ(w.tool("ToolButton5") && !w.tool("ToolButton5")->isEnabled(), QString(c.window) == "TFremployee");
    }
    // The customer list also offers a search-field combo that starts on its first field, plus a
    // hint in its status bar.
    TFrcustomer w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w.ComboBox1->currentText(), "编号");
    QStringList options;
    for (int i = 0; i < w.ComboBox1->count(); ++i) options << w.ComboBox1->itemText(i);
    EXPECT_EQ(options, QStringList({"编号", "客户名", "电话", "传真", "手机", "联系人"}));
    EXPECT_EQ(w.StatusBar1->text(), "若要选取客户资料到某单据，单击“选中”或双击某行即可。");
}

TEST_F(WindowsTest, RightsAndTheAccountingSwitch) {
    addOperator("201", "111011");   // no customer view right
    addOperator("202", "111110");   // customers without the money right
    addOperator("203", "101101");   // suppliers and customers without the change right
    // The grid columns 2 to 9 that a list hides when money must not be shown.
    const QStringList money = {"2", "3", "4", "5", "6", "7", "8", "9"};
    struct Case {
        const PartnerTable& table;
        const char* op;
        bool zwbj;
        QStringList texts;      // prompts (a refused view closes the list)
        QStringList hidden;     // grid columns
        bool canChange;
        bool printsShown;
        bool printsEnabled;
    };
    // A non-empty texts entry means the view is refused. The list must then close itself and leave
    // the main window enabled, and no other field of that case is checked.
    const Case cases[] = {
        {customers(), "652", true, {}, {}, true, true, true},
        {customers(), "652", false, {}, money, true, false, true},
        {accounts(), "652", false, {}, {}, true, true, true},   // accounts ignore the switch
        {customers(), "201", true, {"该用户无查看权限！"}, {}, true, true, true},
        {accounts(), "201", true, {"该用户无查看权限！"}, {}, true, true, true},
        {suppliers(), "201", true, {}, {}, true, true, true},
        {customers(), "202", true, {}, money, true, true, false},
        {accounts(), "202", true, {}, money, true, true, false},
        {customers(), "203", true, {}, {}, false, true, true},
        {suppliers(), "203", true, {}, {}, false, true, true},
        {departments(), "201", true, {}, {}, true, true, true},   // no data rights
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.table.list.table, c.op).arg(c.zwbj).toStdString());
        // The accounting switch and the login are set before the list is built, so the list reads
        // them as it opens.
        setAccounting(c.zwbj);
        loginAs(c.op);
        prompts.clear();
        QWidget mainWindow;
        mainWindow.show();
        // The list is created on the heap and watched by a QPointer, because a refused view
        // deletes it and the guard then turns null.
        auto* w = new PartnerList(dm(), c.table);
        QPointer<PartnerList> guard(w);
        w->setOpener(&mainWindow);
        kit::ui::openModeless(&mainWindow, w);
        // Events are processed before checking, so anything the list queues on opening, including
        // a refusal prompt and its close, has already happened.
        QCoreApplication::processEvents();
        flush();
        EXPECT_EQ(prompts.texts(), c.texts);
        if (!c.texts.isEmpty()) {
            EXPECT_TRUE(guard.isNull());
            EXPECT_TRUE(mainWindow.isEnabled());
            continue;
        }
        ASSERT_FALSE(guard.isNull());
        EXPECT_EQ(hiddenColumns(*w), c.hidden);
        for (const char* b : {"ToolButton1", "ToolButton2", "ToolButton3"}) EXPECT_EQ(w->tool(b)->isEnabled(), c.canChange) << b;
        // Only lists that have ToolButton4 check the print buttons. Their enabled state is checked
        // only when the captions are visible.
        if (w->tool("ToolButton4")) {
            EXPECT_EQ(toolCaptions(*w).contains("ToolButton4:月结表"), c.printsShown);
            if (c.printsShown) {
                EXPECT_EQ(w->tool("ToolButton4")->isEnabled(), c.printsEnabled);
                EXPECT_EQ(w->tool("ToolButton5")->isEnabled(), c.printsEnabled);
            }
        }
        // Deletion on close is left on here, so closing and flushing frees the list before the
        // next case.
        w->close();
        flush();
    }
}

TEST_F(WindowsTest, MenuOpenersShowTheListsOverTheMainWindow) {
    // The opener registry is cleared at the start and at the end, so menu registrations neither
    // depend on nor leak into other tests.
    app::OpenerRegistry::clear();
    registerPartnerWindows();
    addRow("customer", "000002", "2", "乙");
    addRow("customer", "000001", "1", "甲");
    addRow("employee", "000001", "1", "甲");
    addRow("employee", "000002", "2", "乙");
    // The employee list shows its query as the last search left it.
    dm().AQemployee->setSql("SELECT * from employee where id='2'");
    struct Case {
        const char* item;
        const char* window;
        const char* sql;
        int rows;
    };
    const Case cases[] = {{"M23", "TFrcustomer", "SELECT * from customer\norder by id", 2},
                          {"M24", "TFrprovider", "SELECT * from provider\norder by id", 0},
                          {"M20", "TFrbank", "SELECT * from bank", 1},
                          {"M25", "TFrbranch", "SELECT * from branch\norder by id", 0},
                          {"M26", "TFremployee", "SELECT * from employee where id='2'", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(app::OpenerRegistry::available(c.item));
        QWidget mainWindow;
        mainWindow.show();
        // pickerCaller is set to a non-zero value so the test can show that running any opener
        // resets it to 0.
        app::state().pickerCaller = 5;
        QPointer<QWidget> w = app::runOpener(c.item, &mainWindow);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), c.window);
        EXPECT_TRUE(w->isMaximized());
        EXPECT_EQ(app::state().pickerCaller, 0);
        // While an opened list is showing, the main window is disabled. Closing the list deletes
        // it and enables the main window again, as checked after flush.
        EXPECT_FALSE(mainWindow.isEnabled());
        auto* list = static_cast<PartnerList*>(w.data());
        EXPECT_EQ(list->dataset()->sql(), c.sql);
        EXPECT_EQ(list->dataset()->recordCount(), c.rows);
        w->close();
        flush();
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(mainWindow.isEnabled());
    }
    app::OpenerRegistry::clear();
}

// ------------------------------------------------------------------ customer edit window

TEST_F(WindowsTest, CustomerEditAddsWithDefaultsAndDoesNotCarryTheDateOver) {
    // With two customers already present, add mode proposes "000003" as the next number.
    addRow("customer", "000001", "1", "甲");
    addRow("customer", "000002", "2", "乙");
    // The stored rate 7.126 must show as "7.13" and the balance 88.5 as "88.50" when the row is
    // modified.
    con().execRaw("UPDATE customer SET custdate='2025-01-02', sprate=7.126, balance=88.5, email='a@b.cn' WHERE intno='000001'");
    TFrcustomer list(dm());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.search();
    // In add mode the window proposes the next number, a default country and currency, zero rate
    // and balance, and today's date. The modify tick starts set, so every box is editable.
    PartnerEdit* e = edit(list, "T");
    e->show();
    EXPECT_EQ(e->objectName(), "Tfrcustomeredit");
    EXPECT_EQ(e->windowTitle(), "客户资料录入修改");
    EXPECT_TRUE(e->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(line(e, "Edit2")->text(), "000003");
    EXPECT_EQ(qobject_cast<QComboBox*>(e->box("ComboBox3"))->currentText(), "中国");
    EXPECT_EQ(qobject_cast<QComboBox*>(e->box("ComboBox1"))->currentText(), "RMB");
    EXPECT_EQ(line(e, "Edit14")->text(), "0");
    EXPECT_EQ(line(e, "Edit13")->text(), "0");
    EXPECT_EQ(qobject_cast<DateBox*>(e->box("MaskEdit1"))->dateText(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_TRUE(e->CheckBox1->isChecked());
    EXPECT_FALSE(line(e, "Edit3")->isReadOnly());
    // Each box's label has the box as its buddy, so the label's shortcut moves focus there.
    EXPECT_EQ(e->label("Edit3")->buddy(), e->box("Edit3"));
    line(e, "Edit3")->setText("丙");
    e->Button1->click();
    EXPECT_EQ(prompts.texts(), QStringList({"数据保存完毕！ "}));
    EXPECT_EQ(str("SELECT id FROM customer WHERE name='丙'"), "000003");

    // Modify: the boxes are locked until "修改" is ticked; balance and rate show two decimals.
    ASSERT_TRUE(list.dataset()->locate("intno", "000001"));
    e->close();
    flush();
    e = edit(list, "F");
    e->show();
    EXPECT_FALSE(e->CheckBox1->isChecked());
    EXPECT_TRUE(line(e, "Edit3")->isReadOnly());
    EXPECT_FALSE(e->box("ComboBox1")->isEnabled());
    EXPECT_FALSE(e->box("MaskEdit1")->isEnabled());
    EXPECT_EQ(line(e, "Edit13")->text(), "88.50");
    EXPECT_EQ(line(e, "Edit14")->text(), "7.13");
    EXPECT_EQ(qobject_cast<DateBox*>(e->box("MaskEdit1"))->dateText(), "2025-01-02");
    // Ticking the modify box unlocks the editable boxes, but the balance box Edit13 stays
    // read-only.
    e->CheckBox1->click();
    EXPECT_FALSE(line(e, "Edit3")->isReadOnly());
    EXPECT_TRUE(line(e, "Edit13")->isReadOnly());
    // The next customer has no registration date: the box is blank, not the previous date.
    e->BitBtn4->click();
    EXPECT_EQ(app::state().recordKey, "000002");
    auto* date = qobject_cast<DateBox*>(e->box("MaskEdit1"));
    EXPECT_TRUE(date->isBlank());
    EXPECT_EQ(date->displayText(), "    -  -  ");
    e->CheckBox1->click();
    prompts.clear();
    line(e, "Edit4")->setText("138");
    e->Button1->click();
    EXPECT_EQ(prompts.texts(), QStringList({"数据保存完毕！ "}));
    // A blank date box saves as NULL, not as an empty or default date.
    EXPECT_TRUE(con().scalar("SELECT custdate FROM customer WHERE intno='000002'").isNull());
    EXPECT_EQ(str("SELECT movetel FROM customer WHERE intno='000002'"), "138");
    e->close();
    flush();
}

TEST_F(WindowsTest, CustomerEditDatesMailAndCurrency) {
    // A second currency with rate 7.1234 is added. Choosing it must fill the rate box with "7.12".
    con().execRaw("INSERT INTO hbzl (intno, name, hbhl) VALUES ('0000000002', 'USD', 7.1234)");
    addRow("customer", "000001", "1", "甲");
    TFrcustomer list(dm());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.search();
    PartnerEdit* e = edit(list, "T");
    e->show();
    QList<QUrl> opened;
    // Mail links are captured instead of opened. The lambda returns true so the window treats each
    // one as opened.
    app::desktop::setUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    struct Mail {
        const char* text;
        QStringList warnings;   // on leaving, and when mailing
        const char* url;
    };
    // Each entry is first left as Tab would, then mailed with Button3. Warnings from both steps
    // land in the same prompt list, which is why a bad address expects two.
    const Mail mails[] = {
        {"sales@toys.cn", {}, "mailto:sales@toys.cn"},
        {"", {"Email格式无效!"}, nullptr},   // leaving an empty box says nothing; mailing it does
        {"@toys.cn", {"Email格式无效!", "Email格式无效!"}, nullptr},
        {"a@.cn", {"Email格式无效!", "Email格式无效!"}, nullptr},
        {"a@toys.", {"Email格式无效!", "Email格式无效!"}, nullptr},
        {"a@b.cn?cc=x@y.z&body=hi", {}, "mailto:a@b.cn%3Fcc=x@y.z&body=hi"},   // all of it is the address
    };
    for (const Mail& m : mails) {
        SCOPED_TRACE(m.text);
        prompts.clear();
        opened.clear();
        line(e, "Edit6")->setText(m.text);
        leave(e->box("Edit6"));
        e->Button3->click();
        EXPECT_EQ(prompts.texts(), m.warnings);
        EXPECT_EQ(opened.size(), m.url ? 1 : 0);
        if (m.url && !opened.isEmpty()) {
            EXPECT_EQ(opened[0].scheme(), "mailto");
            EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), m.url);
        }
    }
    // A double click on the e-mail box mails too.
    opened.clear();
    line(e, "Edit6")->setText("sales@toys.cn");
    // Double-clicking the e-mail box mails the same way Button3 does.
    QTest::mouseDClick(e->box("Edit6"), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);

    // Dates: a text that is no date is refused on leaving; a blank one is kept.
    auto* date = qobject_cast<DateBox*>(e->box("MaskEdit1"));
    // A thirteenth month and a thirtieth of February are refused on leaving. A leap-day date and
    // an empty box pass with no prompt.
    for (auto [text, warning] : {std::pair{"2024-13-01", "2024-13-01是无效日期!"}, std::pair{"2024-02-30", "2024-02-30是无效日期!"},
                                 std::pair{"2024-02-29", ""}, std::pair{"", ""}}) {
        SCOPED_TRACE(text);
        prompts.clear();
        date->setText(text);
        leave(date);
        EXPECT_EQ(prompts.texts(), warning[0] ? QStringList({QString::fromUtf8(warning)}) : QStringList());
    }

    // Currency: a chosen currency fills the rate with two decimals; an unknown one is refused.
    auto* currency = qobject_cast<QComboBox*>(e->box("ComboBox1"));
    QStringList items;
    for (int i = 0; i < currency->count(); ++i) items << currency->itemText(i);
    EXPECT_EQ(items, QStringList({"RMB", "USD"}));
    prompts.clear();
    // setCurrentIndex does not emit activated, so the test emits it to stand for a user's choice.
    // The rate is filled only by activation.
    currency->setCurrentIndex(1);
    emit currency->activated(1);
    EXPECT_EQ(line(e, "Edit14")->text(), "7.12");
    // Leaving the box with an unknown currency name is refused, and the rate box keeps its last
    // value.
    currency->setEditText("XYZ");
    leave(currency);
    EXPECT_EQ(prompts.texts(), QStringList({"查无此货币名,请重新录入！"}));
    EXPECT_EQ(line(e, "Edit14")->text(), "7.12");
    // The rate box: empty becomes 0 on leaving.
    line(e, "Edit14")->setText("");
    leave(e->box("Edit14"));
    EXPECT_EQ(line(e, "Edit14")->text(), "0");
    e->close();
    flush();
}

// Pressing Return in each box must move focus to the next name in the list. The list ends on the
// window's save button.
TEST_F(WindowsTest, EnterOrderOfTheEditWindows) {
    struct Case {
        const PartnerTable& table;
        QStringList order;
    };
    const Case cases[] = {
        {customers(), {"Edit2", "Edit3", "Edit1", "Edit5", "Edit4", "Edit6", "Edit7", "Edit8", "MaskEdit1", "Edit9", "Edit10",
                       "Edit11", "Edit12", "ComboBox3", "ComboBox1", "Edit14", "Button1"}},
        {suppliers(), {"Edit2", "Edit3", "Edit1", "Edit5", "Edit4", "Edit6", "Edit7", "Edit8", "Button1"}},
        {accounts(), {"Edit2", "Edit1", "Edit3", "Edit4", "Edit9", "ComboBox1", "Edit6", "Edit7", "Edit8", "Edit5", "Button2"}},
        {departments(), {"Edit2", "Edit3", "Edit1", "Edit5", "Edit4", "Edit6", "Edit7", "Edit8", "Button1"}},
        {employees(), {"Eid", "Ename", "CBxb", "Emz", "MEcsny", "Ezkck", "Ehigh", "Ezg", "CBhyzk", "CBwhcd", "Eschool", "Etczy",
                       "Eaddr", "Escode", "Eaddrf", "Etel", "Eemail", "Emovetel", "Eszbm", "Ezw", "MErcrq", "Bpost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.list.table.toStdString());
        PartnerList list(dm(), c.table);
        list.setAttribute(Qt::WA_DeleteOnClose, false);
        list.dataset()->open();
        PartnerEdit* e = edit(list, "T");
        e->show();
        // The edit window is made active, so setFocus and the key clicks act on it.
        QApplication::setActiveWindow(e);
        QWidget* w = e->box(c.order[0]);
        w->setFocus();
        QStringList seen = {w->objectName()};
        for (int i = 1; i < c.order.size(); ++i) {
            // A Return meant for a combo is sent to its line edit. When focus lands in a combo's
            // line edit, it is mapped back to the combo so its name compares.
            QWidget* target = qobject_cast<QComboBox*>(w) ? static_cast<QComboBox*>(w)->lineEdit() : w;
            QTest::keyClick(target, Qt::Key_Return);
            w = QApplication::focusWidget();
            if (auto* le = qobject_cast<QLineEdit*>(w))
                if (auto* cb = qobject_cast<QComboBox*>(le->parentWidget())) w = cb;
            // The loop stops on the first lost focus, since a null widget cannot be named.
            ASSERT_TRUE(w);
            seen << w->objectName();
        }
        EXPECT_EQ(seen, c.order);
        e->close();
        flush();
    }
}

TEST_F(WindowsTest, DateBoxesPickTheirDateWithAFourDigitYear) {
    // A local date picker is installed for the window to use, and it is removed again at the end.
    app::Tfrpickdate picker;
    app::setFrpickdate(&picker);
    // Two-digit years in the options: the masked boxes keep four.
    const QString format = kit::db::Formats::shortDateFormat();
    // The short date format uses two-digit years. The masked date boxes must still write
    // four-digit years, and the format is restored afterwards.
    kit::db::Formats::setShortDateFormat("yy-mm-dd");
    TFrcustomer list(dm());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.search();
    PartnerEdit* e = edit(list, "T");
    e->show();
    auto* date = qobject_cast<DateBox*>(e->box("MaskEdit1"));
    date->setText("");
    // The single shot is queued before the picker is opened, so it runs inside the picker's own
    // event loop and accepts the dialog from there.
    QTimer::singleShot(0, &picker, [&] {
        EXPECT_EQ(picker.pickedDate(), QDate::currentDate());   // a blank box opens on today
        picker.setPickedDate(QDate(2009, 3, 5));
        picker.accept();
    });
    e->SpeedButton1->click();
    EXPECT_EQ(date->dateText(), "2009-03-05");
    QTimer::singleShot(0, &picker, [&] {
        EXPECT_EQ(picker.pickedDate(), QDate(2009, 3, 5));
        // The picker opens on the box's current date, and moving back one month gives the date
        // expected below.
        picker.priorMonth();
        picker.accept();
    });
    QTest::mouseDClick(date, Qt::LeftButton);
    EXPECT_EQ(date->dateText(), "2009-02-05");
    kit::db::Formats::setShortDateFormat(format);
    app::setFrpickdate(nullptr);
    e->close();
    flush();
}

// ------------------------------------------------------------------ employee edit window

TEST_F(WindowsTest, EmployeeLeavingAndTransferDatesAreNotInventedAndEmptyOnesSave) {
    // The employee has birth and entry dates, while the leaving and transfer dates stay NULL.
    addRow("employee", "000001", "000001", "张三");
    con().execRaw("UPDATE employee SET csny='1990-05-01', rcrq='2020-03-02' WHERE intno='000001'");   // lcrq, ddrq empty
    TFremployee list(dm());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.dataset()->open();
    PartnerEdit* e = edit(list, "T");
    e->show();
    EXPECT_EQ(e->windowTitle(), "员工资料录入修改");
    // The leaving and transfer date boxes and their labels are hidden. They stay blank in add
    // mode, while the birth and entry dates default to today.
    EXPECT_FALSE(e->box("MElcrq")->isVisible());
    EXPECT_FALSE(e->label("MEddrq")->isVisible());
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(qobject_cast<DateBox*>(e->box("MEcsny"))->dateText(), today);
    EXPECT_EQ(qobject_cast<DateBox*>(e->box("MErcrq"))->dateText(), today);
    EXPECT_TRUE(qobject_cast<DateBox*>(e->box("MElcrq"))->isBlank());
    EXPECT_TRUE(qobject_cast<DateBox*>(e->box("MEddrq"))->isBlank());
    EXPECT_EQ(line(e, "Eid")->text(), "000002");
    EXPECT_EQ(qobject_cast<QComboBox*>(e->box("CBxb"))->currentText(), "男");
    EXPECT_EQ(qobject_cast<QComboBox*>(e->box("CBhyzk"))->currentText(), "未婚");
    EXPECT_EQ(qobject_cast<QComboBox*>(e->box("CBwhcd"))->currentText(), "初中");
    EXPECT_EQ(line(e, "Emz")->text(), "汉族");
    EXPECT_EQ(line(e, "Ezkck")->text(), "正常");
    EXPECT_EQ(line(e, "Ehigh")->text(), "0");
    line(e, "Ename")->setText("李四");
    e->findChild<QPushButton*>("Bpost")->click();
    EXPECT_EQ(prompts.texts(), QStringList({"数据保存完毕！ "}));
    // The hidden blank dates save as NULL, and the entry date saves as today.
    EXPECT_TRUE(con().scalar("SELECT lcrq FROM employee WHERE name='李四'").isNull());
    EXPECT_TRUE(con().scalar("SELECT ddrq FROM employee WHERE name='李四'").isNull());
    EXPECT_EQ(str("SELECT rcrq FROM employee WHERE name='李四'"), today);
    // The employee whose hidden dates are empty saves.
    e->findChild<QWidget*>("Button2")->setFocus();
    static_cast<QAbstractButton*>(e->findChild<QWidget*>("Button2"))->click();   // 上移
    // Button2 moves to the previous employee, which is the first row, and reloads its boxes.
    EXPECT_EQ(app::state().recordKey, "000001");
    EXPECT_EQ(line(e, "Ename")->text(), "张三");
    line(e, "Etel")->setText("0769-22");
    prompts.clear();
    e->findChild<QPushButton*>("Bpost")->click();
    EXPECT_EQ(prompts.texts(), QStringList({"数据保存完毕！ "}));
    EXPECT_EQ(str("SELECT tel FROM employee WHERE intno='000001'"), "0769-22");
    // Saving an existing employee keeps its NULL leaving date and its stored birth date unchanged.
    EXPECT_TRUE(con().scalar("SELECT lcrq FROM employee WHERE intno='000001'").isNull());
    EXPECT_EQ(str("SELECT csny FROM employee WHERE intno='000001'"), "1990-05-01");
    e->close();
    flush();
}

TEST_F(WindowsTest, EmployeeNumberHeightAndVisibleDates) {
    TFremployee list(dm());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.dataset()->open();
    PartnerEdit* e = edit(list, "T");
    e->show();
    // The number is trimmed and padded to six digits: "12" becomes "000012" and " 7 " becomes
    // "000007". Longer input keeps its last six, so "1234567" becomes "234567".
    for (auto [typed, shown] : {std::pair{"12", "000012"}, std::pair{" 7 ", "000007"}, std::pair{"1234567", "234567"}}) {
        line(e, "Eid")->setText(typed);
        leave(e->box("Eid"));
        EXPECT_EQ(line(e, "Eid")->text(), shown);
    }
    // An empty height box becomes "0" on leaving.
    line(e, "Ehigh")->setText("");
    leave(e->box("Ehigh"));
    EXPECT_EQ(line(e, "Ehigh")->text(), "0");
    // A visible date box left empty is refused too; the hidden ones are not checked.
    auto* birth = qobject_cast<DateBox*>(e->box("MEcsny"));
    birth->setText("");
    leave(birth);
    // The warning shows the box's masked display text, because the visible date box is empty.
    EXPECT_EQ(prompts.texts(), QStringList({"    -  -  是无效日期!"}));
    // The buttons of the employee edit window.
    QStringList buttons;
    for (const char* n : {"Bpost", "Bappend", "Button2", "Button1", "Button3", "Button4"})
        if (auto* b = e->findChild<QAbstractButton*>(n)) buttons << b->text();
    EXPECT_EQ(buttons, QStringList({"保存", "添加", "上移", "下移", "返回", "相片"}));
    e->close();
    flush();
}

TEST_F(WindowsTest, EmployeePhotosGoUnderPictureSlashPhotoByNumber) {
    addRow("employee", "000001", "000001", "张三");
    addRow("employee", "000002", "000002", "李四");
    // The png file is a byte copy of a real JPEG under another name. Its refusal therefore depends
    // on the file name alone.
    QImage img(8, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString jpg = path("pick/face.JPG");
    QDir().mkpath(path("pick"));
    ASSERT_TRUE(img.save(jpg, "JPG"));
    QFile::copy(jpg, path("pick/face.png"));
    TFremployee list(dm());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.dataset()->open();
    ASSERT_TRUE(list.dataset()->locate("intno", "000001"));
    PartnerEdit* e = edit(list, "F");
    e->show();
    EXPECT_FALSE(e->Image1->isVisible());
    // Not a JPG name: refused, nothing remembered.
    prompts.answerText(path("pick/face.png"));
    e->Button4->click();
    EXPECT_EQ(prompts.texts(), QStringList({path("pick/face.png") + "文件不是JPG格式图片,请转为JPG格式"}));
    EXPECT_TRUE(e->chosenPhoto().isEmpty());
    prompts.clear();
    prompts.answerText(jpg);
    e->Button4->click();
    EXPECT_TRUE(e->Image1->isVisible());
    EXPECT_EQ(e->chosenPhoto(), jpg);
    // Saving copies the chosen photo to picture/photo under the employee's number with a .jpg
    // name.
    e->findChild<QPushButton*>("Bpost")->click();
    const QString photo = path("picture/photo/000001.jpg");
    EXPECT_TRUE(QFile::exists(photo));
    // The next employee shows no photo; saving it leaves its photo file alone.
    static_cast<QAbstractButton*>(e->findChild<QWidget*>("Button1"))->click();   // 下移
    EXPECT_EQ(app::state().recordKey, "000002");
    EXPECT_FALSE(e->Image1->isVisible());
    e->findChild<QPushButton*>("Bpost")->click();
    EXPECT_FALSE(QFile::exists(path("picture/photo/000002.jpg")));
    static_cast<QAbstractButton*>(e->findChild<QWidget*>("Button2"))->click();   // 上移
    EXPECT_TRUE(e->Image1->isVisible());
    // A number that is no plain file name has no photo file: the row is saved, the copy refused.
    prompts.clear();
    prompts.answerText(jpg);
    e->Button4->click();
    // The number "../x" is no plain file name. The photo copy is refused with a prompt, yet the
    // row still saves with that number and no file appears outside the photo folder.
    line(e, "Eid")->setText("../x");
    e->findChild<QPushButton*>("Bpost")->click();
    EXPECT_EQ(prompts.texts(), QStringList({"保存相片失败，请检查选择相片、编号及系统设置中的图片\n保存位置是否正确.", "数据保存完毕！ "}));
    EXPECT_EQ(str("SELECT id FROM employee WHERE intno='000001'"), "../x");
    EXPECT_FALSE(QFile::exists(path("picture/x.jpg")));
    e->close();
    flush();
    // Deleting an employee leaves the photo.
    ASSERT_TRUE(list.dataset()->locate("intno", "000001"));
    prompts.clear();
    // The delete on ToolButton3 is answered with a text through prompts. The employee count drops
    // from two to one, and the photo file remains.
    prompts.answerText(QString("pw"));
    list.tool("ToolButton3")->click();
    EXPECT_EQ(count("SELECT count(*) FROM employee"), 1);
    EXPECT_TRUE(QFile::exists(photo));
}

TEST_F(WindowsTest, BalanceBoxFollowsTheMoneyRightExceptForAccounts) {
    // The customers and suppliers each get a row with balance 5, so modify mode has a record to
    // open.
    addOperator("202", "110110");   // no money rights for suppliers or customers
    addRow("customer", "000001", "1", "甲", 5);
    addRow("provider", "0000000001", "1", "甲", 5);
    struct Case {
        const PartnerTable& table;
        const char* op;
        bool zwbj;
        bool shown;
    };
    // Customers and suppliers show the balance only with the switch on and the money right held.
    // Accounts show it even with the switch off and without the right.
    const Case cases[] = {{customers(), "652", true, true},  {customers(), "652", false, false}, {customers(), "202", true, false},
                          {suppliers(), "202", true, false}, {suppliers(), "652", false, false}, {accounts(), "202", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.table.list.table, c.op).arg(c.zwbj).toStdString());
        setAccounting(c.zwbj);
        loginAs(c.op);
        PartnerList list(dm(), c.table);
        list.setAttribute(Qt::WA_DeleteOnClose, false);
        list.dataset()->open();
        PartnerEdit* e = edit(list, "F");
        ASSERT_TRUE(e);
        e->show();
        // The balance box is looked up through the table's column mapping, because each table
        // names that box differently.
        const QString name = c.table.boxOf("balance")->name;
        EXPECT_EQ(e->box(name)->isVisible(), c.shown);
        EXPECT_EQ(e->label(name)->isVisible(), c.shown);
        e->close();
        flush();
    }
}

TEST_F(WindowsTest, NewKeepsTheBoxesOnlyWhenAsked) {
    addRow("branch", "0000000001", "10", "注塑");
    // The branch row gets an address so the test can tell whether adding keeps or clears the
    // boxes.
    con().execRaw("UPDATE branch SET tel='123', addr='长安' WHERE intno='0000000001'");
    TFrbranch list(dm());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.search();
    PartnerEdit* e = edit(list, "F");
    e->show();
    EXPECT_EQ(line(e, "Edit7")->text(), "长安");
    e->CheckBox2->setChecked(true);
    // With CheckBox2 ticked, Button2 switches to add mode with the next number and keeps the other
    // boxes' text.
    e->Button2->click();
    EXPECT_EQ(app::state().recordEditMode, "T");
    EXPECT_EQ(line(e, "Edit2")->text(), "0000000002");
    EXPECT_EQ(line(e, "Edit7")->text(), "长安");
    e->CheckBox2->setChecked(false);
    // With CheckBox2 cleared, adding empties the boxes.
    e->Button2->click();
    EXPECT_EQ(line(e, "Edit7")->text(), "");
    EXPECT_EQ(line(e, "Edit1")->text(), "");
    e->close();
    flush();
}

} // namespace
