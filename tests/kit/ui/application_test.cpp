#include "kit/sys/Errors.h"
#include "kit/ui/Application.h"
#include "reported.h"
#include "testenv.h"

#include <QDialogButtonBox>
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

} // namespace
