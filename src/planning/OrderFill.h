#pragma once
// Document lines taken from production orders (the lines of customer orders): by a production
// order's number into the current line, or by a customer order's number, one line per
// production order of that order. Each line quotes the production order in its djh; what else
// it takes (product, quantity, prices) is the family's rule. Nothing is refreshed.
#include "documents/engine/DocumentService.h"
#include "planning/ProductionOrders.h"

#include <QString>
#include <functional>

namespace planning {

QString productionOrderNotFoundText();   // "查无此生产单号！"

// How a family's lines take production orders.
struct OrderFill {
    std::function<documents::Values(const ProductionOrder&)> values;   // what one order writes into a line
    QString noOrderText;   // the refusal of a customer order without production orders
};

// The production order with exactly that number (the caller pads it) into line lineNo of the
// document, in one transaction. Refuses a number that names no production order.
void fillFromProductionOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                             const QString& number, const OrderFill& fill);
// The production orders of customer order orderNo (as typed): the first into line lineNo, each
// further one into a new line; in one transaction. Refuses an order without production orders.
// Returns how many lines were filled.
int fillFromCustomerOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                          const QString& orderNo, const OrderFill& fill);

} // namespace planning
