// The material edit window under a real window manager (ctest runs this through xvfb-run and
// openbox, tests/CMakeLists.txt; skipped without one): each "数据保存完毕！ " of twenty saves in a
// row, adds typed at the keyboard and changes of the row just saved, stands above the edit
// window (which stays on top) and above the list, as the window manager stacks them, and is
// the active window, so the operator always has it in front of him; also when the edit
// window is raised and activated again just after the message appeared.
#include "testenv.h"
#include "window_manager.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"
#include "masterdata/materials/MaterialWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace wm = fabtest::wm;

namespace {

class MaterialWindowManagerTest : public fabtest::AppTest {
protected:
    void SetUp() override {
        if (!wm::running()) GTEST_SKIP() << "no display with a window manager";
        AppTest::SetUp();
        kit::ui::setPrompter(nullptr);   // the real message boxes
        con().execRaw("DELETE FROM store");
        con().execRaw("INSERT INTO store (intno, id, name) VALUES ('1', '01', '布料仓')");
    }
    void TearDown() override {
        if (!wm::running()) return;
        watch_.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm().AQmaterial->close();
        AppTest::TearDown();
    }

    // What was seen of one message box once it had stood a while: its text and where it stood.
    struct Seen {
        QString text;
        bool aboveEditor = false, aboveList = false, topmost = false, active = false;
    };
    // Reads each message box the window manager has stacked and settled, then presses its OK.
    void watchMessages(QWidget* editor, QWidget* list) {
        watch_.setInterval(20);
        QObject::connect(&watch_, &QTimer::timeout, [this, editor, list] {
            QMessageBox* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
            if (!box) {
                shownFor_.invalidate();
                return;
            }
            if (!wm::stack().contains(quint32(box->winId()))) return;   // not managed yet
            if (!shownFor_.isValid()) {
                shownFor_.start();
                // The edit window's own raise and activation arriving late, just after the
                // message appeared (as after the message before it): the message stays on top.
                if (seen.size() % 2 == 1) {
                    editor->raise();
                    editor->activateWindow();
                }
            }
            if (shownFor_.elapsed() < 400) return;   // a late raise of another window would show by now
            const QVector<quint32> s = wm::stack();
            seen.append({box->text(), wm::standsAbove(box, editor), wm::standsAbove(box, list),
                         !s.isEmpty() && s.last() == quint32(box->winId()), QApplication::activeWindow() == box});
            shownFor_.invalidate();
            box->button(QMessageBox::Ok)->click();
        });
        watch_.start();
    }

    QList<Seen> seen;

private:
    QTimer watch_;
    QElapsedTimer shownFor_;
};

TEST_F(MaterialWindowManagerTest, EverySavedMessageStandsAboveTheEditWindow) {
    QWidget mainWindow;
    mainWindow.show();
    auto* list = new masterdata::TFrmaterial(dm());
    list->setOpener(&mainWindow);
    kit::ui::openModeless(&mainWindow, list);
    wm::wait(500);
    QPointer<QWidget> w = list->addClick();
    ASSERT_TRUE(w);
    auto* ed = static_cast<masterdata::Tfrmaterialedit*>(w.data());
    ASSERT_TRUE(wm::waitFor([ed] { return QApplication::activeWindow() == ed; }, 3000));
    watchMessages(ed, list);

    // Two materials added from the keyboard, then the second changed; and so on, twenty saves.
    const int saves = 20;
    for (int i = 0; i < saves; ++i) {
        SCOPED_TRACE(i);
        if (i % 3 != 2) {
            if (i > 0) QTest::mouseClick(ed->Button2, Qt::LeftButton);   // 新增
            ed->Edit1->setFocus();
            ed->Edit1->selectAll();
            QTest::keyClicks(ed->Edit1, QString("W%1").arg(i));
            ed->Edit2->setFocus();
            ed->Edit2->selectAll();
            QTest::keyClicks(ed->Edit2, QString("Part%1").arg(i));
        } else {
            ed->Edit7->setFocus();
            QTest::keyClicks(ed->Edit7, QString("chg%1").arg(i));
        }
        QTest::mouseClick(ed->Button1, Qt::LeftButton);   // 保存: returns once its message is answered
        ASSERT_EQ(seen.size(), i + 1);
        const Seen& s = seen.last();
        EXPECT_EQ(s.text, "数据保存完毕！ ");
        EXPECT_TRUE(s.aboveEditor) << "the message stands under the edit window";
        EXPECT_TRUE(s.aboveList) << "the message stands under the list";
        EXPECT_TRUE(s.topmost);
        EXPECT_TRUE(s.active);
    }
    EXPECT_EQ(con().scalar("SELECT count(*) FROM material").toInt(), 14);
    EXPECT_EQ(con().scalar("SELECT remark FROM material WHERE id='W1'").toString(), "chg2");
}

} // namespace
