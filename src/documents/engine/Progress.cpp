/*
 * Keeps a production order's received and shipped counts and its status text in step with each
 * other. readOrder fetches the first plandetail row for an order number. advance adds the change
 * to one count, both in memory and in the row, and writes the status that progressStatus derives
 * from the changed figures. When a line table is given, it also records the move against that
 * document line. restate only rewrites the status, and only when it differs. ProgressMove picks
 * one of the two by the context's direction: a post advances by sign times the line quantity, and
 * a reversal only restates.
 */
#include "documents/engine/Progress.h"

#include "documents/engine/Family.h"
#include "documents/engine/Moves.h"

#include <optional>

namespace documents {

QString producedStatus() { return QStringLiteral("已完成生产"); }
QString shippedStatus() { return QStringLiteral("已完成发货"); }
QString returnReversedStatus() { return QStringLiteral("已完成出货"); }

// Shipped is tested before produced, so an order shipped complete keeps the shipped text even
// though its received count also reaches the order. Example: sl=100, sl_in=100, sl_out=100 gives
// `shipped`; sl_out=40 gives the produced text; sl=0 with both counts 0 gives empty, because zero
// counts are skipped.
QString progressStatus(double sl, double sl_in, double sl_out, const QString& shipped) {
    if (sl_out != 0 && sl_out >= sl) return shipped;
    if (sl_in != 0 && sl_in >= sl) return producedStatus();
    return QString();
}

namespace {
// The result goes into SQL text, and only these two literal column names can come out.
const char* countColumn(ProgressCount c) { return c == ProgressCount::Produced ? "sl_in" : "sl_out"; }

// The figures of the production order with number orderNo (its first row), read once.
struct OrderFigures {
    qint64 rowid = 0;
    double sl = 0, sl_in = 0, sl_out = 0;
    QString status;
};
// The ?1 placeholder is bound at index 0. The row is copied out before reset so that the cached
// statement holds no open read. An empty number or a missing row gives nullopt.
std::optional<OrderFigures> readOrder(Statements& sql, const QString& orderNo) {
    if (orderNo.isEmpty()) return std::nullopt;
    kit::db::Statement& q = sql.prepared(QStringLiteral("SELECT rowid, sl, sl_in, sl_out, djh FROM plandetail WHERE intno=?1 "
                                                        "ORDER BY rowid LIMIT 1"));
    q.bindText(0, orderNo);
    if (!q.step()) return std::nullopt;
    OrderFigures o{q.int64(0), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toString()};
    q.reset();
    return o;
}
} // namespace

bool ProductionProgress::advance(const QString& orderNo, ProgressCount count, double change, const QString& shipped,
                                 const QString& lineTable, const QString& lineNo) {
    // One read of the order and one write of its count and its status restated from the figures.
    std::optional<OrderFigures> o = readOrder(sql_, orderNo);
    if (!o) return false;
    (count == ProgressCount::Produced ? o->sl_in : o->sl_out) += change;
    // Each count gives its own SQL text, so each has its own cached statement. The column adds the
    // change in SQL rather than taking the figure read above.
    kit::db::Statement& u = sql_.prepared(QStringLiteral("UPDATE plandetail SET %1=%1+?1, djh=?2 WHERE rowid=?3")
                                              .arg(QLatin1String(countColumn(count))));
    u.bindDouble(0, change);
    u.bindText(1, progressStatus(o->sl, o->sl_in, o->sl_out, shipped));
    u.bindInt64(2, o->rowid);
    u.run();
    // The move is recorded against the document line only when the family names a line table.
    if (!lineTable.isEmpty())
        recordMoves(sql_, lineTable, lineNo, QStringLiteral("plandetail"), orderNo, {{QLatin1String(countColumn(count)), change}});
    return true;
}

bool ProductionProgress::restate(const QString& orderNo, const QString& shipped) {
    const std::optional<OrderFigures> o = readOrder(sql_, orderNo);
    if (!o) return false;
    const QString status = progressStatus(o->sl, o->sl_in, o->sl_out, shipped);
    // An unchanged status is not written again.
    if (o->status != status)
        sql_.count(QStringLiteral("UPDATE plandetail SET djh=:s WHERE rowid=:r"), {{QStringLiteral("s"), status}, {QStringLiteral("r"), o->rowid}});
    return true;
}

void ProgressMove::applyLine(EffectContext& ctx, const Line& line) const {
    ProductionProgress progress(ctx.sql);
    if (ctx.direction == Direction::Post) {
        // Example: a rework line (Produced, sign -1) with sl=5 lowers sl_in by 5, and then the
        // status is derived again from the lowered figure.
        progress.advance(line.djh, count_, sign_ * line.sl, shippedStatus(), ctx.family.lineTable, line.intno);
        return;
    }
    // The frame gave back what the post recorded; the status follows the figures.
    progress.restate(line.djh, reversedShipped_.isEmpty() ? shippedStatus() : reversedShipped_);
}

} // namespace documents
