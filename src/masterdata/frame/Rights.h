#pragma once
// The data rights and warehouse rights as the master lists apply them.
#include "kit/db/Connection.h"

#include <QString>
#include <array>

namespace masterdata {

// permit1 .. permit8 of the logged-in operator (opcrl read with "SELECT * from opcrl where
// bh=:p1"); the administrator holds every right. An operator without a row holds none.
std::array<bool, 8> operatorPermits(kit::db::Connection& con);

// The warehouse right (app/core/WarehouseRights.h) of the logged-in operator for a warehouse.
bool warehouseAllowed(kit::db::Connection& con, const QString& storeName);
// The same, showing "该操作员无权操作其它仓库资料！" when refused.
bool checkWarehouse(kit::db::Connection& con, const QString& storeName);

} // namespace masterdata
