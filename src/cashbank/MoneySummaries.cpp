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
    s.nonZero = QStringLiteral("pay");
    return s;
}

// The lines of a money document whose account (sphh) is the journal's, without the
// carried-forward line.
documents::LedgerSource moneyLines(const char* table, QVector<documents::LedgerColumn> cols) {
    documents::LedgerSource s{QString::fromLatin1(table), QStringLiteral("sphh"), std::move(cols)};
    s.withoutCarriedForward = true;
    return s;
}

} // namespace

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
    // takes it off the receiving account's balance), and a figure typed on the transfer's
    // carried-forward line, which no post moves, stays out.
    QVector<documents::LedgerColumn> received =
        same({"ss", "js", "sl_s", "sl_j", "sl", "dj_n", "deduck", "pay", "billdate", "billname", "djh"});
    received += QVector<documents::LedgerColumn>{{QStringLiteral("sphh"), QStringLiteral("customerintno"), QString()},
                                                 {QStringLiteral("spmc"), QStringLiteral("customername"), QString()},
                                                 {QStringLiteral("billtype"), QString(), QStringLiteral("ZZ")},
                                                 {QStringLiteral("customername"), QStringLiteral("spmc"), QString()},
                                                 {QStringLiteral("bankid"), QStringLiteral("customerintno"), QString()}};
    documents::LedgerSource transfersIn{QStringLiteral("trandetail"), QStringLiteral("customerintno"), received};
    transfersIn.nonZero = QStringLiteral("pay");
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
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrbanktotal"),
                                   [](QWidget*) -> QWidget* { return new documents::LedgerWindow(app::requireFrdm(), journal()); });
}

} // namespace cashbank
