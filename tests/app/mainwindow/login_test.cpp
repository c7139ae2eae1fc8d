// The operator login: the window, the password check, the caption and the rights it puts on
// the main window, and the shift change.
#include "mainwindow_fixture.h"

#include "app/Settings.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace {

using fabtest::MainWindowTest;

// Windows for the items whose bound controls the rights tests look at, so that their
// availability does not hide what the rights do.
void registerListWindows() {
    // Each class name gets a factory returning an empty widget, ignoring the parent it is given.
    for (const char* cls : {"TFrproduct", "TFrmaterial", "TFrcustomer", "TFrbank", "Tfrin_mlist", "Tfrputlist",
                            "Tfrgetlist", "Tfrputtotal", "Tfrgettotal", "Tfrin_mtotal"})
        app::OpenerRegistry::addWindow(cls, [](QWidget*) { return new QWidget; });
}

class LoginTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Windows are registered before refreshAvailability so controls bound to these items count
        // as available; the operator is cleared so every test starts logged out.
        registerListWindows();
        main_->refreshAvailability();
        app::state().clearOperator();
    }
};

// The number list holds the administrator 652 first, then operators in the order they were added,
// not sorted: 007 follows 101.
TEST_F(LoginTest, WindowOpensWithEmptyBoxesAndListsEveryOperatorNumber) {
    addOperator("101", "张三", "abc");
    addOperator("007", "李四", "");
    app::TFrpassword dlg(main_.get(), dm());
    EXPECT_EQ(dlg.windowTitle(), "登录验证");
    ASSERT_EQ(dlg.ComboBox1->count(), 3);
    EXPECT_EQ(dlg.ComboBox1->itemText(0), "652");
    EXPECT_EQ(dlg.ComboBox1->itemText(1), "101");
    EXPECT_EQ(dlg.ComboBox1->itemText(2), "007");
    EXPECT_TRUE(dlg.ComboBox1->currentText().isEmpty());
    EXPECT_TRUE(dlg.Edit1->text().isEmpty());
    EXPECT_EQ(dlg.Edit1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.Bok->text(), "确定");
    EXPECT_EQ(dlg.Button2->text(), "取消");
    // The login window has no close button, so only its two buttons end it.
    EXPECT_FALSE(dlg.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    auto* l1 = dlg.findChild<QLabel*>("Label1");
    auto* l2 = dlg.findChild<QLabel*>("Label2");
    ASSERT_TRUE(l1 && l2);
    EXPECT_EQ(l1->text(), "请输入编号：");
    EXPECT_EQ(l2->text(), "请输入密码：");
    EXPECT_EQ(l1->buddy(), dlg.ComboBox1);
    EXPECT_EQ(l2->buddy(), dlg.Edit1);

    // A seventh character cannot be typed.
    QTest::keyClicks(dlg.Edit1, "abcdefg");
    // The password box accepts at most six characters.
    EXPECT_EQ(dlg.Edit1->text(), "abcdef");
}

TEST_F(LoginTest, AdministratorWithTheDeliveredEmptyPassword) {
    // In this fixture the administrator still has the empty password; the caption is the fixed
    // title followed by the operator name.
    ASSERT_TRUE(loginThroughWindow("652", ""));
    EXPECT_TRUE(prompts.records.isEmpty());
    EXPECT_EQ(app::state().operatorNo, "652");
    EXPECT_EQ(app::state().operatorName, "管理员");
    EXPECT_EQ(app::state().operatorRights, "A");
    EXPECT_EQ(main_->windowTitle(), "Tuvaro生产管理(V2009)- 操作员:管理员");
    EXPECT_FALSE(ended_);
    // The login renews the connection and the company row.
    EXPECT_TRUE(dm().ADOCon.isOpen());
    EXPECT_TRUE(dm().ATcompany->isOpen());
}

TEST_F(LoginTest, RightPasswordIsCheckedAgainstTheStoredHash) {
    addOperator("101", "张三", "abc");
    const QString stored = con().scalar("SELECT pw FROM opcrl WHERE bh='101'").toString();
    // opcrl stores a hash, never the typed text, so the check must hash the entry before
    // comparing.
    EXPECT_NE(stored, "abc");
    ASSERT_TRUE(loginThroughWindow("101", "abc"));
    EXPECT_EQ(app::state().operatorNo, "101");
    EXPECT_EQ(app::state().operatorName, "张三");
    EXPECT_EQ(app::state().operatorRights, "");
    EXPECT_EQ(main_->windowTitle(), "Tuvaro生产管理(V2009)- 操作员:张三");
}

TEST_F(LoginTest, SurroundingBlanksAreTheOnlyDifferenceAllowed) {
    addOperator("101", "张三", "abc");
    // " abc " is accepted because blanks around the entry are trimmed before the check.
    EXPECT_TRUE(loginThroughWindow("101", " abc "));
    EXPECT_EQ(app::state().operatorNo, "101");
}

TEST_F(LoginTest, WrongPasswordOrUnknownNumberIsRefusedWithoutSecondTry) {
    addOperator("101", "张三", "abc");
    struct Case {
        const char* no;
        const char* password;
    };
    // Cases: wrong password, empty password, unknown number, wrong administrator password and
    // nothing at all. Each gives exactly one Warning with only Ok, sets no operator and leaves the
    // caption as it was.
    for (const Case& c : {Case{"101", "abd"}, Case{"101", ""}, Case{"999", "abc"}, Case{"652", "x"}, Case{"", ""}}) {
        prompts.clear();
        app::state().clearOperator();
        const QString before = main_->windowTitle();
        EXPECT_FALSE(loginThroughWindow(c.no, QString::fromUtf8(c.password))) << c.no << "/" << c.password;
        ASSERT_EQ(prompts.records.size(), 1);
        EXPECT_EQ(prompts.records[0].text, "密码错误,非法用户！");
        EXPECT_EQ(prompts.records[0].icon, kit::ui::Icon::Warning);
        EXPECT_EQ(prompts.records[0].buttons, kit::ui::Buttons(kit::ui::Button::Ok));
        EXPECT_TRUE(app::state().operatorNo.isEmpty());
        EXPECT_EQ(main_->windowTitle(), before);
    }
}

TEST_F(LoginTest, CancelEndsWithoutAMessage) {
    // A nullopt password means the dialog is cancelled: no message and no operator.
    EXPECT_FALSE(loginThroughWindow("652", std::nullopt));
    EXPECT_TRUE(prompts.records.isEmpty());
    EXPECT_TRUE(app::state().operatorNo.isEmpty());
}

TEST_F(LoginTest, FailedStartupLoginAndShiftChangeEndTheProgramAndCloseTheConnection) {
    addOperator("101", "张三", "abc");
    ASSERT_TRUE(loginThroughWindow("101", "abc"));
    // scheduleLogin queues the answers for the dialog that M16Click opens; a wrong password during
    // a shift change ends the program and closes both connection and company table.
    scheduleLogin("101", QString("zzz"));
    main_->M16Click();
    EXPECT_TRUE(ended_);
    EXPECT_FALSE(dm().ADOCon.isOpen());
    EXPECT_FALSE(dm().ATcompany->isOpen());
    EXPECT_EQ(prompts.texts(), QStringList{"密码错误,非法用户！"});
}

TEST_F(LoginTest, CancelledShiftChangeEndsTheProgram) {
    ASSERT_TRUE(loginThroughWindow("652", ""));
    scheduleLogin("652", std::nullopt);
    main_->M16Click();
    EXPECT_TRUE(ended_);
    EXPECT_FALSE(dm().ADOCon.isOpen());
}

TEST_F(LoginTest, OperatorRowsHideItemsAndDisableTheirControls) {
    // A false row hides its item, or a whole menu such as M3, and disables the bound controls; a
    // true row shows an item hidden by design, and its bound widget, such as PC7 for M31.
    addOperator("201", "王五", "pw",
                {{"M21", false}, {"M3", false}, {"M33", true}, {"M20", true}, {"M6J", false}, {"M31", true}, {"M23", false}});
    ASSERT_TRUE(loginThroughWindow("201", "pw"));
    EXPECT_FALSE(item("M21")->isVisible());
    EXPECT_FALSE(control<QToolButton>("ToolButton1")->isEnabled());
    EXPECT_FALSE(control<QLabel>("IMG121")->isEnabled());
    EXPECT_FALSE(main_->menu("M3")->menuAction()->isVisible());
    EXPECT_TRUE(item("M33")->isVisible());
    EXPECT_TRUE(control<QToolButton>("ToolButton7")->isEnabled());
    EXPECT_TRUE(item("M31")->isVisible());
    EXPECT_FALSE(control<QWidget>("PC7")->isHidden());
    EXPECT_TRUE(item("M20")->isVisible());
    EXPECT_FALSE(control<QLabel>("STXT22")->isEnabled());
    EXPECT_FALSE(control<QLabel>("STXT34")->isEnabled());
    EXPECT_FALSE(item("M6J")->isVisible());
    EXPECT_FALSE(item("M23")->isVisible());
    EXPECT_FALSE(control<QLabel>("IMG131")->isEnabled());
    // Items no row names keep the design.
    EXPECT_TRUE(item("M22")->isVisible());
    EXPECT_TRUE(control<QToolButton>("ToolButton9")->isEnabled());
    // M39 is hidden by design, and no row names it.
    EXPECT_FALSE(item("M39")->isVisible());
}

TEST_F(LoginTest, AdministratorSkipsRowsButNotTheSwitches) {
    // The administrator ignores configo rows, so this M21 row changes nothing; the two switches
    // still hide the listed items and disable the listed controls.
    con().exec("INSERT INTO configo (bh, intno, name, szbj) VALUES ('652', 'M21', '', 0)");
    setSwitches(false, false);
    ASSERT_TRUE(loginThroughWindow("652", ""));
    EXPECT_TRUE(item("M21")->isVisible());
    EXPECT_TRUE(control<QToolButton>("ToolButton1")->isEnabled());
    for (const char* n : {"M20", "N5", "M3K", "M3L", "M3M", "M44", "M97", "N6", "M6I", "M6J", "M6K", "M6L", "N20", "M39",
                          "M3A", "M3B", "M3C", "N10", "M94", "M95", "M96", "M9C", "M6C"})
        EXPECT_FALSE(item(n)->isVisible()) << n;
    for (const char* c : {"IMG221", "IMG351", "IMG561", "STXT55", "STXT22", "STXT34"})
        EXPECT_FALSE(control<QWidget>(c)->isEnabled()) << c;
    EXPECT_TRUE(item("M3G")->isVisible());
}

TEST_F(LoginTest, AccountingOffDisablesThePaymentPicturesEvenWhenTheRowsGrantThem) {
    // The accounting switch, the first argument, wins over rows that grant the payment items.
    addOperator("201", "王五", "pw", {{"M3L", true}, {"M97", true}, {"M3K", true}});
    setSwitches(false, true);
    ASSERT_TRUE(loginThroughWindow("201", "pw"));
    EXPECT_FALSE(control<QLabel>("IMG221")->isEnabled());
    EXPECT_FALSE(control<QLabel>("IMG351")->isEnabled());
    EXPECT_FALSE(control<QLabel>("IMG561")->isEnabled());
    EXPECT_FALSE(item("M3L")->isVisible());
    EXPECT_TRUE(item("M35")->isVisible());   // production mode on: nothing else hidden
}

TEST_F(LoginTest, ShiftChangeFromRestrictedToAdministratorAndBack) {
    addOperator("201", "王五", "pw", {{"M21", false}, {"M2", false}, {"M31", true}, {"M20", true}});
    ASSERT_TRUE(loginThroughWindow("201", "pw"));
    EXPECT_FALSE(item("M21")->isVisible());
    EXPECT_FALSE(main_->menu("M2")->menuAction()->isVisible());
    EXPECT_TRUE(item("M31")->isVisible());

    // Before applying the new operator's rows the shift change restores the design, so grants and
    // refusals of the previous operator are both undone.
    scheduleLogin("652", QString(""));
    main_->M16Click();
    ASSERT_FALSE(ended_);
    EXPECT_EQ(app::state().operatorNo, "652");
    EXPECT_EQ(main_->windowTitle(), "Tuvaro生产管理(V2009)- 操作员:管理员");
    EXPECT_TRUE(item("M21")->isVisible());
    EXPECT_TRUE(main_->menu("M2")->menuAction()->isVisible());
    EXPECT_TRUE(control<QToolButton>("ToolButton1")->isEnabled());
    EXPECT_TRUE(control<QLabel>("IMG121")->isEnabled());
    // The restricted operator's grants do not stay either: hidden items are hidden again.
    EXPECT_FALSE(item("M31")->isVisible());
    EXPECT_TRUE(control<QWidget>("PC7")->isHidden());

    // Logging back in as 201 applies the same rows again, from the design.
    scheduleLogin("201", QString("pw"));
    main_->M16Click();
    ASSERT_FALSE(ended_);
    EXPECT_EQ(main_->windowTitle(), "Tuvaro生产管理(V2009)- 操作员:王五");
    EXPECT_FALSE(item("M21")->isVisible());
    EXPECT_FALSE(control<QToolButton>("ToolButton1")->isEnabled());
    EXPECT_TRUE(item("M31")->isVisible());
    EXPECT_FALSE(control<QWidget>("PC7")->isHidden());
}

TEST_F(LoginTest, DatabaseErrorKeepsTheWindowOpenForAnotherTry) {
    fabtest::ErrorLog errors;
    addOperator("201", "王五", "pw", {{"M21", false}});
    // With configo renamed the rights query fails after the password matched; the error goes to
    // the logged handler once and the dialog neither accepts nor refuses.
    con().execRaw("ALTER TABLE configo RENAME TO configo_away");
    app::TFrpassword dlg(main_.get(), dm());
    dlg.ComboBox1->setEditText("201");
    dlg.Edit1->setText("pw");
    dlg.BokClick();
    EXPECT_EQ(errors.messages().size(), 1);
    EXPECT_EQ(dlg.result(), 0);   // still open, neither accepted nor refused
    con().execRaw("ALTER TABLE configo_away RENAME TO configo");
    // Once the table is back, the same dialog accepts on the next click and applies the M21 row.
    dlg.BokClick();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_FALSE(item("M21")->isVisible());
}

TEST_F(LoginTest, EnterMovesFromNumberToPasswordAndThenChecks) {
    app::TFrpassword dlg(main_.get(), dm());
    dlg.show();
    dlg.ComboBox1->setFocus();
    QTest::keyClicks(dlg.ComboBox1->lineEdit(), "652");
    // Return in the number box only moves focus to the password box; Return there runs the check
    // and accepts.
    QTest::keyClick(dlg.ComboBox1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg.focusWidget(), dlg.Edit1);
    QTest::keyClick(dlg.Edit1, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(app::state().operatorNo, "652");
}

} // namespace
