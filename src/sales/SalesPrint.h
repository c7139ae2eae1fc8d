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

namespace kit::report {
class Report;
}

namespace sales {

kit::report::Layout documentLayout(bool priced);   // Tfrroutdetail / Tfrroutdetail2

// The partner caption of each layout: "客户名称:" (priced) and "  客户名:" (quantity-only).
QString partnerCaption(bool priced);

// A sales document as the frame prints it: the layout the accounting switch chose, the title
// (company name and the family's document name), the partner caption, the maker, the money
// rule of the family (a return's money prints empty for an operator whose role is not "A") and,
// for a family that prints no cartons (samples), the carton fields unbound and their total's
// caption emptied on the priced layout; prepared once to count its pages.
std::unique_ptr<kit::report::Report> documentReport(const documents::DocumentPrintJob& job);

} // namespace sales
