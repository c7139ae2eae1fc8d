// Two workstations on one file: a dataset posts and deletes only the row it read; a stale
// write is refused with the message, writes nothing and leaves the dataset re-read. A
// transaction that rolls back leaves no rows it undid in the datasets that wrote them.
#include "kit/db/Dataset.h"
#include "kit/db/Statement.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "testenv.h"

#include <functional>

using namespace kit::db;

namespace {

class StaleTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE customer (id VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE, "
             "name VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE, rest DOUBLE NOT NULL DEFAULT 0)");
        exec("INSERT INTO customer (id, name, rest) VALUES ('C1', '宏达', 10), ('C2', '永利', 20), ('C3', '华美', 30)");
        other = std::make_unique<Connection>();
        other->open(path("test.db"));
    }
    void TearDown() override {
        other.reset();
        DbTest::TearDown();
    }
    // The rows of the file as "id name rest", in rowid order.
    QStringList rows() {
        QStringList out;
        Reader r(con(), "SELECT rowid, id, name, rest FROM customer ORDER BY rowid");
        while (r.next()) out << QString("%1 %2 %3 %4").arg(r.asString(0), r.asString(1), r.asString(2), r.asString(3));
        return out;
    }
    std::unique_ptr<Connection> other;   // the second workstation
};

// What the other workstation did to the row this one shows ("C3", the last one, rowid 3),
// and what this one then tried.
struct StaleCase {
    const char* name;
    const char* otherDid;
    std::function<void(Dataset&)> write;
    QString message;
    QStringList after;       // the file afterwards: the other workstation's records intact
    QStringList shown;       // ids the dataset shows after re-reading
};

TEST_F(StaleTest, WritesOverARowAnotherWorkstationChangedOrDeletedAreRefused) {
    auto editName = [](Dataset& ds) {
        ds.edit();
        ds["name"].setValue("本站修改");
        ds.post();
    };
    auto remove = [](Dataset& ds) { ds.remove(); };
    const QString edited = "该记录已被其他工作站修改或删除，本次修改没有保存。已重新读取数据，请核对后再修改。";
    const QString deleted = "该记录已被其他工作站修改或删除，没有删除。已重新读取数据，请核对后再操作。";
    const StaleCase cases[] = {
        {"edit over a reused rowid", "DELETE FROM customer WHERE id='C3'; INSERT INTO customer (id, name, rest) VALUES ('C9', '新客户', 90)",
         editName, edited, {"1 C1 宏达 10", "2 C2 永利 20", "3 C9 新客户 90"}, {"C1", "C2", "C9"}},
        {"edit of a deleted row", "DELETE FROM customer WHERE id='C3'", editName, edited,
         {"1 C1 宏达 10", "2 C2 永利 20"}, {"C1", "C2"}},
        {"edit of a changed row", "UPDATE customer SET rest=31 WHERE id='C3'", editName, edited,
         {"1 C1 宏达 10", "2 C2 永利 20", "3 C3 华美 31"}, {"C1", "C2", "C3"}},
        {"delete over a reused rowid", "DELETE FROM customer WHERE id='C3'; INSERT INTO customer (id, name, rest) VALUES ('C9', '新客户', 90)",
         remove, deleted, {"1 C1 宏达 10", "2 C2 永利 20", "3 C9 新客户 90"}, {"C1", "C2", "C9"}},
        {"delete of a changed row", "UPDATE customer SET name='华美玩具' WHERE id='C3'", remove, deleted,
         {"1 C1 宏达 10", "2 C2 永利 20", "3 C3 华美玩具 30"}, {"C1", "C2", "C3"}},
        {"delete of a deleted row", "DELETE FROM customer WHERE id='C3'", remove, deleted,
         {"1 C1 宏达 10", "2 C2 永利 20"}, {"C1", "C2"}},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM customer");
        exec("INSERT INTO customer (rowid, id, name, rest) VALUES (1, 'C1', '宏达', 10), (2, 'C2', '永利', 20), (3, 'C3', '华美', 30)");
        Dataset ds(con(), "Aqcustomer");
        ds.setSql("SELECT * from customer order by id");
        ds.open();
        ds.last();
        ASSERT_EQ(ds["id"].asString(), "C3");
        for (const QString& s : QString::fromUtf8(c.otherDid).split("; ")) other->execCount(s);
        try {
            c.write(ds);
            ADD_FAILURE() << "the stale write went through";
        } catch (const StaleRowError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(rows(), c.after);
        EXPECT_EQ(ds.state(), Dataset::State::Browse);
        QStringList shown;
        for (int i = 0; i < ds.recordCount(); ++i) shown << ds.valueAt(i, ds["id"].index()).toString();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(StaleTest, ChangesOfOtherRowsAndOfColumnsNotReadDoNotStopAWrite) {
    Dataset ds(con(), "q");
    ds.setSql("SELECT id, name from customer order by id");
    ds.open();
    other->execCount("UPDATE customer SET name='别处' WHERE id='C2'");
    other->execCount("UPDATE customer SET rest=99 WHERE id='C1'");   // a column this dataset did not read
    ds.edit();
    ds["name"].setValue("宏达玩具");
    ds.post();
    ds.edit();
    ds["name"].setValue("宏达玩具厂");   // posting the same row twice: the second compares with what the first wrote
    ds.post();
    EXPECT_EQ(rows(), QStringList({"1 C1 宏达玩具厂 99", "2 C2 别处 20", "3 C3 华美 30"}));
    ds.last();
    ds.remove();
    EXPECT_EQ(rows(), QStringList({"1 C1 宏达玩具厂 99", "2 C2 别处 20"}));
}

TEST_F(StaleTest, ARolledBackTransactionLeavesNoRowsItUndidInTheDataset) {
    Dataset ds(con(), "q");
    ds.setSql("SELECT * from customer order by id");
    ds.open();
    try {
        Transaction t(con());
        ds.append();
        ds["id"].setValue("C4");
        ds.post();
        ds.first();
        ds.edit();
        ds["rest"].setValue(11.0);
        ds.post();
        EXPECT_EQ(ds.recordCount(), 4);
        throw kit::Error("posting failed halfway");
    } catch (const kit::Error&) {
    }
    EXPECT_EQ(rows(), QStringList({"1 C1 宏达 10", "2 C2 永利 20", "3 C3 华美 30"}));
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_FALSE(ds.locate("id", "C4"));
    ds.first();
    EXPECT_DOUBLE_EQ(ds["rest"].asFloat(), 10.0);
    // The rows read again are writable: the row the rollback restored is as read.
    ds.edit();
    ds["rest"].setValue(12.0);
    ds.post();
    EXPECT_EQ(rows().first(), "1 C1 宏达 12");
}

TEST_F(StaleTest, AFailedCommitLeavesNoRowsItUndidInTheDataset) {
    Dataset ds(con(), "q");
    ds.setSql("SELECT * from customer order by id");
    ds.open();
    con().setBusyTimeout(0);
    Reader reading(*other, "SELECT * FROM customer");   // the other workstation is reading
    ASSERT_TRUE(reading.next());
    {
        Transaction t(con());
        ds.append();
        ds["id"].setValue("C4");
        ds.post();
        EXPECT_THROW(t.commit(), kit::DatabaseError);   // the reader holds the file: the commit cannot finish
    }
    while (reading.next()) {
    }
    EXPECT_EQ(rows(), QStringList({"1 C1 宏达 10", "2 C2 永利 20", "3 C3 华美 30"}));
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_FALSE(ds.locate("id", "C4"));
}

TEST_F(StaleTest, AnInnerRollbackReReadsOnlyTheDatasetsThatWroteInside) {
    Dataset a(con(), "a"), b(con(), "b");
    a.setSql("SELECT * from customer order by id");
    b.setSql("SELECT * from customer order by id");
    a.open();
    b.open();
    int bResets = 0;
    QObject::connect(&b, &Dataset::rowsReset, [&] { ++bResets; });
    Transaction outer(con());
    b.edit();
    b["rest"].setValue(15.0);
    b.post();
    try {
        Transaction inner(con());
        a.append();
        a["id"].setValue("C5");
        a.post();
        throw kit::Error("inner step failed");
    } catch (const kit::Error&) {
    }
    EXPECT_FALSE(a.locate("id", "C5"));
    EXPECT_EQ(bResets, 0);   // b's write belongs to the outer transaction, still open
    outer.commit();
    EXPECT_EQ(rows().first(), "1 C1 宏达 15");
}

} // namespace
