/*
 * Builds report layouts as plain data. Each Band builder call appends one Element and returns the
 * band, so calls chain, and each modifier changes last(), which needs at least one element in the
 * band. Bands sit in a deque so the Band& that band() returns stays valid while more are added.
 * table() derives padded cell rectangles from column boundaries and records each TableColumn, so
 * later elements can be put in a cell with under(). Lookups of columns and elements by name ignore
 * case.
 */
#include "kit/report/Layout.h"

#include "kit/sys/Errors.h"

namespace kit::report {

namespace {
// Space between a column's rule and its text; a text a little wider may use all but the
// last bit of it.
constexpr double kCellPad = 1.0;
// A text may run 0.7 of the 1.0 mm padding past its cell before it is fitted.
constexpr double kCellSlack = 0.7;
}

QSizeF paperSize(Paper p) {
    switch (p) {
    case Paper::Letter: return QSizeF(215.9, 279.4);
    case Paper::A4: break;
    }
    // A4 also serves any value the switch does not list.
    return QSizeF(210, 297);
}

// ---- Band builder ---------------------------------------------------------------------

Band& Band::add(Element e) {
    elements.append(std::move(e));
    return *this;
}

Band& Band::label(const QString& name, const QString& caption, double x, double y) {
    Element e;
    e.name = name;
    e.kind = ElementKind::Label;
    e.text = caption;
    e.rect = QRectF(x, y, 0, 0);
    return add(std::move(e));
}

Band& Band::label(const QString& name, const QString& caption) {
    // The following variant takes the previous element's y, or 0 in an empty band. Its x of 0 then
    // counts from the previous element's right edge.
    label(name, caption, 0, elements.isEmpty() ? 0 : elements.last().rect.y());
    last().follows = true;
    return *this;
}

Band& Band::field(const QString& dataset, const QString& fieldName, double x, double y, double w) {
    Element e;
    e.kind = ElementKind::Field;
    e.dataset = dataset;
    e.field = fieldName;
    e.rect = QRectF(x, y, w, 0);
    return add(std::move(e));
}

Band& Band::field(const QString& dataset, const QString& fieldName) {
    field(dataset, fieldName, 0, elements.isEmpty() ? 0 : elements.last().rect.y());
    last().follows = true;
    return *this;
}

Band& Band::expr(const QString& expression, double x, double y, double w) {
    Element e;
    e.kind = ElementKind::Expression;
    e.text = expression;
    e.rect = QRectF(x, y, w, 0);
    return add(std::move(e));
}

Band& Band::sysData(SysData what, double x, double y) {
    Element e;
    e.kind = ElementKind::SysData;
    e.sys = what;
    e.rect = QRectF(x, y, 0, 0);
    return add(std::move(e));
}

Band& Band::sysData(SysData what) {
    sysData(what, 0, elements.isEmpty() ? 0 : elements.last().rect.y());
    last().follows = true;
    return *this;
}

Band& Band::pageNumber(double x, double y) { return sysData(SysData::PageNumber, x, y); }
Band& Band::pageNumber() { return sysData(SysData::PageNumber); }

Band& Band::memo(const QString& name, const QString& text, double x, double y, double w, double h) {
    Element e;
    e.name = name;
    e.kind = ElementKind::Memo;
    e.text = text;
    e.rect = QRectF(x, y, w, h);
    return add(std::move(e));
}

Band& Band::memoField(const QString& dataset, const QString& fieldName, double x, double y, double w, double h) {
    // A memo with no name and no text, bound to a field afterwards.
    memo(QString(), QString(), x, y, w, h);
    last().dataset = dataset;
    last().field = fieldName;
    return *this;
}

Band& Band::box(double x, double y, double w, double h) {
    Element e;
    e.kind = ElementKind::Shape;
    e.shape = ShapeKind::Rectangle;
    e.rect = QRectF(x, y, w, h);
    return add(std::move(e));
}

Band& Band::hline(double x, double y, double w) {
    // A box of height 0 whose shape is then changed to a line.
    box(x, y, w, 0);
    last().shape = ShapeKind::HorizontalLine;
    return *this;
}

Band& Band::vline(double x, double y, double h) {
    box(x, y, 0, h);
    last().shape = ShapeKind::VerticalLine;
    return *this;
}

Band& Band::picture(const QString& name, double x, double y, double w, double h) {
    Element e;
    e.name = name;
    e.kind = ElementKind::Picture;
    e.rect = QRectF(x, y, w, h);
    return add(std::move(e));
}

Band& Band::name(const QString& n) { last().name = n; return *this; }
Band& Band::w(double mm) { last().rect.setWidth(mm); return *this; }
Band& Band::h(double mm) { last().rect.setHeight(mm); return *this; }
// x is reset to 0, and the width is the band's width at the moment of the call.
Band& Band::across() {
    Element& e = last();
    e.follows = false;
    e.spans = true;
    e.rect.moveLeft(0);
    e.rect.setWidth(width);
    return *this;
}
Band& Band::align(Align a) { last().align = a; return *this; }
Band& Band::vcenter() { last().vcenter = true; return *this; }
Band& Band::font(double size, bool bold) {
    last().font.size = size;
    last().font.bold = bold;
    return *this;
}
Band& Band::font(const QString& family, double size, bool bold) {
    last().font = FontSpec{family, size, bold};
    return *this;
}
Band& Band::frame(Sides s) { last().frame = s; return *this; }
Band& Band::format(const QString& numberFormat) { last().format = numberFormat; return *this; }
// On a following element this is its distance from the element before it, otherwise its x from the
// left margin.
Band& Band::gap(double mm) { last().rect.moveLeft(mm); return *this; }
Band& Band::until(double x) { last().until = x; return *this; }
Band& Band::lineHeight(double mm) { last().lineHeight = mm; return *this; }
Band& Band::fixedHeight() { last().stretch = false; return *this; }

// follows, spans and until are cleared so the cell's x counts from the left margin. A column from
// 93.1 to 120 gives x 94.1 and width 24.9.
Band& Band::under(const TableColumn& c) {
    Element& e = last();
    e.follows = false;
    e.spans = false;
    e.until = 0;
    e.rect.moveLeft(c.left + kCellPad);
    e.rect.setWidth(std::max(0.0, c.right - c.left - 2 * kCellPad));
    e.align = c.column.align;
    e.slack = kCellSlack;
    return *this;
}

// ---- Layout ---------------------------------------------------------------------------

Layout::Layout(const QString& n, Paper p, bool landscape) : name(n) { setPaper(p, landscape); }

void Layout::setPaper(Paper p, bool landscape) {
    QSizeF s = paperSize(p);
    paper = landscape ? s.transposed() : s;
    // Only band widths follow the new paper; elements keep the millimetres they were given.
    for (Band& b : bands) b.width = printableWidth();
}

void Layout::setMargins(double left, double top, double right, double bottom) {
    marginLeft = left;
    marginTop = top;
    marginRight = right;
    marginBottom = bottom;
    for (Band& b : bands) b.width = printableWidth();
}

Band& Layout::band(BandKind kind, double height) {
    Band b;
    b.kind = kind;
    b.height = height;
    b.width = printableWidth();
    bands.push_back(std::move(b));
    // A deque does not move its elements on push_back, so this reference survives later bands.
    return bands.back();
}

int Layout::group(const QString& dataset, const QString& field) {
    groups.append(Group{dataset, field});
    // The index is the group's position, 0 for the first group added.
    return int(groups.size()) - 1;
}

Layout& Layout::table(const QString& dataset, double headerHeight, double detailHeight,
                      std::initializer_list<Column> columns) {
    return table(dataset, headerHeight, detailHeight, QVector<Column>(columns));
}

Layout& Layout::table(const QString& dataset, double headerHeight, double detailHeight, const QVector<Column>& columns) {
    if (columns.isEmpty()) throw kit::Error(QStringLiteral("%1: 表格没有列").arg(name));
    const double full = printableWidth();
    QVector<double> rules;
    // A column at 0 gets no rule; the band's left border draws that edge.
    for (const Column& c : columns)
        if (c.at > 0) rules.append(c.at);
    Band& head = band(BandKind::ColumnHeader, headerHeight);
    head.setBorders(LeftSide | RightSide | BottomSide).setRules(rules);
    Band& det = band(BandKind::Detail, detailHeight);
    det.setBorders(LeftSide | RightSide | BottomSide).setRules(rules);
    for (int i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // Each column ends where the next begins, and the last at the printable width. On A4 with
        // 10 mm margins, columns at 0 and 93.1 give cells of 0 to 93.1 (x 1, width 91.1) and 93.1
        // to 190 (x 94.1, width 94.9).
        double right = i + 1 < columns.size() ? columns[i + 1].at : full;
        this->columns.append(TableColumn{c, c.at, right});
        double x = c.at + kCellPad;
        double w = std::max(0.0, right - c.at - 2 * kCellPad);
        head.label(c.captionName, c.caption, x, 0).w(w).vcenter();
        head.last().slack = kCellSlack;
        // The caption size is set with bold false, since font(size) defaults it.
        if (c.captionSize > 0) head.font(c.captionSize);
        det.field(dataset, c.field, x, 0, w).name(c.fieldName).align(c.align).vcenter();
        det.last().slack = kCellSlack;
    }
    return *this;
}

const TableColumn& Layout::column(const QString& key) const {
    // Empty names never match, so an empty key finds no column.
    auto is = [&](const QString& s) { return !s.isEmpty() && s.compare(key, Qt::CaseInsensitive) == 0; };
    for (const TableColumn& c : columns)
        if (is(c.column.field) || is(c.column.fieldName) || is(c.column.captionName) || is(c.column.caption)) return c;
    throw kit::Error(QStringLiteral("报表 %1 没有列 %2").arg(name, key));
}

Band* Layout::findBand(BandKind kind) {
    for (Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

const Band* Layout::findBand(BandKind kind) const {
    for (const Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

Element* Layout::findElement(const QString& n) {
    // Unnamed elements have empty names, so an empty name is refused rather than matching the
    // first of them.
    if (n.isEmpty()) return nullptr;
    for (Band& b : bands)
        for (Element& e : b.elements)
            if (e.name.compare(n, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

const Element* Layout::findElement(const QString& n) const {
    // Reuses the non-const search, which only reads.
    return const_cast<Layout*>(this)->findElement(n);
}

} // namespace kit::report
