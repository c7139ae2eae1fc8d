#pragma once
// The prepared report: every page with every printed item (text, line, box or picture),
// its font and its rectangle in millimetres from the paper's top-left corner. The preview,
// the printer, the PDF writer and the text and RTF exports all draw from it.
#include "kit/report/Layout.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kit::report {

enum class ItemKind : quint8 { Text, Line, Box, Picture };


struct Item {
    QString name;          // the element's name (empty for unnamed elements and band rules)
    QString text;
    QRectF rect;           // mm; a line runs from rect.topLeft() to rect.bottomRight()
    ItemKind kind = ItemKind::Text;
    Align align = Align::Left;
    bool fitted = false;   // the text was wider than its room: a figure or caption set narrower or smaller, another text cut
    quint16 font = 0;      // index into Document::fonts
    float textWidth = 0;   // mm
    float pen = 0;         // line width, mm
    qint32 image = -1;     // index into Document::images

    // Left edge of the text as drawn.
    double textLeft() const {
        switch (align) {
        case Align::Center: return rect.center().x() - textWidth / 2;
        case Align::Right: return rect.right() - textWidth;
        case Align::Left: break;
        }
        return rect.left();
    }
};

} // namespace kit::report

Q_DECLARE_TYPEINFO(kit::report::Item, Q_RELOCATABLE_TYPE);

namespace kit::report {

struct Page {
    QVector<Item> items;
};

// A font as printed: the installed family that stands for the layout's font.
struct PrintFont {
    QString family;        // installed family ("WenQuanYi Micro Hei")
    QString requested;     // as the layout names it ("宋体")
    double size = 10;
    bool bold = false;
    int stretch = 100;     // width of the letters, percent (a figure condensed to fit its cell)
    double ascent = 0;     // mm
    double lineHeight = 0; // mm
};

struct Document {
    QString name;                 // the layout's name
    QSizeF paper{210, 297};       // mm, as printed (landscape: the wide side first)
    bool printerPaper = false;    // laid out on the printer's paper: printing keeps the printer's
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    double baseFontSize = 10;     // the report font's size, points
    QVector<PrintFont> fonts;
    QVector<QImage> images;
    QVector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    bool landscape() const { return paper.width() > paper.height(); }
    const PrintFont& font(const Item& i) const { return fonts[i.font]; }
    // The first item of a page with that name (case-insensitive), or nullptr.
    const Item* find(int page, const QString& name) const;
    // Every item of a page with that name.
    QVector<const Item*> findAll(int page, const QString& name) const;
    // The texts of a page in printing order.
    QStringList texts(int page) const;
};

} // namespace kit::report
