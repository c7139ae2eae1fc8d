// Who is connected to a database file: every open connection holds the presence lock, work that
// needs the others out takes it alone, and a program ended by force holds nothing.
#include "kit/db/DatabaseFile.h"
#include "kit/db/Presence.h"
#include "kit/sys/Errors.h"
#include "testenv.h"

#include <QDir>

namespace {

using kit::db::Connection;
using kit::db::Presence;
using kit::sys::LockResult;

class PresenceTest : public fabtest::DbTest {
protected:
    QString db() const { return path("test.db"); }
};

TEST_F(PresenceTest, AnOpenConnectionIsSeenUntilItCloses) {
    EXPECT_EQ(Presence::lockPath(db()), db() + "-presence");
    Presence alone(db());
    EXPECT_EQ(alone.takeAlone(), LockResult::Busy);
    // Reopening keeps it announced.
    con().reopen();
    EXPECT_EQ(alone.takeAlone(), LockResult::Busy);
    Connection second;
    second.open(db());
    con().close();
    EXPECT_EQ(alone.takeAlone(), LockResult::Busy);
    second.close();
    EXPECT_EQ(alone.takeAlone(), LockResult::Taken);
    EXPECT_TRUE(alone.isHeld());
}

TEST_F(PresenceTest, NobodyConnectsWhileTheFileIsHeldAlone) {
    con().close();
    Presence restoring(db());
    ASSERT_EQ(restoring.takeAlone(), LockResult::Taken);
    Connection other;
    other.setBusyTimeout(0);
    try {
        other.open(db());
        FAIL() << "connected while the file was held alone";
    } catch (const kit::DatabaseError& e) {
        EXPECT_EQ(e.message(), QString("另一台电脑正在恢复或压缩数据库 %1，现在不能连接。\n请稍后再试。").arg(db()));
    }
    EXPECT_FALSE(other.isOpen());
    restoring.leave();
    other.open(db());
    EXPECT_TRUE(other.isOpen());
    EXPECT_EQ(restoring.takeAlone(), LockResult::Busy);
}

TEST_F(PresenceTest, AKilledProgramIsNoLongerSeen) {
    con().close();
    const QString file = db();
    fabtest::ChildProcess other([file] {
        static Presence p(file);
        return p.join(0) == LockResult::Taken;
    });
    ASSERT_TRUE(other.ready());
    Presence alone(db());
    EXPECT_EQ(alone.takeAlone(), LockResult::Busy);
    // The other program's connection does not stop this one from connecting.
    con().open(db());
    con().close();
    other.kill();
    EXPECT_EQ(alone.takeAlone(), LockResult::Taken);
}

TEST_F(PresenceTest, CompactionOnlyWithEveryoneElseGone) {
    exec("CREATE TABLE t (a TEXT)");
    exec("INSERT INTO t VALUES ('x')");
    // This test's own connection is another program's idle connection.
    kit::db::SqlResult r = kit::db::vacuum(db(), 0);
    EXPECT_TRUE(r.busy());
    EXPECT_EQ(r.message, "其他电脑正在使用此数据库");
    con().close();
    EXPECT_TRUE(kit::db::vacuum(db(), 0).ok());
    // Given back afterwards.
    con().open(db());
    EXPECT_EQ(con().scalar("SELECT a FROM t").toString(), "x");
}

} // namespace
