#pragma once
// The computation of the summary windows: the journal summary (流水帐) totals a family's posted,
// not reversed lines of a period into totallist and lists them by date; the grouped summary
// (分类汇总) also sums them per item into custtotal. Both may be narrowed to one partner and one
// item. The sums are computed by SQL into this connection's private copies of the scratch
// tables, so two workstations running summaries at once keep their own results.
#include "documents/engine/Period.h"
#include "kit/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace documents {

// A statement and its parameters: what a window's dataset opens to show a result.
struct Listing {
    QString sql;
    kit::db::Params params;
};

// One sum: a column of the scratch table and what is summed into it: a line column, or an
// expression of line columns written in code ("sl*(dj_n-dj_w)": names, numbers, + - * / and
// parentheses only).
struct SumColumn {
    QString target;
    QString source;
};

// What one member of the summary frame computes. Table and column names come from the
// members' descriptions in code, never from input.
struct SummarySpec {
    QString lineTable;                // "in_mdetail"
    QVector<SumColumn> totals;        // journal sums into totallist: hjsl := sum(sl) ...
    QStringList groupedSums;          // line columns summed per item into custtotal (same names)
    QString partnerColumn = QStringLiteral("customerintno");
    QString itemColumn = QStringLiteral("sphh");
    // Further filters: each a line column compared with the text of the same place in
    // SummaryQuery::filters (an empty text filters nothing).
    QStringList filterColumns = {};
    // The columns of one grouped row.
    QStringList groupKeys = {QStringLiteral("spintno"), QStringLiteral("sphh"), QStringLiteral("spmc"), QStringLiteral("unit")};
    // The journal lists the lines of one date by document number, then line number (otherwise
    // in the order they were entered).
    bool tiesByNumber = false;
    // The lines listed filter by SummaryQuery::linesPartner in this column while the totals
    // filter by the partner in partnerColumn (the money summaries); empty: both by the partner.
    QString linesPartnerColumn = {};
    // The partner columns are compared trimmed.
    bool trimmedPartner = false;
    QString currencyColumn;           // the line column of the currency filter; empty: none
};

struct SummaryQuery {
    Period period;
    QString partner;   // partner code; empty: every partner
    QString item;      // item code; empty: every item
    QString currency = {};   // currency (members with a currency filter); empty: every currency
    QStringList filters = {};   // the texts of SummarySpec::filterColumns, in their order
    QString linesPartner = {};  // the partner of the lines listed (members with linesPartnerColumn)
};

class Summary {
public:
    Summary(kit::db::Connection& con, SummarySpec spec);

    // 流水帐: saves the period, refills totallist with the sums of the period's lines and returns
    // the listing of those lines by date. Throws kit::ConvertError for a period without dates.
    Listing journal(const SummaryQuery& query);
    // 分类汇总: the journal's sums, then one summed row per item (spintno, sphh, spmc, unit, or
    // the member's keys) into custtotal; returns the listing of custtotal by item.
    Listing grouped(const SummaryQuery& query);

    // The lines a summary counts: posted, not reversed, not carried forward, in the period,
    // of the partner, item and currency when given, and of the further filters. Parameters :p1
    // (start) and :p2 (the day after the end: whole days are compared), :p3, :p4, :p5 and :f0,
    // :f1 ... lines: the condition of the lines listed (their own partner where the member has one).
    QString condition(const SummaryQuery& query, kit::db::Params* params, bool lines = false) const;

private:
    void totalsInto(const SummaryQuery& query);
    kit::db::Connection& con_;
    SummarySpec spec_;
};

// The scratch tables of summaries and ledgers, private to each connection (TEMP copies made
// when missing).
void ensureScratchTables(kit::db::Connection& con);
// A table or column name of a description: letters, digits and '_' only (kit::Error otherwise).
const QString& sqlName(const QString& name);
// A sum of a description: a column name or an expression of names, numbers, + - * / and
// parentheses (kit::Error otherwise).
const QString& sqlSum(const QString& expression);

} // namespace documents
