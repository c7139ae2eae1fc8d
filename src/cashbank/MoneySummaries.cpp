#include "cashbank/MoneySummaries.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "cashbank/MoneyPrint.h"
#include "kit/report/Report.h"

namespace cashbank {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

kit::ui::GridColumn column(const char* field, const char* caption, int width) {
    return {QString::fromLatin1(field), S(caption), width};
}

// Journal columns taken from the source's columns of the same names.
QVector<documents::LedgerColumn> same(std::initializer_list<const char*> names) {
    QVector<documents::LedgerColumn> cols;
    for (const char* c : names) cols.append({QString::fromLatin1(c), QString::fromLatin1(c), QString()});
    return cols;
}

// The lines of a goods document that paid money into or out of the account of their bankid;
// price: the line's price column (purchase and outsourcing lines give their dj_w).
documents::LedgerSource goodsLines(const char* table, const char* price) {
    QVector<documents::LedgerColumn> cols = same({"sphh", "spmc", "ss", "js", "sl_s", "sl_j", "sl", "amount", "deduck", "pay", "rest",
                                                  "billdate", "billtype", "billname", "djh", "customername", "bankid"});
    cols.append({QStringLiteral("dj_n"), QString::fromLatin1(price), QString()});
    documents::LedgerSource s{QString::fromLatin1(table), QStringLiteral("bankid"), cols};
    s.nonZero = {QStringLiteral("pay")};
    return s;
}

// The lines of a money document whose account (sphh) is the journal's, without the
// carried-forward line.
documents::LedgerSource moneyLines(const char* table, QVector<documents::LedgerColumn> cols) {
    documents::LedgerSource s{QString::fromLatin1(table), QStringLiteral("sphh"), std::move(cols)};
    s.withoutCarriedForward = true;
    return s;
}

// One of the three money summaries: its line table and header table, its partner look-up and
// which box filters the totals, its labels, captions and print.
struct MoneySummary {
    const char* windowClass;
    const char* caption;
    const char* table;
    const char* header;
    const char* codeLabel;
    const char* nameLabel;
    const char* dataset;
    const char* partnerTable;
    const char* notFound;
    int pickerCode;          // 0: no picker
    const char* pickerWindow;
    bool totalsByName;
    const char* partnerCaption;   // the grid's partner column
    const char* printTitle;       // after the company name; empty: no print
    const char* amountCaption;    // the print's amount column; empty: as laid out
    const char* printPartner;     // the print's partner column; empty: as laid out
};

documents::SummaryMember moneySummary(const MoneySummary& o) {
    documents::SummaryMember m;
    m.windowClass = QString::fromLatin1(o.windowClass);
    m.caption = S(o.caption);
    m.spec.lineTable = QString::fromLatin1(o.table);
    m.spec.totals = {{"hjss", "ss"}, {"hjjs", "js"}, {"amount", "amount"}, {"deduck", "deduck"}, {"pay", "pay"}, {"rest", "rest"}};
    m.spec.trimmedPartner = true;
    m.spec.partnerColumn = o.totalsByName ? QStringLiteral("customername") : QStringLiteral("customerintno");
    m.spec.linesPartnerColumn = o.totalsByName ? QStringLiteral("customerintno") : QStringLiteral("customername");
    m.partnerLabel = S(o.codeLabel);
    m.partnerBox = QStringLiteral("Edit1");
    m.lookup.dataset = QString::fromLatin1(o.dataset);
    m.lookup.table = QString::fromLatin1(o.partnerTable);
    m.lookup.nameLabel = S(o.nameLabel);
    m.lookup.notFound = S(o.notFound);
    m.lookup.pickerCode = o.pickerCode;
    m.lookup.pickerWindow = QString::fromLatin1(o.pickerWindow);
    if (o.pickerCode == 24) m.lookup.codeHint = S("双击进入供应商表");
    m.lookup.totalsByName = o.totalsByName;
    m.refreshCaption = S("刷新");
    m.groupedButton = false;
    m.moneyRights = false;
    m.headerTable = QString::fromLatin1(o.header);
    m.gridName = QStringLiteral("DBGrid2");
    m.columns = {column("customername", o.partnerCaption, 16), column("billdate", "日期", 10), column("sphh", "银行编号", 10),
                 column("spmc", "银行名称", 14),                column("amount", "金额", 11),  column("deduck", "扣除金额", 10),
                 column("remark", "备注", 14)};
    m.totals = {{"Edit9", S("合计金额"), "amount", 2}, {"Edit10", S("合计扣除"), "deduck", 2}};
    if (*o.printTitle) {
        m.printsJournal = true;
        m.print = [title = S(o.printTitle), amount = S(o.amountCaption), partner = S(o.printPartner)](app::Tfrdm& dm, bool,
                                                                                                     const QString& period) {
            MoneySummaryPrint p;
            if (!dm.ATcompany->isOpen()) dm.ATcompany->open();
            p.title = dm.ATcompany->fieldByName(QStringLiteral("name")).asString().trimmed() + title;
            p.period = period;
            p.amountCaption = amount;
            p.partnerCaption = partner;
            return moneySummaryReport(*dm.AQoutdetail, *dm.AQtotallist, *dm.ATcompany, p);
        };
    }
    return m;
}

} // namespace

documents::SummaryMember receiptSummary() {
    return moneySummary({"Tfrgettotal", "收款汇总表", "getdetail", "getlist", "客户编号", "客户名称", "Aqcustomer", "customer",
                         "查无此客户编号！", 0, "", true, "客户名", "收款汇总单", "收款金额", ""});
}

documents::SummaryMember paymentSummary() {
    return moneySummary({"Tfrputtotal", "付款汇总表", "putdetail", "putlist", "供应商编号", "供应商名", "AQprovider", "provider",
                         "查无此供应商号！", 24, "TFrprovider", false, "供应商名", "付款汇总单", "", "供应商名"});
}

// The transfer summary: the receiving account as partner, what was paid out and what arrived,
// no print.
documents::SummaryMember transferSummary() {
    documents::SummaryMember m = moneySummary({"Tfrtrantotal", "银行转帐汇总表", "trandetail", "tranlist", "转入银行号", "转入银行名称",
                                               "AQbank", "bank", "查无此银行编号！", 38, "TFrbank", false, "转入银行名", "", "", ""});
    m.columns = {column("customername", "转入银行名", 14), column("billdate", "日期", 10),   column("sphh", "转出银行编号", 10),
                 column("spmc", "转出银行名称", 14),      column("spec", "转出币种", 8),    column("amount", "转出金额", 11),
                 column("rebate", "汇率", 8),             column("deduck", "扣除金额", 10), column("hbzl", "转入币种", 8),
                 column("pay", "转入金额", 11),           column("remark", "备注", 14)};
    m.totals = {{"Edit9", S("转出金额合计"), "amount", 2}, {"Edit10", S("合计扣除"), "deduck", 2}, {"Edit11", S("转入金额合计"), "pay", 2}};
    return m;
}

documents::LedgerSpec journalSpec() {
    documents::LedgerSpec s;
    s.partnerTable = QStringLiteral("bank");
    s.partnerCode = QStringLiteral("id");
    s.openingColumn = QStringLiteral("rest");
    for (const char* table : {"outdetail", "out_bdetail", "out_sdetail", "outbackdetail"}) s.sources.append(goodsLines(table, "dj_n"));
    for (const char* table : {"in_mdetail", "in_mbackdetail", "in_wdetail"}) s.sources.append(goodsLines(table, "dj_w"));
    const QVector<documents::LedgerColumn> money = same({"sphh", "spmc", "ss", "js", "sl_s", "sl_j", "sl", "dj_n", "amount", "deduck",
                                                         "pay", "rest", "billdate", "billtype", "billname", "djh", "customername"});
    s.sources.append(moneyLines("getdetail", money));
    s.sources.append(moneyLines("putdetail", money));
    // A transfer's paying lines: what they pay out is their amount; the money they bring in
    // and the running balance belong to the receiving account.
    s.sources.append(moneyLines("trandetail", same({"sphh", "spmc", "ss", "js", "sl_s", "sl_j", "sl", "dj_n", "amount", "deduck",
                                                    "billdate", "billtype", "billname", "djh", "customername"})));
    // The money a transfer brings into its receiving account, filed as "ZZ" under the receiving
    // account with the paying account's name as partner. Its deduction goes with it (the post
    // takes it off the receiving account's balance): a line that brings nothing in but has a
    // deduction is listed too, a line with neither is not. A figure typed on the transfer's
    // carried-forward line, which no post moves, stays out.
    QVector<documents::LedgerColumn> received =
        same({"ss", "js", "sl_s", "sl_j", "sl", "dj_n", "deduck", "pay", "billdate", "billname", "djh"});
    received += QVector<documents::LedgerColumn>{{QStringLiteral("sphh"), QStringLiteral("customerintno"), QString()},
                                                 {QStringLiteral("spmc"), QStringLiteral("customername"), QString()},
                                                 {QStringLiteral("billtype"), QString(), QStringLiteral("ZZ")},
                                                 {QStringLiteral("customername"), QStringLiteral("spmc"), QString()},
                                                 {QStringLiteral("bankid"), QStringLiteral("customerintno"), QString()}};
    documents::LedgerSource transfersIn{QStringLiteral("trandetail"), QStringLiteral("customerintno"), received};
    transfersIn.nonZero = {QStringLiteral("pay"), QStringLiteral("deduck")};
    transfersIn.withoutCarriedForward = true;
    s.sources.append(transfersIn);

    s.openingRow = S("上期结转");
    s.showCarriedForward = true;
    // Money in and money out: what a goods document received or paid is its line's payment,
    // shown under the line's account with no name; what a payment or transfer line pays is its
    // amount; what a transfer brings in is its received payment, less the deduction.
    const QVector<QPair<QString, QString>> inByPayment = {{"sphh", "bankid"}, {"spmc", ""}, {"amount", "pay"}, {"pay", ""}};
    const QVector<QPair<QString, QString>> outByPayment = {{"sphh", "bankid"}, {"spmc", ""}, {"amount", ""}};
    const QVector<QPair<QString, QString>> paysAmount = {{"pay", "amount"}, {"amount", ""}};
    for (const char* t : {"01", "05", "14", "29"}) s.moves.append({QString::fromLatin1(t), inByPayment});
    for (const char* t : {"03", "07", "19"}) s.moves.append({QString::fromLatin1(t), outByPayment});
    for (const char* t : {"28", "37"}) s.moves.append({QString::fromLatin1(t), paysAmount});
    s.moves.append({QStringLiteral("ZZ"), {{"amount", "pay"}, {"pay", "deduck"}}});
    s.inLessOut = true;
    return s;
}

documents::LedgerMember journal() {
    documents::LedgerMember m;
    m.windowClass = QStringLiteral("Tfrbanktotal");
    m.caption = S("现金银行流水帐");
    m.spec = journalSpec();
    m.codeLabel = S("现金银行编号");
    m.nameLabel = S("名称");
    m.codeHint = S("双击进入现金银行表");
    m.codeBox = QStringLiteral("Edit3");
    m.nameBox = QStringLiteral("Edit4");
    m.initialCode = QStringLiteral("101");
    m.refreshOnShow = true;
    m.remarkMemo = false;
    m.pickButton = true;
    m.emptyCodeText = S("银行编号不能为空！");
    m.partnerDataset = QStringLiteral("AQbank");
    m.notFound = S("查无此银行编号！");
    m.openingNotFound = m.notFound;
    m.stopWhenNotFound = true;
    m.moneyRights = false;
    m.gridName = QStringLiteral("DBGrid2");
    m.columns = {column("billdate", "日期", 10),       column("customername", "客户或供应商名", 16),
                 column("billname", "单据名称", 10),   column("sphh", "现金银行编号", 10),
                 column("spmc", "现金银行名称", 14),   column("amount", "收款金额", 11),
                 column("pay", "付款金额", 11),        column("rest", "累计结余", 12),
                 column("remark", "备注", 12)};
    m.pickerCode = 16;
    m.pickerWindow = QStringLiteral("TFrbank");
    m.print = [](app::Tfrdm& dm, bool, const QString&) { return journalReport(*dm.AQoutdetail, *dm.ATcompany); };
    return m;
}

void registerMoneySummaries() {
    for (auto member : {&receiptSummary, &paymentSummary, &transferSummary}) documents::registerSummaryWindow(member);
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrbanktotal"),
                                   [](QWidget*) -> QWidget* { return new documents::LedgerWindow(app::requireFrdm(), journal()); });
}

} // namespace cashbank
