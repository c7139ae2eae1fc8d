#pragma once
// What a post does beyond marking the document: small effect objects that a family lists in
// its description, each applied inside the post's transaction and undone by the reversal.
// The header effects (partner and account balances) run once, after the header is checked;
// the line effects run for every line, after the line is stamped, in the order listed.
//
// Families of later subsystems add their own kinds (work in progress per workshop, production
// order progress, carton order credit) by deriving from Effect. An effect whose amounts depend
// on what the post finds (formulas, look-ups) changes its rows with moveRow (Moves.h), which
// records each amount against the posted line: the reversal gives back the recorded amounts
// before it runs the effects, and such an effect does nothing more when reversed.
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
    // Run for every line before the post or reversal writes anything: throws
    // documents::Refusal when the line's effect cannot be applied.
    virtual void checkLine(EffectContext&, const Line&) const {}
    // Run once before the lines are checked, for the document as a whole (an effect that
    // checks all its lines in one read).
    virtual void checkDocument(EffectContext&) const {}
};

using EffectList = QVector<std::shared_ptr<const Effect>>;

// The change of the partner's balance a document makes: its running-balance rule over the
// header's sums (receipts raise it by amount - deduction - payment; returns lower it by all three).
double balanceChange(const Family& family, const Header& header);

// A sum of the header.
enum class HeaderSum { Amount, Deduction, Payment };

// A month column of the partner account (with its year column, `column`_y) moved by a sum of
// the header times a sign.
struct PartnerMove {
    QString column;
    HeaderSum sum;
    int sign;
};

// The partner account of a family without running balance (carton receipts): balance, amount
// and amount_y raised by each line's amount at post and lowered by it again at reversal, so
// the reversal takes back what was posted.
class PartnerCredit : public Effect {
public:
    void applyLine(EffectContext& ctx, const Line& line) const override;
};

// The partner account: balance by the document's balance change; the month and year columns
// by the header's sums: amount/amount_y, deduck/deduck_y and pay/pay_y by their own sums times
// their signs, or the moves a family names (a receipt of money counts its amount as the
// customer's payment).
class PartnerBalance : public Effect {
public:
    PartnerBalance(int amountSign, int deduckSign, int paySign);
    explicit PartnerBalance(QVector<PartnerMove> moves) : moves_(std::move(moves)) {}
    void applyHeader(EffectContext& ctx) const override;
private:
    QVector<PartnerMove> moves_;
};

// Whose cash/bank account moves: the one of the header's bankid by the header's payment, or
// the one of each line's code (sphh) by the line's amount (receipts, payments, transfers).
enum class AccountSource { Header, Lines };

// A cash/bank account: balance by balanceSign times the money, and `column` (pay or amount)
// with its year column raised by it. A line without account code moves nothing, nor does the
// carried-forward line; a line whose code names no account refuses the command.
class AccountBalance : public Effect {
public:
    AccountBalance(int balanceSign, QString column, AccountSource source = AccountSource::Header)
        : balanceSign_(balanceSign), column_(std::move(column)), source_(source) {}
    void applyHeader(EffectContext& ctx) const override;
    void applyLine(EffectContext& ctx, const Line& line) const override;
    void checkLine(EffectContext& ctx, const Line& line) const override;
    // "查无此银行编号:101,不能过帐！" / "...,不能冲数！"
    static QString missingText(const QString& code, Direction direction);
private:
    void move(EffectContext& ctx, qint64 rowid, double money) const;
    int balanceSign_;
    QString column_;
    AccountSource source_;
};

// Material stock of every line with a material: d at post (+1 in, -1 out), the counter pair
// and the counter's sign at post; the reversal applies the opposite of both. With mouldLines,
// a mould line (ss, sl_s and sl_j all set: sl_s counts moulds per jin) blends its own pieces
// per jin, sl / ss, into the material's, in the post and in the reversal alike.
class MaterialStockMove : public Effect {
public:
    MaterialStockMove(int d, CounterPair pair, int counterSign, bool mouldLines = false)
        : d_(d), pair_(pair), counterSign_(counterSign), mouldLines_(mouldLines) {}
    void applyLine(EffectContext& ctx, const Line& line) const override;
    int direction() const { return d_; }
private:
    int d_;
    CounterPair pair_;
    int counterSign_;
    bool mouldLines_;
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
