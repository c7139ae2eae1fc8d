/*
 * Fills the material list's command table with callbacks for the four stock reports, the
 * semi-finished formula, the products that use a material and supplier prices. Each callback looks
 * up the data module only when it runs, so registration needs no module yet.
 */
#include "masterdata/formula/Registration.h"

#include "app/DataModule.h"
#include "kit/sys/Errors.h"
#include "masterdata/formula/FormulaWindows.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/pricing/PricingWindows.h"
#include "masterdata/reports/StockReports.h"

#include <QComboBox>

namespace masterdata {

namespace {

app::Tfrdm& dm() {
    // Throws when the data module has not been created by the time a command runs.
    if (!app::frdm()) throw kit::Error(QStringLiteral("数据模块未创建"));
    return *app::frdm();
}

std::function<void(TFrmaterial&)> report(reports::StockReport kind) {
    // kind is captured by value; a list without a warehouse box prints an empty heading text.
    return [kind](TFrmaterial& list) {
        // The report of the marked materials prints the warehouse box's text in its heading.
        reports::runStockReport(dm(), kind, list.ComboBox2 ? list.ComboBox2->currentText() : QString(), &list);
    };
}

} // namespace

void registerFormulaCommands() {
    MaterialListCommands& c = materialListCommands();
    c.monthReport = report(reports::StockReport::Month);
    c.yearReport = report(reports::StockReport::Year);
    c.markedReport = report(reports::StockReport::Marked);
    c.dayReport = report(reports::StockReport::Day);
    c.formula = [](TFrmaterial& list) { formula::openSemiFormula(dm(), &list); };
    c.productsUsing = [](TFrmaterial& list) { pricing::openMaterialUses(dm(), &list); };
    c.supplierPrices = [](TFrmaterial& list) { pricing::openSupplierPrices(dm(), &list); };
}

} // namespace masterdata
