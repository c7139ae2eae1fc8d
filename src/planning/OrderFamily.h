#pragma once
// Customer orders (定货单) as a family of the document frame: the order list Tfrplanlist, the
// entry form Tfrplandetail and the posted viewer Tfrfplandetail over planlist / plandetail
// (datasets AQplanlist / Aqplandetail). Orders move no stock and no money: the post and the
// reversal only mark them. Every order line is a production order; an order whose production
// orders other documents have moved or quote is not voided, nor such a line deleted.
#include "documents/engine/Family.h"

namespace planning {

const documents::Family& customerOrders();

// The find of a list of order headers over `table` (the order list, the carton lists) whose
// five modes are `modes`, as the document list runs it.
documents::ListFind orderHeaderListFind(const QString& table, const QStringList& modes, const QString& mode,
                                        const QString& text);

// Registers the order list with the main window's openers and the order print
// Tfrrplandetail with the document frame.
void registerPlanningWindows();

} // namespace planning
