/*
 * Describes customer orders as a document family and registers their windows and their print.
 * describe fills one Family with the tables, numbering, partner and item rules, rights, guards
 * against voiding or deleting orders in use, the entry form's boxes, columns and tools, and the
 * list's find. customerOrders builds it once and hands out the same object. Three custom commands
 * act on the order current in the form: trackingSheet, materialCalculation and formulaView. The
 * first two bring AQplanlist onto the order (standOnOrder) before opening their windows.
 */
#include "planning/OrderFamily.h"

#include "app/DataModule.h"
#include "documents/DocumentForm.h"
#include "documents/DocumentList.h"
#include "documents/DocumentPrint.h"
#include "documents/engine/Refusal.h"
#include "documents/summary/Common.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "masterdata/formula/FormulaWindows.h"
#include "planning/CalculationWindow.h"
#include "planning/OrderPrint.h"
#include "planning/ProductionOrders.h"
#include "planning/TrackingWindow.h"

namespace planning {

using namespace documents;

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

// The management-mode switch probj: without it the calculation and the formula view are hidden
// in the entry form.
bool managementMode(DocumentForm& form) { return managementModeOn(form.dm()); }
// The viewer always shows these tools; the entry form shows them only in management mode. This is
// the shown test of the calculation button and of the formula grid action.
bool entryManagement(DocumentForm& form) { return form.isViewer() || managementMode(form); }

// The order header current in AQplanlist, as the tracking sheet's and the material lists'
// prints read it.
void standOnOrder(DocumentForm& form) {
    // A refresh of the open header dataset comes first, so the header row that is found is the
    // stored one.
    kit::db::Dataset& head = form.headerDataset();
    if (head.isOpen()) head.refresh();
    // If the dataset is closed or no longer holds the order, it is reopened over the whole
    // planlist and the order is located again. The result of that second locate is not checked.
    if (!head.isOpen() || !head.locate(QStringLiteral("intno"), form.key())) {
        head.close();
        head.setSql(QStringLiteral("SELECT * from planlist"));
        head.open();
        head.locate(QStringLiteral("intno"), form.key());
    }
}

QString currentField(DocumentForm& form, const char* field) {
    kit::db::Dataset& ds = form.lineDataset();
    // Empty when the line dataset is closed or has no current row, so callers can test for "no
    // line" with isEmpty.
    if (!ds.isOpen() || ds.current() < 0) return QString();
    return ds.fieldByName(QString::fromLatin1(field)).asString();
}

// "生产跟踪单": the sheet of the current production order, modal; the entry form refreshes first.
void trackingSheet(DocumentForm& form) {
    // The line number is taken before the refresh, because refreshForCommand may move the current
    // row; it is located again afterwards. A line without a number or a product name opens
    // nothing.
    const QString line = currentField(form, "intno");
    if (line.isEmpty() || currentField(form, "spmc").isEmpty()) return;
    form.refreshForCommand();
    standOnOrder(form);
    form.lineDataset().locate(QStringLiteral("intno"), line);
    openTrackingSheet(form.dm(), &form, form.key(), line);
}

// "生产算料单": the calculation of the whole order (an unposted one from its lines, refreshed
// first), then the results window.
void materialCalculation(DocumentForm& form) {
    // Pending edits are posted after the refresh and before the header is positioned, so the
    // calculation sees the lines as entered. The viewer shows posted orders, so isViewer serves as
    // the posted flag.
    form.refreshForCommand();
    form.postPending();
    standOnOrder(form);
    openMaterialCalculation(form.dm(), &form, form.key(), form.isViewer());
}

// "显示配方单": the formula of the current line's product, without blocking.
void formulaView(DocumentForm& form) {
    // Needs a current line with a number. The product's code, number and name come from that line.
    if (currentField(form, "intno").isEmpty()) return;
    masterdata::formula::openFormulaView(form.dm(), &form, QStringLiteral("directions"), currentField(form, "spintno"),
                                         currentField(form, "sphh"), currentField(form, "spmc"), false);
}

// Runs the shared order-header find over planlist with the order modes.
ListFind listFind(const QString& mode, const QString& text) {
    return orderHeaderListFind(QStringLiteral("planlist"), orderFindModes(), mode, text);
}

void refuseInUse(const std::optional<InUse>& use, bool voiding) {
    // Throws only when the order or line is in use. voiding picks between the void wording and the
    // line-delete wording of the refusal.
    if (use) throw Refusal(inUseRefusal(*use, voiding));
}

using Col = GridColumnSpec;

// The single description of customer orders that customerOrders caches.
Family describe() {
    Family f;
    f.headerTable = QStringLiteral("planlist");
    f.lineTable = QStringLiteral("plandetail");
    f.counterRow = QStringLiteral("planlist");
    f.numbers = NumberStyle::MonthJ;
    f.listClass = QStringLiteral("Tfrplanlist");
    f.listCaption = S("客户定货单");
    f.entryClass = QStringLiteral("Tfrplandetail");
    f.entryCaption = S("定货明细单");
    f.viewerClass = QStringLiteral("Tfrfplandetail");
    f.viewerCaption = S("定货明细单(已过帐)");

    f.partner.table = QStringLiteral("customer");
    f.partner.caller = 10;
    f.partner.codeCaption = S("客户号");
    f.partner.nameCaption = S("客户名");
    f.partner.notFound = S("查无此客户号！");
    f.partner.postEmpty = S("没有选取客户,不能过帐！");
    f.partner.postMissing = S("查无此客户号,不能过帐！");
    f.partner.reverseEmpty = S("没有选取客户,不能冲数！");
    f.partner.reverseMissing = S("查无此客户号,不能冲数！");
    f.partner.lookupStops = true;
    f.item.kind = ItemKind::Product;
    f.item.codeCaption = S("货号");
    f.item.notFound = S("查无此货号！");
    f.lineRule = LineRule::Cartons;
    f.rights.entry = RightsPolicy::Always;
    f.rights.permit8MoneyOnly = true;
    // Without permit7 the price is kept as it stands, as the quantities are.
    f.rights.permit7Locks = {QStringLiteral("js"), QStringLiteral("sl_j"), QStringLiteral("sl"), QStringLiteral("dj_n")};
    f.print.priced = QStringLiteral("Tfrrplandetail");
    f.print.titleSuffix = S("定货单");
    f.print.withoutCarriedForward = false;
    f.leaveDeletesEmpty = false;
    // Each pair names a header field and the line field it is paired with: customer with
    // customerid, and billdate with billdate.
    f.headerIntoLines = {{QStringLiteral("customer"), QStringLiteral("customerid")},
                         {QStringLiteral("billdate"), QStringLiteral("billdate")}};
    f.reverseAsks = false;
    // Voiding an order is refused while orderInUse reports a use. Deleting a line is refused while
    // productionOrderInUse reports a use for that line's production order.
    f.guards.voidDocument = [](kit::db::Connection& con, const QString& key) { refuseInUse(orderInUse(con, key), true); };
    f.guards.deleteLine = [](kit::db::Connection& con, const QString& line) { refuseInUse(productionOrderInUse(con, line), false); };

    FormSpec& form = f.form;
    form.headerDataset = QStringLiteral("AQplanlist");
    form.lineDataset = QStringLiteral("Aqplandetail");
    form.columns = {fixedColumn("intno", "生产单号"),
                    fixedColumn("sphh", "货号"),
                    fixedColumn("spmc", "品名"),
                    {QStringLiteral("js"), S("箱数"), Col::Quantity, false, false, true},
                    {QStringLiteral("sl_j"), S("数量/箱"), Col::Quantity, false, false, true},
                    {QStringLiteral("sl"), S("总数量"), Col::Quantity},
                    {QStringLiteral("dj_n"), S("单价"), Col::Money},
                    fixedColumn("sl_in", "已生产数量"),
                    fixedColumn("sl_out", "已发货数量"),
                    fixedColumn("djh", "生产状态跟踪"),
                    {QStringLiteral("spgg"), S("客户货号")},
                    {QStringLiteral("remark1"), S("备注")}};
    form.enterMoves = {{QStringLiteral("js"), QStringLiteral("sl_j")}};
    form.enterAdds = QStringLiteral("sl_j");
    form.gridHint = S("双击明细表的某行,可选择商品资料");
    form.deleteEmptyText = S("明细表为空,不能删除或修改");
    form.captions = {{QStringLiteral("Edit1"), S("定货单号")}, {QStringLiteral("Edit5"), S("定货日期")},
                     {QStringLiteral("Edit9"), S("备注")}};
    form.viewerCaptions = {{QStringLiteral("Edit1"), S("流水号")}, {QStringLiteral("Edit5"), S("定货日期")},
                           {QStringLiteral("Edit9"), S("备注")}};
    form.dateBox = QStringLiteral("Edit5");
    form.dateHint = S("双击可选取日期");
    ExtraBox own;
    own.name = own.viewerName = QStringLiteral("Edit10");
    own.caption = S("自定单号");
    own.viewerCaption = S("定单号");
    own.field = QStringLiteral("djh");
    own.presetNumber = true;
    own.width = 20;
    ExtraBox delivery;
    delivery.name = QStringLiteral("MaskEdit1");
    delivery.viewerName = QStringLiteral("Edit6");
    delivery.caption = S("出货日期");
    delivery.field = QStringLiteral("outdate");
    delivery.kind = ExtraBox::Date;
    delivery.hint = S("双击选取日期");
    delivery.col = 3;
    ExtraBox mark;
    mark.name = mark.viewerName = QStringLiteral("Edit11");
    mark.caption = S("唛头");
    mark.field = QStringLiteral("mark");
    // The mark box shows the value but does not write it.
    mark.written = false;   // the tracking sheet keeps it
    mark.row = 2;
    mark.col = 3;
    mark.width = 16;
    form.extraBoxes = {own, delivery, mark};
    // Each pair is a box and the box Enter moves to. Edit9 leads back to Edit1, closing the chain.
    form.enterChain = {{QStringLiteral("Edit1"), QStringLiteral("Edit2")},  {QStringLiteral("Edit2"), QStringLiteral("Edit10")},
                       {QStringLiteral("Edit3"), QStringLiteral("Edit4")},  {QStringLiteral("Edit4"), QStringLiteral("Edit11")},
                       {QStringLiteral("Edit10"), QStringLiteral("MaskEdit1")}, {QStringLiteral("MaskEdit1"), QStringLiteral("Edit11")},
                       {QStringLiteral("Edit11"), QStringLiteral("Edit12")}, {QStringLiteral("Edit9"), QStringLiteral("Edit1")}};
    form.newPartnerCode = QString();
    form.refreshOnOpen = false;
    form.printRefreshes = false;
    form.codeEntryColumn = QStringLiteral("js");
    form.emptyLeaveText = S("该单据为空白单据！");
    // A custom tool runs a function of the form. The shown test is set only when one is passed;
    // otherwise the ToolSpec's own default stands.
    auto custom = [](const char* name, const char* caption, void (*run)(DocumentForm&), const char* hint = "",
                     bool (*shown)(DocumentForm&) = nullptr) {
        ToolSpec t{QString::fromLatin1(name), S(caption), S(hint), Command::Custom, run, {}};
        if (shown) t.shown = shown;
        return t;
    };
    auto command = [](const char* name, const char* caption, Command c, const char* hint = "") {
        return ToolSpec{QString::fromLatin1(name), S(caption), S(hint), c, {}, {}};
    };
    // The entry form's calculation (ToolButton5) is shown only through entryManagement.
    form.tools = {command("ToolButton1", "  新增&A  ", Command::AddLine),
                  command("ToolButton2", "删除&D", Command::DeleteLine),
                  command("ToolButton3", "刷新&R", Command::Refresh),
                  command("ToolButton4", "过帐&O", Command::Post),
                  command("ToolButton6", "作废&C", Command::Void, "抹帐"),
                  custom("ToolButton8", "生产跟踪单", &trackingSheet),
                  custom("ToolButton5", "生产算料单", &materialCalculation, "打印", &entryManagement),
                  command("ToolButton9", "打印", Command::Print),
                  command("ToolButton7", "退回&Q", Command::Leave)};
    // The viewer reuses button names with other commands: ToolButton5 here is the reversal, and
    // the calculation is ToolButton2 with no shown test, so it always appears.
    form.viewerTools = {command("ToolButton5", "冲数&C", Command::Reverse, "冲数"),
                        custom("ToolButton1", "生产跟踪单", &trackingSheet),
                        custom("ToolButton2", "生产算料单", &materialCalculation),
                        command("ToolButton3", "打印", Command::Print),
                        command("ToolButton7", "退回&Q", Command::Leave)};
    form.gridActions = {custom("N1", "显示配方单", &formulaView, "", &entryManagement)};

    ListSpec& list = f.list;
    list.findCaption = S("查找定单");
    list.modes = orderFindModes();
    list.initialMode = S("定货日期");
    list.dateMode = S("定货日期");
    // intno appears twice, once captioned as the order number and once as the serial number.
    list.columns = {{QStringLiteral("intno"), S("定货单号")},       {QStringLiteral("djh"), S("自定单号")},
                    {QStringLiteral("billdate"), S("定货日期")},    {QStringLiteral("outdate"), S("出货日期")},
                    {QStringLiteral("customerintno"), S("客户号")}, {QStringLiteral("customername"), S("客户名称")},
                    {QStringLiteral("persondeal"), S("联系人")},    {QStringLiteral("remark"), S("备注")},
                    {QStringLiteral("intno"), S("流水号")}};
    list.find = &listFind;
    return f;
}

// The print registered as Tfrrplandetail: the order report over the job's lines, header and
// company.
std::unique_ptr<kit::report::Report> orderDocument(const DocumentPrintJob& job) {
    return orderReport(*job.lines, *job.header, *job.company);
}
} // namespace

// Converts the document engine's Find into the list's ListFind, copying the SQL, each parameter by
// key, the find text and the invalid-date flag.
ListFind orderHeaderListFind(const QString& table, const QStringList& modes, const QString& mode, const QString& text) {
    const Find f = orderHeaderFind(table, modes, mode, text);
    ListFind l;
    l.sql = f.sql();
    for (auto it = f.params.begin(); it != f.params.end(); ++it) l.params.insert(it.key(), it.value());
    l.text = f.text;
    l.invalidDate = f.invalidDate;
    return l;
}

const Family& customerOrders() {
    // A function-local static, so describe runs once, on the first call, and every caller shares
    // the same Family.
    static const Family f = describe();
    return f;
}

void registerPlanningWindows() {
    // The order print is registered before the family's windows.
    registerDocumentPrint(QStringLiteral("Tfrrplandetail"), &orderDocument);
    registerFamilyWindows(customerOrders());
}

} // namespace planning
