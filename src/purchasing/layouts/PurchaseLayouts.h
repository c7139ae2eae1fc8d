#pragma once
// The six print layouts of purchasing, which other subsystems borrow too: one document
// (Tfrrin_mdetail priced, Tfrrin_mdetail2 quantity-only), the lines of a summary with its row
// of totals (Tfrrin_mtotal, Tfrrin_mtotal2) and a partner ledger with running balance and
// column sums (Tfrrprovtotal, Tfrrprovtotal2). A layout holds no logic: it binds to the
// datasets the caller fills (AQoutdetail, AQoutlist, ATcompany, AQtotallist, AQprovider) and
// its named elements are what callers change at run time.
//
// The print functions below build the layout of a caller's print settings over its datasets
// and set the run-time texts; the caller shows the report in the preview.
#include "kit/report/Layout.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kit::db {
class Dataset;
}
namespace kit::report {
class Report;
}

namespace purchasing::layouts {

// The layouts as designed; priced: the priced layout, otherwise its quantity-only twin.
kit::report::Layout documentLayout(bool priced);   // Tfrrin_mdetail / Tfrrin_mdetail2
kit::report::Layout summaryLayout(bool priced);    // Tfrrin_mtotal / Tfrrin_mtotal2
kit::report::Layout ledgerLayout(bool priced);     // Tfrrprovtotal / Tfrrprovtotal2

// The datasets a print reads, by the names the layouts bind to. Null: not used by the layout.
struct PrintDatasets {
    kit::db::Dataset* lines = nullptr;     // AQoutdetail: the rows printed, in their order
    kit::db::Dataset* header = nullptr;    // AQoutlist: the document (document layouts)
    kit::db::Dataset* company = nullptr;   // ATcompany: the heading of every print
    kit::db::Dataset* totals = nullptr;    // AQtotallist: the row of sums (summary layouts)
    kit::db::Dataset* partner = nullptr;   // AQprovider: the ledger's partner (ledger layouts)
};

// What the priced document layout prints of the money.
enum class MoneyOnPrint {
    Shown,       // everything
    RoleA,       // balance, deduction, payment, closing balance, amounts and price print empty
                 // for an operator whose role code is not "A" (receipts, returns, sales returns)
    NoBalance,   // balance, deduction, payment and closing balance left out with their captions
                 // for every operator (purchase orders)
};

// A family's document print settings.
struct DocumentPrint {
    bool priced = true;             // accounting on: the priced layout
    QString documentName;           // "采购入料单": the title is the company name followed by it
    QString partnerCaption;         // "供应商名:"
    QString operatorName;           // printed as the maker (制表人)
    QString operatorRights;         // the operator's role code
    MoneyOnPrint money = MoneyOnPrint::Shown;
    // Further run-time changes of the caller (captions, bindings), before the pages are counted.
    std::function<void(kit::report::Report&)> adjust;
    // The layout pair of another subsystem that names its elements as these do (title QRLabel15,
    // partner caption QRLabel8, maker QRLabel28, page count QRLabel25, money fields QRDBT1 to
    // QRDBT7); unset: Tfrrin_mdetail / Tfrrin_mdetail2.
    std::function<kit::report::Layout(bool priced)> layout;
};

// The document print: the layout over the datasets with its run-time texts, prepared once to
// count its pages (the count goes into reportPageCount and "共  n 页").
std::unique_ptr<kit::report::Report> documentReport(const PrintDatasets& data, const DocumentPrint& print);

// The money elements of the priced document layout that print empty when unbound.
const QStringList& documentMoneyFields();

// "汇总日期从" + start + "到" + end: the period as summary and ledger prints carry it.
QString periodText(const QString& start, const QString& end);

struct SummaryPrint {
    bool priced = true;
    QString title;                  // QRLabel15; empty: as laid out ("采购入料统计单")
    QString period;                 // QRLabel17; empty: as laid out ("汇总日期：")
    std::function<void(kit::report::Report&)> adjust;
};
// The summary print over the rows the summary window shows and its row of sums.
std::unique_ptr<kit::report::Report> summaryReport(const PrintDatasets& data, const SummaryPrint& print);

struct LedgerPrint {
    bool priced = true;
    QString title;                  // QRLabel23; empty: as laid out ("供应商流水帐")
    QString period;                 // QRLabel17; empty: as laid out ("汇总日期：")
    QStringList quantityCaptions;   // QRLabel1, QRLabel24, QRLabel25, QRLabel26; empty: as laid out
    QString partnerCodeCaption;     // QRLabel7; empty: "供应商号:"
    QString partnerNameCaption;     // QRLabel8; empty: "供应商名:"
    std::function<void(kit::report::Report&)> adjust;
};
// The ledger print over the rows the ledger window shows and its partner.
std::unique_ptr<kit::report::Report> ledgerReport(const PrintDatasets& data, const LedgerPrint& print);

} // namespace purchasing::layouts
