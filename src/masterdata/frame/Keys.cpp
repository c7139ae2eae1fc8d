/*
 * Builds and checks the keys of the master tables: nextKey reads the highest intno, adds one and
 * pads it with padKey, and valueTaken looks for a row already holding a value. Table and column
 * names are put into the statement text, while the compared value and the excluded key go in as
 * parameters.
 */
#include "masterdata/frame/Keys.h"

#include "kit/sys/Errors.h"

namespace masterdata {

// The result is zero-padded on the left: padKey(12, 4) gives "0012". A number longer than width is
// cut to its first width characters.
QString padKey(qint64 n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0'), true); }

QString nextKey(kit::db::Connection& con, const QString& table, int width) {
    // The table name comes from the code's own descriptions, never from the operator.
    QVariant last = con.scalar(QStringLiteral("SELECT intno from %1 order by intno desc limit 1").arg(table));
    // An empty table returns no row, so the first key is 1.
    qint64 n = 1;
    if (last.isValid() && !last.isNull()) {
        const QString text = last.toString().trimmed();
        bool ok = false;
        qint64 v = text.toLongLong(&ok);
        if (!ok) throw kit::ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        // A last key of "0000000041" reads as 41, so the next key is 42, padded back to width.
        n = v + 1;
    }
    return padKey(n, width);
}

} // namespace masterdata

namespace masterdata {

bool valueTaken(kit::db::Connection& con, const QString& table, const QString& column, const QString& value,
                const QString& exceptKey) {
    // COLLATE BINARY makes the match exact, so "Abc" and "abc" count as different values.
    QString sql = QStringLiteral("SELECT intno from %1 where %2=:p1 COLLATE BINARY").arg(table, column);
    kit::db::Params p{{QStringLiteral("p1"), value}};
    // A null exceptKey, the default, checks every row. An empty but non-null key still adds the
    // condition.
    if (!exceptKey.isNull()) {
        sql += QStringLiteral(" and intno<>:p2");
        p.insert(QStringLiteral("p2"), exceptKey);
    }
    // Any row found makes scalar return a valid value, and limit 1 stops at the first match.
    return con.scalar(sql + QStringLiteral(" limit 1"), p).isValid();
}

} // namespace masterdata
