#include "documents/engine/Moves.h"

#include "documents/engine/Records.h"

#include <QStringList>

namespace documents {

namespace {
// "INSERT INTO linemove (...) VALUES ('in_bdetail', :l0, 'custtotalb', :k0, 'sl_j', :d0), (...)":
// one statement for the change of a row, made once for each line table, table and columns.
// The names go into the text as they are: checkedName lets letters, digits and "_" only.
const QString& insertText(const QString& lineTable, const QString& table, const QStringList& fields) {
    struct Made {
        QString lineTable, table;
        QStringList fields;
        QString text;
    };
    static QVector<Made> made;
    for (const Made& m : made)
        if (m.lineTable == lineTable && m.table == table && m.fields == fields) return m.text;
    QStringList rows;
    for (int i = 0; i < fields.size(); ++i)
        rows << QStringLiteral("('%1', :l%4, '%2', :k%4, '%3', :d%4)")
                    .arg(checkedName(lineTable), checkedName(table), checkedName(fields[i]))
                    .arg(i);
    made.append({lineTable, table, fields,
                 QStringLiteral("INSERT INTO linemove (linetable, lineno, target, targetkey, field, delta) VALUES ") +
                     rows.join(QStringLiteral(", "))});
    return made.last().text;
}
} // namespace

void recordMoves(Statements& sql, const QString& lineTable, const QString& lineNo, const QString& table, const QString& key,
                 const Amounts& amounts) {
    QStringList fields;
    for (const auto& a : amounts)
        if (a.second != 0) fields << a.first;
    if (fields.isEmpty()) return;
    kit::db::Statement& st = sql.prepared(insertText(lineTable, table, fields));
    int i = 0;
    for (const auto& [field, delta] : amounts) {
        if (delta == 0) continue;
        st.bindText(i++, lineNo);
        st.bindText(i++, key);
        st.bindDouble(i++, delta);
    }
    st.run();
}

namespace {
// "UPDATE t SET f1=f1+:a0, f2=f2+:a1 WHERE rowid=:r", made once for each table and columns (a
// post runs the same few for thousands of rows).
const QString& updateText(const QString& table, const Amounts& amounts) {
    struct Made {
        QString table;
        QStringList fields;
        QString text;
    };
    static QVector<Made> made;
    for (const Made& m : made) {
        if (m.table != table || m.fields.size() != amounts.size()) continue;
        bool same = true;
        for (int i = 0; same && i < amounts.size(); ++i) same = m.fields[i] == amounts[i].first;
        if (same) return m.text;
    }
    Made m{table, {}, QStringLiteral("UPDATE ") + checkedName(table) + QStringLiteral(" SET ")};
    for (int i = 0; i < amounts.size(); ++i) {
        const QString& f = checkedName(amounts[i].first);
        m.fields << f;
        m.text += (i ? QStringLiteral(", ") : QString()) + f + QLatin1Char('=') + f + QStringLiteral("+:a") + QString::number(i);
    }
    m.text += QStringLiteral(" WHERE rowid=:r");
    made.append(m);
    return made.last().text;
}
} // namespace

void moveRow(Statements& sql, const QString& lineTable, const QString& lineNo, const QString& table, qint64 rowid,
             const QString& key, const Amounts& amounts) {
    if (amounts.isEmpty()) return;
    kit::db::Statement& st = sql.prepared(updateText(table, amounts));
    for (int i = 0; i < amounts.size(); ++i) st.bindDouble(i, amounts[i].second);
    st.bindInt64(amounts.size(), rowid);
    st.run();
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
