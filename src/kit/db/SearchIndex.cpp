#include "kit/db/SearchIndex.h"

#include "kit/db/SearchText.h"
#include "kit/db/Statement.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"

#include <QSet>

#include <sqlite3.h>
#include <algorithm>
#include <cmath>

namespace kit::db {

namespace {

QString quoteId(const QString& id) {
    return QLatin1Char('"') + QString(id).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QStringList triggerNames(const QString& table, const QString& column) {
    const QString idx = searchIndexName(table, column);
    return {idx + QStringLiteral("_ai"), idx + QStringLiteral("_ad"), idx + QStringLiteral("_au")};
}

// Whether the file holds the column's index with all its triggers.
bool complete(Connection& con, const QString& table, const QString& column) {
    const QVector<ColumnInfo>& cols = con.columns(searchIndexName(table, column));
    if (cols.size() != 1 || cols[0].name.compare(column, Qt::CaseInsensitive) != 0) return false;
    for (const QString& t : triggerNames(table, column))
        if (!con.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='trigger' AND name=:p1"), {{QStringLiteral("p1"), t}})
                 .isValid())
            return false;
    return true;
}

void create(Connection& con, const QString& tableName, const QString& column) {
    const QString idx = quoteId(searchIndexName(tableName, column));
    const QString table = quoteId(tableName);
    const QString col = quoteId(column);
    const QStringList trig = triggerNames(tableName, column);
    for (const QString& t : trig) con.execRaw(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteId(t)));
    con.execRaw(QStringLiteral("DROP TABLE IF EXISTS %1").arg(idx));
    // External content: the index keeps trigrams and rowids only (no positions, no sizes);
    // the texts stay in the table.
    con.execRaw(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content=%3, content_rowid='rowid', "
                               "tokenize='trigram', detail='none', columnsize=0)")
                    .arg(idx, col, QLatin1Char('\'') + tableName + QLatin1Char('\'')));
    const QString insertNew = QStringLiteral("INSERT INTO %1(rowid, %2) VALUES (new.rowid, new.%2);").arg(idx, col);
    const QString deleteOld = QStringLiteral("INSERT INTO %1(%1, rowid, %2) VALUES ('delete', old.rowid, old.%2);").arg(idx, col);
    con.execRaw(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END").arg(quoteId(trig[0]), table, insertNew));
    con.execRaw(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END").arg(quoteId(trig[1]), table, deleteOld));
    // Only a change of the column touches its index (posts change the quantities).
    con.execRaw(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
                    .arg(quoteId(trig[2]), col, table, deleteOld, insertNew));
    con.execRaw(QStringLiteral("INSERT INTO %1(%1) VALUES ('rebuild')").arg(idx));
    con.execRaw(QStringLiteral("INSERT INTO %1(%1) VALUES ('optimize')").arg(idx));
}

// The distinct three-character pieces of a text (as the trigram tokenizer cuts it).
QStringList trigrams(const QString& text) {
    const QList<uint> u = text.toUcs4();
    QStringList out;
    QSet<QString> seen;
    for (qsizetype i = 0; i + 3 <= u.size(); ++i) {
        const QString t = QString::fromUcs4(reinterpret_cast<const char32_t*>(u.constData() + i), 3);
        if (seen.contains(t.toLower())) continue;
        seen.insert(t.toLower());
        out << t;
    }
    return out;
}

QString phrase(const QString& s) { return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// Rows read of each trigram to judge how common it is: its first rows, in rowid order.
constexpr int kProbe = 32;

} // namespace

QString searchIndexName(const QString& table, const QString& column) {
    return table + QLatin1Char('_') + column + QStringLiteral("_search");
}

bool createSearchIndexes(Connection& con, const QList<SearchIndexDef>& defs) {
    QList<QPair<QString, QString>> todo;
    for (const SearchIndexDef& d : defs)
        for (const QString& c : d.columns)
            if (con.hasColumn(d.table, c) && !complete(con, d.table, c)) todo.append({d.table, c});
    if (todo.isEmpty()) return false;
    Transaction tx(con);
    for (const auto& t : todo) create(con, t.first, t.second);
    tx.commit();
    con.invalidateCatalog();
    return true;
}

bool hasSearchIndex(Connection& con, const QString& table, const QString& column) {
    return con.hasColumn(searchIndexName(table, column), column);
}

std::optional<SearchNarrowing> containsNarrowing(Connection& con, const QString& table, const QString& column,
                                                 const QString& text, const QString& param) {
    const QString t = searchTerm(text);
    // A "%" or "_" of the text is LIKE's wildcard: its rows need not hold the text's trigrams.
    if (t.contains(QLatin1Char('%')) || t.contains(QLatin1Char('_'))) return std::nullopt;
    if (!hasSearchIndex(con, table, column)) return std::nullopt;
    const QStringList pieces = trigrams(t);
    if (pieces.isEmpty()) return std::nullopt;
    const QString idx = quoteId(searchIndexName(table, column));

    // The probes share one read of the file (the index then reads its structure once).
    struct Read {
        Connection& con;
        bool own;
        explicit Read(Connection& c) : con(c), own(sqlite3_get_autocommit(c.handle()) != 0) {
            if (own) Statement(con, QStringLiteral("BEGIN")).run();
        }
        ~Read() {
            if (!own) return;
            try {
                Statement(con, QStringLiteral("COMMIT")).run();
            } catch (...) {
            }
        }
    } read(con);
    // How common each piece is: counted up to kProbe rows; beyond that, estimated from the
    // rowid its kProbe-th row has (rowids spread over the table).
    const double top = std::max<qint64>(1, con.scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(quoteId(table))).toLongLong());
    Statement probe(con, QStringLiteral("SELECT count(*), max(rowid) FROM (SELECT rowid FROM %1 WHERE %1 MATCH :q LIMIT %2)")
                             .arg(idx)
                             .arg(kProbe));
    QList<QPair<double, QString>> estimates;
    for (const QString& p : pieces) {
        probe.reset();
        probe.bindAt(0, phrase(p));
        probe.step();
        const qint64 n = probe.int64(0), last = probe.int64(1);
        const double est = n < kProbe ? double(n) : kProbe * top / std::max<qint64>(1, last);
        estimates.append({est, p});
    }
    std::stable_sort(estimates.begin(), estimates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // The index pays while its candidates are fewer than the rows an ordered scan reads to
    // fill the first screens of a list.
    const double rarest = estimates.first().first;
    if (rarest > std::max(1024.0, 8 * std::sqrt(top))) return std::nullopt;
    // The two rarest pieces narrow the rows to the candidates holding both (a third costs
    // more to intersect than it saves); the LIKE then keeps exactly the rows that contain
    // the text.
    QStringList terms;
    for (const auto& e : estimates) {
        if (terms.size() == 2 || (!terms.isEmpty() && e.first > 4 * std::max(1.0, rarest))) break;
        terms << phrase(e.second);
    }
    SearchNarrowing out;
    QString name = param.startsWith(QLatin1Char(':')) ? param.mid(1) : param;
    out.sql = QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %1 MATCH :%2)").arg(idx, name);
    out.params.insert(name, terms.join(QStringLiteral(" AND ")));
    return out;
}

} // namespace kit::db
