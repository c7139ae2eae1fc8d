#pragma once
// The print layouts of cash and bank.
//
// Tfrrgetdetail: one receipt, payment or transfer with its header, one row per line as the
// lines stand (the carried-forward line first) and its summary. It is designed with the
// receipt's captions; the payment and the transfer relabel it, and the transfer binds its
// fourth and sixth columns and the summary amount to what arrives.
//
// Tfrrgettotal: the lines of a money summary with the totals of its row of sums.
//
// Tfrrbanktotal: the journal of one cash or bank account, with the balance after its last row.
#include "kit/report/Layout.h"

#include <QString>
#include <memory>

namespace kit::db {
class Dataset;
}
namespace kit::report {
class Report;
}
namespace documents {
struct Family;
}

namespace cashbank {

kit::report::Layout moneyLayout();          // Tfrrgetdetail as designed
kit::report::Layout moneySummaryLayout();   // Tfrrgettotal as designed
kit::report::Layout journalLayout();        // Tfrrbanktotal as designed

// The document's report over the lines (AQoutdetail), its header (AQoutlist) and the company
// row, relabelled for the family, prepared once to count its pages ("共  n 页").
std::unique_ptr<kit::report::Report> moneyReport(const documents::Family& family, kit::db::Dataset& lines,
                                                 kit::db::Dataset& header, kit::db::Dataset& company,
                                                 const QString& operatorName);

// A money summary's print over its lines (AQoutdetail), its row of sums (AQtotallist) and the
// company row: the title, the period and, where given, the amount and partner captions.
struct MoneySummaryPrint {
    QString title;              // QRLabel7: the company name followed by the summary's name
    QString period;             // QRLabel8
    QString amountCaption;      // QRLabel6; empty: as laid out ("付款金额")
    QString partnerCaption;     // QRLabel1; empty: as laid out ("客户名称")
};
std::unique_ptr<kit::report::Report> moneySummaryReport(kit::db::Dataset& lines, kit::db::Dataset& totals,
                                                        kit::db::Dataset& company, const MoneySummaryPrint& print);

// The journal's print over the rows it shows (AQoutdetail) and the company row; nothing is set
// at run time.
std::unique_ptr<kit::report::Report> journalReport(kit::db::Dataset& lines, kit::db::Dataset& company);

} // namespace cashbank
