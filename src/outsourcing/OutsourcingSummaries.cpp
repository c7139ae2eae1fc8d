#include "outsourcing/OutsourcingSummaries.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "kit/report/Report.h"
#include "purchasing/layouts/PurchaseLayouts.h"

namespace outsourcing {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

kit::ui::GridColumn column(const char* field, const char* caption, int width) {
    return {QString::fromLatin1(field), S(caption), width};
}

} // namespace

documents::LedgerSpec processorLedgerSpec() {
    documents::LedgerSpec s;
    s.partnerTable = QStringLiteral("provider");
    s.partnerCode = QStringLiteral("id");
    s.openingColumn = QStringLiteral("rest");
    QVector<documents::LedgerColumn> cols;
    for (const char* c : {"sphh", "spmc", "unit", "ss", "js", "sl_s", "sl_j", "sl", "dj_n", "amount", "deduck", "pay", "rest", "billdate",
                          "billtype", "billname", "djh"})
        cols.append({QString::fromLatin1(c), QString::fromLatin1(c), QString()});
    for (const char* table : {"out_wdetail", "in_wdetail", "bh_wdetail", "putdetail"})
        s.sources.append({QString::fromLatin1(table), QStringLiteral("customerintno"), cols});
    s.openingRow = S("上期结余");
    s.groupBy = {QStringLiteral("billname"), QStringLiteral("sphh")};
    s.groupSums = {QStringLiteral("amount"), QStringLiteral("deduck"), QStringLiteral("pay"),
                   QStringLiteral("sl"),     QStringLiteral("ss"),     QStringLiteral("rest")};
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
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrwrovtotal"), [](QWidget*) -> QWidget* {
        return new documents::LedgerWindow(app::requireFrdm(), processorLedger());
    });
}

} // namespace outsourcing
