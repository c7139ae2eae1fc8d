// Reading results: the forward-only walk and reader against the rows a dataset holds, a
// whole result read in one run, values straight from the stored types, statements kept
// across schema changes and closed connections.
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/db/Statement.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "testenv.h"

#include <sqlite3.h>

using namespace kit::db;

namespace {

// Every column kind a field can read is here: two NOCASE texts, a double, a date, a datetime and a
// boolean.
class ReadingTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE outdetail (mainintno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE, "
             "spmc VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE, sl DOUBLE NOT NULL DEFAULT 0, "
             "billdate DATE, stime DATETIME, pass BOOLEAN NOT NULL DEFAULT 0)");
    }
    void TearDown() override {
        // The chunk size is shared by all datasets, and the tests change it, so it is put back to
        // 64 before the next test runs.
        Dataset::setChunkSize(64);
        DbTest::TearDown();
    }
    // Rows 1..n: document "D<i / 10>", name "料<i>", sl i * 0.5, a date a day apart.
    void fill(int n) {
        // One transaction holds every insert and is committed once at the end; for i = 25 the row
        // is D2 (25 / 10 in whole numbers), 料25, sl 12.5, 2009-01-26, 08:00:25, and pass false
        // since 25 % 3 is 1.
        Transaction t(con());
        for (int i = 1; i <= n; ++i)
            con().execCount("INSERT INTO outdetail (mainintno, spmc, sl, billdate, stime, pass) VALUES (:p1, :p2, :p3, :p4, :p5, :p6)",
                            {{"p1", QString("D%1").arg(i / 10)}, {"p2", QString("料%1").arg(i)}, {"p3", i * 0.5},
                             {"p4", QDate(2009, 1, 1).addDays(i)}, {"p5", QDateTime(QDate(2009, 1, 1), QTime(8, 0)).addSecs(i)},
                             {"p6", i % 3 == 0}});
        t.commit();
    }
    // Every row a dataset holds, as the texts of its fields.
    static QStringList held(Dataset& ds) {
        QStringList out;
        // Only the rows fetched so far are read, by index through valueAt, so the current row does
        // not move and unfetched rows are not shown.
        for (int r = 0; r < ds.fetchedCount(); ++r) {
            QStringList row;
            for (Field* f : ds.fields()) row << f->textOf(ds.valueAt(r, f->index()));
            out << row.join('|');
        }
        return out;
    }
    // Every row of a walk over the dataset, as the fields read them.
    static QStringList walked(Dataset& ds) {
        QStringList out;
        Dataset::Walk w(ds);
        while (w.next()) {
            QStringList row;
            // The fields are read rather than the stored values, because the walk shows each row
            // to the fields.
            for (Field* f : ds.fields()) row << f->asString();
            out << row.join('|');
        }
        return out;
    }
};

TEST_F(ReadingTest, AWalkReadsTheSameRowsAsTheHeldOnesAndKeepsNoneOfThem) {
    // sl = i * 0.5 > 3 holds for i = 7..300, which is where the 294 expected rows come from.
    fill(300);
    // With a chunk of 20, opening fetches 20 rows, the count that must still stand after the walk.
    Dataset::setChunkSize(20);
    Dataset ds(con(), "q");
    ds.setSql("select * from outdetail where sl > :p1 order by spmc");
    ds.setParam("p1", 3.0);
    ds.open();
    // The dataset is moved off its first row so the test can tell that the walk restores the
    // position rather than resetting it.
    ds.moveTo(5);
    const QStringList forward = walked(ds);
    EXPECT_EQ(forward.size(), 294);
    EXPECT_EQ(ds.fetchedCount(), 20);   // the walk kept nothing
    EXPECT_EQ(ds.current(), 5);         // and left the dataset where it stood
    ds.fetchAll();
    EXPECT_EQ(held(ds), forward);
    EXPECT_EQ(walked(ds), forward);     // a dataset that holds every row walks those
}

TEST_F(ReadingTest, AWalkShowsEachRowToTheFieldsAndLooksOneAhead) {
    fill(25);
    // A chunk of 4 means the statement case must cross many fetch boundaries; the same checks then
    // run with every row already held.
    Dataset::setChunkSize(4);
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "held rows" : "statement");
        Dataset ds(con(), "q");
        ds.setSql("select * from outdetail order by rowid");
        ds.open();
        if (whole) ds.fetchAll();
        Field& doc = ds["mainintno"];
        QStringList changes;
        {
            Dataset::Walk w(ds);
            EXPECT_TRUE(doc.isNull());   // before the first row
            while (w.next()) {
                // peek reads the next row's value without moving, so a document is recorded on its
                // last row: rows 1-9 are D0, 10-19 D1, 20-25 D2, giving three entries.
                if (w.atLast() || w.peek(doc.index()) != doc.value()) changes << doc.asString();
                // A dataset cannot be edited while a walk is showing its rows to the fields.
                EXPECT_THROW(ds.edit(), kit::DatabaseError);
            }
            EXPECT_EQ(ds["spmc"].asString(), "料25");   // after the last row the fields keep it
            // Past the last row nothing is ahead, so peek gives an invalid QVariant.
            EXPECT_FALSE(w.peek(doc.index()).isValid());
        }
        EXPECT_EQ(changes, QStringList({"D0", "D1", "D2"}));
        // Once the walk is destroyed, the fields show row 1 again, the dataset's own current row.
        EXPECT_EQ(ds["spmc"].asString(), "料1");   // the dataset's own current row again
    }
}

TEST_F(ReadingTest, AWalkPostsAPendingEditFirstAndAnEmptyResultHasNoRow) {
    fill(3);
    Dataset ds(con(), "q");
    ds.setSql("select * from outdetail order by rowid");
    ds.open();
    // The edit is still pending when the walk starts; the walk must post it, so the walked row
    // shows 改 and the state returns to Browse.
    ds.edit();
    ds["spmc"].setValue("改");
    {
        Dataset::Walk w(ds);
        ASSERT_TRUE(w.next());
        EXPECT_EQ(ds["spmc"].asString(), "改");
    }
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    // A WHERE 0 result has no rows: next fails at once, atLast is already true and the fields are
    // null.
    ds.setSql("select * from outdetail where 0");
    ds.open();
    Dataset::Walk w(ds);
    EXPECT_FALSE(w.next());
    EXPECT_TRUE(w.atLast());
    EXPECT_TRUE(ds["spmc"].isNull());
}

TEST_F(ReadingTest, AReaderTypesColumnsByTheirDeclaredTypesAndExpressionsByTheirValues) {
    fill(25);
    Reader r(con(), "SELECT mainintno, billdate, stime, pass, sum(sl) AS sl, count(*) AS n, max(spmc) AS last "
                    "FROM outdetail GROUP BY mainintno ORDER BY mainintno");
    // The column name is matched without case, so "SL" finds the alias sl at index 4.
    EXPECT_EQ(r.indexOf("SL"), 4);
    EXPECT_EQ(r.indexOf("none"), -1);
    QStringList seen;
    while (r.next()) {
        EXPECT_EQ(r.value(1).typeId(), QMetaType::QDate);
        EXPECT_EQ(r.value(2).typeId(), QMetaType::QDateTime);
        EXPECT_EQ(r.value(3).typeId(), QMetaType::Bool);
        // Per document: D0 sums 0.5 × (1..9) = 22.5 over 9 rows with 料9 the text maximum; D1 gives
        // 72.5, 10 rows, 料19; D2 gives 0.5 × 135 = 67.5, 6 rows, 料25.
        seen << QString("%1 %2 %3 %4").arg(r.asString("mainintno")).arg(r.asFloat("sl")).arg(r.asInteger(5)).arg(r.asString("last"));
    }
    EXPECT_EQ(seen, QStringList({"D0 22.5 9 料9", "D1 72.5 10 料19", "D2 67.5 6 料25"}));
    EXPECT_FALSE(r.next());
    // An unknown column name throws instead of giving a default value.
    EXPECT_THROW(r.asFloat("none"), kit::DatabaseError);
}

TEST_F(ReadingTest, AResultReadWholeRunsItsStatementOnce) {
    fill(500);
    Dataset::setChunkSize(10);
    int runs = 0;
    // SQLITE_TRACE_STMT calls back as each statement starts running, so runs counts how often the
    // GROUP BY statement was executed.
    sqlite3_trace_v2(
        con().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* stmt, void*) -> int {
            if (QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))).contains("GROUP BY")) ++*static_cast<int*>(ctx);
            return 0;
        },
        &runs);
    Dataset ds(con(), "q");
    ds.setSql("SELECT spmc, sum(sl) AS sl FROM outdetail GROUP BY spmc");
    ds.open();
    ds.fetchAll();
    EXPECT_EQ(ds.fetchedCount(), 500);
    // 500 rows with a chunk of 10: one run fills the first chunk and one more reads all the
    // remaining rows.
    EXPECT_EQ(runs, 2);   // the first screen, then the rest at once
    ds.close();
    runs = 0;
    ds.open();
    ds.last();
    EXPECT_EQ(runs, 2);
    // 料99 is the last row because, comparing text, "料99" sorts after "料500".
    EXPECT_EQ(ds["spmc"].asString(), "料99");
    // The trace is removed because its context points at runs, a local that ends with the test.
    sqlite3_trace_v2(con().handle(), 0, nullptr, nullptr);
}

TEST_F(ReadingTest, StoredTextsReadAsTheFieldTypesSayAndIsoDatesWithoutAParser) {
    exec("CREATE TABLE odd (d DATE, t DATETIME, b BOOLEAN, n DOUBLE, i INTEGER, s VARCHAR(10))");
    struct Case {
        const char* d;
        const char* t;
        const char* b;
        QVariant n;
        QVariant i;
        QVariant s;
        QDate date;
        QDateTime time;
        QVariant flag;
    };
    const QDateTime morning(QDate(2009, 3, 5), QTime(8, 30, 15));
    const Case cases[] = {
        {"2009-03-05", "2009-03-05 08:30:15", "1", 1.5, 7, "x", QDate(2009, 3, 5), morning, true},
        {"2009-03-05 00:00:00", "2009-03-05T08:30:15", "0", 2, 2.6, 12, QDate(2009, 3, 5), morning, false},
        {"2009-02-30", "2009-03-05", "false", "", "", 1.5, QDate(), QDateTime(QDate(2009, 3, 5), QTime(0, 0)), false},
        {"2009-3-5", "2009-03-05 25:00:00", "TRUE", "3e2", 0, "", QDate(), QDateTime(QDate(2009, 3, 5), QTime(0, 0)), true},
        {"", "", "", QVariant(), QVariant(), QVariant(), QDate(), QDateTime(), false},
        {"20090305", "now", "yes", "abc", "9x", "丝", QDate(), QDateTime(), true},
    };
    for (const Case& c : cases) {
        // Each case leaves exactly one row, so the scalar casts below read the same row as the
        // dataset.
        exec("DELETE FROM odd");
        con().execCount("INSERT INTO odd VALUES (:d, :t, :b, :n, :i, :s)",
                        {{"d", QString::fromUtf8(c.d)}, {"t", QString::fromUtf8(c.t)}, {"b", QString::fromUtf8(c.b)},
                         {"n", c.n}, {"i", c.i}, {"s", c.s}});
        SCOPED_TRACE(c.d);
        Dataset ds(con(), "q");
        // Opening by table name makes the fields take the table's declared types, which decide how
        // the stored texts are read.
        ds.setTableName("odd");
        ds.open();
        EXPECT_EQ(ds["d"].asDate(), c.date);
        EXPECT_EQ(ds["d"].asDate(), Formats::dateFromStorage(QString::fromUtf8(c.d)));
        EXPECT_EQ(ds["t"].asDateTime(), c.time);
        EXPECT_EQ(ds["t"].asDateTime(), Formats::dateTimeFromStorage(QString::fromUtf8(c.t)));
        EXPECT_EQ(ds["b"].value(), c.flag);
        EXPECT_EQ(ds["n"].asFloat(), con().scalar("SELECT CAST(n AS REAL) FROM odd").toDouble());
        // A double is rounded, 2.6 giving 3; any other value must match SQLite's own integer cast,
        // so "9x" gives 9.
        EXPECT_EQ(ds["i"].asInteger(), c.i.typeId() == QMetaType::Double ? qRound64(c.i.toDouble())
                                                                           : con().scalar("SELECT CAST(i AS INTEGER) FROM odd").toLongLong());
        EXPECT_EQ(ds["s"].asString(), c.s.toString());
    }
}

TEST_F(ReadingTest, KeptStatementsFollowSchemaChangesAndDieWithTheConnection) {
    fill(3);
    Dataset ds(con(), "q");
    ds.setSql("select * from outdetail");
    ds.open();
    ds.close();
    exec("ALTER TABLE outdetail ADD COLUMN remark VARCHAR(20) NOT NULL DEFAULT '备'");
    // Reopening after ALTER TABLE must pick up the new column with its declared width and its
    // default value.
    ds.open();
    ASSERT_NE(ds.findField("remark"), nullptr);
    EXPECT_EQ(ds["remark"].width(), 20);
    EXPECT_EQ(ds["remark"].asString(), "备");
    ds.close();

    Reader r(con(), "SELECT spmc FROM outdetail ORDER BY rowid");
    ASSERT_TRUE(r.next());
    con().close();
    // Closing the connection ends its statements too, so the reader throws instead of stepping a
    // statement that is gone.
    EXPECT_THROW(r.next(), kit::DatabaseError);   // the connection's statements went with it
    // The rows are still there after reopening because fill committed them.
    con().open(path("test.db"));
    EXPECT_EQ(con().scalar("SELECT count(*) FROM outdetail").toInt(), 3);
}

TEST_F(ReadingTest, EngineFailuresNameTheStatementAndLeaveNothingHalfDone) {
    exec("CREATE TABLE k (a INTEGER PRIMARY KEY, b VARCHAR(5) NOT NULL)");
    con().execCount("INSERT INTO k VALUES (1, 'x')");
    try {
        con().execCount("INSERT INTO k VALUES (:p1, 'y')", {{"p1", 1}});
        FAIL() << "a repeated key was stored";
    } catch (const kit::DatabaseError& e) {
        // The detail gives the engine's code and message, then the statement with its placeholders
        // rather than the bound values.
        EXPECT_EQ(e.detail(), "SQLite 1555: UNIQUE constraint failed: k.a\nINSERT INTO k VALUES (:p1, 'y')");
    }
    try {
        con().scalar("SELECT missing FROM k");
        FAIL() << "a missing column was read";
    } catch (const kit::DatabaseError& e) {
        EXPECT_EQ(e.detail(), "SQLite 1: no such column: missing\nSELECT missing FROM k");
    }
    EXPECT_THROW(con().execCount("INSERT INTO k VALUES (:p1, 'z')"), kit::DatabaseError);   // p1 without a value
    // The failed inserts left no rows behind, and the next plain insert still works and reports
    // one changed row.
    EXPECT_EQ(con().scalar("SELECT count(*) FROM k").toInt(), 1);
    EXPECT_EQ(con().execCount("INSERT INTO k VALUES (2, 'z')"), 1);
}

} // namespace
