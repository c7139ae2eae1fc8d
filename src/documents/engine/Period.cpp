/*
 * Reads and stores the summary period kept in the dateconfig table, whose start and end dates are
 * shared by all workstations.
 */
#include "documents/engine/Period.h"

#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"

#include <QSqlQuery>

namespace documents {

Period readPeriod(kit::db::Connection& con) {
    Period p;
    // Only the first row by rowid counts; with no row both dates stay invalid.
    QSqlQuery q = con.exec(QStringLiteral("SELECT ksdate, jsdate FROM dateconfig ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        p.start = kit::db::Formats::dateFromStorage(q.value(0).toString());
        p.end = kit::db::Formats::dateFromStorage(q.value(1).toString());
    }
    return p;
}

void savePeriod(kit::db::Connection& con, const Period& period) {
    const kit::db::Params params{{QStringLiteral("p1"), period.start}, {QStringLiteral("p2"), period.end}};
    kit::db::Transaction tx(con);
    // Zero updated rows means the table is empty, so a row is inserted; the transaction keeps the
    // check and insert together.
    if (con.execCount(QStringLiteral("UPDATE dateconfig SET ksdate=:p1, jsdate=:p2"), params) == 0)
        con.execCount(QStringLiteral("INSERT INTO dateconfig (ksdate, jsdate) VALUES (:p1, :p2)"), params);
    tx.commit();
}

} // namespace documents
