#pragma once
// The material stock reports of the material list through one layout, Tfrrmaterial: the
// month report ("月结表"), the year report ("年结表"), the report of the marked materials
// ("打印") and the day report ("日结表").
#include "kit/report/Layout.h"

#include <QString>
#include <memory>

class QWidget;

namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace masterdata::reports {

enum class StockReport { Month, Year, Marked, Day };

// A4 portrait: page header with title, company address and telephone, warehouse label,
// print date and page number; column header and one line per material; no sums.
kit::report::Layout stockLayout();

// Whether the operator may print the material reports (permit3; the administrator always).
bool mayPrintMaterials(app::Tfrdm& dm);

// Posts the list's current row, selects the report's materials into AQmaterial and returns
// the layout filled for the run (title, warehouse label, movement columns). warehouse: the
// text of the list's warehouse search box (the marked-materials report prints it).
std::unique_ptr<kit::report::Report> prepareStockReport(app::Tfrdm& dm, StockReport kind, const QString& warehouse);
// What the list shows after the run: every material again after the month report and the
// report of the marked materials; the report's selection after the year and day reports.
void afterStockReport(app::Tfrdm& dm, StockReport kind);
// The whole run with the modal preview. False when the operator may not print it.
bool runStockReport(app::Tfrdm& dm, StockReport kind, const QString& warehouse, QWidget* parent);

} // namespace masterdata::reports
