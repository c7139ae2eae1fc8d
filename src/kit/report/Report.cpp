#include "kit/report/Report.h"

#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/report/Expression.h"
#include "kit/report/Export.h"
#include "kit/report/Fit.h"
#include "kit/report/Fonts.h"
#include "kit/report/Preview.h"
#include "kit/ui/Windows.h"
#include "kit/sys/Errors.h"

#include <cmath>
#include <optional>

namespace kit::report {

namespace {

Report::DatasetResolver& globalResolver() {
    static Report::DatasetResolver r;
    return r;
}

// Space kept between a text that takes its own width and the next element on its line.
constexpr double kTextGap = 1.0;

// Ideographs, kana, hangul, full-width forms: a line may break before each of them.
bool breaksAnywhere(char16_t c) { return c >= 0x2E80; }

// Splits a text into the lines that fit a width: at line feeds, between words, and between
// any two CJK characters; a word wider than the line is cut.
QStringList wrapText(const QString& text, double width, const FontMetrics& fm) {
    QStringList lines;
    QString norm = text;
    norm.remove(QLatin1Char('\r'));
    const QStringList paragraphs = norm.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        if (para.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QString line;
        double lineW = 0;
        auto flush = [&] {
            while (line.endsWith(QLatin1Char(' '))) line.chop(1);
            lines.append(line);
            line.clear();
            lineW = 0;
        };
        qsizetype i = 0;
        const qsizetype n = para.size();
        while (i < n) {
            // The next token: a space, one CJK character, or a run of other characters.
            qsizetype j = i + 1;
            char16_t c = para[i].unicode();
            if (c != u' ' && !breaksAnywhere(c))
                while (j < n && para[j] != QLatin1Char(' ') && !breaksAnywhere(para[j].unicode())) ++j;
            QString tok = para.mid(i, j - i);
            double tw = fm.width(tok);
            if (lineW + tw > width + 1e-6 && !line.isEmpty()) {
                flush();
                if (tok == QLatin1String(" ")) {
                    i = j;
                    continue;
                }
            }
            if (tw > width + 1e-6 && line.isEmpty()) {
                // Cut a word longer than the line.
                for (QChar ch : tok) {
                    double cw = fm.width(QString(ch));
                    if (lineW + cw > width + 1e-6 && !line.isEmpty()) flush();
                    line += ch;
                    lineW += cw;
                }
            } else {
                line += tok;
                lineW += tw;
            }
            i = j;
        }
        flush();
    }
    return lines;
}

struct CompiledElement {
    const Element* e = nullptr;
    quint16 font = 0;
    const FontMetrics* fm = nullptr;
    kit::db::Field* field = nullptr;
    std::unique_ptr<Expression> expr;
    qint32 image = -1;
};

struct CompiledBand {
    const Band* band = nullptr;
    std::vector<CompiledElement> elements;
    bool stretches = false;
};

class Engine {
public:
    // pageDone, when given, takes each page as soon as it is laid out; its items are dropped
    // then, so the pages of a long report need not stay in memory.
    Engine(const Layout& layout, Document& doc, const QDateTime& printTime,
           const std::function<kit::db::Dataset*(const QString&)>& datasets,
           std::function<void(const Document&, int)> pageDone = {})
        : l_(layout), doc_(doc), time_(printTime), datasets_(datasets), pageDone_(std::move(pageDone)) {}

    void run();

private:
    kit::db::Dataset* dataset(const QString& name) const {
        kit::db::Dataset* ds = datasets_(name);
        if (!ds) throw kit::Error(QStringLiteral("报表 %1: 找不到数据集 %2").arg(l_.name, name));
        return ds;
    }
    kit::db::Field* fieldOf(const QString& dsName, const QString& field) const {
        kit::db::Dataset* ds = dataset(dsName);
        if (!ds->isOpen()) return nullptr;   // a closed dataset prints empty
        return &ds->fieldByName(field);
    }
    quint16 fontIndex(const FontSpec& spec, const FontMetrics*& fm);
    CompiledBand compile(const Band& b);
    QString textOf(const CompiledElement& c) const;
    bool isFigure(const CompiledElement& c, const QString& text) const;
    double roomOf(const CompiledBand& cb, size_t i, double x, double top);
    // A text fitted into its room: what it prints, on one line, and in which font. A figure
    // wider than its room is set narrower and, where it must be, smaller (figureFit); a caption
    // takes a smaller size where one down to kMinCaptionSize fits; other texts are cut.
    struct Fitted {
        quint16 font = 0;
        const FontMetrics* fm = nullptr;
        QString text;
        bool fitted = false;
    };
    Fitted fit(const CompiledElement& c, const QString& text, double room);
    // A band laid out from its top: its items and its height (grown for memos that stretch
    // and for texts in a font taller than their element's).
    struct Laid {
        QVector<Item> items;
        double height = 0;
        bool valid = false;
        bool emitted = false;   // the items were moved onto a page (the height stays known)
        int page = 0;
        qint64 row = 0;
    };
    // Lays a band out into `out` (its items replaced, their room kept).
    void layBand(const CompiledBand& b, Laid& out);
    // Where layBand puts each element before it makes the items (kept between bands).
    struct Place {
        double x = 0, w = 0;     // where the element stands and how wide it is
        double top = 0;          // its top in the band before anything moves
        double bottom = 0;       // the bottom it was laid out for
        double grow = 0;         // how much more height its lines need
        Fitted text;             // text elements: the text in its font
        QStringList memo;        // memos: their lines
    };
    std::vector<Place> places_;
    std::vector<double> shift_, stretch_, pushed_;
    std::vector<size_t> growers_;
    // The band laid out for this page and row (laid out once for its height and its items).
    const Laid& laid(const CompiledBand& b);
    double heightOf(const CompiledBand& b);
    void emitBand(const CompiledBand& b, double top);
    static void addLine(QVector<Item>& items, double x1, double y1, double x2, double y2, double pen,
                        const QString& name = QString());
    static void addFrame(QVector<Item>& items, const QRectF& r, Sides sides, double pen, const QString& name);
    Page& page() { return doc_.pages.last(); }

    void newPage();
    void finishPage(bool last);
    void handOver();
    void placeBody(const CompiledBand* b, double reserve = 0);

    const Layout& l_;
    Document& doc_;
    QDateTime time_;
    const std::function<kit::db::Dataset*(const QString&)>& datasets_;
    std::function<void(const Document&, int)> pageDone_;
    QHash<QString, quint16> fonts_;
    QVector<const FontMetrics*> fontMetrics_;
    std::deque<CompiledBand> bands_;
    const CompiledBand* title_ = nullptr;
    const CompiledBand* pageHeader_ = nullptr;
    const CompiledBand* columnHeader_ = nullptr;
    const CompiledBand* detail_ = nullptr;
    const CompiledBand* summary_ = nullptr;
    const CompiledBand* pageFooter_ = nullptr;
    QVector<const CompiledBand*> groupHeaders_, groupFooters_;
    QVector<Expression*> aggregates_;
    kit::db::Dataset* detailDs_ = nullptr;
    int pageNo_ = 0;
    qint64 row_ = 0;   // counts the detail rows read
    QHash<const CompiledBand*, Laid> laid_;
    double y_ = 0;
    double limit_ = 0;
    bool bodyEmpty_ = true;
};

quint16 Engine::fontIndex(const FontSpec& spec, const FontMetrics*& fm) {
    const QString requested = spec.family.isEmpty() ? l_.font.family : spec.family;
    const double size = spec.size > 0 ? spec.size : l_.font.size;
    const bool bold = spec.bold;
    const int stretch = spec.stretch;
    const QString key = requested + QLatin1Char('|') + QString::number(size) + (bold ? QLatin1String("|b|") : QLatin1String("||")) +
                        QString::number(stretch);
    auto it = fonts_.constFind(key);
    if (it != fonts_.constEnd()) {
        fm = fontMetrics_[*it];
        return *it;
    }
    const QString family = resolveFontFamily(requested);
    fm = &fontMetrics(family, size, bold, stretch);
    PrintFont pf;
    pf.family = family;
    pf.requested = requested;
    pf.size = size;
    pf.bold = bold;
    pf.stretch = stretch;
    pf.ascent = fm->ascent();
    pf.lineHeight = fm->lineHeight();
    doc_.fonts.append(pf);
    fontMetrics_.append(fm);
    quint16 idx = quint16(doc_.fonts.size() - 1);
    fonts_.insert(key, idx);
    return idx;
}

CompiledBand Engine::compile(const Band& b) {
    CompiledBand cb;
    cb.band = &b;
    cb.elements.reserve(b.elements.size());
    for (const Element& e : b.elements) {
        CompiledElement c;
        c.e = &e;
        if (e.isText()) c.font = fontIndex(e.font, c.fm);
        switch (e.kind) {
        case ElementKind::Field:
        case ElementKind::Memo:
            if (!e.dataset.isEmpty() && !e.field.isEmpty()) c.field = fieldOf(e.dataset, e.field);
            break;
        case ElementKind::Expression: {
            c.expr = std::make_unique<Expression>(e.text);
            c.expr->bind([this](const Expression::Ref& r) -> kit::db::Field* {
                QString ds = r.dataset.isEmpty() ? l_.detailDataset : r.dataset;
                if (ds.isEmpty())
                    throw kit::Error(QStringLiteral("报表 %1: 表达式中的 %2 没有数据集").arg(l_.name, r.field));
                return fieldOf(ds, r.field);
            });
            break;
        }
        case ElementKind::Picture: {
            QImage img = e.picture;
            if (img.isNull() && !e.pictureFile.isEmpty()) img = QImage(e.pictureFile);
            if (!img.isNull()) {
                doc_.images.append(img);
                c.image = qint32(doc_.images.size() - 1);
            }
            break;
        }
        default: break;
        }
        if (e.kind == ElementKind::Memo && e.stretch && e.visible) cb.stretches = true;
        cb.elements.push_back(std::move(c));
    }
    for (CompiledElement& c : cb.elements)
        if (c.expr && c.expr->hasAggregate()) aggregates_.append(c.expr.get());
    return cb;
}

QString Engine::textOf(const CompiledElement& c) const {
    const Element& e = *c.e;
    switch (e.kind) {
    case ElementKind::Label: return e.text;
    case ElementKind::Field: return c.field ? c.field->displayText() : QString();
    case ElementKind::Memo:
        if (!e.dataset.isEmpty()) return c.field ? c.field->displayText() : QString();
        return e.text;
    case ElementKind::Expression: return c.expr->text(e.format);
    case ElementKind::SysData:
        switch (e.sys) {
        case SysData::PageNumber: return QString::number(pageNo_);
        case SysData::Date: return kit::db::Formats::formatDate(time_.date());
        case SysData::Time: return time_.time().toString(QStringLiteral("hh:mm:ss"));
        case SysData::DateTime: return kit::db::Formats::formatDateTime(time_);
        }
        break;
    default: break;
    }
    return QString();
}

bool Engine::isFigure(const CompiledElement& c, const QString& text) const {
    switch (c.e->kind) {
    case ElementKind::Expression:
    case ElementKind::SysData: return true;
    case ElementKind::Field:
        if (c.field) {
            switch (c.field->type()) {
            case kit::db::FieldType::Double:
            case kit::db::FieldType::Integer:
            case kit::db::FieldType::Date:
            case kit::db::FieldType::DateTime: return true;
            default: break;
            }
        }
        break;
    default: break;
    }
    return looksLikeFigure(text);
}

double Engine::roomOf(const CompiledBand& cb, size_t i, double x, double top) {
    // Texts chained after it (a caption and its figure) each take the room left at their turn.
    const Element& e = *cb.elements[i].e;
    const double left = l_.marginLeft;
    // Its line: from its top over its font's line height.
    const double lineTop = top + e.rect.y(), lineBottom = lineTop + cb.elements[i].fm->lineHeight();
    double stop = left + cb.band->width;
    for (size_t j = 0; j < cb.elements.size(); ++j) {
        const CompiledElement& o = cb.elements[j];
        const Element& oe = *o.e;
        if (j == i || !oe.visible || oe.follows || oe.spans || left + oe.rect.x() <= x + 1e-6) continue;
        if (oe.kind == ElementKind::Shape && oe.shape == ShapeKind::HorizontalLine) continue;
        const double oTop = top + oe.rect.y();
        const double oBottom = oTop + (oe.rect.height() > 0 ? oe.rect.height() : o.fm ? o.fm->lineHeight() : 0);
        if (std::min(lineBottom, oBottom) - std::max(lineTop, oTop) < (lineBottom - lineTop) / 4) continue;
        if (oe.isText() && !oe.frame && textOf(o).isEmpty()) continue;   // prints nothing
        stop = std::min(stop, left + oe.rect.x() - kTextGap);
    }
    return std::max(0.0, stop - x);
}

Engine::Fitted Engine::fit(const CompiledElement& c, const QString& text, double room) {
    const Element& e = *c.e;
    Fitted f;
    f.font = c.font;
    f.fm = c.fm;
    f.text = text;
    if (c.fm->width(text) <= room + 1e-6) return f;
    f.fitted = true;
    // Every digit of a figure prints on its one line, its letters narrowed and its size made
    // as much smaller as its room asks; the layout's own captions take a smaller size where a
    // legible one fits; other texts are cut.
    const PrintFont& pf = doc_.fonts[c.font];
    if (isFigure(c, text)) {
        const FigureFit to = figureFit(text, room, pf.family, pf.size, pf.bold);
        f.font = fontIndex(FontSpec{pf.requested, to.size, pf.bold, to.stretch}, f.fm);
        return f;
    }
    if (e.kind == ElementKind::Label) {
        const double size = fittingSize(text, room, pf.family, pf.size, pf.bold, kMinCaptionSize);
        if (fontMetrics(pf.family, size, pf.bold).width(text) <= room + 1e-6) {
            f.font = fontIndex(FontSpec{pf.requested, size, pf.bold}, f.fm);
            return f;
        }
    }
    f.text = cutToWidth(text, room, *c.fm);
    return f;
}

const Engine::Laid& Engine::laid(const CompiledBand& cb) {
    Laid& l = laid_[&cb];
    if (l.valid && l.page == pageNo_ && l.row == row_) return l;
    layBand(cb, l);
    l.valid = true;
    l.emitted = false;
    l.page = pageNo_;
    l.row = row_;
    return l;
}

double Engine::heightOf(const CompiledBand& b) { return laid(b).height; }

void Engine::addLine(QVector<Item>& items, double x1, double y1, double x2, double y2, double pen, const QString& name) {
    Item it;
    it.kind = ItemKind::Line;
    it.name = name;
    it.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    it.pen = float(pen);
    items.append(std::move(it));
}

void Engine::addFrame(QVector<Item>& items, const QRectF& r, Sides sides, double pen, const QString& name) {
    if (sides & TopSide) addLine(items, r.left(), r.top(), r.right(), r.top(), pen, name);
    if (sides & BottomSide) addLine(items, r.left(), r.bottom(), r.right(), r.bottom(), pen, name);
    if (sides & LeftSide) addLine(items, r.left(), r.top(), r.left(), r.bottom(), pen, name);
    if (sides & RightSide) addLine(items, r.right(), r.top(), r.right(), r.bottom(), pen, name);
}

// A band laid out from its top: first where each element stands and what it prints (a memo
// that stretches, or a text taller than its cell, grows its element), then the band's height,
// the elements below a grown one moved down by its growth, and last the items.
void Engine::layBand(const CompiledBand& cb, Laid& out) {
    const Band& b = *cb.band;
    const double left = l_.marginLeft;
    const size_t n = cb.elements.size();
    std::vector<Place>& at = places_;
    at.resize(std::max(at.size(), n));
    for (size_t i = 0; i < n; ++i) at[i].grow = 0;

    // Where each element stands and what it prints.
    double prevRight = left;
    for (size_t i = 0; i < n; ++i) {
        const CompiledElement& c = cb.elements[i];
        const Element& e = *c.e;
        Place& p = at[i];
        if (!e.visible) continue;
        p.x = e.spans ? left : e.follows ? prevRight + e.rect.x() : left + e.rect.x();
        p.top = e.rect.y();
        switch (e.kind) {
        case ElementKind::Shape:
        case ElementKind::Picture:
            p.w = e.spans ? b.width : e.rect.width();
            p.bottom = p.top + e.rect.height();
            break;
        case ElementKind::Memo: {
            p.w = e.spans ? b.width : e.rect.width() > 0 ? e.rect.width() : b.width - (p.x - left);
            p.memo = wrapText(textOf(c), p.w, *c.fm);
            const double lh = e.lineHeight > 0 ? e.lineHeight : c.fm->lineHeight();
            const double designH = e.rect.height() > 0 ? e.rect.height() : lh;
            p.bottom = p.top + designH;
            // A memo that stretches grows its band and moves what stands below it down.
            if (e.stretch) p.grow = std::max(0.0, p.memo.size() * lh - designH);
            break;
        }
        default: {
            const QString text = textOf(c);
            // A text that takes the width of its text may run up to the next element on its
            // line; a cell's text into the cell's padding.
            const bool ownWidth = !e.spans && e.until <= 0 && e.rect.width() <= 0;
            p.w = e.spans ? b.width : e.until > 0 ? std::max(0.0, left + e.until - p.x) : e.rect.width() > 0 ? e.rect.width() : 0;
            const double room = ownWidth ? roomOf(cb, i, p.x, 0) : p.w + e.slack * (e.align == Align::Center ? 2 : 1);
            p.text = fit(c, text, room);
            if (ownWidth) p.w = std::max(p.w, p.text.fm->width(p.text.text));
            const double lh = p.text.fm->lineHeight();
            if (e.vcenter) {
                const double cell = e.rect.height() > 0 ? e.rect.height() : b.height - e.rect.y();
                p.bottom = p.top + cell;
                p.grow = std::max(0.0, lh - cell);
            } else {
                p.bottom = p.top + (e.rect.height() > 0 ? e.rect.height() : c.fm->lineHeight());
                const double first = p.top + c.fm->ascent() - p.text.fm->ascent();
                p.grow = std::max(0.0, first + lh - p.bottom);
            }
            break;
        }
        }
        prevRight = p.x + p.w;
    }

    // What moves down, what grows, and the band's height. Each grown element pushes down what
    // stands below its bottom; one that was itself pushed down pushes by both. A rule or box
    // reaching past a grown element's bottom grows with it.
    std::vector<size_t>& growers = growers_;
    growers.clear();
    for (size_t i = 0; i < n; ++i)
        if (cb.elements[i].e->visible && at[i].grow > 0) growers.push_back(i);
    std::sort(growers.begin(), growers.end(), [&at](size_t a, size_t b) { return at[a].bottom < at[b].bottom; });
    std::vector<double>& pushed = pushed_;   // by each grower, in that order: its own shift and growth
    pushed.assign(growers.size(), 0.0);
    // How far down what stands at y moves: the largest push of the growers above it.
    auto shiftAt = [&](double y, size_t upto) {
        double s = 0;
        for (size_t k = 0; k < upto; ++k)
            if (at[growers[k]].bottom <= y + 1e-6) s = std::max(s, pushed[k]);
        return s;
    };
    for (size_t k = 0; k < growers.size(); ++k) pushed[k] = shiftAt(at[growers[k]].top, k) + at[growers[k]].grow;
    double grown = 0;
    for (double p : pushed) grown = std::max(grown, p);
    std::vector<double>& shift = shift_;
    std::vector<double>& stretch = stretch_;
    shift.assign(n, 0.0);
    stretch.assign(n, 0.0);
    if (!growers.empty())
        for (size_t i = 0; i < n; ++i) {
            shift[i] = shiftAt(at[i].top, growers.size());
            if (cb.elements[i].e->kind == ElementKind::Shape) stretch[i] = shiftAt(at[i].bottom, growers.size()) - shift[i];
        }
    out.height = b.height + grown;

    // The items.
    QVector<Item>& items = out.items;
    items.clear();
    items.reserve(qsizetype(n) + b.rules.size() + 4);
    for (size_t i = 0; i < n; ++i) {
        const CompiledElement& c = cb.elements[i];
        const Element& e = *c.e;
        if (!e.visible) continue;
        const Place& p = at[i];
        const double x = p.x, y = p.top + shift[i];
        switch (e.kind) {
        case ElementKind::Shape: {
            const QRectF r(x, y, p.w, e.rect.height() + stretch[i]);
            if (e.shape == ShapeKind::HorizontalLine) addLine(items, r.left(), r.top(), r.right(), r.top(), e.pen, e.name);
            else if (e.shape == ShapeKind::VerticalLine) addLine(items, r.left(), r.top(), r.left(), r.bottom(), e.pen, e.name);
            else {
                Item it;
                it.kind = ItemKind::Box;
                it.name = e.name;
                it.rect = r;
                it.pen = float(e.pen);
                items.append(std::move(it));
            }
            break;
        }
        case ElementKind::Picture: {
            const QRectF r(x, y, p.w, e.rect.height());
            if (c.image >= 0) {
                QRectF target = r;
                if (e.keepAspect) {
                    QSizeF s = QSizeF(doc_.images[c.image].size()).scaled(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
                }
                Item it;
                it.kind = ItemKind::Picture;
                it.name = e.name;
                it.rect = target;
                it.image = c.image;
                items.append(std::move(it));
            }
            if (e.frame) addFrame(items, r, e.frame, e.pen, e.name);
            break;
        }
        case ElementKind::Memo: {
            const FontMetrics& fm = *c.fm;
            QStringList lines = p.memo;
            const double lh = e.lineHeight > 0 ? e.lineHeight : fm.lineHeight();
            const double designH = e.rect.height() > 0 ? e.rect.height() : lh;
            if (!e.stretch) {
                int fits = std::max(1, int(std::floor(designH / lh + 1e-6)));
                while (lines.size() > fits) lines.removeLast();
            }
            double ly = y;
            for (QString& line : lines) {
                Item it;
                it.kind = ItemKind::Text;
                it.name = e.name;
                it.font = c.font;
                it.align = e.align;
                it.textWidth = float(fm.width(line));
                it.rect = QRectF(x, ly, p.w, fm.lineHeight());
                it.text = std::move(line);
                items.append(std::move(it));
                ly += lh;
            }
            const double h = e.stretch ? std::max(designH, ly - y) : designH;
            if (e.frame) addFrame(items, QRectF(x, y, p.w, h), e.frame, e.pen, e.name);
            break;
        }
        default: {
            const Fitted& f = p.text;
            const double lh = f.fm->lineHeight();
            // Centred in the height it is given, or on the baseline of the element's own font.
            double ty = y + c.fm->ascent() - f.fm->ascent();
            if (e.vcenter) ty = y + ((e.rect.height() > 0 ? e.rect.height() : out.height - e.rect.y()) - lh) / 2;
            Item it;
            it.kind = ItemKind::Text;
            it.name = e.name;
            it.text = f.text;
            it.font = f.font;
            it.align = e.align;
            it.fitted = f.fitted;
            it.textWidth = float(f.fm->width(f.text));
            it.rect = QRectF(x, ty, p.w, lh);
            items.append(std::move(it));
            if (e.frame) {
                const double boxH = e.rect.height() > 0 ? e.rect.height() + p.grow
                                    : e.vcenter             ? out.height - e.rect.y()
                                                            : c.fm->lineHeight() + p.grow;
                addFrame(items, QRectF(x, y, p.w, boxH), e.frame, e.pen, e.name);
            }
            break;
        }
        }
    }
    // Band borders and column rules.
    const double right = left + b.width;
    if (b.borders) addFrame(items, QRectF(left, 0, b.width, out.height), b.borders, b.pen, QString());
    for (double rx : b.rules) {
        double xx = left + rx;
        if (xx > left && xx < right) addLine(items, xx, 0, xx, out.height, b.pen);
    }
}

void Engine::emitBand(const CompiledBand& cb, double top) {
    Laid& l = laid_[&cb];
    if (l.emitted) l.valid = false;   // its items went onto a page already: laid out again
    laid(cb);
    QVector<Item>& items = page().items;
    for (Item& it : l.items) {
        it.rect.translate(0, top);
        items.append(std::move(it));
    }
    l.emitted = true;
}

void Engine::handOver() {
    if (!pageDone_ || doc_.pages.isEmpty()) return;
    const int i = int(doc_.pages.size()) - 1;
    pageDone_(doc_, i);
    doc_.pages[i] = Page();
}

void Engine::newPage() {
    qsizetype expect = 256;
    if (!doc_.pages.isEmpty()) {
        finishPage(false);
        expect = doc_.pages.last().items.size();
        handOver();
    }
    doc_.pages.append(Page());
    doc_.pages.last().items.reserve(expect);
    ++pageNo_;
    y_ = l_.marginTop;
    limit_ = l_.paper.height() - l_.marginBottom;
    if (pageFooter_ && !pageFooter_->band->lastPageOnly) limit_ -= heightOf(*pageFooter_);
    auto head = [this](const CompiledBand* b) {
        if (!b) return;
        double h = heightOf(*b);
        emitBand(*b, y_);
        y_ += h;
    };
    head(pageHeader_);
    if (pageNo_ == 1) head(title_);
    head(columnHeader_);
    bodyEmpty_ = true;
}

void Engine::finishPage(bool last) {
    if (!pageFooter_ || (pageFooter_->band->lastPageOnly && !last)) return;
    double h = heightOf(*pageFooter_);
    emitBand(*pageFooter_, l_.paper.height() - l_.marginBottom - h);
}

void Engine::placeBody(const CompiledBand* b, double reserve) {
    if (!b) return;
    double h = heightOf(*b);
    // A band that does not fit goes to the next page; one taller than a whole page prints
    // where it starts.
    if (!bodyEmpty_ && y_ + h + reserve > limit_ + 1e-6) {
        newPage();
        h = heightOf(*b);
    }
    emitBand(*b, y_);
    y_ += h;
    bodyEmpty_ = false;
}

void Engine::run() {
    doc_.name = l_.name;
    doc_.paper = l_.paper;
    doc_.marginLeft = l_.marginLeft;
    doc_.marginTop = l_.marginTop;
    doc_.marginRight = l_.marginRight;
    doc_.marginBottom = l_.marginBottom;
    doc_.baseFontSize = l_.font.size;

    if (!l_.detailDataset.isEmpty()) detailDs_ = dataset(l_.detailDataset);
    groupHeaders_.fill(nullptr, l_.groups.size());
    groupFooters_.fill(nullptr, l_.groups.size());
    for (const Band& b : l_.bands) {
        if (!b.visible) continue;
        bands_.push_back(compile(b));
        const CompiledBand* cb = &bands_.back();
        switch (b.kind) {
        case BandKind::Title: title_ = cb; break;
        case BandKind::PageHeader: pageHeader_ = cb; break;
        case BandKind::ColumnHeader: columnHeader_ = cb; break;
        case BandKind::Detail: detail_ = cb; break;
        case BandKind::Summary: summary_ = cb; break;
        case BandKind::PageFooter: pageFooter_ = cb; break;
        case BandKind::GroupHeader:
        case BandKind::GroupFooter:
            if (b.group < 0 || b.group >= l_.groups.size())
                throw kit::Error(QStringLiteral("报表 %1: 分组带没有分组").arg(l_.name));
            (b.kind == BandKind::GroupHeader ? groupHeaders_ : groupFooters_)[b.group] = cb;
            break;
        }
    }
    for (Expression* x : aggregates_) x->reset();

    // The detail rows are read forward, one at a time, and none is kept: a report of any
    // length lays out in the memory of one row (the dataset's own rows and position stay).
    std::optional<kit::db::Dataset::Walk> walk;
    if (detailDs_ && detailDs_->isOpen()) walk.emplace(*detailDs_);

    // Group keys are compared with the row after the current one.
    QVector<int> groupColumns;
    if (walk && !l_.groups.isEmpty()) {
        for (const Group& g : l_.groups) {
            kit::db::Field* f = fieldOf(g.dataset.isEmpty() ? l_.detailDataset : g.dataset, g.field);
            if (f && f->dataset() != detailDs_)
                throw kit::Error(QStringLiteral("报表 %1: 分组字段 %2 不在明细数据集中").arg(l_.name, g.field));
            groupColumns.append(f ? f->index() : -1);
        }
    }
    auto startGroups = [&](int from) {
        for (int g = from; g < l_.groups.size(); ++g) {
            if (const CompiledBand* f = groupFooters_[g])
                for (const CompiledElement& c : f->elements)
                    if (c.expr) c.expr->reset();
            placeBody(groupHeaders_[g]);
        }
    };
    auto endGroups = [&](int from) {
        for (int g = int(l_.groups.size()) - 1; g >= from; --g) placeBody(groupFooters_[g]);
    };

    // The first page's header shows the first row; after the last row the fields keep
    // showing it (the summary's closing balance).
    bool more = walk && walk->next();
    ++row_;
    newPage();
    if (!groupColumns.isEmpty() && more) startGroups(0);
    while (more) {
        for (Expression* x : aggregates_) x->accumulate();
        placeBody(detail_);
        int changed = -1;
        if (!groupColumns.isEmpty()) {
            if (walk->atLast()) changed = 0;
            else
                for (int g = 0; g < groupColumns.size(); ++g) {
                    const int col = groupColumns[g];
                    const QVariant now = col >= 0 ? detailDs_->fields()[col]->value() : QVariant();
                    if (now != walk->peek(col)) {
                        changed = g;
                        break;
                    }
                }
            if (changed >= 0) endGroups(changed);
        }
        more = walk->next();
        ++row_;
        if (more && changed >= 0) startGroups(changed);
    }
    const double footerReserve = pageFooter_ && pageFooter_->band->lastPageOnly ? heightOf(*pageFooter_) : 0;
    placeBody(summary_, footerReserve);
    if (footerReserve > 0 && y_ + footerReserve > limit_ + 1e-6 && !bodyEmpty_) newPage();
    finishPage(true);
    handOver();
}

} // namespace

// ---- Report ---------------------------------------------------------------------------

Report::Report(Layout layout) : layout_(std::move(layout)) {}
Report::~Report() = default;

void Report::setDataset(kit::db::Dataset& ds) { setDataset(ds.name(), &ds); }

void Report::setDataset(const QString& name, kit::db::Dataset* ds) {
    if (ds) datasets_.insert(name.toLower(), ds);
    else datasets_.remove(name.toLower());
}

void Report::setDatasetResolver(DatasetResolver resolver) { globalResolver() = std::move(resolver); }

kit::db::Dataset* Report::dataset(const QString& name) const {
    auto it = datasets_.constFind(name.toLower());
    if (it != datasets_.constEnd()) return *it;
    if (globalResolver()) return globalResolver()(name);
    return nullptr;
}

Element& Report::element(const QString& name) {
    Element* e = layout_.findElement(name);
    if (!e) throw kit::Error(QStringLiteral("报表 %1 没有元素 %2").arg(layout_.name, name));
    return *e;
}

void Report::setText(const QString& name, const QString& text) { element(name).text = text; }

void Report::bind(const QString& name, const QString& field) {
    Element& e = element(name);
    if (e.dataset.isEmpty()) throw kit::Error(QStringLiteral("报表 %1: 元素 %2 没有数据集").arg(layout_.name, name));
    e.field = field;
}

void Report::bind(const QString& name, const QString& ds, const QString& field) {
    Element& e = element(name);
    e.dataset = ds;
    e.field = field;
}

void Report::unbind(const QString& name) { element(name).field.clear(); }
void Report::setVisible(const QString& name, bool visible) { element(name).visible = visible; }
void Report::setPicture(const QString& name, const QImage& picture) {
    Element& e = element(name);
    e.picture = picture;
    e.pictureFile.clear();
}
void Report::setPictureFile(const QString& name, const QString& path) {
    Element& e = element(name);
    e.picture = QImage();
    e.pictureFile = path;
}

int Report::prepare() {
    auto doc = std::make_shared<Document>();
    QDateTime t = printTime_.isValid() ? printTime_ : QDateTime::currentDateTime();
    std::function<kit::db::Dataset*(const QString&)> lookup = [this](const QString& n) { return dataset(n); };
    // On the printer's paper: the same layout on a page of that size.
    std::optional<Layout> onPrinter;
    if (layout_.printerPaper) {
        if (std::optional<QSizeF> sheet = defaultPrinterPaper()) {
            onPrinter = layout_;
            onPrinter->paper = layout_.paper.width() > layout_.paper.height() ? sheet->transposed() : *sheet;
        }
    }
    Engine(onPrinter ? *onPrinter : layout_, *doc, t, lookup).run();
    doc->printerPaper = layout_.printerPaper;
    doc_ = std::move(doc);
    streamed_ = false;
    return doc_->pageCount();
}

std::shared_ptr<const Document> Report::document() {
    if (!doc_ || streamed_) prepare();
    return doc_;
}

void Report::exportPdf(const QString& path) {
    // Each page goes into the file as soon as it is laid out: a report of any length is
    // written in the memory of one page.
    auto doc = std::make_shared<Document>();
    QDateTime t = printTime_.isValid() ? printTime_ : QDateTime::currentDateTime();
    std::function<kit::db::Dataset*(const QString&)> lookup = [this](const QString& n) { return dataset(n); };
    PdfFile pdf(path);
    Engine(layout_, *doc, t, lookup, [&pdf](const Document& d, int page) { pdf.addPage(d, page); }).run();
    pdf.finish(*doc);
    doc_ = std::move(doc);
    streamed_ = true;
}

void Report::exportText(const QString& path) {
    prepare();
    writeText(*doc_, path);
}

void Report::exportRtf(const QString& path) {
    prepare();
    writeRtf(*doc_, path);
}

void Report::preview(const QString& caption, QWidget* parent) {
    prepare();
    ReportPreview dlg(doc_, caption, parent);
    kit::ui::execAbove(dlg, parent);
}

} // namespace kit::report
