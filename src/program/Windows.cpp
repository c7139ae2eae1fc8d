#include "program/Windows.h"

#include "app/admin/AdminWindows.h"
#include "app/maintenance/MaintenanceWindows.h"
#include "cashbank/CashBankWindows.h"
#include "masterdata/formula/Registration.h"
#include "masterdata/marks/MarkWindow.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/opening/OpeningWindows.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/products/ProductWindows.h"
#include "masterdata/stocktaking/StocktakingWindows.h"
#include "outsourcing/OutsourcingSummaries.h"
#include "outsourcing/OutsourcingWindows.h"
#include "planning/OrderFamily.h"
#include "production/ProductionWindows.h"
#include "purchasing/PurchaseSummaries.h"
#include "purchasing/PurchaseWindows.h"
#include "sales/SalesWindows.h"

namespace program {

// The windows and commands that the main menu opens, registered by the module that builds
// each of them. A menu item whose window is not registered here stays greyed.
void registerWindows() {
    app::registerAdminWindows();
    app::registerMaintenanceWindows();
    masterdata::registerMaterialWindows();
    masterdata::registerProductWindows();
    masterdata::registerMarkWindows();
    masterdata::registerFormulaCommands();
    masterdata::partners::registerPartnerWindows();
    purchasing::registerSummaryWindows();
    masterdata::opening::registerOpeningWindows();
    masterdata::stocktaking::registerStocktakingWindows();
    purchasing::registerPurchaseWindows();
    planning::registerPlanningWindows();
    production::registerProductionWindows();
    sales::registerSalesWindows();
    outsourcing::registerOutsourcingWindows();
    outsourcing::registerOutsourcingSummaries();
    cashbank::registerCashBankWindows();
}

} // namespace program
