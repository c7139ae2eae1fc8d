/*
 * Describes the three supplier document families (receipts, returns and orders) as Family values
 * for the document engine. supplierFamily sets what all three share, and cashBank adds the bank
 * account for receipts and returns. Each accessor then overrides captions, stock direction,
 * rights, print options, balance effects, totals and grid columns. Each family is built once, on
 * first call, inside a function-local static, and callers get a reference that stays valid for the
 * rest of the program.
 */
#include "purchasing/PurchaseFamilies.h"

namespace purchasing {

using namespace documents;

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

// What the three families share: a supplier, materials with their warehouse, the warehouse
// combo that follows the last line, weight pricing, the purchase print layouts.
Family supplierFamily(int caller, const FamilyNames& n) {
    // Starts from namedFamily so the table, window and caption names come from n. The item,
    // warehouse, line-rule and print settings below are shared defaults; orders, for one, replaces
    // the item captions.
    Family f = namedFamily(n);
    f.partner = supplierPartner(caller);
    f.item.kind = ItemKind::Material;
    f.item.codeCaption = S("材料编号");
    f.item.notFound = S("查无此材料编号！");
    f.warehouse.rule = WarehouseRule::LastLine;
    f.warehouse.linesCarryWarehouse = true;
    f.lineRule = LineRule::WeightPriced;
    f.print.priced = QStringLiteral("Tfrrin_mdetail");
    f.print.quantityOnly = QStringLiteral("Tfrrin_mdetail2");
    f.print.partnerCaption = S("供应商名:");
    return f;
}

// Receipts pass Running::Up and returns pass Running::Down. The call also makes the supplier
// lookup read the balance, and it sets the account post and reversal messages.
void cashBank(Family& f, Running running) {
    f.money.account = true;
    f.money.defaultAccount = QStringLiteral("101");
    f.money.postMissing = S("查无此银行编号,不能过帐！！");
    f.money.reverseMissing = S("查无此银行编号,不能冲数！！");
    f.money.running = running;
    f.partner.readsBalance = true;
}

using Col = GridColumnSpec;
// refresh defaults to true. The amount column passes false, and returns also make it read-only.
Col money(const char* field, const char* caption, bool refresh = true, bool readOnly = false) {
    return {QString::fromLatin1(field), S(caption), Col::Money, readOnly, false, refresh};
}
FormBox box(const char* name, const char* caption, const char* field, int decimals, BoxRole role) {
    // The trailing true is set for every box built here.
    return {QString::fromLatin1(name), S(caption), QString::fromLatin1(field), decimals, role, true};
}

// The total boxes of receipts and returns; `pay` is the payment box's caption.
QVector<FormBox> moneyTotals(const char* pay) {
    // The order of the seven boxes matters because returns() edits viewerTotals by index: [2] is
    // the 上期结余 box and [3] is the amount box.
    return {box("Edit14", "合计数量", "hjsl", 0, BoxRole::Quantity), box("Edit17", "合计重量", "hjss", 2, BoxRole::Quantity),
            box("Edit7", "上期结余", "balance", 2, BoxRole::Money),   box("Edit5", "合计金额", "amount", 2, BoxRole::Money),
            box("Edit13", pay, "pay", 2, BoxRole::Money),              box("Edit15", "扣除金额", "deduck", 2, BoxRole::Money),
            box("Edit8", "累计结余", "rest", 2, BoxRole::Money)};
}
} // namespace

PartnerSpec supplierPartner(int caller) {
    PartnerSpec p;
    p.table = QStringLiteral("provider");
    p.caller = caller;
    p.codeCaption = S("供应商号");
    p.nameCaption = S("供应商名");
    p.notFound = S("查无此供应商号！");
    p.postEmpty = S("没有选取供应商,不能过帐！");
    p.postMissing = S("查无此供应商,不能过帐！");
    p.reverseMissing = S("查无此供应商号,不能冲数！");
    return p;
}

const Family& receipts() {
    // Built in a lambda so that the static is initialised exactly once; C++11 guarantees this even
    // when the first calls come from several threads.
    static const Family f = [] {
        Family f = supplierFamily(3, {.header = "in_mlist",
                                      .line = "in_mdetail",
                                      .type = "03",
                                      .typeName = "采购入料单",
                                      .list = "Tfrin_mlist",
                                      .listCaption = "采购入库单据",
                                      .entry = "Tfrin_mdetail",
                                      .entryCaption = "采购入料明细单",
                                      .viewer = "Tfrfin_mdetail",
                                      .viewerCaption = "采购入库明细单(已过帐)"});
        cashBank(f, Running::Up);
        f.stock.post = StockDirection::In;
        f.stock.onReverse = Shortfall::Ask;
        f.rights.entry = RightsPolicy::WhenAccountingOff;
        f.print.titleSuffix = S("采购入料单");
        f.print.money = MoneyOnPrint::RoleA;
        f.history.enabled = true;
        f.history.columns = {"spintno", "sphh", "spmc", "spec", "unit", "djh", "dj_n", "sl_s", "ss", "sl"};
        f.history.zeroes = {{QStringLiteral("js"), 0.0}};
        // The signs mirror the returns family: receipts move the supplier balance and stock by +1
        // and returns by −1, while both apply AccountBalance with −1 on pay. Only receipts also
        // update the supplier price list.
        f.effects = {std::make_shared<PartnerBalance>(1, 1, 1), std::make_shared<AccountBalance>(-1, QStringLiteral("pay")),
                     std::make_shared<MaterialStockMove>(1, CounterPair::In, 1), std::make_shared<SupplierPriceList>()};
        f.form.totals = moneyTotals("合计付款");
        // The receipt viewer shows the same totals as the entry form.
        f.form.viewerTotals = f.form.totals;
        f.form.columns = {fixedColumn("sphh", "材料编号"), fixedColumn("spmc", "材料名称"), fixedColumn("spec", "规格型号"), fixedColumn("unit", "计量单位"),
                          quantityColumn("sl", "数量"),          quantityColumn("ss", "重量"),          quantityColumn("sl_s", "数量/斤"),
                          money("dj_n", "单价"),      money("amount", "金额", false), money("deduck", "扣除金额"),
                          money("pay", "付款金额"),
                          {QStringLiteral("rest"), S("累计结余"), Col::Money, true, true, false},
                          {QStringLiteral("remark"), S("备注"), Col::Other}};
        // Each pair is (from, to). On receipts, Enter walks 数量 → 重量 → 数量/斤 → 单价, while returns and
        // orders jump from 数量 straight to 单价, the column also named by enterAdds.
        f.form.enterMoves = {{QStringLiteral("sl"), QStringLiteral("ss")}, {QStringLiteral("ss"), QStringLiteral("sl_s")},
                             {QStringLiteral("sl_s"), QStringLiteral("dj_n")}};
        f.form.enterAdds = QStringLiteral("dj_n");
        f.form.gridHint = S("若重量列非零,则按重量计金额");
        return f;
    }();
    return f;
}

const Family& returns() {
    static const Family f = [] {
        Family f = supplierFamily(7, {.header = "in_mbacklist",
                                      .line = "in_mbackdetail",
                                      .type = "07",
                                      .typeName = "入库退料单",
                                      .list = "Tfrin_mbacklist",
                                      .listCaption = "采购退料单据",
                                      .entry = "Tfrin_mbackdetail",
                                      .entryCaption = "采购退料明细单",
                                      .viewer = "Tfrfin_mbackdetail",
                                      .viewerCaption = "采购退料明细单(已过帐)"});
        cashBank(f, Running::Down);
        f.stock.post = StockDirection::Out;
        f.stock.onPost = Shortfall::Ask;
        // Returns allow entry always and apply roleRule; receipts allow entry only while
        // accounting is off.
        f.rights.entry = RightsPolicy::Always;
        f.rights.roleRule = true;
        f.print.titleSuffix = S("采购退料单");
        f.print.money = MoneyOnPrint::RoleA;
        f.effects = {std::make_shared<PartnerBalance>(-1, 1, 1), std::make_shared<AccountBalance>(-1, QStringLiteral("pay")),
                     std::make_shared<MaterialStockMove>(-1, CounterPair::In, -1)};
        f.form.totals = moneyTotals("付款金额");
        // Appended after the seven shared boxes, it becomes index 7, so the index-based viewer
        // edits below still reach 上期结余 and 合计金额.
        f.form.totals << box("Edit11", "合计件数", "hjjs", 0, BoxRole::Hidden);
        // The viewer never shows 金额合计 and 上期结余.
        f.form.viewerTotals = f.form.totals;
        f.form.viewerTotals[2].role = BoxRole::Hidden;
        // Replaces the whole amount box, keeping its name and field but giving it the 金额合计 caption
        // and the hidden role.
        f.form.viewerTotals[3] = box("Edit5", "金额合计", "amount", 2, BoxRole::Hidden);
        f.form.viewerNameCaption = S("供应商名称");
        f.form.columns = {fixedColumn("sphh", "编号"),    fixedColumn("spmc", "名称"),  fixedColumn("spec", "规格型号"), fixedColumn("unit", "计量单位"),
                          quantityColumn("sl", "数量"),         quantityColumn("ss", "重量"),      quantityColumn("sl_s", "数量/斤"),
                          money("dj_n", "单价"),     money("amount", "金额", false, true), money("deduck", "扣除金额"),
                          money("pay", "付款金额"),
                          {QStringLiteral("rest"), S("累计结余"), Col::Money, true, true, false},
                          {QStringLiteral("remark"), S("备注"), Col::Other}};
        // Copied after the columns are final, so the viewer differs from entry only in the first
        // two captions.
        f.form.viewerColumns = f.form.columns;
        f.form.viewerColumns[0].caption = S("材料编号");
        f.form.viewerColumns[1].caption = S("材料名称");
        f.form.enterMoves = {{QStringLiteral("sl"), QStringLiteral("dj_n")}};
        f.form.enterAdds = QStringLiteral("dj_n");
        f.form.gridHint = S("若重量列非零,则按重量计金额");
        f.form.gridPopup = true;
        f.form.accountReadOnly = true;
        return f;
    }();
    return f;
}

const Family& orders() {
    static const Family f = [] {
        // Unlike the other two, this family is built without cashBank and without stock or effect
        // settings, and it shows its supplier through customerintno in the list.
        Family f = supplierFamily(17, {.header = "dh_mlist",
                                       .line = "dh_mdetail",
                                       .type = "17",
                                       .typeName = "采购订货单",
                                       .list = "Tfrdh_mlist",
                                       .listCaption = "采购订货单据",
                                       .entry = "Tfrdh_mdetail",
                                       .entryCaption = "采购订货明细单",
                                       .viewer = "Tfrfdh_mdetail",
                                       .viewerCaption = "采购订货明细单(已过帐)"});
        f.listPartnerColumn = QStringLiteral("customerintno");
        f.item.codeCaption = S("编号");
        f.item.notFound = S("查无此编号！");
        f.rights.entry = RightsPolicy::Always;
        f.lineDjhFromHeader = true;
        f.print.titleSuffix = S("采购订货单");
        f.print.money = MoneyOnPrint::NoBalance;
        f.print.withoutCarriedForward = false;
        f.form.remarkCaption = S("备注");
        // Orders define their own seven boxes with the balance boxes hidden. Here index 1 is 合计重量
        // (Edit13) and index 2 is 合计金额, and the viewer edits below rely on that order.
        f.form.totals = {box("Edit14", "合计数量", "hjsl", 0, BoxRole::Quantity), box("Edit13", "合计重量", "hjss", 2, BoxRole::Quantity),
                         box("Edit5", "合计金额", "amount", 2, BoxRole::Money),   box("Edit7", "上期结余", "balance", 2, BoxRole::Hidden),
                         box("Edit8", "累计结余", "rest", 2, BoxRole::Hidden),    box("Edit15", "扣除金额", "deduck", 2, BoxRole::Hidden),
                         box("Edit11", "合计件数", "hjjs", 0, BoxRole::Hidden)};
        f.form.viewerTotals = f.form.totals;
        // The viewer shows the total weight with no decimals, while entry shows 2.
        f.form.viewerTotals[1].decimals = 0;
        f.form.viewerTotals[2].caption = S("金额合计");
        f.form.viewerNameCaption = S("供应商名称");
        f.form.columns = {fixedColumn("sphh", "材料编号"), fixedColumn("spmc", "材料名称"), fixedColumn("spec", "规格型号"), fixedColumn("unit", "计量单位"),
                          quantityColumn("sl", "数量"),          quantityColumn("ss", "重量"),          quantityColumn("sl_s", "数量/斤"),
                          money("dj_n", "单价"),      money("amount", "金额", false),
                          {QStringLiteral("remark"), S("备注"), Col::Other}};
        f.form.enterMoves = {{QStringLiteral("sl"), QStringLiteral("dj_n")}};
        f.form.enterAdds = QStringLiteral("dj_n");
        f.form.gridHint = S("双击明细表的某行,可选择商品资料");
        f.form.deleteGuard = false;
        return f;
    }();
    return f;
}

} // namespace purchasing
