/*
 * Builds the two carton prints: an order page whose ruled box, field cells, mark texts and
 * pictures sit at fixed paper positions, and a receipt list that tabulates carton receipt lines
 * with their sums. Positions are written in paper millimetres and shifted by X and Y into layout
 * coordinates, so every helper takes paper values. The report builders first open their own
 * datasets through openOn. They then build the layout, give the report those datasets plus the
 * data module's company dataset, and return them bundled in CartonReport so the datasets live as
 * long as the report.
 */
#include "purchasing/CartonPrints.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/picture/Picture.h"
#include "kit/report/Report.h"

#include <QFileInfo>
#include <algorithm>

namespace purchasing {

using namespace kit::report;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
// Layout fields refer to datasets by these names, and openOn opens each dataset under the same
// name, so a field bound to kLine reads the lines dataset.
const QString kHead = QStringLiteral("AQplanlist");
const QString kLine = QStringLiteral("Aqplandetail");
const QString kCompany = QStringLiteral("ATcompany");

// The order's page is laid out in millimetres from the paper's top left corner; the layout's
// own coordinates start at its margins.
constexpr double kMarginLeft = 10, kMarginTop = 10;
// Converts paper to layout coordinates: a point 11.75 mm from the paper's left edge is X(11.75) =
// 1.75 in the layout, matching the 10 mm left and top margins set on the order page.
double X(double paper) { return paper - kMarginLeft; }
double Y(double paper) { return paper - kMarginTop; }

// Lines of a printed text: pixels per line at 96 dots per inch, in millimetres.
double pixels(double px) { return px / 96.0 * 25.4; }

// pointSizeF() is -1 for a font sized in pixels, so such a font falls back to 12 points instead of
// passing a negative size on.
FontSpec specOf(const QFont& f) { return FontSpec{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 12, f.bold()}; }

// Counts newline-separated lines, and an empty text still counts as one, so a memo never gets zero
// height; "a\nb\n" gives 3.
int linesOf(const QString& text) { return std::max<int>(1, int(text.split(QLatin1Char('\n')).size())); }

// A caption cell and a value cell of the ruled box (x and y as on the paper; 1 mm padding).
void caption(Band& b, const QString& text, double x0, double x1, double y0, double y1, double size = 10) {
    // The cell is inset 1 mm and made 2 mm narrower than its column so the text clears the rules
    // on both sides, and it takes the row's full height.
    b.label(QString(), text, X(x0) + 1, Y(y0)).w(x1 - x0 - 2).h(y1 - y0).vcenter().font(size);
}
void value(Band& b, const QString& dataset, const char* field, double x0, double x1, double y0, double y1) {
    b.field(dataset, QString::fromLatin1(field), X(x0) + 1, Y(y0), x1 - x0 - 2).h(y1 - y0).vcenter();
}

// A text of the form at (x, y), as high as its lines at `px` pixels each and no higher than
// `room` (lines beyond it are cut).
void text(Band& b, const char* name, const PrintedText& t, double x, double y, double w, double px, double room) {
    // At 18 px a line is 18 / 96 × 25.4 = 4.7625 mm. The remark's room is 73.8 − 52.9 − 1 = 19.9
    // mm, so four lines (19.05 mm) keep their height, while five (23.8 mm) are cut to 19.9 mm.
    const double line = pixels(px);
    b.memo(QString::fromLatin1(name), t.text, X(x), Y(y), w, std::min(room, linesOf(t.text) * line))
        .lineHeight(line)
        .fixedHeight();
    // The form's font is applied after the memo is created, through last(), which is the element
    // just added.
    b.last().font = specOf(t.font);
}

// The receipt register: "入库登记表" and a ruled grid of a heading row and thirteen empty rows.
void receiptRegister(Band& b) {
    b.label(QStringLiteral("QRLabel40"), u("入库登记表"), 0, Y(156.1)).across().center().font(18);
    const double top = 165.1, left = 10.6, width = 189.2, heading = 13.5, row = 6.6;
    // Ten edges bound nine columns: column i runs from xs[i] to xs[i+1], and first and second hold
    // one caption per column.
    const double xs[] = {left, 23.8, 47.6, 71.4, 97.9, 121.7, 140.2, 157.4, 177.3, left + width};
    const char* first[] = {"序号", "日期", "货号", "规格", "入库", "车间", "仓库", "检验员", "备注"};
    const char* second[] = {"", "", "", "", "数量", "签名", "签名", "", ""};
    // The heading row plus thirteen rows: 13.5 + 13 × 6.6 = 99.3 mm, so the grid runs from 165.1
    // to 264.4 mm on the paper.
    const double height = heading + 13 * row;
    b.box(X(left), Y(top), width, height);
    for (int i = 1; i < 9; ++i) b.vline(X(xs[i]), Y(top), height);
    for (int r = 0; r < 13; ++r) b.hline(X(left), Y(top + heading + r * row), width);
    for (int i = 0; i < 9; ++i) {
        // A column with a second caption gets its heading split into two halves by a short rule;
        // the others take one caption over the full heading height.
        if (*second[i]) {
            b.hline(X(xs[i]), Y(top + heading / 2), xs[i + 1] - xs[i]);
            caption(b, u(first[i]), xs[i], xs[i + 1], top, top + heading / 2, 12);
            caption(b, u(second[i]), xs[i], xs[i + 1], top + heading / 2, top + heading, 12);
        } else {
            caption(b, u(first[i]), xs[i], xs[i + 1], top, top + heading, 12);
        }
    }
    // Every caption centred in its column.
    for (Element& e : b.elements)
        if (e.kind == ElementKind::Label && e.rect.y() >= Y(top) - 0.01) e.align = Align::Center;
}

void setPicture(Report& r, const QString& name, const QString& path) {
    const QString p = path.trimmed();
    // A blank path, or one that is not an existing regular file, leaves the picture element empty;
    // a file that fails to load does the same.
    if (p.isEmpty() || !QFileInfo(p).isFile()) return;
    if (std::optional<QImage> img = kit::loadPicture(p)) r.setPicture(name, *img);
}

// A dataset of its own on one statement, with fixed number formats for the fields named.
std::unique_ptr<kit::db::Dataset> openOn(app::Tfrdm& dm, const QString& name, const QString& sql, const QString& key,
                                         std::initializer_list<std::pair<const char*, const char*>> formats) {
    auto ds = std::make_unique<kit::db::Dataset>(dm.ADOCon, name);
    ds->setSql(sql);
    // Only a non-null key is bound to :p1. The receipt list passes QString(), which is null,
    // because its statement has no parameter.
    if (!key.isNull()) ds->setParam(QStringLiteral("p1"), key);
    ds->open();
    // Formats are applied after open(); a field name that findField does not return is skipped.
    for (const auto& [field, format] : formats)
        if (kit::db::Field* f = ds->findField(QString::fromLatin1(field))) f->setDisplayFormat(QString::fromLatin1(format));
    return ds;
}

} // namespace

// These are defaulted here rather than in the header because the header only forward-declares
// Dataset and Report, and the destructor of a unique_ptr needs the complete types included above.
CartonReport::CartonReport() = default;
CartonReport::CartonReport(CartonReport&&) noexcept = default;
CartonReport::~CartonReport() = default;

Layout cartonOrderLayout(const CartonOrderPrint& in) {
    // Everything is placed in one title band that is Y(266) = 256 mm high.
    Layout l(QStringLiteral("Tfrrboxdetail"), Paper::A4);
    l.setMargins(kMarginLeft, kMarginTop, 10, 5);
    l.font = FontSpec{u("宋体"), 10, false};
    Band& b = l.band(BandKind::Title, Y(266));

    b.field(kCompany, QStringLiteral("name"), X(11.75), Y(10.8), 186.5).name(QStringLiteral("QRLabel1")).center().font(22);
    // Each caption is chained to its value, 1 mm apart, along one line at paper 22 mm.
    b.label(QStringLiteral("QRLabel2"), u("生产单号:"), X(11.6), Y(22.0)).field(kLine, QStringLiteral("intno")).gap(1)
        .label(QStringLiteral("QRLabel3"), u("流水号:"), X(48.7), Y(22.0)).field(kLine, QStringLiteral("mainintno")).gap(1)
        .label(QStringLiteral("QRLabel4"), u("打印日期:"), X(162.2), Y(22.0)).sysData(SysData::Date).gap(1);

    // The ruled box: four rows of fields, the remark, the mark headings and the marks.
    const double left = 10.6, right = 199.8, width = right - left;
    // These are paper positions of the horizontal rules. The first four bound the three field
    // rows, then come the price row, the remark, the mark headings and the marks down to 148.5.
    const double rows[] = {26.5, 33.1, 39.7, 46.3, 52.9, 73.8, 82.8, 148.5};
    b.box(X(left), Y(rows[0]), width, rows[7] - rows[0]);
    for (int i = 1; i < 7; ++i) b.hline(X(left), Y(rows[i]), width);
    // Eight columns form four caption/value pairs. Pair c uses split[2c] to split[2c+2], so pair 3
    // ends at split[8], the right edge.
    const double split[] = {left, 30.7, 60.9, 79.4, 107.7, 123.6, 151.1, 169.6, right};
    for (int r = 0; r < 3; ++r)
        for (int i = 1; i < 8; ++i) b.vline(X(split[i]), Y(rows[r]), rows[r + 1] - rows[r]);
    // The price row is ruled only at split[1] to split[3] because its amount value runs from
    // split[3] to the right edge. The remark row keeps only the rule after its caption.
    for (int i = 1; i < 4; ++i) b.vline(X(split[i]), Y(rows[3]), rows[4] - rows[3]);
    b.vline(X(split[1]), Y(rows[4]), rows[5] - rows[4]);
    const double markSplit[] = {left, 74.1, 137.6, right};
    for (int i = 1; i < 3; ++i) b.vline(X(markSplit[i]), Y(rows[5]), rows[7] - rows[5]);

    struct Cell {
        const char* caption;
        const QString& dataset;
        const char* field;
    };
    const Cell fields[3][4] = {
        {{"纸箱货号", kHead, "intno"}, {"定单编号", kHead, "djh"}, {"订货日期", kHead, "billdate"}, {"出货日期", kHead, "outdate"}},
        {{"供应商名", kHead, "customername"}, {"出厂货号", kLine, "sphh"}, {"内箱材料", kLine, "boxmt_n"}, {"外箱材料", kLine, "boxmt_w"}},
        {{"内箱规格", kLine, "spgg"}, {"外箱规格", kLine, ""}, {"内 盒", kLine, "spnh"}, {"数 量", kLine, "sl"}},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const Cell& cell = fields[r][c];
            caption(b, u(cell.caption), split[2 * c], split[2 * c + 1], rows[r], rows[r + 1]);
            // An empty field name leaves the value cell blank; the 外箱规格 cell is filled instead by
            // the form's outer size just below.
            if (*cell.field) value(b, cell.dataset, cell.field, split[2 * c + 1], split[2 * c + 2], rows[r], rows[r + 1]);
        }
    // Sits in the value cell of row 2, pair 1 (split[3] to split[4]), with the same 1 mm inset
    // that value() uses.
    b.label(QStringLiteral("QRLabel9"), in.outerSize, X(split[3]) + 1, Y(rows[2])).w(split[4] - split[3] - 2).h(rows[3] - rows[2]).vcenter();
    caption(b, u("单 价"), split[0], split[1], rows[3], rows[4]);
    value(b, kLine, "dj_n", split[1], split[2], rows[3], rows[4]);
    caption(b, u("总 金 额"), split[2], split[3], rows[3], rows[4]);
    value(b, kLine, "amount", split[3], right, rows[3], rows[4]);
    caption(b, u("备 注"), split[0], split[1], rows[4], rows[5]);
    text(b, "QRMemo1", in.remark, split[1] + 1, rows[4] + 0.5, right - split[1] - 2, 18, rows[5] - rows[4] - 1);

    const char* headings[] = {"正唛", "侧唛", "内盒唛"};
    for (int i = 0; i < 3; ++i) {
        caption(b, u(headings[i]), markSplit[i], markSplit[i + 1], rows[5], rows[6], 12);
        b.last().align = Align::Center;
    }
    const double columnW = 74.1 - left - 2;
    // At 22 px a line is 5.82 mm. The front mark has 117.2 − 82.8 − 0.5 = 33.9 mm, so five lines
    // fit and a sixth is cut. The optional second text gets 4.5 mm starting at 117.2, and the
    // front picture starts at 121.7.
    text(b, "QRMemo2", in.front, left + 1, rows[6] + 0.5, columnW, 22, 117.2 - rows[6] - 0.5);
    if (!in.second.text.isEmpty()) text(b, "QRMemo5", in.second, left + 1, 117.2, columnW, 22, 121.7 - 117.2);
    // This picture spans 121.7 + 25.7 = 147.4 mm and the inner one 119.6 + 25.7 = 145.3 mm, both
    // inside the box's bottom rule at 148.5.
    b.picture(QStringLiteral("QRImage1"), X(left + 2), Y(121.7), 59.5, 25.7);
    text(b, "QRMemo3", in.side, 74.1 + 1, rows[6] + 0.5, 137.6 - 74.1 - 2, 22, rows[7] - rows[6] - 1);
    text(b, "QRMemo4", in.inner, 137.6 + 1, rows[6] + 0.5, right - 137.6 - 2, 22, 119.6 - rows[6] - 0.5);
    b.picture(QStringLiteral("QRImage2"), X(137.6 + 1.5), Y(119.6), 59.5, 25.7);

    receiptRegister(b);
    return l;
}

Layout cartonReceiptListLayout() {
    Layout l(QStringLiteral("Tfrrboxindetail"), Paper::A4);
    l.setMargins(10);
    l.detailDataset = kLine;
    l.band(BandKind::PageHeader, 26.2)
        .field(kCompany, QStringLiteral("name"), 0, 2).across().center().font(28)
        .label(QStringLiteral("QRLabel2"), u("打印日期："), 0, 20.9).sysData(SysData::Date)
        .label(QStringLiteral("QRLabel3"), u("纸箱收货统计表"), 164.3, 20.9);
    // Builds a column from a caption, a field name and its left position in millimetres; text
    // columns default to left alignment.
    auto col = [](const char* caption, const char* field, double at, Align align = Align::Left) {
        return Column{u(caption), QString::fromLatin1(field), align, at};
    };
    const Align right = Align::Right;
    l.table(kLine, 6.6, 6.3,
            QVector<Column>{col("日期", "billdate", 0), col("收货单号", "mainintno", 21.2), col("定单编号", "spmc", 40.2),
                            col("供应商名称", "customer", 62.7), col("出厂货号", "sphh", 87.8), col("送货数量", "spnh", 110.1, right),
                            col("收货数量", "sl", 127.8, right), col("单价", "dj_n", 143.9, right), col("金额", "amount", 159.8, right),
                            col("备注", "remark", 174.6, right)});
    // The sums of the lines printed.
    l.band(BandKind::Summary, 7.4)
        .label(QStringLiteral("QRLabel30"), u("合计："), 1, 1)
        .expr(QStringLiteral("SUM(Aqplandetail.sl)"), 0, 1).name(QStringLiteral("Hjsl")).format(QStringLiteral("0."))
        .under(l.column(QStringLiteral("sl")))
        .expr(QStringLiteral("SUM(Aqplandetail.amount)"), 0, 1).name(QStringLiteral("AMOUNT")).format(QStringLiteral("0.00"))
        .under(l.column(QStringLiteral("amount")));
    // The footer reads 第, the page number, then 页.
    l.band(BandKind::PageFooter, 9.3).text(u("第"), 0, 2).pageNumber().text(u("页"));
    return l;
}

CartonReport cartonOrderReport(app::Tfrdm& dm, const QString& key, const CartonOrderPrint& in) {
    CartonReport r;
    // The header is found by intno and the lines by mainintno, both bound to the same key; the
    // lines keep rowid order.
    r.header = openOn(dm, kHead, QStringLiteral("select * from boxlist where intno=:p1"), key, {});
    r.lines = openOn(dm, kLine, QStringLiteral("select * from boxdetail where mainintno=:p1 order by rowid"), key,
                     {{"dj_n", "0.00"}, {"amount", "0.00"}, {"sl", "0."}, {"spnh", "0."}});
    // The company dataset belongs to the data module rather than to the returned CartonReport, and
    // it is opened only if it is closed.
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();
    // The layout is built from the form's values first; the datasets are then handed to the report
    // under the names they were opened with.
    r.report = std::make_unique<Report>(cartonOrderLayout(in));
    r.report->setDataset(*r.header);
    r.report->setDataset(*r.lines);
    r.report->setDataset(*dm.ATcompany);
    // These names match the picture elements placed by cartonOrderLayout.
    setPicture(*r.report, QStringLiteral("QRImage1"), in.frontPicture);
    setPicture(*r.report, QStringLiteral("QRImage2"), in.innerPicture);
    return r;
}

CartonReport cartonReceiptListReport(app::Tfrdm& dm) {
    CartonReport r;
    // With no key, every line of the table is read, and header stays null.
    r.lines = openOn(dm, kLine, QStringLiteral("SELECT * from boxindetail order by rowid"), QString(),
                     {{"dj_n", "0.00"}, {"amount", "0.00"}, {"sl", "0."}, {"spnh", "0."}});
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();
    r.report = std::make_unique<Report>(cartonReceiptListLayout());
    r.report->setDataset(*r.lines);
    r.report->setDataset(*dm.ATcompany);
    return r;
}

} // namespace purchasing
