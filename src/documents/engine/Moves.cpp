/*
 * Tracks what posting a line adds to other rows, and keeps snapshots of posted documents. moveRow
 * adds amounts to one row by rowid and logs each non-zero delta in linemove under the line's table
 * and number. undoMoves reads that log back in id order, subtracts each delta from the first row
 * whose intno equals the logged key, and deletes the log. recordPosted copies a header and its
 * lines into postedhead and postedline; recordedPost reads them back, while forgetPurgedLines and
 * dropPosted remove them. SQL texts are cached in function-local statics, one for each combination
 * of tables and columns.
 */
#include "documents/engine/Moves.h"

#include "documents/engine/Records.h"

#include <QHash>
#include <QStringList>

namespace documents {

namespace {
// "INSERT INTO linemove (...) VALUES ('in_bdetail', :l0, 'custtotalb', :k0, 'sl_j', :d0), (...)":
// one statement for the change of a row, made once for each line table, table and columns.
// The names go into the text as they are: checkedName lets letters, digits and "_" only.
const QString& insertText(const QString& lineTable, const QString& table, const QStringList& fields) {
    // One cached text with the names it was built from.
    struct Made {
        QString lineTable, table;
        QStringList fields;
        QString text;
    };
    // Shared by every call in the process and searched linearly; it grows by one entry for each
    // new combination.
    static QVector<Made> made;
    // A hit needs the same field list in the same order, because placeholder numbers follow field
    // positions.
    for (const Made& m : made)
        if (m.lineTable == lineTable && m.table == table && m.fields == fields) return m.text;
    QStringList rows;
    // Field i gets placeholders :li, :ki and :di. With fields {"sl","amount"} the VALUES list has
    // two tuples, the second using :l1, :k1 and :d1.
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
    // Only non-zero deltas are logged, so a move that changes nothing leaves no log row.
    QStringList fields;
    for (const auto& a : amounts)
        if (a.second != 0) fields << a.first;
    // All deltas zero: no statement is run.
    if (fields.isEmpty()) return;
    kit::db::Statement& st = sql.prepared(insertText(lineTable, table, fields));
    // Binds by position: line number, key, delta for each field, skipping zeros exactly as the
    // field list did, so the order matches the tuples.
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
        // A hit needs the same table and the same field names in the same order; the deltas
        // themselves are bound later.
        if (m.table != table || m.fields.size() != amounts.size()) continue;
        bool same = true;
        for (int i = 0; same && i < amounts.size(); ++i) same = m.fields[i] == amounts[i].first;
        if (same) return m.text;
    }
    Made m{table, {}, QStringLiteral("UPDATE ") + checkedName(table) + QStringLiteral(" SET ")};
    for (int i = 0; i < amounts.size(); ++i) {
        const QString& f = checkedName(amounts[i].first);
        m.fields << f;
        // Amounts {("sl",2),("amount",5)} give "UPDATE t SET sl=sl+:a0, amount=amount+:a1 WHERE
        // rowid=:r". Zero amounts are kept here, unlike in the log.
        m.text += (i ? QStringLiteral(", ") : QString()) + f + QLatin1Char('=') + f + QStringLiteral("+:a") + QString::number(i);
    }
    m.text += QStringLiteral(" WHERE rowid=:r");
    made.append(m);
    return made.last().text;
}
} // namespace

void moveRow(Statements& sql, const QString& lineTable, const QString& lineNo, const QString& table, qint64 rowid,
             const QString& key, const Amounts& amounts) {
    // Nothing to add: neither the update nor the log runs.
    if (amounts.isEmpty()) return;
    kit::db::Statement& st = sql.prepared(updateText(table, amounts));
    // Deltas are bound to positions 0..n-1 and the rowid to position n, in the order of the text.
    for (int i = 0; i < amounts.size(); ++i) st.bindDouble(i, amounts[i].second);
    st.bindInt64(amounts.size(), rowid);
    st.run();
    // The log names the row by key, not rowid. undoMoves later targets the first row whose intno
    // equals that key, so the key should be the moved row's intno.
    recordMoves(sql, lineTable, lineNo, table, key, amounts);
}

QVector<Move> recordedMoves(Statements& sql, const QString& lineTable, const QString& lineNo) {
    // id order is the order the moves were logged in.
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
        // Table and field names come from stored rows, so they are checked again before going into
        // SQL text.
        const QString& t = checkedName(m.table);
        const QString& f = checkedName(m.field);
        // The first row with that key: exactly one row gives the amount back.
        sql.count(QStringLiteral("UPDATE %1 SET %2=%2-:d WHERE rowid=(SELECT rowid FROM %1 WHERE intno=:k ORDER BY rowid LIMIT 1)")
                      .arg(t, f),
                  {{QStringLiteral("d"), m.delta}, {QStringLiteral("k"), m.key}});
    }
    // The log is cleared only after every delta has been given back.
    if (!moves.isEmpty())
        sql.count(QStringLiteral("DELETE FROM linemove WHERE linetable=:t AND lineno=:l"),
                  {{QStringLiteral("t"), lineTable}, {QStringLiteral("l"), lineNo}});
    // Returns the number of moves undone; 0 means nothing was logged and nothing changed.
    return moves.size();
}

namespace {
// The columns a record keeps: those the service reads of a header and of a line.
const QStringList& headColumns() {
    // The column list; recordText keeps only the ones the table actually has.
    static const QStringList c = {"intno",  "billdate", "customerintno", "customerid", "customername", "tel",
                                  "persondeal", "balance", "amount", "pay", "deduck", "rest", "pass", "cancel", "djh",
                                  "employeename", "remark", "storename", "hjss", "hjjs", "hjsl", "bankid", "hbzl"};
    return c;
}
const QStringList& lineColumns() {
    static const QStringList c = {"intno",    "mainintno", "spintno",  "sphh",   "spmc",          "spec",         "unit",
                                  "ss",       "sl_s",      "js",       "sl_j",   "sl",            "dj_w",         "dj_n",
                                  "amount",   "deduck",    "pay",      "rest",   "remark",        "billtype",     "billname",
                                  "billdate", "customerintno", "customername", "djh", "pass", "cancel", "bankid", "tvunion",
                                  "rebate",   "hbzl"};
    return c;
}

// "INSERT INTO postedline (headtable, headrowid, linerowid, c1, c2) SELECT 'outlist', :r, rowid, c1, c2
// FROM outdetail WHERE mainintno=:k", made once for each table: the columns it has of the record's.
const QString& recordText(Statements& sql, const QString& headTable, const QString& table, bool lines) {
    // Keyed by "head/table"; each text is built once and then reused for every later call.
    static QHash<QString, QString> made;
    const QString id = headTable + QLatin1Char('/') + table;
    auto it = made.constFind(id);
    if (it != made.constEnd()) return it.value();
    QStringList cols;
    // Columns the table lacks are dropped, so one list serves header and line tables of every
    // family.
    for (const QString& c : lines ? lineColumns() : headColumns())
        if (sql.hasColumn(table, c)) cols << c;
    const QString list = cols.join(QLatin1String(", "));
    // Lines are copied by mainintno=:k in rowid order, each with its own rowid as linerowid. A
    // header is copied by rowid, labelled with its own table name.
    const QString text =
        lines ? QStringLiteral("INSERT INTO postedline (headtable, headrowid, linerowid, %1) SELECT '%2', :r, rowid, %1 FROM %3 "
                               "WHERE mainintno=:k ORDER BY rowid")
                    .arg(list, checkedName(headTable), checkedName(table))
              : QStringLiteral("INSERT INTO postedhead (headtable, headrowid, %1) SELECT '%2', rowid, %1 FROM %2 WHERE rowid=:r")
                    .arg(list, checkedName(table));
    // Returns a reference to the stored text, not to a local copy.
    return *made.insert(id, text);
}
} // namespace

void recordPosted(Statements& sql, const QString& headerTable, const QString& lineTable, qint64 headerRowid, const QString& key) {
    // The header is found by rowid; its lines are found by the key matched against mainintno.
    sql.count(recordText(sql, headerTable, headerTable, false), {{QStringLiteral("r"), headerRowid}});
    sql.count(recordText(sql, headerTable, lineTable, true), {{QStringLiteral("r"), headerRowid}, {QStringLiteral("k"), key}});
}

void forgetPurgedLines(Statements& sql, const QString& headerTable, const QString& lineTable, qint64 headerRowid) {
    // Keeps the snapshot lines whose source line still exists and deletes those whose linerowid is
    // gone from the line table.
    sql.count(QStringLiteral("DELETE FROM postedline WHERE headtable=:t AND headrowid=:r AND NOT EXISTS "
                             "(SELECT 1 FROM %1 WHERE rowid=postedline.linerowid)")
                  .arg(checkedName(lineTable)),
              {{QStringLiteral("t"), headerTable}, {QStringLiteral("r"), headerRowid}});
}

std::optional<PostedDocument> recordedPost(kit::db::Connection& con, const QString& headerTable, qint64 headerRowid, bool withLines) {
    // headrowid is exposed as rowid_ for the reader; the snapshot with the lowest id is used.
    std::optional<Header> h = readHeaderWhere(con, QStringLiteral("SELECT headrowid AS rowid_, * FROM postedhead WHERE headtable=:t "
                                                                  "AND headrowid=:r ORDER BY id LIMIT 1"),
                                              {{QStringLiteral("t"), headerTable}, {QStringLiteral("r"), headerRowid}});
    // No snapshot of that header: none.
    if (!h) return std::nullopt;
    // Without lines, the document carries an empty line list.
    if (!withLines) return PostedDocument{*h, {}};
    PostedDocument d{*h, readLinesWhere(con, QStringLiteral("SELECT linerowid AS rowid_, * FROM postedline WHERE headtable=:t "
                                                            "AND headrowid=:r ORDER BY id"),
                                        {{QStringLiteral("t"), headerTable}, {QStringLiteral("r"), headerRowid}})};
    return d;
}

void dropPosted(Statements& sql, const QString& headerTable, qint64 headerRowid) {
    // Both tables are cleared with the same table name and header rowid.
    const kit::db::Params p{{QStringLiteral("t"), headerTable}, {QStringLiteral("r"), headerRowid}};
    sql.count(QStringLiteral("DELETE FROM postedhead WHERE headtable=:t AND headrowid=:r"), p);
    sql.count(QStringLiteral("DELETE FROM postedline WHERE headtable=:t AND headrowid=:r"), p);
}

} // namespace documents
