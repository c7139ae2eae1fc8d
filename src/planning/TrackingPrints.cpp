/*
 * Builds the two report layouts of the tracking sheet and wraps them in reports over the data
 * module's datasets. The production order layout stacks everything in one title band: header rows,
 * the marks block, then a handwriting register sized to the room left on the page. The order sheet
 * layout has a fixed company header, one table row per Aqplandetail record, a totals summary, and
 * the marks in the page footer. reportOver attaches Aqplandetail, AQplanlist and ATcompany and
 * loads the pictures into the QRImage1 and QRImage2 elements that marksBlock places.
 */
#include "planning/TrackingPrints.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/picture/Picture.h"
#include "kit/report/Report.h"

#include <QFileInfo>
#include <algorithm>

namespace planning {

using namespace kit::report;

namespace {

// The captions are UTF-8 literals; this turns each into a QString.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
// The dataset names the fields refer to; the summary expressions spell out Aqplandetail again, so
// both must change together.
const QString kLine = QStringLiteral("Aqplandetail");
const QString kHead = QStringLiteral("AQplanlist");
const QString kCompany = QStringLiteral("ATcompany");

// Picture box size in mm; a memo beside a picture gives up this width plus a 4 mm gap.
constexpr double kPictureW = 60;
constexpr double kPictureH = 40;

// A font sized in pixels reports a point size of -1, so 10 pt stands in for any non-positive size.
FontSpec specOf(const QFont& f) {
    return FontSpec{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 10, f.bold()};
}

// The height of one printed line of a font, mm.
double lineMm(const QFont& f) {
    // Example: 10 pt × 25.4 / 72 ≈ 3.53 mm, times 1.4 for line spacing ≈ 4.94 mm per line.
    const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
    return pt * 25.4 / 72 * 1.4;
}

// Counts newline-separated lines, never fewer than one, so an empty memo still takes one line's
// height; a trailing newline counts as an extra line.
int linesOf(const QString& text) { return std::max<int>(1, int(text.split(QLatin1Char('\n')).size())); }

// The trimmed path must name an existing regular file; an empty path or a directory prints no
// picture.
bool pictureExists(const QString& path) { return !path.trimmed().isEmpty() && QFileInfo(path.trimmed()).isFile(); }

// A caption and the memo beside it, as high as its lines; returns the y below it.
double memoBlock(Band& b, const QString& captionName, const QString& caption, const QString& memoName, const MemoPrint& m,
                 double y, double width) {
    // An empty caption draws no label, as for the second side text; the label takes 16 mm and the
    // memo starts at x 18.
    if (!caption.isEmpty()) b.label(captionName, caption, 0, y).w(16);
    const double lh = lineMm(m.font);
    const double h = linesOf(m.text) * lh;
    b.memo(memoName, m.text, 18, y, width, h).lineHeight(lh);
    // last() is the memo just added, so the font goes on the memo and not on the caption.
    b.last().font = specOf(m.font);
    // Example: three lines at 10 pt give h ≈ 14.8, so the next block starts at y + 16.8.
    return y + h + 2;
}

// The marks, the remark and the pictures: 备注, 正唛 (front picture beside it), 侧唛 and the
// second side text (left out when empty), 内盒唛 (inner-box picture beside it).
double marksBlock(Band& b, const SheetPrint& in, double y) {
    // From the memo's left edge at 18 mm to the band's right edge; besidePicture also leaves room
    // for the picture and its 4 mm gap.
    const double full = b.width - 18;
    const double besidePicture = b.width - 18 - kPictureW - 4;
    y = memoBlock(b, QStringLiteral("QRLabel20"), u("备注:"), QStringLiteral("QRMemo1"), in.remark, y, full);
    {
        const bool pic = pictureExists(in.frontPicture);
        // The picture is aligned with the memo's top. The lower of the memo's bottom and the
        // picture's bottom + 2 becomes the new y, so a short memo cannot let the next block
        // overlap the picture.
        const double top = y;
        y = memoBlock(b, QStringLiteral("QRLabel21"), u("正唛:"), QStringLiteral("QRMemo2"), in.front, y,
                      pic ? besidePicture : full);
        if (pic) {
            b.picture(QStringLiteral("QRImage1"), b.width - kPictureW, top, kPictureW, kPictureH);
            y = std::max(y, top + kPictureH + 2);
        }
    }
    y = memoBlock(b, QStringLiteral("QRLabel22"), u("侧唛:"), QStringLiteral("QRMemo3"), in.side, y, full);
    // The caption-less second side text sits right under 侧唛 and takes no height when empty.
    if (!in.side2.text.isEmpty()) y = memoBlock(b, QString(), QString(), QStringLiteral("QRMemo5"), in.side2, y, full);
    {
        const bool pic = pictureExists(in.innerPicture);
        const double top = y;
        y = memoBlock(b, QStringLiteral("QRLabel23"), u("内盒唛:"), QStringLiteral("QRMemo4"), in.innerMark, y,
                      pic ? besidePicture : full);
        if (pic) {
            b.picture(QStringLiteral("QRImage2"), b.width - kPictureW, top, kPictureW, kPictureH);
            y = std::max(y, top + kPictureH + 2);
        }
    }
    return y;
}

// The goods-in register for handwriting: two caption rows ("入库", "车间" and "仓库" over their
// second captions) and empty rows.
double registerBlock(Band& b, double y, int rows) {
    b.label(QStringLiteral("QRLabel40"), u("入库登记表"), 0, y).across().center().font(12, true);
    y += 7;
    // Ten column edges in mm for nine columns; the last edge is the band width, so 备注 takes
    // whatever width remains.
    const double xs[] = {0, 12, 37, 67, 97, 117, 137, 157, 177, b.width};
    const char* top[] = {"序号", "日期", "货号", "规格", "入库", "车间", "仓库", "检验员", "备注"};
    const char* second[] = {"", "", "", "", "数量", "签名", "签名", "", ""};
    const double rowH = 6, bodyH = 8;
    // Two 6 mm header rows plus 8 mm per body row. Example: 3 rows give 12 + 24 = 36 mm below the
    // 7 mm title.
    const double height = 2 * rowH + rows * bodyH;
    b.hline(0, y, b.width).hline(0, y + 2 * rowH, b.width).hline(0, y + height, b.width);
    for (double x : xs) b.vline(x, y, height);
    for (int i = 0; i < 9; ++i) {
        const double w = xs[i + 1] - xs[i];
        // A column with a non-empty second caption gets a split header cell with a rule at rowH;
        // the others span both header rows.
        if (*second[i]) {
            b.hline(xs[i], y + rowH, w);
            b.label(QString(), u(top[i]), xs[i], y).w(w).h(rowH).center().vcenter();
            b.label(QString(), u(second[i]), xs[i], y + rowH).w(w).h(rowH).center().vcenter();
        } else {
            b.label(QString(), u(top[i]), xs[i], y).w(w).h(2 * rowH).center().vcenter();
        }
    }
    // Separators only between body rows; the header rule and the bottom line were drawn above.
    for (int r = 1; r < rows; ++r) b.hline(0, y + 2 * rowH + r * bodyH, b.width);
    return y + height;
}

// Only elements the layout actually holds get a picture; marksBlock adds them only when the file
// exists. A file that does not load leaves the element empty.
void setPictures(Report& r, const SheetPrint& in) {
    auto put = [&r](const QString& name, const QString& path) {
        if (!r.layout().findElement(name)) return;
        std::optional<QImage> img = kit::loadPicture(path.trimmed());
        if (img) r.setPicture(name, *img);
    };
    put(QStringLiteral("QRImage1"), in.frontPicture);
    put(QStringLiteral("QRImage2"), in.innerPicture);
}

std::unique_ptr<Report> reportOver(app::Tfrdm& dm, Layout layout, const SheetPrint& in) {
    // The company name, address and phone fields read ATcompany, so it is opened when the caller
    // left it closed.
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();
    auto r = std::make_unique<Report>(std::move(layout));
    r->setDataset(*dm.Aqplandetail);
    r->setDataset(*dm.AQplanlist);
    r->setDataset(*dm.ATcompany);
    setPictures(*r, in);
    return r;
}

} // namespace

Layout productionOrderLayout(const SheetPrint& in) {
    Layout l(QStringLiteral("Tfrrplanproduct"), Paper::Letter);
    // Height 0 for now; it is set at the end from the stacked content.
    Band& t = l.band(BandKind::Title, 0);
    t.field(kCompany, QStringLiteral("name"), 0, 0).name(QStringLiteral("QRLname")).across().center().font(16, true);
    t.label(QStringLiteral("QRLabel1"), u("生产单号:"), 0, 11).field(kLine, QStringLiteral("intno")).w(30)
        .label(QStringLiteral("QRLabel2"), u("定单号:"), 70, 11).field(kLine, QStringLiteral("mainintno")).w(30)
        .label(QStringLiteral("QRLabel3"), u("打印日期:"), 135, 11).sysData(SysData::Date);
    t.label(QStringLiteral("QRLabel4"), u("客户名称:"), 0, 18).field(kHead, QStringLiteral("customername")).w(60)
        .label(QStringLiteral("QRLabel5"), u("订货日期:"), 90, 18).field(kHead, QStringLiteral("billdate")).w(25)
        .label(QStringLiteral("QRLabel6"), u("出货日期:"), 145, 18).field(kHead, QStringLiteral("outdate")).w(25);
    t.label(QStringLiteral("QRLabel7"), u("货号/品名:"), 0, 25)
        .label(QStringLiteral("QRLabel8"), in.code.trimmed() + in.name.trimmed()).w(170);
    t.label(QStringLiteral("QRLabel9"), u("总数量:"), 0, 32).field(kLine, QStringLiteral("sl")).w(30)
        .label(QStringLiteral("QRLabel10"), u("箱数:"), 65, 32).field(kLine, QStringLiteral("js")).w(30)
        .label(QStringLiteral("QRLabel11"), u("每箱数量:"), 130, 32).field(kLine, QStringLiteral("sl_j")).w(30);
    t.label(QStringLiteral("QRLabel12"), u("包装方式:"), 0, 39).label(QStringLiteral("QRLabel13"), in.packing.trimmed()).w(45)
        .label(QStringLiteral("QRLabel14"), u("内盒:"), 65, 39).label(QStringLiteral("QRLabel15"), in.inner.trimmed()).w(45)
        .label(QStringLiteral("QRLabel16"), u("规格:"), 130, 39).label(QStringLiteral("QRLabel17"), in.size.trimmed()).w(60);
    // The weights as the sheet's boxes hold them (their preset text starts with the caption too).
    t.label(QStringLiteral("QRLabel41"), u("毛:"), 0, 46).label(QStringLiteral("QRLabel18"), in.gross.trimmed() + QStringLiteral("kg")).w(50)
        .label(QStringLiteral("QRLabel42"), u("净:"), 65, 46).label(QStringLiteral("QRLabel19"), in.net.trimmed() + QStringLiteral("kg")).w(50);
    // The marks start at 54 mm, below the weight row at 46, with a 3 mm gap before the register.
    double y = marksBlock(t, in, 54) + 3;
    // As many register rows as the page has room for (at least three).
    const int rows = std::clamp(int((l.printableHeight() - y - 21) / 8), 3, 10);
    y = registerBlock(t, y, rows);
    t.height = y + 1;
    return l;
}

Layout orderSheetLayout(const SheetPrint& in) {
    Layout l(QStringLiteral("Tfrrplandetail1"), Paper::A4);
    // Makes the table rows repeat once per Aqplandetail record.
    l.detailDataset = kLine;
    Band& t = l.band(BandKind::Title, 36);
    t.field(kCompany, QStringLiteral("name"), 0, 0).name(QStringLiteral("QRLname")).across().center().font(16, true)
        .field(kCompany, QStringLiteral("addr"), 0, 8).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 13).across().center()
        .label(QStringLiteral("QRLabel1"), u("定 货 单"), 0, 18).across().center().font(14, true)
        .label(QStringLiteral("QRLabel2"), u("订货单号:"), 0, 28).field(kHead, QStringLiteral("intno")).w(30)
        .label(QStringLiteral("QRLabel3"), u("客户编号:"), 48, 28).field(kHead, QStringLiteral("customerintno")).w(25)
        .label(QStringLiteral("QRLabel4"), u("订货日期:"), 95, 28).field(kHead, QStringLiteral("billdate")).w(25)
        .label(QStringLiteral("QRLabel5"), u("交货日期:"), 142, 28).field(kHead, QStringLiteral("outdate")).w(25);
    // Builds one table column at x mm. The 单价 column below has an empty field, so only its caption
    // prints.
    auto col = [](const char* caption, const char* field, double at, bool right) {
        Column c;
        c.caption = u(caption);
        c.field = QString::fromLatin1(field);
        c.at = at;
        c.align = right ? Align::Right : Align::Left;
        return c;
    };
    l.table(kLine, 7, 6,
            QVector<Column>{col("产品货号", "sphh", 0, false), col("客户货号", "spgg", 24, false),
                            col("品   名", "spmc", 48, false), col("内盒", "spnh", 90, true),
                            col("每箱装量", "sl_j", 104, true), col("总箱数", "js", 122, true),
                            col("总数量", "sl", 138, true), col("单价", "", 156, true), col("备  注", "remark1", 170, false)});
    l.band(BandKind::Summary, 7)
        .label(QStringLiteral("QRLabel30"), u("合计:"), 1, 1)
        .expr(QStringLiteral("SUM(Aqplandetail.js)"), 123, 1, 14).name(QStringLiteral("QRExpr1")).right()
        .expr(QStringLiteral("SUM(Aqplandetail.sl)"), 139, 1, 16).name(QStringLiteral("QRExpr2")).right();
    Band& f = l.band(BandKind::PageFooter, 0);
    // The footer is exactly as high as the marks block, starting 2 mm from its top.
    f.height = marksBlock(f, in, 2);
    return l;
}

std::unique_ptr<Report> productionOrderReport(app::Tfrdm& dm, const SheetPrint& in) {
    return reportOver(dm, productionOrderLayout(in), in);
}

std::unique_ptr<Report> orderSheetReport(app::Tfrdm& dm, const SheetPrint& in) {
    return reportOver(dm, orderSheetLayout(in), in);
}

} // namespace planning
