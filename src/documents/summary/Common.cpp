#include "documents/summary/Common.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Rights.h"
#include "app/State.h"
#include "masterdata/frame/Rights.h"

namespace documents {

bool accountingOn(app::Tfrdm& dm) {
    bool zwbj = false, probj = false;
    app::readModuleSwitches(dm, zwbj, probj);
    return zwbj;
}

bool moneyHidden(app::Tfrdm& dm) {
    if (!accountingOn(dm)) return true;
    return !app::isAdmin() && !masterdata::operatorPermits(dm.ADOCon)[7];
}

void closeSummaryDatasets(app::Tfrdm& dm) {
    app::state().pickerCaller = 0;
    dm.AQoutdetail->close();
    dm.AQtotallist->close();
    dm.ATcusttotal1->close();
    dm.ATdateconfig->close();
    dm.reconnect();
}

} // namespace documents
