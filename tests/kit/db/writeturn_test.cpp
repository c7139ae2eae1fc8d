// The write turn of one database file shared by two workstations: one that has just given the
// turn back and asks for it again while the other waits lets the other go first.
#include "kit/db/LockWait.h"
#include "kit/db/WriteTurn.h"
#include "testenv.h"

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace kit::db;

namespace {

class WriteTurnTest : public fabtest::ProgramDirTest {
protected:
    void TearDown() override {
        setWaitHook(nullptr);
        ProgramDirTest::TearDown();
    }
};

TEST_F(WriteTurnTest, OneThatHasJustWrittenLetsAWaitingWorkstationGoFirst) {
    const QString db = path(QStringLiteral("test.db"));
    WriteTurn first(db), second(db);
    ASSERT_TRUE(first.take(1000));

    // The second workstation asks on a thread of its own; the wait hook runs while it waits
    // (its queued wait given a fifth of a second to settle in the lock's queue).
    std::atomic<bool> waiting{false};
    setWaitHook([&](int ms) {
        if (ms >= 200) waiting = true;
    });
    std::atomic<int> takes{0};
    int secondTake = 0;
    bool secondGot = false;
    std::thread other([&] {
        secondGot = second.take(10000);
        secondTake = ++takes;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));   // its write
        second.give();
    });
    QElapsedTimer clock;
    clock.start();
    while (!waiting && clock.elapsed() < 10000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(waiting);

    // The first gives the turn back and at once asks for it again: the second has it before.
    first.give();
    const bool firstGot = first.take(10000);
    const int firstTake = ++takes;
    first.give();
    other.join();
    EXPECT_TRUE(secondGot);
    EXPECT_TRUE(firstGot);
    EXPECT_EQ(secondTake, 1);
    EXPECT_EQ(firstTake, 2);
    EXPECT_FALSE(first.held());
    EXPECT_FALSE(second.held());
}

} // namespace
