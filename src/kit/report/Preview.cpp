/*
 * Builds the modal preview dialog: a toolbar of page, zoom, print and export actions above a
 * scroll area that holds a PageView, which paints one page through paintPage. The dialog keeps the
 * view state in page_, zoom_ and fit_. Every navigation or zoom slot changes that state and then
 * calls update_, which recomputes the fit zoom when fit_ is set, resizes the view, and refreshes
 * the labels and which actions are enabled. Printing goes through a replaceable print dialog
 * runner and then printDocument. The three exports share exportAs, which asks for a file name and
 * shows any kit::Error raised while writing.
 */
#include "kit/report/Preview.h"

#include "kit/report/Export.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"
#include "kit/ui/Windows.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace kit::report {

namespace {

// The zoom bounds clamp both setZoom and fitZoom, and they also decide when zoom in and zoom out
// are disabled; 1.0 shows the paper at its real size for the screen's logical DPI.
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
// Zoom in multiplies by this step and zoom out divides by it, so two steps in from 1.0 give
// 1.5625; the clamp stops the climb at 8.0.
constexpr double kZoomStep = 1.25;
constexpr int kPageGap = 12;   // pixels of grey around the page

// A function-local static holds the runner installed by setPrintDialogRunner. It stays empty until
// one is set, and while it is empty the real QPrintDialog is used.
ReportPreview::PrintDialogRunner& runner() {
    static ReportPreview::PrintDialogRunner r;
    return r;
}

// The system dialog is shown with page-range choice enabled and limited to the printer's from/to
// range, which setupPrinter sets to 1..pageCount.
bool runPrintDialog(QPrinter& printer, QWidget* parent) {
    if (runner()) return runner()(printer, parent);
    QPrintDialog dlg(&printer, parent);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setMinMax(printer.fromPage(), printer.toPage());
    return kit::ui::execAbove(dlg, parent) == QDialog::Accepted;
}

} // namespace

// The page as a widget of its zoomed size; the scroll area around it shows the rest.
class PageView : public QWidget {
public:
    // The view keeps only a reference to the document, so the Document must outlive it; the dialog
    // keeps the Document alive through its shared_ptr. WA_OpaquePaintEvent fits here because
    // paintEvent fills the whole rect.
    PageView(const Document& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setObjectName(QStringLiteral("PageView"));
    }
    // The fixed size is the zoomed page plus kPageGap on every side, so the scroll area shows
    // scroll bars once that size is larger than its viewport.
    void show(int page, double zoom) {
        page_ = page;
        zoom_ = zoom;
        setFixedSize(pageSizePx(zoom).toSize() + QSize(2 * kPageGap, 2 * kPageGap));
        update();
    }
    QSizeF pageSizePx(double zoom) const {
        // Pixels per millimetre come from the logical DPI. At 96 dpi k is about 3.78, so a 210 mm
        // wide page is about 794 px at zoom 1.
        const double k = logicalDpiX() / 25.4;
        return QSizeF(doc_.paper.width() * k * zoom, doc_.paper.height() * k * zoom);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        const QSizeF s = pageSizePx(zoom_);
        p.fillRect(QRectF(QPointF(kPageGap, kPageGap), s), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter's translate and scale supply the gap and the zoom, so paintPage only needs
        // k, the unzoomed pixels per millimetre.
        p.translate(kPageGap, kPageGap);
        p.scale(zoom_, zoom_);
        paintPage(p, doc_, page_, logicalDpiX() / 25.4);
    }

private:
    const Document& doc_;
    int page_ = 0;
    double zoom_ = 1;
};

// The runner is static, so it applies to every preview opened afterwards.
void ReportPreview::setPrintDialogRunner(PrintDialogRunner r) { runner() = std::move(r); }

ReportPreview::ReportPreview(std::shared_ptr<const Document> doc, const QString& caption, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(caption);
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each action gets an objectName so that action() and update_ can find it with findChild. An
    // empty key sequence leaves the action without a shortcut.
    auto add = [&](const char* name, const QString& text, const char* icon, QKeySequence key, void (ReportPreview::*slot)()) {
        QAction* a = bar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), text);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("actFirst", QStringLiteral("首页"), "go-first", QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportPreview::firstPage);
    add("actPrior", QStringLiteral("上页"), "go-previous", QKeySequence(Qt::Key_PageUp), &ReportPreview::priorPage);
    add("actNext", QStringLiteral("下页"), "go-next", QKeySequence(Qt::Key_PageDown), &ReportPreview::nextPage);
    add("actLast", QStringLiteral("末页"), "go-last", QKeySequence(Qt::CTRL | Qt::Key_End), &ReportPreview::lastPage);
    bar->addSeparator();
    add("actZoomIn", QStringLiteral("放大"), "zoom-in", QKeySequence::ZoomIn, &ReportPreview::zoomIn);
    add("actZoomOut", QStringLiteral("缩小"), "zoom-out", QKeySequence::ZoomOut, &ReportPreview::zoomOut);
    add("actZoomFit", QStringLiteral("整页"), "zoom-fit-best", QKeySequence(), &ReportPreview::zoomToFit);
    bar->addSeparator();
    add("actPrint", QStringLiteral("打印"), "document-print", QKeySequence::Print, &ReportPreview::print);
    add("actExportPdf", QStringLiteral("导出PDF"), "document-save-as", QKeySequence(), &ReportPreview::exportPdf);
    add("actExportRtf", QStringLiteral("导出RTF"), "document-save-as", QKeySequence(), &ReportPreview::exportRtf);
    add("actExportText", QStringLiteral("导出文本"), "document-save-as", QKeySequence(), &ReportPreview::exportText);
    bar->addSeparator();
    QAction* close = bar->addAction(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("actClose"));
    // Close accepts the dialog, so exec() returns Accepted.
    connect(close, &QAction::triggered, this, &QDialog::accept);

    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setObjectName(QStringLiteral("ZoomLabel"));
    bar->addSeparator();
    bar->addWidget(pageLabel_);
    bar->addSeparator();
    bar->addWidget(zoomLabel_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox1"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(*doc_, scroll_);
    scroll_->setWidget(view_);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(bar);
    lay->addWidget(scroll_, 1);

    // A normal window, most of the screen's height, shaped like the page.
    QSize want(900, 1000);
    // The height is the smaller of 1000 and 90% of the available height. The width follows the
    // page's aspect plus 160 px, is at least 640, and is at most the screen width. For example, A4
    // on a screen with 1080 px available gives h=min(1000,972)=972 and
    // w=int(972*210/297)+160=687+160=847.
    if (QScreen* s = QApplication::primaryScreen()) {
        QRect avail = s->availableGeometry();
        int h = std::min(want.height(), int(avail.height() * 0.9));
        int w = std::min(avail.width(), std::max(640, int(h * doc_->paper.width() / doc_->paper.height()) + 160));
        want = QSize(w, h);
    }
    resize(want);
    // Needs the actions and labels created above, because update_ dereferences them. While fit_
    // holds, showEvent and resizeEvent refit once the viewport has its real size.
    update_();
}

ReportPreview::~ReportPreview() = default;

// Returns nullptr for an unknown name. update_ dereferences the result, so the names used there
// must match the ones given in the constructor.
QAction* ReportPreview::action(const QString& objectName) const { return findChild<QAction*>(objectName); }

// Returns the largest zoom at which the page plus a gap on each side fits the viewport in both
// directions, clamped to the bounds, or 1.0 while either size is empty. For example, a viewport of
// 800×600 and a page of 794×1123 px give min(776/794≈0.977, 576/1123≈0.513)=0.513.
double ReportPreview::fitZoom() const {
    const QSize vp = scroll_->viewport()->size();
    const QSizeF page = view_->pageSizePx(1.0);
    if (page.isEmpty() || vp.isEmpty()) return 1.0;
    double z = std::min((vp.width() - 2.0 * kPageGap) / page.width(), (vp.height() - 2.0 * kPageGap) / page.height());
    return std::clamp(z, kMinZoom, kMaxZoom);
}

void ReportPreview::update_() {
    // In fit mode zoom_ is overwritten here, so the fit follows the current viewport.
    if (fit_) zoom_ = fitZoom();
    view_->show(page_, zoom_);
    const int n = doc_->pageCount();
    // An empty document shows page 0 of 0 rather than 1 of 0.
    pageLabel_->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(n ? page_ + 1 : 0).arg(n));
    zoomLabel_->setText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
    // With zero pages page_ stays 0, so all four navigation actions end up disabled.
    action(QStringLiteral("actFirst"))->setEnabled(page_ > 0);
    action(QStringLiteral("actPrior"))->setEnabled(page_ > 0);
    action(QStringLiteral("actNext"))->setEnabled(page_ + 1 < n);
    action(QStringLiteral("actLast"))->setEnabled(page_ + 1 < n);
    action(QStringLiteral("actZoomIn"))->setEnabled(zoom_ < kMaxZoom);
    action(QStringLiteral("actZoomOut"))->setEnabled(zoom_ > kMinZoom);
}

void ReportPreview::firstPage() { gotoPage(0); }
void ReportPreview::priorPage() { gotoPage(page_ - 1); }
void ReportPreview::nextPage() { gotoPage(page_ + 1); }
void ReportPreview::lastPage() { gotoPage(doc_->pageCount() - 1); }

void ReportPreview::gotoPage(int page) {
    // The page is clamped into 0..pageCount-1, or to 0 when the document is empty, so "prior" on
    // the first page and "next" on the last do nothing. An unchanged page returns early and keeps
    // the scroll position.
    page = std::clamp(page, 0, std::max(0, doc_->pageCount() - 1));
    if (page == page_) return;
    page_ = page;
    update_();
    // A newly shown page starts at its top.
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::zoomIn() { setZoom(zoom_ * kZoomStep); }
void ReportPreview::zoomOut() { setZoom(zoom_ / kZoomStep); }

void ReportPreview::zoomToFit() {
    // fit_ stays set, so later resizes keep refitting until an explicit zoom is chosen.
    fit_ = true;
    update_();
}

void ReportPreview::setZoom(double zoom) {
    // Any explicit zoom, including a zoom in or zoom out step, leaves fit mode.
    fit_ = false;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    update_();
}

void ReportPreview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Refits only in fit mode; otherwise the zoom is kept and the scroll area adjusts its scroll
    // bars.
    if (fit_) update_();
}

void ReportPreview::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (fit_) update_();
}

void ReportPreview::print() {
    kit::guarded([&] {
        QPrinter printer(QPrinter::HighResolution);
        // The printer is set up from the document before the dialog opens, so the dialog starts
        // with the report's paper and page range.
        setupPrinter(*doc_, printer);
        if (!runPrintDialog(printer, this)) return;
        int from = printer.fromPage(), to = printer.toPage();
        // Unless the operator picked a page range, from and to become 0, which printDocument reads
        // as the whole document.
        if (printer.printRange() != QPrinter::PageRange) from = to = 0;
        printDocument(*doc_, printer, from, to);
    });
}

void ReportPreview::exportAs(const QString& caption, const QString& filter, const QString& suffix,
                             const std::function<void(const QString&)>& write) {
    // The suggestion is the document name plus the suffix, or nothing when the document is
    // unnamed.
    const QString suggested = doc_->name.isEmpty() ? QString() : doc_->name + suffix;
    std::optional<QString> path = kit::ui::prompter().saveFile(caption, suggested, filter);
    // A cancelled or blank answer ends the export without writing anything.
    if (!path || path->trimmed().isEmpty()) return;
    QString file = *path;
    // A name without a suffix gets one, so "report" becomes "report.pdf". A name such as
    // "report.v2" is kept as typed, because QFileInfo sees "v2" as its suffix.
    if (QFileInfo(file).suffix().isEmpty()) file += suffix;
    // Only kit::Error is caught and shown; any other exception passes on to the caller.
    try {
        write(file);
    } catch (const kit::Error& e) {
        kit::ui::error(e.message());
    }
}

void ReportPreview::exportPdf() {
    exportAs(QStringLiteral("导出PDF文件"), QStringLiteral("PDF文件 (*.pdf)"), QStringLiteral(".pdf"),
             [this](const QString& f) { writePdf(*doc_, f); });
}

void ReportPreview::exportRtf() {
    exportAs(QStringLiteral("导出RTF文件"), QStringLiteral("RTF文件 (*.rtf)"), QStringLiteral(".rtf"),
             [this](const QString& f) { writeRtf(*doc_, f); });
}

void ReportPreview::exportText() {
    exportAs(QStringLiteral("导出文本文件"), QStringLiteral("文本文件 (*.txt)"), QStringLiteral(".txt"),
             [this](const QString& f) { writeText(*doc_, f); });
}

} // namespace kit::report
