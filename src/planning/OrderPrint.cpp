/*
 * Builds the A4 layout of a customer order print and a report bound to its three datasets.
 * orderLayout describes a page header with the company title, address and phone, the order header
 * fields and a page number, then a table with one row per Aqplandetail line. orderReport opens the
 * company dataset if needed, binds lines, header and company, and fills the QRLabel15 title at run
 * time.
 */
#include "planning/OrderPrint.h"

#include "kit/db/Dataset.h"
#include "kit/report/Report.h"

namespace planning {

using namespace kit::report;

namespace {
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
// The layout's fields name their datasets by these strings: header fields read kHead, table rows
// kLine, and the address and phone kCompany.
const QString kHead = QStringLiteral("AQplanlist");
const QString kLine = QStringLiteral("Aqplandetail");
const QString kCompany = QStringLiteral("ATcompany");
} // namespace

Layout orderLayout() {
    Layout l(QStringLiteral("Tfrrplandetail"), Paper::A4);
    l.detailDataset = kLine;
    l.band(BandKind::PageHeader, 32)
        .label(QStringLiteral("QRLabel15"), QString(), 0, 0).across().center().font(16, true)
        .field(kCompany, QStringLiteral("addr"), 0, 8).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 13).across().center()
        .label(QStringLiteral("QRLabel1"), u("定货单号:"), 0, 19).field(kHead, QStringLiteral("intno")).w(30)
        .label(QStringLiteral("QRLabel2"), u("客户编号:"), 62, 19).field(kHead, QStringLiteral("customerintno")).w(25)
        .label(QStringLiteral("QRLabel3"), u("电话:"), 120, 19).field(kHead, QStringLiteral("tel")).w(55)
        .label(QStringLiteral("QRLabel4"), u("定货日期:"), 0, 25).field(kHead, QStringLiteral("billdate")).w(25)
        .label(QStringLiteral("QRLabel5"), u("交货日期:"), 62, 25).field(kHead, QStringLiteral("outdate")).w(25)
        .text(u("第"), 172, 25).pageNumber().name(QStringLiteral("QRSysData1")).text(u("页"));
    // col places a column at horizontal offset `at`. Only the numeric columns js, sl_j and sl are
    // right-aligned.
    auto col = [](const char* caption, const char* field, double at, bool right) {
        Column c;
        c.caption = u(caption);
        c.field = QString::fromLatin1(field);
        c.at = at;
        c.align = right ? Align::Right : Align::Left;
        return c;
    };
    l.table(kLine, 7, 6,
            QVector<Column>{col("货号", "sphh", 0, false), col("品名", "spmc", 28, false), col("箱数", "js", 82, true),
                            col("数量/箱", "sl_j", 100, true), col("数量", "sl", 118, true), col("客户货号", "spgg", 140, false),
                            col("备注", "remark1", 166, false)});
    return l;
}

std::unique_ptr<Report> orderReport(kit::db::Dataset& lines, kit::db::Dataset& header, kit::db::Dataset& companyRow) {
    if (!companyRow.isOpen()) companyRow.open();
    auto r = std::make_unique<Report>(orderLayout());
    r->setDataset(lines);
    r->setDataset(header);
    r->setDataset(companyRow);
    // An empty company dataset gives an empty name, so the title is then just "定货单".
    const QString company = companyRow.isEmpty() ? QString() : companyRow.fieldByName(QStringLiteral("name")).asString();
    // QRLabel15 has an empty caption in the layout and gets its text only here.
    r->setText(QStringLiteral("QRLabel15"), company.trimmed() + u("定货单"));
    return r;
}

} // namespace planning
