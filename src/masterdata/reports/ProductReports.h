#pragma once
// The four prints of the product list: the quotation ("报价单", layout Tfrrproduct) and the
// volume quotation ("打印报价单(材积)", Tfrrproductc) of the marked products, and the month and
// year stock reports ("月报表", "年报表", one layout Tfrrproduct1 titled and bound at run time).
// Each re-points Aqproduct, shows the report in the print preview and afterwards leaves the
// list on every product in table order.
#include "kit/report/Layout.h"

#include <memory>

class QWidget;

namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace masterdata::reports {

enum class ProductReport { Quotation, VolumeQuotation, Month, Year };

// A4 portrait, page header on every page; ruled columns; no sums. The quotation prints its page
// number in a page footer on the last page only, the other two in their page header.
kit::report::Layout quotationLayout();
kit::report::Layout volumeQuotationLayout();
kit::report::Layout productStockLayout();

// Whether the operator may run the print: the quotation and the stock reports need the product
// print right (permit6; the administrator always); the volume quotation is open to everyone.
bool mayPrintProducts(app::Tfrdm& dm, ProductReport kind);

// Posts a pending change of the list's row, selects the report's products into Aqproduct (the
// quotation first stores the volume of every marked product whose three dimensions are not 0)
// and returns the layout filled for the run.
std::unique_ptr<kit::report::Report> prepareProductReport(app::Tfrdm& dm, ProductReport kind);
// The list afterwards: every product in table order ("SELECT * from product").
void afterProductReport(app::Tfrdm& dm);
// The whole run with the modal preview. False when the operator may not print it.
bool runProductReport(app::Tfrdm& dm, ProductReport kind, QWidget* parent);

} // namespace masterdata::reports
