/*
 * Reads the operator's rights. The administrator gets all eight permits without a query; anyone
 * else gets permit1..permit8 of their opcrl row. The warehouse checks pass the logged-in operator
 * to app::warehouseAllowed.
 */
#include "masterdata/frame/Rights.h"

#include "app/Gates.h"
#include "app/State.h"
#include "app/core/WarehouseRights.h"
#include "kit/ui/Prompts.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace masterdata {

std::array<bool, 8> operatorPermits(kit::db::Connection& con) {
    std::array<bool, 8> r{};
    if (app::isAdmin()) {
        r.fill(true);
        return r;
    }
    QSqlQuery q = con.exec(QStringLiteral("SELECT * from opcrl where bh=:p1"), {{QStringLiteral("p1"), app::state().operatorNo}});
    if (q.next())
        for (int i = 0; i < 8; ++i) r[i] = q.record().value(QStringLiteral("permit%1").arg(i + 1)).toInt() != 0;
    return r;
}

bool warehouseAllowed(kit::db::Connection& con, const QString& storeName) {
    return app::warehouseAllowed(con, app::state().operatorNo, storeName);
}

bool checkWarehouse(kit::db::Connection& con, const QString& storeName) {
    if (warehouseAllowed(con, storeName)) return true;
    kit::ui::warning(app::warehouseRefusal());
    return false;
}

} // namespace masterdata
