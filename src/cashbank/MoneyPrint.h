#pragma once
// The money document layout Tfrrgetdetail: one receipt, payment or transfer with its header,
// one row per line as the lines stand (the carried-forward line first) and its summary. It is
// designed with the receipt's captions; the payment and the transfer relabel it, and the
// transfer binds its fourth and sixth columns and the summary amount to what arrives.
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

kit::report::Layout moneyLayout();   // Tfrrgetdetail as designed

// The document's report over the lines (AQoutdetail), its header (AQoutlist) and the company
// row, relabelled for the family, prepared once to count its pages ("共  n 页").
std::unique_ptr<kit::report::Report> moneyReport(const documents::Family& family, kit::db::Dataset& lines,
                                                 kit::db::Dataset& header, kit::db::Dataset& company,
                                                 const QString& operatorName);

} // namespace cashbank
