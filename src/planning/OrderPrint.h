#pragma once
// The print of a customer order, Tfrrplandetail (A4 portrait): the order header (AQplanlist) in
// the page header under the title, one row per order line (Aqplandetail).
#include "kit/report/Layout.h"

#include <memory>

namespace kit::report {
class Report;
}
namespace kit::db {
class Dataset;
}

namespace planning {

kit::report::Layout orderLayout();

// The order as the datasets hold it (no refresh, no page count, no operator name): the lines
// (Aqplandetail), the header row (AQplanlist) and the company row; the title is the trimmed
// company name followed by "定货单".
std::unique_ptr<kit::report::Report> orderReport(kit::db::Dataset& lines, kit::db::Dataset& header, kit::db::Dataset& company);

} // namespace planning
