/*
 * Tests kit::sys::SingleInstance, a lock file per key in a folder, against a second SingleInstance
 * in this process and against plain flock calls made from forked children. The tests check that a
 * held lock refuses others until release, destruction or the holder's death, and that different
 * keys use different files. They also check that an unusable folder still lets acquire succeed,
 * and that the key becomes a single file name inside the folder.
 */
#include "kit/sys/SingleInstance.h"
#include "testenv.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using kit::sys::SingleInstance;

class SingleInstanceTest : public fabtest::ProgramDirTest {};

// Tries the lock from a child process with plain system calls; true when it could take it.
bool childCanLock(const QString& path) {
    QByteArray p = QFile::encodeName(path);
    // The child opens the file on its own, so its flock competes with any lock held through
    // another open of the file, including one held in this process.
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(p.constData(), O_RDWR | O_CREAT, 0600);
        // Exit code 2 marks a failed open and is kept apart from 1 (lock busy), so a missing file
        // is not counted as a held lock.
        if (fd < 0) ::_exit(2);
        ::_exit(::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "child could not open the lock file";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstReleases) {
    SingleInstance first("fabwork", dir());
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(first.errorString().isEmpty());
    EXPECT_TRUE(QFile::exists(first.lockPath()));
    EXPECT_TRUE(first.acquire()) << "taking a held lock again is no conflict";

    SingleInstance second("fabwork", dir());
    EXPECT_EQ(second.lockPath(), first.lockPath());
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.isHeld());
    // A forked child is refused too, so the lock is held in the system and not only in the object.
    EXPECT_FALSE(childCanLock(first.lockPath()));

    first.release();
    EXPECT_FALSE(first.isHeld());
    EXPECT_TRUE(second.acquire());
    // Now second holds the lock, so the child is still refused.
    EXPECT_FALSE(childCanLock(first.lockPath()));
}

TEST_F(SingleInstanceTest, DifferentKeysDoNotConflict) {
    SingleInstance a("fabwork", dir());
    SingleInstance b("other", dir());
    EXPECT_TRUE(a.acquire());
    EXPECT_TRUE(b.acquire());
    EXPECT_NE(a.lockPath(), b.lockPath());
}

TEST_F(SingleInstanceTest, DestructorReleases) {
    QString path;
    {
        SingleInstance a("fabwork", dir());
        ASSERT_TRUE(a.acquire());
        path = a.lockPath();
        EXPECT_FALSE(childCanLock(path));
    }
    // Leaving the scope ran the destructor. The child's own lock ends with the child, so b can
    // take the lock next.
    EXPECT_TRUE(childCanLock(path));
    SingleInstance b("fabwork", dir());
    EXPECT_TRUE(b.acquire());
}

TEST_F(SingleInstanceTest, LockOfKilledCopyIsReleased) {
    SingleInstance probe("fabwork", dir());
    QByteArray p = QFile::encodeName(probe.lockPath());
    int ready[2];
    // The pipe makes the parent wait until the child reports, and the child sends '1' only once it
    // holds the lock.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        int fd = ::open(p.constData(), O_RDWR | O_CREAT, 0600);
        char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? '1' : '0';
        (void)::write(ready[1], &ok, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, '1');

    EXPECT_FALSE(probe.acquire());

    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    // The system drops a flock lock when its holder dies, so the probe succeeds after SIGKILL.
    EXPECT_TRUE(probe.acquire());
}

TEST_F(SingleInstanceTest, UnusableFolderDoesNotRefuseTheStart) {
    SingleInstance a("fabwork", path("no/such/folder"));
    // Acquire reports success so the start goes on, yet it holds nothing; errorString names the
    // lock path.
    EXPECT_TRUE(a.acquire());
    EXPECT_FALSE(a.isHeld());
    EXPECT_TRUE(a.errorString().contains(a.lockPath()));
}

TEST_F(SingleInstanceTest, KeyIsMadeSafeForAFileName) {
    SingleInstance a("../fab work", dir());
    EXPECT_TRUE(a.lockPath().startsWith(dir() + "/"));
    // mid skips the folder and its slash, leaving only the file name, which must hold no further
    // slash.
    EXPECT_FALSE(a.lockPath().mid(dir().size() + 1).contains('/'));
    EXPECT_TRUE(a.acquire());
}

} // namespace
