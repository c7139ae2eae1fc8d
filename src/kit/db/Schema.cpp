#include "kit/db/Schema.h"

#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

namespace kit::db {

QStringList splitStatements(const QString& script) {
    QStringList out;
    QString cur;
    QChar quote;
    for (int i = 0; i < script.size(); ++i) {
        QChar c = script[i];
        if (quote.isNull() && c == QLatin1Char('-') && i + 1 < script.size() && script[i + 1] == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n')) ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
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
        if (!ddl.isValid()) continue;
        QString text = ddl.toString();
        static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"), QRegularExpression::CaseInsensitiveOption);
        text.replace(head, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS "));
        con.execRaw(text);
    }
}

} // namespace kit::db

static void initDbResource() { Q_INIT_RESOURCE(db); }

namespace kit::db {
void initResources() { initDbResource(); }
}
