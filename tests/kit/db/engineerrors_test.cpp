// The engine's failures a workstation meets on a shared file, said in Chinese with what to do;
// the engine's own text stays in the error's detail. Dates the storage cannot hold are refused.
#include "kit/db/Dataset.h"
#include "kit/db/EngineError.h"
#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "testenv.h"

#include <QFile>

#include <functional>

namespace {

using kit::db::Connection;
using kit::db::Formats;

// These texts must equal the error's message, one per engine failure. The engine's own words are
// checked in the detail instead.
const QString kBusy = "数据库正被其他电脑占用，等候超时，本次操作没有完成，数据没有改动。\n"
                      "请稍后再试；若一直如此，请查看其他电脑是否有未完成的操作。";
const QString kReadOnly = "数据库文件是只读的，本次操作不能保存，数据没有改动。\n"
                          "请检查数据库文件及其所在文件夹的写入权限，然后重新启动本系统。";
const QString kFull = "磁盘已满，本次操作没有保存。\n请腾出数据库所在磁盘的空间后再试。";
const QString kDamaged = "数据库文件已损坏，本次操作没有完成。\n请让所有电脑退出本系统，然后从最近的备份恢复数据库。";

class EngineErrorTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE t (a TEXT, d DATE)");
        exec("INSERT INTO t (a) VALUES ('kept')");
    }
    // The error the action throws (fails the test when it throws none).
    static kit::DatabaseError errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const kit::DatabaseError& e) {
            return e;
        }
        ADD_FAILURE() << "no database error";
        return kit::DatabaseError(QString());
    }
};

TEST_F(EngineErrorTest, WhatAWorkstationMeetsIsSaidInChinese) {
    struct Case {
        const char* name;
        std::function<void(Connection&)> prepare;
        std::function<void(Connection&)> action;
        QString message;
        QString engineText;
    };
    const QString file = path("test.db");
    auto insert = [](Connection& c) { c.execRaw("INSERT INTO t (a) VALUES ('new')"); };
    Connection other;
    // The cases run in order on shared state. The first leaves other holding the write lock, and
    // the second meets that lock when the Transaction begins. The third releases the lock and
    // makes the connection query-only, which the fourth turns off again.
    const std::vector<Case> cases = {
        {"another workstation writes",
         [&](Connection& c) {
             other.open(file);
             other.execRaw("BEGIN IMMEDIATE");
             // A busy timeout of 0 makes the insert fail at once instead of waiting for the lock.
             c.setBusyTimeout(0);
         },
         insert, kBusy, "database is locked"},
        {"a transaction while another workstation writes", [](Connection&) {},
         [](Connection& c) { kit::db::Transaction tx(c); }, kBusy, "database is locked"},
        {"read-only",
         [&](Connection& c) {
             other.execRaw("ROLLBACK");
             c.execRaw("PRAGMA query_only=1");
         },
         insert, kReadOnly,
         "attempt to write a readonly database"},
        {"disk full",
         [](Connection& c) {
             c.execRaw("PRAGMA query_only=0");
             // Capping max_page_count at the current page count leaves no room to grow. Inserting
             // 20000 random bytes as 40000 hex characters then fails as full.
             c.execRaw("PRAGMA max_page_count=" + c.scalar("PRAGMA page_count").toString());
         },
         [](Connection& c) { c.execRaw("INSERT INTO t (a) VALUES (hex(randomblob(20000)))"); }, kFull,
         "database or disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(con());
        const kit::DatabaseError e = errorOf([&] { c.action(con()); });
        EXPECT_EQ(e.message(), c.message);
        EXPECT_TRUE(e.detail().contains(c.engineText)) << e.detail().toStdString();
        // After every refusal the connection is left outside any transaction.
        EXPECT_FALSE(con().inTransaction());
    }
    other.close();
    // Nothing of the refused statements was written.
    EXPECT_EQ(con().scalar("SELECT group_concat(a) FROM t").toString(), "kept");
}

TEST_F(EngineErrorTest, ADamagedFileSaysToRestoreABackup) {
    // 200 rows of 400 hex characters each spread the table over pages after the first, so the
    // overwritten pages hold table data.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
         "INSERT INTO t (a) SELECT hex(randomblob(200)) FROM n");
    const int page = con().scalar("PRAGMA page_size").toInt();
    con().close();
    {
        QFile f(path("test.db"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The first page is left whole. The four pages after it are overwritten with one repeated
        // byte.
        f.seek(page);
        f.write(QByteArray(page * 4, '\x5a'));
    }
    con().open(path("test.db"));
    const kit::DatabaseError e = errorOf([&] { con().scalar("SELECT count(*) FROM t WHERE a<>''"); });
    EXPECT_EQ(e.message(), kDamaged);
    // 11 is SQLite's corruption code. The detail reads "SQLite <code>: <engine text>", then a line
    // with the statement.
    EXPECT_TRUE(e.detail().startsWith("SQLite 11: ")) << e.detail().toStdString();
    EXPECT_TRUE(e.detail().endsWith("\nSELECT count(*) FROM t WHERE a<>''")) << e.detail().toStdString();
}

TEST_F(EngineErrorTest, AStatementTheEngineRefusesIsSaidInChineseWithTheEngineTextInTheDetail) {
    const QString refused = "数据库不能执行本次操作，本次操作没有完成，数据没有改动。\n原因已记入错误日志。";
    kit::DatabaseError e = errorOf([&] { con().execRaw("SELECT * FROM nosuch"); });
    EXPECT_EQ(e.message(), refused);
    EXPECT_EQ(e.detail(), "SQLite 1: no such table: nosuch Unable to execute statement\nSELECT * FROM nosuch");
    exec("CREATE TABLE n (a DOUBLE NOT NULL DEFAULT 0)");
    e = errorOf([&] { con().execCount("INSERT INTO n (a) VALUES (NULL)"); });
    EXPECT_EQ(e.message(), refused);
    EXPECT_EQ(e.detail(), "SQLite 1299: NOT NULL constraint failed: n.a\nINSERT INTO n (a) VALUES (NULL)");
    // Code 1 has no text of its own in engineErrorText, yet the refused statements above still
    // carry the general refusal message. 1299 is SQLite's extended NOT NULL constraint code.
    EXPECT_TRUE(kit::db::engineErrorText(1).isEmpty());
    EXPECT_EQ(kit::db::engineErrorText(261), kBusy);   // extended code of a busy recovery
}

TEST_F(EngineErrorTest, AYearPast9999IsNoDate) {
    // The date format and separator are global settings, so the separator is set back to '-' after
    // the '.' check.
    Formats::setShortDateFormat("yyyy-mm-dd");
    Formats::setDateSeparator('-');
    EXPECT_EQ(Formats::parseDate("9999-12-31"), QDate(9999, 12, 31));
    EXPECT_FALSE(Formats::parseDate("10000-01-01").has_value());
    Formats::setDateSeparator('.');
    // A negative year is refused as well.
    EXPECT_FALSE(Formats::parseDate("-150.01.01").has_value());
    Formats::setDateSeparator('-');

    kit::db::Dataset ds(con(), "ds");
    ds.setTableName("t");
    ds.open();
    ds.edit();
    // The text setter refuses the five-digit year, while 9999-12-31 is stored as written.
    EXPECT_THROW(ds.fieldByName("d").setText("10000-01-01"), kit::ConvertError);
    ds.fieldByName("d").setText("9999-12-31");
    ds.post();
    EXPECT_EQ(con().scalar("SELECT d FROM t").toString(), "9999-12-31");
    // A date made in code is refused when it is bound, and nothing is written.
    try {
        // A QDate bound as a parameter is checked too. The bind throws ConvertError before the
        // update runs, so d keeps 9999-12-31.
        con().exec("UPDATE t SET d=:p1", {{"p1", QDate(10000, 1, 1)}});
        ADD_FAILURE() << "stored a five-digit year";
    } catch (const kit::ConvertError& e) {
        EXPECT_EQ(e.message(), "'10000-01-01' 不是有效的日期");
    }
    EXPECT_EQ(con().scalar("SELECT d FROM t").toString(), "9999-12-31");
}

} // namespace
