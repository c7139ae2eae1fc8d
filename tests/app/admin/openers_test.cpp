/*
 * Tests that registerAdminWindows puts each administration item into the opener registry. Running
 * an opener shows the window with the expected object name and caption and disables the main
 * window until that window is closed and deleted. The tests also check the password and rights
 * checks that some items make before opening. The registry is cleared before and after each test
 * so no registration leaks between tests.
 */
#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/Settings.h"
#include "app/admin/AdminWindows.h"
#include "kit/ui/ScriptedPrompter.h"
#include "admintest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class AdminOpenersTest : public admintest::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        app::OpenerRegistry::clear();
        app::registerAdminWindows();
        // Shown so that runOpener's disabling and re-enabling of the main window can be observed.
        main = std::make_unique<QWidget>();
        main->show();
    }
    void TearDown() override {
        // The main window goes before the registry is cleared and the fixture's teardown runs.
        main.reset();
        app::OpenerRegistry::clear();
        AdminTest::TearDown();
    }
    // Opens the item's window, checks it and the disabled main window, closes it again.
    void openAndClose(const char* item, const char* objectName, const char* caption) {
        // The QPointer becomes null once the window is deleted, which the check after the flush
        // depends on.
        QPointer<QWidget> w = app::runOpener(item, main.get());
        ASSERT_TRUE(w) << item;
        EXPECT_EQ(w->objectName(), objectName);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(caption));
        EXPECT_FALSE(main->isEnabled());
        w->close();
        // close only schedules the deletion; flushing DeferredDelete deletes the window at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w) << item;
        // The main window is enabled again only after its child window is gone.
        EXPECT_TRUE(main->isEnabled()) << item;
    }
    std::unique_ptr<QWidget> main;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(AdminOpenersTest, EveryAdministrationItemOpensItsWindow) {
    struct Item {
        const char* item;
        const char* object;
        const char* caption;
    };
    // Each entry gives the item code, the window's objectName and its caption.
    const Item items[] = {
        {"M15", "Tfropcrl", "操作员管理"},
        {"M82", "TFrcompany", "修改公司信息,即可设定打印标题"},
        {"M12", "Tfrconfig", "系统选项"},
        {"M27", "TFrstore", "仓库设置"},
        {"M28", "TFrunits", "计量单位"},
        {"M29", "TFrptype", "产品类型"},
        {"M2A", "TFrpackage", "包装形式"},
        {"M2B", "TFrspec", "材料规格型号"},
        {"M2C", "TFrcolor", "材料颜色"},
    };
    for (const Item& i : items) {
        EXPECT_TRUE(app::OpenerRegistry::available(i.item)) << i.item;
        openAndClose(i.item, i.object, i.caption);
    }
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(AdminOpenersTest, MaintenanceItemsAskThePasswordFirst) {
    for (const char* item : {"M13", "M84"}) {
        // Queues the reply to the password prompt these two items show before opening.
        prompts.answerText(QStringLiteral("qkvmtz415086"));
        QPointer<QWidget> w = app::runOpener(item, main.get());
        ASSERT_TRUE(w) << item;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main->isEnabled());
    }
    prompts.clear();
    prompts.answerText(QStringLiteral("wrong"));
    // A wrong password opens no window, and the error is the last prompt shown.
    EXPECT_FALSE(app::runOpener("M84", main.get()));
    EXPECT_EQ(prompts.texts().last(), "输入密码错误,请重新操作！");
    prompts.clear();
    loginAs("101");
    prompts.answerText(QStringLiteral("qkvmtz415086"));
    // With the right password, a non-administrator is still refused: M13 names the administrator,
    // while M84 gives the general no-right message.
    EXPECT_FALSE(app::runOpener("M13", main.get()));
    EXPECT_EQ(prompts.texts().last(), "该用户无此权限,请用" + app::Settings::adminNo() + "登录系统！");
    prompts.answerText(QStringLiteral("qkvmtz415086"));
    EXPECT_FALSE(app::runOpener("M84", main.get()));
    EXPECT_EQ(prompts.texts().last(), "该用户无权使用此功能！");
    // Refused openers leave the main window enabled.
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(AdminOpenersTest, AdministratorItemsRefuseOtherOperators) {
    loginAs("101", "张三");
    // M12 is refused before any window exists, so the main window is never disabled.
    EXPECT_FALSE(app::runOpener("M12", main.get()));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无权对系统进行设置！"});
}

TEST_F(AdminOpenersTest, OperatorListOpensForEveryOperator) {
    loginAs("101", "张三");
    // The operator list is not limited to the administrator.
    openAndClose("M15", "Tfropcrl", "操作员管理");
}

} // namespace
