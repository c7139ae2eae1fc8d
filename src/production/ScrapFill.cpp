#include "production/ScrapFill.h"

#include "documents/engine/Refusal.h"
#include "kit/db/Transaction.h"
#include "planning/ProductionOrders.h"

namespace production {

QString productionOrderNotFoundText() { return QStringLiteral("查无此生产单号！"); }
QString customerOrderNotFoundText() { return QStringLiteral("查无该订单流水号！"); }

void fillFromProductionOrder(documents::DocumentService& service, const QString& key, const QString& lineNo,
                             const QString& number) {
    kit::db::Transaction tx(service.connection());
    const std::optional<planning::ProductionOrder> order = planning::findProductionOrder(service.connection(), number);
    if (!order) throw documents::Refusal(productionOrderNotFoundText());
    service.fillLines(key, lineNo, {order->lineValues()});
    tx.commit();
}

int fillFromCustomerOrder(documents::DocumentService& service, const QString& key, const QString& lineNo, const QString& orderNo) {
    kit::db::Transaction tx(service.connection());
    QVector<documents::Values> rows;
    for (const planning::ProductionOrder& o : planning::productionOrdersOf(service.connection(), orderNo)) {
        documents::Values v = o.lineValues();
        v.append({QStringLiteral("ss"), 0.0});
        rows << v;
    }
    if (rows.isEmpty()) throw documents::Refusal(customerOrderNotFoundText());
    const int n = service.fillLines(key, lineNo, rows);
    tx.commit();
    return n;
}

} // namespace production
