#include "production/GoodsFamilies.h"

#include "documents/EntryForm.h"
#include "documents/engine/Progress.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Dataset.h"
#include "planning/OrderPicker.h"
#include "production/CalculationFill.h"
#include "production/FloorFamilies.h"
#include "production/ScrapFill.h"
#include "production/WipEffects.h"

#include <QLineEdit>

namespace production {

using namespace documents;

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

FormBox total(const char* name, const char* caption, const char* field) { return quantityTotal(name, caption, field, 0); }

// The work in progress a product's making consumes: per row of its formula (directions), the
// formula quantity times the line's quantity, and that divided by the row's pieces per jin as
// weight (none when it is 0); sign -1 takes the consumption back (rework), appending no row.
std::shared_ptr<WipConsumption> consumption(int sign) {
    Consumption c;
    c.formulaTable = QStringLiteral("directions");
    c.ownPart = false;
    c.remarkSwitch = false;
    c.weight = Consumption::Weight::PiecesPerJin;
    c.sign = sign;
    c.append = sign > 0;
    return std::make_shared<WipConsumption>(c);
}

bool inEntry(DocumentForm& form) { return !form.isViewer(); }
bool inViewer(DocumentForm& form) { return form.isViewer(); }

// "生产单号", Enter: the production order with that number (padded with zeros to 10) into the
// current line, by the family's fill, then a refresh and a new line (the box cleared for the
// next number).
using OrderFillFn = void (*)(DocumentService&, const QString& key, const QString& lineNo, const QString& number);
void orderEntry(DocumentForm& form, OrderFillFn fill) {
    auto& entry = static_cast<EntryForm&>(form);
    QLineEdit* box = form.box(QStringLiteral("Edit7"));
    if (!entry.lineForPick()) return;
    box->setText(paddedOrderNumber(box->text()));
    try {
        fill(form.service(), form.key(), form.currentLineNo(), box->text());
    } catch (const Refusal&) {
        box->selectAll();
        throw;
    }
    form.refreshForCommand();
    entry.ToolButton1Click();
}
// Receipts and scrap: the quantity not yet produced.
void productionOrderEntry(DocumentForm& form) { orderEntry(form, &fillFromProductionOrder); }
// Rework: the quantity produced, what may come back.
void reworkOrderEntry(DocumentForm& form) { orderEntry(form, &reworkFromProductionOrder); }

// "订货单号", Enter: the production orders of that customer order into the last line and new
// lines after it; the cartons column of the grid takes the focus (no refresh).
void customerOrderEntry(DocumentForm& form) {
    auto& entry = static_cast<EntryForm&>(form);
    QLineEdit* box = form.box(QStringLiteral("Edit12"));
    kit::db::Dataset& lines = form.lineDataset();
    if (lines.isOpen() && !lines.isEmpty()) lines.last();
    if (!entry.lineForPick()) return;
    try {
        fillFromCustomerOrder(form.service(), form.key(), form.currentLineNo(), box->text());
    } catch (const Refusal&) {
        box->selectAll();
        throw;
    }
    lines.refresh();
    lines.last();
    entry.focusColumn(QStringLiteral("js"));
}

ExtraBox box(const char* name, const char* viewerName, const char* caption, const char* field, bool (*shown)(DocumentForm&),
             void (*onEnter)(DocumentForm&), int col) {
    ExtraBox b;
    b.name = QString::fromLatin1(name);
    b.viewerName = QString::fromLatin1(viewerName);
    b.caption = S(caption);
    b.field = QString::fromLatin1(field);
    b.written = !b.field.isEmpty() && onEnter;
    b.shown = shown;
    b.onEnter = onEnter;
    b.row = 3;
    b.col = col;
    b.width = 10;
    return b;
}

// The production-order box of the receipt and the rework (a line's production order typed in
// and filled by `entry`; the header keeps none) and, in their viewers, the header's production
// order.
void productionOrderBoxes(Family& f, void (*entry)(DocumentForm&)) {
    f.form.extraBoxes = {box("Edit7", "Edit17", "生产单号", "", &inEntry, entry, 0),
                         box("Edit17", "Edit7", "生产单号", "djh", &inViewer, nullptr, 0)};
    f.form.addLineBox = QStringLiteral("Edit7");
}

// What the three families share: a department (the floor's), products picked from the product
// list (no code box), cartons times pieces per carton, the finished-goods document layout.
Family goodsFamily(int caller, const FamilyNames& n) {
    Family f = workshopFamily(caller, n);
    f.item.kind = ItemKind::Product;
    f.item.codeEntry = false;
    f.lineRule = LineRule::Cartons;
    f.print.priced = QStringLiteral("Tfrrindetail");

    FormSpec& form = f.form;
    form.totals = {total("Edit11", "合计箱数", "hjjs"), total("Edit14", "合计数量", "hjsl")};
    form.viewerTotals = {total("Edit11", "合计件数", "hjjs"), total("Edit14", "合计数量", "hjsl")};
    form.columns = {fixedColumn("sphh", "货号"),        fixedColumn("spmc", "品名"), quantityColumn("js", "箱数"),
                    quantityColumn("sl_j", "数量/箱"), fixedColumn("sl", "数量"),   otherColumn("remark", "备注")};
    form.enterMoves = {{QStringLiteral("js"), QStringLiteral("sl_j")}};
    form.itemPopup = S("转到产品库中选取");
    form.emptyStops = true;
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
    f.effects = {std::make_shared<ProgressMove>(ProgressCount::Produced, 1), std::make_shared<ProductStockMove>(1), consumption(1)};
    f.print.titleSuffix = S("产品入仓单");
    f.purgeOnClose = false;   // the post deletes the empty lines
    historyCopy(f);
    f.form.enterAdds = QStringLiteral("sl_j");
    f.form.viewerColumns = f.form.columns;
    f.form.viewerColumns.prepend(otherColumn("djh", "生产单号"));
    productionOrderBoxes(f, &productionOrderEntry);
    return f;
}

Family describeRework() {
    Family f = goodsFamily(6, {"inbacklist", "inbackdetail", "06", "产品返工单", "Tfrinbacklist", "产品返工单据", "Tfrinbackdetail",
                               "产品返工明细单", "Tfrfinbackdetail", "产品返工明细单(已过帐)"});
    f.warehouse.rule = WarehouseRule::Combo;
    f.stock.post = StockDirection::Out;
    f.stock.onPost = Shortfall::Refuse;
    f.stock.refusePostSuffix = S("的库存数量不足,不能过帐！");
    f.effects = {std::make_shared<ProgressMove>(ProgressCount::Produced, -1), std::make_shared<ProductStockMove>(-1), consumption(-1)};
    f.print.titleSuffix = S("产品返工单");
    // Enter in the pieces per carton moves down to the next line's cartons; no line is added.
    f.form.enterNextLine = {{QStringLiteral("sl_j"), QStringLiteral("js")}};
    productionOrderBoxes(f, &reworkOrderEntry);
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
    f.effects = {consumption(1)};
    historyCopy(f);
    FormSpec& form = f.form;
    form.columns.prepend(otherColumn("djh", "生产单号"));
    form.enterAdds = QStringLiteral("sl_j");
    form.gridHint = S("双击某行进入生产单选取");
    form.gridDoubleClick = &pickProductionOrder;
    // The production order typed in is the header's too; the customer order only fills lines.
    form.extraBoxes = {box("Edit7", "Edit7", "生产单号", "djh", nullptr, &productionOrderEntry, 0),
                       box("Edit12", "Edit12", "订货单号", "", &inEntry, &customerOrderEntry, 2)};
    form.addLineBox = QStringLiteral("Edit7");
    form.enterChain = {{QStringLiteral("Edit1"), QStringLiteral("Edit2")}, {QStringLiteral("Edit2"), QStringLiteral("Edit7")},
                       {QStringLiteral("Edit3"), QStringLiteral("Edit4")}, {QStringLiteral("Edit4"), QStringLiteral("Edit6")},
                       {QStringLiteral("Edit6"), QStringLiteral("Edit9")}, {QStringLiteral("Edit9"), QStringLiteral("Edit1")}};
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
