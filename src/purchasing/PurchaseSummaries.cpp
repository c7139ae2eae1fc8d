/*
 * Defines the purchase summary and ledger windows as data and registers their openers.
 * purchaseSummary fills a SummaryMember for one line table, either receipt or return lines.
 * providerLedger and providerMember give the supplier-ledger base, which supplierLedgerSpec and
 * cartonLedgerSpec extend with their source tables and column mappings. Each member carries a
 * print callback that builds a report from the data module's shared datasets.
 * registerSummaryWindows binds window class names to openers that build a fresh member on every
 * open.
 */
#include "purchasing/PurchaseSummaries.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "kit/report/Report.h"
#include "purchasing/layouts/PurchaseLayouts.h"

namespace purchasing {

namespace {

documents::SummaryMember purchaseSummary(const QString& windowClass, const QString& caption, const QString& table,
                                         const QString& unitCaption, const QString& title) {
    documents::SummaryMember m;
    m.windowClass = windowClass;
    m.caption = caption;
    m.spec.lineTable = table;
    // Each pair maps a header total field to the line column it sums, and the same five fields
    // feed the total boxes in m.totals.
    m.spec.totals = {{"hjsl", "sl"}, {"hjss", "ss"}, {"amount", "amount"}, {"deduck", "deduck"}, {"pay", "pay"}};
    m.spec.groupedSums = {"sl", "ss", "amount", "deduck", "pay"};
    m.partnerLabel = QStringLiteral("供应商号");
    m.itemLabel = QStringLiteral("材料号");
    m.columns = {{"customerintno", QStringLiteral("供应商号"), 8},
                 {"customername", QStringLiteral("供应商名"), 16},
                 {"billdate", QStringLiteral("日期"), 10},
                 {"sphh", QStringLiteral("编号"), 10},
                 {"spmc", QStringLiteral("名称"), 16},
                 {"unit", unitCaption, 6},
                 {"sl", QStringLiteral("数量"), 9},
                 {"ss", QStringLiteral("重量"), 8},
                 {"sl_s", QStringLiteral("重量/斤"), 8},
                 {"dj_n", QStringLiteral("单价"), 8},
                 {"amount", QStringLiteral("金额"), 10},
                 {"deduck", QStringLiteral("扣除金额"), 9},
                 {"pay", QStringLiteral("付款金额"), 9},
                 {"remark", QStringLiteral("备注"), 12}};
    m.moneyColumns = {"dj_n", "amount", "deduck", "pay"};
    m.totals = {{"Edit1", QStringLiteral("合计数量"), "hjsl", 0},
                {"Edit4", QStringLiteral("合计重量"), "hjss", 2},
                {"Edit9", QStringLiteral("合计金额"), "amount", 2},
                {"Edit10", QStringLiteral("合计扣除"), "deduck", 2},
                {"Edit11", QStringLiteral("合计付款"), "pay", 2}};
    m.statusText = QStringLiteral("在供应商号、货品号文本框输入供应商号、货品号时，可按某供应商或某货品进行汇总，"
                                  "当供应商号和货品号为空时，对全部流水进行汇总。");
    // title is captured by value so the callback stays valid after this function returns.
    // receiptSummary passes an empty title and returnSummary passes its own caption. Printing
    // reads the data module's shared datasets, not datasets of its own.
    m.print = [title](app::Tfrdm& dm, bool priced, const QString& period) {
        layouts::PrintDatasets d;
        d.lines = dm.AQoutdetail;
        d.company = dm.ATcompany;
        d.totals = dm.AQtotallist;
        return layouts::summaryReport(d, {priced, title, period, {}});
    };
    return m;
}

// Ledger columns taken from the source's columns of the same names.
QVector<documents::LedgerColumn> sameColumns(std::initializer_list<const char*> names) {
    QVector<documents::LedgerColumn> cols;
    // A LedgerColumn is (ledger column, source column, fixed value); here both names are the same
    // and no fixed value is set.
    for (const char* c : names) cols.append({QString::fromLatin1(c), QString::fromLatin1(c), QString()});
    return cols;
}

// What a ledger row takes of a document line (purchase receipts, returns, payments).
QVector<documents::LedgerColumn> lineColumns() {
    return sameColumns({"sphh", "spmc", "unit", "ss", "js", "sl_s", "sl_j", "sl", "dj_n", "amount", "deduck", "pay", "rest",
                        "billdate", "billtype", "billname", "djh"});
}

// A ledger of one supplier: its opening balance rest, found by its code id.
documents::LedgerSpec providerLedger() {
    documents::LedgerSpec s;
    // A supplier is found in provider by its id, and its opening balance is read from rest.
    s.partnerTable = QStringLiteral("provider");
    s.partnerCode = QStringLiteral("id");
    s.openingColumn = QStringLiteral("rest");
    return s;
}

// The ledger window of one supplier: its code and name boxes, its dataset and texts, its list
// as the picker.
documents::LedgerMember providerMember(const QString& windowClass, const QString& caption, documents::LedgerSpec spec,
                                       int pickerCode) {
    documents::LedgerMember m;
    m.windowClass = windowClass;
    m.caption = caption;
    m.spec = std::move(spec);
    m.codeLabel = QStringLiteral("供应商号");
    m.nameLabel = QStringLiteral("供应商名");
    m.partnerDataset = QStringLiteral("AQprovider");
    m.notFound = QStringLiteral("查无此供应商号！");
    // An unknown code and a missing opening balance show the same message.
    m.openingNotFound = m.notFound;
    m.pickerCode = pickerCode;
    m.pickerWindow = QStringLiteral("TFrprovider");
    return m;
}

// The ledger print over the rows the window shows and its supplier.
std::unique_ptr<kit::report::Report> printLedger(app::Tfrdm& dm, const layouts::LedgerPrint& p) {
    layouts::PrintDatasets d;
    d.lines = dm.AQoutdetail;
    d.company = dm.ATcompany;
    d.partner = dm.AQprovider;
    return layouts::ledgerReport(d, p);
}

} // namespace

documents::SummaryMember receiptSummary() {
    return purchaseSummary(QStringLiteral("Tfrin_mtotal"), QStringLiteral("采购入库汇总表"), QStringLiteral("in_mdetail"),
                           QStringLiteral("计量单位"), QString());
}

documents::SummaryMember returnSummary() {
    return purchaseSummary(QStringLiteral("Tfrin_mbacktotal"), QStringLiteral("采购退料汇总表"), QStringLiteral("in_mbackdetail"),
                           QStringLiteral("单位"), QStringLiteral("采购退料汇总表"));
}

documents::LedgerSpec supplierLedgerSpec() {
    documents::LedgerSpec s = providerLedger();
    // All three sources are matched to the supplier on customerintno and share the line column
    // mapping.
    for (const char* table : {"in_mdetail", "in_mbackdetail", "putdetail"})
        s.sources.append({QString::fromLatin1(table), QStringLiteral("customerintno"), lineColumns()});
    s.openingRow = QStringLiteral("上期结余");
    // Each entry is (target, source), and an empty source clears the target. Rows of type "07"
    // move sl into sl_j and ss into js, the 退料 columns, and clear sl and ss. Rows of type "28"
    // move amount into pay and clear amount.
    s.moves = {{QStringLiteral("07"), {{"sl_j", "sl"}, {"js", "ss"}, {"sl", ""}, {"ss", ""}}},
               {QStringLiteral("28"), {{"pay", "amount"}, {"amount", ""}}}};
    // "03" is the type code of the receipts family.
    s.raising = {QStringLiteral("03")};
    return s;
}

documents::LedgerMember supplierLedger() {
    documents::LedgerMember m =
        providerMember(QStringLiteral("Tfrprovtotal"), QStringLiteral("供应商汇总帐"), supplierLedgerSpec(), 15);
    m.columns = {{"billdate", QStringLiteral("日期"), 10},
                 {"billname", QStringLiteral("单据类型"), 10},
                 {"sphh", QStringLiteral("编号"), 10},
                 {"spmc", QStringLiteral("名称"), 16},
                 {"unit", QStringLiteral("单位"), 6},
                 {"sl", QStringLiteral("入料数量"), 9},
                 {"ss", QStringLiteral("入料重量"), 9},
                 {"sl_j", QStringLiteral("退料数量"), 9},
                 {"js", QStringLiteral("退料重量"), 9},
                 {"amount", QStringLiteral("金额"), 10},
                 {"deduck", QStringLiteral("扣除金额"), 9},
                 {"pay", QStringLiteral("付款金额"), 9},
                 {"rest", QStringLiteral("累计结余"), 10},
                 {"remark", QStringLiteral("备注"), 12}};
    m.moneyColumns = {"amount", "deduck", "pay", "rest"};
    m.print = [](app::Tfrdm& dm, bool priced, const QString& period) {
        layouts::LedgerPrint p;
        p.priced = priced;
        p.period = period;
        p.quantityCaptions = {QStringLiteral("入料数量"), QStringLiteral("入料重量"), QStringLiteral("退料数量"),
                              QStringLiteral("退料重量")};
        return printLedger(dm, p);
    };
    return m;
}

documents::LedgerSpec cartonLedgerSpec() {
    documents::LedgerSpec s = providerLedger();
    // Carton receipt lines carry no type code: "25" is given, the type name is the line's name.
    QVector<documents::LedgerColumn> receipts = sameColumns({"sphh", "spmc", "sl", "dj_n", "amount", "billdate"});
    // Box receipt lines get billtype fixed at "25" and billname taken from spmc, so they carry the
    // code listed in raising below.
    receipts.append({QStringLiteral("billtype"), QString(), QStringLiteral("25")});
    receipts.append({QStringLiteral("billname"), QStringLiteral("spmc"), QString()});
    // Both source tables are keyed on a name column (customer and customername), which fits
    // matchByName in cartonLedger.
    s.sources = {{QStringLiteral("boxindetail"), QStringLiteral("customer"), receipts},
                 {QStringLiteral("putdetail"), QStringLiteral("customername"), lineColumns()}};
    // Uses relabelFirst where the supplier ledger uses openingRow.
    s.relabelFirst = QStringLiteral("上期结余");
    s.raising = {QStringLiteral("25")};
    return s;
}

documents::LedgerMember cartonLedger() {
    documents::LedgerMember m = providerMember(QStringLiteral("Tfrpboxtotal"), QStringLiteral("纸箱汇总表"), cartonLedgerSpec(), 27);
    m.codeHint = QStringLiteral("双击进入客户表");
    m.matchByName = true;
    m.monthButton = false;
    m.checkDatesOnLeave = false;
    m.moneyRights = false;
    m.gridName = QStringLiteral("DBGrid2");
    m.columns = {{"billdate", QStringLiteral("日期"), 10}, {"billname", QStringLiteral("单据类型"), 10},
                 {"sphh", QStringLiteral("编号"), 10},     {"spmc", QStringLiteral("名称"), 16},
                 {"sl", QStringLiteral("数量"), 9},        {"amount", QStringLiteral("金额"), 10},
                 {"deduck", QStringLiteral("扣除金额"), 9}, {"pay", QStringLiteral("付款金额"), 9},
                 {"rest", QStringLiteral("累计结余"), 10}};
    // The priced ledger layout whatever the accounting switch, titled; the period label and the
    // quantity captions stay as laid out.
    m.print = [](app::Tfrdm& dm, bool, const QString&) {
        layouts::LedgerPrint p;
        p.title = QStringLiteral("纸箱汇总表");
        return printLedger(dm, p);
    };
    return m;
}

void registerSummaryWindows() {
    // Wraps a member factory into an opener. member() and requireFrdm() run each time a window
    // opens, not at registration, so each window gets its own member.
    auto summary = [](documents::SummaryMember (*member)()) {
        return [member](QWidget*) -> QWidget* { return new documents::SummaryWindow(app::requireFrdm(), member()); };
    };
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrin_mtotal"), summary(&receiptSummary));
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrin_mbacktotal"), summary(&returnSummary));
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrprovtotal"),
                                   [](QWidget*) -> QWidget* { return new documents::LedgerWindow(app::requireFrdm(), supplierLedger()); });
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrpboxtotal"),
                                   [](QWidget*) -> QWidget* { return new documents::LedgerWindow(app::requireFrdm(), cartonLedger()); });
}

} // namespace purchasing
