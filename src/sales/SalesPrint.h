#pragma once
// The two print layouts of one sales document (sales, sales returns, samples): the priced
// Tfrroutdetail and the quantity-only Tfrroutdetail2, A4 portrait with 10 mm margins. A layout
// holds no logic: it binds to the line dataset (AQoutdetail, the document's lines without a
// carried-forward line), the header (AQoutlist) and the company row (ATcompany), and callers
// reach its named elements: the title QRLabel15, the partner caption QRLabel8, the page count
// QRLabel25, the maker QRLabel28, the money fields QRDBT1 to QRDBT7 (header balance, amount,
// deduction, payment, closing balance; line price and amount), the carton fields QRDBT8,
// QRDBT9 (line cartons and pieces per carton), QRDBT10 (header cartons) and its caption QRLab10.
#include "documents/DocumentPrint.h"
#include "kit/report/Layout.h"

#include <QString>
#include <memory>

namespace kit::db {
class Dataset;
}
namespace kit::report {
class Report;
}

namespace sales {

kit::report::Layout documentLayout(bool priced);   // Tfrroutdetail / Tfrroutdetail2

// The partner caption of each layout: "客户名称:" (priced) and "  客户名:" (quantity-only).
QString partnerCaption(bool priced);

// A sales document as the frame prints it: the layout the accounting switch chose, the title
// (company name and the family's document name), the partner caption, the maker, the money
// rule of the family (a return's money prints empty for an operator whose role is not "A");
// prepared once to count its pages. A family's own changes (samples: no cartons on the priced
// layout) are its print adjustment.
std::unique_ptr<kit::report::Report> documentReport(const documents::DocumentPrintJob& job);

// The summary layouts of the sales summaries, A4 portrait with 10 mm margins: Tfrrouttotal
// (with money) and Tfrrouttotal2 (quantities), the rows of AQoutdetail (journal lines or grouped
// rows) and the totals row of AQtotallist; named: the period QRLabel3, the title QRLabel15.
kit::report::Layout summaryLayout(bool priced);
// The customer statement's layouts: Tfrrcusttotal (with money, A4 landscape) and
// Tfrrcusttotal2 (quantities, A4 portrait), the rows of AQoutdetail and the customer of
// Aqcustomer; named: the period QRLabel17. No page footer.
kit::report::Layout statementLayout(bool priced);

// The datasets a summary or statement print reads.
struct SummaryDatasets {
    kit::db::Dataset* lines = nullptr;      // AQoutdetail
    kit::db::Dataset* totals = nullptr;     // AQtotallist (summaries)
    kit::db::Dataset* customer = nullptr;   // Aqcustomer (the statement)
    kit::db::Dataset* company = nullptr;    // ATcompany
};
// A summary's print: the layout, the member's title and the period text.
std::unique_ptr<kit::report::Report> summaryReport(const SummaryDatasets& data, bool priced, const QString& title,
                                                   const QString& period);
// The statement's print: the layout and the period text.
std::unique_ptr<kit::report::Report> statementReport(const SummaryDatasets& data, bool priced, const QString& period);

} // namespace sales
