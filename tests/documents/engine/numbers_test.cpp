// Document numbers and line numbers: the counter's styles, 64-bit values, the give-back that
// never hands a number out twice, and line numbers across the whole line table.
#include "../fixture.h"

#include "documents/engine/Numbers.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"

using namespace documents;

namespace {

// Each helper wraps one call in its own committed transaction, because taking a number outside a
// write transaction throws.
class NumbersTest : public fabtest::DocumentTest {
protected:
    // Writes the counter row straight into nextno, bypassing the number functions.
    void setCounter(const QString& row, const QString& value) {
        con().exec("UPDATE nextno SET intno=:p2 WHERE tablename=:p1", {{"p1", row}, {"p2", value}});
    }
    QString counter(const QString& row) { return str("SELECT intno FROM nextno WHERE tablename=:p1", {{"p1", row}}); }
    QString take(const QString& row, NumberStyle style, const QDate& today = QDate(2026, 3, 14)) {
        kit::db::Transaction tx(con());
        QString n = takeNumber(con(), row, style, today);
        tx.commit();
        return n;
    }
    // Returns whether the counter was put back to the given number.
    bool giveBack(const QString& row, NumberStyle style, const QString& number) {
        kit::db::Transaction tx(con());
        bool done = giveBackNumber(con(), row, style, number);
        tx.commit();
        return done;
    }
};

// Plain numbers are the counter padded to ten digits, and the counter then goes up by one. Both
// letter styles put J in fifth place. The month style continues a counter of the current month but
// restarts at yymm000001 for an earlier month or a counter that is no month, so 77 gives
// 2603J00001 and stores 2603000002.
TEST_F(NumbersTest, TakenNumbersByStyle) {
    struct Case {
        const char* counter;
        NumberStyle style;
        const char* number;
        const char* stored;
    };
    const Case cases[] = {
        {"41", NumberStyle::Plain, "0000000041", "42"},
        {"  17", NumberStyle::Plain, "0000000017", "18"},                    // leading blanks are read over
        {"2603000001", NumberStyle::Plain, "2603000001", "2603000002"},      // above the 32-bit range
        {"9999999998", NumberStyle::Plain, "9999999998", "9999999999"},
        {"2603000012", NumberStyle::FifthLetter, "2603J00012", "2603000013"},
        {"2603000012", NumberStyle::MonthJ, "2603J00012", "2603000013"},     // this month: continues
        {"2602000077", NumberStyle::MonthJ, "2603J00001", "2603000002"},     // an earlier month restarts
        {"77", NumberStyle::MonthJ, "2603J00001", "2603000002"},
    };
    // Every case reuses the in_mlist row, reset first.
    for (const Case& c : cases) {
        setCounter("in_mlist", c.counter);
        EXPECT_EQ(take("in_mlist", c.style), c.number) << c.counter;
        EXPECT_EQ(counter("in_mlist"), c.stored) << c.counter;
    }
}

// Each bad counter throws and leaves the counter as it was: empty, with a letter, eleven digits,
// negative or a fraction.
TEST_F(NumbersTest, CounterThatIsNoNumberTakesNothing) {
    for (const char* bad : {"", "12a", "12345678901", "-5", "1.5"}) {
        setCounter("in_mlist", bad);
        // The transaction is open so that only the counter's text causes the throw. It is never
        // committed.
        kit::db::Transaction tx(con());
        EXPECT_THROW(takeNumber(con(), "in_mlist", NumberStyle::Plain, QDate(2026, 3, 14)), kit::Error) << bad;
        EXPECT_EQ(counter("in_mlist"), bad);
    }
}

TEST_F(NumbersTest, NumbersAreTakenOnlyInsideAWriteTransaction) {
    EXPECT_THROW(takeNumber(con(), "in_mlist", NumberStyle::Plain, QDate(2026, 3, 14)), kit::Error);
    EXPECT_THROW(nextLineNumber(con(), "in_mdetail"), kit::Error);
}

// Give-back succeeds only while the counter still stands one past the number. 100 is taken, the
// counter goes to 101 and back to 100, and 0000000100 is issued again.
TEST_F(NumbersTest, GiveBackReissuesTheNumberWhenNobodyTookTheNext) {
    setCounter("in_mlist", "100");
    const QString first = take("in_mlist", NumberStyle::Plain);
    EXPECT_TRUE(giveBack("in_mlist", NumberStyle::Plain, first));
    EXPECT_EQ(counter("in_mlist"), "100");
    EXPECT_EQ(take("in_mlist", NumberStyle::Plain), first);
}

// 100 and 101 are taken, leaving the counter at 102. Giving back 100 is refused, and 100 stays
// unused.
TEST_F(NumbersTest, GiveBackAfterAnotherTakeLeavesAGap) {
    setCounter("in_mlist", "100");
    const QString mine = take("in_mlist", NumberStyle::Plain);      // 100
    const QString theirs = take("in_mlist", NumberStyle::Plain);    // 101, another workstation
    EXPECT_FALSE(giveBack("in_mlist", NumberStyle::Plain, mine));
    EXPECT_EQ(counter("in_mlist"), "102");
    const QString next = take("in_mlist", NumberStyle::Plain);
    EXPECT_NE(next, mine);
    EXPECT_NE(next, theirs);
    EXPECT_EQ(next, "0000000102");
}

// The "J" in fifth place hides the counter's fifth digit: a counter whose fifth digit is no
// longer 0 would issue a number already issued, and issues none.
TEST_F(NumbersTest, JNumbersRunOutBeforeTheyRepeat) {
    setCounter("boxlist", "2603099999");
    // This is the last J number of the month. The counter moves to 2603100000, and the next take
    // throws with the run-out message.
    EXPECT_EQ(take("boxlist", NumberStyle::FifthLetter), "2603J99999");
    try {
        take("boxlist", NumberStyle::FifthLetter);
        ADD_FAILURE() << "a repeated number was issued";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), "单号已用完,不能再开新单！");
    }
    EXPECT_EQ(counter("boxlist"), "2603100000");
    // The closings' next counter starts again.
    setCounter("boxlist", "2604000001");
    // A new month's counter with 0 in fifth place issues J numbers again.
    EXPECT_EQ(take("boxlist", NumberStyle::FifthLetter), "2604J00001");
}

TEST_F(NumbersTest, GiveBackOfMonthNumbers) {
    setCounter("planlist", "2603000005");
    const QString n = take("planlist", NumberStyle::MonthJ);
    EXPECT_EQ(n, "2603J00005");
    EXPECT_TRUE(giveBack("planlist", NumberStyle::MonthJ, n));
    // The month counter goes back to the given number, as plain counters do.
    EXPECT_EQ(counter("planlist"), "2603000005");
}

TEST_F(NumbersTest, LineNumbersContinueOverTheWholeTable) {
    // Each number taken is inserted, so the next call sees it in the table.
    auto next = [&] {
        kit::db::Transaction tx(con());
        QString n = nextLineNumber(con(), "in_mdetail");
        con().exec("INSERT INTO in_mdetail (intno, mainintno) VALUES (:p1, 'X')", {{"p1", n}});
        tx.commit();
        return n;
    };
    EXPECT_EQ(next(), "0000000001");
    con().execRaw("INSERT INTO in_mdetail (intno, mainintno) VALUES ('0000000041', 'OTHER')");
    EXPECT_EQ(next(), "0000000042");
    // A blank line of another document does not disturb the sequence.
    con().execRaw("INSERT INTO in_mdetail (intno, mainintno) VALUES ('', 'OTHER')");
    EXPECT_EQ(next(), "0000000043");
}

} // namespace
