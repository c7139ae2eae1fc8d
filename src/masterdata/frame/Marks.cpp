#include "masterdata/frame/Marks.h"

#include "kit/db/Dataset.h"

namespace masterdata {

Marks::Marks(kit::db::Connection& con, QString table, QString stampColumn)
    : con_(con), table_(std::move(table)), stamp_(std::move(stampColumn)) {}

bool Marks::toggle(kit::db::Dataset& ds, const QDateTime& now) const {
    if (!ds.isOpen() || ds.isEmpty()) return false;
    ds.edit();
    kit::db::Field& mark = ds.fieldByName(QStringLiteral("szbj"));
    mark.setValue(!mark.asBoolean());
    if (!stamp_.isEmpty()) ds.fieldByName(stamp_).setValue(now);
    ds.post();
    return true;
}

void Marks::markAll(kit::db::Dataset& ds) const {
    con_.exec(QStringLiteral("update %1 set szbj=true").arg(table_));
    if (ds.isOpen()) ds.refresh();
    else ds.open();
}

void Marks::clearAll() const { con_.exec(QStringLiteral("update %1 set szbj=false").arg(table_)); }

} // namespace masterdata
