/*
 * Splits SQL scripts into single statements with a small character scanner and runs them one by
 * one. It also creates TEMP copies of named tables from their stored CREATE text. The scanner
 * tracks one open quote at a time and turns comments into separators. At each semicolon it lets
 * sqlite3_complete decide, so semicolons inside trigger bodies do not split.
 */
#include "kit/db/Schema.h"

#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <sqlite3.h>

namespace kit::db {

QStringList splitStatements(const QString& script) {
    QStringList out;
    QString cur;
    auto flush = [&] {
        if (!cur.trimmed().isEmpty()) out << cur.trimmed();
        cur.clear();
    };
    QChar quote;
    for (int i = 0; i < script.size(); ++i) {
        QChar c = script[i];
        // Inside a quote every character is copied until the closing one. A doubled quote such as
        // '' closes and at once reopens, which gives the same text.
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
            continue;
        }
        const QChar next = i + 1 < script.size() ? script[i + 1] : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n')) ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? script.size() : end + 1;
            cur += QLatin1Char(' ');
            continue;
        }
        cur += c;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) quote = c;
        else if (c == QLatin1Char('[')) quote = QLatin1Char(']');
        // A semicolon inside a trigger's body does not end the statement: the engine's own
        // test says whether the text so far is a whole statement.
        else if (c == QLatin1Char(';') && sqlite3_complete(cur.toUtf8().constData())) {
            // sqlite3_complete judged the text including the ';', which is then chopped before the
            // statement is stored.
            cur.chop(1);
            flush();
        }
    }
    flush();
    return out;
}

void runScript(Connection& con, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw FileOpenError(QStringLiteral("不能打开文件 %1").arg(path));
    const QStringList stmts = splitStatements(QString::fromUtf8(f.readAll()));
    for (const QString& s : stmts) con.execRaw(s);
}

void createTempShadows(Connection& con, const QStringList& tables) {
    for (const QString& t : tables) {
        QVariant ddl = con.scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type='table' AND name=:p1"),
                                  {{QStringLiteral("p1"), t}});
        // A name with no table in the main schema is skipped silently.
        if (!ddl.isValid()) continue;
        QString text = ddl.toString();
        static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"), QRegularExpression::CaseInsensitiveOption);
        // Only the leading CREATE TABLE is rewritten. IF NOT EXISTS lets the same connection call
        // this again without an error.
        text.replace(head, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS "));
        con.execRaw(text);
    }
}

} // namespace kit::db

// Q_INIT_RESOURCE has to be used outside any namespace, hence this global helper that the
// namespaced function calls.
static void initDbResource() { Q_INIT_RESOURCE(db); }

namespace kit::db {
void initResources() { initDbResource(); }
}
