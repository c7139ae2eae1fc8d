// Painting prepared pages: screen, printer and PDF file.
#include "kit/report/Export.h"
#include "kit/report/Fonts.h"
#include "kit/sys/Errors.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kit::report {

namespace {

// Draws a text; blanks are left as gaps, so no blank glyph stands in the output (PDF text
// extraction then sees words apart by their distance).
void drawRuns(QPainter& p, const Item& it, const PrintFont& pf, double x, double baseline, double k) {
    const QString& t = it.text;
    // Text without a blank is drawn in one call. Otherwise each run of non-blanks is placed at x
    // plus the width of everything before it, measured with the report font's metrics in mm and
    // scaled by k. For example, "ab  cd" draws "ab" at x and "cd" at x + width("ab  ")*k.
    if (!t.contains(QLatin1Char(' '))) {
        p.drawText(QPointF(x, baseline), t);
        return;
    }
    const FontMetrics& fm = fontMetrics(pf.family, pf.size, pf.bold, pf.stretch);
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        while (i < n && t[i] == QLatin1Char(' ')) ++i;
        if (i >= n) break;
        qsizetype j = i;
        while (j < n && t[j] != QLatin1Char(' ')) ++j;
        p.drawText(QPointF(x + fm.width(t.left(i)) * k, baseline), t.mid(i, j - i));
        i = j;
    }
}

// The source is empty by default, which makes defaultPrinterPaper ask the system's default
// printer.
std::function<std::optional<QSizeF>()>& printerPaperSource() {
    static std::function<std::optional<QSizeF>()> source;
    return source;
}

QPageLayout pageLayoutOf(const Document& d) {
    // QPageSize takes the portrait size and the orientation is set separately, so a 297×210
    // landscape paper becomes 210×297 with Landscape. FuzzyMatch lets a size close to a standard
    // one take that standard size. The margins are zero because items are placed from the paper's
    // corner.
    QSizeF portrait = d.landscape() ? d.paper.transposed() : d.paper;
    QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, d.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

// k converts millimetres to device units. A page outside the document draws nothing, and
// save/restore leave the painter's state as it was before the call.
void paintPage(QPainter& p, const Document& doc, int page, double k) {
    if (page < 0 || page >= doc.pages.size()) return;
    p.save();
    QVector<QFont> fonts;
    fonts.reserve(doc.fonts.size());
    // A QFont is built for every document font on each call, indexed the same way as doc.fonts.
    for (const PrintFont& f : doc.fonts) fonts.append(makeReportFont(f.family, f.size, f.bold, f.stretch));
    // curFont and curPen record what the painter currently holds, so setFont and setPen run only
    // on a change; the -1 values force the first set.
    int curFont = -1;
    float curPen = -1;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black));
    auto usePen = [&](float pen) {
        if (pen == curPen) return;
        // A 0 mm pen gives width 0, which Qt draws as a cosmetic one-pixel line. Square caps
        // extend each end by half the width, so lines that meet at a point fill the corner.
        QPen qp(Qt::black, std::max(0.0, double(pen) * k));
        qp.setCapStyle(Qt::SquareCap);
        p.setPen(qp);
        curPen = pen;
    };
    for (const Item& it : doc.pages[page].items) {
        switch (it.kind) {
        case ItemKind::Text: {
            if (it.text.isEmpty()) break;
            if (curFont != it.font) {
                p.setFont(fonts[it.font]);
                curFont = it.font;
            }
            if (curPen != 0) {
                p.setPen(QPen(Qt::black));
                curPen = 0;
            }
            const PrintFont& pf = doc.fonts[it.font];
            // The baseline is the item's top plus the font's ascent, both in mm, scaled to device
            // units.
            const double baseline = (it.rect.top() + pf.ascent) * k;
            drawRuns(p, it, pf, it.textLeft() * k, baseline, k);
            break;
        }
        case ItemKind::Line:
            usePen(it.pen);
            p.drawLine(QLineF(it.rect.topLeft() * k, it.rect.bottomRight() * k));
            break;
        case ItemKind::Box:
            usePen(it.pen);
            p.drawRect(QRectF(it.rect.topLeft() * k, it.rect.bottomRight() * k));
            break;
        case ItemKind::Picture:
            // An image index outside images, such as the default -1, draws nothing.
            if (it.image >= 0 && it.image < doc.images.size())
                p.drawImage(QRectF(it.rect.topLeft() * k, it.rect.bottomRight() * k), doc.images[it.image]);
            break;
        }
    }
    p.restore();
}

PdfFile::PdfFile(const QString& path, const QString& title) : path_(path), title_(title) {}

PdfFile::~PdfFile() {
    // Ends painting when begin ran but finish was never reached.
    if (painter_ && painter_->isActive()) painter_->end();
}

// Runs lazily from the first addPage or from finish. k_ is the writer's dots per millimetre; for
// example, 1200 dpi gives about 47.2.
void PdfFile::begin(const Document& doc) {
    writer_ = std::make_unique<QPdfWriter>(path_);
    writer_->setPageLayout(pageLayoutOf(doc));
    writer_->setTitle(title_.isEmpty() ? doc.name : title_);
    writer_->setCreator(QStringLiteral("fabwork"));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) throw kit::FileOpenError(QStringLiteral("不能写入文件 %1").arg(path_));
    k_ = writer_->resolution() / 25.4;
}

void PdfFile::addPage(const Document& doc, int page) {
    // The first page uses the writer's initial page, and each later page calls newPage first.
    if (!writer_) begin(doc);
    else writer_->newPage();
    paintPage(*painter_, doc, page, k_);
    ++pages_;
}

void PdfFile::finish(const Document& doc) {
    // A document without pages still begins and ends painting, so a file is written.
    if (!writer_) begin(doc);
    painter_->end();
}

void writePdf(const Document& doc, const QString& path, const QString& title) {
    PdfFile pdf(path, title);
    for (int i = 0; i < doc.pageCount(); ++i) pdf.addPage(doc, i);
    pdf.finish(doc);
}

// Uses the installed source when there is one. Otherwise it returns the default printer's default
// page size in mm, or nullopt when there is no default printer or its size is invalid.
std::optional<QSizeF> defaultPrinterPaper() {
    if (printerPaperSource()) return printerPaperSource()();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    const QPageSize size = info.defaultPageSize();
    if (!size.isValid()) return std::nullopt;
    return size.size(QPageSize::Millimeter);
}

void setPrinterPaperSource(std::function<std::optional<QSizeF>()> source) { printerPaperSource() = std::move(source); }

void setupPrinter(const Document& doc, QPrinter& printer) {
    // When the report was laid out on the printer's paper, only the orientation is set and the
    // printer's paper is kept; otherwise the document's paper is forced. Full page puts the origin
    // at the paper's corner, and the range 1..pageCount (1 for an empty document) bounds the
    // dialog.
    if (doc.printerPaper)
        printer.setPageOrientation(doc.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    else
        printer.setPageLayout(pageLayoutOf(doc));
    printer.setFullPage(true);
    printer.setDocName(doc.name);
    printer.setFromTo(1, std::max(1, doc.pageCount()));
}

void printDocument(const Document& doc, QPrinter& printer, int first, int last) {
    printer.setFullPage(true);
    // first and last are 1-based and inclusive. A value of 0 or less means from the start or to
    // the end, and a last beyond the count is cut back. For example, (0,0) on 3 pages prints pages
    // 1..3, and (2,9) prints 2..3.
    if (first <= 0) first = 1;
    if (last <= 0 || last > doc.pageCount()) last = doc.pageCount();
    QPainter p;
    if (!p.begin(&printer)) throw kit::FileOpenError(QStringLiteral("不能打印到 %1").arg(printer.printerName()));
    // k comes from the printer's resolution; for example, 600 dpi gives about 23.6 dots per
    // millimetre.
    const double k = printer.resolution() / 25.4;
    for (int i = first; i <= last; ++i) {
        if (i > first) printer.newPage();
        paintPage(p, doc, i - 1, k);
    }
    p.end();
}

} // namespace kit::report
