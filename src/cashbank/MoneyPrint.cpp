#include "cashbank/MoneyPrint.h"

#include "app/State.h"
#include "documents/engine/Family.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"

namespace cashbank {

using namespace kit::report;

namespace {
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
const QString kLines = QStringLiteral("AQoutdetail");
const QString kHeader = QStringLiteral("AQoutlist");
const QString kCompany = QStringLiteral("ATcompany");

Column col(const char* caption, const char* field, Align align, double at, const char* captionName, const char* fieldName = "") {
    return Column{u(caption), QString::fromLatin1(field), align, at, QString::fromLatin1(captionName), QString::fromLatin1(fieldName), 0};
}
} // namespace

Layout moneyLayout() {
    Layout l(QStringLiteral("Tfrrgetdetail"));
    l.setPrinterPaper();   // the printer's default paper, laid out to A4's dimensions
    l.detailDataset = kLines;
    l.band(BandKind::PageHeader, 27).setBorders(BottomSide)
        .label(QStringLiteral("QRLabel15"), QString(), 0, 1.6).across().center().font(u("楷体_GB2312"), 16, true)
        .text(u("单号:"), 141, 11).field(kHeader, QStringLiteral("intno")).until(171)
        .text(u("第"), 172, 11).pageNumber().text(u("页"))
        .label(QStringLiteral("QRLabel26"), u("客户名称:"), 1.3, 16.5).field(kHeader, QStringLiteral("customername")).until(80)
        .text(u("联系电话:"), 81, 16.5).field(kHeader, QStringLiteral("tel")).until(140)
        .text(u("结帐编号:"), 141, 16.5).field(kHeader, QStringLiteral("djh"))
        .text(u("日期:"), 141, 21.5).field(kHeader, QStringLiteral("billdate")).until(171)
        .label(QStringLiteral("QRLabel22"), QString(), 172, 21.5);
    l.table(kLines, 6.6, 6.3,
            QVector<Column>{col("银行编号", "sphh", Align::Left, 0, "QRLabel4"),
                            col("银行名称", "spmc", Align::Left, 28, "QRLabel5"),
                            col("金额", "amount", Align::Right, 75, "QRLabel6"),
                            col("扣除金额", "deduck", Align::Right, 102, "QRLabel16", "QRDBText17"),
                            col("累计结余", "rest", Align::Right, 127, "QRLabel17"),
                            col("备注", "remark", Align::Center, 154, "QRLabel18", "QRDBText4")});
    l.band(BandKind::Summary, 19)
        .text(u("上期余额:"), 0.5, 1.3).field(kHeader, QStringLiteral("balance")).until(47)
        .label(QStringLiteral("QRLabel13"), u("收款金额:"), 47.5, 1.3).field(kHeader, QStringLiteral("amount")).name(QStringLiteral("QRDBText12")).until(94)
        .text(u("扣除金额:"), 94.5, 1.3).field(kHeader, QStringLiteral("deduck")).until(141)
        .text(u("结余:"), 141.5, 1.3).field(kHeader, QStringLiteral("rest"))
        .text(u("附加说明:"), 0.5, 6.8).field(kHeader, QStringLiteral("remark")).w(150)
        .text(u("制表人:"), 4.0, 12.3).label(QStringLiteral("QRLabel25"), QString())
        .text(u("收款人："), 94.5, 12.3);
    return l;
}

std::unique_ptr<Report> moneyReport(const documents::Family& family, kit::db::Dataset& lines, kit::db::Dataset& header,
                                    kit::db::Dataset& company, const QString& operatorName) {
    if (!company.isOpen()) company.open();
    auto r = std::make_unique<Report>(moneyLayout());
    r->setDataset(kLines, &lines);
    r->setDataset(kHeader, &header);
    r->setDataset(kCompany, &company);
    const int pages = r->prepare();
    app::state().reportPageCount = pages;
    r->setText(QStringLiteral("QRLabel22"), u("共  ") + QString::number(pages) + u(" 页"));
    r->setText(QStringLiteral("QRLabel25"), operatorName);
    // The payment and the transfer relabel the receipt's layout.
    if (!family.print.partnerCaption.isEmpty()) r->setText(QStringLiteral("QRLabel26"), family.print.partnerCaption);
    if (family.typeCode == QLatin1String("28")) r->setText(QStringLiteral("QRLabel13"), u("付款金额:"));
    if (family.typeCode == QLatin1String("37")) {
        r->setText(QStringLiteral("QRLabel4"), u("转出银行编号:"));
        r->setText(QStringLiteral("QRLabel5"), u("转出银行名称:"));
        r->setText(QStringLiteral("QRLabel6"), u("转出金额:"));
        r->setText(QStringLiteral("QRLabel16"), u("转入金额:"));
        r->setText(QStringLiteral("QRLabel18"), u("汇率:"));
        r->bind(QStringLiteral("QRDBText17"), QStringLiteral("pay"));
        r->bind(QStringLiteral("QRDBText4"), QStringLiteral("rebate"));
        r->bind(QStringLiteral("QRDBText12"), QStringLiteral("pay"));
        r->setText(QStringLiteral("QRLabel13"), u("转入金额:"));
    }
    const QString name = company.isEmpty() ? QString() : company.fieldByName(QStringLiteral("name")).asString();
    r->setText(QStringLiteral("QRLabel15"), name.trimmed() + family.print.titleSuffix);
    return r;
}

} // namespace cashbank
