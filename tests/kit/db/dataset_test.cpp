/*
 * Tests kit::db::Dataset, a cursor over a query that writes appended, edited and removed rows back
 * to the table, together with Transaction, all on the outdetail table made in SetUp. Field setters
 * convert text to the column's type and throw ConvertError for letters in a number. A declared
 * field that the query lacks stops open. The fetch chunk size is a static setting shared by every
 * Dataset, so tests that change it set 256 back at their end.
 */
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "testenv.h"

using namespace kit::db;

namespace {

class DatasetTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE outdetail (intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE, "
             "spmc VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE, sl DOUBLE NOT NULL DEFAULT 0, "
             "billdate DATE, pass BOOLEAN NOT NULL DEFAULT 0)");
    }
    // Inserts rows 1..n in one transaction. Row i gets intno "i", spmc "item<i>" and sl i × 1.5,
    // so row 2 has sl 3.0.
    void fill(int n) {
        Transaction t(con());
        for (int i = 1; i <= n; ++i)
            con().exec("INSERT INTO outdetail (intno, spmc, sl) VALUES (:p1, :p2, :p3)",
                       {{"p1", QString::number(i)}, {"p2", QString("item%1").arg(i)}, {"p3", i * 1.5}});
        t.commit();
    }
};

TEST_F(DatasetTest, AppendPostReopenKeepsValuesAndTypes) {
    Dataset ds(con(), "AQoutdetail");
    ds.setSql("select * from outdetail");
    ds.open();
    // A freshly opened query with no rows is at eof.
    EXPECT_TRUE(ds.eof());
    ds.append();
    ds["intno"].setValue("1");
    ds["spmc"].setText("螺丝");
    ds["sl"].setText("12.5");
    ds["billdate"].setValue(QDate(2009, 3, 5));
    ds.post();
    ds.close();
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds["spmc"].asString(), "螺丝");
    EXPECT_DOUBLE_EQ(ds["sl"].asFloat(), 12.5);
    EXPECT_EQ(ds["billdate"].asDate(), QDate(2009, 3, 5));
    // The date is stored as ISO text in the column.
    EXPECT_EQ(con().scalar("select billdate from outdetail").toString(), "2009-03-05");
    // pass was never set, so it reads false from the column default.
    EXPECT_FALSE(ds["pass"].asBoolean());
}

TEST_F(DatasetTest, EditAndDeleteByRowidEvenWithRepeatedKeys) {
    // All three rows share intno '', so the edit and the removal must pick the row by rowid. Only
    // one row becomes B2, and after remove the cursor stands on the next row, 'c'.
    exec("INSERT INTO outdetail (intno, spmc) VALUES ('', 'a'), ('', 'b'), ('', 'c')");
    Dataset ds(con(), "q");
    ds.setSql("SELECT * from outdetail order by spmc");
    ds.open();
    ds.next();
    ds.edit();
    ds["spmc"].setValue("B2");
    ds.post();
    EXPECT_EQ(con().scalar("select count(*) from outdetail where spmc='B2'").toInt(), 1);
    ds.remove();
    EXPECT_EQ(con().scalar("select count(*) from outdetail").toInt(), 2);
    EXPECT_EQ(ds["spmc"].asString(), "c");
}

TEST_F(DatasetTest, EmptyNumericTextStoresDefaultAndLettersRaise) {
    fill(1);
    Dataset ds(con(), "q");
    ds.setSql("select * from outdetail");
    ds.open();
    ds.edit();
    ds["sl"].setText("");
    ds.post();
    EXPECT_EQ(con().scalar("select sl from outdetail").toDouble(), 0.0);
    ds.edit();
    ds["sl"].setText("3");
    // The failed conversion leaves the earlier 3 in the field, and that 3 is what post stores.
    EXPECT_THROW(ds["sl"].setText("abc"), kit::ConvertError);
    ds.post();
    EXPECT_DOUBLE_EQ(ds["sl"].asFloat(), 3.0);
}

TEST_F(DatasetTest, ParametersBindByNameAndCursorWalksLazily) {
    fill(1000);
    Dataset::setChunkSize(50);
    Dataset ds(con(), "q");
    // With sl = 1.5 × i, the test sl > 3 leaves out i = 1 and i = 2, which gives 998 rows. open
    // fetches only the first chunk of 50.
    ds.setSql("select * from outdetail where sl > :p1 order by sl");
    ds.setParam("p1", 3.0);
    ds.open();
    EXPECT_EQ(ds.fetchedCount(), 50);
    EXPECT_EQ(ds.recordCount(), 998);
    int n = 0;
    double prev = 0;
    while (!ds.eof()) {
        EXPECT_GT(ds["sl"].asFloat(), prev);
        prev = ds["sl"].asFloat();
        ++n;
        ds.next();
    }
    EXPECT_EQ(n, 998);
    Dataset::setChunkSize(256);
}

// 300 rows are fetched 100 at a time. Appending "new" and removing row "1" must leave 300 distinct
// intno values once all are fetched: no row is lost, and the appended one is not fetched again
// with a later chunk.
TEST_F(DatasetTest, AppendWhileLazyDoesNotLoseOrRepeatRows) {
    fill(300);
    Dataset::setChunkSize(100);
    Dataset ds(con(), "q");
    ds.setSql("select * from outdetail");
    ds.open();
    ds.append();
    ds["intno"].setValue("new");
    ds.post();
    ds.first();
    ds.remove();  // first row gone
    ds.fetchAll();
    EXPECT_EQ(ds.fetchedCount(), 300);
    QSet<QString> keys;
    for (int i = 0; i < ds.fetchedCount(); ++i) keys.insert(ds.valueAt(i, 0).toString());
    EXPECT_EQ(keys.size(), 300);
    Dataset::setChunkSize(256);
}

TEST_F(DatasetTest, DeclaredFieldMissingFailsToOpen) {
    Dataset ds(con(), "AQoutlist");
    // opno3 is declared as a text field of size 3 but is absent from outdetail. open therefore
    // throws a DatabaseError whose message starts with the dataset's name, and the dataset stays
    // closed.
    ds.declareField({"opno3", FieldType::Text, 3});
    ds.setSql("select * from outdetail");
    try {
        ds.open();
        FAIL() << "opened without a declared column";
    } catch (const kit::DatabaseError& e) {
        EXPECT_EQ(e.message(), "AQoutlist: 找不到字段 'opno3'");
    }
    EXPECT_FALSE(ds.isOpen());
}

TEST_F(DatasetTest, BeforeDeleteAbortKeepsRow) {
    fill(2);
    Dataset ds(con(), "q");
    ds.setTableName("outdetail");
    // A beforeDelete hook that throws Abort stops remove before anything is deleted, both in the
    // dataset and in the table. setTableName alone is enough to open the table.
    ds.beforeDelete = [](Dataset&) { throw kit::Abort(); };
    ds.open();
    EXPECT_THROW(ds.remove(), kit::Abort);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(con().scalar("select count(*) from outdetail").toInt(), 2);
}

TEST_F(DatasetTest, TransactionRollsBackWhenLeftWithoutCommit) {
    {
        // A Transaction that leaves its scope without commit rolls back, so the first insert is
        // gone and only the committed one stays.
        Transaction t(con());
        exec("INSERT INTO outdetail (intno) VALUES ('x')");
    }
    EXPECT_EQ(con().scalar("select count(*) from outdetail").toInt(), 0);
    {
        Transaction t(con());
        exec("INSERT INTO outdetail (intno) VALUES ('x')");
        t.commit();
    }
    EXPECT_EQ(con().scalar("select count(*) from outdetail").toInt(), 1);
}

} // namespace
