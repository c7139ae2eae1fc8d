/*
 * Builds the descriptions that the summary and ledger frames use for the four sales summaries and
 * the customer statement, and registers them. salesSummary fills the parts the four summaries
 * share: the journal totals, the grouped sums, the labels, the status text and a print lambda.
 * Each public builder then sets its own grid columns, money columns and total boxes, and the sale
 * and return builders also add the currency filter. statementSpec describes the ledger: five line
 * tables read through one column list, column moves chosen by bill type, and the bill types that
 * raise the balance. customerStatement wraps that spec with the window's labels, customer picker
 * and print.
 */
#include "sales/SalesSummaries.h"

#include "app/DataModule.h"
#include "kit/report/Report.h"
#include "sales/SalesPrint.h"

namespace sales {

namespace {

// Converts the UTF-8 captions and messages to QString; the Latin-1 conversions elsewhere are used
// only for ASCII field, table and box names.
QString S(const char* s) { return QString::fromUtf8(s); }

// A total box: shown with its decimals; a money box goes for an operator who may not see money.
documents::TotalBox total(const char* box, const char* label, const char* field, int decimals, bool money = false,
                          bool visible = true) {
    // The initializer order is box, label, field, decimals, visible, money, so visible comes
    // before money here even though the parameters list money first.
    return {QString::fromLatin1(box), S(label), QString::fromLatin1(field), decimals, visible, money};
}

kit::ui::GridColumn column(const char* field, const char* caption, int width) {
    // Initializer order is field name, caption, then width.
    return {QString::fromLatin1(field), S(caption), width};
}

// What the four summaries share: the customer and item filters, the journal sums (quantity,
// cartons, amount, deduction, payment and the sixth sum into rest), the grouped sums, the
// status text, the money totals bound to permit8, the print on Tfrrouttotal / Tfrrouttotal2
// with the member's title, and the header table set back when the window closes.
documents::SummaryMember salesSummary(const char* windowClass, const char* caption, const char* lineTable, const char* headerTable,
                                      const char* sixthSum, const char* title) {
    documents::SummaryMember m;
    m.windowClass = QString::fromLatin1(windowClass);
    m.caption = S(caption);
    m.headerTable = QString::fromLatin1(headerTable);
    m.spec.lineTable = QString::fromLatin1(lineTable);
    // Each pair is a total name and the column or expression it sums: hjsl sums sl, hjjs sums js,
    // and rest sums the sixth expression, which is gross profit for sales, samples and replacement
    // parts and the quantity again for returns.
    m.spec.totals = {{"hjsl", "sl"}, {"hjjs", "js"}, {"amount", "amount"}, {"deduck", "deduck"}, {"pay", "pay"},
                     {"rest", QString::fromLatin1(sixthSum)}};
    // Columns summed in the one-row-per-item view; returnSummary narrows this to three.
    m.spec.groupedSums = {"js", "sl", "amount", "deduck", "pay"};
    m.partnerLabel = S("客户号");
    m.itemLabel = S("产品货号");
    m.statusText = S("在客户号、货品号文本框输入客户号、货品号时，可按某客户或某货品进行汇总，"
                     "当客户号和货品号为空时，对全部流水进行汇总。");
    m.moneyRightBindsTotals = true;
    // The title is converted once and captured by value, so the stored lambda does not depend on
    // this call's arguments.
    const QString printed = S(title);
    m.print = [printed](app::Tfrdm& dm, bool priced, const QString& period) {
        // Passes the line, totals and company datasets with the third slot null; the statement's
        // print fills that slot with Aqcustomer and leaves the totals slot null instead.
        return summaryReport({dm.AQoutdetail, dm.AQtotallist, nullptr, dm.ATcompany}, priced, printed, period);
    };
    return m;
}

// The sale and return summaries filter by currency, and leaving the customer box takes the
// customer's.
void currencyFilter(documents::SummaryMember& m) {
    // Only the sale and return summaries call this, so only their journals are filtered on the
    // hbzl column.
    m.spec.currencyColumn = QStringLiteral("hbzl");
    m.currencyLabel = S("币种");
    m.currencyPartner = QStringLiteral("customer");
    m.partnerNotFound = S("查无此客户号！");
}

// Gross profit of one line: for example sl = 10, dj_n = 5 and dj_w = 3 give 10 * (5 - 3) = 20,
// which is summed into rest.
const char* const kGrossProfit = "sl*(dj_n-dj_w)";

} // namespace

documents::SummaryMember saleSummary() {
    // Sale lines come from outdetail and their headers from outlist.
    documents::SummaryMember m = salesSummary("Tfrouttotal", "销售汇总表", "outdetail", "outlist", kGrossProfit, "客户出货统计单");
    currencyFilter(m);
    // The money columns are never shown.
    m.columns = {column("customerintno", "客户号", 8), column("customername", "客户名", 16), column("billdate", "日期", 12),
                 column("sphh", "货号", 10),          column("spmc", "品名", 16),           column("js", "箱数", 7),
                 column("sl_j", "数量/箱", 7),        column("sl", "数量", 9),              column("remark", "备注", 12)};
    // Cartons and quantity show no decimals, while the four money boxes show two and are flagged
    // as money.
    m.totals = {total("Edit11", "合计箱数", "hjjs", 0), total("Edit1", "合计数量", "hjsl", 0),
                total("Edit9", "合计金额", "amount", 2, true), total("Edit10", "合计扣除", "deduck", 2, true),
                total("Edit12", "合计收款", "pay", 2, true), total("Edit4", "合计毛利", "rest", 2, true)};
    return m;
}

documents::SummaryMember returnSummary() {
    // Passing "sl" as the sixth sum makes rest repeat the quantity, so returns carry no gross
    // profit.
    documents::SummaryMember m = salesSummary("Tfroutbacktotal", "销售退货汇表", "outbackdetail", "outbacklist", "sl", "客户退货统计单");
    currencyFilter(m);
    // Replaces the shared grouped sums, so returns group no deduction or payment.
    m.spec.groupedSums = {"js", "sl", "amount"};
    m.columns = {column("customerintno", "客户号", 8), column("customername", "客户名", 16), column("billdate", "日期", 12),
                 column("sphh", "货号", 10),          column("spmc", "品名", 16),           column("unit", "计量单位", 8),
                 column("js", "箱数", 7),             column("sl", "数量", 9),              column("dj_n", "单价", 8),
                 column("amount", "金额", 10),        column("remark", "备注", 12)};
    // The unit price and amount columns are flagged as money in the same way as the money boxes.
    m.moneyColumns = {"dj_n", "amount"};
    // Unlike the other three summaries, the return carton and quantity boxes show two decimals.
    m.totals = {total("Edit10", "合计箱数", "hjjs", 2), total("Edit11", "合计数量", "hjsl", 2),
                total("Edit9", "合计金额", "amount", 2, true)};
    // Set only for returns among the four summaries.
    m.printsJournal = true;
    return m;
}

documents::SummaryMember sampleSummary() {
    documents::SummaryMember m = salesSummary("Tfrout_stotal", "送样汇总表", "out_sdetail", "out_slist", kGrossProfit, "客户送样统计单");
    m.columns = {column("customerintno", "客户号", 8), column("customername", "客户名", 16), column("billdate", "日期", 12),
                 column("sphh", "货号", 10),          column("spmc", "品名", 16),           column("sl", "数量", 9),
                 column("dj_n", "单价", 8),           column("amount", "金额", 10),         column("deduck", "扣除金额", 9),
                 column("pay", "收款金额", 9),        column("remark", "备注", 12)};
    m.moneyColumns = {"dj_n", "amount", "deduck", "pay"};
    // The carton box stays bound to hjjs but is hidden, and the sample grid has no js column.
    m.totals = {total("Edit11", "合计箱数", "hjjs", 0, false, false), total("Edit1", "合计数量", "hjsl", 0),
                total("Edit9", "合计金额", "amount", 2, true), total("Edit10", "合计扣除", "deduck", 2, true),
                total("Edit12", "合计收款", "pay", 2, true), total("Edit4", "合计毛利", "rest", 2, true)};
    return m;
}

documents::SummaryMember replacementSummary() {
    documents::SummaryMember m =
        salesSummary("Tfrout_btotal", "客户补样汇总表", "out_bdetail", "out_blist", kGrossProfit, "客户补样统计单");
    // Replaces only the item filter's label; the filter still uses the shared setup.
    m.itemLabel = S("半成品号");
    m.columns = {column("customerintno", "客户号", 8), column("customername", "客户名", 16), column("billdate", "日期", 12),
                 column("sphh", "货号", 10),          column("spmc", "品名", 16),           column("unit", "计量单位", 8),
                 column("js", "箱数", 7),             column("sl", "数量", 9),              column("dj_n", "单价", 8),
                 column("amount", "金额", 10),        column("deduck", "扣除金额", 9),      column("pay", "收款金额", 9),
                 column("remark", "备注", 12)};
    m.moneyColumns = {"dj_n", "amount", "deduck", "pay"};
    // rest is still summed through kGrossProfit, but replacement parts have no box that shows it.
    m.totals = {total("Edit11", "合计箱数", "hjjs", 0), total("Edit1", "合计数量", "hjsl", 0),
                total("Edit9", "合计金额", "amount", 2, true), total("Edit10", "合计扣除", "deduck", 2, true),
                total("Edit12", "收款合计", "pay", 2, true)};
    return m;
}

documents::LedgerSpec statementSpec() {
    documents::LedgerSpec s;
    s.partnerTable = QStringLiteral("customer");
    s.partnerCode = QStringLiteral("id");
    s.openingColumn = QStringLiteral("rest");
    QVector<documents::LedgerColumn> cols;
    // The sixteen columns read from every source, each mapped to itself under the same name with
    // an empty third entry.
    for (const char* c : {"sphh", "spmc", "remark", "unit", "js", "sl_j", "sl", "dj_n", "amount", "deduck", "pay", "rest",
                          "billdate", "billtype", "billname", "djh"})
        cols.append({QString::fromLatin1(c), QString::fromLatin1(c), QString()});
    // Every source uses the same column list and is tied to the customer through customerintno.
    for (const char* table : {"outdetail", "out_bdetail", "out_sdetail", "outbackdetail", "getdetail"})
        s.sources.append({QString::fromLatin1(table), QStringLiteral("customerintno"), cols});
    s.openingRow = S("上期结余");
    // Shipped (sales, replacement parts, samples): cartons and quantity where they stand, no
    // pieces per carton. Returned: into the return columns, the amount below zero. Received:
    // the money into the payment column.
    const QVector<QPair<QString, QString>> shipped = {{"ss", ""}, {"sl_j", ""}};
    // Each pair names a column and what it takes: another column, a negated column, or empty to
    // blank it. For example, a return line with js 2, sl 24 and amount 120 shows ss 2, sl_j 24 and
    // amount -120, with js and sl blank, which matches the statement grid's return captions.
    s.moves = {{QStringLiteral("01"), shipped},
               {QStringLiteral("14"), shipped},
               {QStringLiteral("29"), shipped},
               {QStringLiteral("05"), {{"ss", "js"}, {"js", ""}, {"sl_j", "sl"}, {"sl", ""}, {"amount", "-amount"}}},
               {QStringLiteral("24"), {{"pay", "amount"}, {"amount", ""}, {"ss", ""}, {"sl_j", ""}}}};
    // Shipments and returns (with their amount negated) move the balance by amount - deduction
    // - payment; receipts lower it by what was received and deducted.
    s.raising = {QStringLiteral("01"), QStringLiteral("14"), QStringLiteral("29"), QStringLiteral("05")};
    s.tiesByNumber = true;
    return s;
}

documents::LedgerMember customerStatement() {
    documents::LedgerMember m;
    m.windowClass = QStringLiteral("Tfrcusttotal");
    m.caption = S("客户汇总表");
    m.spec = statementSpec();
    m.codeLabel = S("客户编号");
    m.nameLabel = S("客户名");
    m.codeHint = S("双击进入客户表");
    m.partnerDataset = QStringLiteral("Aqcustomer");
    m.notFound = S("查无此客户号！");
    // A missing opening balance is reported with the same message as a missing customer.
    m.openingNotFound = m.notFound;
    m.stopWhenNotFound = true;
    m.pickerCode = 11;
    m.pickerWindow = QStringLiteral("TFrcustomer");
    // ss and sl_j carry the return captions because the moves put returned cartons and quantity
    // into them.
    m.columns = {column("billdate", "日期", 12),   column("billname", "单据名", 14), column("sphh", "货号", 10),
                 column("spmc", "名称", 16),       column("js", "发货箱数", 8),     column("sl", "发货数量", 9),
                 column("ss", "退货箱数", 8),      column("sl_j", "退货数量", 9),   column("dj_n", "单价", 8),
                 column("amount", "金额", 10),     column("deduck", "扣除金额", 9), column("pay", "收款金额", 9),
                 column("rest", "累计结余", 10),   column("remark", "备注", 12)};
    m.moneyColumns = {"dj_n", "amount", "deduck", "pay", "rest"};
    // The print shows the rows the grid holds.
    m.printRefreshes = false;
    m.printByRight = true;
    // The statement print gets the customer dataset in the third slot and no totals dataset.
    m.print = [](app::Tfrdm& dm, bool priced, const QString& period) {
        return statementReport({dm.AQoutdetail, nullptr, dm.Aqcustomer, dm.ATcompany}, priced, period);
    };
    return m;
}

void registerSummaryWindows() {
    // The registries receive the builder functions themselves, not members that have already been
    // built.
    for (auto member : {&saleSummary, &returnSummary, &sampleSummary, &replacementSummary}) documents::registerSummaryWindow(member);
    documents::registerLedgerWindow(&customerStatement);
}

} // namespace sales
