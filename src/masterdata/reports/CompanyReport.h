#pragma once
// A report over a list's dataset with the company row (ATcompany) that the headings print.
#include "kit/report/Layout.h"

#include <memory>

namespace kit::db {
class Dataset;
}
namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace masterdata::reports {

// The report of layout over ds and the company row, opened when it is closed.
std::unique_ptr<kit::report::Report> companyReport(app::Tfrdm& dm, kit::report::Layout layout, kit::db::Dataset& ds);

} // namespace masterdata::reports
