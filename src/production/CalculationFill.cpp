/*
 * Runs the calculation-order fill as one transaction, with no change kept if it refuses. It checks
 * the warehouse, writability and the last line, then reads the plandetail3 rows and maps them onto
 * line fields. The rows go to DocumentService::fillLines. The refusal texts are exposed as
 * functions so a form can recognise which refusal it received.
 */
#include "production/CalculationFill.h"

#include "documents/engine/DocumentService.h"
#include "documents/engine/Records.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Transaction.h"

namespace production {

using documents::Refusal;
using documents::Values;

// Example: " 123 " trims to "123", becomes "0000000000123" and keeps the rightmost 10 characters,
// "0000000123". An 11-character entry loses its first character, and empty text gives ten zeros.
QString paddedOrderNumber(const QString& typed) { return (QStringLiteral("0000000000") + typed.trimmed()).right(10); }

QString fillWithoutWarehouseText() { return QStringLiteral("没有选取仓库名,不能取算料单内容！"); }
QString fillNotFoundText() { return QStringLiteral("查无该算料定单号！"); }

int fillFromCalculation(documents::DocumentService& service, const QString& key, const QString& lastLine, const QString& number,
                        const QString& warehouse) {
    // This is checked before the transaction opens, so an empty warehouse touches nothing.
    if (warehouse.trimmed().isEmpty()) throw Refusal(fillWithoutWarehouseText());
    kit::db::Connection& con = service.connection();
    const documents::Family& family = service.family();
    kit::db::Transaction tx(con);
    service.requireWritable(key);
    const QVector<documents::Line> lines = documents::readLines(con, family.lineTable, key);
    auto last = std::find_if(lines.begin(), lines.end(), [&](const documents::Line& l) { return l.intno == lastLine; });
    // An empty lastLine is refused even if some line carries an empty intno.
    if (lastLine.isEmpty() || last == lines.end() || last->carriedForward()) throw Refusal(documents::DocumentService::noLineText());

    // The rows in the order the calculation wrote them.
    kit::db::Statement q(con, QStringLiteral("SELECT materialid, materialid1, materialname, materialspec, unit, storename, "
                                             "quantityp, weight, quantity FROM plandetail3 "
                                             "WHERE (mainid1=:p1) and (storename=:p2) ORDER BY rowid"));
    // The number is padded here as well, so callers may pass it as typed.
    q.bind({{QStringLiteral("p1"), paddedOrderNumber(number)}, {QStringLiteral("p2"), warehouse.trimmed()}});
    QVector<Values> rows;
    // The mapping is materialid to spintno, materialid1 to sphh and storename to djh. quantityp
    // goes to sl_s, weight to ss and quantity to sl, and js is always 0.
    while (q.step())
        rows.push_back({{QStringLiteral("spintno"), q.value(0)},  {QStringLiteral("sphh"), q.value(1)},
                        {QStringLiteral("spmc"), q.value(2)},     {QStringLiteral("spec"), q.value(3)},
                        {QStringLiteral("unit"), q.value(4)},     {QStringLiteral("djh"), q.value(5)},
                        {QStringLiteral("sl_s"), q.value(6).toDouble()}, {QStringLiteral("ss"), q.value(7).toDouble()},
                        {QStringLiteral("sl"), q.value(8).toDouble()},   {QStringLiteral("js"), 0.0}});
    // The refusal is thrown before fillLines and the commit, so no line changes.
    if (rows.isEmpty()) throw Refusal(fillNotFoundText());

    // The first row over the last line, the others into new lines (the frame's fill).
    const int n = service.fillLines(key, lastLine, rows);
    tx.commit();
    return n;
}

} // namespace production
