/*
 * Hands out rowids above both the table's current highest rowid and the highest one recorded for
 * it in rowidmark, and records every rowid handed out or remembered. Both entry points require an
 * open transaction and create rowidmark on first use. Table names are stored lowercased, so marks
 * do not depend on letter case.
 */
#include "kit/db/RowIds.h"

#include "kit/db/Statement.h"
#include "kit/sys/Errors.h"

namespace kit::db {

namespace {
void requireTransaction(Connection& con) {
    // Reading the highest rowid and raising the mark must happen in the same transaction as the
    // caller's insert.
    if (!con.inTransaction()) throw DatabaseError(QStringLiteral("新行号必须在写事务中取得"));
}

void ensureMarks(Connection& con) {
    if (con.hasTable(QStringLiteral("rowidmark"))) return;
    con.execRaw(QStringLiteral("CREATE TABLE IF NOT EXISTS rowidmark (tablename VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE "
                               "PRIMARY KEY, lastrowid INTEGER NOT NULL DEFAULT 0)"));
}

QString quoted(const QString& table) {
    return QLatin1Char('"') + QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void mark(Connection& con, const QString& table, qint64 rowid) {
    // The upsert keeps the larger value, so a mark never moves down: remembering 3 after a mark of
    // 10 leaves 10.
    con.execCount(QStringLiteral("INSERT INTO rowidmark (tablename, lastrowid) VALUES (:t, :r) "
                                 "ON CONFLICT(tablename) DO UPDATE SET lastrowid=max(lastrowid, excluded.lastrowid)"),
                  {{QStringLiteral("t"), table.toLower()}, {QStringLiteral("r"), rowid}});
}
} // namespace

qint64 freshRowid(Connection& con, const QString& table) {
    requireTransaction(con);
    ensureMarks(con);
    // Each side counts as 0 when missing. Example: a table max of 7 and a mark of 9 give 9, so 10
    // is marked and returned. The table name is quoted into the text because identifiers cannot be
    // bound.
    const qint64 highest = con.scalar(QStringLiteral("SELECT max(coalesce((SELECT max(rowid) FROM %1), 0), "
                                                     "coalesce((SELECT lastrowid FROM rowidmark WHERE tablename=:t), 0))")
                                          .arg(quoted(table)),
                                      {{QStringLiteral("t"), table.toLower()}})
                               .toLongLong();
    mark(con, table, highest + 1);
    return highest + 1;
}

void rememberRowid(Connection& con, const QString& table, qint64 rowid) {
    requireTransaction(con);
    ensureMarks(con);
    mark(con, table, rowid);
}

} // namespace kit::db
