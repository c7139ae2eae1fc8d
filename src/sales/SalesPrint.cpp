#include "sales/SalesPrint.h"

#include "kit/report/Report.h"
#include "purchasing/PurchaseWindows.h"
#include "sales/SalesFamilies.h"

namespace sales {

using namespace kit::report;

namespace {
const QString kLines = QStringLiteral("AQoutdetail");
const QString kHeader = QStringLiteral("AQoutlist");
const QString kCompany = QStringLiteral("ATcompany");

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

Column col(const char* caption, const char* field, Align align, double at, const char* fieldName = "") {
    return Column{u(caption), QString::fromLatin1(field), align, at, QString(), QString::fromLatin1(fieldName), 0};
}
} // namespace

QString partnerCaption(bool priced) { return priced ? u("客户名称:") : u("  客户名:"); }

Layout documentLayout(bool priced) {
    Layout l(priced ? QStringLiteral("Tfrroutdetail") : QStringLiteral("Tfrroutdetail2"));
    l.detailDataset = kLines;
    // Title, the company's address and telephone; the document at the right, the customer at the left.
    l.band(BandKind::PageHeader, 30.2).setBorders(BottomSide)
        .label(QStringLiteral("QRLabel15"), u("出货单"), 0, 1.3).across().center().font(18, true)
        .field(kCompany, QStringLiteral("addr"), 0, 10.1).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 15.1).across().center()
        .label(QStringLiteral("QRLabel8"), u("客户名称:"), 1.3, 20.1).field(kHeader, QStringLiteral("customername")).until(120)
        .text(u("单号:"), 121, 20.1).field(kHeader, QStringLiteral("intno")).until(160)
        .text(u("第"), 161, 20.1).pageNumber().text(u("页"))
        .text(u("电话:"), 1.3, 25.1).field(kHeader, QStringLiteral("tel")).until(120)
        .text(u("日期:"), 121, 25.1).field(kHeader, QStringLiteral("billdate")).until(160)
        .label(QStringLiteral("QRLabel25"), QString(), 161, 25.1);
    if (priced) {
        l.table(kLines, 6.6, 6.3,
                {col("货号", "sphh", Align::Left, 0), col("品名", "spmc", Align::Left, 25),
                 col("箱数", "js", Align::Right, 67, "QRDBT8"), col("数量/箱", "sl_j", Align::Right, 83, "QRDBT9"),
                 col("数量", "sl", Align::Right, 99), col("单价", "dj_n", Align::Right, 117, "QRDBT6"),
                 col("金额", "amount", Align::Right, 133, "QRDBT7"), col("备注", "remark", Align::Left, 155)});
        l.band(BandKind::Summary, 19)
            .text(u("上期结转:"), 0.5, 1.3).field(kHeader, QStringLiteral("balance")).name(QStringLiteral("QRDBT1")).until(39)
            .text(u("本次金额:"), 39.5, 1.3).field(kHeader, QStringLiteral("amount")).name(QStringLiteral("QRDBT2")).until(78)
            .label(QStringLiteral("QRLab10"), u("合计箱数:"), 78.5, 1.3).field(kHeader, QStringLiteral("hjjs")).name(QStringLiteral("QRDBT10")).until(112)
            .text(u("合计数量:"), 112.5, 1.3).field(kHeader, QStringLiteral("hjsl")).until(150)
            .text(u("扣除金额:"), 0.5, 6.6).field(kHeader, QStringLiteral("deduck")).name(QStringLiteral("QRDBT3")).until(39)
            .text(u("收款金额:"), 39.5, 6.6).field(kHeader, QStringLiteral("pay")).name(QStringLiteral("QRDBT4")).until(78)
            .text(u("附加说明:"), 78.5, 6.6).field(kHeader, QStringLiteral("remark")).until(150)
            .text(u("累计结余:"), 150.5, 6.6).field(kHeader, QStringLiteral("rest")).name(QStringLiteral("QRDBT5"))
            .text(u("制表人:"), 0.5, 12.2).label(QStringLiteral("QRLabel28"), u("QRLabel28"))
            .text(u("签收人："), 112.5, 12.2);
    } else {
        l.table(kLines, 6.6, 6.3,
                {col("货号", "sphh", Align::Left, 0), col("品名", "spmc", Align::Left, 30), col("箱数", "js", Align::Right, 85),
                 col("数量/箱", "sl_j", Align::Right, 105), col("数量", "sl", Align::Right, 125),
                 col("备注", "remark", Align::Left, 150)});
        l.band(BandKind::Summary, 13)
            .text(u("合计箱数:"), 0.5, 1.3).field(kHeader, QStringLiteral("hjjs")).until(39)
            .text(u("合计数量:"), 39.5, 1.3).field(kHeader, QStringLiteral("hjsl")).until(78)
            .text(u("附加说明:"), 78.5, 1.3).field(kHeader, QStringLiteral("remark"))
            .text(u("制表人:"), 0.5, 6.6).label(QStringLiteral("QRLabel28"), u("QRLabel28"))
            .text(u("签收人："), 112.5, 6.6);
    }
    return l;
}

std::unique_ptr<Report> documentReport(const documents::DocumentPrintJob& job) {
    purchasing::layouts::DocumentPrint p = purchasing::documentPrint(job);
    p.layout = &documentLayout;
    p.partnerCaption = partnerCaption(job.priced);
    const Member* m = memberOf(job.family);
    if (job.priced && m && !m->printsCartons)
        p.adjust = [](Report& r) {
            for (const char* f : {"QRDBT8", "QRDBT9", "QRDBT10"}) r.unbind(QString::fromLatin1(f));
            r.setText(QStringLiteral("QRLab10"), QString());
        };
    return purchasing::layouts::documentReport(purchasing::printDatasets(job), p);
}

} // namespace sales
