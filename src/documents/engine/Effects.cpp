/*
 * Applies a post's side effects as SQL updates through the context's statements. Amounts are
 * multiplied by the context's sign, +1 at post and -1 at reversal, so the reversal undoes what the
 * post wrote; SupplierPriceList acts only at post. Line-sourced accounts are checked for every
 * line before any write, then looked up again when applied. Table and column names pass through
 * checkedName before they are spliced into statement text, while values travel as bound
 * parameters.
 */
#include "documents/engine/Effects.h"

#include "documents/engine/Family.h"
#include "documents/engine/Numbers.h"
#include "documents/engine/Refusal.h"


namespace documents {

// With amount 100, deduction 5 and payment 20, Up gives 75, Down -125, Settle -105, Received 15
// and None 0.
double balanceChange(const Family& family, const Header& h) {
    switch (family.money.running) {
    case Running::Up: return h.amount - h.deduck - h.pay;
    case Running::Down: return -(h.amount + h.deduck + h.pay);
    case Running::Settle: return -(h.amount + h.deduck);
    case Running::Received: return h.pay - h.deduck;
    case Running::None: return 0;
    }
    return 0;
}

namespace {
double sumOf(const Header& h, HeaderSum f) {
    switch (f) {
    case HeaderSum::Amount: return h.amount;
    case HeaderSum::Deduction: return h.deduck;
    case HeaderSum::Payment: return h.pay;
    }
    return 0;
}
} // namespace

PartnerBalance::PartnerBalance(int amountSign, int deduckSign, int paySign)
    : moves_{{QStringLiteral("amount"), HeaderSum::Amount, amountSign},
             {QStringLiteral("deduck"), HeaderSum::Deduction, deduckSign},
             {QStringLiteral("pay"), HeaderSum::Payment, paySign}} {}

// Builds one UPDATE of the partner row: balance moves by the signed balance change, then each
// move's column and its _y column move by one shared parameter m0, m1 and so on. The three default
// moves bind b, r, m0, m1 and m2. Without a partner row nothing is written.
void PartnerBalance::applyHeader(EffectContext& ctx) const {
    if (!ctx.partner) return;
    const int s = ctx.sign();
    QString sets = QStringLiteral("balance=balance+:b");
    kit::db::Params p{{QStringLiteral("b"), s * balanceChange(ctx.family, ctx.header)}, {QStringLiteral("r"), ctx.partner->rowid}};
    for (int i = 0; i < moves_.size(); ++i) {
        const QString col = checkedName(moves_[i].column);
        const QString v = QStringLiteral("m%1").arg(i);
        sets += QStringLiteral(", %1=%1+:%2, %1_y=%1_y+:%2").arg(col, v);
        p.insert(v, s * moves_[i].sign * sumOf(ctx.header, moves_[i].sum));
    }
    ctx.sql.count(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=:r").arg(checkedName(ctx.family.partner.table), sets), p);
}

// balanceSign_ touches balance only: balanceSign -1 with money 50 lowers balance by 50 and raises
// the named column and its year column by 50. Callers pass money already signed by the direction.
void AccountBalance::move(EffectContext& ctx, qint64 rowid, double money) const {
    const QString col = checkedName(column_);
    ctx.sql.count(QStringLiteral("UPDATE bank SET balance=balance+:b, %1=%1+:m, %1_y=%1_y+:m WHERE rowid=:r").arg(col),
                 {{QStringLiteral("b"), balanceSign_ * money}, {QStringLiteral("m"), money}, {QStringLiteral("r"), rowid}});
}

// Zero-amount lines write nothing; balance, amount and amount_y all move by the signed line
// amount.
void PartnerCredit::applyLine(EffectContext& ctx, const Line& line) const {
    if (!ctx.partner || line.amount == 0) return;
    ctx.sql.count(QStringLiteral("UPDATE %1 SET balance=balance+:a, amount=amount+:a, amount_y=amount_y+:a WHERE rowid=:r")
                      .arg(checkedName(ctx.family.partner.table)),
                  {{QStringLiteral("a"), ctx.sign() * line.amount}, {QStringLiteral("r"), ctx.partner->rowid}});
}

// For header-sourced accounts only: the account of the header's bankid moves by the signed
// payment.
void AccountBalance::applyHeader(EffectContext& ctx) const {
    if (source_ != AccountSource::Header) return;
    auto account = findPartner(ctx.con(), QStringLiteral("bank"), ctx.header.bankid, true);
    if (!account) return;   // the post has refused a missing account before anything was written
    move(ctx, account->rowid, ctx.sign() * ctx.header.pay);
}

namespace {
// checkLine and applyLine share this filter so both judge the same lines: the carried-forward line
// and a line without code are skipped.
bool movesAccount(const Line& line) { return !line.carriedForward() && !line.sphh.isEmpty(); }

// The first account whose code is exactly `code` (the code column ignores letter case).
std::optional<qint64> accountRow(Statements& sql, const QString& code) {
    kit::db::Statement& q = sql.query(QStringLiteral("SELECT rowid, id FROM bank WHERE id=:p1 ORDER BY rowid"), {{QStringLiteral("p1"), code}});
    while (q.step()) {
        // The WHERE clause also returns codes that differ only in letter case, so the exact match
        // is checked here.
        if (q.value(1).toString() != code) continue;
        const qint64 rowid = q.int64(0);
        // The loop leaves the statement in the middle of its result, so it is reset before
        // returning.
        q.reset();
        return rowid;
    }
    return std::nullopt;
}
} // namespace

QString AccountBalance::missingText(const QString& code, Direction direction) {
    return QStringLiteral("查无此银行编号:") + code + (direction == Direction::Post ? QStringLiteral(",不能过帐！") : QStringLiteral(",不能冲数！"));
}

// Runs before the first write, so a missing account refuses the command before any line has
// changed.
void AccountBalance::checkLine(EffectContext& ctx, const Line& line) const {
    if (source_ != AccountSource::Lines || !movesAccount(line)) return;
    if (!accountRow(ctx.sql, line.sphh)) throw Refusal(missingText(line.sphh, ctx.direction));
}

void AccountBalance::applyLine(EffectContext& ctx, const Line& line) const {
    if (source_ != AccountSource::Lines || !movesAccount(line)) return;
    const std::optional<qint64> rowid = accountRow(ctx.sql, line.sphh);
    if (!rowid) throw Refusal(missingText(line.sphh, ctx.direction));   // checked before the first write
    move(ctx, *rowid, ctx.sign() * line.amount);
}

// Lines without a material code are skipped. The stock direction s*d_ is passed apart from sl,
// while the counter move is already scaled by sl. A mould line needs ss, sl_s and sl_j all
// nonzero, which also keeps the division off zero. Its pieces per jin are passed as sl/ss, so 600
// pieces over 3 jin give 200.
void MaterialStockMove::applyLine(EffectContext& ctx, const Line& line) const {
    if (line.spintno.isEmpty()) return;
    const int s = ctx.sign();
    const bool mould = mouldLines_ && line.ss != 0 && line.sl_s != 0 && line.sl_j != 0;
    moveMaterialRow(ctx.sql, line.spintno, s * d_, pair_, s * counterSign_ * line.sl, line.ss, mould ? line.sl / line.ss : line.sl_s,
                    line.sl);
}

// A shipment (-1, Out, 1) of 10 posts stock -10 and counter +10; its reversal posts +10 and -10.
void ProductStockMove::applyLine(EffectContext& ctx, const Line& line) const {
    if (line.spintno.isEmpty()) return;
    const int s = ctx.sign();
    moveProductRow(ctx.sql, line.spintno, s * d_ * line.sl, pair_, s * counterSign_ * line.sl);
}

void SupplierPriceList::applyLine(EffectContext& ctx, const Line& line) const {
    if (ctx.direction != Direction::Post || line.spintno.isEmpty()) return;
    // The lowest-rowid row of this material and supplier gets price and quantityp replaced, and
    // quantity and weight added.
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
    // With no row yet, a new one takes its intno from nextLineNumber and the supplier's code and
    // name from the header.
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
