// Where the windows stand in the window system's own stack (the window manager's client list,
// bottom to top), with a window manager running: a form opened from its list stays above the
// list, also after a message shown while it opens; leaving the form with a cell being typed
// and an unknown supplier code closes it. Run under a display with a window manager (ctest runs
// it so through xvfb-run and openbox, tests/CMakeLists.txt); skipped elsewhere.
#include "window_fixture.h"

#include "window_manager.h"

#include <QMessageBox>
#include <QTimer>

using documents::DocumentList;
using documents::EntryForm;

namespace {

using fabtest::wm::stack;

class WindowStackTest : public fabtest::WindowTest {
protected:
    void SetUp() override {
        if (!fabtest::wm::running()) GTEST_SKIP() << "no display with a window manager";
        WindowTest::SetUp();
        kit::ui::setPrompter(nullptr);   // the real message boxes
    }
    void TearDown() override {
        if (!fabtest::wm::running()) return;
        answering_.stop();
        WindowTest::TearDown();
    }
    static void wait(int ms) { fabtest::wm::wait(ms); }
    // Presses OK on each message box a moment after it shows; its text goes into *said.
    void answerNextMessage(QString* said) {
        said_ = said;
        if (answering_.isActive()) return;
        answering_.setInterval(400);
        QObject::connect(&answering_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    if (said_) *said_ = box->text();
                    box->button(QMessageBox::Ok)->click();
                }
        });
        answering_.start();
    }
    QTimer answering_;
    QString* said_ = nullptr;
};

TEST_F(WindowStackTest, AFormOpenedFromItsListStaysAboveItAlsoAfterAMessage) {
    con().exec("INSERT INTO in_mlist (intno, billdate, customerintno, customerid, customername) "
               "VALUES ('0000000007', '2026-03-14', 'GONE', 'GONE', '旧供应商')");
    con().exec("INSERT INTO in_mdetail (intno, mainintno, spmc, sl) VALUES ('0000000001', '0000000007', '螺丝', 1)");
    DocumentList* list = openList("M33");
    ASSERT_NE(list, nullptr);
    wait(500);
    QString said;
    answerNextMessage(&said);
    list->detail->click();
    // The message, answered; then the form, active again once the window manager has settled.
    fabtest::wm::waitFor([&] { return !said.isEmpty(); }, 10000);
    EXPECT_EQ(said, "查无此供应商号！");
    EntryForm* form = nullptr;
    ASSERT_TRUE(fabtest::wm::waitFor([&] { return (form = topLevel<EntryForm>()) && form->isActiveWindow(); }, 10000));
    wait(300);
    const QVector<quint32> s = stack();
    const int listAt = int(s.indexOf(quint32(list->winId()))), formAt = int(s.indexOf(quint32(form->winId())));
    ASSERT_GE(listAt, 0);
    ASSERT_GE(formAt, 0);
    EXPECT_GT(formAt, listAt) << "the form stands under its list";
    EXPECT_TRUE(form->isActiveWindow());
    EXPECT_FALSE(list->isEnabled());
}

TEST_F(WindowStackTest, LeavingWithACellBeingTypedAndAnUnknownSupplierCloses) {
    DocumentList* list = openList("M33");
    ASSERT_NE(list, nullptr);
    wait(300);
    list->ToolButton5->click();
    // The focus moves below only in the active window.
    EntryForm* form = nullptr;
    ASSERT_TRUE(fabtest::wm::waitFor([&] { return (form = topLevel<EntryForm>()) && form->isActiveWindow(); }, 10000));
    const QString key = form->Edit1->text();
    form->Edit2->setFocus();
    form->Edit2->selectAll();
    QTest::keyClicks(form->Edit2, "NOPE");
    QString said;
    answerNextMessage(&said);   // leaving the box looks the code up, as the operator expects
    form->Edit12->setFocus();
    fabtest::wm::waitFor([&] { return !said.isEmpty(); }, 10000);
    EXPECT_EQ(said, "查无此供应商号！");
    form->Edit12->setText("M1");
    QTest::keyClick(form->Edit12, Qt::Key_Return);
    wait(300);
    const int col = form->DBGrid1->datasetModel()->columnOf("sl");
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(form->lineDataset().current(), col));
    QTest::keyClick(form->DBGrid1, '7');
    wait(300);
    said.clear();
    answerNextMessage(&said);
    QPointer<EntryForm> alive(form);
    QTest::mouseClick(form->tool("ToolButton7"), Qt::LeftButton);
    fabtest::wm::waitFor([&] { return !alive || !alive->isVisible(); }, 10000);
    wait(800);   // a message would show by now
    EXPECT_EQ(said, QString());
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_EQ(str("SELECT sl FROM in_mdetail WHERE mainintno=:p1", {{"p1", key}}), "7");
    EXPECT_TRUE(list->isEnabled());
}

} // namespace
