#include "app/DataModule.h"
#include "app/Database.h"
#include "app/Startup.h"
#include "app/State.h"
#include "kit/db/Formats.h"
#include "kit/ui/ScriptedPrompter.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Records what the sequence asked of the main window, in order.
class FakeHost : public app::StartupHost {
public:
    QStringList calls;
    bool acceptLogin = true;
    std::function<void()> onLogin;
    void showStatusDate(const QString& t) override { calls << "status:" + t.left(5); }
    void showSplash() override { calls << "splash"; }
    bool login() override {
        calls << "login";
        if (onLogin) onLogin();
        if (acceptLogin) app::state().operatorNo = "652";
        return acceptLogin;
    }
    void setBackgroundPicture(const QString& p) override { calls << "picture:" + QFileInfo(p).fileName(); }
    void selectFirstNavigationGroup() override { calls << "navigation"; }
};

class StartupTest : public fabtest::ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        app::state() = app::MainState();
        dm = std::make_unique<app::Tfrdm>();
    }
    void TearDown() override {
        dm.reset();
        ProgramDirTest::TearDown();
    }
    // A database file of this layout, then changed by the given statements (an older file).
    void makeFile(const QStringList& statements) {
        QDir().mkpath(QFileInfo(app::databasePath()).absolutePath());
        kit::db::Connection c;
        c.open(app::databasePath());
        app::createDatabase(c);
        for (const QString& s : statements) c.execRaw(s);
    }
    std::unique_ptr<app::Tfrdm> dm;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(StartupTest, NewProgramFolderGetsDatabaseAndRunsStepsInOrder) {
    FakeHost host;
    ASSERT_EQ(app::runStartup(host, *dm, QDate(2026, 6, 15)), app::StartupResult::Ready);
    EXPECT_TRUE(QFile::exists(path("works/zqdb.mdb")));
    EXPECT_EQ(host.calls, (QStringList{"status:当前日期:", "splash", "login", "navigation"}));
    EXPECT_TRUE(dm->ATcompany->isOpen());
    EXPECT_TRUE(prompts.records.isEmpty());
    EXPECT_EQ(dm->ADOCon.scalar("select intno from nextno where tablename='in_mlist'").toString(), "2606000001");
    EXPECT_EQ(dm->ADOCon.scalar("select count(*) from nextno").toInt(), 22);
}

TEST_F(StartupTest, UpgradesRunExactlyWhenColumnsAreMissing) {
    makeFile({"UPDATE config SET flashbj=0",
              "ALTER TABLE config DROP COLUMN flashbj", "ALTER TABLE config DROP COLUMN zwbj",
              "ALTER TABLE config DROP COLUMN probj", "ALTER TABLE material DROP COLUMN quantity_b",
              "ALTER TABLE material DROP COLUMN weight_b", "ALTER TABLE material DROP COLUMN weight_r",
              "ALTER TABLE material DROP COLUMN sl_out_r", "ALTER TABLE material DROP COLUMN zl_out_r",
              "ALTER TABLE material DROP COLUMN sl_in_r", "ALTER TABLE material DROP COLUMN zl_in_r",
              "ALTER TABLE material DROP COLUMN zl_out_y", "ALTER TABLE material DROP COLUMN zl_in_y",
              "ALTER TABLE material DROP COLUMN zl_out_n", "ALTER TABLE material DROP COLUMN zl_in_n",
              "INSERT INTO material (intno) VALUES ('1')"});
    FakeHost host;
    bool materialUpgradedBeforeLogin = true;
    host.onLogin = [&] { materialUpgradedBeforeLogin = dm->ADOCon.hasColumn("material", "quantity_b"); };
    ASSERT_EQ(app::runStartup(host, *dm, QDate(2026, 6, 15)), app::StartupResult::Ready);
    // The splash flag comes back true and shows at this very start; the switches come back false.
    EXPECT_TRUE(host.calls.contains("splash"));
    EXPECT_EQ(dm->ADOCon.scalar("select flashbj from config").toInt(), 1);
    EXPECT_EQ(dm->ADOCon.scalar("select zwbj + probj from config").toInt(), 0);
    EXPECT_FALSE(materialUpgradedBeforeLogin);
    for (const char* c : {"quantity_b", "weight_b", "weight_r", "sl_out_r", "zl_out_r", "sl_in_r", "zl_in_r",
                          "zl_out_y", "zl_in_y", "zl_out_n", "zl_in_n"}) {
        EXPECT_TRUE(dm->ADOCon.hasColumn("material", c)) << c;
        EXPECT_EQ(dm->ADOCon.scalar(QString("select %1 from material").arg(c)).toDouble(), 0.0) << c;
    }
}

TEST_F(StartupTest, CurrentFileRunsNoUpgradeAndFlagOffSkipsSplash) {
    makeFile({"UPDATE config SET flashbj=0"});
    kit::db::Connection c;
    c.open(app::databasePath());
    EXPECT_FALSE(app::upgradeSplashFlag(c));
    EXPECT_FALSE(app::upgradeModuleSwitches(c));
    EXPECT_FALSE(app::upgradeMaterialCounters(c));
    FakeHost host;
    app::runStartup(host, *dm, QDate(2026, 6, 15));
    EXPECT_FALSE(host.calls.contains("splash"));
}

TEST_F(StartupTest, YearEndReminderFrom26To31December) {
    struct Case { QDate day; bool shown; };
    for (const Case& c : {Case{QDate(2026, 12, 25), false}, Case{QDate(2026, 12, 26), true}, Case{QDate(2026, 12, 31), true},
                          Case{QDate(2027, 1, 1), false}}) {
        prompts.clear();
        dm = std::make_unique<app::Tfrdm>();
        FakeHost host;
        int promptsBeforeLogin = -1;
        host.onLogin = [&] { promptsBeforeLogin = prompts.records.size(); };
        app::runStartup(host, *dm, c.day);
        EXPECT_EQ(promptsBeforeLogin, c.shown ? 1 : 0) << c.day.toString().toStdString();
        if (c.shown) {
            EXPECT_EQ(prompts.records[0].caption, "Tuvaro软件");
            EXPECT_EQ(prompts.records[0].text,
                      "提示:又到年底了,请做完本年度业务后,做新一年业务之前,先做年度数据备份\r\r"
                      "并做年终数据处理(一般是在12月31日做完业务后或1月1日做业务前).");
        }
    }
}

TEST_F(StartupTest, RefusedLoginEndsAndOptionsApplyAfterLogin) {
    FakeHost refused;
    refused.acceptLogin = false;
    EXPECT_EQ(app::runStartup(refused, *dm, QDate(2026, 6, 15)), app::StartupResult::EndProgram);
    EXPECT_FALSE(refused.calls.contains("navigation"));

    dm->ADOCon.execRaw("UPDATE config SET dateformat='yy-mm-dd', dateseparator='/', imename='  pinyin  ', "
                       "picfilename='" + path("missing.jpg") + "'");
    dm = std::make_unique<app::Tfrdm>();
    FakeHost host;
    app::runStartup(host, *dm, QDate(2026, 6, 15));
    EXPECT_EQ(kit::db::Formats::shortDateFormat(), "yy-mm-dd");
    EXPECT_EQ(kit::db::Formats::dateSeparator(), QChar('.'));
    EXPECT_EQ(app::state().imeName, "pinyin");
    EXPECT_FALSE(host.calls.join(",").contains("picture:"));  // missing file keeps the designed background
    kit::db::Formats::setShortDateFormat("yyyy-mm-dd");
    kit::db::Formats::setDateSeparator('-');
}

TEST_F(StartupTest, ExistingBackgroundPictureIsLoaded) {
    makeFile({});
    QFile f(path("bg.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    dm->connectTo(app::databasePath());
    dm->ADOCon.exec("UPDATE config SET picfilename=:p1", {{"p1", path("bg.jpg")}});
    dm->ADOCon.close();
    FakeHost host;
    app::runStartup(host, *dm, QDate(2026, 6, 15));
    EXPECT_TRUE(host.calls.contains("picture:bg.jpg"));
}

} // namespace
