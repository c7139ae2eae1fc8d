#pragma once
// Carton orders (纸箱订货单) and carton receipts (纸箱收货单) as single-record families of the
// document frame, over boxlist / boxdetail and boxinlist / boxindetail (the order header and
// order line layouts; datasets AQplanlist and Aqplandetail): one header and its one line each,
// numbered with "J" as fifth character, supplier as partner, no type code, stock, warehouse,
// data rights or accounting switch. An order's post only marks it. A receipt's post credits the
// supplier with its amount and adds its received quantity to the carton order it names, which
// reads "已完成收货" once fully received. The receipt keeps that order's number in its line
// (djh), so that its reversal takes the quantity, the status and the amount back; receiving
// against an order that is not posted, or is reversed, is refused.
#include "documents/engine/Effects.h"
#include "documents/engine/Family.h"

#include <QDate>

namespace purchasing {

const documents::Family& cartonOrders();     // boxlist / boxdetail
const documents::Family& cartonReceipts();   // boxinlist / boxindetail

QString receivedText();   // "已完成收货": the status of a fully received carton order

// The carton order's received quantity and status, by the order number the receipt line keeps
// (djh). Post: hjjs + sl, then "已完成收货" where hjjs >= hjsl. Reversal: hjjs - sl, and the
// status cleared where hjjs < hjsl. A number that names no carton order changes nothing.
class CartonOrderCredit : public documents::Effect {
public:
    void applyLine(documents::EffectContext& ctx, const documents::Line& line) const override;
};

// Refuses receiving against carton order `order` when it is not posted ("该纸箱订货单未过帐,不能收货！")
// or reversed ("该纸箱订货单已冲数,不能收货！"). A number that names no carton order passes.
void requireReceivingOrder(kit::db::Connection& con, const QString& order);

// What a receipt copies from the carton order it is received against (the order's line).
struct OrderCopy {
    QString sphh, remark;
    double dj_n = 0, sl = 0, amount = 0, spnh = 0;
    QDate billdate;   // the order's post date
};

// Enter in the receipt's order box: the line of carton order `order` (exactly that number)
// into the receipt's line (sphh, dj_n, sl, amount, spnh, remark), in one transaction.
// Refusals: no carton order line of that number ("查无该订单号！"), an order that does not
// receive (requireReceivingOrder), a receipt posted meanwhile.
OrderCopy receiveAgainst(kit::db::Connection& con, const QString& receipt, const QString& order);

} // namespace purchasing
