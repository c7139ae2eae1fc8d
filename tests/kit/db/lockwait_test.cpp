// Waiting for another workstation's lock: the wait runs in steps that call the wait hook, no
// statement may start inside the hook, and a wait that gives up is known.
#include "kit/db/DatabaseFile.h"
#include "kit/db/LockWait.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "testenv.h"

#include <QFile>

using namespace kit::db;

namespace {

class LockWaitTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE t (a INTEGER)");
        other_.open(path(QStringLiteral("test.db")));
    }
    void TearDown() override {
        setWaitHook(nullptr);
        other_.close();
        DbTest::TearDown();
    }
    Connection other_;   // the other workstation
};

TEST_F(LockWaitTest, AWaitCallsTheHookInStepsAndGivesUpAfterTheTimeout) {
    QList<int> waited;
    int refused = 0;
    setWaitHook([&](int ms) {
        waited << ms;
        EXPECT_TRUE(insideLockWait());
        // The waiting connection cannot be used again before its statement ends.
        try {
            con().scalar("SELECT count(*) FROM t");
        } catch (const kit::Abort&) {
            ++refused;
        }
    });
    other_.execRaw("BEGIN IMMEDIATE");
    con().setBusyTimeout(300);
    LockWatch watch;
    EXPECT_FALSE(watch.timedOut());
    EXPECT_THROW(con().execRaw("INSERT INTO t VALUES (1)"), kit::DatabaseError);
    EXPECT_TRUE(watch.timedOut());
    EXPECT_FALSE(insideLockWait());
    ASSERT_GE(waited.size(), 3);
    EXPECT_TRUE(std::is_sorted(waited.begin(), waited.end()));
    EXPECT_LE(waited.last(), 300 + 100);
    EXPECT_EQ(refused, waited.size());

    // Once the other workstation is done, the statement goes through and nothing timed out.
    other_.execRaw("COMMIT");
    LockWatch after;
    con().execRaw("INSERT INTO t VALUES (1)");
    EXPECT_FALSE(after.timedOut());
    EXPECT_EQ(con().scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST_F(LockWaitTest, FileWorkWaitsThroughTheHookToo) {
    int calls = 0;
    setWaitHook([&](int) { ++calls; });
    // A backup copy waits for a workstation that holds the file for writing.
    other_.execRaw("BEGIN EXCLUSIVE");
    LockWatch watch;
    SqlResult r = copyDatabase(path(QStringLiteral("test.db")), path(QStringLiteral("copy.db")), 200);
    EXPECT_TRUE(r.busy());
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(watch.timedOut());
    other_.execRaw("COMMIT");
}

} // namespace
