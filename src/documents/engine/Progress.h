#pragma once
// The progress of production orders (the lines of customer orders, plandetail): the quantity
// received into stock against the order (sl_in: finished-goods receipts raise it, rework lowers
// it) and the quantity shipped against it (sl_out: shipments raise it, sales returns lower it),
// and the status text djh. A document line names its production order by the order's number in
// its own djh.
//
// The status is always restated from the order's figures after a count moves, so it never
// contradicts them: "已完成发货" while the shipped quantity reaches the ordered one, otherwise
// "已完成生产" while the received quantity reaches it, otherwise empty. A receipt therefore never
// writes "已完成生产" over an order already shipped complete, and a reversal never clears a
// status that still holds.
//
// Every post and reversal that moves progress goes through ProductionProgress inside its
// transaction; the families of the production floor and of sales list ProgressMove among
// their effects.
#include "documents/engine/Effects.h"

#include <QString>

namespace documents {

enum class ProgressCount {
    Produced,   // sl_in
    Shipped,    // sl_out
};

QString producedStatus();   // "已完成生产"
QString shippedStatus();    // "已完成发货"
QString returnReversedStatus();   // "已完成出货": shipped complete again by a sales return's reversal

// The status true to an order's ordered, received and shipped quantities. A count of 0
// completes nothing (an order of 0 pieces is not complete before anything moved). `shipped`
// is the text of an order shipped complete.
QString progressStatus(double sl, double sl_in, double sl_out, const QString& shipped = shippedStatus());

class ProductionProgress {
public:
    explicit ProductionProgress(Statements& sql) : sql_(sql) {}

    // The production order with number orderNo (the first plandetail row with that intno):
    // its count raised by change and its status restated (`shipped`: the text of an order
    // shipped complete). False when no order has that number; nothing is written then.
    bool advance(const QString& orderNo, ProgressCount count, double change, const QString& shipped = shippedStatus());
    // The order's status restated from its figures; false when no order has that number.
    bool restate(const QString& orderNo, const QString& shipped = shippedStatus());

private:
    Statements& sql_;
};

// The progress a posted line moves: the count of the production order named by the line's
// djh by sign times the line's quantity (finished goods in: Produced, +1; rework: Produced,
// -1; shipments: Shipped, +1; sales returns: Shipped, -1). The reversal moves it back; a
// reversal that ships an order complete again writes `reversedShipped` where it is given (the
// sales return's "已完成出货").
class ProgressMove : public Effect {
public:
    ProgressMove(ProgressCount count, int sign, QString reversedShipped = QString())
        : count_(count), sign_(sign), reversedShipped_(std::move(reversedShipped)) {}
    void applyLine(EffectContext& ctx, const Line& line) const override;

private:
    ProgressCount count_;
    int sign_;
    QString reversedShipped_;
};

} // namespace documents
