// The figure check of written rows looks at the columns that can hold a real number: every
// column of a table's first change, afterwards those without text affinity (a number written
// into a text column is kept as text). A table that gains a column is checked whole again.
#include "kit/db/Figures.h"
#include "kit/db/Transaction.h"
#include "testenv.h"

namespace {

using kit::db::FigureError;

class FigureColumnsTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE t (name VARCHAR(10) NOT NULL DEFAULT '', memo TEXT NOT NULL DEFAULT '', amount DOUBLE NOT NULL DEFAULT 0, "
             "flag BOOLEAN NOT NULL DEFAULT 0, day DATE, code INTEGER NOT NULL DEFAULT 0)");
        con().execCount("INSERT INTO t (name, amount) VALUES ('a', 1)");
    }
    int rows(const char* where) { return con().scalar(QString("SELECT count(*) FROM t WHERE %1").arg(where)).toInt(); }
};

TEST_F(FigureColumnsTest, LaterChangesCheckTheColumnsThatHoldNumbers) {
    // The first change taught the table's columns; later changes of every numeric kind are
    // refused (a whole number in a column of numeric or integer affinity is stored as an integer:
    // the figure shown there has a fraction, so it stays real).
    for (const char* column : {"amount", "flag", "day", "code"}) {
        SCOPED_TRACE(column);
        const double big = 1e15 + 0.5;
        EXPECT_THROW(con().execCount(QString("UPDATE t SET %1=:p1").arg(column), {{"p1", big}}), FigureError);
        EXPECT_THROW(con().execCount(QString("INSERT INTO t (%1) VALUES (:p1)").arg(column), {{"p1", -big}}), FigureError);
    }
    EXPECT_EQ(rows("1"), 1);
    EXPECT_EQ(rows("amount=1"), 1);
    // A number written into a text column is text there: no figure of the file.
    con().execCount("UPDATE t SET name=:p1, memo=:p1", {{"p1", 1e16}});
    EXPECT_EQ(rows("name='1.0e+16' AND memo='1.0e+16'"), 1);
}

TEST_F(FigureColumnsTest, ATableThatGainedAColumnIsCheckedWhole) {
    exec("ALTER TABLE t ADD COLUMN extra DOUBLE NOT NULL DEFAULT 0");
    EXPECT_THROW(con().execCount("UPDATE t SET extra=:p1", {{"p1", 1e16}}), FigureError);
    con().execCount("UPDATE t SET extra=:p1", {{"p1", 5.0}});
    EXPECT_THROW(con().execCount("UPDATE t SET extra=:p1", {{"p1", 2e15}}), FigureError);
    EXPECT_EQ(rows("extra=5"), 1);
}

TEST_F(FigureColumnsTest, RowsThatAlternateBetweenTablesAreCheckedEachByItsOwnColumns) {
    exec("CREATE TABLE u (amount VARCHAR(10) NOT NULL DEFAULT '', figure DOUBLE NOT NULL DEFAULT 0)");
    con().execCount("INSERT INTO u (figure) VALUES (1)");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        con().execCount("INSERT INTO u (amount) VALUES (:p1)", {{"p1", 1e16}});   // text there
        EXPECT_THROW(con().execCount("INSERT INTO t (amount) VALUES (:p1)", {{"p1", 1e16}}), FigureError);
        EXPECT_THROW(con().execCount("INSERT INTO u (figure) VALUES (:p1)", {{"p1", 1e16}}), FigureError);
    }
    EXPECT_EQ(rows("1"), 1);
    EXPECT_EQ(con().scalar("SELECT count(*) FROM u").toInt(), 3);
}

TEST_F(FigureColumnsTest, AnEmptiedTableIsAnnouncedOnceAndItsLaterRowsAreStillChecked) {
    QVector<kit::db::Writes> told;
    QObject context;
    QObject::connect(&con(), &kit::db::Connection::tablesWritten, &context, [&](const kit::db::Writes& w) { told << w; });
    {
        // Inside a transaction that rolls back, the rows come back.
        kit::db::Transaction tx(con());
        con().emptyTable("t");
        EXPECT_EQ(rows("1"), 0);
    }
    EXPECT_EQ(rows("1"), 1);
    told.clear();
    con().emptyTable("main.t");
    EXPECT_EQ(rows("1"), 0);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].keys(), QList<QString>{"t"});
    con().emptyTable("t");   // nothing there: nothing announced
    EXPECT_EQ(told.size(), 1);
    EXPECT_THROW(con().execCount("INSERT INTO t (amount) VALUES (:p1)", {{"p1", 1e16}}), FigureError);
    con().execCount("INSERT INTO t (amount) VALUES (2)");
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(rows("amount=2"), 1);
}

} // namespace
