/*
 * Thin wrappers over planning's order fill. Each call pairs a function that turns a production
 * order into line values with the text used when no order is found. Scrap fills take the order's
 * default line values, and rework fills take the produced quantity instead.
 */
#include "production/ScrapFill.h"

#include "planning/OrderFill.h"

#include <algorithm>

namespace production {

// Shared with planning, so scrap and receipt refusals use the same wording.
QString productionOrderNotFoundText() { return planning::productionOrderNotFoundText(); }
QString customerOrderNotFoundText() { return QStringLiteral("查无该订单流水号！"); }

namespace {
// The scrap's lines: the quantity not yet produced; by a customer order also ss 0.
planning::OrderFill scrapFill(bool byCustomerOrder) {
    // Only the customer-order path appends ss 0 to each line; the production-order path keeps
    // lineValues as they are.
    return {[byCustomerOrder](const planning::ProductionOrder& o) {
                documents::Values v = o.lineValues();
                if (byCustomerOrder) v.append({QStringLiteral("ss"), 0.0});
                return v;
            },
            customerOrderNotFoundText()};
}
} // namespace

void fillFromProductionOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                             const QString& number) {
    planning::fillFromProductionOrder(service, key, lineNo, number, scrapFill(false));
}

int fillFromCustomerOrder(documents::DocumentService& service, const QString& key, const QString& lineNo, const QString& orderNo) {
    // Returns planning's count of lines filled.
    return planning::fillFromCustomerOrder(service, key, lineNo, orderNo, scrapFill(true));
}

void reworkFromProductionOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                               const QString& number) {
    // No customer order fills a rework: no refusal of one.
    const planning::OrderFill produced{[](const planning::ProductionOrder& o) { return o.lineValues(std::max(o.sl_in, 0.0), false); },
                                       QString()};
    planning::fillFromProductionOrder(service, key, lineNo, number, produced);
}

} // namespace production
