#pragma once
// The warehouse right of an operator (table configs): whether he may post, reverse or change
// what belongs to a warehouse. The document engine checks it before posts and reversals, the
// master lists before a material is changed or deleted. Needs no window.
#include "kit/db/Connection.h"

#include <QString>

namespace app {

// The first configs row of the operator and the trimmed warehouse name refuses when its szbj
// is false; no row, or szbj true, allows. It binds the administrator too.
bool warehouseAllowed(kit::db::Connection& con, const QString& operatorNo, const QString& warehouse);

// "该操作员无权操作其它仓库资料！"
QString warehouseRefusal();

} // namespace app
