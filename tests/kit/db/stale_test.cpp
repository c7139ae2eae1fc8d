// Two workstations on one file: a dataset posts and deletes only the row it read; a stale
// write is refused with the message, writes nothing and leaves the dataset re-read. A
// transaction that rolls back leaves no rows it undid in the datasets that wrote them.
#include "kit/db/Dataset.h"
#include "kit/db/Statement.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "testenv.h"

#include <QCoreApplication>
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

// What another writer did to the row this dataset shows ("C3", the last one, rowid 3), what
// the dataset then tried, and whether it was refused.
struct StaleCase {
    const char* name;
    QString otherDid;
    std::function<void(Dataset&)> write;
    QString message;         // empty: the write goes through
    QStringList after;       // the file afterwards
    QStringList shown;       // ids the dataset shows afterwards
};

// The cases run against another workstation (a second connection) and against another
// writer of this program (a statement on the same connection, as the formula editor's own
// material dataset writes the marks the material list shows).
TEST_F(StaleTest, AWriteConflictsOnlyWhenAColumnItWritesOrTheRowsKeyChanged) {
    auto editName = [](Dataset& ds) {
        ds.edit();
        ds["name"].setValue("本站修改");
        ds.post();
    };
    auto remove = [](Dataset& ds) { ds.remove(); };
    const QString edited = "该记录已被其他工作站修改或删除，本次修改没有保存。已重新读取数据，请核对后再修改。";
    const QString deleted = "该记录已被其他工作站修改或删除，没有删除。已重新读取数据，请核对后再操作。";
    const QString reused = "DELETE FROM customer WHERE id='C3'; INSERT INTO customer (id, name, rest) VALUES ('C9', '新客户', 90)";
    const StaleCase cases[] = {
        {"edit of a row whose written column changed", "UPDATE customer SET name='华美玩具' WHERE id='C3'", editName, edited,
         {"1 C1 宏达 10", "2 C2 永利 20", "3 C3 华美玩具 30"}, {"C1", "C2", "C3"}},
        {"edit of a row whose other column changed", "UPDATE customer SET rest=31 WHERE id='C3'", editName, {},
         {"1 C1 宏达 10", "2 C2 永利 20", "3 C3 本站修改 31"}, {"C1", "C2", "C3"}},
        {"edit of a deleted row", "DELETE FROM customer WHERE id='C3'", editName, edited,
         {"1 C1 宏达 10", "2 C2 永利 20"}, {"C1", "C2"}},
        {"edit over a reused rowid", reused, editName, edited,
         {"1 C1 宏达 10", "2 C2 永利 20", "3 C9 新客户 90"}, {"C1", "C2", "C9"}},
        {"delete of a row whose other columns changed", "UPDATE customer SET name='华美玩具', rest=31 WHERE id='C3'", remove, {},
         {"1 C1 宏达 10", "2 C2 永利 20"}, {"C1", "C2"}},
        {"delete of a row whose key changed", "UPDATE customer SET id='C4' WHERE id='C3'", remove, deleted,
         {"1 C1 宏达 10", "2 C2 永利 20", "3 C4 华美 30"}, {"C1", "C2", "C4"}},
        {"delete of a deleted row", "DELETE FROM customer WHERE id='C3'", remove, deleted,
         {"1 C1 宏达 10", "2 C2 永利 20"}, {"C1", "C2"}},
        {"delete over a reused rowid", reused, remove, deleted,
         {"1 C1 宏达 10", "2 C2 永利 20", "3 C9 新客户 90"}, {"C1", "C2", "C9"}},
    };
    for (bool sameConnection : {false, true}) {
        for (const StaleCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sameConnection ? " (same connection)" : " (other workstation)"));
            exec("DELETE FROM customer");
            exec("INSERT INTO customer (rowid, id, name, rest) VALUES (1, 'C1', '宏达', 10), (2, 'C2', '永利', 20), (3, 'C3', '华美', 30)");
            Dataset ds(con(), "Aqcustomer");
            ds.setSql("SELECT * from customer order by id");
            ds.open();
            ds.last();
            ASSERT_EQ(ds["id"].asString(), "C3");
            Connection& writer = sameConnection ? con() : *other;
            for (const QString& s : c.otherDid.split("; ")) writer.execCount(s);
            try {
                c.write(ds);
                EXPECT_TRUE(c.message.isEmpty()) << "the stale write went through";
            } catch (const StaleRowError& e) {
                EXPECT_EQ(e.message(), c.message);
            }
            EXPECT_EQ(rows(), c.after);
            EXPECT_EQ(ds.state(), Dataset::State::Browse);
            QCoreApplication::processEvents();   // the rows others wrote are read again
            QStringList shown;
            for (int i = 0; i < ds.recordCount(); ++i) shown << ds.valueAt(i, ds["id"].index()).toString();
            EXPECT_EQ(shown, c.shown);
        }
    }
}

TEST_F(StaleTest, ADatasetShowsWhatAnotherWriterOfThisProgramWroteOnceBackInTheEventLoop) {
    Dataset list(con(), "AQmaterial"), marks(con(), "AQmaterial1");
    list.setSql("SELECT * from customer order by id");
    marks.setSql("SELECT id, rest from customer where rest>15 order by id");
    list.open();
    marks.open();
    list.moveTo(1);
    // The other dataset writes a column the list shows; a statement adds a row.
    marks.edit();
    marks["rest"].setValue(25.0);
    marks.post();
    con().execCount("INSERT INTO customer (id, name, rest) VALUES ('C0', '新', 1)");
    EXPECT_DOUBLE_EQ(list.valueAt(1, list["rest"].index()).toDouble(), 20.0);   // the command goes on with what it read
    QCoreApplication::processEvents();
    ASSERT_EQ(list.recordCount(), 4);
    EXPECT_EQ(list["id"].asString(), "C2");   // standing on the same row
    EXPECT_DOUBLE_EQ(list["rest"].asFloat(), 25.0);
    EXPECT_EQ(marks.recordCount(), 2);   // the writer's own rows stay as it holds them
    // A dataset being edited reads again when its edit ends, keeping what it posted.
    list.edit();
    list["name"].setValue("永利玩具");
    other->execCount("UPDATE customer SET rest=26 WHERE id='C2'");
    con().execCount("UPDATE customer SET rest=2 WHERE id='C0'");
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.isEditing());
    list.post();
    QCoreApplication::processEvents();
    EXPECT_EQ(list["name"].asString(), "永利玩具");
    EXPECT_DOUBLE_EQ(list.valueAt(0, list["rest"].index()).toDouble(), 2.0);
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

// A write guard decides inside the write's own transaction, after the write lock is taken: a
// state another workstation set just before (here: the row "C9" that marks the rows closed) is
// seen. Refused, nothing is written, the edit is dropped and the dataset shows the file again;
// allowed, the write goes through as before.
TEST_F(StaleTest, AWriteGuardDecidesInsideTheWritesTransaction) {
    Dataset ds(con(), "customers");
    ds.setSql("SELECT * FROM customer");
    ds.open();
    bool inside = true;
    ds.writeGuard = [&](Dataset&) {
        inside = inside && con().inTransaction();
        Reader closed(con(), "SELECT count(*) FROM customer WHERE id='C9'");
        closed.next();
        if (closed.asString(0) != "0") throw kit::Error("已关闭");
    };
    const struct {
        const char* name;
        std::function<void(Dataset&)> write;
    } writes[] = {
        {"edit", [](Dataset& d) { d.first(); d.edit(); d["rest"].setValue(99.0); d.post(); }},
        {"append", [](Dataset& d) { d.append(); d["id"].setValue("C4"); d.post(); }},
        {"delete", [](Dataset& d) { d.first(); d.remove(); }},
    };
    const QStringList file = rows();
    other->exec("INSERT INTO customer (id, name) VALUES ('C9', '关闭')");
    const QStringList closed = rows();
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        QString message;
        try {
            w.write(ds);
        } catch (const kit::Error& e) {
            message = e.message();
        }
        EXPECT_EQ(message, "已关闭");
        EXPECT_EQ(rows(), closed);
        EXPECT_FALSE(ds.isEditing());
        EXPECT_EQ(ds.recordCount(), 4);   // read again: the row the other workstation added is shown
    }
    other->exec("DELETE FROM customer WHERE id='C9'");
    ds.refresh();
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        w.write(ds);
    }
    EXPECT_TRUE(inside);
    EXPECT_EQ(rows().size(), file.size());   // one row appended, one deleted
    EXPECT_NE(rows(), file);
}
