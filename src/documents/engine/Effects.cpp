#include "documents/engine/Effects.h"

#include "documents/engine/Family.h"
#include "documents/engine/Numbers.h"


namespace documents {

double balanceChange(const Family& family, const Header& h) {
    switch (family.money.running) {
    case Running::Up: return h.amount - h.deduck - h.pay;
    case Running::Down: return -(h.amount + h.deduck + h.pay);
    case Running::None: return 0;
    }
    return 0;
}

void PartnerBalance::applyHeader(EffectContext& ctx) const {
    if (!ctx.partner) return;
    const int s = ctx.sign();
    const double a = s * amountSign_ * ctx.header.amount;
    const double d = s * deduckSign_ * ctx.header.deduck;
    const double p = s * paySign_ * ctx.header.pay;
    ctx.sql.count(QStringLiteral("UPDATE %1 SET balance=balance+:b, amount=amount+:a, amount_y=amount_y+:a, "
                                "deduck=deduck+:d, deduck_y=deduck_y+:d, pay=pay+:p, pay_y=pay_y+:p WHERE rowid=:r")
                     .arg(checkedName(ctx.family.partner.table)),
                 {{QStringLiteral("b"), s * balanceChange(ctx.family, ctx.header)},
                  {QStringLiteral("a"), a},
                  {QStringLiteral("d"), d},
                  {QStringLiteral("p"), p},
                  {QStringLiteral("r"), ctx.partner->rowid}});
}

void PartnerCredit::applyLine(EffectContext& ctx, const Line& line) const {
    if (!ctx.partner || line.amount == 0) return;
    ctx.sql.count(QStringLiteral("UPDATE %1 SET balance=balance+:a, amount=amount+:a, amount_y=amount_y+:a WHERE rowid=:r")
                      .arg(checkedName(ctx.family.partner.table)),
                  {{QStringLiteral("a"), ctx.sign() * line.amount}, {QStringLiteral("r"), ctx.partner->rowid}});
}

void AccountBalance::applyHeader(EffectContext& ctx) const {
    auto account = findPartner(ctx.con(), QStringLiteral("bank"), ctx.header.bankid, true);
    if (!account) return;   // the post has refused a missing account before anything was written
    const double money = ctx.sign() * ctx.header.pay;
    const QString col = checkedName(column_);
    ctx.sql.count(QStringLiteral("UPDATE bank SET balance=balance+:b, %1=%1+:m, %1_y=%1_y+:m WHERE rowid=:r").arg(col),
                 {{QStringLiteral("b"), balanceSign_ * money}, {QStringLiteral("m"), money}, {QStringLiteral("r"), account->rowid}});
}

void MaterialStockMove::applyLine(EffectContext& ctx, const Line& line) const {
    if (line.spintno.isEmpty()) return;
    const int s = ctx.sign();
    moveMaterialRow(ctx.sql, line.spintno, s * d_, pair_, s * counterSign_ * line.sl, line.ss, line.sl_s, line.sl);
}

void ProductStockMove::applyLine(EffectContext& ctx, const Line& line) const {
    if (line.spintno.isEmpty()) return;
    const int s = ctx.sign();
    moveProductRow(ctx.sql, line.spintno, s * d_ * line.sl, pair_, s * counterSign_ * line.sl);
}

void SupplierPriceList::applyLine(EffectContext& ctx, const Line& line) const {
    if (ctx.direction != Direction::Post || line.spintno.isEmpty()) return;
    QVariant rowid = ctx.sql.scalar(QStringLiteral("SELECT rowid FROM pvmaterial WHERE (spintno=:p1) and (pvintno=:p2) "
                                                   "ORDER BY rowid LIMIT 1"),
                                    {{QStringLiteral("p1"), line.spintno}, {QStringLiteral("p2"), ctx.header.customerintno}});
    if (rowid.isValid()) {
        ctx.sql.count(QStringLiteral("UPDATE pvmaterial SET price=:pr, quantity=quantity+:q, quantityp=:qp, weight=weight+:w "
                                    "WHERE rowid=:r"),
                     {{QStringLiteral("pr"), line.dj_n},
                      {QStringLiteral("q"), line.sl},
                      {QStringLiteral("qp"), line.sl_s},
                      {QStringLiteral("w"), line.ss},
                      {QStringLiteral("r"), rowid}});
        return;
    }
    ctx.sql.count(QStringLiteral("INSERT INTO pvmaterial (intno, spintno, pvintno, pvname, price, quantity, quantityp, weight) "
                                "VALUES (:k, :m, :s, :n, :pr, :q, :qp, :w)"),
                 {{QStringLiteral("k"), nextLineNumber(ctx.con(), QStringLiteral("pvmaterial"))},
                  {QStringLiteral("m"), line.spintno},
                  {QStringLiteral("s"), ctx.header.customerintno},
                  {QStringLiteral("n"), ctx.header.customername},
                  {QStringLiteral("pr"), line.dj_n},
                  {QStringLiteral("q"), line.sl},
                  {QStringLiteral("qp"), line.sl_s},
                  {QStringLiteral("w"), line.ss}});
}

} // namespace documents
