/*
 * Drives the startup sequence runStartup against a FakeHost, which records what it asks of the
 * main window, and a fresh data module in a temporary program folder. The cases build database
 * files with makeFile, sometimes altered to look older or damaged. They then check the order of
 * host calls, which upgrades ran before login, the messages in the ScriptedPrompter, and whether
 * the sequence returned Ready or EndProgram. ReadOnly and a killed child process set up
 * file-system conditions that the sequence must report or clean up. The shared state and the
 * module are reset for each case.
 */
#include "app/DataModule.h"
#include "app/Database.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "app/State.h"
#include "kit/db/Formats.h"
#include "kit/sys/WorkFiles.h"
#include "kit/ui/ScriptedPrompter.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records what the sequence asked of the main window, in order.
class FakeHost : public app::StartupHost {
public:
    // Each callback appends a short tag, so a case can compare the whole list to check both order
    // and absence.
    QStringList calls;
    bool acceptLogin = true;
    std::function<void()> onLogin;
    // Only the first five characters are kept: the date label without the date itself, so the list
    // does not depend on the day.
    void showStatusDate(const QString& t) override { calls << "status:" + t.left(5); }
    void showSplash() override { calls << "splash"; }
    bool login() override {
        calls << "login";
        // onLogin runs before the operator is set, so a case can sample the database or the prompt
        // count at the moment of login.
        if (onLogin) onLogin();
        // An accepted login puts 652 into the shared state as the operator, the same number
        // Settings gives as its default administrator.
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
        // A default MainState replaces the global one, so an operator number or IME name left by
        // an earlier case cannot carry over.
        app::state() = app::MainState();
        dm = std::make_unique<app::Tfrdm>();
    }
    void TearDown() override {
        // The module is dropped first, so its connection is gone before the base class tears down
        // the folder.
        dm.reset();
        ProgramDirTest::TearDown();
    }
    // A database file of this layout, then changed by the given statements (an older file).
    void makeFile(const QStringList& statements) {
        QDir().mkpath(QFileInfo(app::databasePath()).absolutePath());
        kit::db::Connection c;
        c.open(app::databasePath());
        // createDatabase builds the current layout, and the given statements then drop columns,
        // indexes or triggers, or change rows, to imitate an older file.
        app::createDatabase(c);
        for (const QString& s : statements) c.execRaw(s);
    }
    static QByteArray fileHash(const QString& path) {
        QFile f(path);
        // An unreadable path, such as a folder, hashes to an empty array, so a before-and-after
        // comparison still works in that case.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Runs the sequence on a new data module to its end; the one message it gave, which must
    // have come before the login.
    kit::ui::PromptRecord onlyMessageBeforeLogin() {
        prompts.clear();
        // A new module is made because each run opens its own connection. promptsBeforeLogin stays
        // -1 if login is never reached, which fails the check against 1.
        dm = std::make_unique<app::Tfrdm>();
        FakeHost host;
        int promptsBeforeLogin = -1;
        host.onLogin = [&] { promptsBeforeLogin = prompts.records.size(); };
        EXPECT_EQ(app::runStartup(host, *dm, QDate(2026, 6, 15)), app::StartupResult::Ready);
        EXPECT_EQ(promptsBeforeLogin, 1);
        EXPECT_EQ(prompts.records.size(), 1);
        return prompts.records.value(0);
    }
    // Lists everything in works, hidden files included, sorted by name, so a case can see that
    // nothing was made beside the database.
    QStringList works() const { return QDir(path("works")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name); }
    std::unique_ptr<app::Tfrdm> dm;
    kit::ui::ScriptedPrompter prompts;
};

// Makes a file or folder read-only for this process for as long as it lives: by its
// permissions, and where those do not bind (the administrator's account) by the immutable
// attribute of the file system.
class ReadOnly {
public:
    explicit ReadOnly(const QString& path) : path_(QFile::encodeName(path)) {
        struct stat st;
        // A path that cannot be stat'ed is left as it is: mode_ stays -1, so the destructor
        // restores nothing, and works() stays false.
        if (::stat(path_.constData(), &st) != 0) return;
        mode_ = st.st_mode & 07777;
        ::chmod(path_.constData(), S_ISDIR(st.st_mode) ? 0555 : 0444);
        // If write access remains after chmod, as it does for root, the immutable flag is tried.
        // works_ then records whether either step took effect.
        if (::access(path_.constData(), W_OK) == 0) immutable_ = setImmutable(true);
        works_ = ::access(path_.constData(), W_OK) != 0;
    }
    ~ReadOnly() {
        // The immutable flag is cleared before the mode is restored, because Linux refuses chmod
        // on an immutable file.
        if (immutable_) setImmutable(false);
        if (mode_ >= 0) ::chmod(path_.constData(), mode_);
    }
    // Whether this process can no longer write it.
    bool works() const { return works_; }

private:
    // The flags are read first and only the immutable bit is changed, so other attributes survive.
    // Setting the bit needs the CAP_LINUX_IMMUTABLE capability; without it the ioctl fails and
    // false is returned.
    bool setImmutable(bool on) {
        int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    QByteArray path_;
    int mode_ = -1;
    bool immutable_ = false;
    bool works_ = false;
};

TEST_F(StartupTest, NewProgramFolderGetsDatabaseAndRunsStepsInOrder) {
    FakeHost host;
    // A folder without a database gets a new works/zqdb.mdb. The host sees the status line,
    // splash, login and navigation in that order, and no message is shown. The new file seeds 22
    // nextno rows, and its connection already holds the four scratch tables as temporary tables.
    ASSERT_EQ(app::runStartup(host, *dm, QDate(2026, 6, 15)), app::StartupResult::Ready);
    EXPECT_TRUE(QFile::exists(path("works/zqdb.mdb")));
    EXPECT_EQ(host.calls, (QStringList{"status:当前日期:", "splash", "login", "navigation"}));
    EXPECT_TRUE(dm->ATcompany->isOpen());
    EXPECT_TRUE(prompts.records.isEmpty());
    EXPECT_EQ(dm->ADOCon.scalar("select intno from nextno where tablename='in_mlist'").toString(), "2606000001");
    EXPECT_EQ(dm->ADOCon.scalar("select count(*) from nextno").toInt(), 22);
    // The new file's connection has its private copies of the scratch tables at once.
    EXPECT_EQ(dm->ADOCon.scalar("select count(*) from sqlite_temp_master where type='table' and name in "
                                "('totallist', 'custtotal', 'custtotal1', 'mddetail')").toInt(), 4);
}

TEST_F(StartupTest, UpgradesRunExactlyWhenColumnsAreMissing) {
    // flashbj is dropped together with its value, so the 1 read afterwards must come from the
    // upgrade's default. The material and product rows inserted here show what the re-added
    // columns hold in rows that already existed.
    makeFile({"UPDATE config SET flashbj=0",
              "ALTER TABLE config DROP COLUMN flashbj", "ALTER TABLE config DROP COLUMN zwbj",
              "ALTER TABLE config DROP COLUMN probj", "ALTER TABLE material DROP COLUMN quantity_b",
              "ALTER TABLE material DROP COLUMN weight_b", "ALTER TABLE material DROP COLUMN weight_r",
              "ALTER TABLE material DROP COLUMN sl_out_r", "ALTER TABLE material DROP COLUMN zl_out_r",
              "ALTER TABLE material DROP COLUMN sl_in_r", "ALTER TABLE material DROP COLUMN zl_in_r",
              "ALTER TABLE material DROP COLUMN zl_out_y", "ALTER TABLE material DROP COLUMN zl_in_y",
              "ALTER TABLE material DROP COLUMN zl_out_n", "ALTER TABLE material DROP COLUMN zl_in_n",
              "ALTER TABLE material DROP COLUMN deduck_w", "ALTER TABLE material DROP COLUMN amount_s",
              "ALTER TABLE product DROP COLUMN deduck", "ALTER TABLE product DROP COLUMN amount_s",
              "INSERT INTO material (intno) VALUES ('1')", "INSERT INTO product (intno) VALUES ('1')",
              "DROP INDEX ix_in_mdetail_partner", "DROP INDEX ix_in_mbackdetail_partner_date",
              "DROP INDEX ix_putdetail_partner", "DROP INDEX ix_planlist_djh", "DROP INDEX ix_outdetail_djh"});
    FakeHost host;
    bool materialUpgradedBeforeLogin = true;
    // Sampled at login, the material column is still missing, so that upgrade runs after login.
    // The splash flag is already back by then, because the splash shows at this very start.
    host.onLogin = [&] { materialUpgradedBeforeLogin = dm->ADOCon.hasColumn("material", "quantity_b"); };
    ASSERT_EQ(app::runStartup(host, *dm, QDate(2026, 6, 15)), app::StartupResult::Ready);
    // The splash flag comes back true and shows at this very start; the switches come back false.
    EXPECT_TRUE(host.calls.contains("splash"));
    EXPECT_EQ(dm->ADOCon.scalar("select flashbj from config").toInt(), 1);
    EXPECT_EQ(dm->ADOCon.scalar("select zwbj + probj from config").toInt(), 0);
    EXPECT_FALSE(materialUpgradedBeforeLogin);
    // Each re-added counter exists and reads 0 in the row that was there before.
    for (const char* c : {"quantity_b", "weight_b", "weight_r", "sl_out_r", "zl_out_r", "sl_in_r", "zl_in_r",
                          "zl_out_y", "zl_in_y", "zl_out_n", "zl_in_n"}) {
        EXPECT_TRUE(dm->ADOCon.hasColumn("material", c)) << c;
        EXPECT_EQ(dm->ADOCon.scalar(QString("select %1 from material").arg(c)).toDouble(), 0.0) << c;
    }
    // All five dropped indexes are made again.
    EXPECT_EQ(dm->ADOCon.scalar("select count(*) from sqlite_master where name in ('ix_in_mdetail_partner', "
                                "'ix_in_mbackdetail_partner_date', 'ix_putdetail_partner', 'ix_planlist_djh', "
                                "'ix_outdetail_djh')").toInt(), 5);
    // The stocktaking figures get their own columns, 0 in the rows already there.
    for (const auto& [table, column] : {std::pair{"material", "deduck_w"}, std::pair{"material", "amount_s"},
                                        std::pair{"product", "deduck"}, std::pair{"product", "amount_s"}}) {
        EXPECT_TRUE(dm->ADOCon.hasColumn(table, column)) << table << "." << column;
        EXPECT_EQ(dm->ADOCon.scalar(QString("select %1 from %2").arg(column, table)).toDouble(), 0.0) << column;
    }
}

TEST_F(StartupTest, AFileWithoutSearchIndexesGetsThemFilledWithItsRows) {
    QStringList older;
    int indexes = 0;
    // For each searchable column, the older file lacks its search table and its three triggers.
    // indexes counts the columns, so the trigger check expects three triggers per column.
    for (const kit::db::SearchIndexDef& d : app::searchIndexes())
        for (const QString& c : d.columns) {
            const QString idx = kit::db::searchIndexName(d.table, c);
            for (const char* t : {"_ai", "_ad", "_au"}) older << "DROP TRIGGER " + idx + t;
            older << "DROP TABLE " + idx;
            ++indexes;
        }
    older << "INSERT INTO material (intno, id, name) VALUES ('1', 'M0001234', '塑料粒子')"
          << "INSERT INTO customer (intno, id, name, tel) VALUES ('1', 'C001', '宏达塑胶有限公司', '0769-88886666')";
    makeFile(older);
    FakeHost host;
    ASSERT_EQ(app::runStartup(host, *dm, QDate(2026, 6, 15)), app::StartupResult::Ready);
    kit::db::Connection& c = dm->ADOCon;
    // With the escaped underscores, the LIKE pattern matches only trigger names ending in
    // _search_a followed by one character.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM sqlite_master WHERE type='trigger' AND name LIKE '%\\_search\\_a_' ESCAPE '\\'").toInt(),
              3 * indexes);
    // Rows that were there before the upgrade must be found through the new search tables by a
    // substring from the middle of the id, and of the phone number.
    EXPECT_EQ(c.scalar("SELECT id FROM material WHERE rowid IN (SELECT rowid FROM material_id_search WHERE id LIKE '%01234%')")
                  .toString(), "M0001234");
    EXPECT_EQ(c.scalar("SELECT id FROM customer WHERE rowid IN (SELECT rowid FROM customer_tel_search WHERE tel LIKE '%8888%')")
                  .toString(), "C001");
    // Later rows are indexed by the triggers.
    c.execCount("INSERT INTO material (intno, id, name) VALUES ('2', 'M0005678', '螺丝钉')");
    EXPECT_EQ(c.scalar("SELECT id FROM material WHERE rowid IN (SELECT rowid FROM material_name_search WHERE name LIKE '%螺丝钉%')")
                  .toString(), "M0005678");
}

TEST_F(StartupTest, CurrentFileRunsNoUpgradeAndFlagOffSkipsSplash) {
    makeFile({"UPDATE config SET flashbj=0"});
    kit::db::Connection c;
    c.open(app::databasePath());
    // On a current file every upgrade function returns false, meaning it had nothing to do, and
    // flashbj 0 keeps the splash from showing.
    EXPECT_FALSE(app::upgradeSplashFlag(c));
    EXPECT_FALSE(app::upgradeModuleSwitches(c));
    EXPECT_FALSE(app::upgradeMaterialCounters(c));
    EXPECT_FALSE(app::upgradeIndexes(c));
    EXPECT_FALSE(app::upgradeStockFigures(c));
    EXPECT_FALSE(app::upgradeSearchIndexes(c));
    FakeHost host;
    app::runStartup(host, *dm, QDate(2026, 6, 15));
    EXPECT_FALSE(host.calls.contains("splash"));
}

TEST_F(StartupTest, YearEndReminderFrom26To31December) {
    struct Case { QDate day; bool shown; };
    // The reminder comes before login from the 26th to the 31st of December only. The 25th and the
    // first of January give no prompt.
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
            // The text breaks its lines with \r\r.
            EXPECT_EQ(prompts.records[0].text,
                      "提示:又到年底了,请做完本年度业务后,做新一年业务之前,先做年度数据备份\r\r"
                      "并做年终数据处理(一般是在12月31日做完业务后或1月1日做业务前).");
        }
    }
}

TEST_F(StartupTest, RefusedLoginEndsAndOptionsApplyAfterLogin) {
    FakeHost refused;
    refused.acceptLogin = false;
    // A refused login returns EndProgram, and navigation is never selected.
    EXPECT_EQ(app::runStartup(refused, *dm, QDate(2026, 6, 15)), app::StartupResult::EndProgram);
    EXPECT_FALSE(refused.calls.contains("navigation"));

    // The stored options take effect at the next start. The date format is applied as stored,
    // while the separator comes out as a dot even though a slash is stored. The IME name is
    // trimmed, and a missing picture file leads to no picture call. The global formats are set
    // back at the end because they outlive the case.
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
    // The picture path is written through the module's own connection, which is then closed so
    // that runStartup opens the file itself.
    dm->connectTo(app::databasePath());
    dm->ADOCon.exec("UPDATE config SET picfilename=:p1", {{"p1", path("bg.jpg")}});
    dm->ADOCon.close();
    FakeHost host;
    app::runStartup(host, *dm, QDate(2026, 6, 15));
    EXPECT_TRUE(host.calls.contains("picture:bg.jpg"));
}

TEST_F(StartupTest, AFileThatIsNoDatabaseOfThisSystemIsLeftAsItIsAndTheProgramEnds) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        QString reason;
    };
    // Each case leaves a different unusable thing at the database path. The sequence must then end
    // with a single error box giving that reason and call the host only for the status line. The
    // connection must stay closed, and both the file and the works folder must be left exactly as
    // they were.
    const std::vector<Case> cases = {
        {"zero bytes", [](const QString& f) { write(f, {}); }, "文件是空的（0 字节）"},
        {"random bytes",
         [](const QString& f) {
             // A fixed seed gives the same bytes on every run.
             QRandomGenerator random(10);
             QByteArray bytes(8192, '\0');
             for (char& c : bytes) c = char(random.bounded(256));
             write(f, bytes);
         },
         "文件不是数据库"},
        {"a truncated database",
         [this](const QString& f) {
             makeFile({});
             QFile t(f);
             // Halving the size cuts a valid database short of its full length.
             ASSERT_TRUE(t.resize(t.size() / 2));
         },
         "文件不完整（比数据库应有的长度短）"},
        {"damaged pages",
         [this](const QString& f) {
             makeFile({});
             QFile t(f);
             ASSERT_TRUE(t.open(QIODevice::ReadWrite));
             // Writing from byte 100 keeps SQLite's 100-byte header and fills the rest of a
             // 4096-byte first page with junk. The file is still recognised as a database, but its
             // pages are damaged.
             t.seek(100);
             t.write(QByteArray(3996, '\x5a'));
         },
         "文件已损坏"},
        {"another program's database",
         [](const QString& f) {
             // A valid SQLite file whose config table lacks priceformat is turned away as
             // belonging to another program.
             kit::db::Connection c;
             c.open(f);
             c.execRaw("CREATE TABLE config (a INTEGER)");
         },
         "不是本系统的数据库: 表 config 没有列 priceformat"},
        {"a folder", [](const QString& f) { QDir().mkpath(f); }, "这不是一个文件"},
    };
    const QString file = app::databasePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty works folder, so the entry list holds only what that case
        // made.
        QDir(path("works")).removeRecursively();
        QDir().mkpath(path("works"));
        c.make(file);
        const QByteArray before = fileHash(file);
        const QStringList entries = works();
        prompts.clear();
        dm = std::make_unique<app::Tfrdm>();
        FakeHost host;
        EXPECT_EQ(app::runStartup(host, *dm, QDate(2026, 6, 15)), app::StartupResult::EndProgram);
        ASSERT_EQ(prompts.records.size(), 1);
        EXPECT_EQ(prompts.records[0].text, app::unusableDatabaseText(file, c.reason));
        EXPECT_EQ(prompts.records[0].icon, kit::ui::Icon::Error);
        EXPECT_EQ(host.calls, QStringList{"status:当前日期:"});
        EXPECT_FALSE(dm->ADOCon.isOpen());
        // Byte for byte as it was, and nothing made beside it.
        EXPECT_EQ(fileHash(file), before);
        EXPECT_EQ(works(), entries);
    }
    // The full text names the file and the reason, says the file was not changed, and points to a
    // backup copy.
    EXPECT_EQ(app::unusableDatabaseText(file, "文件是空的（0 字节）"),
              "无法打开数据库文件：\n" + file + "\n\n原因：文件是空的（0 字节）\n\n本系统没有改动此文件，现在退出。\n"
              "请让所有电脑退出本系统，把最近的备份（例如 BAK0～BAK6 文件夹中的 zqdb.mdb）复制为此文件后再启动本系统。");
}

TEST_F(StartupTest, AReadOnlyDatabaseIsSaidAtStart) {
    makeFile({});
    const QString file = app::databasePath();
    // Both the file and its folder are tried, since either one being read-only blocks writes. The
    // skip covers file systems where neither chmod nor the immutable flag takes effect.
    for (const QString& target : {file, path("works")}) {
        SCOPED_TRACE(target.toStdString());
        const QByteArray before = fileHash(file);
        ReadOnly readOnly(target);
        if (!readOnly.works()) GTEST_SKIP() << "this file system cannot make a file read-only for this user";
        // The warning must come before login and be the only message. Dropping the module ends its
        // connection before the hash is compared, which shows that nothing was written.
        const kit::ui::PromptRecord said = onlyMessageBeforeLogin();
        EXPECT_EQ(said.text,
                  "数据库文件是只读的（或它所在的文件夹不能写入）：\n" + file +
                      "\n\n现在只能查看数据，不能保存任何改动。\n如需正常使用，请给此文件及其文件夹写入权限后重新启动本系统。");
        EXPECT_EQ(said.icon, kit::ui::Icon::Warning);
        dm.reset();
        EXPECT_EQ(fileHash(file), before);
    }
}

TEST_F(StartupTest, AnEmptyAdministratorNumberIsSaidAtStart) {
    // An empty administrator number is reported before login. The default is set again afterwards
    // so later cases see 652.
    app::Settings::setAdminNo("");
    EXPECT_EQ(onlyMessageBeforeLogin().text,
              "设置文件 " + app::Settings::filePath() +
                  " 中的管理员编号（operators/admin）是空的，现在没有任何操作员是管理员，"
                  "只有管理员能用的功能（系统设置、操作员管理、数据备份恢复等）都不能使用。\n"
                  "请在设置文件中填写管理员编号（原设为 652）后重新启动本系统。");
    app::Settings::setAdminNo("652");
}

TEST_F(StartupTest, WorkFilesOfKilledCopiesGoAtStart) {
    makeFile({});
    // Work files are made in four folders, among them a backup folder and a nested works folder,
    // by a child process that is then killed. Its files and journals stay behind as a crashed copy
    // would leave them.
    const QStringList folders = {path("works"), path("BAK3"), path("2009/works"), path("bak")};
    for (const QString& f : folders) QDir().mkpath(f);
    fabtest::ChildProcess killed([&] {
        // static keeps the WorkFile objects alive after the lambda returns, so the child still
        // holds them when it is killed.
        static std::vector<std::unique_ptr<kit::sys::WorkFile>> files;
        for (const QString& f : folders) {
            files.push_back(std::make_unique<kit::sys::WorkFile>(f));
            if (!files.back()->create()) return false;
            QFile journal(files.back()->path() + "-journal");
            if (!journal.open(QIODevice::WriteOnly)) return false;
        }
        return true;
    });
    ASSERT_TRUE(killed.ready());
    killed.kill();
    // A copy still running on another workstation keeps its work file.
    kit::sys::WorkFile running(path("bak"));
    ASSERT_TRUE(running.create());
    FakeHost host;
    ASSERT_EQ(app::runStartup(host, *dm, QDate(2026, 6, 15)), app::StartupResult::Ready);
    for (const QString& f : folders) {
        QStringList left = QDir(f).entryList({"~SMfab-*"}, QDir::Files);
        EXPECT_EQ(left, f == path("bak") ? QStringList{QFileInfo(running.path()).fileName()} : QStringList()) << f.toStdString();
    }
}

} // namespace
