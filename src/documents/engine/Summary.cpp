/*
 * Builds summary SQL over a family's line table from a SummarySpec whose names the constructor
 * checks. condition builds the WHERE text: fixed filters plus optional partner, item, currency and
 * per-column filters, with values bound as p1 to p5 and f0 onward. totalsInto refills
 * temp.totallist with the totals of the matching lines. journal then answers the SQL and
 * parameters that list those lines, and grouped refills temp.custtotal with per-key sums and
 * answers a listing of it. Both of these run totalsInto first, so the totals always belong to the
 * same query as the listing.
 */
#include "documents/engine/Summary.h"

#include "kit/db/Schema.h"
#include "kit/sys/Errors.h"

#include <QRegularExpression>

namespace documents {

const QString& sqlName(const QString& name) {
    // This is stricter than checkedName: a name must start with a letter or "_", so a leading
    // digit throws.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(name).hasMatch()) throw kit::Error(QStringLiteral("无效的表名或列名: %1").arg(name));
    return name;
}

const QString& sqlSum(const QString& expression) {
    // Allows column names, numbers, arithmetic signs, parentheses, dots and spaces. For example
    // "sl*dj_n" passes, while a quote or a semicolon throws.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_.+*/() -]+$"));
    if (!valid.match(expression).hasMatch()) throw kit::Error(QStringLiteral("无效的合计式: %1").arg(expression));
    return expression;
}

void ensureScratchTables(kit::db::Connection& con) {
    // Only the scratch tables not yet present in this connection's temp schema are created.
    static const QStringList tables = {QStringLiteral("totallist"), QStringLiteral("custtotal"), QStringLiteral("custtotal1")};
    QStringList missing;
    for (const QString& t : tables)
        if (!con.scalar(QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type='table' AND name=:p1"), {{QStringLiteral("p1"), t}})
                 .isValid())
            missing << t;
    if (!missing.isEmpty()) kit::db::createTempShadows(con, missing);
}

namespace {
void requireDates(const Period& p) {
    if (!p.start.isValid() || !p.end.isValid()) throw kit::ConvertError(QStringLiteral("汇总日期不是有效日期"));
}
} // namespace

Summary::Summary(kit::db::Connection& con, SummarySpec spec) : con_(con), spec_(std::move(spec)) {
    // Every name is checked here, once, because later methods put these names into SQL text with
    // arg(). The first bad name throws kit::Error.
    sqlName(spec_.lineTable);
    sqlName(spec_.partnerColumn);
    sqlName(spec_.itemColumn);
    if (!spec_.currencyColumn.isEmpty()) sqlName(spec_.currencyColumn);
    for (const SumColumn& c : spec_.totals) {
        sqlName(c.target);
        sqlSum(c.source);
    }
    for (const QString& c : spec_.groupedSums) sqlName(c);
    for (const QString& c : spec_.filterColumns) sqlName(c);
    for (const QString& c : spec_.groupKeys) sqlName(c);
    if (!spec_.linesPartnerColumn.isEmpty()) sqlName(spec_.linesPartnerColumn);
}

QString Summary::condition(const SummaryQuery& q, kit::db::Params* params, bool lines) const {
    // Leaves out carried-forward lines, lines not passed and cancelled lines. A NULL cancel counts
    // as not cancelled.
    QString sql = QStringLiteral("spmc<>'上期结转' AND pass=1 AND (cancel IS NULL OR cancel=0)\n"
                                 "AND billdate>=:p1 AND billdate<:p2");
    params->insert(QStringLiteral("p1"), q.period.start);
    // The upper bound is the day after the end with a strict "<", so lines dated on the end day
    // itself are included.
    params->insert(QStringLiteral("p2"), q.period.end.addDays(1));
    // Only the journal, and only when the spec names a separate partner column for the lines, uses
    // that column with the query's linesPartner value.
    const bool ownPartner = lines && !spec_.linesPartnerColumn.isEmpty();
    const QString partner = (ownPartner ? q.linesPartner : q.partner).trimmed();
    if (!partner.isEmpty()) {
        const QString column = ownPartner ? spec_.linesPartnerColumn : spec_.partnerColumn;
        // With trimmedPartner, the stored value is trimmed before comparing, so padded codes still
        // match the trimmed input.
        sql += QStringLiteral("\nAND %1=:p3").arg(spec_.trimmedPartner ? QStringLiteral("trim(%1)").arg(column) : column);
        params->insert(QStringLiteral("p3"), partner);
    }
    if (!q.item.trimmed().isEmpty()) {
        sql += QStringLiteral("\nAND %1=:p4").arg(spec_.itemColumn);
        params->insert(QStringLiteral("p4"), q.item.trimmed());
    }
    if (!spec_.currencyColumn.isEmpty() && !q.currency.trimmed().isEmpty()) {
        sql += QStringLiteral("\nAND %1=:p5").arg(spec_.currencyColumn);
        params->insert(QStringLiteral("p5"), q.currency.trimmed());
    }
    // Filters pair with filterColumns by position, and any extra on either side is ignored. A
    // blank filter is skipped but keeps its index, so the bound names can be, for example, f0 and
    // f2.
    for (int i = 0; i < spec_.filterColumns.size() && i < q.filters.size(); ++i) {
        if (q.filters[i].trimmed().isEmpty()) continue;
        sql += QStringLiteral("\nAND %1=:f%2").arg(spec_.filterColumns[i]).arg(i);
        params->insert(QStringLiteral("f%1").arg(i), q.filters[i].trimmed());
    }
    return sql;
}

void Summary::totalsInto(const SummaryQuery& q) {
    requireDates(q.period);
    savePeriod(con_, q.period);
    ensureScratchTables(con_);
    QStringList targets, sums;
    for (const SumColumn& c : spec_.totals) {
        targets << c.target;
        // SQLite's total() answers 0.0 rather than NULL when no line matches, so the totals row is
        // never NULL.
        sums << QStringLiteral("total(%1)").arg(c.source);
    }
    kit::db::Params params;
    const QString where = condition(q, &params);
    // The table is cleared before each fill, so it holds only this query's totals.
    con_.execRaw(QStringLiteral("DELETE FROM temp.totallist"));
    con_.execCount(QStringLiteral("INSERT INTO temp.totallist (%1)\nSELECT %2 FROM %3 WHERE\n%4")
                  .arg(targets.join(QLatin1Char(',')), sums.join(QLatin1Char(',')), spec_.lineTable, where),
              params);
}

Listing Summary::journal(const SummaryQuery& q) {
    totalsInto(q);
    Listing l;
    const QString where = condition(q, &l.params, true);
    l.sql = QStringLiteral("SELECT * FROM %1 WHERE\n%2\nORDER BY billdate, %3")
                .arg(spec_.lineTable, where, spec_.tiesByNumber ? QStringLiteral("mainintno, intno, rowid") : QStringLiteral("rowid"));
    return l;
}

Listing Summary::grouped(const SummaryQuery& q) {
    totalsInto(q);
    // The keys serve both as inserted columns and as the GROUP BY list; %1 appears twice in the
    // statement below.
    const QString keys = spec_.groupKeys.join(QLatin1Char(','));
    QStringList sums;
    for (const QString& c : spec_.groupedSums) sums << QStringLiteral("total(%1)").arg(c);
    kit::db::Params params;
    const QString where = condition(q, &params);
    con_.execRaw(QStringLiteral("DELETE FROM temp.custtotal"));
    con_.execCount(QStringLiteral("INSERT INTO temp.custtotal (%1,%2)\nSELECT %1,%3 FROM %4 WHERE\n%5\nGROUP BY %1")
                  .arg(keys, spec_.groupedSums.join(QLatin1Char(',')), sums.join(QLatin1Char(',')), spec_.lineTable, where),
              params);
    // The listing reads the freshly filled temp table, so it needs no parameters.
    return {QStringLiteral("SELECT * FROM custtotal ORDER BY spintno, rowid"), {}};
}

} // namespace documents
