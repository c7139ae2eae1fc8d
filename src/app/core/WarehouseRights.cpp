/*
 * Looks up the operator's configs row for a warehouse and supplies the refusal text; only a row
 * whose szbj converts to false denies.
 */
#include "app/core/WarehouseRights.h"

namespace app {

QString warehouseRefusal() { return QStringLiteral("该操作员无权操作其它仓库资料！"); }

bool warehouseAllowed(kit::db::Connection& con, const QString& operatorNo, const QString& warehouse) {
    QVariant szbj = con.scalar(QStringLiteral("SELECT szbj FROM configs WHERE bh=:p1 and trim(name)=:p2 ORDER BY rowid LIMIT 1"),
                               {{QStringLiteral("p1"), operatorNo}, {QStringLiteral("p2"), warehouse.trimmed()}});
    return !szbj.isValid() || szbj.toBool();
}

} // namespace app
