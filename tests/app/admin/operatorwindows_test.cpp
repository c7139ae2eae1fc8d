/*
 * Exercises the operator administration windows through their click methods against the test
 * database: the operator list Tfropcrl, its add, edit, warehouse-rights and data-rights child
 * windows, and password reset. The fixture's ScriptedPrompter records every message box and input
 * prompt and hands out queued answers, so each test checks the exact prompt texts in order. A
 * click method returns the child window it opened, or null when the action is refused. Windows are
 * closed and deferred deletes flushed so the tests can check that datasets a window opened are
 * closed again.
 */
#include "app/DataModule.h"
#include "app/Passwords.h"
#include "app/State.h"
#include "app/admin/OperatorWindows.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "admintest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

class OperatorWindowsTest : public admintest::AdminTest {
protected:
    // Reads a scalar query as an int; used for the szbj flag in configs, which these tests expect
    // to be 0 or 1.
    int count(const QString& sql) { return con().scalar(sql).toInt(); }
    // Every prompt raised during a test is recorded here; answers queued with answerText or answer
    // are used in the order the prompts appear.
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(OperatorWindowsTest, AddWindowSavesAndClearsTheRefusedBox) {
    auto* list = new app::admin::Tfropcrl(dm());
    list->show();
    // Before the add there is one operator row; the save below makes it two.
    EXPECT_EQ(list->DBGrid1->model()->rowCount(), 1);
    QPointer<QWidget> w = list->addClick();
    ASSERT_TRUE(w);
    auto* add = qobject_cast<app::admin::TFropadd*>(w.data());
    add->Edit3->setText("101");
    add->Edit4->setText("张三");
    // Edit1 and Edit2 differ (12 against 13), so the first save is refused: only the password box
    // is cleared, the code box keeps 101 and nothing is stored.
    add->Edit1->setText("12");
    add->Edit2->setText("13");
    add->Button1Click();
    EXPECT_EQ(prompts.texts(), QStringList{"密码输入不合法!"});
    EXPECT_TRUE(add->Edit1->text().isEmpty());
    EXPECT_EQ(add->Edit3->text(), "101");
    // With both password boxes at 13 the save goes through and the add window deletes itself
    // later, so QPointer w goes null only after the flush on the next line.
    add->Edit1->setText("13");
    add->Button1Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_EQ(list->DBGrid1->model()->rowCount(), 2);
    // After the add the list's current row is the new operator.
    EXPECT_EQ(list->currentNo(), "101");
    // The logged-in operator is not 101, so editing that row is refused with a message and no
    // window.
    EXPECT_FALSE(list->editClick());
    EXPECT_EQ(prompts.texts().last(), "不能修改他人密码！");
    list->close();
    // Closing the list closes the ATopcrl dataset it had opened.
    EXPECT_FALSE(dm().ATopcrl->isOpen());
}

TEST_F(OperatorWindowsTest, RightsGridClickFlipsOnlyInTheTickColumn) {
    auto* list = new app::admin::Tfropcrl(dm());
    list->show();
    auto* rights = qobject_cast<app::admin::TFropright*>(list->warehouseRightsClick());
    ASSERT_TRUE(rights);
    EXPECT_EQ(rights->objectName(), "TFroprights");
    EXPECT_EQ(rights->windowTitle(), "管理员权限设置");
    // before is operator 652's flag for warehouse key 0000000002, expected to be 0 or 1.
    int before = count("select szbj from configs where bh='652' and intno='0000000002'");
    // Column 2 is not the tick column, so the flag stays as it was; the click in column 0 on the
    // same row flips it, which 1 - before expresses (0 to 1 or 1 to 0).
    rights->gridClicked(1, 2);
    EXPECT_EQ(count("select szbj from configs where bh='652' and intno='0000000002'"), before);
    rights->gridClicked(1, 0);
    EXPECT_EQ(count("select szbj from configs where bh='652' and intno='0000000002'"), 1 - before);
    rights->close();
    // The rights window is destroyed only once deferred deletes are flushed; after that AQconfigs
    // must be closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dm().AQconfigs->isOpen());
    list->close();
}

TEST_F(OperatorWindowsTest, NonAdministratorIsRefusedTheRightsWindows) {
    con().execRaw("INSERT INTO opcrl (bh, xm) VALUES ('101', '张三')");
    // A plain operator is inserted and logged in, so every administrator-only action below is
    // refused.
    loginAs("101", "张三");
    auto* list = new app::admin::Tfropcrl(dm());
    list->show();
    EXPECT_FALSE(list->functionRightsClick());
    EXPECT_FALSE(list->warehouseRightsClick());
    EXPECT_FALSE(list->dataRightsClick());
    EXPECT_FALSE(list->addClick());
    // The three rights actions share one refusal text and add has its own; the order matches the
    // calls above.
    EXPECT_EQ(prompts.texts(), (QStringList{"该用户无权设置用户权限！", "该用户无权设置用户权限！", "该用户无权设置用户权限！",
                                            "该用户无权增加操作员！"}));
    list->close();
}

TEST_F(OperatorWindowsTest, DataRightsWindowStoresOnOk) {
    auto* list = new app::admin::Tfropcrl(dm());
    list->show();
    auto* w = qobject_cast<app::admin::TFrpermit*>(list->dataRightsClick());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label1->text(), "管理员:权限设置");
    EXPECT_TRUE(w->CheckBox[0]->isChecked());
    w->CheckBox[0]->setChecked(false);
    w->CheckBox[6]->setChecked(false);
    w->Button1Click();
    // Unticking boxes 0 and 6 clears permit1 and permit7 while permit2 and permit8 stay ticked, so
    // the concatenation reads 0101.
    EXPECT_EQ(con().scalar("select permit1||permit2||permit7||permit8 from opcrl where bh='652'").toString(), "0101");
    list->close();
}

TEST_F(OperatorWindowsTest, ResetPasswordAsksTwiceForTheCurrentOperator) {
    con().execRaw("INSERT INTO opcrl (bh, xm, pw) VALUES ('101', '张三', 'x')");
    auto* list = new app::admin::Tfropcrl(dm());
    list->show();
    // locate makes 101 the current row, which is the operator resetPasswordClick acts on.
    ASSERT_TRUE(dm().ATopcrl->locate("bh", "101"));
    // The two queued answers feed the new-password prompt and its confirmation.
    prompts.answerText(QString("4321"));
    prompts.answerText(QString("4321"));
    list->resetPasswordClick();
    // Three records: the two input prompts and the closing message.
    ASSERT_EQ(prompts.records.size(), 3);
    EXPECT_EQ(prompts.records[0].caption, "重设密码");
    EXPECT_EQ(prompts.records[0].text, "请输入操作员101的新密码:");
    EXPECT_EQ(prompts.records[2].text, "密码已重新设置！");
    // The stored value is checked through verifyPassword instead of being compared with 4321
    // directly.
    EXPECT_TRUE(app::verifyPassword(con().scalar("select pw from opcrl where bh='101'").toString(), "4321"));
    // Cancelling the second prompt changes nothing.
    prompts.clear();
    prompts.answerText(QString("9"));
    prompts.answerText(std::nullopt);
    list->resetPasswordClick();
    EXPECT_TRUE(app::verifyPassword(con().scalar("select pw from opcrl where bh='101'").toString(), "4321"));
    // Once 101, a non-administrator, is logged in, reset is refused with a single message and no
    // input prompt.
    loginAs("101", "张三");
    prompts.clear();
    list->resetPasswordClick();
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无权使用此功能！"});
    list->close();
}

TEST_F(OperatorWindowsTest, OwnEditWindowAsksTheOldPassword) {
    auto* list = new app::admin::Tfropcrl(dm());
    list->show();
    auto* e = qobject_cast<app::admin::Tfropedit*>(list->editClick());
    ASSERT_TRUE(e);
    // Editing the logged-in operator's own row opens Tfropedit filled from that row, with the name
    // box left editable.
    EXPECT_EQ(e->Edit3->text(), "管理员");
    EXPECT_FALSE(e->Edit4->isReadOnly());
    e->EditOld->setText("9");
    e->Edit1->setText("1");
    e->Edit2->setText("1");
    // The old password 9 is refused: only EditOld is cleared, while Edit1 and Edit2 keep 1 for the
    // next click.
    e->Button1Click();
    EXPECT_EQ(prompts.texts(), QStringList{"输入操作员密码错误！"});
    EXPECT_TRUE(e->EditOld->text().isEmpty());
    // This second click, with EditOld empty and both new boxes at 1, stores the password, which
    // then verifies as 1.
    e->Button1Click();
    EXPECT_TRUE(app::verifyPassword(con().scalar("select pw from opcrl where bh='652'").toString(), "1"));
    list->close();
}

} // namespace
