// Plain-text and RTF export of prepared pages.
#include "kit/report/Export.h"
#include "kit/sys/Errors.h"

#include <QFile>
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
    double anchor;   // mm from the left margin: left edge, centre or right edge by alignment
    double left;     // mm from the left margin where the text starts
};
struct TextLine {
    double top = 0;
    double height = 0;
    QVector<Piece> pieces;
};

QVector<TextLine> groupLines(const Document& doc, int page) {
    QVector<const Item*> items;
    for (const Item& it : doc.pages[page].items)
        if (it.kind == ItemKind::Text && !it.text.trimmed().isEmpty()) items.append(&it);
    std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return a->rect.top() < b->rect.top(); });
    QVector<TextLine> lines;
    for (const Item* it : items) {
        const double h = doc.fonts[it->font].lineHeight;
        // Texts whose tops lie within half a line of the line's first text share the line.
        if (lines.isEmpty() || it->rect.top() > lines.last().top + std::min(h, lines.last().height) / 2) {
            TextLine l;
            l.top = it->rect.top();
            l.height = h;
            lines.append(l);
        }
        TextLine& l = lines.last();
        l.height = std::max(l.height, h);
        Piece p;
        p.item = it;
        const double origin = doc.marginLeft;
        p.left = it->textLeft() - origin;
        switch (it->align) {
        case Align::Left: p.anchor = it->rect.left() - origin; break;
        case Align::Center: p.anchor = it->rect.center().x() - origin; break;
        case Align::Right: p.anchor = it->rect.right() - origin; break;
        }
        l.pieces.append(p);
    }
    for (TextLine& l : lines)
        std::stable_sort(l.pieces.begin(), l.pieces.end(), [](const Piece& a, const Piece& b) { return a.left < b.left; });
    return lines;
}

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

} // namespace

QStringList textLines(const Document& doc, int page) {
    QStringList out;
    if (page < 0 || page >= doc.pages.size()) return out;
    const double cw = doc.baseFontSize * 25.4 / 72.0 / 2.0;   // mm per column
    for (const TextLine& l : groupLines(doc, page)) {
        QString line;
        int col = 0;
        double prevRight = 0;
        for (const Piece& p : l.pieces) {
            const QString& t = p.item->text;
            const int w = textColumns(t);
            int start = 0;
            switch (p.item->align) {
            case Align::Left: start = int(std::lround(p.anchor / cw)); break;
            case Align::Center: start = int(std::lround(p.anchor / cw - w / 2.0)); break;
            case Align::Right: start = int(std::lround(p.anchor / cw)) - w; break;
            }
            start = std::max(start, 0);
            if (col > 0) {
                if (p.left - prevRight < 0.5) start = col;        // texts that touch stay together
                else if (start <= col) start = col + 1;           // others never run into each other
            }
            if (start > col) line += QString(start - col, QLatin1Char(' '));
            line += t;
            col = std::max(start, col) + w;
            prevRight = p.left + p.item->textWidth;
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
    // One font table entry per family.
    QStringList families;
    QVector<int> familyOf;
    for (const PrintFont& f : doc.fonts) {
        int at = int(families.indexOf(f.family));
        if (at < 0) {
            at = int(families.size());
            families.append(f.family);
            out += QStringLiteral("{\\f%1\\fnil\\fcharset134 %2;}").arg(at).arg(rtfEscape(f.family));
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
            // Tab stops, ascending, one per text.
            int lastTab = 0;
            double prevRight = -1e9;
            QString runs;
            for (const Piece& p : l.pieces) {
                const Item& it = *p.item;
                int tab = std::max(twips(p.anchor), lastTab + 1);
                const bool touching = p.left - prevRight < 0.5;
                prevRight = p.left + it.textWidth;
                if ((it.align == Align::Left && tab <= 1 && lastTab == 0) || touching) {
                    tab = 0;   // the first text at the margin, and a text right after another, need no tab
                } else {
                    if (it.align == Align::Right) out += QLatin1String("\\tqr");
                    else if (it.align == Align::Center) out += QLatin1String("\\tqc");
                    out += QStringLiteral("\\tx%1").arg(tab);
                    lastTab = tab;
                }
                const PrintFont& f = doc.fonts[it.font];
                runs += QStringLiteral("{\\f%1\\fs%2%3 %4%5}")
                            .arg(familyOf[it.font])
                            .arg(int(std::lround(f.size * 2)))
                            .arg(f.bold ? QLatin1String("\\b") : QLatin1String(""))
                            .arg(tab > 0 ? QLatin1String("\\tab ") : QLatin1String(""))
                            .arg(rtfEscape(it.text));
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
