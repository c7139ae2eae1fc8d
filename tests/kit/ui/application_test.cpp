#include "kit/sys/Errors.h"
#include "kit/ui/Application.h"
#include "reported.h"
#include "testenv.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest/QTest>

namespace {

using uitest::g_reported;
using uitest::record;

class ApplicationTest : public fabtest::ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        g_reported.clear();
        kit::setErrorHandler(record);
    }
    void TearDown() override {
        kit::setErrorHandler(nullptr);
        ProgramDirTest::TearDown();
    }
};

TEST_F(ApplicationTest, TheTestsRunUnderTheProgramsApplication) {
    EXPECT_NE(qobject_cast<kit::ui::Application*>(qApp), nullptr);
}

TEST_F(ApplicationTest, ErrorThrownInAClickHandlerReachesTheHandler) {
    QWidget w;
    auto* b = new QPushButton("go", &w);
    b->setObjectName("Button1");
    QObject::connect(b, &QPushButton::clicked, [] { throw kit::ConvertError("'abc' 不是有效的数值"); });
    w.show();
    QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(g_reported.size(), 1);
    EXPECT_EQ(g_reported[0].type, "ConvertError");
    EXPECT_EQ(g_reported[0].message, "'abc' 不是有效的数值");
    EXPECT_EQ(g_reported[0].sender, "QPushButton");
    // The button still works afterwards.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(g_reported.size(), 2);
}

TEST_F(ApplicationTest, ErrorInATimerHandlerIsReportedAndTheLoopGoesOn) {
    QEventLoop loop;
    QTimer::singleShot(0, [] { throw kit::DatabaseError("AQcom: 找不到字段 'x'"); });
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(g_reported.size(), 1);
    EXPECT_EQ(g_reported[0].type, "DatabaseError");
    EXPECT_EQ(g_reported[0].message, "AQcom: 找不到字段 'x'");
}

TEST_F(ApplicationTest, AbortIsSilent) {
    QPushButton b("go");
    QObject::connect(&b, &QPushButton::clicked, [] { throw kit::Abort(); });
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_TRUE(g_reported.isEmpty());
}

TEST_F(ApplicationTest, ChineseButtonsAndFont) {
    const QFont before = QApplication::font();
    QTranslator* tr = kit::ui::installChineseUi();
    ASSERT_NE(tr, nullptr) << "qtbase_zh_CN.qm not found";
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), "确定");
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "取消");
    }
    EXPECT_EQ(QApplication::font().family(), "WenQuanYi Micro Hei");
    QWidget w;
    EXPECT_EQ(QFontInfo(w.font()).family(), "WenQuanYi Micro Hei") << "the font is installed";
    QCoreApplication::removeTranslator(tr);
    delete tr;
    QApplication::setFont(before);
    QDialogButtonBox box(QDialogButtonBox::Ok);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), "OK");
}

// A box whose leave does something, and a button beside it: what happens, in order, the key
// events that reach the button and the window's deactivation among it.
class LeaveAndClick : public QWidget {
public:
    enum class Leave { Quiet, Message, ClosesTheWindow, DisablesTheButton, HidesTheButton };
    LeaveAndClick() {
        box = new QLineEdit(this);
        other = new QLineEdit(this);
        button = new QPushButton("保存", this);
        other->move(0, 40);
        button->move(0, 80);
        box->installEventFilter(this);
        button->installEventFilter(this);
        installEventFilter(this);
        QObject::connect(button, &QPushButton::clicked, [this] { said << "clicked"; });
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        box->setFocus();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == button && e->type() == QEvent::ShortcutOverride) said << "shortcut check at the button";
        if (o == button && e->type() == QEvent::KeyPress) said << "key at the button";
        // The first deactivation (the platform may repeat it as it catches up).
        if (o == this && e->type() == QEvent::WindowDeactivate && watchActivation && !said.contains("window deactivated"))
            said << "window deactivated";
        if (o == box && e->type() == QEvent::FocusOut) {
            const QWidget* to = QApplication::focusWidget();
            said << QString("left for ") + (to ? to->metaObject()->className() : "nothing");
            switch (leave) {
            case Leave::Quiet: break;
            case Leave::Message: {   // a modal window answered a moment later
                QDialog message(this);
                QTimer::singleShot(20, &message, &QDialog::accept);
                message.exec();
                said << "answered";
                break;
            }
            case Leave::ClosesTheWindow: close(); break;
            case Leave::DisablesTheButton: button->setEnabled(false); break;
            case Leave::HidesTheButton: button->hide(); break;
            }
        }
        return QWidget::eventFilter(o, e);
    }
    QLineEdit* box;
    QLineEdit* other;
    QPushButton* button;
    QStringList said;
    Leave leave = Leave::Quiet;
    bool watchActivation = false;   // the window's deactivation among what is said
};

// A button pressed while a box has the focus takes it, but the box hears of its leave only as
// the button is released, before the click: a message of the leave comes and goes before the
// button's command, and the click is not lost under it.
TEST_F(ApplicationTest, ABoxLeftForAPressedButtonIsToldAsTheButtonIsReleasedBeforeItsClick) {
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "the leave shows a message" : "a quiet leave");
        LeaveAndClick w;
        w.leave = modal ? LeaveAndClick::Leave::Message : LeaveAndClick::Leave::Quiet;
        ASSERT_TRUE(w.box->hasFocus());
        QTest::mousePress(w.button, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.button->hasFocus());
        EXPECT_EQ(w.said, QStringList()) << "told while the mouse is still down";
        QTest::mouseRelease(w.button, Qt::LeftButton);
        EXPECT_EQ(w.said, modal ? (QStringList{"left for QPushButton", "answered", "clicked"})
                                : (QStringList{"left for QPushButton", "clicked"}));
        // The button has the focus now: a further click is a click alone.
        w.said.clear();
        QTest::mouseClick(w.button, Qt::LeftButton);
        EXPECT_EQ(w.said, QStringList{"clicked"});
    }
}

TEST_F(ApplicationTest, AHeldLeaveIsToldByAReleaseOffTheButtonOrByTheNextInput) {
    {
        SCOPED_TRACE("released off the button: told, no click");
        LeaveAndClick w;
        QTest::mousePress(w.button, Qt::LeftButton);
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(-20, -20));
        EXPECT_EQ(w.said, QStringList{"left for QPushButton"});
    }
    {
        // Qt checks a pressed key for a shortcut before it hands it on: the check too comes after.
        SCOPED_TRACE("a key pressed while the mouse is down: told before the key reaches the button");
        LeaveAndClick w;
        QTest::mousePress(w.button, Qt::LeftButton);
        QTest::keyPress(w.button, Qt::Key_A);
        EXPECT_EQ(w.said, (QStringList{"left for QPushButton", "shortcut check at the button", "key at the button"}));
        QTest::keyRelease(w.button, Qt::Key_A);
        QTest::mouseRelease(w.button, Qt::LeftButton);
        EXPECT_EQ(w.said.last(), "clicked");
        EXPECT_EQ(w.said.count("left for QPushButton"), 1);
    }
    {
        SCOPED_TRACE("the window loses the focus during the press: told before the window hears of it");
        LeaveAndClick w;
        w.watchActivation = true;
        QTest::mousePress(w.button, Qt::LeftButton);
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.said, (QStringList{"left for QPushButton", "window deactivated"}));
        QTest::mouseRelease(w.button, Qt::LeftButton);
        EXPECT_EQ(w.said.count("left for QPushButton"), 1);
    }
    {
        SCOPED_TRACE("another box or the keyboard takes the focus: told at once");
        LeaveAndClick w;
        QTest::mouseClick(w.other, Qt::LeftButton);
        EXPECT_EQ(w.said, QStringList{"left for QLineEdit"});
        w.box->setFocus();
        w.said.clear();
        QTest::keyClick(w.box, Qt::Key_Tab);
        EXPECT_EQ(w.said, QStringList{"left for QLineEdit"});
    }
}

// A leave that closes the button's window, or disables or hides the button, takes the
// button's command with it: the release that told the leave clicks nothing. The button's
// signals are heard again afterwards.
TEST_F(ApplicationTest, ALeaveThatClosesTheWindowOrTakesTheButtonAwayEndsTheClick) {
    using Leave = LeaveAndClick::Leave;
    struct Case {
        const char* name;
        Leave leave;
        QStringList said;
    };
    const Case cases[] = {
        {"the window closed", Leave::ClosesTheWindow, {"left for QPushButton"}},
        {"the button disabled", Leave::DisablesTheButton, {"left for QPushButton"}},
        {"the button hidden", Leave::HidesTheButton, {"left for QPushButton"}},
        {"the button left as it was", Leave::Quiet, {"left for QPushButton", "clicked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveAndClick w;
        w.leave = c.leave;
        QTest::mousePress(w.button, Qt::LeftButton);
        QTest::mouseRelease(w.button, Qt::LeftButton);
        EXPECT_EQ(w.said, c.said);
        EXPECT_FALSE(w.button->signalsBlocked());
        EXPECT_FALSE(w.button->isDown());
        // Given back, the button clicks again.
        w.show();
        w.button->show();
        w.button->setEnabled(true);
        w.said.clear();
        w.button->click();
        EXPECT_EQ(w.said, QStringList{"clicked"});
    }
}

} // namespace
