#pragma once
// Report layouts: paper, margins, bands and the elements they hold, all in millimetres.
// A layout is plain data that the report engine reads; the builder calls below keep the
// description of each layout short, one call per element, close to its table of columns.
//
//   Layout l("Tfrrxxx");                                   // A4 portrait, 10 mm margins, 宋体 10
//   l.detailDataset = "AQoutdetail";
//   l.band(BandKind::PageHeader, 29.1).borders(BottomSide)
//       .label("QRLabel15", "标题", 0, 1.6).across().center().font(16, true)
//       .text("单号:", 141, 19.3).field("AQoutlist", "intno")         // the field follows the text
//       .text("第", 172, 19.3).pageNumber().text("页");
//   l.table("AQoutdetail", 6.6, 6.3, {{"编号", "sphh", Align::Left, 0},
//                                     {"数量", "sl", Align::Right, 93.1, "QRLabel18", "QRDBText17"}});
//   l.band(BandKind::Summary, 18).text("合计数量:", 34.7, 1.3).field("AQoutlist", "hjsl").name("QRDBText24")
//       .field("AQtotallist", "hjsl", 0, 6).under(l.column("sl"));     // in the 数量 column's cell
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <deque>
#include <initializer_list>

namespace kit::report {

enum class Align : quint8 { Left, Center, Right };

// Sides of a frame.
enum Side : quint8 { NoSide = 0, LeftSide = 1, TopSide = 2, RightSide = 4, BottomSide = 8, AllSides = 15 };
using Sides = quint8;

// A font as a layout names it. An empty family or a size of 0 takes the report font's.
struct FontSpec {
    QString family;
    double size = 0;   // points
    bool bold = false;
    int stretch = 100; // width of the letters, percent (a figure condensed to fit its cell)
    bool operator==(const FontSpec& o) const {
        return family == o.family && size == o.size && bold == o.bold && stretch == o.stretch;
    }
};

enum class ElementKind : quint8 {
    Label,       // fixed text
    Field,       // a dataset field, printed with its display format
    Expression,  // SUM(...), formatnumeric(...), arithmetic over fields
    SysData,     // page number, print date or time
    Memo,        // text (fixed or a field) wrapped to the width; the band grows with it
    Shape,       // a ruled box or a line
    Picture,     // a picture scaled into its rectangle
};

enum class SysData : quint8 { PageNumber, Date, Time, DateTime };
enum class ShapeKind : quint8 { Rectangle, HorizontalLine, VerticalLine };

struct Element {
    QString name;                 // the name callers reach it by; may be empty
    ElementKind kind = ElementKind::Label;
    // x from the left margin, y from the band's top. A width of 0 takes the width of the
    // text; a height of 0 the font's line height.
    QRectF rect;
    bool follows = false;         // x counts from the right edge of the element laid before it
    bool spans = false;           // from the left margin over the band's whole width
    double until = 0;             // > 0: the element ends there (mm from the left margin), whatever its x
    double slack = 0;             // a text may run this far past its sides before it is fitted (a cell's padding)
    bool vcenter = false;         // text centred in the height (a height of 0: the band's)
    QString text;                 // caption, memo text or expression
    QString dataset;              // binding of fields and bound memos; empty: unbound
    QString field;
    QString format;               // number format of an expression; empty: display format of its first field
    Align align = Align::Left;
    FontSpec font;
    Sides frame = NoSide;         // lines around the element
    double pen = 0.2;             // width of frame and shape lines, mm
    bool visible = true;
    SysData sys = SysData::PageNumber;
    ShapeKind shape = ShapeKind::Rectangle;
    QImage picture;               // set by the caller, or read from pictureFile when printed
    QString pictureFile;
    bool keepAspect = true;
    bool stretch = true;          // a memo grows its band to hold every line (else lines past its height are cut)
    double lineHeight = 0;        // memo line spacing, mm; 0: the font's line height

    bool isText() const { return kind != ElementKind::Shape && kind != ElementKind::Picture; }
};

struct TableColumn;

enum class BandKind : quint8 { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0;
    double width = 0;             // the page's printable width; set by Layout::band
    Sides borders = NoSide;       // lines along the band's edges
    QVector<double> rules;        // vertical rules at these x, over the band's height
    double pen = 0.2;
    bool visible = true;
    bool lastPageOnly = false;    // page footer: on the last page only
    int group = -1;               // group header and footer: the index of their group
    QVector<Element> elements;

    // Builder. Each call adds an element; those without x and y follow the element before
    // them on the same line. Modifiers below apply to the element added last.
    Band& label(const QString& name, const QString& caption, double x, double y);
    Band& label(const QString& name, const QString& caption);
    Band& text(const QString& caption, double x, double y) { return label(QString(), caption, x, y); }
    Band& text(const QString& caption) { return label(QString(), caption); }
    Band& field(const QString& dataset, const QString& field, double x, double y, double w = 0);
    Band& field(const QString& dataset, const QString& field);
    Band& expr(const QString& expression, double x, double y, double w = 0);
    Band& pageNumber(double x, double y);
    Band& pageNumber();
    Band& sysData(SysData what, double x, double y);
    Band& sysData(SysData what);
    Band& memo(const QString& name, const QString& text, double x, double y, double w, double h = 0);
    Band& memoField(const QString& dataset, const QString& field, double x, double y, double w, double h = 0);
    Band& box(double x, double y, double w, double h);
    Band& hline(double x, double y, double w);
    Band& vline(double x, double y, double h);
    Band& picture(const QString& name, double x, double y, double w, double h);

    Band& name(const QString& n);
    Band& w(double width);                     // width of the element, mm
    Band& h(double height);                    // height of the element, mm
    Band& across();                            // from the left margin over the whole width
    Band& align(Align a);
    Band& center() { return align(Align::Center); }
    Band& right() { return align(Align::Right); }
    Band& vcenter();
    Band& font(double size, bool bold = false);
    Band& font(const QString& family, double size, bool bold = false);
    Band& frame(Sides s);
    Band& format(const QString& numberFormat);
    Band& gap(double mm);                      // distance of a following element from the one before it
    Band& until(double x);                     // the element ends at x (a following field stops before the next text)
    Band& fixedHeight();                       // a memo keeps its height and its band's
    Band& lineHeight(double mm);               // a memo's line spacing
    // The element prints in the cell of a ruled table's column (Layout::column): its x and
    // width, padding and alignment are the column values'; its y stays.
    Band& under(const TableColumn& column);

    // Band settings.
    Band& setBorders(Sides s) { borders = s; return *this; }
    Band& setRules(QVector<double> xs) { rules = std::move(xs); return *this; }
    Band& setLastPageOnly(bool on = true) { lastPageOnly = on; return *this; }

    Element& last() { return elements.last(); }
private:
    Band& add(Element e);
};

// A column of a ruled table: caption, field, alignment of the value, left boundary in mm
// from the left margin (the last column runs to the right margin), and the names callers
// reach the caption and the value by.
struct Column {
    QString caption;
    QString field;
    Align align = Align::Left;
    double at = 0;
    QString captionName;
    QString fieldName;
    double captionSize = 0;       // points; 0: the report font's
};

// A column of a ruled table as laid out: its rules, mm from the left margin.
struct TableColumn {
    Column column;
    double left = 0;
    double right = 0;
};

struct Group {
    QString dataset;
    QString field;
};

enum class Paper : quint8 { A4, Letter };

struct Layout {
    explicit Layout(const QString& name = QString(), Paper paper = Paper::A4, bool landscape = false);

    QString name;
    QSizeF paper;                 // mm, as laid out (landscape: the wide side first)
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    FontSpec font{QStringLiteral("宋体"), 10, false};
    // The page takes the printer's default paper, and the layout keeps its own millimetres on
    // it: positions and widths as laid out on `paper`, pages as long as the printer's paper.
    // Without a printer the pages are `paper`.
    bool printerPaper = false;
    QString detailDataset;        // one detail band per record, in its order
    QVector<Group> groups;
    std::deque<Band> bands;       // in the order added; kinds decide where they print

    double printableWidth() const { return paper.width() - marginLeft - marginRight; }
    double printableHeight() const { return paper.height() - marginTop - marginBottom; }
    // Paper and margins come before the bands: table columns and widths given in mm are
    // fixed when added (elements made with across() follow later changes).
    void setPaper(Paper p, bool landscape);
    void setMargins(double all) { marginLeft = marginTop = marginRight = marginBottom = all; }
    void setMargins(double left, double top, double right, double bottom);
    void setPrinterPaper(bool on = true) { printerPaper = on; }

    // Adds a band (its width is the printable width).
    Band& band(BandKind kind, double height);
    // Adds a group on a field; its header and footer bands carry the returned index.
    int group(const QString& dataset, const QString& field);
    // Adds a ruled column header and detail band over the columns: left, right and bottom
    // borders and vertical rules at the inner boundaries; captions left-aligned in their
    // column, values aligned as the column says, both centred in the height.
    Layout& table(const QString& dataset, double headerHeight, double detailHeight,
                  std::initializer_list<Column> columns);
    Layout& table(const QString& dataset, double headerHeight, double detailHeight, const QVector<Column>& columns);
    // The columns of the ruled tables, in the order added.
    QVector<TableColumn> columns;
    // The column whose field, value name, caption name or caption is `key` (case-insensitive);
    // kit::Error when no table has one.
    const TableColumn& column(const QString& key) const;

    Band* findBand(BandKind kind);
    const Band* findBand(BandKind kind) const;
    Element* findElement(const QString& name);
    const Element* findElement(const QString& name) const;
};

// Paper sizes in mm, portrait.
QSizeF paperSize(Paper p);

} // namespace kit::report
