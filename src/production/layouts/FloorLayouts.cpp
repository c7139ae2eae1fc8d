/*
 * Builds the report layouts of the production floor's documents, summaries and held-stock lists,
 * and the functions that turn a layout into a Report. Small helpers lay out the repeated pieces:
 * ruled column bands, the number block, the holder's line and the rows of sums. Each layout
 * function returns a fresh Layout. The report functions bind the PrintDatasets under the names the
 * layouts use, then fill named labels at run time. documentReport must prepare the report before
 * it can write the page count.
 */
#include "production/layouts/FloorLayouts.h"

#include "app/State.h"
#include "documents/DocumentPrint.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"

namespace production::layouts {

using namespace kit::report;

namespace {

using namespace documents::printdata;
// The dataset name of the holder's row. The department layouts bind to it, and it is also the
// default holder of workshopLayout.
const QString kBranch = QStringLiteral("AQbranch");

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// A header caption at horizontal position x. An empty name leaves the caption unnamed, so callers
// cannot reach it.
struct Caption {
    const char* text;
    double x;
    const char* name = "";
};
// A detail value: a field of the lines dataset at x with width w, aligned and optionally named.
struct Cell {
    const char* field;
    double x;
    double w;
    Align align;
    const char* name = "";
};

// A ruled column header and detail band: left, right and bottom rules and the inner vertical
// rules, each caption and value where it is laid out (values at `top`, or centred in the band's
// height when top is negative).
void ruled(Layout& l, double headerHeight, double detailHeight, const QVector<double>& rules,
           std::initializer_list<Caption> captions, std::initializer_list<Cell> cells, double top = -1) {
    // The header and the detail band share one list of rule positions, so captions and values fall
    // into the same columns. Each list passed here has one rule fewer than the number of columns.
    Band& head = l.band(BandKind::ColumnHeader, headerHeight);
    head.setBorders(LeftSide | RightSide | BottomSide).setRules(rules);
    for (const Caption& c : captions) head.label(QString::fromLatin1(c.name), u(c.text), c.x, 0).vcenter();
    Band& det = l.band(BandKind::Detail, detailHeight);
    det.setBorders(LeftSide | RightSide | BottomSide).setRules(rules);
    for (const Cell& c : cells) {
        // A negative top places the field at 0 and then centres it vertically. summaryLayout
        // passes 1.1, so its values sit 1.1 down and are not centred.
        det.field(kLines, QString::fromLatin1(c.field), c.x, std::max(0.0, top), c.w).name(QString::fromLatin1(c.name)).align(c.align);
        if (top < 0) det.vcenter();
    }
}

// The block at the right of a document's page header: its number, the page number, its date and
// the page count (QRLabel25), each at its height.
void numberBlock(Band& b, double numberY, double pageY, double dateY, double countY) {
    // QRLabel25 is left empty here. documentReport fills it with the page count once the report
    // has been prepared.
    b.text(u("单号:"), 141.0, numberY)
        .field(kHeader, QStringLiteral("intno"), 150.3, numberY).until(171.5)
        .text(u("第"), 172.0, pageY)
        .pageNumber(175.9, pageY).w(7).center()
        .text(u("页"), 183.4, pageY)
        .text(u("日期:"), 141.0, dateY)
        .field(kHeader, QStringLiteral("billdate"), 150.3, dateY).until(171.5)
        .label(QStringLiteral("QRLabel25"), QString(), 172.2, countY);
}

// The holder's line of a page header at height y (a department, a processor): its code, name
// and telephone after their captions (the captions named where callers reach them), the date
// of printing and the page number.
struct HolderLine {
    QString dataset;             // "AQbranch"
    QString code, codeLabel;     // "部门编号:"; the caption's name (empty: a fixed text)
    double codeX;
    QString name, nameLabel;     // "部门名称:"
    QString tel, printed;        // "电话:", "打印日期:"
    double printedX;
    double pageX;
};
// The captions are labels under codeLabel and nameLabel, and an empty name makes them fixed texts.
// The telephone field ends 0.5 before the printing-date caption. The id, name and tel fields are
// read from d.dataset.
void holderLine(Band& b, double y, const HolderLine& d) {
    b.label(d.codeLabel, d.code, d.codeX, y).field(d.dataset, QStringLiteral("id")).until(41.8)
        .label(d.nameLabel, d.name, 42.3, y).field(d.dataset, QStringLiteral("name")).until(82.0)
        .text(d.tel, 82.5, y).field(d.dataset, QStringLiteral("tel")).until(d.printedX - 0.5)
        .text(d.printed, d.printedX, y).sysData(SysData::Date)
        .text(u("第"), d.pageX, y).pageNumber().text(u("页"));
}

// The sums of the lines' columns in a format (formatnumeric's), each under its column at the
// summary band's top line.
void sumsUnder(Band& b, const Layout& l, const char* format, std::initializer_list<const char*> fields) {
    // Each sum is placed under the layout column of the same field. The columns must therefore
    // already exist, so callers run this after l.table. The expression sums aqoutdetail's column
    // and formats it with the given pattern: "0" for whole numbers, "0.00" for two decimals.
    for (const char* f : fields)
        b.expr(QStringLiteral("formatnumeric('%1',SUM(aqoutdetail.%2))").arg(QLatin1String(format), QLatin1String(f)), 0, 1.3)
            .under(l.column(QString::fromLatin1(f)));
}

Column column(const char* caption, const char* field, Align align, double at) {
    return Column{u(caption), QString::fromLatin1(field), align, at, QString(), QString(), 0};
}

// Binds each of the five pointers under its layout name, including any that are null.
void bindDatasets(Report& r, const PrintDatasets& d) {
    r.setDataset(kLines, d.lines);
    r.setDataset(kHeader, d.header);
    r.setDataset(kCompany, d.company);
    r.setDataset(kTotals, d.totals);
    r.setDataset(kBranch, d.holder);
}

} // namespace

// The material document. QRLabel15 (title), QRLabel8 (partner caption) and QRLabel28 (maker) are
// replaced by documentReport. QRLabel21 prints blank unless a caller sets it.
Layout documentLayout() {
    Layout l(QStringLiteral("Tfrrout_mdetail"));
    l.detailDataset = kLines;
    Band& head = l.band(BandKind::PageHeader, 30.4).setBorders(BottomSide)
        .label(QStringLiteral("QRLabel15"), u("生产领料单"), 0, 1.6).across().center().font(16, true)
        .field(kCompany, QStringLiteral("addr"), 0, 8.5).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 14.3).across().center()
        .text(u("仓库名称:"), 1.3, 19.3)
        .field(kHeader, QStringLiteral("storename"), 18.0, 19.1).until(43)
        .label(QStringLiteral("QRLabel21"), QStringLiteral("  "), 43.4, 19.3).until(140.5);
    // Number and page share one height, and date and count share another lower one.
    numberBlock(head, 19.3, 19.6, 24.6, 24.9);
    head.label(QStringLiteral("QRLabel8"), u("车间名称:"), 1.3, 25.4)
        .field(kHeader, QStringLiteral("customername"), 17.7, 25.4, 22.5)
        .text(u("电话:"), 52.1, 25.4)
        .field(kHeader, QStringLiteral("tel"), 62.2, 25.4).until(140.5);
    // Seven rules divide eight columns. Weight and pieces-per-jin carry names so that callers can
    // reach them.
    ruled(l, 6.6, 6.3, {28.3, 74.1, 96.8, 110.1, 124.4, 140.2, 161.4},
          {{"材料编号", 7.1}, {"材料名称", 35.7}, {"规格型号", 77.8}, {"单位", 100.3}, {"数量", 113.8, "QRLabel18"},
           {"重量(斤)", 125.7, "QRLabel19"}, {"数量/斤", 145.5, "QRLabel6"}, {"备注", 168.0}},
          {{"sphh", 2.1, 25.7, Align::Left},
           {"spmc", 29.1, 43.1, Align::Left},
           {"spec", 75.9, 19.6, Align::Left},
           {"unit", 99.7, 9.0, Align::Left},
           {"sl", 111.9, 11.1, Align::Right},
           {"ss", 125.7, 13.8, Align::Right, "QRDBText19"},
           {"sl_s", 141.3, 18.8, Align::Right, "QRDBText5"},
           {"remark", 163.0, 25.7, Align::Left}});
    // The totals come from the document header's hjsl and hjss, not from sums over the lines.
    l.band(BandKind::Summary, 18.8)
        .text(u("合计数量:"), 90.0, 1.9).field(kHeader, QStringLiteral("hjsl"), 106.6, 1.9, 16.4)
        .text(u("合计重量:"), 124.4, 1.9).field(kHeader, QStringLiteral("hjss"), 141.0, 1.9, 18.0)
        .text(u("附加说明:"), 2.4, 6.6).field(kHeader, QStringLiteral("remark"), 18.8, 6.6, 169.9)
        .text(u("制表人:"), 5.8, 11.4).label(QStringLiteral("QRLabel28"), QString(), 18.8, 11.6).until(45.5)
        .text(u("记帐人："), 46.0, 11.4)
        .text(u("领料人："), 79.9, 11.4);
    return l;
}

// The floor summary. QRLabel15 is the title, which summaryReport replaces unless it is given an
// empty one, and QRLabel17 takes the period text.
Layout summaryLayout() {
    Layout l(QStringLiteral("Tfrrout_mtotal"));
    l.detailDataset = kLines;
    l.band(BandKind::PageHeader, 18.5).setBorders(BottomSide)
        .field(kCompany, QStringLiteral("name"), 5.3, 3.2, 179.9).center().font(u("楷体_GB2312"), 18, true)
        .label(QStringLiteral("QRLabel17"), u("汇总日期："), 2.1, 13.8).until(82)
        .label(QStringLiteral("QRLabel15"), u("生产领料统计单"), 82.6, 13.8).until(131)
        .text(u("打印日期:"), 131.5, 13.8).sysData(SysData::Date, 147.9, 13.8)
        .text(u("第"), 170.4, 13.8).pageNumber(174.1, 13.8).w(8.2).center()
        .text(u("页"), 182.8, 13.8);
    // The explicit top of 1.1 sets every value at a fixed height instead of centring it. Eight
    // rules divide nine columns.
    ruled(l, 6.6, 6.3, {21.2, 43.9, 63.8, 93.9, 106.9, 125.1, 141.0, 160.9},
          {{"车间名", 5.6}, {"日期", 27.5}, {"编号", 53.2}, {"名称", 73.8}, {"单位", 96.3}, {"数量", 111.7}, {"重量", 128.9},
           {"重量/斤", 143.1}, {"备注", 164.3}},
          {{"customername", 0.5, 20.1, Align::Center},
           {"billdate", 22.2, 21.4, Align::Center},
           {"sphh", 44.7, 18.8, Align::Center},
           {"spmc", 64.0, 29.9, Align::Center},
           {"unit", 95.2, 9.0, Align::Center},
           {"sl", 111.9, 11.1, Align::Right},
           {"ss", 126.5, 13.0, Align::Right},
           {"sl_s", 145.3, 11.6, Align::Right},
           {"remark", 162.5, 26.2, Align::Center}},
          1.1);
    // The grand totals are read from the totals dataset's single row and right-aligned.
    l.band(BandKind::Summary, 7.4)
        .text(u("总计："), 8.5, 1.6)
        .field(kTotals, QStringLiteral("hjsl"), 110.1, 1.3, 13.0).right()
        .field(kTotals, QStringLiteral("hjss"), 124.6, 1.3, 15.1).right();
    return l;
}

const HeldStockLayout& workshopLayout() {
    // Built once. Both element names are empty, so the code and name captions print as fixed
    // texts. The holder is read from kBranch.
    static const HeldStockLayout l{QStringLiteral("Tfrrcustotalb"), u("车间库存表"), u("部门编号:"), u("部门名称:"), {}, {}, kBranch};
    return l;
}

// Shared by every held-stock list. Only the name, the title, the holder captions and the holder
// dataset change with held.
Layout wipLayout(const HeldStockLayout& held) {
    const QString& holder = held.holderDataset;
    Layout l(held.name);
    l.detailDataset = kLines;
    // QRLabel17 is the period, which wipReport clears. QRLabel23 carries held.title.
    Band& head = l.band(BandKind::PageHeader, 31.8).setBorders(BottomSide)
        .field(kCompany, QStringLiteral("name"), 0, 1.1).across().center().font(u("楷体_GB2312"), 18, true)
        .field(kCompany, QStringLiteral("addr"), 0, 9.5).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 15.9).across().center()
        .label(QStringLiteral("QRLabel17"), u("汇总日期："), 1.6, 22.0).until(164.5)
        .label(QStringLiteral("QRLabel23"), held.title, 165.1, 22.0);
    holderLine(head, 26.5, {holder, held.codeCaption, held.codeLabel, 1.3, held.nameCaption, held.nameLabel, u("电话:"), u("打印日期:"),
                            134.1, 171.2});
    // Columns are defined here before sumsUnder below, because the sums are positioned under them.
    l.table(kLines, 6.6, 6.3,
            {column("编号", "sphh", Align::Center, 0),
             column("名称", "spmc", Align::Center, 21.2),
             column("单位", "unit", Align::Center, 61.1),
             column("领料数量", "sl", Align::Right, 70.6),
             column("领料重量", "ss", Align::Right, 88.4),
             column("回收数量", "sl_j", Align::Right, 106.1),
             column("回收重量", "js", Align::Right, 123.3),
             column("库存数量", "dj_n", Align::Right, 143.9),
             column("库存重量", "amount", Align::Right, 163.8)});
    Band& s = l.band(BandKind::Summary, 23.3);
    s.text(u("总计："), 3.7, 1.3);
    // All six quantity and weight columns are summed with two decimals.
    sumsUnder(s, l, "0.00", {"sl", "ss", "sl_j", "js", "dj_n", "amount"});
    // The remark memo is read from the holder's dataset. It starts at 12 and fills the rest of the
    // printable width at a fixed height of 14.0.
    s.text(u("备注:"), 1.3, 7.6).memoField(holder, QStringLiteral("remark"), 12, 7.6, l.printableWidth() - 12, 14.0).fixedHeight();
    l.band(BandKind::PageFooter, 6.1).text(u("第"), 0, 1).pageNumber().text(u("页"));
    return l;
}

// The goods receipt document. Its title label has an explicit width of 188.6 instead of spanning
// the band.
Layout goodsDocumentLayout() {
    Layout l(QStringLiteral("Tfrrindetail"));
    l.detailDataset = kLines;
    Band& head = l.band(BandKind::PageHeader, 33.3).setBorders(BottomSide)
        .label(QStringLiteral("QRLabel15"), u("入仓单"), 0, 1.6).w(188.6).center().font(18, true)
        .field(kCompany, QStringLiteral("addr"), 0, 10.8).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 16.7).across().center();
    // Unlike the material document, the number and the page share one height here.
    numberBlock(head, 22.2, 22.2, 27.5, 27.8);
    head.text(u("客户名称:"), 1.3, 28.3)
        .field(kHeader, QStringLiteral("customername"), 18.8, 28.3).until(51.6)
        .text(u("电话:"), 52.1, 28.3)
        .field(kHeader, QStringLiteral("tel"), 62.2, 28.3).until(140.5);
    // Five rules divide six columns.
    ruled(l, 6.6, 6.3, {28.3, 78.3, 96.6, 115.9, 141.8},
          {{"货号", 10.6}, {"品名", 35.7}, {"箱数", 85.2}, {"数量/箱", 99.7}, {"数量", 126.7}, {"备注", 158.5}},
          {{"sphh", 2.1, 25.7, Align::Left},
           {"spmc", 29.1, 47.4, Align::Left},
           {"js", 80.7, 13.0, Align::Right},
           {"sl_j", 99.0, 14.6, Align::Right},
           {"sl", 118.5, 19.8, Align::Right},
           {"remark", 143.7, 45.2, Align::Left}});
    l.band(BandKind::Summary, 20.1)
        .text(u("合计箱数:"), 64.0, 2.4).field(kHeader, QStringLiteral("hjjs"), 80.4, 2.4).until(105.6)
        .text(u("合计数量:"), 106.1, 2.4).field(kHeader, QStringLiteral("hjsl"), 122.8, 2.4)
        .text(u("附加说明:"), 2.4, 8.5).field(kHeader, QStringLiteral("remark"), 18.8, 8.5, 167.7)
        .text(u("制表人:"), 5.3, 14.0).label(QStringLiteral("QRLabel28"), QString(), 18.3, 14.0).until(45.0)
        .text(u("签收人："), 45.5, 14.0);
    return l;
}

// One layout for two summaries. rework changes the layout name, the title, a few caption positions
// and the alignment of the remark column.
Layout goodsSummaryLayout(bool rework) {
    Layout l(rework ? QStringLiteral("Tfrrinbacktotal") : QStringLiteral("Tfrrintotal"));
    l.detailDataset = kLines;
    l.band(BandKind::PageHeader, 28.3).setBorders(BottomSide)
        .field(kCompany, QStringLiteral("name"), 5.3, 3.2, 179.9).center().font(u("楷体_GB2312"), 18, true)
        .field(kCompany, QStringLiteral("addr"), 0, 11.6).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 18.0).across().center()
        .label(QStringLiteral("QRLabel17"), u("汇总日期："), 1.6, 23.5).until(rework ? 79.9 : 82.0)
        .label(QStringLiteral("QRLabel15"), rework ? u("产品返工统计单") : u("产品入库统计单"), rework ? 80.4 : 82.5, 23.5)
        .text(u("打印日期："), rework ? 133.3 : 129.1, 23.5).sysData(SysData::Date)
        .text(u("第"), 170.4, 23.5).pageNumber().text(u("页"));
    const Align remark = rework ? Align::Center : Align::Right;
    l.table(kLines, 6.6, 6.3,
            {column("日期", "billdate", Align::Left, 0),
             column("车间名", "customername", Align::Left, 25.4),
             column("货号", "sphh", Align::Left, 55.0),
             column("品名", "spmc", Align::Center, 84.7),
             column("箱数", "js", Align::Right, 120.4),
             column("数量/箱", "sl_j", Align::Right, 137.6),
             column("数量", "sl", Align::Right, 153.5),
             column("备注", "remark", remark, 170.4)});
    // The totals follow the js and sl columns defined by the table above, so they stay aligned if
    // those columns move.
    l.band(BandKind::Summary, 7.4).setBorders(TopSide)
        .text(u("总计："), 8.5, 1.3)
        .field(kTotals, QStringLiteral("hjjs"), 0, 1.3).under(l.column(QStringLiteral("js"))).right()
        .field(kTotals, QStringLiteral("hjsl"), 0, 1.3).under(l.column(QStringLiteral("sl"))).right();
    return l;
}

// The department ledger. Its fourteen columns run to beyond 250 on the page.
Layout departmentLedgerLayout() {
    Layout l(QStringLiteral("Tfrrbrantotal"), Paper::A4, true);
    l.detailDataset = kLines;
    Band& head = l.band(BandKind::PageHeader, 22.0).setBorders(BottomSide)
        .field(kCompany, QStringLiteral("name"), 0, 1.1).across().center().font(u("楷体_GB2312"), 18, true)
        .label(QStringLiteral("QRLabel2"), u("汇总日期："), 1.6, 11.0).until(168.0)
        .text(u("部门汇总单"), 168.5, 11.0);
    // Empty element names make every caption of the holder line a fixed text.
    holderLine(head, 16.7, {kBranch, u("部门号："), {}, 2.1, u("部门名称："), {}, u("电话："), u("打印日期："), 133.3, 170.4});
    l.table(kLines, 6.6, 6.3,
            {column("日期", "billdate", Align::Left, 0),
             column("单据名称", "billname", Align::Center, 21.2),
             column("编号", "sphh", Align::Center, 37.6),
             column("名称", "spmc", Align::Left, 56.9),
             column("入库数量", "sl", Align::Left, 85.5),
             column("返工数量", "js", Align::Left, 101.1),
             column("领料重量", "ss", Align::Right, 116.4),
             column("领料数量", "sl_s", Align::Right, 131.5),
             column("退料重量", "sl_j", Align::Right, 147.1),
             column("退料数量", "dj_n", Align::Right, 162.2),
             column("半成品入仓数量", "amount", Align::Right, 177.8),
             column("半成品报废数量", "deduck", Align::Right, 203.2),
             column("产品报废数量", "rest", Align::Right, 228.6),
             column("备注", "remark", Align::Left, 251.4)});
    Band& s = l.band(BandKind::Summary, 25.1);
    s.text(u("总计："), 3.7, 1.3);
    // Receipt and rework quantities are summed as whole numbers, and the weights and other
    // quantities with two decimals.
    sumsUnder(s, l, "0", {"sl", "js"});
    sumsUnder(s, l, "0.00", {"ss", "sl_s", "sl_j", "dj_n", "amount", "deduck", "rest"});
    s.text(u("备注："), 1.3, 7.6).memoField(kBranch, QStringLiteral("remark"), 12, 7.6, l.printableWidth() - 12, 14.0).fixedHeight();
    return l;
}

// QRLabel2 takes the period text.
std::unique_ptr<Report> departmentLedgerReport(const PrintDatasets& d, const QString& period) {
    auto r = std::make_unique<Report>(departmentLedgerLayout());
    bindDatasets(*r, d);
    r->setText(QStringLiteral("QRLabel2"), period);
    return r;
}

std::unique_ptr<Report> documentReport(const PrintDatasets& d, const DocumentPrint& p) { return documentReport(documentLayout(), d, p); }

// Any layout with the same named labels can be printed here. The one-argument overload passes
// documentLayout.
std::unique_ptr<Report> documentReport(Layout layout, const PrintDatasets& d, const DocumentPrint& p) {
    auto r = std::make_unique<Report>(std::move(layout));
    bindDatasets(*r, d);
    // An empty partner caption keeps the layout's own text.
    if (!p.partnerCaption.isEmpty()) r->setText(QStringLiteral("QRLabel8"), p.partnerCaption);
    r->setText(QStringLiteral("QRLabel28"), p.operatorName);
    // The title is the company name, trimmed, followed directly by the document name.
    r->setText(QStringLiteral("QRLabel15"), documents::companyName(d.company).trimmed() + p.documentName);
    // prepare lays out the pages and returns their count. The count is stored in the application
    // state before the label that shows it is filled.
    const int pages = r->prepare();
    app::state().reportPageCount = pages;
    r->setText(QStringLiteral("QRLabel25"), u("共  ") + QString::number(pages) + u(" 页"));
    return r;
}

std::unique_ptr<Report> summaryReport(const PrintDatasets& d, const QString& title, const QString& period) {
    return summaryReport(summaryLayout(), d, title, period);
}

std::unique_ptr<Report> summaryReport(Layout layout, const PrintDatasets& d, const QString& title, const QString& period) {
    auto r = std::make_unique<Report>(std::move(layout));
    bindDatasets(*r, d);
    // An empty title leaves the layout's own title in place.
    if (!title.isEmpty()) r->setText(QStringLiteral("QRLabel15"), title);
    r->setText(QStringLiteral("QRLabel17"), period);
    return r;
}

std::unique_ptr<Report> wipReport(const PrintDatasets& d, const HeldStockLayout& held) {
    auto r = std::make_unique<Report>(wipLayout(held));
    bindDatasets(*r, d);
    // Binds the holder a second time under the layout's holder name. A layout whose holder is not
    // AQbranch therefore still finds its row.
    r->setDataset(held.holderDataset, d.holder);
    r->setText(QStringLiteral("QRLabel17"), QString());
    return r;
}

} // namespace production::layouts
