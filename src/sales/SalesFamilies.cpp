#include "sales/SalesFamilies.h"

#include "documents/EntryForm.h"
#include "documents/engine/Progress.h"
#include "documents/engine/Refusal.h"
#include "planning/OrderFill.h"

#include <QLineEdit>

namespace sales {

using namespace documents;

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

using Col = GridColumnSpec;
// A money column (hidden without permit8 or with accounting off); leaving it refreshes.
Col money(const char* field, const char* caption, bool refresh = true) {
    return {QString::fromLatin1(field), S(caption), Col::Money, false, false, refresh};
}
Col text(const char* field, const char* caption) { return {QString::fromLatin1(field), S(caption), Col::Other}; }
FormBox moneyBox(const char* name, const char* caption, const char* field) {
    return {QString::fromLatin1(name), S(caption), QString::fromLatin1(field), 2, BoxRole::Money, true};
}
FormBox quantity(const char* name, const char* caption, const char* field) {
    return {QString::fromLatin1(name), S(caption), QString::fromLatin1(field), 0, BoxRole::Quantity, true};
}
} // namespace

const QVector<Member>& members() {
    static const QVector<Member> m = {
        {{"outlist", "outdetail", "01", "销售单", "Tfroutlist", "销售单据", "Tfroutdetail", "销售明细单", "Tfrfoutdetail",
          "销售明细单(已过帐)"},
         1, "订单号", true, OrderLines::Unshipped, "查无该订货单！"},
        {{"outbacklist", "outbackdetail", "05", "销售退货单", "Tfroutbacklist", "销售退货单据", "Tfroutbackdetail",
          "销售退货明细单", "Tfrfoutbackdetail", "销售退货明细单(已过帐)"},
         5, "订单流水号", true, OrderLines::Shipped, "查无该订单流水号！"},
        // Samples and replacement parts: their families come with their entry forms.
        {{"out_slist", "out_sdetail", "29", "送样单", "Tfrout_slist", "送样单据", "Tfrout_sdetail", "送样明细单", "Tfrfout_sdetail",
          "送样明细单(已过帐)"},
         29, "订单号", false},
        {{"out_blist", "out_bdetail", "14", "客户补配件单", "Tfrout_blist", "客户补配件单", "Tfrout_bdetail", "客户补样明细单",
          "Tfrfout_bdetail", "客户补样明细单(已过帐)"},
         14, nullptr},
    };
    return m;
}

const Member* memberOf(const Family& family) {
    for (const Member& m : members())
        if (family.headerTable == QLatin1String(m.names.header)) return &m;
    return nullptr;
}

namespace {

const Member& member(const char* header) {
    for (const Member& m : members())
        if (qstrcmp(m.names.header, header) == 0) return m;
    throw kit::Error(QStringLiteral("没有 %1 的销售单据").arg(QLatin1String(header)));
}

// What every member shares: the customer with its balance and currency, the cash/bank account
// receiving the money, the free-text warehouse "成品仓", the data rights permit7 and permit8
// for every operator but the administrator, the list with its hidden order column, the posted
// viewer's grid menu, numbers with "C" in the fifth place.
Family customerFamily(const Member& m) {
    Family f = namedFamily(m.names);
    f.numbers = NumberStyle::FifthLetter;
    f.numberLetter = QLatin1Char('C');
    f.listPartnerColumn = QStringLiteral("customerintno");
    if (m.orderTitle) f.list.hiddenColumns = {{QStringLiteral("djh"), S(m.orderTitle)}};

    PartnerSpec& p = f.partner;
    p.table = QStringLiteral("customer");
    p.caller = m.caller;
    p.codeCaption = S("客户号");
    p.nameCaption = S("客户名");
    p.notFound = S("查无此客户号！");
    p.postEmpty = S("没有选取客户,不能过帐！");
    p.postMissing = S("查无此客户号,不能过帐！");
    p.reverseMissing = S("查无此客户号,不能冲数！");
    p.readsBalance = true;

    f.money.account = true;
    f.money.defaultAccount = QStringLiteral("101");
    f.money.postMissing = S("查无此银行编号,不能过帐！！");
    f.money.reverseMissing = S("查无此银行编号,不能冲数！！");
    f.money.startsAtBalance = true;
    f.warehouse.rule = WarehouseRule::FreeText;
    f.warehouse.preset = S("成品仓");
    f.rights.entry = RightsPolicy::Always;
    f.currency.caption = S("币种");
    f.currency.fromPartner = true;
    f.currency.opensEmpty = true;
    f.print.priced = QStringLiteral("Tfrroutdetail");
    f.print.quantityOnly = QStringLiteral("Tfrroutdetail2");
    f.print.titleSuffix = f.typeName;

    FormSpec& form = f.form;
    form.accountCaption = S("收款银行");
    form.captions = {{QStringLiteral("Edit9"), S("备注")}};
    form.dateHint = S("双击可选取日期");
    form.viewerWarehouseBox = QStringLiteral("Edit12");
    form.viewerPopup = true;
    form.refreshOnNew = true;   // the customer "1" is looked up at once
    form.enterChain = {{QStringLiteral("Edit1"), QStringLiteral("Edit2")}, {QStringLiteral("Edit2"), QStringLiteral("Edit3")},
                       {QStringLiteral("Edit3"), QStringLiteral("Edit4")}, {QStringLiteral("Edit4"), QStringLiteral("Edit6")},
                       {QStringLiteral("Edit6"), QStringLiteral("Edit9")}, {QStringLiteral("Edit9"), QStringLiteral("Edit1")}};
    return f;
}

// Enter in 生产单号: the production order into the current line, a refresh and a new line, and
// the box ready for the next number.
void productionOrderBox(DocumentForm& form) {
    auto& entry = static_cast<EntryForm&>(form);
    if (!entry.lineForPick()) return;
    enterProductionOrder(form.service(), form.key(), form.currentLineNo(), form.box(QStringLiteral("Edit12"))->text());
    entry.refreshForCommand();
    entry.ToolButton1Click();
    if (QLineEdit* box = form.box(QStringLiteral("Edit12"))) {
        box->setFocus();
        box->selectAll();
    }
}

// Enter in 订货单号: the customer order's production orders from the current line on, and a
// refresh, which keeps the number in the header's djh.
void customerOrderBox(DocumentForm& form) {
    auto& entry = static_cast<EntryForm&>(form);
    if (!entry.lineForPick()) return;
    enterCustomerOrder(form.service(), form.key(), form.currentLineNo(), form.box(QStringLiteral("Edit13"))->text());
    entry.refreshForCommand();
}

ExtraBox orderBox(const char* name, const char* caption, const char* field, int col,
                  std::function<void(DocumentForm&)> enter) {
    ExtraBox b;
    b.name = QString::fromLatin1(name);
    b.caption = S(caption);
    b.field = QString::fromLatin1(field);
    b.inViewer = false;
    b.onEnter = std::move(enter);
    b.row = 3;
    b.col = col;
    return b;
}

// The sale and the return: products picked into cartons times pieces per carton, priced, with
// the customer's running balance, deduction and money received per line; production orders by
// number (生产单号) or by customer order (订货单号, kept in the header's djh); printed on
// Tfrroutdetail / Tfrroutdetail2. `stock` is what the post does to stock: -1 out (the sale:
// the customer owes the goods, the production order ships them), +1 in (the return: all of
// that the other way, the reversal refusing on short stock, its money printed for role "A").
Family goodsFamily(const Member& m, int stock) {
    const bool out = stock < 0;
    Family f = customerFamily(m);
    f.item.kind = ItemKind::Product;
    f.item.codeEntry = false;
    f.lineRule = LineRule::PricedCartons;
    f.money.running = out ? Running::Up : Running::Down;
    f.stock.post = out ? StockDirection::Out : StockDirection::In;
    if (out) {
        f.stock.onPost = Shortfall::Ask;
    } else {
        f.stock.onReverse = Shortfall::Refuse;
        f.stock.refuseReverseSuffix = S("的库存数量不足！");
        f.print.money = MoneyOnPrint::RoleA;
    }
    f.effects = {std::make_shared<PartnerBalance>(-stock, 1, 1), std::make_shared<AccountBalance>(1, QStringLiteral("amount")),
                 std::make_shared<ProgressMove>(ProgressCount::Shipped, -stock, out ? QString() : returnReversedStatus()),
                 std::make_shared<ProductStockMove>(stock, CounterPair::Out, -stock)};

    FormSpec& form = f.form;
    Col order = fixedColumn("djh", "生产单号");
    order.hidden = true;
    form.columns = {order,
                    fixedColumn("sphh", "货号"),
                    fixedColumn("spmc", "品名"),
                    quantityColumn("js", "箱数"),
                    quantityColumn("sl_j", "数量/箱"),
                    quantityColumn("sl", "数量"),
                    money("dj_n", "单价"),
                    money("amount", "金额", false),
                    money("deduck", "扣除金额"),
                    money("pay", "收款金额"),
                    {QStringLiteral("rest"), S("累计结余"), Col::Money, true, true},
                    text("remark", "备注")};
    // The viewer shows the production order; its payment column is captioned as the family's.
    form.viewerColumns = {fixedColumn("djh", "生产单号"), fixedColumn("sphh", "货号"), fixedColumn("spmc", "品名"),
                          fixedColumn("js", "箱数"),  fixedColumn("sl_j", "数量/箱"), fixedColumn("sl", "数量")};
    const char* money4[][2] = {{"dj_n", "单价"}, {"amount", "金额"}, {"pay", out ? "付款金额" : "收款金额"}, {"deduck", "扣除金额"}};
    for (const auto& c : money4) form.viewerColumns.append({QString::fromLatin1(c[0]), S(c[1]), Col::Money, true});
    form.viewerColumns << Col{QStringLiteral("rest"), S("累计结余"), Col::Money, true, true} << text("remark", "备注");
    // The sale's footer shows the money received before the deduction, the return's after it.
    const FormBox pay = moneyBox("Edit17", "收款合计", "pay"), deduck = moneyBox("Edit15", "扣除金额", "deduck");
    form.totals = {moneyBox("Edit7", "上期结余", "balance"), moneyBox("Edit5", "金额合计", "amount"), out ? pay : deduck, out ? deduck : pay,
                   moneyBox("Edit8", "累计结余", "rest"), quantity("Edit11", "合计箱数", "hjjs"), quantity("Edit14", "合计数量", "hjsl")};
    form.viewerTotals = {quantity("Edit11", "合计箱数", "hjjs"), quantity("Edit14", "合计数量", "hjsl"),
                         moneyBox("Edit7", "上期结余", "balance"),   moneyBox("Edit5", "金额合计", "amount"),
                         moneyBox("Edit13", "收款合计", "pay"),      moneyBox("Edit15", "扣除金额", "deduck"),
                         moneyBox("Edit8", "累计结余", "rest")};
    // Enter: the sale from the cartons to the pieces per carton and on to the next line's
    // cartons; the return from the name to the cartons and on to the next line's name.
    const QString first = out ? QStringLiteral("js") : QStringLiteral("spmc");
    const QString second = out ? QStringLiteral("sl_j") : QStringLiteral("js");
    form.enterMoves = {{first, second}};
    form.enterNextLine = {{second, first}};
    form.gridHint = S("要选择商品,双击某行进入商品表");
    form.itemPopup = S("转到产品库中选取");
    form.extraBoxes = {orderBox("Edit12", "生产单号", "", 0, &productionOrderBox),
                       orderBox("Edit13", "订货单号", "djh", 1, &customerOrderBox)};
    form.addLineBox = QStringLiteral("Edit13");
    return f;
}

planning::OrderFill orderFill(const Member& m) {
    const bool shipped = m.orderLines == OrderLines::Shipped;
    return {[shipped](const planning::ProductionOrder& o) { return o.lineValues(shipped ? o.sl_out : o.unshipped(), true); },
            S(m.noOrderText)};
}

// The member whose lines take production orders, after the right to change lines.
const Member& orderMember(DocumentService& service) {
    if (!service.entryAccess().changeLines) throw Refusal(DocumentService::noRightText());
    const Member* m = memberOf(service.family());
    if (!m || m->orderLines == OrderLines::None) throw kit::Error(QStringLiteral("该单据不能从生产单取数"));
    return *m;
}
} // namespace

const Family& shipments() {
    static const Family f = goodsFamily(member("outlist"), -1);
    return f;
}

const Family& returns() {
    static const Family f = goodsFamily(member("outbacklist"), 1);
    return f;
}

void enterProductionOrder(DocumentService& service, const QString& key, const QString& lineNo, const QString& typed) {
    const Member& m = orderMember(service);
    planning::fillFromProductionOrder(service, key, lineNo, planning::padFindNumber(typed), orderFill(m));
}

int enterCustomerOrder(DocumentService& service, const QString& key, const QString& lineNo, const QString& typed) {
    const Member& m = orderMember(service);
    return planning::fillFromCustomerOrder(service, key, lineNo, typed.trimmed(), orderFill(m));
}

} // namespace sales
