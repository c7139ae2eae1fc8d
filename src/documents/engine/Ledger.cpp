/*
 * Builds and runs the partner-ledger statement. The constructor checks every table, column and
 * ledger-column name the spec puts into SQL text, then builds the statement once into sql_.
 * build() binds the parameters that text names (p1, partner, openrow, tI_K, mI, carried, opening,
 * rI) and fills temp.custtotal1 inside one transaction. It can then relabel the period's first
 * row, and returns a Listing that reads the period back in rowid order. A parameter added in
 * buildSql must also be bound in build, and the reverse.
 */
#include "documents/engine/Ledger.h"

#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"

#include <QHash>
#include <QSqlQuery>

namespace documents {

namespace {

// Columns whose empty value is an empty text; every other column except billdate is numeric and
// empties to 0.
bool isText(const QString& column) {
    static const QStringList texts = {QStringLiteral("billtype"), QStringLiteral("billname"), QStringLiteral("djh"),
                                      QStringLiteral("sphh"),     QStringLiteral("spmc"),     QStringLiteral("unit"),
                                      QStringLiteral("remark"),   QStringLiteral("customername"), QStringLiteral("bankid")};
    return texts.contains(column);
}

// The empty value of a ledger column.
QString emptyValue(const QString& column) {
    // An unmapped date is NULL. SQLite sorts NULL first in ascending order, and the listing's
    // billdate range never matches it.
    if (column == QLatin1String("billdate")) return QStringLiteral("NULL");
    return isText(column) ? QStringLiteral("''") : QStringLiteral("0");
}

// Filing order: date, type code, item, then the order of the sources and of their lines (or
// the document and line numbers). Rows are numbered in it (pos) before grouping and moves, so
// they file by what their lines hold.
QString filingOrder(bool byNumber) {
    // NOCASE keeps case differences in type codes and items from splitting the order. The opening
    // row's empty type code and src 0 file it first among the rows of its date.
    return byNumber ? QStringLiteral("billdate, billtype COLLATE NOCASE, sphh COLLATE NOCASE, doc, lineno, src, seq")
                    : QStringLiteral("billdate, billtype COLLATE NOCASE, sphh COLLATE NOCASE, src, seq");
}

// The column a move takes its value from, and whether it is negated ("-amount").
QString moveSource(const QString& source) { return source.startsWith(QLatin1Char('-')) ? source.mid(1) : source; }

} // namespace

// The order here is the INSERT column list and the SELECT order, and buildSql finds "rest" by its
// index in it.
const QStringList& LedgerSpec::rowColumns() {
    static const QStringList c = {"billdate", "billtype", "billname", "djh",    "sphh",   "spmc", "unit",
                                  "sl",       "ss",       "sl_s",     "sl_j",   "js",     "dj_n", "amount",
                                  "deduck",   "pay",      "rest",     "remark", "customername", "bankid"};
    return c;
}

// Every name that goes into the statement text passes through sqlName or ledgerColumn before
// buildSql, so the spec is checked once, when the ledger is made.
Ledger::Ledger(kit::db::Connection& con, LedgerSpec spec) : con_(con), spec_(std::move(spec)) {
    sqlName(spec_.partnerTable);
    sqlName(spec_.partnerCode);
    sqlName(spec_.openingColumn);
    const QStringList& cols = LedgerSpec::rowColumns();
    auto ledgerColumn = [&](const QString& c) {
        // A target, group column or move column outside rowColumns throws kit::Error with that
        // column's name.
        if (!cols.contains(c)) throw kit::Error(QStringLiteral("帐页没有列 %1").arg(c));
    };
    for (const LedgerSource& s : spec_.sources) {
        sqlName(s.table);
        sqlName(s.partnerColumn);
        for (const LedgerColumn& c : s.columns) {
            ledgerColumn(c.target);
            // A fixed-text column has no source name to check; its text is bound as a parameter.
            if (!c.source.isEmpty()) sqlName(c.source);
        }
        for (const QString& c : s.nonZero) sqlName(c);
    }
    for (const QString& c : spec_.groupBy) ledgerColumn(c);
    for (const QString& c : spec_.groupSums) ledgerColumn(c);
    for (const LedgerMove& m : spec_.moves)
        for (const auto& a : m.assignments) {
            ledgerColumn(a.first);
            // A move source is checked without its leading "-"; an empty source stands for the
            // column's empty value.
            if (!a.second.isEmpty()) ledgerColumn(moveSource(a.second));
        }
    sql_ = buildSql();
}

// The code is bound, not put into the text. With no matching row the result is none; with several,
// the first row read is used.
std::optional<double> Ledger::openingBalance(const QString& code) {
    QSqlQuery q = con_.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3=:p1").arg(spec_.openingColumn, spec_.partnerTable, spec_.partnerCode),
                            {{QStringLiteral("p1"), code}});
    if (!q.next()) return std::nullopt;
    return q.value(0).toDouble();
}

QString Ledger::buildSql() const {
    const QStringList& cols = LedgerSpec::rowColumns();
    const QString order = filingOrder(spec_.tiesByNumber);
    // The document and line numbers of a row where ties are filed by them.
    auto numbers = [this](const QString& doc, const QString& line) {
        // The opening row has no document, so it gets '' for both numbers.
        return spec_.tiesByNumber ? QStringLiteral(", %1 AS doc, %2 AS lineno").arg(doc, line) : QString();
    };
    QStringList parts;
    // The opening row is dated on the period's first day (:p1) and named by :openrow, with src 0
    // and seq 0; every other column is empty.
    if (!spec_.openingRow.isEmpty()) {
        QStringList v;
        for (const QString& c : cols) {
            if (c == QLatin1String("billdate")) v << QStringLiteral(":p1 AS billdate");
            else if (c == QLatin1String("spmc")) v << QStringLiteral(":openrow AS spmc");
            else v << emptyValue(c) + QStringLiteral(" AS ") + c;
        }
        parts << QStringLiteral("SELECT %1, 0 AS src, 0 AS seq%2").arg(v.join(QStringLiteral(", ")), numbers(QStringLiteral("''"), QStringLiteral("''")));
    }
    for (int i = 0; i < spec_.sources.size(); ++i) {
        const LedgerSource& s = spec_.sources[i];
        QStringList v;
        for (const QString& c : cols) {
            QString expr = emptyValue(c);
            // If two mappings target the same column, the later one wins.
            for (int k = 0; k < s.columns.size(); ++k) {
                const LedgerColumn& m = s.columns[k];
                if (m.target != c) continue;
                // A fixed text becomes a parameter named by source and column index: source 1,
                // column 2 gives :t1_2, which build binds to that column's text.
                expr = m.source.isEmpty() ? QStringLiteral(":t%1_%2").arg(i).arg(k) : m.source;
            }
            v << expr + QStringLiteral(" AS ") + c;
        }
        // Only passed, not cancelled lines count. The partner column is trimmed and compared
        // case-insensitively with :partner, which build trims too.
        QString where = QStringLiteral("pass=1 AND cancel=0 AND trim(%1) COLLATE NOCASE=:partner").arg(s.partnerColumn);
        // nonZero {"pay","deduck"} gives " AND (pay<>0 OR deduck<>0)".
        if (!s.nonZero.isEmpty()) where += QStringLiteral(" AND (%1<>0)").arg(s.nonZero.join(QStringLiteral("<>0 OR ")));
        if (s.withoutCarriedForward) where += QStringLiteral(" AND spmc<>:carried");
        // src is the source's position plus one, so ties between sources file in spec order. seq
        // is the line's rowid, which is entry order within a table.
        parts << QStringLiteral("SELECT %1, %2 AS src, rowid AS seq%3 FROM %4\nWHERE %5")
                     .arg(v.join(QStringLiteral(", ")))
                     .arg(i + 1)
                     .arg(numbers(QStringLiteral("mainintno"), QStringLiteral("intno")), s.table, where);
    }
    // UNION ALL keeps identical lines from different sources as separate rows.
    const QString union_ = parts.join(QStringLiteral("\nUNION ALL\n"));
    // Grouped: the rows numbered in filing order, then the first row of each group with the
    // group's sums, at the first row's place.
    QString rows = QStringLiteral("SELECT *, row_number() OVER (ORDER BY %1) AS pos FROM (\n%2\n)").arg(order, union_);
    if (!spec_.groupBy.isEmpty()) {
        QStringList keys, sums, picked;
        // BINARY makes group keys compare exactly, unlike the NOCASE filing order.
        for (const QString& c : spec_.groupBy) keys << c + QStringLiteral(" COLLATE BINARY");
        const QString over = QStringLiteral("OVER (PARTITION BY %1)").arg(keys.join(QStringLiteral(", ")));
        // Each summed column gets its group total as g_<column> on every row of the group.
        for (const QString& c : spec_.groupSums) sums << QStringLiteral("sum(%1) %2 AS g_%1").arg(c, over);
        for (const QString& c : cols) picked << (spec_.groupSums.contains(c) ? QStringLiteral("g_%1 AS %1").arg(c) : c);
        // nth=1 keeps the group's row with the lowest pos, which is its first in filing order; pos
        // is carried out so the grouped rows can still be ordered by it.
        rows = QStringLiteral("SELECT %1, pos FROM (SELECT *, row_number() OVER (PARTITION BY %2 ORDER BY pos) AS nth, %3 FROM (%4))\n"
                              "WHERE nth=1")
                   .arg(picked.join(QStringLiteral(", ")), keys.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), rows);
    }
    // The moves of each type, all columns of a row at once, and the running balance over the
    // moved figures, in one reading of the rows: the balance sums in filing order (or in the
    // order of the grouped rows), so the rows are sorted once. The rows' own columns are
    // named through their alias, so the order is that of the rows before the moves.
    QStringList moved;
    // Keeps each column's moved expression so the balance can be computed from the moved figures.
    QHash<QString, QString> movedExpr;
    for (const QString& c : cols) {
        QStringList whens;
        // Move 0 with assignment ("sl_j", "-sl") adds "WHEN :m0 THEN -(r.sl)" to the sl_j
        // expression.
        for (int i = 0; i < spec_.moves.size(); ++i)
            for (const auto& a : spec_.moves[i].assignments)
                if (a.first == c)
                    whens << QStringLiteral("WHEN :m%1 THEN %2")
                                 .arg(i)
                                 .arg(a.second.isEmpty()                      ? emptyValue(c)
                                      : a.second.startsWith(QLatin1Char('-')) ? QStringLiteral("-(r.%1)").arg(moveSource(a.second))
                                                                              : QStringLiteral("r.") + a.second);
        // The CASE tests r.billtype, the row's value before any move, and every THEN reads r.*, so
        // all of a row's moves see the unmoved values. Columns no move targets are copied as they
        // are.
        const QString e = whens.isEmpty() ? QStringLiteral("r.") + c
                                          : QStringLiteral("CASE r.billtype %1 ELSE r.%2 END").arg(whens.join(QLatin1Char(' ')), c);
        movedExpr.insert(c, e);
        moved << e + QStringLiteral(" AS ") + c;
    }
    // Ungrouped, each filing-order term is prefixed with "r.". Splitting on ", " works because no
    // term contains one. Grouped rows use their saved pos.
    const QString by = spec_.groupBy.isEmpty() ? QStringLiteral("r.") + order.split(QStringLiteral(", ")).join(QStringLiteral(", r."))
                                               : QStringLiteral("r.pos");
    if (spec_.balance) {
        // The parentheses keep a CASE or a negation intact inside the arithmetic.
        auto m = [&](const char* c) { return QStringLiteral("(%1)").arg(movedExpr.value(QString::fromLatin1(c))); };
        QString change;
        if (spec_.inLessOut) {
            change = QStringLiteral("%1-%2").arg(m("amount"), m("pay"));
        } else {
            QStringList raise;
            for (int i = 0; i < spec_.raising.size(); ++i) raise << QStringLiteral(":r%1").arg(i);
            // With no raising types the test is 0, so every row lowers the balance.
            const QString raises =
                raise.isEmpty() ? QStringLiteral("0") : QStringLiteral("%1 IN (%2)").arg(m("billtype"), raise.join(QLatin1Char(',')));
            // A raising row with amount 100, deduction 5 and payment 20 adds 75; any other row
            // with the same figures subtracts 125.
            change = QStringLiteral("CASE WHEN %1 THEN %2-%3-%4 ELSE -(%2+%3+%4) END").arg(raises, m("amount"), m("deduck"), m("pay"));
        }
        // The running sum replaces the rest column. Carried-forward rows add 0 but still show the
        // balance. ROWS gives rows with equal sort keys their own running totals, where the
        // default RANGE frame would give them one shared total.
        moved[cols.indexOf(QStringLiteral("rest"))] =
            QStringLiteral("coalesce(:opening, 0) + sum(CASE WHEN %1=:carried THEN 0 ELSE %2 END)\n"
                           "  OVER (ORDER BY %3 ROWS UNBOUNDED PRECEDING)")
                .arg(m("spmc"), change, by);
    }
    // The ORDER BY makes custtotal1's rowids follow filing order; the listing and the relabel
    // update rely on that order.
    return QStringLiteral("INSERT INTO temp.custtotal1 (%1)\nSELECT %2\nFROM (\n%3\n) AS r\nORDER BY %4")
        .arg(cols.join(QStringLiteral(", ")), moved.join(QStringLiteral(", ")), spec_.groupBy.isEmpty() ? union_ : rows, by);
}

Listing Ledger::build(const LedgerQuery& q) {
    // Both dates must be valid before anything is saved or emptied.
    if (!q.period.start.isValid() || !q.period.end.isValid())
        throw kit::ConvertError(QStringLiteral("汇总日期不是有效日期"));
    savePeriod(con_, q.period);
    ensureScratchTables(con_);
    // Emptied and filled in one transaction: the copy is never left half filled.
    kit::db::Transaction tx(con_);
    // custtotal is emptied along with custtotal1, in the same transaction.
    con_.emptyTable(QStringLiteral("temp.custtotal"));
    con_.emptyTable(QStringLiteral("temp.custtotal1"));

    kit::db::Params p;
    p.insert(QStringLiteral("p1"), q.period.start);
    // Trimmed to match the trim() applied to the partner column.
    p.insert(QStringLiteral("partner"), q.partner.trimmed());
    // :openrow appears in the text only when there is an opening row, so it is bound only then.
    if (!spec_.openingRow.isEmpty()) p.insert(QStringLiteral("openrow"), spec_.openingRow);
    for (int i = 0; i < spec_.sources.size(); ++i)
        for (int k = 0; k < spec_.sources[i].columns.size(); ++k)
            if (spec_.sources[i].columns[k].source.isEmpty())
                p.insert(QStringLiteral("t%1_%2").arg(i).arg(k), spec_.sources[i].columns[k].text);
    for (int i = 0; i < spec_.moves.size(); ++i) p.insert(QStringLiteral("m%1").arg(i), spec_.moves[i].type);
    // Always bound, because sources without carried-forward lines use it even when there is no
    // balance.
    p.insert(QStringLiteral("carried"), spec_.carriedForward);
    if (spec_.balance) {
        // No opening balance given: the running balance starts from 0.
        p.insert(QStringLiteral("opening"), q.opening ? QVariant(*q.opening) : QVariant(0.0));
        for (int i = 0; i < spec_.raising.size(); ++i) p.insert(QStringLiteral("r%1").arg(i), spec_.raising[i]);
    }
    con_.execCount(sql_, p);

    // The range is half open, ending the day after the period's end, so rows at any time on the
    // last day are included.
    const kit::db::Params range{{QStringLiteral("p1"), q.period.start}, {QStringLiteral("p2"), q.period.end.addDays(1)}};
    // The lowest rowid in the range is the period's first row in filing order.
    if (!spec_.relabelFirst.isEmpty()) {
        kit::db::Params rp = range;
        rp.insert(QStringLiteral("p3"), spec_.relabelFirst);
        con_.execCount(QStringLiteral("UPDATE temp.custtotal1 SET spmc=:p3 WHERE rowid=(SELECT min(rowid) FROM temp.custtotal1 "
                                 "WHERE billdate>=:p1 AND billdate<:p2)"),
                  rp);
    }
    tx.commit();
    Listing l;
    l.params = range;
    if (spec_.showCarriedForward) {
        l.sql = QStringLiteral("SELECT * FROM custtotal1 WHERE billdate>=:p1 AND billdate<:p2 ORDER BY rowid");
        return l;
    }
    // Carried-forward rows are filtered only when the listing is read; custtotal1 keeps them, and
    // their balances.
    l.params.insert(QStringLiteral("p3"), spec_.carriedForward);
    l.sql = QStringLiteral("SELECT * FROM custtotal1 WHERE spmc<>:p3 AND billdate>=:p1 AND billdate<:p2 ORDER BY rowid");
    return l;
}

} // namespace documents
