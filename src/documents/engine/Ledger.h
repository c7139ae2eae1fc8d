#pragma once
// The partner ledger: every posted, not reversed line of one partner from the line tables of
// several families, filed by date, type code and item into custtotal1, each type's figures
// moved into the columns the ledger shows them in, with a running balance that starts from
// the partner's opening balance. The rows of the chosen period are shown; the earlier rows
// still count in the balance.
//
// A ledger is a description (LedgerSpec): its sources and their columns, its opening row, the
// column moves of each type code and the types that raise the balance. The supplier ledger,
// the carton ledger, the department ledger and the ledgers of customers, processors and
// cash/bank accounts differ only in their descriptions. The whole ledger is computed by one
// statement (a consistent reading even while other workstations post), into this
// connection's private copy of custtotal1.
#include "documents/engine/Period.h"
#include "documents/engine/Summary.h"
#include "kit/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace documents {

// A column of the ledger row and what a source puts into it: a column of the source line, or
// a fixed text (a type code the source does not carry).
struct LedgerColumn {
    QString target;
    QString source;
    QString text;      // used when source is empty
};

struct LedgerSource {
    QString table;                  // "in_mdetail"
    QString partnerColumn;          // the column the partner's code (or name) is matched in, trimmed
    QVector<LedgerColumn> columns;  // ledger columns not listed hold 0 or an empty text
    QStringList nonZero = {};       // only the lines where one of these columns is not 0 ("pay"); empty: every line
    bool withoutCarriedForward = false;   // the carried-forward lines left out
};

// The moves of one type code: the listed columns take, all at once, the value of another
// column of the same row (or 0, or an empty text, when the source is empty), negated where the
// source is written with a leading "-" ("-amount": a return's amount shown below zero). Rows
// file by their columns before the moves.
struct LedgerMove {
    QString type;
    QVector<QPair<QString, QString>> assignments;   // target, source
};

struct LedgerSpec {
    // The partner table, its code column and its opening balance.
    QString partnerTable = QStringLiteral("provider");
    QString partnerCode = QStringLiteral("id");
    QString openingColumn = QStringLiteral("rest");

    QVector<LedgerSource> sources;
    // The opening row's item name ("上期结余"): dated on the first day of the period with an
    // empty type code, it files after every earlier row and before the rows of that day, so
    // its balance is the one at the start of the period. Empty: no opening row.
    QString openingRow;
    // The first row of the period takes this item name instead (the carton ledger). Empty: none.
    QString relabelFirst;
    QVector<LedgerMove> moves;
    // Running balance: rows of these types raise it by amount − deduction − payment, rows of
    // any other type lower it by amount + deduction + payment; carried-forward lines leave it.
    bool balance = true;
    QStringList raising;
    QString carriedForward = QStringLiteral("上期结转");
    // The running balance of a cash or bank account: every row but a carried-forward line adds
    // its money in (amount) and takes off its money out (pay), whatever its type (`raising` is
    // not read).
    bool inLessOut = false;
    // Rows with the same values of these columns (compared exactly) are summed into one row,
    // whatever their dates, at the place and date of the first of them: the columns of
    // groupSums added up, every other column the first row's. Before the moves. Empty: none.
    QStringList groupBy;
    QStringList groupSums;
    // Rows of one date, type code and item filed by their document number (mainintno), then
    // their line number (intno); otherwise by source and entry order.
    bool tiesByNumber = false;
    // Carried-forward rows are shown too (the journal's opening row); otherwise they are not.
    bool showCarriedForward = false;

    // Every column of the ledger row, in the order of custtotal1.
    static const QStringList& rowColumns();
};

struct LedgerQuery {
    Period period;
    QString partner;                 // what the sources' partner column is compared with (trimmed)
    std::optional<double> opening;   // the balance the running balance starts from; none: 0
};

class Ledger {
public:
    Ledger(kit::db::Connection& con, LedgerSpec spec);

    // The partner's opening balance; none when no partner has that code.
    std::optional<double> openingBalance(const QString& code);
    // Saves the period, empties custtotal and custtotal1 and fills custtotal1 in filing order;
    // returns the listing of the rows shown (the period's rows without carried-forward lines,
    // in filing order). Throws kit::ConvertError for a period without dates.
    Listing build(const LedgerQuery& query);

    // The statement that build() runs (for the benchmark and tests).
    QString buildSql() const;

private:
    kit::db::Connection& con_;
    LedgerSpec spec_;
    QString sql_;   // buildSql(), made once
};

} // namespace documents
