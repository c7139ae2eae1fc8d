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

// The texts of a page grouped into lines, each line sorted left to right.
struct Piece {
    const Item* item;
    QString text;
    double anchor;      // mm from the left margin: left edge, centre or right edge by alignment
    double left;        // mm from the left margin where the text starts
    double width;       // mm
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
    for (const Item& it : doc.pages[page].items) {
        if (it.kind != ItemKind::Text || it.text.trimmed().isEmpty()) continue;
        Piece p{&it, it.text, 0, 0, it.textWidth, it.rect.top(), it.rect.bottom(), false};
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
        // it: a figure set smaller, or centred in its cell.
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

// A cell of an RTF row: the texts of a line that print against each other (a caption and the
// value printed against it), and the cell's sides, mm from the left margin.
struct RtfCell {
    QVector<const Piece*> pieces;
    double left = 0, right = 0;
};

// The x of the vertical rules that cross a line of text, mm from the left margin, ascending.
QVector<double> rulesAcross(const Document& doc, int page, const TextLine& l) {
    QVector<double> xs;
    const double middle = (l.top + l.bottom) / 2;
    for (const Item& it : doc.pages[page].items) {
        if (it.kind != ItemKind::Line || std::abs(it.rect.left() - it.rect.right()) > 1e-6) continue;
        if (std::min(it.rect.top(), it.rect.bottom()) < middle && std::max(it.rect.top(), it.rect.bottom()) > middle)
            xs.append(it.rect.left() - doc.marginLeft);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The cells of a line side by side over the printable width. Texts that the plain text joins
// share a cell, but a cell holds one figure at most: texts printed after a figure and against
// the next one go with the next. Where rules of a ruled table cross the line, its cells are the
// table's (empty ones included); elsewhere two cells meet halfway between the rooms their
// elements had on the page, moved where needed to keep each text inside its own cell.
QVector<RtfCell> rtfCells(const TextLine& l, double origin, double printable, const QVector<double>& rules) {
    QVector<QVector<const Piece*>> groups;
    int figureAt = -1;   // where the last group's figure stands in it
    const Piece* prev = nullptr;
    for (const Piece& p : l.pieces) {
        if (!prev || !joins(*prev, p)) {
            groups.append({&p});
            figureAt = p.figure ? 0 : -1;
        } else if (p.figure && figureAt >= 0) {
            QVector<const Piece*>& last = groups.last();
            QVector<const Piece*> next = last.mid(figureAt + 1);
            last.resize(figureAt + 1);
            next.append(&p);
            figureAt = int(next.size()) - 1;
            groups.append(next);
        } else {
            if (p.figure) figureAt = int(groups.last().size());
            groups.last().append(&p);
        }
        prev = &p;
    }
    struct Span {
        double roomLeft, roomRight, inkLeft, inkRight;
    };
    QVector<Span> spans;
    for (const QVector<const Piece*>& g : groups) {
        Span s{g.first()->item->rect.left() - origin, 0, g.first()->left, 0};
        for (const Piece* p : g) {
            s.roomRight = std::max(s.roomRight, p->item->rect.right() - origin);
            s.inkRight = std::max(s.inkRight, p->left + p->width);
        }
        spans.append(s);
    }
    constexpr double eps = 0.05;   // mm
    auto rulesIn = [&rules](double from, double to) {
        QVector<double> out;
        for (double x : rules)
            if (x > from && x < to) out.append(x);
        return out;
    };
    const double start = std::min({0.0, spans.first().roomLeft, spans.first().inkLeft});
    const double end = std::max({printable, spans.last().roomRight, spans.last().inkRight});
    QVector<RtfCell> cells;
    // Empty cells between the rules from the last cell's right edge on; the last rule is where
    // the next cell starts.
    auto ruled = [&cells](const QVector<double>& xs) {
        cells.last().right = xs.first();
        for (qsizetype k = 1; k < xs.size(); ++k) cells.append(RtfCell{{}, xs[k - 1], xs[k]});
        return xs.last();
    };
    double left = start;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const Span& b = spans[i];
        if (i == 0) {
            for (double x : rulesIn(start + eps, b.inkLeft + eps)) {
                cells.append(RtfCell{{}, left, x});
                left = x;
            }
        } else {
            const Span& a = spans[i - 1];
            const QVector<double> xs = rulesIn(a.inkRight - eps, b.inkLeft + eps);
            if (!xs.isEmpty()) {
                left = ruled(xs);
            } else {
                const double lo = a.inkRight, hi = b.inkLeft;
                double edge = a.roomRight <= b.roomLeft + 1e-6 ? (a.roomRight + b.roomLeft) / 2 : (lo + hi) / 2;
                edge = lo <= hi ? std::clamp(edge, lo, hi) : (lo + hi) / 2;
                cells.last().right = edge;
                left = edge;
            }
        }
        cells.append(RtfCell{groups[i], left, end});
    }
    QVector<double> xs = rulesIn(spans.last().inkRight - eps, end - eps);
    if (!xs.isEmpty()) {
        xs.append(end);
        ruled(xs);
    }
    return cells;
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
    const double printable = paper.width() - doc.marginLeft - doc.marginRight;
    // A paragraph a twentieth of a point high: the page break, and the end of the document
    // after its last row.
    const QString thin = QStringLiteral("\\pard\\plain\\sb0\\sa0\\sl-1\\slmult0{\\fs2");
    for (int page = 0; page < doc.pageCount(); ++page) {
        if (page > 0) out += thin + QLatin1String("\\page}\\par\n");
        double prevBottom = doc.marginTop;
        for (const TextLine& l : groupLines(doc, page)) {
            const QVector<RtfCell> cells = rtfCells(l, doc.marginLeft, printable, rulesAcross(doc, page, l));
            const double gap = std::max(0.0, l.top - prevBottom);
            const QString spacing = QStringLiteral("\\sb%1\\sa0\\sl-%2\\slmult0 ").arg(twips(gap)).arg(twips(l.height));
            out += QStringLiteral("\\trowd\\trgaph0\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3\\trleft%1").arg(twips(cells[0].left));
            int lastEdge = twips(cells[0].left);
            for (const RtfCell& c : cells) {
                lastEdge = std::max(twips(c.right), lastEdge + 1);
                out += QStringLiteral("\\cellx%1").arg(lastEdge);
            }
            out += QLatin1Char('\n');
            for (const RtfCell& c : cells) {
                out += QLatin1String("\\pard\\plain\\intbl");
                if (c.pieces.isEmpty()) {
                    out += QLatin1String("\\cell\n");
                    continue;
                }
                // The text where it printed in its cell: from its left edge, or right-aligned
                // or centred as printed, the rest of the cell kept as an indent.
                const Piece& first = *c.pieces.first();
                const Align align = c.pieces.size() == 1 ? first.item->align : Align::Left;
                const double inkLeft = first.left, inkRight = c.pieces.last()->left + c.pieces.last()->width;
                double li = 0, ri = 0;
                switch (align) {
                case Align::Left: out += QLatin1String("\\ql"); li = inkLeft - c.left; break;
                case Align::Right: out += QLatin1String("\\qr"); ri = c.right - inkRight; break;
                case Align::Center: {
                    out += QLatin1String("\\qc");
                    const double half = std::min(first.anchor - c.left, c.right - first.anchor);
                    li = first.anchor - half - c.left;
                    ri = c.right - first.anchor - half;
                    break;
                }
                }
                if (twips(li) > 0) out += QStringLiteral("\\li%1").arg(twips(li));
                if (twips(ri) > 0) out += QStringLiteral("\\ri%1").arg(twips(ri));
                out += spacing;
                for (const Piece* p : c.pieces) {
                    const PrintFont& f = doc.fonts[p->item->font];
                    // The font for every kind of character the run holds (Chinese ones included),
                    // in the size and width that printed it (a figure set narrower or smaller keeps
                    // them).
                    const int fn = familyOf[p->item->font];
                    out += QStringLiteral("{\\f%1\\hich\\af%1\\dbch\\af%1\\loch\\f%1\\fs%2%3%4 %5}")
                               .arg(fn)
                               .arg(std::max(1, int(std::floor(f.size * 2 + 1e-6))))
                               .arg(f.bold ? QLatin1String("\\b") : QLatin1String(""))
                               .arg(f.stretch != 100 ? QStringLiteral("\\charscalex%1").arg(f.stretch) : QString())
                               .arg(rtfEscape(p->text));
                }
                out += QLatin1String("\\cell\n");
            }
            out += QLatin1String("\\row\n");
            prevBottom = l.top + l.height;
        }
    }
    out += thin + QLatin1String("}\\par\n}\n");
    return out;
}

void writeRtf(const Document& doc, const QString& path) { writeFile(path, toRtf(doc).toLatin1()); }

} // namespace kit::report
