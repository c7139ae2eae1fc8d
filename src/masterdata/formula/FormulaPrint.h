#pragma once
// The formula print Tfrrdirections: the rows of the open formula (AQdirections) under the
// owner's code and name.
#include "kit/report/Layout.h"

#include <memory>

namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace masterdata::formula {

// A4 portrait: page header with the title, the product's code and name and the print date;
// column header and one line per formula row; no sums, no page numbers.
kit::report::Layout formulaLayout();

// The print of the open formula for a mode: 7 binds the header to Aqproduct (sphh, spmc),
// 8 to AQmaterial (id, name) with the captions "半成品号:" / "半成品名:" and the title
// "半成品-材料配方单".
std::unique_ptr<kit::report::Report> formulaReport(app::Tfrdm& dm, int mode);

} // namespace masterdata::formula
