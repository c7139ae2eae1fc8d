/*
 * Hands out order numbers from the planlist row of nextno and production-order numbers from the
 * highest plandetail number. Each function first requires an open transaction, so the counter is
 * read and written back within it. takeOrderNumber reads the counter, restarts it for a new month,
 * refuses an exhausted month and stores the next value. giveBackOrderNumber steps it back by one
 * only when the number given is the last taken.
 */
#include "planning/OrderNumbers.h"

#include "kit/sys/Errors.h"

#include <QSqlQuery>

namespace planning {

namespace {

const QString kRow = QStringLiteral("planlist");
constexpr qint64 kSerials = 1000000;      // the counter's six-digit serial
constexpr qint64 kLastSerial = 100000;    // beyond it five digits repeat

void requireTransaction(kit::db::Connection& con) {
    if (!con.inTransaction()) throw kit::Error(QStringLiteral("编号必须在写事务中取得"));
}

// Zero-pads to ten digits. right(10) keeps only the last ten characters.
QString pad(qint64 n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')).right(10); }

QString numberOf(qint64 n) {
    const QString k = pad(n);
    // Digits 1 to 4 are the year and month. The fifth digit, the serial's leading one, is dropped:
    // 2612000015 becomes 2612J00015.
    return k.left(4) + QLatin1Char('J') + k.mid(5);
}

// The counter row: its rowid and value (leading blanks ignored, 1 to 10 decimal digits).
qint64 readCounter(kit::db::Connection& con, qint64* rowid) {
    // With several rows for planlist, the one with the lowest rowid is used.
    QSqlQuery q = con.exec(QStringLiteral("SELECT rowid, intno FROM nextno WHERE tablename=:p1 ORDER BY rowid LIMIT 1"),
                           {{QStringLiteral("p1"), kRow}});
    if (!q.next()) throw kit::Error(QStringLiteral("编号表中没有 %1 的计数行").arg(kRow));
    *rowid = q.value(0).toLongLong();
    const QString text = q.value(1).toString();
    QString t = text;
    while (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
    bool ok = !t.isEmpty() && t.size() <= 10;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) ok = false;
    if (!ok) throw kit::Error(QStringLiteral("'%1' 不是有效的单据编号 (%2)").arg(text, kRow));
    return t.toLongLong();
}

void writeCounter(kit::db::Connection& con, qint64 rowid, qint64 value) {
    con.exec(QStringLiteral("UPDATE nextno SET intno=:p1 WHERE rowid=:p2"),
             {{QStringLiteral("p1"), pad(value)}, {QStringLiteral("p2"), rowid}});
}

} // namespace

QString orderNumbersUsedUpText() { return QStringLiteral("本月的定货单号已用完,不能再开新单！"); }

QString takeOrderNumber(kit::db::Connection& con, const QDate& today) {
    requireTransaction(con);
    qint64 rowid = -1;
    qint64 n = readCounter(con, &rowid);
    // The counter's first four digits name its month; an earlier month starts again at serial 1.
    const qint64 month = (today.year() % 100) * 100 + today.month();
    if (n / kSerials < month) n = month * kSerials + 1;
    // Serial 100000 still prints as the unused 00000. Serial 100001 would print 00001 again.
    if (n % kSerials > kLastSerial) throw kit::Error(orderNumbersUsedUpText());
    writeCounter(con, rowid, n + 1);
    return numberOf(n);
}

bool giveBackOrderNumber(kit::db::Connection& con, const QString& number) {
    requireTransaction(con);
    qint64 rowid = -1;
    // The last number taken is the counter minus one. Example: a counter of 2612000002 gives
    // 2612000001, which is 2612J00001, so giving back 2612J00001 rewinds the counter to
    // 2612000001.
    const qint64 n = readCounter(con, &rowid) - 1;
    if (n < 0 || numberOf(n) != number) return false;   // another number was taken meanwhile
    writeCounter(con, rowid, n);
    return true;
}

QString nextProductionOrderNumber(kit::db::Connection& con) {
    requireTransaction(con);
    const QString last = con.scalar(QStringLiteral("SELECT MAX(intno) FROM plandetail")).toString().trimmed();
    // An empty plandetail (or a null maximum) starts at 0000000001.
    if (last.isEmpty()) return pad(1);
    bool ok = false;
    const qint64 n = last.toLongLong(&ok);
    if (!ok) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的整数").arg(last));
    return pad(n + 1);
}

} // namespace planning
