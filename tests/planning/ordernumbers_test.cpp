// Order numbers restart each month and give back only what nobody took after them; a month's
// numbers run out before they repeat; production-order numbers continue over every order.
#include "planning_fixture.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "documents/engine/Numbers.h"

namespace {

class OrderNumbersTest : public fabtest::PlanningTest {
protected:
    void setCounter(const QString& v) { con().exec("UPDATE nextno SET intno=:p1 WHERE tablename='planlist'", {{"p1", v}}); }
    QString counter() { return str("SELECT intno FROM nextno WHERE tablename='planlist'"); }
    QString take(const QDate& day, kit::db::Connection* c = nullptr) {
        kit::db::Connection& on = c ? *c : con();
        kit::db::Transaction tx(on);
        const QString n = documents::takeNumber(on, "planlist", documents::NumberStyle::MonthJ, day);
        tx.commit();
        return n;
    }
    bool giveBack(const QString& number) {
        kit::db::Transaction tx(con());
        const bool back = documents::giveBackNumber(con(), "planlist", documents::NumberStyle::MonthJ, number);
        tx.commit();
        return back;
    }
};

TEST_F(OrderNumbersTest, TheSerialRestartsWithEachMonth) {
    struct Case {
        const char* counter;
        QDate day;
        const char* number;
        const char* after;
    };
    const Case cases[] = {
        {"2612000015", QDate(2026, 12, 14), "2612J00015", "2612000016"},   // December 2026, serial 15
        {"2612000016", QDate(2026, 12, 31), "2612J00016", "2612000017"},   // the month's last day
        {"2612000137", QDate(2027, 1, 1), "2701J00001", "2701000002"},     // the next month's first
        {"  2612000016", QDate(2026, 12, 31), "2612J00016", "2612000017"}, // leading blanks
        {"77", QDate(2026, 12, 1), "2612J00001", "2612000002"},             // an old plain counter
        {"2701000005", QDate(2026, 12, 31), "2701J00005", "2701000006"},   // a clock set back continues
        {"2612099999", QDate(2026, 12, 20), "2612J99999", "2612100000"},
        {"2612100000", QDate(2026, 12, 20), "2612J00000", "2612100001"},   // still a number of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        setCounter(c.counter);
        EXPECT_EQ(take(c.day), c.number);
        EXPECT_EQ(counter(), c.after);
    }
    // Across midnight at the month's end: one number each side.
    setCounter("2612000040");
    EXPECT_EQ(take(QDate(2026, 12, 31)), "2612J00040");
    EXPECT_EQ(take(QDate(2027, 1, 1)), "2701J00001");
    EXPECT_EQ(take(QDate(2027, 1, 1)), "2701J00002");
}

TEST_F(OrderNumbersTest, AMonthsNumbersRunOutBeforeTheyRepeat) {
    setCounter("2612100001");
    try {
        take(QDate(2026, 12, 20));
        ADD_FAILURE() << "a repeated number was issued";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), "本月的单号已用完,不能再开新单！");
    }
    EXPECT_EQ(counter(), "2612100001");
    // The next month starts again.
    EXPECT_EQ(take(QDate(2027, 1, 2)), "2701J00001");
}

TEST_F(OrderNumbersTest, ACounterThatIsNoNumberGivesNone) {
    for (const char* bad : {"26A2000001", "", "12345678901", "-5"}) {
        SCOPED_TRACE(bad);
        setCounter(bad);
        EXPECT_THROW(take(QDate(2026, 12, 1)), kit::Error);
        EXPECT_EQ(counter(), bad);
        EXPECT_FALSE(con().inTransaction());
    }
    kit::db::Connection& c = con();
    EXPECT_THROW(documents::takeNumber(c, "planlist", documents::NumberStyle::MonthJ, QDate(2026, 12, 1)), kit::Error);   // outside a transaction
}

TEST_F(OrderNumbersTest, GiveBackLeavesAGapWhenAnotherWorkstationTookTheNext) {
    setCounter("2612000020");
    const QString mine = take(QDate(2026, 12, 14));
    EXPECT_EQ(mine, "2612J00020");
    EXPECT_TRUE(giveBack(mine));
    EXPECT_EQ(counter(), "2612000020");
    EXPECT_EQ(take(QDate(2026, 12, 14)), mine);   // voided and taken again: the same number

    // Another workstation on the same file takes the next number meanwhile.
    kit::db::Connection other;
    other.open(con().path());
    EXPECT_EQ(take(QDate(2026, 12, 14), &other), "2612J00021");
    EXPECT_FALSE(giveBack(mine));
    EXPECT_EQ(counter(), "2612000022");
    EXPECT_EQ(take(QDate(2026, 12, 14)), "2612J00022");   // a gap, no number twice
    // The first order of a month gives back into that month.
    setCounter("2612000099");
    const QString first = take(QDate(2027, 1, 1));
    EXPECT_TRUE(giveBack(first));
    EXPECT_EQ(counter(), "2701000001");
    EXPECT_EQ(take(QDate(2027, 1, 1)), "2701J00001");
}

TEST_F(OrderNumbersTest, ProductionOrderNumbersContinueOverEveryOrder) {
    auto next = [&] {
        kit::db::Transaction tx(con());
        const QString n = documents::nextLineNumber(con(), "plandetail");
        tx.commit();
        return n;
    };
    EXPECT_EQ(next(), "0000000001");
    addOrder({"2612J00001"});
    addLine({"0000000122", "2612J00001"});
    addLine({"0000000009", "2612J00002"});
    EXPECT_EQ(next(), "0000000123");
    con().execRaw("UPDATE plandetail SET intno='A-1' WHERE intno='0000000009'");
    EXPECT_THROW(next(), kit::ConvertError);
}

} // namespace
