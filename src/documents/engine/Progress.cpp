#include "documents/engine/Progress.h"

namespace documents {

QString producedStatus() { return QStringLiteral("已完成生产"); }
QString shippedStatus() { return QStringLiteral("已完成发货"); }
QString returnReversedStatus() { return QStringLiteral("已完成出货"); }

QString progressStatus(double sl, double sl_in, double sl_out, const QString& shipped) {
    if (sl_out != 0 && sl_out >= sl) return shipped;
    if (sl_in != 0 && sl_in >= sl) return producedStatus();
    return QString();
}

namespace {
const char* countColumn(ProgressCount c) { return c == ProgressCount::Produced ? "sl_in" : "sl_out"; }
} // namespace

bool ProductionProgress::advance(const QString& orderNo, ProgressCount count, double change, const QString& shipped) {
    if (orderNo.isEmpty()) return false;
    // One read of the order and one write of its count and its status restated from the figures.
    kit::db::Statement& q = sql_.prepared(QStringLiteral("SELECT rowid, sl, sl_in, sl_out, djh FROM plandetail WHERE intno=?1 "
                                                         "ORDER BY rowid LIMIT 1"));
    q.bindText(0, orderNo);
    if (!q.step()) return false;
    const qint64 rowid = q.int64(0);
    double sl_in = q.value(2).toDouble(), sl_out = q.value(3).toDouble();
    const double sl = q.value(1).toDouble();
    q.reset();
    (count == ProgressCount::Produced ? sl_in : sl_out) += change;
    kit::db::Statement& u = sql_.prepared(QStringLiteral("UPDATE plandetail SET %1=%1+?1, djh=?2 WHERE rowid=?3")
                                              .arg(QLatin1String(countColumn(count))));
    u.bindDouble(0, change);
    u.bindText(1, progressStatus(sl, sl_in, sl_out, shipped));
    u.bindInt64(2, rowid);
    u.run();
    return true;
}

bool ProductionProgress::restate(const QString& orderNo, const QString& shipped) {
    if (orderNo.isEmpty()) return false;
    kit::db::Statement& q = sql_.query(QStringLiteral("SELECT rowid, sl, sl_in, sl_out, djh FROM plandetail WHERE intno=:p1 "
                                                      "ORDER BY rowid LIMIT 1"),
                                       {{QStringLiteral("p1"), orderNo}});
    if (!q.step()) return false;
    const qint64 rowid = q.int64(0);
    const QString status = progressStatus(q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), shipped);
    const bool same = q.value(4).toString() == status;
    q.reset();
    if (!same)
        sql_.count(QStringLiteral("UPDATE plandetail SET djh=:s WHERE rowid=:r"), {{QStringLiteral("s"), status}, {QStringLiteral("r"), rowid}});
    return true;
}

void ProgressMove::applyLine(EffectContext& ctx, const Line& line) const {
    const bool reversed = ctx.direction == Direction::Reverse && !reversedShipped_.isEmpty();
    ProductionProgress(ctx.sql).advance(line.djh, count_, ctx.sign() * sign_ * line.sl, reversed ? reversedShipped_ : shippedStatus());
}

} // namespace documents
