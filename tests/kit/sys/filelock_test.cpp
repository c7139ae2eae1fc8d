// Locks that the operating system drops with their holder, and the work files of copies
// that a later run removes once their maker is gone.
#include "kit/sys/FileLock.h"
#include "kit/sys/WorkFiles.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using kit::sys::FileLock;
using kit::sys::LockMode;
using kit::sys::LockResult;
using kit::sys::WorkFile;

class FileLockTest : public fabtest::ProgramDirTest {
protected:
    // Lists regular and hidden files sorted by name, so the final checks compare an exact, ordered
    // list of everything left in the folder.
    QStringList files() const { return QDir(dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(FileLockTest, SharedHoldersTogetherExclusiveAlone) {
    const QString p = path("db-presence");
    // Three objects on one path count as separate holders: b's shared lock is expected to sit
    // beside a's, and c's exclusive request to be refused.
    FileLock a(p), b(p), c(p);
    EXPECT_EQ(a.tryLock(LockMode::Shared), LockResult::Taken);
    EXPECT_EQ(b.tryLock(LockMode::Shared), LockResult::Taken);
    // A refused try returns Busy, not Failed, and leaves c without any lock.
    EXPECT_EQ(c.tryLock(LockMode::Exclusive), LockResult::Busy);
    EXPECT_FALSE(c.isLocked());
    a.unlock();
    // An exclusive lock needs every shared holder gone: with b still holding, c stays Busy.
    EXPECT_EQ(c.tryLock(LockMode::Exclusive), LockResult::Busy);
    b.unlock();
    EXPECT_EQ(c.tryLock(LockMode::Exclusive), LockResult::Taken);
    // While c holds the file exclusively, even a shared request is refused.
    EXPECT_EQ(a.tryLock(LockMode::Shared), LockResult::Busy);
    // The file stays when the lock is given back.
    c.unlock();
    EXPECT_TRUE(QFileInfo::exists(p));
    EXPECT_EQ(a.tryLock(LockMode::Shared), LockResult::Taken);
}

TEST_F(FileLockTest, AnotherProgramsLockGoesWhenItIsKilled) {
    const QString p = path("db-presence");
    fabtest::ChildProcess other([&] {
        // The static keeps the child's lock alive after the lambda returns, so the child still
        // holds it while this process tests it.
        static FileLock held(p);
        return held.tryLock(LockMode::Shared) == LockResult::Taken;
    });
    ASSERT_TRUE(other.ready());
    FileLock mine(p);
    // A shared lock held by another process blocks an exclusive request but lets a second shared
    // holder in.
    EXPECT_EQ(mine.tryLock(LockMode::Exclusive), LockResult::Busy);
    EXPECT_EQ(mine.tryLock(LockMode::Shared), LockResult::Taken);
    mine.unlock();
    // The child never unlocks; the lock goes only because its process ends.
    other.kill();
    EXPECT_EQ(mine.tryLock(LockMode::Exclusive), LockResult::Taken);
}

TEST_F(FileLockTest, AFolderThatCannotHoldTheFileFails) {
    // The folder does not exist, so no lock file can be opened: tryLock reports Failed, and
    // errorString starts with the path and ": ".
    FileLock lock(path("missing/db-presence"));
    EXPECT_EQ(lock.tryLock(LockMode::Shared), LockResult::Failed);
    EXPECT_FALSE(lock.isLocked());
    EXPECT_TRUE(lock.errorString().startsWith(path("missing/db-presence") + ": ")) << lock.errorString().toStdString();
}

TEST_F(FileLockTest, WorkFileGoesUnlessKept) {
    QString gone, kept;
    {
        WorkFile w(dir());
        ASSERT_TRUE(w.create()) << w.errorString().toStdString();
        gone = w.path();
        EXPECT_TRUE(QFileInfo(gone).fileName().startsWith("~SMfab-"));
        EXPECT_TRUE(kit::sys::isWorkFileName(QFileInfo(gone).fileName()));
        // The sibling "-journal" file is removed together with its work file, as the checks after
        // the block show.
        write(gone + "-journal", "j");
        // Nobody else removes a work file while its maker holds it.
        EXPECT_EQ(kit::sys::removeLeftovers(dir()), 0);
        EXPECT_TRUE(QFileInfo::exists(gone));
    }
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_FALSE(QFileInfo::exists(gone + "-journal"));
    {
        WorkFile w(dir());
        ASSERT_TRUE(w.create());
        kept = path("final.bin");
        ASSERT_TRUE(QFile::rename(w.path(), kept));
        // keep() is called after the rename, so the destructor deletes nothing and only final.bin
        // is left.
        w.keep();
    }
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(files(), QStringList{"final.bin"});
    // Creating a work file in a folder that does not exist fails and sets errorString.
    WorkFile nowhere(path("missing"));
    EXPECT_FALSE(nowhere.create());
    EXPECT_FALSE(nowhere.errorString().isEmpty());
}

TEST_F(FileLockTest, LeftoversOfAKilledCopyAreRemovedByTheNextRun) {
    write(path("zqdb.mdb"), "database");
    write(path("zqdb.mdb-journal"), "a live journal");
    // This journal belongs to no work file, so nothing holds it.
    write(path("~SMfab-orphan-journal"), "its work file went already");
    fabtest::ChildProcess copy([&] {
        // The static holds the work file until the child is killed, so its destructor never runs
        // and the file and journal stay behind.
        static WorkFile w(dir());
        if (!w.create()) return false;
        QFile j(w.path() + "-journal");
        return j.open(QIODevice::WriteOnly) && j.write("half") == 4;
    });
    ASSERT_TRUE(copy.ready());
    // The child's path is not known here: find its work file by name.
    QStringList made = QDir(dir()).entryList({"~SMfab-*"}, QDir::Files);
    made.removeAll("~SMfab-orphan-journal");
    // The two entries are the copy's work file and its journal.
    ASSERT_EQ(made.size(), 2) << made.join(",").toStdString();
    // While the copy runs, only the orphaned journal goes.
    EXPECT_EQ(kit::sys::removeLeftovers(dir()), 1);
    EXPECT_EQ(QDir(dir()).entryList({"~SMfab-*"}, QDir::Files), made);
    copy.kill();
    // Once the copy is gone, its work file and journal are both removed: a count of 2.
    EXPECT_EQ(kit::sys::removeLeftovers(dir()), 2);
    // The database and its own journal are never touched.
    EXPECT_EQ(files(), (QStringList{"zqdb.mdb", "zqdb.mdb-journal"}));
    // A folder that does not exist gives a count of 0 rather than an error.
    EXPECT_EQ(kit::sys::removeLeftovers(path("missing")), 0);
}

} // namespace
