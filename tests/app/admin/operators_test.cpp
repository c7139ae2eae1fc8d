/*
 * Tests app::Operators: adding operators with validation, trimmed input and hashed passwords;
 * seeding unticked rights rows in configo (one per catalogue item) and configs (one per store);
 * deleting; changing one's own name and password; the administrator's password reset; topping up
 * and flipping rights; data rights; and the role code. add and changeOwn return the OperatorBox to
 * focus, None on success, and every refusal is reported through the prompter, whose exact text the
 * tests check. The seeded administrator row is bh '652'.
 */
#include "app/DataModule.h"
#include "app/Passwords.h"
#include "app/Settings.h"
#include "app/State.h"
#include "app/admin/Operators.h"
#include "kit/ui/ScriptedPrompter.h"
#include "admintest.h"

using app::OperatorBox;

namespace {

class OperatorsTest : public admintest::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // Each test gets a new Operators over the fixture's data module.
        ops = std::make_unique<app::Operators>(dm());
    }
    int count(const QString& sql) { return con().scalar(sql).toInt(); }
    // Fills number, name, the password twice, and an empty role.
    app::NewOperator newOp(const QString& no, const QString& pw = "123") { return {no, "张三", pw, pw, ""}; }
    std::unique_ptr<app::Operators> ops;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(OperatorsTest, AddSeedsUntickedRightsRowsInKeyOrder) {
    int catalogue = count("select count(*) from configm");
    int stores = count("select count(*) from store");
    ASSERT_GT(catalogue, 0);
    ASSERT_EQ(stores, 3);
    // Spaces around the number, name, password and role are trimmed, so " 123 " matches the
    // confirmation "123".
    EXPECT_EQ(ops->add({" 101 ", " 李四 ", " 123 ", "123", " B "}), OperatorBox::None);
    EXPECT_TRUE(prompts.records.isEmpty());
    EXPECT_EQ(con().scalar("select xm || '|' || rh from opcrl where bh='101'").toString(), "李四|B");
    EXPECT_TRUE(app::verifyPassword(con().scalar("select pw from opcrl where bh='101'").toString(), "123"));
    // The stored password is a hash that verifyPassword accepts, not the text itself.
    EXPECT_NE(con().scalar("select pw from opcrl where bh='101'").toString(), "123");
    // All eight data rights start at zero.
    EXPECT_EQ(count("select count(*) from opcrl where bh='101' and (permit1+permit2+permit3+permit4+permit5+permit6+permit7+permit8)=0"), 1);
    EXPECT_EQ(count("select count(*) from configo where bh='101'"), catalogue);
    EXPECT_EQ(count("select count(*) from configo where bh='101' and szbj<>0"), 0);
    EXPECT_EQ(count("select count(*) from configs where bh='101'"), stores);
    EXPECT_EQ(count("select count(*) from configs where bh='101' and szbj<>0"), 0);
    // The configs rows are inserted in store key order.
    EXPECT_EQ(con().scalar("select group_concat(intno || name, ',') from (select intno, name from configs where bh='101' order by rowid)").toString(),
              "0000000001成品仓,0000000002半成品仓,0000000003五金仓");
    // The first configo row inserted has the smallest key, so the catalogue is seeded in key
    // order.
    EXPECT_EQ(con().scalar("select min(intno) from configo where bh='101'").toString(),
              con().scalar("select intno from configo where bh='101' order by rowid limit 1").toString());
}

TEST_F(OperatorsTest, AddRefusals) {
    struct Case {
        app::NewOperator in;
        const char* message;
        OperatorBox box;
    };
    con().execRaw("INSERT INTO opcrl (bh, xm) VALUES ('200', '旧人')");
    // Each case shows one refusal: "123" against "0123" is compared as text, an empty password is
    // refused, a blank number or name is checked after trimming, and a number already in use is
    // refused.
    const Case cases[] = {
        {{"201", "王五", "123", "0123", ""}, "密码输入不合法!", OperatorBox::Password},
        {{"201", "王五", "", "", ""}, "密码输入不合法!", OperatorBox::Password},
        {{"201", "王五", "12", "", ""}, "密码输入不合法!", OperatorBox::Password},
        {{" ", "王五", "1", "1", ""}, "编号或姓名为空,请重新输入!", OperatorBox::Number},
        {{"201", "  ", "1", "1", ""}, "编号或姓名为空,请重新输入!", OperatorBox::Number},
        {{"200", "王五", "1", "1", ""}, "该编号已存在,请重新输入编号!", OperatorBox::Number},
    };
    for (const Case& c : cases) {
        prompts.clear();
        EXPECT_EQ(ops->add(c.in), c.box) << c.message;
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // Only the administrator and the raw '200' row remain, and no refused add left any rights
    // rows.
    EXPECT_EQ(count("select count(*) from opcrl"), 2);
    EXPECT_EQ(count("select count(*) from configo where bh<>'652'"), 0);
}

TEST_F(OperatorsTest, NonAdministratorMayNotAddOrDelete) {
    ASSERT_EQ(ops->add(newOp("101")), OperatorBox::None);
    loginAs("101");
    // A non-administrator's add returns the Number box.
    EXPECT_EQ(ops->add(newOp("102")), OperatorBox::Number);
    EXPECT_FALSE(ops->remove("101"));
    EXPECT_EQ(prompts.texts(), (QStringList{"该用户无权增加操作员！", "该用户无权删除操作员！"}));
    EXPECT_EQ(count("select count(*) from opcrl"), 2);
}

TEST_F(OperatorsTest, DeleteAsksAndRemovesRightsRows) {
    ASSERT_EQ(ops->add(newOp("101")), OperatorBox::None);
    prompts.answer(kit::ui::Button::Cancel);
    // Answering Cancel to the confirmation keeps the operator.
    EXPECT_FALSE(ops->remove("101"));
    EXPECT_EQ(count("select count(*) from opcrl where bh='101'"), 1);
    prompts.answer(kit::ui::Button::Ok);
    EXPECT_TRUE(ops->remove("101"));
    ASSERT_EQ(prompts.records.size(), 2);
    EXPECT_EQ(prompts.records[1].text, "确实要删除该操作员吗?");
    EXPECT_EQ(prompts.records[1].caption, "提示！");
    EXPECT_EQ(count("select count(*) from opcrl where bh='101'"), 0);
    EXPECT_EQ(count("select count(*) from configo where bh='101'"), 0);
    EXPECT_EQ(count("select count(*) from configs where bh='101'"), 0);
    // The administrator's warehouse rights are untouched.
    EXPECT_GT(count("select count(*) from configs where bh='652'"), 0);
}

TEST_F(OperatorsTest, AdministratorRowCannotBeDeleted) {
    EXPECT_FALSE(ops->remove(app::Settings::adminNo()));
    EXPECT_EQ(prompts.texts(), QStringList{"不能删除管理员！"});
    EXPECT_EQ(count("select count(*) from opcrl where bh='652'"), 1);
}

TEST_F(OperatorsTest, ChangeOwnNameAndPassword) {
    ASSERT_EQ(ops->add(newOp("101", "111")), OperatorBox::None);
    loginAs("101", "张三");
    // The role given here is not stored: rh stays empty from the add, while the trimmed name also
    // updates state().operatorName.
    EXPECT_EQ(ops->changeOwn("101", {"111", " 张三丰 ", "222", "222", "A"}), OperatorBox::None);
    EXPECT_EQ(app::state().operatorName, "张三丰");
    EXPECT_EQ(con().scalar("select xm || '|' || rh from opcrl where bh='101'").toString(), "张三丰|");
    QString pw = con().scalar("select pw from opcrl where bh='101'").toString();
    EXPECT_TRUE(app::verifyPassword(pw, "222"));
    EXPECT_FALSE(app::verifyPassword(pw, "111"));
}

TEST_F(OperatorsTest, ChangeOwnRefusals) {
    ASSERT_EQ(ops->add(newOp("101", "111")), OperatorBox::None);
    loginAs("101", "张三");
    struct Case {
        const char* no;
        app::OperatorChange in;
        const char* message;
        OperatorBox box;
    };
    // The cases follow the order of checks: another operator's number, a blank name, a wrong or
    // empty old password, then a mismatched or empty new one.
    const Case cases[] = {
        {"652", {"", "管理员", "1", "1", ""}, "不能修改他人密码！", OperatorBox::Name},
        {"101", {"111", " ", "1", "1", ""}, "操作员姓名不能为空!", OperatorBox::Name},
        {"101", {"999", "张", "1", "1", ""}, "输入操作员密码错误！", OperatorBox::OldPassword},
        {"101", {"", "张", "1", "1", ""}, "输入操作员密码错误！", OperatorBox::OldPassword},
        {"101", {"111", "张", "1", "01", ""}, "密码输入不合法!", OperatorBox::Password},
        {"101", {"111", "张", "", "", ""}, "密码输入不合法!", OperatorBox::Password},
    };
    for (const Case& c : cases) {
        prompts.clear();
        EXPECT_EQ(ops->changeOwn(c.no, c.in), c.box) << c.message;
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // After all the refusals, the name and password are unchanged.
    EXPECT_EQ(con().scalar("select xm from opcrl where bh='101'").toString(), "张三");
    EXPECT_TRUE(app::verifyPassword(con().scalar("select pw from opcrl where bh='101'").toString(), "111"));
}

TEST_F(OperatorsTest, AdministratorSetsNewPasswordForAnOperator) {
    ASSERT_EQ(ops->add(newOp("101", "111")), OperatorBox::None);
    EXPECT_FALSE(ops->resetPassword("101", "5", "6"));
    // " 555 " is trimmed and then matches "555"; the mismatched pair before it is refused.
    EXPECT_TRUE(ops->resetPassword("101", " 555 ", "555"));
    EXPECT_EQ(prompts.texts(), (QStringList{"密码输入不合法!", "密码已重新设置！"}));
    EXPECT_TRUE(app::verifyPassword(con().scalar("select pw from opcrl where bh='101'").toString(), "555"));
    loginAs("101");
    prompts.clear();
    EXPECT_FALSE(ops->resetPassword("652", "1", "1"));
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无权使用此功能！"});
    // The seeded administrator's hash verifies against an empty password, and the refused reset
    // left it that way.
    EXPECT_TRUE(app::verifyPassword(con().scalar("select pw from opcrl where bh='652'").toString(), ""));
}

TEST_F(OperatorsTest, FunctionRightsTopUpAddsMissingRowsOnly) {
    ASSERT_EQ(ops->add(newOp("101")), OperatorBox::None);
    int before = count("select count(*) from configo where bh='101'");
    con().execRaw("UPDATE configo SET szbj=1 WHERE bh='101' AND intno='M21'");
    con().execRaw("DELETE FROM configo WHERE bh='101' AND intno='M22'");
    // Ticks M21, removes M22 and adds a catalogue item, so the top-up must restore M22 unticked,
    // add MZZ with its catalogue name and keep M21 ticked. The count is the starting count minus 1
    // plus 2, one more than before.
    con().execRaw("INSERT INTO configm (intno, name) VALUES ('MZZ', '新菜单')");
    ASSERT_TRUE(ops->openFunctionRights("101"));
    EXPECT_EQ(count("select count(*) from configo where bh='101'"), before + 1);
    EXPECT_EQ(count("select szbj from configo where bh='101' and intno='M21'"), 1);
    EXPECT_EQ(count("select count(*) from configo where bh='101' and intno='M22' and szbj=0"), 1);
    EXPECT_EQ(con().scalar("select name from configo where bh='101' and intno='MZZ'").toString(), "新菜单");
    kit::db::Dataset* q = dm().AQconfigo;
    EXPECT_TRUE(q->isOpen());
    EXPECT_EQ(q->recordCount(), before + 1);
    // A second top-up finds nothing missing and adds no rows.
    ASSERT_TRUE(ops->openFunctionRights("101"));
    EXPECT_EQ(count("select count(*) from configo where bh='101'"), before + 1);
}

TEST_F(OperatorsTest, WarehouseRightsRowAddedForNewWarehouse) {
    ASSERT_EQ(ops->add(newOp("101")), OperatorBox::None);
    con().execRaw("INSERT INTO store (intno, id, name) VALUES ('0000000004', '004', '包装仓')");
    EXPECT_EQ(count("select count(*) from configs where bh='101' and intno='0000000004'"), 0);
    // A store added after the operator gets its configs row only when the warehouse rights are
    // opened.
    ASSERT_TRUE(ops->openWarehouseRights("101"));
    EXPECT_EQ(con().scalar("select name || szbj from configs where bh='101' and intno='0000000004'").toString(), "包装仓0");
    kit::db::Dataset* q = dm().AQconfigs;
    ASSERT_EQ(q->recordCount(), 4);
    q->last();
    // flipRight toggles szbj on the dataset's current row and writes it, so two flips return it to
    // 0.
    EXPECT_TRUE(ops->flipRight(*q));
    EXPECT_EQ(count("select szbj from configs where bh='101' and intno='0000000004'"), 1);
    EXPECT_TRUE(ops->flipRight(*q));
    EXPECT_EQ(count("select szbj from configs where bh='101' and intno='0000000004'"), 0);
}

TEST_F(OperatorsTest, RightsWindowsRefuseNonAdministrator) {
    ASSERT_EQ(ops->add(newOp("101")), OperatorBox::None);
    loginAs("101");
    EXPECT_FALSE(ops->openFunctionRights("101"));
    EXPECT_FALSE(ops->openWarehouseRights("101"));
    EXPECT_FALSE(ops->setDataRights("101", {true, true, true, true, true, true, true, true}));
    // All three refusals give the same message, and no data right is written.
    EXPECT_EQ(prompts.texts(), QStringList(3, "该用户无权设置用户权限！"));
    EXPECT_EQ(count("select permit1 from opcrl where bh='101'"), 0);
}

TEST_F(OperatorsTest, DeleteFunctionRightAsks) {
    ASSERT_EQ(ops->add(newOp("101")), OperatorBox::None);
    ASSERT_TRUE(ops->openFunctionRights("101"));
    int n = count("select count(*) from configo where bh='101'");
    prompts.answer(kit::ui::Button::Cancel);
    EXPECT_FALSE(ops->removeFunctionRight());
    // With no Cancel queued, the second call deletes one row after the same question.
    EXPECT_TRUE(ops->removeFunctionRight());
    EXPECT_EQ(prompts.texts(), QStringList(2, "确实要删除记录吗?"));
    EXPECT_EQ(count("select count(*) from configo where bh='101'"), n - 1);
}

TEST_F(OperatorsTest, DataRightsWrittenAndReadBack) {
    ASSERT_EQ(ops->add(newOp("101")), OperatorBox::None);
    // The eight flags follow permit1 to permit8.
    app::DataRights r{true, false, true, false, false, false, false, true};
    EXPECT_TRUE(ops->setDataRights("101", r));
    EXPECT_EQ(ops->dataRights("101"), r);
    // permit1, permit2, permit3 and permit8 read back as "1011".
    EXPECT_EQ(con().scalar("select permit1||permit2||permit3||permit8 from opcrl where bh='101'").toString(), "1011");
}

TEST_F(OperatorsTest, RoleCodeSetByAdministratorOnly) {
    ASSERT_EQ(ops->add(newOp("101")), OperatorBox::None);
    // The role is trimmed before it is stored.
    EXPECT_TRUE(ops->setRole("101", " A "));
    EXPECT_EQ(con().scalar("select rh from opcrl where bh='101'").toString(), "A");
    loginAs("101");
    EXPECT_FALSE(ops->setRole("101", "B"));
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无权使用此功能！"});
}

} // namespace
