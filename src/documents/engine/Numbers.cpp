/*
 * Hands out document and line numbers from the nextno counter rows, each read and rewritten inside
 * the caller's write transaction. takeNumber parses the counter text, checks the family's style
 * still has room, stores the value plus one and returns the value formatted. giveBackNumber undoes
 * that only while the counter still stands one past the returned number. The Highest style
 * bypasses the counter and uses nextLineNumber on the named table.
 */
#include "documents/engine/Numbers.h"

#include "kit/db/Statement.h"
#include "kit/sys/Errors.h"

namespace documents {

namespace {
// The counter read and its update must sit in one write transaction, or two workstations could
// both read the same value before either stores the next.
void requireTransaction(kit::db::Connection& con) {
    if (!con.inTransaction()) throw kit::Error(QStringLiteral("编号必须在写事务中取得"));
}

// The first row by rowid wins, and its rowid goes back to the caller so the later update rewrites
// exactly that row.
QString counterText(kit::db::Connection& con, const QString& row, qint64* rowid) {
    kit::db::Statement q(con, QStringLiteral("SELECT rowid, intno FROM nextno WHERE tablename=:p1 ORDER BY rowid LIMIT 1"));
    q.bind({{QStringLiteral("p1"), row}});
    if (!q.step()) throw kit::Error(QStringLiteral("编号表中没有 %1 的计数行").arg(row));
    *rowid = q.int64(0);
    return q.value(1).toString();
}
} // namespace

QString monthNumbersUsedUpText() { return QStringLiteral("本月的单号已用完,不能再开新单！"); }

QString numbersUsedUpText() { return QStringLiteral("单号已用完,不能再开新单！"); }

// padNumber(42) gives "0000000042"; right(width) keeps only the last ten digits of a longer value.
QString padNumber(qint64 n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')).right(width); }

// Both letter styles put the letter in place of the fifth character: n=42 gives "0000J00042".
QString formatNumber(qint64 n, NumberStyle style, QChar letter) {
    const QString k = padNumber(n);
    switch (style) {
    case NumberStyle::Plain: return k;
    case NumberStyle::FifthLetter: return k.left(4) + letter + k.mid(5);
    case NumberStyle::MonthJ: return k.left(4) + letter + k.mid(5);
    case NumberStyle::Highest: return k;
    }
    return k;
}

// "  42" reads as 42; an empty text, a non-digit or more than ten digits throws.
qint64 parseCounter(const QString& text, const QString& row) {
    QString t = text;
    while (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
    bool ok = !t.isEmpty() && t.size() <= 10;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) ok = false;
    if (!ok) throw kit::Error(QStringLiteral("'%1' 不是有效的单据编号 (%2)").arg(text, row));
    return t.toLongLong();
}

QString takeNumber(kit::db::Connection& con, const QString& row, NumberStyle style, const QDate& today, QChar letter) {
    requireTransaction(con);
    // No counter row here: the number is the table's highest intno plus one.
    if (style == NumberStyle::Highest) return nextLineNumber(con, row);
    qint64 rowid = -1;
    qint64 n = parseCounter(counterText(con, row, &rowid), row);
    QString stored;
    if (style == NumberStyle::MonthJ) {
        // The counter's first four digits name its month; an earlier month restarts the serial.
        const qint64 month = today.toString(QStringLiteral("yyMM")).toLongLong();
        if (padNumber(n).left(4).toLongLong() < month) n = month * 1000000 + 1;
        // Five digits of the six-digit serial show: beyond 100,000 a month's numbers repeat.
        if (n % 1000000 > 100000) throw kit::Error(monthNumbersUsedUpText());
        // Kept padded so the month stays in the first four digits the next call compares.
        stored = padNumber(n + 1);
    } else {
        // The letter hides the fifth digit: a counter past it would repeat the numbers since the reset.
        if (style == NumberStyle::FifthLetter && padNumber(n).at(4) != QLatin1Char('0')) throw kit::Error(numbersUsedUpText());
        stored = QString::number(n + 1);
    }
    // A value beyond ten digits could not be parsed back by parseCounter, so it is refused before
    // anything is stored.
    if (QString::number(n + 1).size() > 10) throw kit::Error(QStringLiteral("单据编号已用完 (%1)").arg(row));
    con.execCount(QStringLiteral("UPDATE nextno SET intno=:p1 WHERE rowid=:p2"), {{QStringLiteral("p1"), stored}, {QStringLiteral("p2"), rowid}});
    return formatNumber(n, style, letter);
}

bool giveBackNumber(kit::db::Connection& con, const QString& row, NumberStyle style, const QString& number, QChar letter) {
    requireTransaction(con);
    if (style == NumberStyle::Highest) return false;   // nothing to give back: the next one is the highest plus one
    qint64 rowid = -1;
    const qint64 current = parseCounter(counterText(con, row, &rowid), row);
    const qint64 n = current - 1;
    // With the counter at 43, n is 42 and formatNumber(42) must equal the number handed back; any
    // later take makes them differ.
    if (n < 0 || formatNumber(n, style, letter) != number) return false;   // another number was taken meanwhile
    const QString stored = style == NumberStyle::MonthJ ? padNumber(n) : QString::number(n);
    con.execCount(QStringLiteral("UPDATE nextno SET intno=:p1 WHERE rowid=:p2"), {{QStringLiteral("p1"), stored}, {QStringLiteral("p2"), rowid}});
    return true;
}

QString nextLineNumber(kit::db::Connection& con, const QString& table) {
    requireTransaction(con);
    // MAX compares intno as stored text, so only padded numbers keep numeric order; blanks on an
    // empty table start at one.
    const QString last = con.scalar(QStringLiteral("SELECT MAX(intno) FROM %1").arg(checkedName(table))).toString();
    if (last.trimmed().isEmpty()) return padNumber(1);
    bool ok = false;
    const qint64 n = last.trimmed().toLongLong(&ok);
    if (!ok) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的整数").arg(last));
    return padNumber(n + 1);
}

} // namespace documents
