#include "sales/SalesFamilies.h"

#include "documents/EntryForm.h"
#include "documents/engine/Progress.h"
#include "kit/report/Report.h"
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
         1, "订单号", OrderLines::Unshipped, "查无该订货单！"},
        {{"outbacklist", "outbackdetail", "05", "销售退货单", "Tfroutbacklist", "销售退货单据", "Tfroutbackdetail",
          "销售退货明细单", "Tfrfoutbackdetail", "销售退货明细单(已过帐)"},
         5, "订单流水号", OrderLines::Shipped, "查无该订单流水号！"},
        {{"out_slist", "out_sdetail", "29", "送样单", "Tfrout_slist", "送样单据", "Tfrout_sdetail", "送样明细单", "Tfrfout_sdetail",
          "送样明细单(已过帐)"},
         29, "订单号"},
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
// for every operator but the administrator, the list with its hidden order column and its find
// modes that may be typed too, the posted viewer's grid menu, numbers with "C" in the fifth
// place.
Family customerFamily(const Member& m) {
    Family f = namedFamily(m.names);
    f.numbers = NumberStyle::FifthLetter;
    f.numberLetter = QLatin1Char('C');
    f.listPartnerColumn = QStringLiteral("customerintno");
    if (m.orderTitle) f.list.hiddenColumns = {{QStringLiteral("djh"), S(m.orderTitle)}};
    f.list.typedModes = true;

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

// The viewer's money columns in the family's order and captions, the running balance (never
// shown) and the remark, after the family's own columns.
QVector<Col> viewerMoney(std::initializer_list<std::pair<const char*, const char*>> money) {
    QVector<Col> cols;
    for (const auto& [field, caption] : money) cols.append({QString::fromLatin1(field), S(caption), Col::Money, true});
    cols << Col{QStringLiteral("rest"), S("累计结余"), Col::Money, true, true} << text("remark", "备注");
    return cols;
}

// The entry grid of samples and replacement parts after the item's own columns: the quantity,
// the price, the amount, the deduction and the money collected, the running balance (never
// shown) and the remark.
QVector<Col> chargedColumns() {
    return {quantityColumn("sl", "数量"), money("dj_n", "单价"),    money("amount", "金额", false),
            money("deduck", "扣除金额"),  money("pay", "收款金额"),
            {QStringLiteral("rest"), S("累计结余"), Col::Money, true, true},
            text("remark", "备注")};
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
    form.viewerColumns += viewerMoney({{"dj_n", "单价"}, {"amount", "金额"}, {"pay", out ? "付款金额" : "收款金额"}, {"deduck", "扣除金额"}});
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

// The print adjustment of a family whose priced layout leaves three fields and a caption out
// (samples: cartons and pieces per carton with their total; replacement parts: weight and
// pieces per jin with their total); the quantity-only layout prints them.
PrintAdjust unboundOnPriced() {
    return [](kit::report::Report& r, DocumentForm*, bool priced) {
        if (!priced) return;
        for (const char* f : {"QRDBT8", "QRDBT9", "QRDBT10"}) r.unbind(QString::fromLatin1(f));
        r.setText(QStringLiteral("QRLab10"), QString());
    };
}

// What samples and replacement parts share beyond a customer family: priced lines of a quantity
// (no cartons) with the customer's running balance, stock out with the stock question, the
// customer's balance and figures, the money collected into the account, the code entry box, the
// entry box Edit12 after the customer code, the total boxes of money.
Family chargedFamily(const Member& m) {
    Family f = customerFamily(m);
    f.currency = {};
    f.lineRule = LineRule::Priced;
    f.money.running = Running::Up;
    f.stock.post = StockDirection::Out;
    f.stock.onPost = Shortfall::Ask;
    f.print.adjust = unboundOnPriced();
    f.form.enterChain.insert(QStringLiteral("Edit2"), QStringLiteral("Edit12"));
    f.form.totals = {quantity("Edit14", "合计数量", "hjsl"), moneyBox("Edit7", "上期结余", "balance"),
                     moneyBox("Edit5", "金额合计", "amount"), moneyBox("Edit15", "扣除金额", "deduck"),
                     moneyBox("Edit17", "收款合计", "pay"),  moneyBox("Edit8", "累计结余", "rest")};
    return f;
}

// A hidden box of the entry form: laid out with its label, never shown, never filled.
FormBox hiddenBox(const char* name, const char* caption, const char* field) {
    return {QString::fromLatin1(name), S(caption), QString::fromLatin1(field), 0, BoxRole::Hidden, true};
}

// Samples: products entered by code at the standard price (or picked) with no cartons, priced;
// without permit7 the price is locked, not the quantity; printed on the sales layouts without
// cartons on the priced one.
Family sampleFamily() {
    Family f = chargedFamily(member("out_slist"));
    f.item.kind = ItemKind::Product;
    f.item.codeCaption = S("产品货号");
    f.item.notFound = S("查无此货号！");
    f.item.codeHint = S("输入货号后按回车键则自动录入商品,单价为标准价");
    f.item.entryFill = {{QStringLiteral("sl_j"), QString(), 0.0}, {QStringLiteral("js"), QString(), 0.0}};
    f.rights.permit7Locks = {QStringLiteral("dj_n")};
    f.effects = {std::make_shared<PartnerBalance>(1, 1, 1), std::make_shared<AccountBalance>(1, QStringLiteral("amount")),
                 std::make_shared<ProductStockMove>(-1, CounterPair::Out, 1)};
    f.print.titleSuffix = S("客户送样单");

    FormSpec& form = f.form;
    form.columns = QVector<Col>{fixedColumn("sphh", "货号"), fixedColumn("spmc", "品名")} + chargedColumns();
    form.viewerColumns = QVector<Col>{fixedColumn("sphh", "货号"), fixedColumn("spmc", "品名"), fixedColumn("sl", "数量")} +
                         viewerMoney({{"dj_n", "单价"}, {"amount", "金额"}, {"pay", "付款金额"}, {"deduck", "扣除金额"}});
    form.totals.insert(1, hiddenBox("Edit11", "合计箱数", "hjjs"));
    form.viewerTotals = {quantity("Edit14", "合计数量", "hjsl"), moneyBox("Edit7", "上期结余", "balance"),
                         moneyBox("Edit5", "金额合计", "amount"), moneyBox("Edit13", "收款合计", "pay"),
                         moneyBox("Edit15", "扣除金额", "deduck"), moneyBox("Edit8", "累计结余", "rest")};
    // Enter: from the price to the amount and on to the next line's price.
    form.enterMoves = {{QStringLiteral("dj_n"), QStringLiteral("amount")}};
    form.enterNextLine = {{QStringLiteral("amount"), QStringLiteral("dj_n")}};
    form.gridHint = S("要选择商品,双击某行进入商品表");
    form.codeEntryColumn = QStringLiteral("dj_n");
    form.codeEntryRefreshes = false;
    form.firstBox = QStringLiteral("Edit12");
    return f;
}

// Replacement parts: materials by code (cost price the material's price) or picked from the
// whole material list (no cost price), the warehouse of the last line's material, the issue
// status, material stock out by the weight model; Enter in the quantity adds a line and the
// grid's menu runs the tool bar's commands; printed on the purchase document layouts without
// weights on the priced one.
Family replacementFamily() {
    Family f = chargedFamily(member("out_blist"));
    f.numbers = NumberStyle::Plain;
    f.item.kind = ItemKind::Material;
    f.item.codeCaption = S("材料编号");
    f.item.notFound = S("查无此材料编号！");
    f.item.narrowPicker = false;
    f.item.entryFill = {{QStringLiteral("dj_w"), QStringLiteral("price"), {}}};
    f.warehouse.rule = WarehouseRule::LastLine;
    f.warehouse.preset.clear();
    f.warehouse.required = false;
    f.warehouse.linesFromMaterial = true;
    f.status.caption = S("领料状态");
    f.status.items = {S("正常领料"), S("生产补料"), S("损坏领料"), S("生产超领"), S("其它")};
    f.status.preset = S("正常领料");
    f.status.viewerBox = QStringLiteral("Edit12");
    f.status.row = 2;   // beside the remark: the account box stands where the floor's status does
    f.lineDjhFromHeader = true;
    f.effects = {std::make_shared<PartnerBalance>(1, 1, 1), std::make_shared<AccountBalance>(1, QStringLiteral("amount")),
                 std::make_shared<MaterialStockMove>(-1, CounterPair::Out, 1)};
    f.print.priced = QStringLiteral("Tfrrin_mdetail");
    f.print.quantityOnly = QStringLiteral("Tfrrin_mdetail2");
    f.print.titleSuffix = S("客户补样单");
    f.print.partnerCaption = S("  客户名:");

    FormSpec& form = f.form;
    form.captions.insert(QStringLiteral("Edit3"), S("客户名称"));
    form.viewerCaptions = {{QStringLiteral("Edit3"), S("客户名称")}, {QStringLiteral("Edit9"), S("附加说明")}};
    form.columns = QVector<Col>{fixedColumn("sphh", "半成品号"), fixedColumn("spmc", "半成品名称"), fixedColumn("spec", "规格型号"),
                                fixedColumn("unit", "计量单位")} +
                   chargedColumns();
    form.viewerColumns = QVector<Col>{fixedColumn("sphh", "半成品号"), fixedColumn("spmc", "半成品名"), fixedColumn("spec", "规格型号"),
                                      fixedColumn("unit", "计量单位"), fixedColumn("sl", "数量")} +
                         viewerMoney({{"dj_n", "单价"}, {"amount", "金额"}, {"deduck", "扣除金额"}, {"pay", "收款金额"}});
    form.totals = {quantity("Edit14", "合计数量", "hjsl"),     hiddenBox("Edit13", "合计重量", ""),
                   moneyBox("Edit7", "上期结余", "balance"),   moneyBox("Edit5", "合计金额", "amount"),
                   moneyBox("Edit15", "扣除金额", "deduck"),   moneyBox("Edit11", "收款合计", "pay"),
                   moneyBox("Edit8", "累计结余", "rest")};
    form.viewerTotals = {quantity("Edit14", "合计数量", "hjsl"), moneyBox("Edit7", "上期结余", "balance"),
                         moneyBox("Edit5", "金额合计", "amount"), moneyBox("Edit11", "收款合计", "pay"),
                         moneyBox("Edit15", "扣除金额", "deduck"), moneyBox("Edit8", "累计结余", "rest")};
    form.viewerWarehouseBox = QStringLiteral("Edit17");
    form.gridHint = S("双击明细表的某行,可选择商品资料");
    form.gridPopup = true;
    form.enterAdds = QStringLiteral("sl");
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

const Family& samples() {
    static const Family f = sampleFamily();
    return f;
}

const Family& replacementParts() {
    static const Family f = replacementFamily();
    return f;
}

QVector<const Family*> families() { return {&shipments(), &returns(), &samples(), &replacementParts()}; }

void enterProductionOrder(DocumentService& service, const QString& key, const QString& lineNo, const QString& typed) {
    const Member& m = orderMember(service);
    planning::fillFromProductionOrder(service, key, lineNo, planning::padFindNumber(typed), orderFill(m));
}

int enterCustomerOrder(DocumentService& service, const QString& key, const QString& lineNo, const QString& typed) {
    const Member& m = orderMember(service);
    return planning::fillFromCustomerOrder(service, key, lineNo, typed.trimmed(), orderFill(m));
}

} // namespace sales
