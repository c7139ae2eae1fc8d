#pragma once
// The lines of a product scrap taken from production orders (the lines of customer orders):
// by the production order's number ("生产单号") into the current line, or by a customer order's
// number ("订货单号"), one line per production order of that order. Each line quotes the
// production order in its djh and takes its product, pieces per carton, the quantity not yet
// produced and the cartons that make it; nothing is refreshed. A rework line takes the quantity
// produced instead.
#include "documents/engine/DocumentService.h"

#include <QString>

namespace production {

QString productionOrderNotFoundText();   // "查无此生产单号！"
QString customerOrderNotFoundText();     // "查无该订单流水号！"

// The production order with exactly that number (the caller pads it) into line lineNo of the
// document, in one transaction. Refuses a number that names no production order.
void fillFromProductionOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                             const QString& number);
// The production orders of customer order orderNo (as typed): the first into line lineNo (the
// last line), each further one into a new line, each with ss 0; in one transaction. Refuses an
// order without production orders. Returns how many lines were filled.
int fillFromCustomerOrder(documents::DocumentService& service, const QString& key, const QString& lineNo, const QString& orderNo);
// The production order with exactly that number into line lineNo of a rework: what was produced
// of it (sl_in, none when it is not above 0), which is what may come back to be reworked, and
// the cartons that make it. In one transaction; refuses a number that names no production order.
void reworkFromProductionOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                               const QString& number);

} // namespace production
