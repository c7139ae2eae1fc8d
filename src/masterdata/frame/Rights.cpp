#include "masterdata/frame/Rights.h"

#include "app/Gates.h"
#include "app/State.h"
#include "kit/ui/Prompts.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace masterdata {

QString warehouseRefusal() { return QStringLiteral("该操作员无权操作其它仓库资料！"); }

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
    QSqlQuery q = con.exec(QStringLiteral("SELECT * from configs where bh=:p1 and trim(name)=:p2"),
                           {{QStringLiteral("p1"), app::state().operatorNo}, {QStringLiteral("p2"), storeName.trimmed()}});
    if (!q.next()) return true;
    return q.record().value(QStringLiteral("szbj")).toInt() != 0;
}

bool checkWarehouse(kit::db::Connection& con, const QString& storeName) {
    if (warehouseAllowed(con, storeName)) return true;
    kit::ui::warning(warehouseRefusal());
    return false;
}

} // namespace masterdata
