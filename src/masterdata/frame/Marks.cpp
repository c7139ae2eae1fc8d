/*
 * Keeps the per-row selection mark szbj in its table. toggle flips one row through the list's
 * dataset and posts it, optionally stamping the change time. markAll and clearAll set every row
 * with one update statement, bypassing the dataset.
 */
#include "masterdata/frame/Marks.h"

#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"

namespace masterdata {

Marks::Marks(kit::db::Connection& con, QString table, QString stampColumn)
    : con_(con), table_(std::move(table)), stamp_(std::move(stampColumn)) {}

QString Marks::failedText(const QString& reason) { return QStringLiteral("选择标记没有改变,请重试。\n") + reason; }

bool Marks::toggle(kit::db::Dataset& ds, const QDateTime& now) const {
    // A closed or empty list has no row to flip, so the caller gets false and nothing is written.
    if (!ds.isOpen() || ds.isEmpty()) return false;
    try {
        ds.edit();
        kit::db::Field& mark = ds.fieldByName(QStringLiteral("szbj"));
        mark.setValue(!mark.asBoolean());
        if (!stamp_.isEmpty()) ds.fieldByName(stamp_).setValue(now);
        ds.post();
    } catch (const kit::Abort&) {
        // An abort also cancels the pending edit before it is passed on, so the dataset is not
        // left in edit state.
        ds.cancel();
        throw;
    } catch (const std::exception& e) {
        // The list shows the mark as the table holds it, on the same row, and says it did not change.
        ds.cancel();
        ds.refresh();
        throw kit::DatabaseError(failedText(QString::fromUtf8(e.what())), kit::detailOf(e));
    }
    return true;
}

void Marks::markAll(kit::db::Dataset& ds) const {
    // The update bypasses ds, so ds is read again to show the new marks. A closed ds is opened
    // instead.
    con_.exec(QStringLiteral("update %1 set szbj=true").arg(table_));
    if (ds.isOpen()) ds.refresh();
    else ds.open();
}

// No dataset is touched here, so a list showing the marks keeps its old values until it is read
// again.
void Marks::clearAll() const { con_.exec(QStringLiteral("update %1 set szbj=false").arg(table_)); }

} // namespace masterdata
