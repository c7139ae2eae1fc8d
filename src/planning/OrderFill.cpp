/*
 * Fills document lines from production orders inside one transaction on the service's connection,
 * either from one production order by number or from every production order of a customer order.
 * The family's OrderFill turns each order into line values. A refusal is thrown before commit when
 * nothing is found.
 */
#include "planning/OrderFill.h"

#include "documents/engine/Refusal.h"
#include "kit/db/Transaction.h"

namespace planning {

QString productionOrderNotFoundText() { return QStringLiteral("查无此生产单号！"); }

void fillFromProductionOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                             const QString& number, const OrderFill& fill) {
    kit::db::Transaction tx(service.connection());
    const std::optional<ProductionOrder> order = findProductionOrder(service.connection(), number);
    // Throws before fillLines and before commit, so no line is written for an unknown number.
    if (!order) throw documents::Refusal(productionOrderNotFoundText());
    service.fillLines(key, lineNo, {fill.values(*order)});
    tx.commit();
}

int fillFromCustomerOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                          const QString& orderNo, const OrderFill& fill) {
    kit::db::Transaction tx(service.connection());
    QVector<documents::Values> rows;
    for (const ProductionOrder& o : productionOrdersOf(service.connection(), orderNo)) rows << fill.values(o);
    // A customer order with no production orders writes nothing and is refused with the family's
    // own text.
    if (rows.isEmpty()) throw documents::Refusal(fill.noOrderText);
    // fillLines receives all rows at once; its count is what the caller gets back.
    const int n = service.fillLines(key, lineNo, rows);
    tx.commit();
    return n;
}

} // namespace planning
