/*
 * Builds the print layouts of the sales documents, summaries and customer statements, and turns
 * them into reports bound to their datasets. Each layout builder makes a new Layout from the
 * priced flag: the priced variant adds price and money columns and summary fields, and the
 * quantity-only one leaves them out. documentReport goes through the purchasing print path,
 * passing this file's layout builder and partner caption. summaryReport and statementReport both
 * go through bound, which attaches the datasets and then fills the named labels that the layouts
 * leave as placeholders.
 */
#include "sales/SalesPrint.h"

#include "documents/DocumentPrint.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "purchasing/PurchaseWindows.h"
#include "sales/SalesFamilies.h"

namespace sales {

using namespace kit::report;

namespace {
using namespace documents::printdata;
// Dataset name of the customer row; only the statement layout reads it, and bound attaches it.
const QString kCustomer = QStringLiteral("Aqcustomer");

// The captions are written as UTF-8 string literals, so they have to be decoded from UTF-8 rather
// than Latin-1.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The caption is decoded from UTF-8, while the field and element names are plain ASCII. An empty
// fieldName leaves the column without an element name, so callers cannot look it up. The remaining
// members are filled with an empty string and zero.
Column col(const char* caption, const char* field, Align align, double at, const char* fieldName = "") {
    return Column{u(caption), QString::fromLatin1(field), align, at, QString(), QString::fromLatin1(fieldName), 0};
}
} // namespace

QString partnerCaption(bool priced) { return priced ? u("客户名称:") : u("  客户名:"); }

// The priced flag chooses both the layout name and the variant. The page header is the same for
// both, and only the lines table and the summary band differ. The table repeats once for each row
// of kLines.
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
    // The priced table squeezes 品名 to x 25 to make room for price and amount. Its summary band is
    // 19 tall with three rows of text at y 1.3, 6.6 and 12.2. The quantity-only band is 13 tall
    // with two rows.
    if (priced) {
        l.table(kLines, 6.6, 6.3,
                {col("货号", "sphh", Align::Left, 0), col("品名", "spmc", Align::Left, 25),
                 col("箱数", "js", Align::Right, 67, "QRDBT8"), col("数量/箱", "sl_j", Align::Right, 83, "QRDBT9"),
                 col("数量", "sl", Align::Right, 99), col("单价", "dj_n", Align::Right, 117, "QRDBT6"),
                 col("金额", "amount", Align::Right, 133, "QRDBT7"), col("备注", "remark", Align::Left, 155)});
        // Each value field runs until the x just before the next caption: for example, balance
        // ends at 39 and the next caption starts at 39.5. Widening one field means moving the
        // caption that follows it.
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
        // Without price and amount columns, the remaining columns spread further apart, for
        // example 品名 at 30 and 箱数 at 85.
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

// Takes purchasing's print description for the job and replaces its layout builder (a function
// pointer, so the purchasing side still chooses priced or quantity-only) and its partner caption.
// The report is then built from purchasing's print datasets.
std::unique_ptr<Report> documentReport(const documents::DocumentPrintJob& job) {
    purchasing::layouts::DocumentPrint p = purchasing::documentPrint(job);
    p.layout = &documentLayout;
    p.partnerCaption = partnerCaption(job.priced);
    return purchasing::layouts::documentReport(purchasing::printDatasets(job), p);
}

// QRLabel15 and QRLabel3 are placeholders whose text summaryReport sets to the title and the
// period.
Layout summaryLayout(bool priced) {
    Layout l(priced ? QStringLiteral("Tfrrouttotal") : QStringLiteral("Tfrrouttotal2"));
    l.detailDataset = kLines;
    l.band(BandKind::PageHeader, 22).setBorders(BottomSide)
        .field(kCompany, QStringLiteral("name"), 0, 1.3).across().center().font(16, true)
        .label(QStringLiteral("QRLabel3"), u("汇总日期："), 1.3, 15.1)
        .label(QStringLiteral("QRLabel15"), u("销售统计单"), 80, 15.1)
        .text(u("打印日期:"), 140, 15.1).sysData(SysData::Date);
    if (priced) {
        l.table(kLines, 6.6, 6.3,
                {col("日期", "billdate", Align::Left, 0), col("客户名", "customername", Align::Left, 20),
                 col("货号", "sphh", Align::Left, 47), col("品   名", "spmc", Align::Left, 67),
                 col("箱数", "js", Align::Right, 96), col("数量", "sl", Align::Right, 108),
                 col("单价", "dj_n", Align::Right, 123), col("金额", "amount", Align::Right, 137),
                 col("扣除金额", "deduck", Align::Right, 156), col("收款金额", "pay", Align::Right, 173)});
    } else {
        l.table(kLines, 6.6, 6.3,
                {col("日期", "billdate", Align::Left, 0), col("客户名", "customername", Align::Left, 20),
                 col("货号", "sphh", Align::Left, 48), col("品   名", "spmc", Align::Left, 69),
                 col("单位", "unit", Align::Left, 101), col("箱数", "js", Align::Right, 113),
                 col("数量/箱", "sl_j", Align::Right, 127), col("数量", "sl", Align::Right, 143),
                 col("备注", "remark", Align::Center, 161)});
    }
    // The totals come from the single kTotals row. Each one is placed under its column with
    // l.column, so this must come after l.table has added the columns.
    Band& s = l.band(BandKind::Summary, 7.4);
    s.text(u("合计："), 1.3, 1.3);
    // under names the column a total aligns with, and field names the totals-row field it prints.
    // Money totals are skipped on the quantity-only layout, because its table has no amount,
    // deduck or pay column to align them under.
    const struct {
        const char* under;
        const char* field;
        bool money;
    } totals[] = {{"js", "hjjs", false}, {"sl", "hjsl", false}, {"amount", "amount", true}, {"deduck", "deduck", true}, {"pay", "pay", true}};
    for (const auto& t : totals)
        if (priced || !t.money) s.field(kTotals, QString::fromLatin1(t.field), 0, 1.3).under(l.column(QString::fromLatin1(t.under)));
    // The summary prints the page number centred near x 90 in a footer.
    l.band(BandKind::PageFooter, 6.1).text(u("第"), 90, 1).pageNumber().text(u("页"));
    return l;
}

// Header positions are fractions of the printable width (over), so the same code fits both the
// landscape priced page and the portrait quantity-only page.
Layout statementLayout(bool priced) {
    Layout l(priced ? QStringLiteral("Tfrrcusttotal") : QStringLiteral("Tfrrcusttotal2"), Paper::A4, priced);
    l.detailDataset = kLines;
    const double over = l.printableWidth();
    l.band(BandKind::PageHeader, 30).setBorders(BottomSide)
        .field(kCompany, QStringLiteral("name"), 0, 1.1, over).center().font(18, true)
        .label(QStringLiteral("QRLabel17"), u("汇总日期："), 1.3, 11.5)
        .text(u("客户汇总表"), over / 2 - 12, 11.5).font(12, true)
        .text(u("客户号:"), 1.3, 22).field(kCustomer, QStringLiteral("id")).until(over * 0.2)
        .text(u("客户名称:"), over * 0.2 + 0.5, 22).field(kCustomer, QStringLiteral("name")).until(over * 0.55)
        .text(u("电话:"), over * 0.55 + 0.5, 22).field(kCustomer, QStringLiteral("tel")).until(over * 0.75)
        .text(u("打印日期:"), over * 0.75 + 0.5, 22).sysData(SysData::Date)
        .text(u("第"), over - 14, 22).pageNumber().text(u("页"));
    // Every column starts at x 0 here, and the loop below gives each one its real position.
    QVector<Column> cols = {col("日期", "billdate", Align::Center, 0),      col("单据名", "billname", Align::Center, 0),
                            col("编  号", "sphh", Align::Center, 0),       col("名 称", "spmc", Align::Center, 0),
                            col("出货箱数", "js", Align::Right, 0),        col("出货数量", "sl", Align::Right, 0),
                            col("退货箱数", "ss", Align::Right, 0),        col("退货数量", "sl_j", Align::Right, 0)};
    QVector<double> widths = {20, 22, 22, 36, 16, 18, 16, 18};
    if (priced) {
        cols += QVector<Column>{col("单价", "dj_n", Align::Right, 0), col("金额", "amount", Align::Right, 0),
                                col("扣除金额", "deduck", Align::Right, 0), col("收款金额", "pay", Align::Right, 0),
                                col("累计结余", "rest", Align::Right, 0)};
        widths += QVector<double>{16, 20, 18, 18, 20};
    }
    // The columns share the printable width in proportion to their widths.
    double total = 0;
    for (double w : widths) total += w;
    double at = 0;
    for (int i = 0; i < cols.size(); ++i) {
        cols[i].at = at;
        at += widths[i] * over / total;
    }
    l.table(kLines, 6.6, 6.3, cols);
    Band& s = l.band(BandKind::Summary, 16);
    s.text(u("总计："), 1.3, 1.3);
    // These totals are computed by report expressions that sum over aqoutdetail, not taken from a
    // totals row. '0' formats whole numbers and '0.00' formats money.
    for (const char* f : {"js", "sl", "ss", "sl_j"})
        s.expr(QStringLiteral("formatnumeric('0',SUM(aqoutdetail.%1))").arg(QLatin1String(f)), 0, 1.3).under(l.column(QLatin1String(f)));
    if (priced) {
        for (const char* f : {"amount", "deduck", "pay"})
            s.expr(QStringLiteral("formatnumeric('0.00',SUM(aqoutdetail.%1))").arg(QLatin1String(f)), 0, 1.3).under(l.column(QLatin1String(f)));
        // The closing balance: the rest of the last row printed, not a sum.
        s.field(kLines, QStringLiteral("rest"), 0, 1.3).under(l.column(QStringLiteral("rest")));
    }
    // The customer's remark prints as a memo at x 14, over−14 wide and 6.6 tall. Because it is
    // fixed height, long remarks are not allowed to grow the band.
    s.text(u("备注："), 1.3, 8).memoField(kCustomer, QStringLiteral("remark"), 14, 8, over - 14, 6.6).fixedHeight();
    return l;
}

namespace {
// Skips a null company dataset and reopens it only when it is closed. The layout is moved into the
// Report, and each dataset pointer is attached under its name exactly as given.
std::unique_ptr<Report> bound(Layout l, const SummaryDatasets& d) {
    // The company row heads every print (open while the program runs).
    if (d.company && !d.company->isOpen()) d.company->open();
    auto r = std::make_unique<Report>(std::move(l));
    r->setDataset(kLines, d.lines);
    r->setDataset(kTotals, d.totals);
    r->setDataset(kCustomer, d.customer);
    r->setDataset(kCompany, d.company);
    return r;
}
} // namespace

// The label names must match the ones summaryLayout declares (QRLabel15 for the title, QRLabel3
// for the period); otherwise the title and period never appear.
std::unique_ptr<Report> summaryReport(const SummaryDatasets& d, bool priced, const QString& title, const QString& period) {
    auto r = bound(summaryLayout(priced), d);
    r->setText(QStringLiteral("QRLabel15"), title);
    r->setText(QStringLiteral("QRLabel3"), period);
    return r;
}

// The statement has no title label; only the period goes into QRLabel17.
std::unique_ptr<Report> statementReport(const SummaryDatasets& d, bool priced, const QString& period) {
    auto r = bound(statementLayout(priced), d);
    r->setText(QStringLiteral("QRLabel17"), period);
    return r;
}

} // namespace sales
