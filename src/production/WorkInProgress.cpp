/*
 * Finds and changes the rows of one held-stock table for the posting steps of the production
 * floor, through the caller's Statements. move chooses the issue or the item look-up. Both take
 * the matching row with the lowest rowid and pass it through keyed, which gives a row with no
 * intno a fresh one. When no row matches and the step may append, append inserts a row that holds
 * the step's amounts, and the move is recorded under that row's key.
 */
#include "production/WorkInProgress.h"

#include "documents/engine/Numbers.h"
#include "documents/engine/Records.h"

#include <QStringList>

namespace production {

using documents::Amounts;
using documents::checkedName;

QString issueMark() { return QStringLiteral("比较"); }

WorkInProgress::WorkInProgress(documents::Statements& sql, QString table)
    : sql_(sql),
      table_(std::move(table)),
      issueSql_(QStringLiteral("SELECT rowid, intno FROM %1 WHERE customerintno=:p1 AND billtype=:p2 AND spintno=:p3 "
                               "ORDER BY rowid LIMIT 1")
                    .arg(checkedName(table_))),
      // The oldest row: the first the post of an earlier version would have met.
      itemSql_(QStringLiteral("SELECT rowid, intno FROM %1 WHERE customerintno=:p1 AND spintno=:p2 ORDER BY rowid LIMIT 1").arg(table_)) {}

// Reads at most one row from a statement the caller has already bound, and returns nothing when
// the step yields no row. The statement is reset before the UPDATE below runs.
std::optional<WipRow> WorkInProgress::keyed(kit::db::Statement& found) {
    if (!found.step()) return std::nullopt;
    WipRow r{found.int64(0), found.value(1).toString()};
    found.reset();
    if (r.key.isEmpty()) {
        // A row of a file from before the rows had keys: it gets one now, so that the record
        // of this post names it.
        r.key = documents::nextLineNumber(sql_.connection(), table_);
        sql_.count(QStringLiteral("UPDATE %1 SET intno=:k WHERE rowid=:r").arg(table_),
                   {{QStringLiteral("k"), r.key}, {QStringLiteral("r"), r.rowid}});
    }
    return r;
}

std::optional<WipRow> WorkInProgress::issueRow(const QString& department, const QString& type, const QString& item) {
    kit::db::Statement& st = sql_.prepared(issueSql_);
    st.bindText(0, department);
    st.bindText(1, type);
    st.bindText(2, item);
    return keyed(st);
}

std::optional<WipRow> WorkInProgress::itemRow(const QString& department, const QString& item) {
    kit::db::Statement& st = sql_.prepared(itemSql_);
    st.bindText(0, department);
    st.bindText(1, item);
    return keyed(st);
}

WipRow WorkInProgress::append(const WipItem& i, const Amounts& amounts) {
    const QString key = documents::nextLineNumber(sql_.connection(), table_);
    QStringList cols = {"intno", "customerintno", "customername", "spintno", "sphh", "spmc",
                        "unit",  "sl_s",          "billtype",     "billname", "djh"};
    QStringList marks;
    for (const QString& c : cols) marks << QLatin1Char(':') + c;
    kit::db::Params p{{QStringLiteral("intno"), key},       {QStringLiteral("customerintno"), i.department},
                      {QStringLiteral("customername"), i.departmentName},
                      {QStringLiteral("spintno"), i.item},  {QStringLiteral("sphh"), i.code},
                      {QStringLiteral("spmc"), i.name},     {QStringLiteral("unit"), i.unit},
                      {QStringLiteral("sl_s"), i.piecesPerJin},
                      {QStringLiteral("billtype"), i.type}, {QStringLiteral("billname"), i.typeName},
                      {QStringLiteral("djh"), i.remark}};
    // The amounts become extra columns, bound in order as a0, a1 and so on. For example, amounts
    // {(sl, 5), (ss, 2.5)} add columns sl and ss with marks :a0 and :a1 and values 5 and 2.5. The
    // column names go through checkedName because they are pasted into the SQL text.
    for (int n = 0; n < amounts.size(); ++n) {
        cols << checkedName(amounts[n].first);
        marks << QStringLiteral(":a%1").arg(n);
        p.insert(QStringLiteral("a%1").arg(n), amounts[n].second);
    }
    const qint64 rowid = sql_.insert(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), p);
    return {rowid, key};
}

bool WorkInProgress::move(const QString& lineTable, const QString& lineNo, Lookup lookup, const WipItem& item,
                          const Amounts& amounts, bool append) {
    // Issue also matches the line's type code. Item takes the department's row of the material
    // whatever its type.
    const std::optional<WipRow> row =
        lookup == Lookup::Issue ? issueRow(item.department, item.type, item.item) : itemRow(item.department, item.item);
    if (row) {
        documents::moveRow(sql_, lineTable, lineNo, table_, row->rowid, row->key, amounts);
        return true;
    }
    if (!append) return false;
    const WipRow made = this->append(item, amounts);
    // The inserted row already holds the amounts. This records them against the posted line under
    // the new key, so that a reversal can find what the post added.
    documents::recordMoves(sql_, lineTable, lineNo, table_, made.key, amounts);
    return true;
}

} // namespace production
