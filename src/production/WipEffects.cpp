/*
 * Applies the production floor's work-in-progress effects to one line at a time, and only when a
 * line that names an item is posted. Each effect starts from the row that lineItem builds for the
 * line. It then hands WorkInProgress::move the line table, the line's key, a row look-up, signed
 * amounts and whether a missing row may be appended. The issue adds to sl and ss, the return
 * subtracts from them, and consumption changes sl_j and js for the line's own item and for each
 * row of its formula.
 */
#include "production/WipEffects.h"

#include "documents/engine/Family.h"
#include "documents/engine/Records.h"
#include "production/WorkInProgress.h"

namespace production {

using documents::Amounts;
using documents::Direction;
using documents::EffectContext;
using documents::Line;

QString assemblyRemark() { return QStringLiteral("组合件"); }

namespace {
// The row an appending post makes for the line's own item.
WipItem lineItem(const Line& l) {
    WipItem i;
    i.department = l.customerintno;
    i.departmentName = l.customername;
    i.item = l.spintno;
    i.code = l.sphh;
    i.name = l.spmc;
    i.unit = l.unit;
    i.piecesPerJin = l.sl_s;
    i.type = l.billtype;
    i.typeName = l.billname;
    return i;
}
} // namespace

WipIssue::WipIssue(QString table) : table_(std::move(table)) { documents::checkedName(table_); }

void WipIssue::applyLine(EffectContext& ctx, const Line& line) const {
    // A reversal or a line without an item returns before anything is touched.
    if (ctx.direction != Direction::Post || line.spintno.isEmpty()) return;
    WipItem i = lineItem(line);
    i.remark = issueMark();
    WorkInProgress(ctx.sql, table_).move(ctx.family.lineTable, line.intno, Lookup::Issue, i,
                                 {{QStringLiteral("sl"), line.sl}, {QStringLiteral("ss"), line.ss}}, true);
}

void WipReturn::applyLine(EffectContext& ctx, const Line& line) const {
    if (ctx.direction != Direction::Post || line.spintno.isEmpty()) return;
    // The amounts are negated so the return subtracts. The final false leaves a missing row alone
    // instead of appending one.
    WorkInProgress(ctx.sql).move(ctx.family.lineTable, line.intno, Lookup::Item, lineItem(line),
                                 {{QStringLiteral("sl"), -line.sl}, {QStringLiteral("ss"), -line.ss}}, false);
}

WipConsumption::WipConsumption(Consumption c) : c_(std::move(c)) {
    documents::checkedName(c_.table);
    documents::checkedName(c_.formulaTable);
}

void WipConsumption::applyLine(EffectContext& ctx, const Line& line) const {
    if (ctx.direction != Direction::Post || line.spintno.isEmpty()) return;
    WorkInProgress wip(ctx.sql, c_.table);
    const QString& lineTable = ctx.family.lineTable;
    // The own part runs before the assembly-remark check. A line that is both "T" and marked as an
    // assembly still consumes its own row and skips only its formula.
    if (c_.ownPart && line.tvunion.trimmed() == QLatin1String("T"))
        wip.move(lineTable, line.intno, Lookup::Item, lineItem(line),
                 {{QStringLiteral("sl_j"), c_.sign * line.sl}, {QStringLiteral("js"), c_.sign * line.ss}}, c_.append);
    if (c_.remarkSwitch && line.remark.trimmed() == assemblyRemark()) return;

    struct Row {
        QString materialid, id, name, unit;
        double quantity, quantityp;
    };
    QVector<Row> formula;
    // The formula is read completely into `formula` before any move runs, so no move runs while
    // this query is still stepping. Rows come in rowid order.
    kit::db::Statement& q = ctx.sql.query(QStringLiteral("SELECT materialid, id, materialname, unit, quantity, quantityp FROM %1 "
                                                         "WHERE productid=:p1 ORDER BY rowid")
                                              .arg(c_.formulaTable),
                                          {{QStringLiteral("p1"), line.spintno}});
    while (q.step())
        formula.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toDouble(), q.value(5).toDouble()});
    for (const Row& r : formula) {
        WipItem i = lineItem(line);
        i.item = r.materialid;
        i.code = r.id;
        i.name = r.name;
        i.unit = r.unit;
        i.piecesPerJin = r.quantityp;
        // For example, formula quantity 2 on a line with sl 5 gives sl_j += 10 (times sign).
        const double quantity = r.quantity * line.sl;
        double weight = 0;
        // With LineWeight, quantity 2 and line ss 3 give js += 6. With PiecesPerJin, the 10 above
        // divided by quantityp 4 gives 2.5. A quantityp of 0 leaves the weight at 0, so only the
        // quantity moves.
        if (c_.weight == Consumption::Weight::LineWeight) weight = r.quantity * line.ss;
        else if (r.quantityp != 0) weight = quantity / r.quantityp;
        wip.move(lineTable, line.intno, Lookup::Item, i,
                 {{QStringLiteral("sl_j"), c_.sign * quantity}, {QStringLiteral("js"), c_.sign * weight}}, c_.append);
    }
}

} // namespace production
