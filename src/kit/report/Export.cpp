// Plain-text and RTF export of prepared pages.
#include "kit/report/Export.h"
#include "kit/report/Fit.h"
#include "kit/sys/Errors.h"

#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>

namespace kit::report {

namespace {

int charColumns(char16_t c) {
    if (c < 0x1100) return 1;
    if (c <= 0x115F || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6))
        return 2;
    return 1;
}

int textColumns(const QString& s) {
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate()) {
            n += 2;
            ++i;
        } else {
            n += charColumns(s[i].unicode());
        }
    }
    return n;
}

// The texts of a page grouped into lines, each line sorted left to right. A figure printed
// over several lines of its cell is one text again.
struct Piece {
    const Item* item;   // its (first) item
    QString text;
    double anchor;      // mm from the left margin: left edge, centre or right edge by alignment
    double left;        // mm from the left margin where the text starts
    double width;       // mm (of its widest line)
    double top, bottom; // mm from the paper's top
    bool figure;
};
struct TextLine {
    double top = 0;
    double bottom = 0;
    double height = 0;  // the line height of its largest font
    QVector<Piece> pieces;
};

QVector<TextLine> groupLines(const Document& doc, int page) {
    QVector<Piece> pieces;
    const double origin = doc.marginLeft;
    const QVector<Item>& items = doc.pages[page].items;
    for (qsizetype k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        if (it.kind != ItemKind::Text) continue;
        Piece p{&it, it.text, 0, 0, it.textWidth, it.rect.top(), it.rect.bottom(), false};
        // The lines of a figure that goes on over several lines of its cell.
        for (const Item* at = &it; at->continued && k + 1 < items.size() && items[k + 1].kind == ItemKind::Text;) {
            at = &items[++k];
            p.text += at->text;
            p.width = std::max(p.width, double(at->textWidth));   // the ink of its widest line
            p.bottom = at->rect.bottom();
        }
        if (p.text.trimmed().isEmpty()) continue;
        switch (it.align) {
        case Align::Left: p.anchor = it.rect.left() - origin; p.left = p.anchor; break;
        case Align::Center: p.anchor = it.rect.center().x() - origin; p.left = p.anchor - p.width / 2; break;
        case Align::Right: p.anchor = it.rect.right() - origin; p.left = p.anchor - p.width; break;
        }
        p.figure = looksLikeFigure(p.text.trimmed());
        pieces.append(p);
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
    QVector<TextLine> lines;
    for (const Piece& p : pieces) {
        const double h = doc.fonts[p.item->font].lineHeight;
        // Texts that share at least half the height of the lower one with the line stand on
        // it: a figure set smaller, or centred in its cell, or over several lines of its cell.
        if (!lines.isEmpty()) {
            const TextLine& l = lines.last();
            const double shared = std::min(l.bottom, p.bottom) - std::max(l.top, p.top);
            if (shared < std::min(l.bottom - l.top, p.bottom - p.top) / 2) lines.append(TextLine());
        } else {
            lines.append(TextLine());
        }
        TextLine& l = lines.last();
        if (l.pieces.isEmpty()) {
            l.top = p.top;
            l.bottom = p.bottom;
        }
        l.top = std::min(l.top, p.top);
        l.bottom = std::max(l.bottom, p.bottom);
        l.height = std::max(l.height, h);
        l.pieces.append(p);
    }
    for (TextLine& l : lines)
        std::stable_sort(l.pieces.begin(), l.pieces.end(), [](const Piece& a, const Piece& b) { return a.left < b.left; });
    return lines;
}

// Whether a text goes on the one before it without a separator: a caption and its value, or
// a text that ends or starts a number, printed against each other; two figures never do.
bool joins(const Piece& before, const Piece& p) { return p.left - (before.left + before.width) < 0.5 && !(before.figure && p.figure); }

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw kit::FileOpenError(QStringLiteral("不能写入文件 %1").arg(path));
}

QString rtfEscape(const QString& s) {
    QString out;
    out.reserve(s.size() * 2);
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == u'\t') {
            out += QLatin1String("\\tab ");
        } else if (u < 0x20) {
            // control characters have no place in a text run
        } else if (u < 0x80) {
            out += c;
        } else {
            out += QLatin1String("\\u") + QString::number(qint16(u)) + QLatin1Char('?');
        }
    }
    return out;
}

int twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

// A font name as the font table writes it: in the document's code page (GBK), escaped.
QString rtfName(const QString& name) {
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.isValid() ? gbk.encode(name) : name.toLatin1();
    QString out;
    for (char c : bytes) {
        const uchar u = uchar(c);
        if (u >= 0x80 || c == '\\' || c == '{' || c == '}' || c == ';')
            out += QStringLiteral("\\'%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(c);
    }
    return out;
}

} // namespace

QStringList textLines(const Document& doc, int page) {
    QStringList out;
    if (page < 0 || page >= doc.pages.size()) return out;
    const double cw = doc.baseFontSize * 25.4 / 72.0 / 2.0;   // mm per column
    for (const TextLine& l : groupLines(doc, page)) {
        QString line;
        int col = 0;
        const Piece* prev = nullptr;
        for (const Piece& p : l.pieces) {
            const QString& t = p.text;
            const int w = textColumns(t);
            int start = 0;
            switch (p.item->align) {
            case Align::Left: start = int(std::lround(p.anchor / cw)); break;
            case Align::Center: start = int(std::lround(p.anchor / cw - w / 2.0)); break;
            case Align::Right: start = int(std::lround(p.anchor / cw)) - w; break;
            }
            start = std::max(start, 0);
            if (!prev) {
                if (start > col) line += QString(start - col, QLatin1Char(' '));   // the first text keeps its indent
            } else if (joins(*prev, p)) {
                start = col;                                      // a caption and its value stay together
            } else {
                line += QLatin1Char('\t');                        // every other two cells: a tab between
                start = std::max(start, col + 1);
            }
            line += t;
            col = std::max(start, col) + w;
            prev = &p;
        }
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        out.append(line);
    }
    return out;
}

QString toText(const Document& doc) {
    QString out;
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0) out += QLatin1Char('\f');
        const QStringList lines = textLines(doc, i);
        for (const QString& l : lines) {
            out += l;
            out += QLatin1Char('\n');
        }
    }
    return out;
}

void writeText(const Document& doc, const QString& path) { writeFile(path, toText(doc).toUtf8()); }

QString toRtf(const Document& doc) {
    QString out;
    out += QLatin1String("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl");
    // One font table entry per face that printed the pages (AR PL UMing CN for 宋体), with
    // the font the layout names as its alternative (in the GBK code page), so that a
    // workstation without the face takes that one.
    QStringList families;
    QVector<int> familyOf;
    for (const PrintFont& f : doc.fonts) {
        int at = int(families.indexOf(f.family));
        if (at < 0) {
            at = int(families.size());
            families.append(f.family);
            out += QStringLiteral("{\\f%1\\fnil\\fcharset134 %2").arg(at).arg(rtfName(f.family));
            if (!f.requested.isEmpty() && f.requested != f.family) out += QStringLiteral("{\\*\\falt %1}").arg(rtfName(f.requested));
            out += QLatin1String(";}");
        }
        familyOf.append(at);
    }
    out += QLatin1String("}\n");
    const QSizeF paper = doc.paper;
    out += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6")
               .arg(twips(paper.width()))
               .arg(twips(paper.height()))
               .arg(twips(doc.marginLeft))
               .arg(twips(doc.marginRight))
               .arg(twips(doc.marginTop))
               .arg(twips(doc.marginBottom));
    if (doc.landscape()) out += QLatin1String("\\landscape");
    out += QLatin1Char('\n');
    for (int page = 0; page < doc.pageCount(); ++page) {
        if (page > 0) out += QLatin1String("\\page\n");
        double prevBottom = doc.marginTop;
        for (const TextLine& l : groupLines(doc, page)) {
            out += QLatin1String("\\pard\\plain");
            // A tab before every text but the first at the margin and a text joined to the one
            // before it; tab stops ascending, one per tab.
            int lastTab = 0;
            const Piece* prev = nullptr;
            QString runs;
            for (const Piece& p : l.pieces) {
                const Item& it = *p.item;
                int tab = std::max(twips(p.anchor), lastTab + 1);
                if ((!prev && it.align == Align::Left && tab <= 1) || (prev && joins(*prev, p))) {
                    tab = 0;
                } else {
                    if (it.align == Align::Right) out += QLatin1String("\\tqr");
                    else if (it.align == Align::Center) out += QLatin1String("\\tqc");
                    out += QStringLiteral("\\tx%1").arg(tab);
                    lastTab = tab;
                }
                prev = &p;
                const PrintFont& f = doc.fonts[it.font];
                // The font for every kind of character the run holds (Chinese ones included).
                const int fn = familyOf[it.font];
                runs += QStringLiteral("{\\f%1\\hich\\af%1\\dbch\\af%1\\loch\\f%1\\fs%2%3 %4%5}")
                            .arg(fn)
                            .arg(int(std::lround(f.size * 2)))
                            .arg(f.bold ? QLatin1String("\\b") : QLatin1String(""))
                            .arg(tab > 0 ? QLatin1String("\\tab ") : QLatin1String(""))
                            .arg(rtfEscape(p.text));
            }
            const double gap = std::max(0.0, l.top - prevBottom);
            out += QStringLiteral("\\sb%1\\sa0\\sl-%2\\slmult0 ").arg(twips(gap)).arg(twips(l.height));
            out += runs;
            out += QLatin1String("\\par\n");
            prevBottom = l.top + l.height;
        }
    }
    out += QLatin1String("}\n");
    return out;
}

void writeRtf(const Document& doc, const QString& path) { writeFile(path, toRtf(doc).toLatin1()); }

} // namespace kit::report
