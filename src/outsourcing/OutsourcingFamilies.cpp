/*
 * Describes the three outsourcing families (issues, receipts, scraps) as Family values for the
 * document engine. Each describe function starts from outsourcingFamily's shared partner, item,
 * rights and list settings. It then adds its own warehouse rule, line rule, stock direction,
 * effects, print and form. The serial boxes of receipts and scraps write an issue line into the
 * current line through enterIssueLine, and IssueLineCredit among their effects credits sl_j or js
 * on post. issues(), receipts() and scraps() each build their family once, in a function-local
 * static.
 */
#include "outsourcing/OutsourcingFamilies.h"

#include "documents/DocumentForm.h"
#include "documents/EntryForm.h"
#include "documents/engine/Refusal.h"
#include "documents/summary/Common.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "kit/ui/DbGrid.h"
#include "outsourcing/IssueLines.h"
#include "outsourcing/ProcessorStock.h"
#include "production/FloorFamilies.h"
#include "production/WipEffects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace outsourcing {

using namespace documents;

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

// Used as the condition on the breakdown tools.
bool managementMode(DocumentForm& form) { return managementModeOn(form.dm()); }
// The viewer's breakdown needs the right to see prices (permit8).
bool breakdownUsable(DocumentForm& form) { return !form.isViewer() || form.service().viewerAccess().print; }

// "领料流水号", Enter: the issue line of the typed serial into the current line (the last one:
// entering the box made it current); the scrap's warehouse box takes its material's warehouse.
void serialEntry(DocumentForm& form, const QString& boxName, bool takesWarehouse) {
    // The order matters. The current line is checked first and the box text is padded in place.
    // postPending writes pending grid edits before enterIssueLine updates that row. On a refusal
    // the box text is selected and the refusal rethrown. After a success the lines are re-read and
    // the same line located again by intno.
    QLineEdit* box = form.box(boxName);
    kit::db::Dataset& lines = form.lineDataset();
    // A missing or carried-forward line is refused with the same text that enterIssueLine uses.
    if (!lines.isOpen() || lines.current() < 0 ||
        lines.fieldByName(QStringLiteral("spmc")).asString().trimmed() == carriedForwardText())
        throw Refusal(DocumentService::noLineText());
    box->setText(paddedSerial(box->text()));
    form.postPending();
    const QString line = form.currentLineNo();
    QString warehouse;
    try {
        // The processor is the code typed in Edit2.
        warehouse = enterIssueLine(form.service(), form.key(), line, box->text(), form.Edit2->text());
    } catch (const Refusal&) {
        box->selectAll();
        throw;
    }
    // Only scraps take the warehouse, and only when the form has ComboBox1.
    if (takesWarehouse && form.ComboBox1) form.ComboBox1->setCurrentText(warehouse);
    lines.refresh();
    lines.locate(QStringLiteral("intno"), line);
    form.refreshForCommand();
    // The quantity of the line is typed next.
    const int col = form.DBGrid1->datasetModel()->columnOf(QStringLiteral("sl"));
    // Without an sl column, or with no current row, only the focus moves.
    if (col >= 0 && lines.current() >= 0) form.DBGrid1->setCurrentIndex(form.DBGrid1->model()->index(lines.current(), col));
    form.DBGrid1->setFocus();
}

void receiptSerial(DocumentForm& form) { serialEntry(form, QStringLiteral("Edit18"), false); }
void scrapSerial(DocumentForm& form) { serialEntry(form, QStringLiteral("Edit17"), true); }

// Both serial boxes share caption, position (row 3, column 2), width and viewer exclusion; only
// the name and the Enter handler differ.
ExtraBox serialBox(const char* name, void (*enter)(DocumentForm&)) {
    ExtraBox b;
    b.name = QString::fromLatin1(name);
    b.caption = S("领料流水号");
    b.written = false;
    b.row = 3;
    b.col = 2;
    b.width = 10;
    b.inViewer = false;
    b.onEnter = enter;
    return b;
}

// "自动机半成品回收": the grid's captions in moulds, the moulds and pieces per mould shown. Nothing
// stored or computed changes.
void mouldCaptions(DocumentForm& form, bool on) {
    // Only captions and visibility change: js and sl_j columns are shown while on and hidden while
    // off.
    kit::ui::DatasetModel* m = form.DBGrid1->datasetModel();
    m->setCaption(QStringLiteral("sl_s"), on ? S("模数/斤") : S("数量/斤"));
    m->setCaption(QStringLiteral("dj_n"), on ? S("元/模") : S("单价"));
    for (const char* field : {"js", "sl_j"})
        if (const int c = m->columnOf(QString::fromLatin1(field)); c >= 0) form.DBGrid1->setColumnHidden(c, !on);
}

// The receipt printed with the check box ticked: quantities in moulds.
void mouldPrint(kit::report::Report& r, DocumentForm* form, bool priced) {
    // With no form or no CheckBox1, or with the box unticked, the report stays as built. Otherwise
    // the quantity caption and QRDBText17 switch to js and the totals to hjjs. QRLabel19 changes
    // only for the priced print.
    QCheckBox* box = form ? form->check(QStringLiteral("CheckBox1")) : nullptr;
    if (!box || !box->isChecked()) return;
    r.setText(QStringLiteral("QRLabel18"), S("模数"));
    r.bind(QStringLiteral("QRDBText17"), QStringLiteral("js"));
    r.setText(QStringLiteral("QRLabel31"), S("模数/斤"));
    r.setText(QStringLiteral("QRLabel22"), S("合计模数"));
    r.bind(QStringLiteral("QRDBText24"), QStringLiteral("hjjs"));
    if (priced) r.setText(QStringLiteral("QRLabel19"), S("元/模"));
}

// "到材料表选取": as a double click on the grid.
void pickMaterial(DocumentForm& form) {
    // Does nothing on a form that is not an EntryForm.
    if (auto* entry = qobject_cast<EntryForm*>(&form)) entry->DBGrid1DblClick();
}

using Col = GridColumnSpec;
Col other(const char* field, const char* caption = "") { return {QString::fromLatin1(field), S(caption), Col::Other}; }
Col money(const char* field, const char* caption, bool refresh = true) {
    // The trailing refresh flag defaults to true; amount and rest pass false.
    return {QString::fromLatin1(field), S(caption), Col::Money, false, false, refresh};
}
FormBox box(const char* name, const char* caption, const char* field, int decimals, BoxRole role) {
    return {QString::fromLatin1(name), S(caption), QString::fromLatin1(field), decimals, role, true};
}
ToolSpec command(const char* name, const char* caption, Command c, const char* hint = "") {
    return {QString::fromLatin1(name), S(caption), S(hint), c, {}, {}, {}};
}
// A Custom tool running production::formulaBreakdown, with managementMode and breakdownUsable as
// its two conditions.
ToolSpec breakdown(const char* name) {
    return {QString::fromLatin1(name), S("配方明细表"), QString(), Command::Custom, &production::formulaBreakdown, &managementMode,
            &breakdownUsable};
}

// The processor's stock, by the floor's work-in-progress effects on its own table.
production::Consumption processorConsumption() {
    // Only the table is set, to the processor stock's; every other field keeps its default.
    production::Consumption c;
    c.table = processorStock().table;
    return c;
}

// What the three families share: a processor, materials, the assembly mark, the list's finds
// by supplier code and name (modes that may be typed too).
Family outsourcingFamily(int caller, const FamilyNames& n) {
    // caller is the family's number (18, 19, 20); the partner is the provider table. Entry rights
    // default to Never, which receipts override.
    Family f = namedFamily(n);
    PartnerSpec& p = f.partner;
    p.table = QStringLiteral("provider");
    p.caller = caller;
    p.codeCaption = S("外加工号");
    p.nameCaption = S("外加工名");
    p.notFound = S("查无此外加工号！");
    p.postEmpty = S("没有选取外加工厂,不能过帐！");
    p.postMissing = S("查无此外加工厂号,不能过帐！");
    p.reverseMissing = S("查无此外加工厂号,不能冲数！");
    p.hint = S("双击进入供应商表");
    f.item.kind = ItemKind::Material;
    f.item.codeCaption = S("材料编号");
    f.item.notFound = S("查无此材料编号！");
    f.assemblyMark = true;
    f.rights.entry = RightsPolicy::Never;
    f.rights.viewerPermit8 = false;
    f.list.modes = {S("单据号"), S("日期"), S("供应商号"), S("供应商名")};
    f.list.codeMode = S("供应商号");
    f.list.nameMode = S("供应商名");
    f.list.typedModes = true;
    f.print.partnerCaption = S("加工厂名:");
    return f;
}

// The history copy takes the listed columns and sets js to 0 in the copy.
void historyCopy(Family& f, QStringList columns) {
    f.history.enabled = true;
    f.history.columns = std::move(columns);
    f.history.zeroes = {{QStringLiteral("js"), 0.0}};
}

// Issues move stock out, asking on a shortfall, and into the processor's work-in-progress stock.
// Their reversal is guarded by refuseSettledIssue, which refuses once a receipt or scrap has
// credited any line.
Family describeIssues() {
    Family f = outsourcingFamily(18, {"out_wlist", "out_wdetail", "18", "加工领料单", "Tfrout_wlist", "外加工领料单", "Tfrout_wdetail",
                                      "外加工领料明细单", "Tfrfout_wdetail", "外加工领料明细单(已过帐)"});
    f.warehouse.rule = WarehouseRule::LastLine;
    f.warehouse.required = false;
    f.warehouse.linesFromMaterial = true;
    f.lineRule = LineRule::WeightQuantity;
    f.stock.post = StockDirection::Out;
    f.stock.onPost = Shortfall::Ask;
    // The status the post stamps into every line (the lines' djh then holds it, not the warehouse).
    f.status.caption = S("领料状态");
    f.status.items = {S("正常领料"), S("生产补料"), S("损坏领料"), S("生产超领"), S("其它")};
    f.status.preset = S("正常领料");
    f.status.viewerBox = QStringLiteral("Edit7");
    f.lineDjhFromHeader = true;
    f.effects = {std::make_shared<MaterialStockMove>(-1, CounterPair::Out, 1),
                 std::make_shared<production::WipIssue>(processorStock().table)};
    f.guards.reverse = &refuseSettledIssue;
    f.print.priced = QStringLiteral("Tfrrout_mdetail");
    f.print.titleSuffix = S("外加工领料单");
    f.print.withoutCarriedForward = false;   // the lines as the grid holds them
    f.print.labels = {{QStringLiteral("QRLabel19"), S("重量"), QString()}, {QStringLiteral("QRLabel6"), S("数量/斤"), QString()}};
    f.list.columns = {{QStringLiteral("intno"), S("单号")},          {QStringLiteral("billdate"), S("日期")},
                      {QStringLiteral("customerintno"), S("外加工厂号")}, {QStringLiteral("customername"), S("外加工厂名")},
                      {QStringLiteral("persondeal"), S("联系人")},    {QStringLiteral("remark"), S("备注")}};

    FormSpec& form = f.form;
    form.hiddenBoxes = {QStringLiteral("ComboBox2"), QStringLiteral("Edit7")};
    form.dateHint = S("双击可选取日期");
    // The viewer's totals reuse indices 0, 1, 4, 6 and 5 (Edit14, Edit13, Edit8, Edit11, Edit15)
    // and add a recaptioned Edit5.
    form.totals = {box("Edit14", "合计数量", "hjsl", 0, BoxRole::Quantity), box("Edit13", "合计重量", "hjss", 2, BoxRole::Quantity),
                   box("Edit7", "上期结余", "balance", 2, BoxRole::Hidden),   box("Edit5", "合计金额", "amount", 2, BoxRole::Hidden),
                   box("Edit8", "累计结余", "rest", 2, BoxRole::Hidden),      box("Edit15", "扣除金额", "deduck", 2, BoxRole::Hidden),
                   box("Edit11", "合计件数", "hjjs", 0, BoxRole::Hidden)};
    // The viewer's Edit7 shows the status (hidden).
    form.viewerTotals = {form.totals[0], form.totals[1], box("Edit5", "金额合计", "amount", 2, BoxRole::Hidden), form.totals[4],
                         form.totals[6], form.totals[5]};
    // sl_j and js are fixed here: they show what receipts and scraps have credited, and intno
    // shows each line's serial.
    form.columns = {fixedColumn("sphh", "材料编号"),   fixedColumn("spmc", "材料名称"),   fixedColumn("spec"),
                    fixedColumn("unit"),               quantityColumn("sl", "数量"),      quantityColumn("ss", "重量(斤)"),
                    quantityColumn("sl_s", "数量/斤"), fixedColumn("sl_j", "回收数量"),   fixedColumn("js", "报废数量"),
                    fixedColumn("intno", "领料流水号"), other("remark", "备注"),          fixedColumn("tvunion", "组合件")};
    form.viewerColumns = {fixedColumn("sphh", "材料编号"),  fixedColumn("spmc", "材料名称"),   fixedColumn("spec"),
                          fixedColumn("unit"),              fixedColumn("sl"),                 fixedColumn("ss", "重量(斤)"),
                          fixedColumn("sl_s", "数量/斤"),   fixedColumn("sl_j", "回收数量"),   fixedColumn("js", "报废数量"),
                          fixedColumn("remark", "跟踪状态"), fixedColumn("intno", "领料流水号"), fixedColumn("tvunion")};
    // Enter moves from sl to ss and from ss to sl_s.
    form.enterMoves = {{QStringLiteral("sl"), QStringLiteral("ss")}, {QStringLiteral("ss"), QStringLiteral("sl_s")}};
    form.enterAdds = QStringLiteral("sl_s");
    // The grid's N1 action runs pickMaterial.
    form.gridActions = {{QStringLiteral("N1"), S("到材料表选取"), QString(), Command::Custom, &pickMaterial, {}, {}}};
    form.viewerPopup = true;
    form.viewerWarehouseBox = QStringLiteral("Edit10");
    form.refreshOnNew = true;
    return f;
}

// item.moulds is what enterIssueLine reads to take the material's pieces per mould. The effects
// run in order: partner balance, account balance on pay, credit of sl_j on the issue lines, stock
// in, and the processor's work-in-progress consumption.
Family describeReceipts() {
    Family f = outsourcingFamily(19, {"in_wlist", "in_wdetail", "19", "加工回收单", "Tfrin_wlist", "外加工回收单据", "Tfrin_wdetail",
                                      "外加工回收明细单", "Tfrfin_wdetail", "外加工回收明细单(已过帐)"});
    f.warehouse.rule = WarehouseRule::Combo;
    f.warehouse.preset = S("半成品仓");
    f.warehouse.linesFromMaterial = true;
    f.item.moulds = true;
    f.lineRule = LineRule::MouldPriced;
    f.money.account = true;
    f.money.defaultAccount = QStringLiteral("101");
    f.money.postMissing = S("查无此银行编号,不能过帐！！");
    f.money.reverseMissing = S("查无此银行编号,不能冲数！！");
    f.money.running = Running::Up;
    f.money.startsAtBalance = true;   // from the processor's balance at the last lookup
    f.partner.readsBalance = true;
    f.stock.post = StockDirection::In;
    f.stock.onReverse = Shortfall::Ask;
    f.rights.entry = RightsPolicy::Always;
    f.rights.viewerPermit8 = true;
    // The columns locked under permit7.
    f.rights.permit7Locks = {"sl", "ss", "sl_s", "js", "sl_j", "dj_n", "deduck", "pay"};
    historyCopy(f, {"spintno", "sphh", "spmc", "spec", "unit", "djh", "dj_n", "sl_s", "sl_j", "ss", "sl"});
    f.effects = {std::make_shared<PartnerBalance>(1, 1, 1), std::make_shared<AccountBalance>(-1, QStringLiteral("pay")),
                 std::make_shared<IssueLineCredit>(QStringLiteral("sl_j")),
                 std::make_shared<MaterialStockMove>(1, CounterPair::In, 1, true),
                 std::make_shared<production::WipConsumption>(processorConsumption())};
    f.print.priced = QStringLiteral("Tfrrin_mdetail");
    f.print.quantityOnly = QStringLiteral("Tfrrin_mdetail2");
    f.print.titleSuffix = S("外加工回收单");
    f.print.adjust = &mouldPrint;

    FormSpec& form = f.form;
    form.dateHint = S("双击可选取日期");
    form.totals = {box("Edit14", "合计数量", "hjsl", 0, BoxRole::Quantity), box("Edit17", "合计重量", "hjss", 2, BoxRole::Quantity),
                   box("Edit7", "上期结余", "balance", 2, BoxRole::Money),    box("Edit5", "合计金额", "amount", 2, BoxRole::Money),
                   box("Edit15", "扣除金额", "deduck", 2, BoxRole::Money),    box("Edit13", "合计付款", "pay", 2, BoxRole::Money),
                   box("Edit8", "累计结余", "rest", 2, BoxRole::Money)};
    // Copies all seven totals, then recaptions index 3, Edit5.
    form.viewerTotals = form.totals;
    form.viewerTotals[3].caption = S("金额合计");
    // js, sl_j and rest start hidden; mouldCaptions shows js and sl_j, while rest stays hidden and
    // read-only, without refresh.
    Col js = quantityColumn("js", "模数"), slj = quantityColumn("sl_j", "数量/模"), rest = money("rest", "累计结余", false);
    js.hidden = slj.hidden = rest.hidden = true;
    rest.readOnly = true;
    form.columns = {fixedColumn("sphh", "材料编号"),  fixedColumn("spmc", "材料名称"), fixedColumn("spec", "规格型号"),
                    fixedColumn("unit", "计量单位"),  quantityColumn("sl", "数量"),    quantityColumn("ss", "重量"),
                    quantityColumn("sl_s", "数量/斤"), js,                          slj,
                    money("dj_n", "单价"),            money("amount", "金额", false), money("deduck", "扣除金额"),
                    money("pay", "付款金额"),         rest,                          fixedColumn("tvunion", "组合件"),
                    other("remark", "备注")};
    // The receipt's Enter chain goes one step further, from sl_s to js.
    form.enterMoves = {{QStringLiteral("sl"), QStringLiteral("ss")}, {QStringLiteral("ss"), QStringLiteral("sl_s")},
                       {QStringLiteral("sl_s"), QStringLiteral("js")}};
    form.enterAdds = QStringLiteral("js");
    form.gridHint = S("若重量列非零,则按重量计金额");
    form.tools = {command("ToolButton1", "  新增&A  ", Command::AddLine),
                  command("ToolButton2", "删除&D", Command::DeleteLine),
                  command("ToolButton3", "刷新&R", Command::Refresh),
                  command("ToolButton4", "过帐&O", Command::Post),
                  command("ToolButton6", "作废&C", Command::Void, "抹帐"),
                  breakdown("ToolButton8"),
                  command("ToolButton5", "打印&P", Command::Print),
                  command("ToolButton7", "退回&Q", Command::Leave)};
    // The viewer reverses instead of voiding.
    form.viewerTools = {command("ToolButton6", "   冲数   ", Command::Reverse, "抹帐"), command("ToolButton5", "打印", Command::Print),
                        command("ToolButton7", "退回", Command::Leave), breakdown("ToolButton1")};
    form.checks = {{QStringLiteral("CheckBox1"), S("自动机半成品回收"), &mouldCaptions}};
    // Edit18 takes no warehouse, since receiptSerial passes false.
    form.extraBoxes = {serialBox("Edit18", &receiptSerial)};
    form.viewerWarehouseBox = QStringLiteral("Edit12");
    return f;
}

// Scraps have no moulds, so enterIssueLine never applies mould values to them. Their only effects
// are the js credit and the processor's work-in-progress consumption, with no material stock move.
Family describeScraps() {
    Family f = outsourcingFamily(20, {"bh_wlist", "bh_wdetail", "20", "外加工报废单", "Tfrbh_wlist", "外加工报废单据", "Tfrbh_wdetail",
                                      "外加工报废明细单", "Tfrfbh_wdetail", "外加工报废明细单(已过帐)"});
    f.partner.reverseMissing = S("查无此外加工号,不能冲数！");
    // The warehouse right of the scrap is its header's: its lines name issue lines or warehouses.
    f.warehouse.rule = WarehouseRule::Combo;
    f.warehouse.preset = S("半成品仓");
    f.item.narrowPicker = false;
    f.lineRule = LineRule::WeightQuantity;
    // Unlike receipts, the history copy leaves out sl_j.
    historyCopy(f, {"spintno", "sphh", "spmc", "spec", "unit", "djh", "dj_n", "sl_s", "ss", "sl"});
    f.effects = {std::make_shared<IssueLineCredit>(QStringLiteral("js")),
                 std::make_shared<production::WipConsumption>(processorConsumption())};
    f.print.priced = QStringLiteral("Tfrrout_mdetail");
    f.print.titleSuffix = S("外加工报废单");
    f.list.leaveFinds = true;

    FormSpec& form = f.form;
    form.remarkCaption = S("备注");
    form.totals = {box("Edit14", "合计数量", "hjsl", 0, BoxRole::Quantity), box("Edit13", "合计重量", "hjss", 2, BoxRole::Quantity),
                   box("Edit7", "上期结余", "balance", 2, BoxRole::Hidden),   box("Edit5", "合计金额", "amount", 2, BoxRole::Hidden),
                   box("Edit15", "扣除金额", "deduck", 2, BoxRole::Hidden),   box("Edit8", "累计结余", "rest", 2, BoxRole::Hidden)};
    // Reuses indices 0, 1, 2, 5 and 4, with a recaptioned Edit5 and an added Edit11.
    form.viewerTotals = {form.totals[0], form.totals[1], form.totals[2], box("Edit5", "金额合计", "amount", 2, BoxRole::Hidden),
                         form.totals[5], box("Edit11", "合计件数", "hjjs", 0, BoxRole::Hidden), form.totals[4]};
    form.columns = {fixedColumn("sphh", "材料编号"),   fixedColumn("spmc", "材料名称"), fixedColumn("spec", "规格型号"),
                    fixedColumn("unit", "计量单位"),   quantityColumn("sl", "数量"),    quantityColumn("ss", "重量"),
                    quantityColumn("sl_s", "数量/斤"), other("remark", "备注"),         fixedColumn("tvunion", "组合件")};
    form.enterMoves = {{QStringLiteral("sl"), QStringLiteral("ss")}, {QStringLiteral("ss"), QStringLiteral("sl_s")}};
    form.enterAdds = QStringLiteral("sl_s");
    form.gridHint = S("双击明细表的某行,可选择商品资料");
    // Edit17's entry also sets the warehouse box to the material's warehouse.
    form.extraBoxes = {serialBox("Edit17", &scrapSerial)};
    form.viewerWarehouseBox = QStringLiteral("Edit10");
    return f;
}
} // namespace

// A function-local static is initialised once, on first call, and C++ makes that initialisation
// thread-safe.
const Family& issues() {
    static const Family f = describeIssues();
    return f;
}

const Family& receipts() {
    static const Family f = describeReceipts();
    return f;
}

const Family& scraps() {
    static const Family f = describeScraps();
    return f;
}

} // namespace outsourcing
