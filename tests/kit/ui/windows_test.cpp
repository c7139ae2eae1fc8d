// The habits every window shares: prompts and modal windows above the window that asked,
// a window held by a window it opened ignores the window system's close, Enter on a focused
// button presses it.
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbControls.h"
#include "kit/db/LockWait.h"
#include "kit/sys/Errors.h"
#include "kit/ui/LockWaitView.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"
#include "kit/ui/Windows.h"
#include "testenv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>
#include <memory>

namespace {

using namespace kit::ui;

// TearDown runs deferred deletes and clears the prompt parent, so a window a test set for prompts
// does not reach the next test.
class WindowsTest : public fabtest::ProgramDirTest {
protected:
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setPromptParent(nullptr);
        ProgramDirTest::TearDown();
    }
    // A shown top-level window, active, optionally kept on top.
    static std::unique_ptr<QWidget> window(bool onTop) {
        auto w = std::make_unique<QWidget>(nullptr, onTop ? Qt::Window | Qt::WindowStaysOnTopHint : Qt::Window);
        w->resize(300, 200);
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        return w;
    }
};

// The close box or Alt+F4: the window system asks the window to close. Answers whether it closed.
bool closeFromWindowSystem(QWidget* w) {
    QCloseEvent e;
    // Marked spontaneous so that the close looks like it came from the window system, not from a
    // call to close().
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::sendEvent(w->windowHandle(), &e);
    // An ignored close event leaves the window visible, so both acceptance and hiding are needed
    // to count as closed.
    return e.isAccepted() && !w->isVisible();
}

// What the window system is told about the modal window that shows while `ask` runs.
struct Seen {
    bool shown = false;
    QWindow* transientParent = nullptr;
    bool onTop = false;
};

template <class Ask>
Seen whileModal(Ask ask) {
    Seen seen;
    // Queued before ask runs, this fires from the modal window's own event loop; with no modal
    // widget it records nothing and shown stays false.
    QTimer::singleShot(0, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return;
        seen.shown = m->isVisible();
        seen.transientParent = m->windowHandle() ? m->windowHandle()->transientParent() : nullptr;
        seen.onTop = m->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // A message box is answered with Ok when it has one, else Yes (the yes/no question); other
        // dialogs are rejected and plain windows closed, so that ask returns.
        if (auto* box = qobject_cast<QMessageBox*>(m)) box->button(box->standardButtons() & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::Yes)->click();
        else if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
    });
    ask();
    return seen;
}

TEST_F(WindowsTest, MessageBoxStandsAboveTheWindowThatAsked) {
    // Run for both kinds of asker, so the on-top flag of the box is seen to follow the asker's.
    for (bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "asked from a window kept on top" : "asked from a plain window");
        auto asker = window(onTop);
        Seen seen = whileModal([] { info(QStringLiteral("数据备份完毕！ ")); });
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.transientParent, asker->windowHandle());
        EXPECT_EQ(seen.onTop, onTop) << "a box under a window kept on top would be hidden by it";
    }
}

TEST_F(WindowsTest, QuestionAskedWhileNoWindowIsActiveGoesAboveTheUsableWindowKeptOnTop) {
    auto main = window(false);
    auto tidy = window(true);
    // Disabled as if held, so the usable window left is the one kept on top.
    main->setEnabled(false);   // held by the window it opened
    QApplication::setActiveWindow(nullptr);
    // With no active window, askingWindow is expected to pick the enabled window kept on top over
    // the disabled main window.
    ASSERT_EQ(askingWindow(), tidy.get());
    Seen seen = whileModal([] { yesNo(QStringLiteral("是否进行备份数据?")); });
    EXPECT_EQ(seen.transientParent, tidy->windowHandle());
    EXPECT_TRUE(seen.onTop);
}

TEST_F(WindowsTest, ModalWindowOpensAboveAWindowKeptOnTop) {
    auto options = window(true);
    // Stack-allocated, so the same dialog can be opened modal again and again.
    QDialog error;   // made once, shown for every error
    // A null opener still puts the modal window above the window kept on top.
    Seen seen = whileModal([&] { openModal(nullptr, &error); });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.transientParent, options->windowHandle());
    EXPECT_TRUE(seen.onTop);
    // And the password prompt, built at each use.
    seen = whileModal([] { prompter().password(QStringLiteral("提示信息"), QStringLiteral("请输入您的操作员密码"), QString()); });
    EXPECT_EQ(seen.transientParent, options->windowHandle());
    EXPECT_TRUE(seen.onTop);
}

TEST_F(WindowsTest, HeldWindowIgnoresTheWindowSystemsCloseUntilTheOpenedWindowCloses) {
    auto main = window(false);
    QPointer<QWidget> company = openModeless(main.get(), new QWidget);
    // Opening the window holds main, and isHeldDisabled reports that hold.
    ASSERT_TRUE(isHeldDisabled(main.get()));
    // The held window refuses the window system's close and stays visible, and the opened window
    // stays open with it.
    EXPECT_FALSE(closeFromWindowSystem(main.get()));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(company && company->isVisible()) << "the opened window and what it holds stay";
    company->close();
    EXPECT_FALSE(isHeldDisabled(main.get()));
    // Once the hold is gone, the same close from the window system is accepted.
    EXPECT_TRUE(closeFromWindowSystem(main.get()));
}

TEST_F(WindowsTest, EnterOnAFocusedButtonPressesIt) {
    auto w = window(false);
    auto* edit = new QLineEdit(w.get());
    auto* save = new QPushButton(QStringLiteral("保存"), w.get());
    auto* tool = new QToolButton(w.get());
    tool->setFocusPolicy(Qt::StrongFocus);
    int saves = 0, tools = 0, edits = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    QObject::connect(tool, &QToolButton::clicked, [&] { ++tools; });
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++edits; });
    // The children are added after the window was shown, so they need showing themselves.
    for (QWidget* c : {static_cast<QWidget*>(edit), static_cast<QWidget*>(save), static_cast<QWidget*>(tool)}) c->show();
    // Each case focuses a widget, sends one key with modifiers and lists how many clicks of save,
    // clicks of tool and returnPressed of edit it must cause.
    struct Case {
        QWidget* target;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int saves, tools, edits;
    } cases[] = {
        {save, Qt::Key_Return, Qt::NoModifier, 1, 0, 0},
        {save, Qt::Key_Enter, Qt::KeypadModifier, 1, 0, 0},
        {save, Qt::Key_Space, Qt::NoModifier, 1, 0, 0},
        {save, Qt::Key_Return, Qt::ControlModifier, 0, 0, 0},
        {tool, Qt::Key_Return, Qt::NoModifier, 0, 1, 0},
        {edit, Qt::Key_Return, Qt::NoModifier, 0, 0, 1},   // a box keeps its own Enter
    };
    for (const Case& c : cases) {
        // Counters are reset per case, so each row's expectations cover that key alone.
        saves = tools = edits = 0;
        c.target->setFocus();
        QTest::keyClick(c.target, c.key, c.mods);
        EXPECT_EQ(saves, c.saves) << c.target->metaObject()->className() << " key " << c.key;
        EXPECT_EQ(tools, c.tools) << c.target->metaObject()->className() << " key " << c.key;
        EXPECT_EQ(edits, c.edits) << c.target->metaObject()->className() << " key " << c.key;
    }
    // A disabled button is not pressed.
    save->setEnabled(false);
    saves = 0;
    // A disabled button cannot be pressed from the keyboard.
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(saves, 0);
}

TEST_F(WindowsTest, EnterOnADialogsButtonPressesItOnce) {
    QDialog dlg;
    auto* ok = new QPushButton(QStringLiteral("确定"), &dlg);
    auto* other = new QPushButton(QStringLiteral("取消"), &dlg);
    ok->setDefault(true);
    int oks = 0, others = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++others; });
    dlg.show();
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    // Exactly one press of the focused button and none of the default shows that Enter is not
    // handled twice.
    EXPECT_EQ(others, 1) << "the focused button, not the default one";
    EXPECT_EQ(oks, 0);
}

TEST_F(WindowsTest, CentredOnTheScreenOrOnTheOpener) {
    QScreen* s = QGuiApplication::primaryScreen();
    ASSERT_NE(s, nullptr);
    QWidget w;
    w.resize(200, 100);
    centreOn(&w);
    // A tolerance of one pixel allows for rounding when the spare width or height is odd.
    EXPECT_LE(std::abs(w.geometry().center().x() - s->availableGeometry().center().x()), 1);
    EXPECT_LE(std::abs(w.geometry().center().y() - s->availableGeometry().center().y()), 1);
    // A window taller than the screen keeps its title bar on the screen.
    QWidget tall;
    tall.resize(200, s->availableGeometry().height() + 300);
    centreOn(&tall);
    // The window is larger than the available height, so centring would put its top above the
    // screen; the top is kept on it.
    EXPECT_GE(tall.geometry().top(), s->availableGeometry().top());
}

TEST_F(WindowsTest, TitleButtons) {
    QWidget w;
    w.setWindowFlags(Qt::Window);
    // The system menu brings a close button but neither minimise nor maximise.
    setTitleButtons(&w, TitleButtons::SystemMenu);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Without a close button the title bar stays, but neither the menu nor maximise remain.
    setTitleButtons(&w, TitleButtons::NoClose);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowTitleHint));
    // (Qt adds its system-menu flag to any button; the window manager is told there is no menu,
    // which tests/documents/windowmanager_test.cpp reads under a window manager.)
    setTitleButtons(&w, TitleButtons::Maximise);
    // Maximise alone adds no close or minimise button and keeps the title.
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowTitleHint));
}

} // namespace

// ---------------------------------------------------------------- a wait for the file

namespace {

class LockWaitViewTest : public fabtest::DbTest {
protected:
    // The test installs its own wait hook, so teardown calls installLockWaitView again before the
    // database teardown.
    void TearDown() override {
        kit::ui::installLockWaitView();
        DbTest::TearDown();
    }
};

// The visible top-level widget named LockWait, or null when none is shown or it is not a QLabel.
QLabel* waitLabel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("LockWait") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

TEST_F(LockWaitViewTest, ALongWaitShowsTheBusyCursorAndAStatusTextUntilItEnds) {
    exec("CREATE TABLE t (a INTEGER)");
    kit::db::Connection other;
    other.open(path(QStringLiteral("test.db")));
    // The other connection takes the write lock, so the insert below has to wait for it.
    other.execRaw("BEGIN IMMEDIATE");
    QWidget tidy(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    tidy.show();

    bool sawShort = false, sawLong = false, sawCursor = false;
    QString text;
    // The hook receives the time waited in ms; it forwards it to showLockWait, then checks that
    // nothing shows before 300 ms and that from 500 ms the label and a wait cursor are up.
    kit::db::setWaitHook([&](int ms) {
        kit::ui::showLockWait(ms);
        if (ms < 300) sawShort = sawShort || kit::ui::lockWaitShown();
        if (ms >= 500 && kit::ui::lockWaitShown()) {
            sawLong = true;
            sawCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (QLabel* l = waitLabel()) text = l->text();
        }
    });
    // With a 1200 ms busy timeout the wait reaches the long range before the insert gives up with
    // a DatabaseError.
    con().setBusyTimeout(1200);
    EXPECT_THROW(con().execRaw("INSERT INTO t VALUES (1)"), kit::DatabaseError);
    EXPECT_FALSE(sawShort) << "a short wait stays unseen";
    EXPECT_TRUE(sawLong);
    EXPECT_TRUE(sawCursor);
    EXPECT_TRUE(text.startsWith(QStringLiteral("数据库正被其他电脑使用,正在等待"))) << text.toStdString();
    // The statement has ended: the next turn of the event loop takes the wait down.
    QCoreApplication::processEvents();
    EXPECT_FALSE(kit::ui::lockWaitShown());
    EXPECT_EQ(waitLabel(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Ends the other connection's transaction and frees the lock.
    other.execRaw("ROLLBACK");
}

} // namespace

// ---------------------------------------------------------------- box widths

namespace {

class BoxWidthTest : public fabtest::DbTest {};

TEST_F(BoxWidthTest, EveryBoxStopsAtItsColumnsWidth) {
    exec("CREATE TABLE material (spec VARCHAR(20) NOT NULL DEFAULT '', storename VARCHAR(10), price DOUBLE, remark TEXT)");
    exec("INSERT INTO material (spec) VALUES ('')");
    // A VARCHAR(20) column gives 20; DOUBLE and TEXT give 0, which means no limit.
    EXPECT_EQ(kit::ui::columnWidth(con(), "material", "spec"), 20);
    EXPECT_EQ(kit::ui::columnWidth(con(), "material", "price"), 0);
    EXPECT_EQ(kit::ui::columnWidth(con(), "material", "remark"), 0);
    const QString typed34 = QString(34, QChar(0x89C4));   // "规" × 34

    QWidget w;
    auto* spec = new QComboBox(&w);
    spec->setEditable(true);
    auto* store = new QLineEdit(&w);
    auto* remark = new QLineEdit(&w);
    kit::ui::limitToColumn(spec, con(), "material", "spec");
    kit::ui::limitToColumn(store, con(), "material", "storename");
    kit::ui::limitToColumn(remark, con(), "material", "remark");
    w.show();
    // 34 characters inserted into a 20-wide box leave 20.
    spec->lineEdit()->insert(typed34);   // typed or pasted
    EXPECT_EQ(spec->currentText().size(), 20) << "typed";
    // Text chosen from the list is cut to the same width as typed text.
    spec->addItem(typed34);
    spec->setCurrentIndex(spec->count() - 1);
    EXPECT_EQ(spec->currentText().size(), 20) << "picked from the list";
    // Fifteen keys typed into the 10-wide storename box leave 10 characters.
    QTest::keyClicks(store, QString(15, QLatin1Char('x')));
    EXPECT_EQ(store->text().size(), 10);
    remark->insert(typed34);
    EXPECT_EQ(remark->text().size(), 34) << "a memo has no width";
    // A box remembers the column it is stored in (the combo box, not its text box).
    EXPECT_EQ(kit::ui::boxColumn(spec).table, "material");
    EXPECT_EQ(kit::ui::boxColumn(spec).column, "spec");
    // The column is recorded on the combo box itself, so its inner line edit and an unbound widget
    // report none.
    EXPECT_TRUE(kit::ui::boxColumn(spec->lineEdit()).isEmpty());
    EXPECT_TRUE(kit::ui::boxColumn(&w).isEmpty());

    // A box bound to the field limits itself.
    kit::db::Dataset ds(con(), "AQmaterial");
    ds.setSql("SELECT * from material");
    ds.open();
    kit::ui::DbEdit bound(&w);
    // Binding to the spec field gives the box that column's width of 20 without limitToColumn
    // being called.
    bound.setDataSource(&ds, "spec");
    EXPECT_EQ(bound.maxLength(), 20);
}

} // namespace
