#include "documents/engine/Moves.h"

#include "documents/engine/Records.h"

#include <QStringList>

namespace documents {

namespace {
const QString kInsert = QStringLiteral(
    "INSERT INTO linemove (linetable, lineno, target, targetkey, field, delta) VALUES (:t, :l, :g, :k, :f, :d)");
} // namespace

void recordMoves(Statements& sql, const QString& lineTable, const QString& lineNo, const QString& table, const QString& key,
                 const Amounts& amounts) {
    for (const auto& [field, delta] : amounts) {
        if (delta == 0) continue;
        sql.count(kInsert, {{QStringLiteral("t"), lineTable},
                            {QStringLiteral("l"), lineNo},
                            {QStringLiteral("g"), table},
                            {QStringLiteral("k"), key},
                            {QStringLiteral("f"), checkedName(field)},
                            {QStringLiteral("d"), delta}});
    }
}

void moveRow(Statements& sql, const QString& lineTable, const QString& lineNo, const QString& table, qint64 rowid,
             const QString& key, const Amounts& amounts) {
    QStringList sets;
    kit::db::Params p;
    for (int i = 0; i < amounts.size(); ++i) {
        const QString& f = checkedName(amounts[i].first);
        sets << QStringLiteral("%1=%1+:a%2").arg(f).arg(i);
        p.insert(QStringLiteral("a%1").arg(i), amounts[i].second);
    }
    if (sets.isEmpty()) return;
    p.insert(QStringLiteral("r"), rowid);
    sql.count(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=:r").arg(checkedName(table), sets.join(QStringLiteral(", "))), p);
    recordMoves(sql, lineTable, lineNo, table, key, amounts);
}

QVector<Move> recordedMoves(Statements& sql, const QString& lineTable, const QString& lineNo) {
    kit::db::Statement& q = sql.query(QStringLiteral("SELECT target, targetkey, field, delta FROM linemove "
                                                     "WHERE linetable=:t AND lineno=:l ORDER BY id"),
                                      {{QStringLiteral("t"), lineTable}, {QStringLiteral("l"), lineNo}});
    QVector<Move> out;
    while (q.step()) out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()});
    return out;
}

int undoMoves(Statements& sql, const QString& lineTable, const QString& lineNo) {
    const QVector<Move> moves = recordedMoves(sql, lineTable, lineNo);
    for (const Move& m : moves) {
        const QString& t = checkedName(m.table);
        const QString& f = checkedName(m.field);
        // The first row with that key: exactly one row gives the amount back.
        sql.count(QStringLiteral("UPDATE %1 SET %2=%2-:d WHERE rowid=(SELECT rowid FROM %1 WHERE intno=:k ORDER BY rowid LIMIT 1)")
                      .arg(t, f),
                  {{QStringLiteral("d"), m.delta}, {QStringLiteral("k"), m.key}});
    }
    if (!moves.isEmpty())
        sql.count(QStringLiteral("DELETE FROM linemove WHERE linetable=:t AND lineno=:l"),
                  {{QStringLiteral("t"), lineTable}, {QStringLiteral("l"), lineNo}});
    return moves.size();
}

} // namespace documents
