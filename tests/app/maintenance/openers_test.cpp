// The maintenance items of the main menu through the openers.
#include "app/Openers.h"
#include "app/maintenance/MaintenanceWindows.h"
#include "maint_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {

// Each test gets an opener registry holding only the maintenance windows, so items registered
// elsewhere cannot answer for them, and a shown bare widget as the main window so its enabled
// state can be read.
class MaintenanceOpenersTest : public maint::MaintTest {
protected:
    void SetUp() override {
        MaintTest::SetUp();
        // Registry and shutdown handler are emptied before registering; test 161 relies on
        // registerMaintenanceWindows having installed the shutdown handler itself.
        app::OpenerRegistry::clear();
        app::setShutdownHandler({});
        app::registerMaintenanceWindows();
        main = std::make_unique<QWidget>();
        main->show();
    }
    void TearDown() override {
        // The main widget goes first, then the registry and handler are emptied again so the next
        // test does not inherit them.
        main.reset();
        app::OpenerRegistry::clear();
        app::setShutdownHandler({});
        MaintTest::TearDown();
    }
    std::unique_ptr<QWidget> main;
};

TEST_F(MaintenanceOpenersTest, WindowsOpenAndGiveTheMainWindowBack) {
    struct Item {
        const char* item;
        const char* object;
        const char* caption;
    };
    // Each entry is the menu item code, the object name the opened window must carry and its exact
    // caption.
    for (const Item& i : {Item{"M71", "Tfrpack", "数据整理"}, Item{"M72", "Tfrcopydir", "数据备份恢复-请慎重选择!"}}) {
        ASSERT_TRUE(app::OpenerRegistry::available(QLatin1String(i.item))) << i.item;
        // A QPointer turns null once the window is deleted, which is how the check after closing
        // sees the deletion.
        QPointer<QWidget> w = app::runOpener(QLatin1String(i.item), main.get());
        ASSERT_TRUE(w) << i.item;
        EXPECT_EQ(w->objectName(), QLatin1String(i.object));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(i.caption));
        // While a maintenance window is up the main window stays disabled; closing the window must
        // enable it again.
        EXPECT_FALSE(main->isEnabled());
        w->close();
        // Flushing deferred deletes here carries out any deleteLater posted by the close without
        // an event loop running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w) << i.item;
        EXPECT_TRUE(main->isEnabled()) << i.item;
    }
    // The administrator opens both windows without a single question or message.
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(MaintenanceOpenersTest, BackupWindowIsForTheAdministratorOnly) {
    // Operator 101 is not the administrator: the opener returns no window, shows one refusal and
    // never disables the main window.
    loginAs(QStringLiteral("101"));
    EXPECT_EQ(app::runOpener(QStringLiteral("M72"), main.get()), nullptr);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("该用户无权使用此功能！")});
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(MaintenanceOpenersTest, CommandsRunInPlace) {
    for (const char* item : {"M11", "M73", "M74", "M75", "M76"})
        EXPECT_TRUE(app::OpenerRegistry::available(QLatin1String(item))) << item;
    // Month-end: gates, question, the list, the final message; no window.
    con().execRaw(QStringLiteral("INSERT INTO product (intno, y_in) VALUES ('K1', 9)"));
    // The month-end gate asks for the password, answered with the one the fixture stored for the
    // administrator; the run then zeroes y_in, so the seeded 9 must read back as 0.
    prompts.answerText(maint::kPassword);
    EXPECT_EQ(app::runOpener(QStringLiteral("M74"), main.get()), nullptr);
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("确实要月终数据处理?"), QStringLiteral("已做完月终数据处理!")}));
    EXPECT_EQ(value(QStringLiteral("SELECT y_in FROM product WHERE intno='K1'")).toDouble(), 0.0);
    EXPECT_TRUE(main->isEnabled());

    // Day-end on M73 and year-end on M75 begin with their notices.
    prompts.clear();
    // Cancelling the first text prompt stops the day-end after its notice, so only the first
    // message is checked.
    prompts.answerText(std::nullopt);
    app::runOpener(QStringLiteral("M73"), main.get());
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("日结数据处理之前,请先将其它电脑均退出本系统！"));
    prompts.clear();
    // Year-end shows its backup notice before the rights check, so a non-administrator sees both
    // messages in that order.
    loginAs(QStringLiteral("101"));
    app::runOpener(QStringLiteral("M75"), main.get());
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("请先做年度数据备份，再做年终数据处理功能!"),
                                            QStringLiteral("该用户无此权限,请用652登录系统！")}));
    prompts.clear();
    app::runOpener(QStringLiteral("M11"), main.get());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("该用户无权使用此功能！")});
    prompts.clear();
    // Cancel on the backup question leaves M76 after that one question with nothing copied.
    prompts.answer(kit::ui::Button::Cancel);
    app::runOpener(QStringLiteral("M76"), main.get());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("年度数据备份以备今后查数,请确认是否备份?")});
}

// The two queued answers go to the handler's questions in order, Yes then No. The copy folder is
// BAK plus dayOfWeek % 7, so Sunday (7) gives BAK0 and Monday BAK1.
TEST_F(MaintenanceOpenersTest, ShutDownHandlerMakesTheDailyCopy) {
    ASSERT_TRUE(app::shutdownHandler());
    prompts.answer(kit::ui::Button::Yes);
    prompts.answer(kit::ui::Button::No);
    app::shutdownHandler()(main.get());
    const QString daily = QDir(dir()).filePath(QStringLiteral("BAK") + QString::number(QDate::currentDate().dayOfWeek() % 7));
    EXPECT_TRUE(QFileInfo::exists(daily + QStringLiteral("/zqdb.mdb")));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("数据备份完毕！ "));
}

} // namespace
