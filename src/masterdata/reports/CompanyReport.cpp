/*
 * Builds a report over a list's dataset and the company row, opening ATcompany first when it is
 * closed so the page headings can read it.
 */
#include "masterdata/reports/CompanyReport.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"

namespace masterdata::reports {

std::unique_ptr<kit::report::Report> companyReport(app::Tfrdm& dm, kit::report::Layout layout, kit::db::Dataset& ds) {
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();
    auto r = std::make_unique<kit::report::Report>(std::move(layout));
    r->setDataset(ds);
    r->setDataset(*dm.ATcompany);
    return r;
}

} // namespace masterdata::reports
