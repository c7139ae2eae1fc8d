/*
 * Builds the descriptions of the three outsourcing summary windows and of the processor ledger,
 * then registers them with the main window's openers. One table-driven builder,
 * outsourcingSummary, turns an OutSummary record into a SummaryMember. The issue and scrap get
 * quantity-only columns, totals and prints. The receipt adds moulds, money columns and the "自动机回收"
 * check box, which switches captions and the print to moulds. Every print goes through the
 * purchasing summary or ledger layouts and reads its lines from AQoutdetail.
 */
#include "outsourcing/OutsourcingSummaries.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "kit/report/Report.h"
#include "purchasing/layouts/PurchaseLayouts.h"

namespace outsourcing {

namespace {

// Captions are Chinese literals in UTF-8, so they need fromUtf8; field names are plain ASCII and
// use fromLatin1.
QString S(const char* s) { return QString::fromUtf8(s); }

// A grid column: a Latin-1 field name, a UTF-8 caption and a width.
kit::ui::GridColumn column(const char* field, const char* caption, int width) {
    return {QString::fromLatin1(field), S(caption), width};
}

// One of the three outsourcing summaries: its line table, its 规格 (size) box and the box of
// its quantity total (each name once in its window), the receipt's moulds and money or the
// quantities only of the issue and the scrap.
struct OutSummary {
    const char* windowClass;
    const char* caption;
    const char* table;
    const char* specBox;
    const char* quantityBox;
    const char* title;
    const char* perJin;      // the caption of sl_s
    // True only for the receipt; it turns on the moulds and money totals and columns, the check
    // box and the priced print.
    bool receipt;
};

// The summary print: the money layout only for the receipt (with accounting on and an operator
// who may see money, as the window says); moulds: the quantity column and its total print the
// moulds.
documents::SummaryPrinter outPrint(const QString& title, bool receipt, bool moulds) {
    // Everything is captured by value because the printer is stored in the member and called
    // later. The window's priced flag counts only for the receipt.
    return [title, receipt, moulds](app::Tfrdm& dm, bool priced, const QString& period) {
        purchasing::layouts::PrintDatasets d;
        d.lines = dm.AQoutdetail;
        d.company = dm.ATcompany;
        d.totals = dm.AQtotallist;
        purchasing::layouts::SummaryPrint p;
        p.priced = receipt && priced;
        p.title = title;
        p.period = period;
        // Every print renames QRLabel13 to the processor-name caption. For moulds, the quantity
        // column and its total are rebound to js and hjjs, and "元/模" appears only on a priced
        // print.
        p.adjust = [moulds, priced = p.priced](kit::report::Report& r) {
            r.setText(QStringLiteral("QRLabel13"), S("加工厂名"));
            if (!moulds) return;
            r.setText(QStringLiteral("QRLabel1"), S("模数"));
            if (priced) r.setText(QStringLiteral("QRLabel3"), S("元/模"));
            r.bind(QStringLiteral("QRDBText4"), QStringLiteral("js"));
            r.bind(QStringLiteral("QRDBText20"), QStringLiteral("hjjs"));
        };
        return purchasing::layouts::summaryReport(d, p);
    };
}

documents::SummaryMember outsourcingSummary(const OutSummary& o) {
    documents::SummaryMember m;
    m.windowClass = QString::fromLatin1(o.windowClass);
    m.caption = S(o.caption);
    m.spec.lineTable = QString::fromLatin1(o.table);
    // Each pair names a total and the line column summed into it; the receipt later prepends the
    // moulds total.
    m.spec.totals = {{"hjsl", "sl"}, {"hjss", "ss"}, {"amount", "amount"}, {"deduck", "deduck"}, {"pay", "pay"}};
    m.spec.groupedSums = {"sl", "ss"};
    m.spec.groupKeys = {"spintno", "sphh", "spmc", "unit", "spec"};
    m.spec.filterColumns = {QStringLiteral("spec")};
    m.spec.tiesByNumber = true;
    m.partnerLabel = S("加工厂号");
    m.itemLabel = S("材料号");
    m.filters = {{QString::fromLatin1(o.specBox), S("规格型号")}};
    m.enterRuns = true;
    // The header table is the line table with "detail" replaced by "list", e.g. out_wdetail gives
    // out_wlist and in_wdetail gives in_wlist.
    m.headerTable = m.spec.lineTable;
    m.headerTable.replace(QStringLiteral("detail"), QStringLiteral("list"));
    m.columns = {column("customerintno", "外加工厂号", 8), column("customername", "外加工厂名", 16), column("billdate", "日期", 10),
                 column("sphh", "编号", 10),               column("spmc", "名称", 16),             column("unit", "单位", 6),
                 column("sl", "数量", 9),                  column("ss", "重量", 8),                column("sl_s", o.perJin, 8)};
    // Issue and scrap keep only quantity and weight boxes; the quantity box's name comes from the
    // record.
    m.totals = {{o.quantityBox, S("合计数量"), "hjsl", 0}, {"Edit4", S("合计重量"), "hjss", 2}};
    m.statusText = S("在外加厂号、货品号文本框输入外加工厂号、货品号时，可按某外加工厂或某货品进行汇总，当外加工厂号和货品号为空时，"
                     "对全部流水进行汇总。");
    // Issue and scrap always print unpriced, because outPrint ANDs the window's priced flag with
    // receipt.
    m.print = outPrint(S(o.title), o.receipt, false);
    if (o.receipt) {
        m.spec.totals.prepend({"hjjs", "js"});
        m.spec.groupedSums = {"js", "sl", "ss", "amount", "deduck", "pay"};
        m.columns += {column("js", "模数", 8), column("sl_j", "数量/模", 8), column("dj_n", "单价", 8), column("amount", "金额", 10),
                      column("deduck", "扣除金额", 9), column("pay", "付款金额", 9)};
        m.moneyColumns = {"dj_n", "amount", "deduck", "pay"};
        m.moneyRightBindsTotals = true;
        // The receipt replaces the whole totals list, adding moulds and three money boxes; only
        // the money boxes carry the two trailing flags.
        m.totals = {{"Edit6", S("合计模数"), "hjjs", 0},
                    {o.quantityBox, S("合计数量"), "hjsl", 0},
                    {"Edit4", S("合计重量"), "hjss", 2},
                    {"Edit9", S("合计金额"), "amount", 2, true, true},
                    {"Edit10", S("合计扣除"), "deduck", 2, true, true},
                    {"Edit11", S("合计付款"), "pay", 2, true, true}};
        // Ticking the box recaptions sl_s and dj_n for moulds, adds js and sl_j, and swaps in the
        // moulds print.
        m.check = {QStringLiteral("CheckBox1"),
                   S("自动机回收"),
                   {{QStringLiteral("sl_s"), S("模数/斤")}, {QStringLiteral("dj_n"), S("元/模")}},
                   {QStringLiteral("js"), QStringLiteral("sl_j")},
                   outPrint(S(o.title), true, true)};
    } else {
        // Issue and scrap carry no money, so no money rights apply to them.
        m.moneyRights = false;
    }
    // Size and remark always come last, after the receipt's money columns.
    m.columns += {column("spec", "规格型号", 10), column("remark", "备注", 12)};
    return m;
}

} // namespace

documents::SummaryMember issueSummary() {
    // The issue and scrap use Edit1 for the size and Edit5 for the quantity total; the receipt
    // swaps the two.
    return outsourcingSummary({"Tfrout_wtotal", "外加工领料汇总表", "out_wdetail", "Edit1", "Edit5", "外加工领料统计单", "数量/斤", false});
}

documents::SummaryMember receiptSummary() {
    return outsourcingSummary({"Tfrin_wtotal", "外加工回收汇总表", "in_wdetail", "Edit5", "Edit1", "外加工回收统计单", "数量/斤", true});
}

documents::SummaryMember scrapSummary() {
    // Only the scrap captions sl_s as a weight per jin.
    return outsourcingSummary({"Tfrbh_wtotal", "外加工报废汇总表", "bh_wdetail", "Edit1", "Edit5", "外加工报废统计单", "重量/斤", false});
}

documents::LedgerSpec processorLedgerSpec() {
    documents::LedgerSpec s;
    s.partnerTable = QStringLiteral("provider");
    s.partnerCode = QStringLiteral("id");
    s.openingColumn = QStringLiteral("rest");
    QVector<documents::LedgerColumn> cols;
    // Each ledger column is read from the source column of the same name.
    for (const char* c : {"sphh", "spmc", "unit", "ss", "js", "sl_s", "sl_j", "sl", "dj_n", "amount", "deduck", "pay", "rest", "billdate",
                          "billtype", "billname", "djh"})
        cols.append({QString::fromLatin1(c), QString::fromLatin1(c), QString()});
    // All four detail tables are read by processor code (customerintno) against provider.id.
    for (const char* table : {"out_wdetail", "in_wdetail", "bh_wdetail", "putdetail"})
        s.sources.append({QString::fromLatin1(table), QStringLiteral("customerintno"), cols});
    // A payment's carried-forward line is not read: it has the document name and the empty
    // account code of a payment line that names no account, and would take such lines into
    // its own row, which counts nowhere.
    s.sources.last().withoutCarriedForward = true;
    s.openingRow = S("上期结余");
    s.groupBy = {QStringLiteral("billname"), QStringLiteral("sphh")};
    s.groupSums = {QStringLiteral("amount"), QStringLiteral("deduck"), QStringLiteral("pay"),
                   QStringLiteral("sl"),     QStringLiteral("ss"),     QStringLiteral("rest")};
    // Received and scrapped quantities move into the receipt columns. A receipt line with sl 100
    // and ss 5 shows sl_j 100 and js 5, with sl and ss emptied.
    const QVector<QPair<QString, QString>> received = {{"sl_j", "sl"}, {"js", "ss"}, {"sl", ""}, {"ss", ""}};
    s.moves = {{QStringLiteral("19"), received},
               {QStringLiteral("20"), received},
               {QStringLiteral("28"), {{"pay", "amount"}, {"amount", ""}}}};
    s.raising = {QStringLiteral("19")};
    s.tiesByNumber = true;
    return s;
}

documents::LedgerMember processorLedger() {
    documents::LedgerMember m;
    m.windowClass = QStringLiteral("Tfrwrovtotal");
    m.caption = S("外加工厂汇总");
    m.spec = processorLedgerSpec();
    m.codeLabel = S("外加工号");
    m.nameLabel = S("外加工名");
    m.codeHint = S("双击进入供应商表");
    m.partnerDataset = QStringLiteral("AQprovider");
    m.notFound = S("查无此供应商号！");
    m.openingNotFound = S("查无此外加工号！");
    m.columns = {column("billdate", "日期", 10), column("billname", "单据类型", 10), column("sphh", "编号", 10),
                 column("spmc", "名称", 16),     column("unit", "单位", 6),           column("sl", "领料数量", 9),
                 column("ss", "领料重量", 9),    column("sl_j", "回收数量", 9),       column("js", "回收重量", 9),
                 column("amount", "金额", 10),   column("deduck", "扣除金额", 9),     column("pay", "付款金额", 9),
                 column("rest", "累计结余", 10), column("remark", "备注", 12)};
    m.moneyColumns = {"amount", "deduck", "pay", "rest"};
    m.pickerCode = 21;
    m.pickerWindow = QStringLiteral("TFrprovider");
    // The priced layout with accounting on for an operator who may see money.
    m.print = [](app::Tfrdm& dm, bool accounting, const QString& period) {
        purchasing::layouts::LedgerPrint p;
        // Money prints only with accounting on and money not hidden from the operator.
        p.priced = accounting && !documents::moneyHidden(dm);
        p.title = S("外加工流水帐");
        p.period = period;
        p.quantityCaptions = {S("领料数量"), S("领料重量"), S("回收数量"), S("回收重量")};
        p.partnerCodeCaption = S("外加工号");
        p.partnerNameCaption = S("外加工名");
        purchasing::layouts::PrintDatasets d;
        d.lines = dm.AQoutdetail;
        d.company = dm.ATcompany;
        d.partner = dm.AQprovider;
        return purchasing::layouts::ledgerReport(d, p);
    };
    return m;
}

void registerOutsourcingSummaries() {
    // Each summary is registered by its factory function.
    for (auto member : {&issueSummary, &receiptSummary, &scrapSummary}) documents::registerSummaryWindow(member);
    // The ledger opener ignores the parent widget and builds its window on the shared data module.
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrwrovtotal"), [](QWidget*) -> QWidget* {
        return new documents::LedgerWindow(app::requireFrdm(), processorLedger());
    });
}

} // namespace outsourcing
