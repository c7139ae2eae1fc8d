// Backups, restore, the annual backup and the daily copy at shut-down.
#include "app/maintenance/Backup.h"
#include "app/maintenance/CopyDirWindow.h"
#include "kit/db/DatabaseFile.h"
#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Paths.h"
#include "kit/sys/WorkFiles.h"
#include "maint_fixture.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QThread>
#include <QTreeView>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

using app::maintenance::Backup;
using app::maintenance::CopyOutcome;
using kit::ui::Button;

namespace {

// The last message the tests expect after a backup or restore gives up on a missing, unmade or
// unusable file. Prompts are compared as whole strings, so the trailing space must match too.
const QString kCheckBackup = QStringLiteral("请检查本系统的数据备份是否存在！ ");

// Every test below uses this fixture. On top of MaintTest it shortens the lock wait, records the
// working database path in live and creates the "bak" folder used as the usual backup target.
class BackupTest : public maint::MaintTest {
protected:
    void SetUp() override {
        MaintTest::SetUp();
        // The 2000 ms lock wait makes a copy or restore that is blocked by another connection give
        // up within the test's time. TearDown puts the 10000 ms wait back for later tests.
        kit::db::setLockWaitMs(2000);
        // live is the file the application's connections use. Tests open extra connections on it,
        // hash it and list its folder.
        live = app::databasePath();
        // folder is "bak" under the fixture's directory. The window test expects the folder list
        // to start here.
        folder = path(QStringLiteral("bak"));
        QDir().mkpath(folder);
    }
    void TearDown() override {
        kit::db::setLockWaitMs(10000);
        MaintTest::TearDown();
    }
    // Inserts n customers in one transaction, so other connections see all of them or none. For
    // prefix "A" and n 3, the intno values are A0, A1, A2, id is "A" for every row and the
    // balances are 0, 1.5 and 3.0. Tests later count or delete the rows by id.
    void addCustomers(const QString& prefix, int n) {
        kit::db::Transaction tx(con());
        for (int i = 0; i < n; ++i)
            con().exec(QStringLiteral("INSERT INTO customer (intno, id, name, balance) VALUES (:p1, :p2, :p3, :p4)"),
                       {{QStringLiteral("p1"), prefix + QString::number(i)}, {QStringLiteral("p2"), prefix},
                        {QStringLiteral("p3"), QStringLiteral("客户") + QString::number(i)}, {QStringLiteral("p4"), i * 1.5}});
        tx.commit();
    }
    // Waits until the condition holds (false after ms milliseconds).
    template <class F>
    static bool waitFor(F&& cond, int ms = 10000) {
        QDeadlineTimer t(ms);
        while (!cond()) {
            if (t.hasExpired()) return false;
            QThread::msleep(1);
        }
        return true;
    }
    // Table names come back sorted by name, so two lists from different files compare line by
    // line. The backslash escapes the underscore so LIKE matches "_search" literally instead of
    // treating "_" as any one character.
    QStringList tables(kit::db::Connection& c) {
        QStringList out;
        // The search indexes are derived from their tables' rows and hold no rows of their own.
        QSqlQuery q = c.exec(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE '%\\_search%' ESCAPE '\\' ORDER BY name"));
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // Every row of every table of the file.
    QStringList everything(kit::db::Connection& c) {
        QStringList out;
        for (const QString& t : tables(c)) {
            out << QStringLiteral("[") + t + QStringLiteral("]");
            out += dump(c, t);
        }
        return out;
    }
    QStringList everything() { return everything(con()); }
    QString live;
    QString folder;
};

// --- consistent copies while others write ---

TEST_F(BackupTest, BackupWhileAnotherConnectionWritesIsNeverTorn) {
    // Amounts start at 0. After k writer commits, the W rows number 2k and every amount has risen
    // by 2k. A copy that caught the inserts of a transaction without its update would break the
    // equality checked below.
    con().execRaw(QStringLiteral("UPDATE bank SET amount=0"));
    std::atomic<bool> stop{false};
    std::atomic<int> commits{0};
    // The writer uses raw sqlite3 on a connection of its own, the way another workstation's
    // program would. The copy therefore has to cope with real file locks held outside this
    // connection.
    std::thread writer([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(live).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The 5000 ms busy timeout makes the writer wait while the copy holds the file rather than
        // fail at once.
        sqlite3_busy_timeout(db, 5000);
        // BEGIN IMMEDIATE takes the write lock before the first insert. The 300 random bytes
        // become 600 hex characters per remark, so the table grows across many pages and a copy
        // has to read many pages while the writer is active.
        const char* txn =
            "BEGIN IMMEDIATE;"
            "INSERT INTO customer (intno, id, name, remark) VALUES ('W', 'w', 'w', hex(randomblob(300)));"
            "INSERT INTO customer (intno, id, name, remark) VALUES ('W', 'w', 'w', hex(randomblob(300)));"
            "UPDATE bank SET amount=amount+2;"
            "COMMIT;";
        while (!stop) {
            // A failed transaction is rolled back so the next loop's BEGIN does not fail because a
            // transaction is still open.
            if (sqlite3_exec(db, txn, nullptr, nullptr, nullptr) == SQLITE_OK) ++commits;
            else sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            // A workstation's next transaction comes a moment later; without a pause a
            // rollback-journal writer keeps a pending lock up often enough to starve a reader
            // on a loaded machine, which no plant's workstation does.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        sqlite3_close(db);
    });
    // Joiner stops and joins the writer on every way out of the test, including an early return
    // from a failed ASSERT. A std::thread destroyed while still joinable calls std::terminate.
    struct Joiner {
        std::atomic<bool>& stop;
        std::thread& t;
        ~Joiner() {
            stop = true;
            if (t.joinable()) t.join();
        }
    } joiner{stop, writer};
    // The copies only start once the writer has committed 20 times, so they run against a file
    // that is busy.
    ASSERT_TRUE(waitFor([&] { return commits >= 20; })) << "the writer does not write";

    // The copies are taken one after another, so each must hold at least as many W rows as the
    // copy before it.
    int lastRows = -1;
    for (int i = 0; i < 6; ++i) {
        const QString target = QDir(folder).filePath(QStringLiteral("copy%1.mdb").arg(i));
        auto r = kit::db::copyDatabase(live, target);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        // Each copy must be a whole file by SQLite's own check before its rows mean anything.
        ASSERT_TRUE(kit::db::integrityCheck(target).ok());
        kit::db::Connection copy;
        copy.open(target);
        int rows = copy.scalar(QStringLiteral("SELECT count(*) FROM customer WHERE intno='W'")).toInt();
        // The copy holds whole transactions only: every pair of rows with its counter.
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT sum(amount) FROM bank")).toInt(), rows) << "copy " << i;
        // The writer inserts rows in pairs, so a copy holding an odd count would contain half a
        // transaction.
        EXPECT_EQ(rows % 2, 0);
        EXPECT_GE(rows, lastRows);
        lastRows = rows;
        QThread::msleep(5);
    }
    // The window's backup in the middle of the writes, with its messages.
    prompts.clear();
    EXPECT_EQ(Backup::backupTo(dm(), folder), CopyOutcome::Done);
    // The writer must commit five more times after backupTo returns. This shows the backup left
    // the file open to other connections.
    const int before = commits;
    EXPECT_TRUE(waitFor([&] { return commits >= before + 5; }));
    // The writer is stopped and joined before the checks, so Joiner later finds the thread already
    // joined.
    stop = true;
    writer.join();
    const QString target = QDir(folder).filePath(QStringLiteral("zqdb.mdb"));
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("你选择的数据备份位置是:") + target, QStringLiteral("是否进行备份数据?"),
                                            QStringLiteral("数据备份完毕！ ")}));
    ASSERT_TRUE(kit::db::integrityCheck(target).ok());
    kit::db::Connection copy;
    copy.open(target);
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT sum(amount) FROM bank")).toInt(),
              copy.scalar(QStringLiteral("SELECT count(*) FROM customer WHERE intno='W'")).toInt());
    EXPECT_GT(commits, 25);
    // This workstation is connected again.
    EXPECT_TRUE(con().isOpen());
    EXPECT_TRUE(dm().ATcompany->isOpen());
}

TEST_F(BackupTest, BackupCancelledOrFailed) {
    // Answers are used in order: Ok for the message naming the target, then Cancel for the
    // question.
    prompts.answer(Button::Ok);
    prompts.answer(Button::Cancel);
    EXPECT_EQ(Backup::backupTo(dm(), folder), CopyOutcome::Cancelled);
    // A cancelled backup creates no file and leaves the connections open.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("zqdb.mdb"))));
    EXPECT_TRUE(dm().ATcompany->isOpen());

    // A folder that cannot be made: a file stands where it would be.
    QFile blocker(path(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompts.clear();
    // "blocked/sub" cannot be created because "blocked" is a file, not a folder.
    EXPECT_EQ(Backup::backupTo(dm(), path(QStringLiteral("blocked/sub"))), CopyOutcome::Failed);
    EXPECT_EQ(prompts.texts().last(), kCheckBackup);
    EXPECT_TRUE(con().isOpen());

    // The working folder itself: the working database is never written over by its own copy.
    addCustomers(QStringLiteral("W"), 2);
    const QStringList rows = dump(QStringLiteral("customer"));
    prompts.clear();
    // The target folder is the working folder, so the copy's name would be the working file
    // itself. The rows and the integrity check below show the working file was not touched.
    EXPECT_EQ(Backup::backupTo(dm(), QFileInfo(live).absolutePath()), CopyOutcome::Failed);
    EXPECT_EQ(prompts.texts().last(), kCheckBackup);
    EXPECT_EQ(dump(QStringLiteral("customer")), rows);
    EXPECT_TRUE(kit::db::integrityCheck(live).ok());
}

TEST_F(BackupTest, BackupReplacesAnOlderCopyAndItsStaleJournal) {
    const QString target = QDir(folder).filePath(QStringLiteral("zqdb.mdb"));
    // Both files are left over from an earlier backup: a file that is not a database, and a
    // 600-byte journal.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older copy");
    old.close();
    QFile journal(target + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(600, 'j'));
    journal.close();
    addCustomers(QStringLiteral("B"), 3);
    ASSERT_TRUE(kit::db::copyDatabase(live, target).ok());
    // The stale journal belonged to the old file. Removing it means it is never paired with the
    // new copy.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-journal")));
    // Nothing but the copy stays in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("zqdb.mdb")});
    kit::db::Connection copy;
    copy.open(target);
    // The copy holds the same customers as the working file at the moment it was taken.
    EXPECT_EQ(dump(copy, QStringLiteral("customer")), dump(QStringLiteral("customer")));
}

// --- restore ---

TEST_F(BackupTest, RestoreRoundTripGivesBackExactlyTheRowsBackedUp) {
    addCustomers(QStringLiteral("A"), 5);
    // The outlist row and the nextno counter change two more tables, so the snapshot covers more
    // than customers.
    con().execRaw(QStringLiteral("INSERT INTO outlist (intno, customername) VALUES ('1001000001', '甲')"));
    con().execRaw(QStringLiteral("UPDATE nextno SET intno='1001000002' WHERE tablename='outlist'"));
    // This is the state that the restore must bring back exactly.
    const QStringList backedUp = everything();
    ASSERT_EQ(Backup::backupTo(dm(), folder), CopyOutcome::Done);

    // Work goes on after the backup.
    con().execRaw(QStringLiteral("DELETE FROM customer WHERE id='A'"));
    addCustomers(QStringLiteral("Z"), 7);
    con().execRaw(QStringLiteral("UPDATE nextno SET intno='1001000009'"));
    con().execRaw(QStringLiteral("DELETE FROM outlist"));
    // This guards the test itself: if the later changes were not visible, the final equality would
    // prove nothing.
    ASSERT_NE(everything(), backedUp);

    prompts.clear();
    // restoreFrom reads zqdb.mdb from the chosen folder and replaces the working file with it.
    EXPECT_EQ(Backup::restoreFrom(dm(), folder), CopyOutcome::Done);
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("你选择的数据备份位置是:") + QDir(folder).filePath("zqdb.mdb"),
                                            QStringLiteral("是否进行数据恢复?"), QStringLiteral("数据恢复完毕！ ")}));
    // records[1] is the question. Its caption is checked as well as its text.
    EXPECT_EQ(prompts.records[1].caption, QStringLiteral("提示！"));
    // After the file is replaced, this workstation's connections are open again on the restored
    // data.
    ASSERT_TRUE(con().isOpen());
    EXPECT_TRUE(dm().ATcompany->isOpen());
    EXPECT_EQ(everything(), backedUp);
    EXPECT_TRUE(kit::db::integrityCheck(live).ok());
    // The replaced file was kept only until the restore succeeded.
    EXPECT_FALSE(QFileInfo::exists(Backup::keptCopyPath(live)));
}

TEST_F(BackupTest, RestoreRefusedWhileAnotherProgramIsConnectedEvenIdle) {
    addCustomers(QStringLiteral("A"), 2);
    ASSERT_EQ(Backup::backupTo(dm(), folder), CopyOutcome::Done);
    addCustomers(QStringLiteral("Z"), 3);
    const QStringList now = everything();
    // Another workstation connected and doing nothing: its work would be lost by the restore.
    auto other = std::make_unique<kit::db::Connection>();
    other->open(live);
    // 5 is the 2 A rows plus the 3 Z rows. This confirms the other connection reads the live file.
    ASSERT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM customer")).toInt(), 5);
    prompts.clear();
    EXPECT_EQ(Backup::restoreFrom(dm(), folder), CopyOutcome::Failed);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("数据恢复失败,请先将其它电脑均退出本系统！ "));
    EXPECT_EQ(everything(), now);
    // A refused restore leaves only the database and its two companion files in the working
    // folder: no kept copy and no work file.
    EXPECT_EQ(QDir(QFileInfo(live).absolutePath()).entryList(QDir::Files),
              (QStringList{QStringLiteral("zqdb.mdb"), QStringLiteral("zqdb.mdb-presence"), QStringLiteral("zqdb.mdb-turn")}));
    // It leaves; the same restore goes through, and a program starting then reads the restored file.
    other.reset();
    prompts.clear();
    EXPECT_EQ(Backup::restoreFrom(dm(), folder), CopyOutcome::Done);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("数据恢复完毕！ "));
    kit::db::Connection later;
    later.open(live);
    // A connection opened afterwards sees only the 2 A rows that were in the backup.
    EXPECT_EQ(later.scalar(QStringLiteral("SELECT count(*) FROM customer")).toInt(), 2);
}

// name labels the failure output, make writes the candidate backup file (or nothing), and message
// is the last prompt expected.
struct RefusedCase {
    const char* name;
    std::function<void(const QString& file)> make;
    QString message;
};

TEST_F(BackupTest, RestoreOfSomethingElseIsRefusedAndTheWorkingFileUntouched) {
    const QString file = QDir(folder).filePath(QStringLiteral("zqdb.mdb"));
    // Each case leaves a different file, or no file, where the restore looks, and each must be
    // refused.
    const std::vector<RefusedCase> cases = {
        {"no file", [](const QString&) {}, kCheckBackup},
        {"a text file",
         [](const QString& f) {
             QFile t(f);
             t.open(QIODevice::WriteOnly);
             t.write("这不是数据库\n");
         },
         kCheckBackup},
        {"an empty file",
         [](const QString& f) {
             QFile t(f);
             t.open(QIODevice::WriteOnly);
         },
         kCheckBackup},
        {"a truncated database",
         [this](const QString& f) {
             ASSERT_TRUE(kit::db::copyDatabase(live, f).ok());
             QFile t(f);
             // Halving the size keeps the header of a real copy but cuts off half its pages.
             t.resize(t.size() / 2);
         },
         kCheckBackup},
        {"a database of another program",
         [](const QString& f) {
             // The file opens as a database and has two tables whose names the system uses, but it
             // is not the system's database.
             kit::db::Connection c;
             c.open(f);
             c.execRaw(QStringLiteral("CREATE TABLE config (a INTEGER)"));
             c.execRaw(QStringLiteral("CREATE TABLE nextno (tablename TEXT, intno TEXT)"));
         },
         kCheckBackup},
    };
    addCustomers(QStringLiteral("A"), 3);
    // Both connections are closed while the hash is taken and then reconnected. before is
    // therefore the bytes of the settled file that every refused restore must leave unchanged.
    dm().ATcompany->close();
    con().close();
    const QByteArray before = fileHash(live);
    dm().connectTo(live);
    for (const RefusedCase& c : cases) {
        // Each case starts with no file in the folder, so a file from the previous case cannot
        // leak into it.
        QFile::remove(file);
        c.make(file);
        prompts.clear();
        EXPECT_EQ(Backup::restoreFrom(dm(), folder), CopyOutcome::Failed) << c.name;
        EXPECT_EQ(prompts.texts().last(), c.message) << c.name;
        EXPECT_EQ(fileHash(live), before) << c.name;
        // A refused restore keeps no copy of the working file behind.
        EXPECT_FALSE(QFileInfo::exists(Backup::keptCopyPath(live))) << c.name;
        EXPECT_TRUE(con().isOpen()) << c.name;
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM customer WHERE id='A'")).toInt(), 3) << c.name;
    }
}

TEST_F(BackupTest, RestoreRefusedWhileAnotherWorkstationIsAtWork) {
    addCustomers(QStringLiteral("A"), 2);
    ASSERT_EQ(Backup::backupTo(dm(), folder), CopyOutcome::Done);
    addCustomers(QStringLiteral("Z"), 3);
    const QStringList now = everything();
    kit::db::Connection other;
    other.open(live);
    // BEGIN alone takes no lock. The SELECT in the open transaction takes SQLite's shared lock and
    // keeps it until COMMIT.
    other.execRaw(QStringLiteral("BEGIN"));
    other.scalar(QStringLiteral("SELECT count(*) FROM customer"));
    prompts.clear();
    EXPECT_EQ(Backup::restoreFrom(dm(), folder), CopyOutcome::Failed);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("数据恢复失败,请先将其它电脑均退出本系统！ "));
    // The transaction ends only after the restore has been refused, so the refusal happened while
    // the lock was held.
    other.execRaw(QStringLiteral("COMMIT"));
    EXPECT_EQ(everything(), now);
    EXPECT_FALSE(QFileInfo::exists(Backup::keptCopyPath(live)));
    // The same restore goes through once the other workstation has left.
    other.close();
    prompts.clear();
    EXPECT_EQ(Backup::restoreFrom(dm(), folder), CopyOutcome::Done);
    EXPECT_EQ(dump(QStringLiteral("customer")).size(), 2);
}

TEST_F(BackupTest, RestoreCancelledChangesNothing) {
    ASSERT_EQ(Backup::backupTo(dm(), folder), CopyOutcome::Done);
    addCustomers(QStringLiteral("Z"), 3);
    prompts.clear();
    // Ok acknowledges the message naming the file and Cancel answers the question.
    prompts.answer(Button::Ok);
    prompts.answer(Button::Cancel);
    EXPECT_EQ(Backup::restoreFrom(dm(), folder), CopyOutcome::Cancelled);
    // customer was empty when the backup was taken, so the count of 3 shows the Z rows are still
    // there and nothing was restored.
    EXPECT_EQ(count(QStringLiteral("customer")), 3);
    // A cancelled restore shows no completion message.
    EXPECT_EQ(prompts.texts().size(), 2);
}

// --- the window ---

TEST_F(BackupTest, WindowChoosesAFolderAndClosesAfterACopy) {
    // The window is created with new. frcopydir() returns it while it exists and nullptr once it
    // has been deleted.
    auto* w = new app::maintenance::Tfrcopydir(dm());
    w->show();
    EXPECT_EQ(app::maintenance::frcopydir(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("数据备份恢复-请慎重选择!"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("选择数据备份位置"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("请慎重操作!"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("你选择的数据备份位置是："));
    // Each label's buddy is the control it names, so keyboard focus goes from the label to that
    // control.
    EXPECT_EQ(w->Label3->buddy(), w->Edit1);
    EXPECT_EQ(w->Label2->buddy(), w->DirectoryListBox1);
    EXPECT_TRUE(w->Edit1->isReadOnly());
    EXPECT_EQ(w->Button1->text(), QStringLiteral("开始备份"));
    EXPECT_EQ(w->Button2->text(), QStringLiteral("开始恢复"));
    EXPECT_EQ(w->Button4->text(), QStringLiteral("取消"));
    bool statusShown = false;
    for (QLabel* l : w->StatusBar1->findChildren<QLabel*>())
        statusShown |= l->text() == QStringLiteral("将数据复制到备份位置或从备份位置复制到工作位置。");
    EXPECT_TRUE(statusShown);
    // The window starts in "bak" beside the program.
    EXPECT_EQ(w->folder(), QDir::cleanPath(folder));
    EXPECT_EQ(w->Edit1->text(), QDir::cleanPath(folder));

    const QString other = path(QStringLiteral("elsewhere"));
    QDir().mkpath(other);
    // setFolder moves the folder list and the read-only edit shows the cleaned path.
    w->setFolder(other);
    EXPECT_EQ(w->Edit1->text(), QDir::cleanPath(other));

    // Cancel at the question leaves the window open.
    QSignalSpy closed(w, &app::maintenance::Tfrcopydir::closed);
    prompts.answer(Button::Ok);
    prompts.answer(Button::Cancel);
    w->Button1->click();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(w->isVisible());

    // The second click has no answers queued. It completes the copy into the other folder and
    // emits closed once.
    w->Button1->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(QDir(other).filePath(QStringLiteral("zqdb.mdb"))));
    // The window is deleted through a deferred delete. Sending those posted events runs the
    // deletion, after which frcopydir() is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app::maintenance::frcopydir(), nullptr);
}

// A file system mounted on a folder for one test (a temporary one, in memory), unmounted
// afterwards; mounting needs the administrator of the machine.
class TemporaryMount {
public:
    // It mounts a 64 MB tmpfs only when running as root and the mount command succeeds. Otherwise
    // mounted_ stays false and the test that uses it skips its second-disk part.
    explicit TemporaryMount(const QString& at) : at_(at) {
        QDir().mkpath(at);
        if (::geteuid() == 0 && QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64m", "tmpfs", at}) == 0)
            mounted_ = true;
    }
    ~TemporaryMount() {
        // Only a file system this object mounted is unmounted.
        if (mounted_) QProcess::execute(QStringLiteral("umount"), {at_});
    }
    bool mounted() const { return mounted_; }
private:
    QString at_;
    bool mounted_ = false;
};

// The disk box lists the disks a backup can go to, removable ones first; it shows the disk of
// the chosen folder, and choosing another disk moves the folder list to it.
TEST_F(BackupTest, DiskBoxIsBoundToTheFolderList) {
    // If the mount succeeds, the "usb" folder becomes the root of a separate file system that can
    // appear in backupDisks().
    TemporaryMount usb(path(QStringLiteral("usb")));
    const QVector<app::maintenance::BackupDisk> disks = app::maintenance::backupDisks();
    QStringList roots;
    for (const auto& d : disks) roots << d.root;
    EXPECT_TRUE(roots.contains("/")) << roots.join(' ').toStdString();
    // Removable disks come first: no removable disk may follow one that is not removable.
    for (int i = 1; i < disks.size(); ++i) EXPECT_FALSE(disks[i].removable && !disks[i - 1].removable) << i;

    auto* w = new app::maintenance::Tfrcopydir(dm());
    w->show();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("选择数据备份磁盘"));
    EXPECT_EQ(w->Label1->buddy(), w->DriveComboBox1);
    ASSERT_EQ(w->DriveComboBox1->count(), disks.size());
    const int root = int(roots.indexOf("/"));
    EXPECT_EQ(w->DriveComboBox1->itemData(root).toString(), "/");
    // The window starts in "bak": the disk shown is the one mounted deepest above it.
    int home = root;
    // home ends at the deepest root that prefixes the folder. It starts at "/" because "/" plus
    // "/" never prefixes a cleaned path. With roots "/" and "/tmp" and folder "/tmp/x/bak", home
    // is "/tmp".
    for (int i = 0; i < roots.size(); ++i)
        if (QDir::cleanPath(folder).startsWith(roots[i] + "/") && roots[i].size() > roots[home].size()) home = i;
    EXPECT_EQ(w->DriveComboBox1->currentIndex(), home);
    // Choosing the disk of the chosen folder keeps the folder.
    w->DriveComboBox1->setCurrentIndex(home);
    // setCurrentIndex does not emit activated, so the test emits it the way a user's choice would.
    emit w->DriveComboBox1->activated(home);
    EXPECT_EQ(w->folder(), QDir::cleanPath(folder));
    if (!usb.mounted()) GTEST_SKIP() << "no file system could be mounted for the second disk";
    const QString usbRoot = QDir::cleanPath(path(QStringLiteral("usb")));
    const int at = int(roots.indexOf(usbRoot));
    ASSERT_GE(at, 0) << roots.join(' ').toStdString();
    // The box shows the root in native separators, while its item data and the folder keep "/".
    EXPECT_EQ(w->DriveComboBox1->itemText(at), QDir::toNativeSeparators(usbRoot));
    // Another disk: the folder list goes to its top.
    w->DriveComboBox1->setCurrentIndex(at);
    emit w->DriveComboBox1->activated(at);
    EXPECT_EQ(w->folder(), usbRoot);
    EXPECT_EQ(w->Edit1->text(), QDir::toNativeSeparators(usbRoot));
    // A folder chosen on another disk: the disk box follows.
    w->setFolder(folder);
    // Going back to "bak" moves the disk box back to home.
    EXPECT_EQ(w->DriveComboBox1->currentIndex(), home);
    QDir().mkpath(usbRoot + QStringLiteral("/backup"));
    w->setFolder(usbRoot + QStringLiteral("/backup"));
    EXPECT_EQ(w->DriveComboBox1->currentIndex(), at);
    // A backup onto it.
    prompts.answer(Button::Ok);
    prompts.answer(Button::Ok);
    w->Button1->click();
    EXPECT_TRUE(QFileInfo::exists(usbRoot + QStringLiteral("/backup/zqdb.mdb")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(BackupTest, WindowStartsInTheProgramFolderWithoutBak) {
    // Without "bak", the window falls back to the program's own folder.
    QDir(folder).removeRecursively();
    auto* w = new app::maintenance::Tfrcopydir(dm());
    w->show();
    EXPECT_EQ(w->folder(), QDir::cleanPath(dir()));
    // Button4 closes the window and the deferred delete removes it.
    w->Button4->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app::maintenance::frcopydir(), nullptr);
}

// --- annual backup ---

TEST_F(BackupTest, AnnualBackupIntoTheYearSixtyDaysBack) {
    // today is the date passed in, and year is the folder expected for it.
    struct Case {
        QDate today;
        const char* year;
    };
    const QString program = path(QStringLiteral("fabwork"));
    QFile p(program);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("program");
    p.close();
    // The year is that of the date sixty days earlier. 2010-01-15 gives 2009-11-16, so 2009.
    // 2010-02-10 gives 2009-12-12, so 2009. 2010-03-10 gives 2010-01-09, so 2010.
    for (const Case& c : {Case{QDate(2010, 1, 15), "2009"}, Case{QDate(2010, 2, 10), "2009"}, Case{QDate(2010, 3, 10), "2010"}}) {
        prompts.clear();
        prompts.answer(Button::Ok);
        // The Ok confirms the backup and the text answers the operator password request.
        prompts.answerText(maint::kPassword);
        // The short date format is set to two-digit years before each run, so the check below
        // shows annualBackup switched it again every time.
        kit::db::Formats::setShortDateFormat(QStringLiteral("yy-mm-dd"));
        ASSERT_TRUE(app::maintenance::annualBackup(dm(), c.today, program));
        const QString year = path(QLatin1String(c.year));
        EXPECT_EQ(Backup::annualFolder(c.today), year);
        EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("年度数据备份以备今后查数,请确认是否备份?"),
                                                QStringLiteral("年度数据将备份到:") + year,
                                                QStringLiteral("继续进行年度数据备份！ "), QStringLiteral("年度数据备份完毕！ ")}));
        // The program file is copied byte for byte into the year folder.
        EXPECT_EQ(fileHash(year + QStringLiteral("/fabwork")), fileHash(program));
        // The database goes into a "works" folder below the year folder and must pass the system's
        // check.
        EXPECT_TRUE(app::maintenance::checkSystemDatabase(year + QStringLiteral("/works/zqdb.mdb")).ok());
        EXPECT_EQ(kit::db::Formats::shortDateFormat(), QStringLiteral("yyyy-mm-dd"));
        EXPECT_TRUE(dm().ATcompany->isOpen());
    }
    // Run again, the copies of the first run are replaced.
    addCustomers(QStringLiteral("N"), 4);
    prompts.clear();
    prompts.answer(Button::Ok);
    prompts.answerText(maint::kPassword);
    ASSERT_TRUE(app::maintenance::annualBackup(dm(), QDate(2010, 1, 15), program));
    kit::db::Connection copy;
    copy.open(path(QStringLiteral("2009/works/zqdb.mdb")));
    EXPECT_EQ(dump(copy, QStringLiteral("customer")), dump(QStringLiteral("customer")));
}

TEST_F(BackupTest, AnnualBackupGatesAndAMissingProgramFile) {
    // Cancel: nothing asked further, yet the date format has switched.
    kit::db::Formats::setShortDateFormat(QStringLiteral("yy-mm-dd"));
    prompts.answer(Button::Cancel);
    // Cancel at the first question ends the run after one prompt and returns false.
    EXPECT_FALSE(app::maintenance::annualBackup(dm(), QDate(2010, 1, 15), path("fabwork")));
    EXPECT_EQ(prompts.records.size(), 1);
    EXPECT_EQ(kit::db::Formats::shortDateFormat(), QStringLiteral("yyyy-mm-dd"));

    prompts.clear();
    // User 101 is refused before any question is asked, with the message expected for this user.
    loginAs(QStringLiteral("101"));
    EXPECT_FALSE(app::maintenance::annualBackup(dm(), QDate(2010, 1, 15), path("fabwork")));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("该用户无此权限,请用652登录系统！"));

    prompts.clear();
    loginAs(app::Settings::adminNo());
    prompts.answer(Button::Ok);
    prompts.answerText(QStringLiteral("wrong"));
    EXPECT_FALSE(app::maintenance::annualBackup(dm(), QDate(2010, 1, 15), path("fabwork")));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("输入操作员密码错误！"));
    // A wrong password stops the run before the year folder is created.
    EXPECT_FALSE(QFileInfo::exists(path("2009")));

    // The program file is missing: said so, and the database is copied all the same.
    prompts.clear();
    prompts.answer(Button::Ok);
    prompts.answerText(maint::kPassword);
    EXPECT_TRUE(app::maintenance::annualBackup(dm(), QDate(2010, 1, 15), path("fabwork")));
    // mid(2) skips the question and the message naming the year folder.
    EXPECT_EQ(prompts.texts().mid(2), (QStringList{QStringLiteral("年度程序备份失败,请通过手工备份！ "),
                                                   QStringLiteral("年度数据备份完毕！ ")}));
    EXPECT_TRUE(QFileInfo::exists(path("2009/works/zqdb.mdb")));
}

// --- shut-down ---

TEST_F(BackupTest, DailyFolderByWeekday) {
    // The folder name is BAK followed by the weekday number, with Sunday as 0 and Saturday as 6.
    EXPECT_EQ(Backup::dailyFolder(QDate(2010, 1, 17)), path("BAK0"));   // Sunday
    EXPECT_EQ(Backup::dailyFolder(QDate(2010, 1, 18)), path("BAK1"));   // Monday
    EXPECT_EQ(Backup::dailyFolder(QDate(2010, 1, 23)), path("BAK6"));   // Saturday
}

TEST_F(BackupTest, ShutDownYesNoCopiesWorksIntoTheWeekdayFolder) {
    const QString works = QFileInfo(live).absolutePath();
    // A dot-named folder inside the working folder must be copied too.
    QDir().mkpath(works + QStringLiteral("/pictures/.hidden"));
    QFile f(works + QStringLiteral("/pictures/a.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
    f.close();
    QFile h(works + QStringLiteral("/pictures/.hidden/b.txt"));
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write("b");
    h.close();
    addCustomers(QStringLiteral("S"), 2);
    const QStringList rows = dump(QStringLiteral("customer"));
    // A file that only the backup folder has stays there.
    QDir().mkpath(path("BAK0"));
    QFile keep(path("BAK0/old.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    // Yes to the backup question and No to the compaction question.
    prompts.answer(Button::Yes);
    prompts.answer(Button::No);
    EXPECT_TRUE(app::maintenance::shutDown(dm(), QDate(2010, 1, 17)));
    ASSERT_EQ(prompts.records.size(), 3);
    EXPECT_EQ(prompts.records[0].caption, QStringLiteral("是否备份数据?"));
    EXPECT_EQ(prompts.records[0].text, QStringLiteral("若系统正常,则选择[是],否则选择[否]"));
    EXPECT_EQ(prompts.records[0].buttons, kit::ui::Buttons(Button::Yes | Button::No));
    EXPECT_EQ(prompts.records[1].caption, QStringLiteral("是否进行数据压缩?"));
    EXPECT_EQ(prompts.records[1].text, QStringLiteral("若没有其它机在使用本系统,则选择[是],否则选择[否]"));
    EXPECT_EQ(prompts.records[2].text, QStringLiteral("数据备份完毕！ "));
    // Shut-down leaves this workstation's connection closed whatever happens.
    EXPECT_FALSE(con().isOpen());

    EXPECT_EQ(fileHash(path("BAK0/pictures/a.jpg")), fileHash(works + QStringLiteral("/pictures/a.jpg")));
    EXPECT_TRUE(QFileInfo::exists(path("BAK0/pictures/.hidden/b.txt")));
    EXPECT_TRUE(QFileInfo::exists(path("BAK0/old.txt")));
    // Only the database is copied from its set of files; no journal lands in the weekday folder.
    EXPECT_FALSE(QFileInfo::exists(path("BAK0/zqdb.mdb-journal")));
    kit::db::Connection copy;
    copy.open(path("BAK0/zqdb.mdb"));
    EXPECT_EQ(dump(copy, QStringLiteral("customer")), rows);
}

TEST_F(BackupTest, ShutDownNoSkipsEverything) {
    prompts.answer(Button::No);
    // Answering No skips both the copy and the compaction and returns false.
    EXPECT_FALSE(app::maintenance::shutDown(dm(), QDate(2010, 1, 17)));
    EXPECT_EQ(prompts.records.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("BAK0")));
    EXPECT_FALSE(con().isOpen());
}

TEST_F(BackupTest, ShutDownYesYesCompactsThenCopies) {
    // Inserting 2000 rows and then deleting them leaves free pages, so compaction must make the
    // file smaller.
    addCustomers(QStringLiteral("C"), 2000);
    con().execRaw(QStringLiteral("DELETE FROM customer"));
    const qint64 before = QFileInfo(live).size();
    prompts.answer(Button::Yes);
    prompts.answer(Button::Yes);
    EXPECT_TRUE(app::maintenance::shutDown(dm(), QDate(2010, 1, 18)));
    EXPECT_LT(QFileInfo(live).size(), before);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("数据备份完毕！ "));
    // 2010-01-18 is a Monday, so the copy goes into BAK1.
    EXPECT_TRUE(kit::db::integrityCheck(path("BAK1/zqdb.mdb")).ok());
}

TEST_F(BackupTest, ShutDownSaysSoWhenTheCopyFails) {
    // A file where the weekday folder should be.
    QFile blocker(path("BAK0"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompts.answer(Button::Yes);
    prompts.answer(Button::No);
    EXPECT_FALSE(app::maintenance::shutDown(dm(), QDate(2010, 1, 17)));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("数据备份失败,请通过手工备份！ "));
    // The failure message is shown with the warning icon.
    EXPECT_EQ(prompts.records.last().icon, kit::ui::Icon::Warning);
}

// The state a copy killed halfway leaves in its folder: its work file, unlocked once the
// program is gone, with the journal of the transaction that was writing into it.
void killCopyHalfway(const QString& folder) {
    // The lambda runs in a child process and leaves behind the files described above.
    fabtest::ChildProcess copy([folder] {
        // The WorkFile is static, so it is not destroyed when the lambda returns and the child
        // keeps holding the file.
        static kit::sys::WorkFile work(folder);
        if (!work.create()) return false;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(work.path()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return false;
        // The script writes a 10000-character row, then opens a transaction that doubles the table
        // twice without committing. It reports success only if the journal file exists.
        return sqlite3_exec(db,
                            "CREATE TABLE t (a TEXT); INSERT INTO t VALUES (hex(randomblob(5000))); BEGIN;"
                            "INSERT INTO t SELECT a FROM t; INSERT INTO t SELECT a FROM t;",
                            nullptr, nullptr, nullptr) == SQLITE_OK &&
               QFileInfo::exists(work.path() + "-journal");
    });
    ASSERT_TRUE(copy.ready());
}

TEST_F(BackupTest, ABackupKilledHalfwayLeavesNothingAfterTheNextBackup) {
    killCopyHalfway(folder);
    // The two files matching the pattern are the work file and its journal.
    ASSERT_EQ(QDir(folder).entryList({"~SMfab-*"}, QDir::Files).size(), 2);
    EXPECT_EQ(Backup::backupTo(dm(), folder), CopyOutcome::Done);
    // Hidden is included so that a dot-named leftover would also show up in the listing.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("zqdb.mdb")});
    EXPECT_TRUE(app::maintenance::checkSystemDatabase(QDir(folder).filePath(QStringLiteral("zqdb.mdb"))).ok());
}

TEST_F(BackupTest, ARestoreKilledHalfwayLeavesNothingAfterTheNextRestore) {
    addCustomers(QStringLiteral("A"), 2);
    ASSERT_EQ(Backup::backupTo(dm(), folder), CopyOutcome::Done);
    const QString works = QFileInfo(live).absolutePath();
    // The leftovers are in the working folder, where the restore writes.
    killCopyHalfway(works);
    EXPECT_EQ(Backup::restoreFrom(dm(), folder), CopyOutcome::Done);
    // The restore removes the abandoned files, leaving the database and its two companion files.
    EXPECT_EQ(QDir(works).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("zqdb.mdb"), QStringLiteral("zqdb.mdb-presence"), QStringLiteral("zqdb.mdb-turn")}));
}

TEST_F(BackupTest, TheDailyCopyHoldsNoWorkingFiles) {
    const QString works = QFileInfo(live).absolutePath();
    killCopyHalfway(works);
    // A copy of another workstation in progress, and an old file that stays in the backup folder.
    kit::sys::WorkFile running(works);
    ASSERT_TRUE(running.create());
    QDir().mkpath(path("BAK0"));
    // The backup folder also has leftovers from a killed copy, and these must be gone after
    // shut-down.
    killCopyHalfway(path("BAK0"));
    QFile plain(works + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("notes");
    plain.close();
    prompts.answer(Button::Yes);
    prompts.answer(Button::No);
    EXPECT_TRUE(app::maintenance::shutDown(dm(), QDate(2010, 1, 17)));
    // Only the plain file and the database end up in BAK0.
    EXPECT_EQ(QDir(path("BAK0")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("zqdb.mdb")}));
    EXPECT_TRUE(app::maintenance::checkSystemDatabase(path("BAK0/zqdb.mdb")).ok());
}

TEST_F(BackupTest, CopyDirResults) {
    QStringList failed;
    // An empty source name, a missing folder and an empty folder all return 0. Only the missing
    // folder is reported through failed.
    EXPECT_EQ(Backup::CopyDir(QString(), path("x")), 0);
    EXPECT_EQ(Backup::CopyDir(path("missing"), path("x"), &failed), 0);
    EXPECT_EQ(failed, QStringList{path("missing")});
    QDir().mkpath(path("empty"));
    EXPECT_EQ(Backup::CopyDir(path("empty"), path("x")), 0);
    QDir().mkpath(path("src/sub"));
    QFile a(path("src/sub/a.txt"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("a");
    a.close();
    QFile j(path("src/zqdb.mdb-journal"));
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.close();
    // dst/deep is created as needed. The subfolder's file is copied and the journal is not.
    EXPECT_EQ(Backup::CopyDir(path("src"), path("dst/deep")), 1);
    EXPECT_TRUE(QFileInfo::exists(path("dst/deep/sub/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("dst/deep/zqdb.mdb-journal")));
}

} // namespace
