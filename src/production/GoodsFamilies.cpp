#include "production/GoodsFamilies.h"

#include "documents/DocumentForm.h"
#include "documents/engine/Progress.h"
#include "planning/OrderPicker.h"

namespace production {

using namespace documents;

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

struct Names {
    const char* header;
    const char* line;
    const char* type;
    const char* typeName;
    const char* list;
    const char* listCaption;
    const char* entry;
    const char* entryCaption;
    const char* viewer;
    const char* viewerCaption;
};

using Col = GridColumnSpec;
Col fixed(const char* field, const char* caption) { return {QString::fromLatin1(field), S(caption), Col::Fixed, true}; }
Col cartons(const char* field, const char* caption) {
    return {QString::fromLatin1(field), S(caption), Col::Quantity, false, false, true};
}
Col other(const char* field, const char* caption) { return {QString::fromLatin1(field), S(caption), Col::Other}; }
FormBox total(const char* name, const char* caption, const char* field) {
    return {QString::fromLatin1(name), S(caption), QString::fromLatin1(field), 0, BoxRole::Quantity, true};
}

// What the three families share: a department, products picked from the product list (no
// code box), cartons times pieces per carton, no money and no data rights, the finished-goods
// document layout with the lines as the form holds them.
Family goodsFamily(int caller, const Names& n) {
    Family f;
    f.headerTable = QString::fromLatin1(n.header);
    f.lineTable = QString::fromLatin1(n.line);
    f.counterRow = f.headerTable;
    f.typeCode = QString::fromLatin1(n.type);
    f.typeName = S(n.typeName);
    f.listClass = QString::fromLatin1(n.list);
    f.listCaption = S(n.listCaption);
    f.entryClass = QString::fromLatin1(n.entry);
    f.entryCaption = S(n.entryCaption);
    f.viewerClass = QString::fromLatin1(n.viewer);
    f.viewerCaption = S(n.viewerCaption);
    f.partner.table = QStringLiteral("branch");
    f.partner.caller = caller;
    f.partner.codeCaption = S("部门号");
    f.partner.nameCaption = S("部门名");
    f.partner.notFound = S("查无此部门号！");
    f.partner.postEmpty = S("没有选取部门,不能过帐！");
    f.partner.postMissing = S("查无此部门,不能过帐！");
    f.partner.reverseMissing = S("查无此部门号,不能冲数！");
    f.item.kind = ItemKind::Product;
    f.item.codeEntry = false;
    f.lineRule = LineRule::Cartons;
    f.rights.entry = RightsPolicy::Never;
    f.rights.viewerPermit8 = false;
    f.print.priced = QStringLiteral("Tfrrindetail");
    f.print.withoutCarriedForward = false;   // the lines print as the form holds them

    FormSpec& form = f.form;
    form.captions = {{QStringLiteral("Edit3"), S("部门名称")}};
    form.viewerCaptions = form.captions;
    form.totals = {total("Edit11", "合计箱数", "hjjs"), total("Edit14", "合计数量", "hjsl")};
    form.viewerTotals = {total("Edit11", "合计件数", "hjjs"), total("Edit14", "合计数量", "hjsl")};
    form.columns = {fixed("sphh", "货号"),      fixed("spmc", "品名"), cartons("js", "箱数"),
                    cartons("sl_j", "数量/箱"), fixed("sl", "数量"),   other("remark", "备注")};
    form.enterMoves = {{QStringLiteral("js"), QStringLiteral("sl_j")}};
    form.itemPopup = S("转到产品库中选取");
    return f;
}

// The history copy of the receipt and the scrap: product, production order and figures.
void historyCopy(Family& f) {
    f.history.enabled = true;
    f.history.columns = {"spintno", "djh", "sphh", "spmc", "js", "sl_j", "sl"};
    f.history.zeroes = {{QStringLiteral("ss"), 0.0}};
    f.history.box = QStringLiteral("Edit13");
}

Family describeGoodsIn() {
    Family f = goodsFamily(2, {"inlist", "indetail", "02", "产品入仓单", "Tfrinlist", "产品入库单据", "Tfrindetail", "产品入仓明细单",
                               "Tfrfindetail", "产品入仓明细单(已过帐)"});
    f.listPartnerColumn = QStringLiteral("customerintno");
    f.warehouse.rule = WarehouseRule::FreeText;
    f.warehouse.preset = S("成品仓");
    f.stock.post = StockDirection::In;
    f.stock.onReverse = Shortfall::Refuse;
    f.stock.refuseReverseSuffix = S("的库存数量不足,不能冲数！");
    f.effects = {std::make_shared<ProgressMove>(ProgressCount::Produced, 1), std::make_shared<ProductStockMove>(1)};
    f.print.titleSuffix = S("产品入仓单");
    f.purgeOnClose = false;   // the post deletes the empty lines
    historyCopy(f);
    f.form.enterAdds = QStringLiteral("sl_j");
    f.form.viewerColumns = {other("djh", "生产单号"), fixed("sphh", "货号"), fixed("spmc", "品名"), cartons("js", "箱数"),
                            cartons("sl_j", "数量/箱"), fixed("sl", "数量"), other("remark", "备注")};
    return f;
}

Family describeRework() {
    Family f = goodsFamily(6, {"inbacklist", "inbackdetail", "06", "产品返工单", "Tfrinbacklist", "产品返工单据", "Tfrinbackdetail",
                               "产品返工明细单", "Tfrfinbackdetail", "产品返工明细单(已过帐)"});
    f.warehouse.rule = WarehouseRule::Combo;
    f.stock.post = StockDirection::Out;
    f.stock.onPost = Shortfall::Refuse;
    f.stock.refusePostSuffix = S("的库存数量不足,不能过帐！");
    f.effects = {std::make_shared<ProgressMove>(ProgressCount::Produced, -1), std::make_shared<ProductStockMove>(-1)};
    f.print.titleSuffix = S("产品返工单");
    // Enter in the pieces per carton moves down to the next line's cartons; no line is added.
    f.form.enterNextLine = {{QStringLiteral("sl_j"), QStringLiteral("js")}};
    return f;
}

// A double click on the scrap's grid: the production-order picker, which writes the chosen
// production order into the current line.
void pickProductionOrder(DocumentForm& form) { planning::TFrcustprod::openPicker(form.dm(), &form, form.family().partner.caller); }

Family describeGoodsScrap() {
    Family f = goodsFamily(36, {"bhlist", "bhdetail", "36", "产品报废单", "Tfrbhlist", "产品报废单据", "Tfrbhdetail", "产品报废明细单",
                                "Tfrfbhdetail", "产品报废明细单(已过帐)"});
    f.listPartnerColumn = QStringLiteral("customerintno");
    f.warehouse.rule = WarehouseRule::FreeText;
    f.warehouse.preset = S("成品仓");
    f.print.titleSuffix = S("产品报废单");
    f.purgeOnClose = false;   // the post deletes the empty lines
    historyCopy(f);
    FormSpec& form = f.form;
    form.columns.prepend(other("djh", "生产单号"));
    form.enterAdds = QStringLiteral("sl_j");
    form.gridHint = S("双击某行进入生产单选取");
    form.gridDoubleClick = &pickProductionOrder;
    return f;
}
} // namespace

const Family& goodsIn() {
    static const Family f = describeGoodsIn();
    return f;
}

const Family& rework() {
    static const Family f = describeRework();
    return f;
}

const Family& goodsScrap() {
    static const Family f = describeGoodsScrap();
    return f;
}

} // namespace production
