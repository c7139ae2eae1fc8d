// One message box at a time, under a real window manager (ctest runs this through xvfb-run and
// openbox, tests/CMakeLists.txt; skipped without one). A new carton order or carton receipt has
// the cursor in its supplier box; a button of the form clicked from there (the box empty or
// holding a code no supplier has) first looks the supplier up, as leaving the box does, then
// runs its command: each message stands alone above the form until it is answered, and the
// command runs or stops as its question is answered. The button is clicked with the mouse
// through the X server, as the operator clicks it (held down a moment) and as a quick click.
#include "../purchasing/carton_meanwhile.h"
#include "window_manager.h"

#include "kit/report/Preview.h"
#include "kit/sys/Errors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace wm = fabtest::wm;

namespace {

QStringList g_errors;
void recordError(const std::exception& e, const QString&) { g_errors << QString::fromUtf8(e.what()); }

class OneMessageAtATimeTest : public fabtest::CartonMeanwhileTest {
protected:
    void SetUp() override {
        if (!wm::running()) GTEST_SKIP() << "no display with a window manager";
        CartonMeanwhileTest::SetUp();
        kit::ui::setPrompter(nullptr);   // the real message boxes
        g_errors.clear();
        kit::setErrorHandler(recordError);
    }
    void TearDown() override {
        if (!wm::running()) return;
        watch_.stop();
        kit::setErrorHandler(nullptr);
        CartonMeanwhileTest::TearDown();
    }

    // What the operator met while the button's command ran.
    struct Seen {
        QStringList texts;        // the messages, in order
        int mostAtOnce = 0;       // the most message boxes shown at one time
        bool allAboveForm = true; // each message stood above the form in the window manager's stack
        bool allActive = true;    // and was the active window
        bool preview = false;     // the print preview showed
        bool previewAlone = true; // with no message beside it
    };

    // Watches the screen while `form` runs a command: reads each message box once the window
    // manager has stacked it and it has stood a moment, then answers it (a question with
    // `answer`, a notice with OK); closes the print preview.
    void watch(QWidget* form, QMessageBox::StandardButton answer) {
        seen_ = Seen();
        QObject::disconnect(&watch_, nullptr, nullptr, nullptr);
        watch_.setInterval(10);
        QPointer<QWidget> watched(form);
        QObject::connect(&watch_, &QTimer::timeout, [this, watched, answer] {
            QList<QMessageBox*> boxes;
            kit::report::ReportPreview* preview = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* b = qobject_cast<QMessageBox*>(w)) boxes << b;
                if (auto* p = qobject_cast<kit::report::ReportPreview*>(w)) preview = p;
            }
            seen_.mostAtOnce = std::max(seen_.mostAtOnce, int(boxes.size()));
            if (preview) {
                seen_.preview = true;
                seen_.previewAlone = seen_.previewAlone && boxes.isEmpty();
                if (!shownFor_.isValid()) shownFor_.start();
                if (shownFor_.elapsed() < 300) return;
                shownFor_.invalidate();
                preview->reject();
                return;
            }
            if (boxes.isEmpty()) {
                shownFor_.invalidate();
                return;
            }
            QMessageBox* box = boxes.last();
            if (!wm::stack().contains(quint32(box->winId()))) return;   // not managed yet
            if (!shownFor_.isValid()) shownFor_.start();
            if (shownFor_.elapsed() < 250) return;   // a second box would show by now
            shownFor_.invalidate();
            seen_.texts << box->text();
            screenshotOfScreen(QString("one-message-%1").arg(++shots_));
            if (watched) seen_.allAboveForm = seen_.allAboveForm && wm::standsAbove(box, watched);
            seen_.allActive = seen_.allActive && QApplication::activeWindow() == box;
            QAbstractButton* b = box->button(answer);
            (b ? b : box->button(QMessageBox::Ok))->click();
        });
        watch_.start();
    }

    Seen seen_;

    // Lets events through until nothing has shown for a while (a late message would show by now).
    static void untilQuiet() {
        QElapsedTimer quiet;
        quiet.start();
        wm::waitFor([&] {
            if (QApplication::activeModalWidget()) quiet.restart();
            return quiet.elapsed() > 400;
        }, 20000);
    }

private:
    // The whole screen as the operator sees it (FAB_SCREENSHOTS names the folder).
    void screenshotOfScreen(const QString& name) {
        const QString dir = qEnvironmentVariable("FAB_SCREENSHOTS");
        if (dir.isEmpty() || shots_ > 6) return;
        QDir().mkpath(dir);
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name + ".png");
    }
    int shots_ = 0;
    QTimer watch_;
    QElapsedTimer shownFor_;
};

TEST_F(OneMessageAtATimeTest, AButtonClickedFromTheSupplierBoxShowsTheLookUpThenItsCommand) {
    const QString notFound = "查无此供应商号！";
    enum class Outcome { Saved, Unsaved, Closed, Voided };
    struct Form {
        const char* item;
        const char* table;
        const char* voidCaption;
        const char* printCaption;
    };
    const Form forms[] = {{"M3N", "boxlist", "作废", "打印订货单"}, {"M3O", "boxinlist", "废弃", "打印订货单"}};
    struct Case {
        const char* button;
        QMessageBox::StandardButton answer;   // to the command's question
        // The texts after the look-up's for an empty box and for an unknown code.
        QStringList afterEmpty, afterUnknown;
        Outcome empty, unknown;
        bool preview = false;
    };
    const QString ask = "确实要过帐吗?", askVoid = "单据确实要废弃吗?";
    const QVector<Case> cases = {
        {"Button4", QMessageBox::Ok, {}, {}, Outcome::Saved, Outcome::Saved},   // 保存
        {"Button1", QMessageBox::Ok, {ask, "没有选取供应商,不能过帐！"}, {ask, "查无此供应商号,不能过帐！"}, Outcome::Unsaved,
         Outcome::Saved},   // 过帐: refused, after its save where the code is given
        {"Button1", QMessageBox::Cancel, {ask}, {ask}, Outcome::Unsaved, Outcome::Unsaved},
        {"Button6", QMessageBox::Ok, {askVoid}, {askVoid}, Outcome::Voided, Outcome::Voided},   // 作废 / 废弃
        {"Button6", QMessageBox::Cancel, {askVoid}, {askVoid}, Outcome::Unsaved, Outcome::Unsaved},
        {"Button3", QMessageBox::Ok, {}, {}, Outcome::Closed, Outcome::Closed},   // 返回: saved and closed
        {"Button2", QMessageBox::Ok, {}, {}, Outcome::Unsaved, Outcome::Unsaved, true},   // 打印
    };
    int run = 0;
    for (const Form& f : forms) {
        documents::DocumentList* list = openList(f.item);
        ASSERT_NE(list, nullptr);
        for (const Case& c : cases) {
            for (const QString& code : {QString(), QString("NOPE")}) {
                const bool held = run++ % 2 == 0;   // the mouse held down a moment, or a quick click
                SCOPED_TRACE(QString("%1 %2 '%3' %4").arg(f.item, c.button, code, held ? "held" : "quick").toStdString());
                ASSERT_TRUE(wm::waitFor([&] { return list->isEnabled() && list->isActiveWindow(); }, 3000));
                list->ToolButton5->click();   // 新开单
                documents::RecordForm* form = nullptr;
                ASSERT_TRUE(wm::waitFor([&] { return (form = qobject_cast<documents::RecordForm*>(QApplication::activeWindow())); }, 3000));
                QLineEdit* supplier = form->edit("Edit1");
                ASSERT_TRUE(wm::waitFor([&] { return QApplication::focusWidget() == supplier; }, 3000));
                const QString key = form->key();
                QPushButton* button = form->button(c.button);
                ASSERT_NE(button, nullptr);
                if (QString(c.button) == "Button6") {
                    EXPECT_EQ(button->text(), f.voidCaption);
                }
                if (QString(c.button) == "Button2") {
                    EXPECT_EQ(button->text(), f.printCaption);
                }
                form->edit("Edit17")->setText("李四");   // 负责人 / 验收人: what a save stores
                QTest::keyClicks(supplier, code);
                QPointer<QWidget> alive(form);

                watch(form, c.answer);
                wm::moveOnto(button);
                wm::wait(100);
                wm::pressMouse();
                if (held) wm::wait(150);   // the window system's events go on while the mouse is down
                wm::releaseMouse();
                untilQuiet();
                const Outcome expected = code.isEmpty() ? c.empty : c.unknown;
                EXPECT_EQ(seen_.texts, QStringList{notFound} + (code.isEmpty() ? c.afterEmpty : c.afterUnknown));
                EXPECT_EQ(seen_.mostAtOnce, 1);
                EXPECT_TRUE(seen_.allAboveForm);
                EXPECT_TRUE(seen_.allActive);
                EXPECT_EQ(seen_.preview, c.preview);
                EXPECT_TRUE(seen_.previewAlone);
                EXPECT_EQ(g_errors, QStringList());
                const kit::db::Params k{{"k", key}};
                const QString table = f.table;
                EXPECT_EQ(count("SELECT count(*) FROM " + table + " WHERE intno=:k", k), expected == Outcome::Voided ? 0 : 1);
                if (expected != Outcome::Voided) {
                    EXPECT_EQ(str("SELECT employeename FROM " + table + " WHERE intno=:k", k),
                              expected == Outcome::Unsaved ? "" : "李四");
                    EXPECT_EQ(count("SELECT pass FROM " + table + " WHERE intno=:k", k), 0);
                }
                const bool open = expected == Outcome::Saved || expected == Outcome::Unsaved;
                EXPECT_EQ(alive && alive->isVisible(), open);
                // Closed with the window's own close, which writes nothing.
                if (alive && alive->isVisible()) alive->close();
            }
        }
        list->close();
        wm::wait(200);
    }
}

// Another workstation posts, reverses or voids the carton order or receipt a form shows
// (carton_meanwhile.h): the mouse through the X server, held down a moment as the operator
// holds it; each message stands alone above the form.
TEST_F(OneMessageAtATimeTest, AButtonPressedFromTheSupplierBoxAfterAnotherWorkstationPostedOrVoidedTheDocument) {
    fabtest::Hands hands;
    hands.press = [](QWidget* w) {
        wm::moveOnto(w);
        wm::wait(100);
        wm::pressMouse();
        wm::wait(150);
    };
    hands.release = [](QWidget*) { wm::releaseMouse(); };
    hands.listen = [this](QWidget* form) { watch(form, QMessageBox::Ok); };
    hands.told = [this] {
        EXPECT_LE(seen_.mostAtOnce, 1);
        EXPECT_TRUE(seen_.allAboveForm);
        EXPECT_TRUE(seen_.allActive);
        return seen_.texts;
    };
    hands.settle = [] { untilQuiet(); };
    hands.errors = [] { return g_errors; };
    pressedAfterElsewhere(hands);
}

} // namespace
