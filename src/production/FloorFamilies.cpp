/*
 * Defines the four production-floor document families as Family values built in layers.
 * workshopFamily sets the department partner, floorFamily adds what the floor families share, then
 * each describe function overrides per family. The two semi-finished families also pass through
 * semiFinished, which replaces their columns and tools. Each public accessor builds its family
 * once, in a function-local static on first call. The file also holds two form commands: the
 * calculation-order fill on Enter and the formula breakdown followed by the usage view.
 */
#include "production/FloorFamilies.h"

#include "app/DataModule.h"
#include "documents/DocumentForm.h"
#include "documents/engine/Refusal.h"
#include "documents/summary/Common.h"
#include "kit/db/Dataset.h"
#include "masterdata/usage/UsageView.h"
#include "production/Breakdown.h"
#include "production/CalculationFill.h"
#include "production/WipEffects.h"

#include <QComboBox>
#include <QLineEdit>

namespace production {

using namespace documents;

namespace {
// Chinese literals go through fromUtf8; ASCII-only names use fromLatin1 elsewhere.
QString S(const char* s) { return QString::fromUtf8(s); }

bool managementMode(DocumentForm& form) { return managementModeOn(form.dm()); }
bool always(DocumentForm&) { return true; }
// The calculation-order box: in the entry form only in management mode; the viewer always shows
// the stored number.
bool calculationBoxShown(DocumentForm& form) { return form.isViewer() || managementMode(form); }

// "算料定单号", Enter: the requirement rows of the order number in the warehouse into the lines.
void calculationFill(DocumentForm& form) {
    // The box is rewritten with the padded number before the fill runs, so it shows the padded
    // form even when the fill refuses.
    QLineEdit* box = form.box(QStringLiteral("Edit7"));
    box->setText(paddedOrderNumber(box->text()));
    const QString warehouse = form.ComboBox1 ? form.ComboBox1->currentText() : QString();
    // This is checked before postPending, so a missing warehouse leaves pending edits unposted.
    if (warehouse.trimmed().isEmpty()) throw Refusal(fillWithoutWarehouseText());
    // Pending edits are posted first because the fill overwrites the last stored line.
    form.postPending();
    kit::db::Dataset& lines = form.lineDataset();
    // Moving to the last row makes currentLineNo name the last line. With no lines it stays as is,
    // and an empty number is refused by the fill.
    if (lines.isOpen() && !lines.isEmpty()) lines.last();
    const QString last = form.currentLineNo();
    try {
        fillFromCalculation(form.service(), form.key(), last, box->text(), warehouse);
    } catch (const Refusal& r) {
        // Only the not-found refusal, recognised by its exact text, selects the box text; every
        // refusal is rethrown.
        if (r.message() == fillNotFoundText()) box->selectAll();
        throw;
    }
    // The refresh shows the lines the fill added, and the cursor ends on the last one.
    lines.refresh();
    lines.last();
}

GridColumnSpec other(const char* field, const char* caption = "") { return otherColumn(field, caption); }
FormBox total(const char* name, const char* caption, const char* field, int decimals) {
    return quantityTotal(name, caption, field, decimals);
}
// A plain command tool has no run or shown function; custom() supplies both and always uses
// Command::Custom.
ToolSpec command(const char* name, const char* caption, Command c, const char* hint = "") {
    return {QString::fromLatin1(name), S(caption), S(hint), c, {}, {}};
}
ToolSpec custom(const char* name, const char* caption, void (*run)(DocumentForm&), bool (*shown)(DocumentForm&)) {
    return {QString::fromLatin1(name), S(caption), QString(), Command::Custom, run, shown};
}

// What the four families share: a department, materials with their warehouse, the warehouse
// combo that follows the last line, quantities from weights, the status, the assembly mark,
// no money and no data rights, the production-floor document layout.
Family floorFamily(int caller, const FamilyNames& n) {
    // These settings override the defaults of workshopFamily, so a family built here keeps
    // workshopFamily's partner and rights settings.
    Family f = workshopFamily(caller, n);
    f.item.kind = ItemKind::Material;
    f.item.codeCaption = S("材料编号");
    f.item.notFound = S("查无此材料编号！");
    f.warehouse.rule = WarehouseRule::LastLine;
    f.warehouse.linesCarryWarehouse = true;
    f.lineRule = LineRule::WeightQuantity;
    f.print.priced = QStringLiteral("Tfrrout_mdetail");
    f.print.labels = {{QStringLiteral("QRLabel19"), S("重量(斤)"), QString()}, {QStringLiteral("QRLabel6"), S("数量/斤"), QString()}};
    f.status.caption = S("领料状态");
    f.status.emptyText = S("没有选取领料状态,不能过帐！");
    f.status.viewerBox = QStringLiteral("Edit7");
    f.status.preset = S("正常领料");
    f.assemblyMark = true;

    FormSpec& form = f.form;
    // The quantity total shows 0 decimals and the weight total 2.
    form.totals = {total("Edit14", "合计数量", "hjsl", 0), total("Edit13", "合计重量", "hjss", 2)};
    form.viewerTotals = form.totals;
    form.viewerWarehouseBox = QStringLiteral("Edit10");
    form.gridHint = S("双击明细表的某行,可选择商品资料");
    form.gridPopup = true;
    return f;
}

// The history copy of the families that have one: the item, its warehouse and figures, without
// price, remark or mark.
void historyCopy(Family& f) {
    f.history.enabled = true;
    f.history.columns = {"spintno", "sphh", "spmc", "spec", "unit", "djh", "sl_s", "ss", "sl"};
    // js is set to 0 in copied lines, because it is not among the copied columns.
    f.history.zeroes = {{QStringLiteral("js"), 0.0}};
}

// The semi-finished receipt and scrap: the formula breakdown in both forms.
void semiFinished(Family& f, bool (*breakdownShown)(DocumentForm&)) {
    // This overrides floorFamily's item message for the two semi-finished families.
    f.item.notFound = S("查无此货号！");
    f.warehouse.preset = S("半成品仓");
    historyCopy(f);
    f.form.remarkCaption = S("附加说明");
    f.form.emptyStops = true;
    f.form.columns = {fixedColumn("sphh", "材料编号"), fixedColumn("spmc", "材料名称"), fixedColumn("spec"), fixedColumn("unit"), quantityColumn("sl"),
                      quantityColumn("ss", "重量"),         quantityColumn("sl_s", "数量/斤"),  other("remark"), other("tvunion", "组合件")};
    f.form.enterAdds = QStringLiteral("sl");
    // The breakdown tool appears only when breakdownShown returns true for the form.
    f.form.tools = {command("ToolButton1", "  新增&A  ", Command::AddLine),
                    command("ToolButton2", "删除&D", Command::DeleteLine),
                    command("ToolButton3", "刷新&R", Command::Refresh),
                    command("ToolButton4", "过帐&O", Command::Post),
                    command("ToolButton6", "作废&C", Command::Void, "抹帐"),
                    custom("ToolButton8", "配方明细表", &formulaBreakdown, breakdownShown),
                    command("ToolButton5", "打印&P", Command::Print),
                    command("ToolButton7", "退回&Q", Command::Leave)};
    // The viewer offers Reverse instead of Void, and it keeps the breakdown under the same
    // predicate.
    f.form.viewerTools = {command("ToolButton6", "   冲数   ", Command::Reverse, "抹帐"),
                          custom("ToolButton1", "配方明细表", &formulaBreakdown, breakdownShown),
                          command("ToolButton5", "打印", Command::Print),
                          command("ToolButton7", "退回", Command::Leave)};
    f.print.partnerCaption = S("部门名称:");
}

Family describeIssues() {
    Family f = floorFamily(4, {"out_mlist", "out_mdetail", "04", "生产领料单", "Tfrout_mlist", " 生产领料单", "Tfrout_mdetail",
                               "生产领料明细单", "Tfrfout_mdetail", "生产领料明细单(已过帐)"});
    f.status.items = {S("正常领料"), S("生产超领"), S("其它")};
    f.stock.post = StockDirection::Out;
    // Issues take stock out when posted, so the shortfall question comes on posting; the inbound
    // families ask on reversing instead.
    f.stock.onPost = Shortfall::Ask;
    // Issues and the two semi-finished families get the history copy; returns never call
    // historyCopy.
    historyCopy(f);
    f.effects = {std::make_shared<MaterialStockMove>(-1, CounterPair::Out, 1), std::make_shared<WipIssue>()};
    f.print.titleSuffix = S("生产领料单");
    f.print.partnerCaption = S("领料部门:");
    // Prepending puts the order-number label first; it prints the header's bankid, where the
    // calculation box stores its number.
    f.print.labels.prepend({QStringLiteral("QRLabel21"), S("算料定单号:"), QStringLiteral("bankid")});
    FormSpec& form = f.form;
    form.remarkCaption = S("备注");
    form.dateHint = S("双击可选取日期");
    form.columns = {fixedColumn("sphh", "材料编号"), fixedColumn("spmc", "材料名称"), fixedColumn("spec"), fixedColumn("unit"), quantityColumn("sl"),
                    quantityColumn("ss", "重量(斤)"),     quantityColumn("sl_s", "数量/斤"),  other("remark"), other("tvunion", "组合件")};
    // Enter moves from sl to ss and from ss to sl_s; Enter on sl_s adds a line.
    form.enterMoves = {{QStringLiteral("sl"), QStringLiteral("ss")}, {QStringLiteral("ss"), QStringLiteral("sl_s")}};
    form.enterAdds = QStringLiteral("sl_s");
    ExtraBox order;
    order.name = QStringLiteral("Edit7");
    order.viewerName = QStringLiteral("Edit12");
    order.caption = S("算料定单号");
    order.field = QStringLiteral("bankid");
    order.row = 2;
    order.col = 3;
    order.width = 10;
    order.shown = &calculationBoxShown;
    // Enter in this box runs calculationFill, which may throw a Refusal.
    order.onEnter = &calculationFill;
    form.extraBoxes = {order};
    return f;
}

Family describeReturns() {
    Family f = floorFamily(8, {"out_mbacklist", "out_mbackdetail", "08", "生产退料单", "Tfrout_mbacklist", " 生产退料单据",
                               "Tfrout_mbackdetail", "生产退料明细单", "Tfrfout_mbackdetail", "生产退料明细单(已过帐)"});
    f.status.caption = S("退料原因");
    f.status.items = {S("正常退料"), S("超领退料"), S("其它")};
    f.status.preset = S("正常退料");
    // Clearing the viewer box removes the reason from the posted view, while the entry form keeps
    // its combo.
    f.status.viewerBox.clear();   // the viewer shows no reason
    f.stock.post = StockDirection::In;
    f.stock.onReverse = Shortfall::Ask;
    f.effects = {std::make_shared<MaterialStockMove>(1, CounterPair::Out, -1), std::make_shared<WipReturn>()};
    f.print.titleSuffix = S("生产退料单");
    f.print.partnerCaption = S("领料部门:");
    FormSpec& form = f.form;
    form.remarkCaption = S("备注");
    form.dateHint = S("双击可选取日期");
    // Unlike the issue columns, spec and unit here use other() instead of fixedColumn().
    form.columns = {fixedColumn("sphh", "材料编号"), fixedColumn("spmc", "材料名称"), other("spec"), other("unit"), quantityColumn("sl"),
                    quantityColumn("ss", "重量(斤)"),     quantityColumn("sl_s", "数量/斤"),  other("remark"), other("tvunion", "组合件")};
    form.enterAdds = QStringLiteral("sl");
    return f;
}

Family describeSemiFinishedIn() {
    Family f = floorFamily(13, {"in_blist", "in_bdetail", "13", "半成品入库单", "Tfrin_blist", " 半成品入库单", "Tfrin_bdetail",
                                "半成品入库明细单", "Tfrfin_bdetail", "半成品入库明细单(已过帐)"});
    f.status.items = {S("正常领料"), S("生产补料"), S("损坏领料"), S("生产超领"), S("其它")};
    f.stock.post = StockDirection::In;
    f.stock.onReverse = Shortfall::Ask;
    f.effects = {std::make_shared<MaterialStockMove>(1, CounterPair::In, 1), std::make_shared<WipConsumption>()};
    // semiFinished runs after the family-specific settings and replaces item.notFound, the
    // warehouse preset, the columns and the tools. Receipts show the breakdown only in management
    // mode.
    semiFinished(f, &managementMode);
    f.print.titleSuffix = S("半成品入库单");
    return f;
}

Family describeSemiFinishedScrap() {
    Family f = floorFamily(35, {"bh_blist", "bh_bdetail", "35", "半成品报废单", "Tfrbh_blist", " 半成品报废单", "Tfrbh_bdetail",
                                "半成品报废明细单", "Tfrfbh_bdetail", "半成品报废明细单(已过帐)"});
    f.status.items = {S("正常领料"), S("生产补料"), S("损坏领料"), S("生产超领"), S("其它")};
    // Scrap lists only the WIP consumption effect, with no MaterialStockMove, unlike the receipt.
    f.effects = {std::make_shared<WipConsumption>()};
    semiFinished(f, &always);
    // In assembly mode every line consumes its own part: its remark cannot switch the formula off.
    f.form.columns[7].assemblyReadOnly = true;
    f.print.titleSuffix = S("半成品报废单");
    return f;
}
} // namespace

Family workshopFamily(int caller, const FamilyNames& n) {
    Family f = namedFamily(n);
    f.partner.table = QStringLiteral("branch");
    f.partner.caller = caller;
    f.partner.codeCaption = S("部门号");
    f.partner.nameCaption = S("部门名");
    f.partner.notFound = S("查无此部门号！");
    f.partner.postEmpty = S("没有选取部门,不能过帐！");
    f.partner.postMissing = S("查无此部门,不能过帐！");
    f.partner.reverseMissing = S("查无此部门号,不能冲数！");
    // Entry rights are never checked for these families, and the viewer does not use permit 8.
    f.rights.entry = RightsPolicy::Never;
    f.rights.viewerPermit8 = false;
    f.print.withoutCarriedForward = false;   // the lines print as the form holds them
    f.form.captions = {{QStringLiteral("Edit3"), S("部门名称")}};
    f.form.viewerCaptions = f.form.captions;
    f.form.viewerPopup = true;
    f.form.refreshOnNew = true;
    return f;
}

FormBox quantityTotal(const char* name, const char* caption, const char* field, int decimals) {
    return {QString::fromLatin1(name), S(caption), QString::fromLatin1(field), decimals, BoxRole::Quantity, true};
}

GridColumnSpec otherColumn(const char* field, const char* caption) {
    return {QString::fromLatin1(field), S(caption), GridColumnSpec::Other};
}

// "配方明细表": the document's formula breakdown, then the usage view over it (modal). The
// entry form refreshes the document first.
void formulaBreakdown(DocumentForm& form) {
    // This returns silently when there is no current line number, so it neither refreshes nor
    // breaks anything down.
    if (form.currentLineNo().isEmpty()) return;   // no line, or a line without its number
    // The refresh and post come first because breakDown reads the stored lines, not the grid.
    form.refreshForCommand();
    form.postPending();
    // The breakdown runs on the data module's connection, whose TEMP mddetail the usage view then
    // reads.
    breakDown(form.dm().ADOCon, form.family().lineTable, form.key());
    // The usage print reads the document's header and lines where the form leaves them.
    kit::db::Dataset& head = *form.dm().AQoutlist;
    // The header dataset is reopened over the whole header table only when it cannot be positioned
    // on the document; a failed second locate is not checked.
    if (!head.isOpen() || !head.locate(QStringLiteral("intno"), form.key())) {
        head.close();
        head.setSql(QStringLiteral("SELECT * from %1").arg(form.family().headerTable));
        head.open();
        head.locate(QStringLiteral("intno"), form.key());
    }
    // The view opens modal over the form and is keyed by the document number.
    masterdata::usage::openUsageView(form.dm(), &form, form.key());
}

const Family& materialIssues() {
    // The static is built on first call; C++ guarantees one initialisation, and the reference
    // stays valid for the program's lifetime.
    static const Family f = describeIssues();
    return f;
}

const Family& materialReturns() {
    static const Family f = describeReturns();
    return f;
}

const Family& semiFinishedIn() {
    static const Family f = describeSemiFinishedIn();
    return f;
}

const Family& semiFinishedScrap() {
    static const Family f = describeSemiFinishedScrap();
    return f;
}

} // namespace production
