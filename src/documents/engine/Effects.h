#pragma once
// What a post does beyond marking the document: small effect objects that a family lists in
// its description, each applied inside the post's transaction and undone by the reversal.
// The header effects (partner and account balances) run once, after the header is checked;
// the line effects run for every line, after the line is stamped, in the order listed.
//
// Families of later subsystems add their own kinds (work in progress per workshop, production
// order progress, carton order credit) by deriving from Effect.
#include "documents/engine/Records.h"
#include "documents/engine/StockMovement.h"

#include <memory>

namespace documents {

struct Family;

enum class Direction { Post, Reverse };

struct EffectContext {
    Statements& sql;            // the transaction's statements
    const Family& family;
    const Header& header;       // the header as the post wrote it (after its refresh)
    const Partner* partner;     // the partner row found inside the transaction (null: no partner kind)
    Direction direction;
    int sign() const { return direction == Direction::Post ? 1 : -1; }
    kit::db::Connection& con() const { return sql.connection(); }
};

class Effect {
public:
    virtual ~Effect() = default;
    virtual void applyHeader(EffectContext&) const {}
    virtual void applyLine(EffectContext&, const Line&) const {}
};

using EffectList = QVector<std::shared_ptr<const Effect>>;

// The change of the partner's balance a document makes: its running-balance rule over the
// header's sums (receipts raise it by amount - deduction - payment; returns lower it by all three).
double balanceChange(const Family& family, const Header& header);

// The partner account: balance by the document's balance change; the month and year columns
// amount/amount_y, deduck/deduck_y and pay/pay_y by the header's sums times their signs.
class PartnerBalance : public Effect {
public:
    PartnerBalance(int amountSign, int deduckSign, int paySign)
        : amountSign_(amountSign), deduckSign_(deduckSign), paySign_(paySign) {}
    void applyHeader(EffectContext& ctx) const override;
private:
    int amountSign_, deduckSign_, paySign_;
};

// The partner account of a family without running balance (carton receipts): balance, amount
// and amount_y raised by each line's amount at post and lowered by it again at reversal, so
// the reversal takes back what was posted.
class PartnerCredit : public Effect {
public:
    void applyLine(EffectContext& ctx, const Line& line) const override;
};

// The cash/bank account named by the header's bankid: balance by balanceSign times the
// payment, and `column` (pay or amount) with its year column raised by it.
class AccountBalance : public Effect {
public:
    AccountBalance(int balanceSign, QString column) : balanceSign_(balanceSign), column_(std::move(column)) {}
    void applyHeader(EffectContext& ctx) const override;
private:
    int balanceSign_;
    QString column_;
};

// Material stock of every line with a material: d at post (+1 in, -1 out), the counter pair
// and the counter's sign at post; the reversal applies the opposite of both.
class MaterialStockMove : public Effect {
public:
    MaterialStockMove(int d, CounterPair pair, int counterSign) : d_(d), pair_(pair), counterSign_(counterSign) {}
    void applyLine(EffectContext& ctx, const Line& line) const override;
    int direction() const { return d_; }
private:
    int d_;
    CounterPair pair_;
    int counterSign_;
};

// Finished-goods stock: product sl by d times the line's sl (+1 in, -1 out), and the month and
// year counters of the pair (y_in/n_in or y_out/n_out) by counterSign times it; the reversal
// applies the opposite of both. ProductStockMove(1) is a finished-goods receipt, (-1) rework
// (stock and receipt counters down), (-1, CounterPair::Out, 1) a shipment (stock down, the
// issue counters up).
class ProductStockMove : public Effect {
public:
    explicit ProductStockMove(int d) : d_(d), pair_(CounterPair::In), counterSign_(d) {}
    ProductStockMove(int d, CounterPair pair, int counterSign) : d_(d), pair_(pair), counterSign_(counterSign) {}
    void applyLine(EffectContext& ctx, const Line& line) const override;
private:
    int d_;
    CounterPair pair_;
    int counterSign_;
};

// The supplier price list pvmaterial: one row per material and supplier, created with the
// line's price, quantity, pieces per jin and weight, afterwards price and pieces per jin
// replaced and quantity and weight added. Prices keep their decimals. The reversal leaves it.
class SupplierPriceList : public Effect {
public:
    void applyLine(EffectContext& ctx, const Line& line) const override;
};

} // namespace documents
