#include "kit/sys/Errors.h"
#include "kit/ui/Application.h"
#include "reported.h"
#include "testenv.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QFontInfo>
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

// A box whose leave shows something, and a button beside it: what happens, in order.
class LeaveAndClick : public QWidget {
public:
    LeaveAndClick() {
        box = new QLineEdit(this);
        other = new QLineEdit(this);
        button = new QPushButton("保存", this);
        other->move(0, 40);
        button->move(0, 80);
        box->installEventFilter(this);
        QObject::connect(button, &QPushButton::clicked, [this] { said << "clicked"; });
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        box->setFocus();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == box && e->type() == QEvent::FocusOut) {
            const QWidget* to = QApplication::focusWidget();
            said << QString("left for ") + (to ? to->metaObject()->className() : "nothing");
            // The leave's message: a modal window answered a moment later.
            if (modalLeave) {
                QDialog message(this);
                QTimer::singleShot(20, &message, &QDialog::accept);
                message.exec();
                said << "answered";
            }
        }
        return QWidget::eventFilter(o, e);
    }
    QLineEdit* box;
    QLineEdit* other;
    QPushButton* button;
    QStringList said;
    bool modalLeave = false;
};

// A button pressed while a box has the focus takes it, but the box hears of its leave only as
// the button is released, before the click: a message of the leave comes and goes before the
// button's command, and the click is not lost under it.
TEST_F(ApplicationTest, ABoxLeftForAPressedButtonIsToldAsTheButtonIsReleasedBeforeItsClick) {
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "the leave shows a message" : "a quiet leave");
        LeaveAndClick w;
        w.modalLeave = modal;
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
        SCOPED_TRACE("a key before the release");
        LeaveAndClick w;
        QTest::mousePress(w.button, Qt::LeftButton);
        QTest::keyClick(w.button, Qt::Key_A);
        EXPECT_EQ(w.said, QStringList{"left for QPushButton"});
        QTest::mouseRelease(w.button, Qt::LeftButton);
        EXPECT_EQ(w.said, (QStringList{"left for QPushButton", "clicked"}));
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

} // namespace
