#pragma once
// A print layout filled with what makes prints overrun: the widest figures (1234567890.12 and
// 99999999999.99, money shown with thousands separators) in every number field and long
// Chinese names in every text field, and checks of the pages it gives.
//
//   fabtest::LayoutStress stress(con(), dir());        // con(): a database with the schema
//   auto r = stress.report(purchasing::layouts::documentLayout(true));
//   EXPECT_EQ(fabtest::overruns(*r->document()), QStringList());
//
// The datasets a layout names become tables of a scratch database, one column per field the
// layout reads, typed as the column of that name is in the schema (a number, a date, a text of
// its width); the detail dataset gets several rows, every other dataset one.
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/report/Expression.h"
#include "kit/report/Fit.h"
#include "kit/report/Layout.h"
#include "kit/report/PageModel.h"
#include "kit/report/Report.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace fabtest {

inline const QVector<double>& stressFigures() {
    static const QVector<double> v = {1234567890.12, 99999999999.99, 12.5};
    return v;
}
inline QString stressName(int chars) {
    static const QString name = QStringLiteral("高密度聚乙烯环保阻燃改性塑料粒子特级东莞市长安镇振安路宏达塑胶制品有限公司");
    QString s;
    while (s.size() < chars) s += name;
    return s.left(chars);
}

class LayoutStress {
public:
    // schema: a connection to a database with this system's tables (for the column types);
    // folder: where the scratch database is written.
    LayoutStress(kit::db::Connection& schema, const QString& folder) {
        // The declared type of each column name, the one most tables give it.
        QHash<QString, QHash<QString, int>> seen;
        QSqlQuery t = schema.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'"));
        QStringList tables;
        while (t.next()) tables << t.value(0).toString();
        for (const QString& table : tables)
            for (const kit::db::ColumnInfo& c : schema.columns(table)) ++seen[c.name.toLower()][c.declType.toUpper()];
        for (auto it = seen.begin(); it != seen.end(); ++it) {
            QString best;
            int n = -1;
            for (auto k = it->begin(); k != it->end(); ++k)
                if (k.value() > n) best = k.key(), n = k.value();
            types_.insert(it.key(), best);
        }
        con_.open(folder + QStringLiteral("/stress.db"));
    }

    // The layout's report over its stress datasets, prepared.
    std::unique_ptr<kit::report::Report> report(kit::report::Layout layout, int detailRows = 3) {
        using namespace kit::report;
        // The fields each dataset is read for.
        QMap<QString, QStringList> fields;
        auto need = [&](QString ds, const QString& field) {
            if (ds.isEmpty()) ds = layout.detailDataset;
            if (ds.isEmpty() || field.isEmpty()) return;
            QStringList& f = fields[ds.toLower()];
            if (!f.contains(field.toLower())) f << field.toLower();
        };
        for (const Band& b : layout.bands)
            for (const Element& e : b.elements) {
                if (e.kind == ElementKind::Field || e.kind == ElementKind::Memo) need(e.dataset, e.field);
                if (e.kind == ElementKind::Expression) {
                    const Expression x(e.text);
                    for (const Expression::Ref& r : x.references()) need(r.dataset, r.field);
                }
            }
        for (const Group& g : layout.groups) need(g.dataset, g.field);
        auto r = std::make_unique<Report>(std::move(layout));
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const bool detail = it.key() == r->layout().detailDataset.toLower();
            r->setDataset(it.key(), dataset(it.key(), it.value(), detail ? detailRows : 1));
        }
        r->setPrintTime(QDateTime(QDate(2026, 12, 31), QTime(9, 30)));
        r->prepare();
        return r;
    }

private:
    kit::db::Dataset* dataset(const QString& name, const QStringList& fields, int rows) {
        const QString table = QStringLiteral("stress_") + name;
        con_.execRaw(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        QStringList cols;
        for (const QString& f : fields) cols << QStringLiteral("%1 %2").arg(f, types_.value(f, QStringLiteral("VARCHAR(40)")));
        con_.execRaw(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, cols.join(QStringLiteral(", "))));
        static const QRegularExpression width(QStringLiteral("CHAR\\s*\\(\\s*(\\d+)"));
        for (int row = 0; row < rows; ++row) {
            QStringList names;
            QVariantMap values;
            for (int i = 0; i < fields.size(); ++i) {
                const QString type = types_.value(fields[i], QStringLiteral("VARCHAR(40)"));
                QVariant v;
                if (type.startsWith(QLatin1String("DOUBLE")) || type.startsWith(QLatin1String("INT")))
                    v = rows == 1 ? stressFigures()[1] : stressFigures()[row % stressFigures().size()];
                else if (type.startsWith(QLatin1String("DATE"))) v = QStringLiteral("2026-12-31");
                else if (type.startsWith(QLatin1String("BOOL"))) v = 1;
                else if (const auto m = width.match(type); m.hasMatch()) v = stressName(m.captured(1).toInt());
                else v = stressName(60);
                names << QStringLiteral(":p%1").arg(i + 1);
                values.insert(QStringLiteral("p%1").arg(i + 1), v);
            }
            con_.exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, names.join(QStringLiteral(", "))), values);
        }
        auto ds = std::make_unique<kit::db::Dataset>(con_, name);
        ds->setSql(QStringLiteral("SELECT * FROM %1").arg(table));
        ds->open();
        for (kit::db::Field* f : ds->fields())
            if (f->type() == kit::db::FieldType::Double) f->setDisplayFormat(QStringLiteral("0,.00"));
        datasets_.push_back(std::move(ds));
        return datasets_.back().get();
    }

    kit::db::Connection con_;
    QHash<QString, QString> types_;
    std::vector<std::unique_ptr<kit::db::Dataset>> datasets_;
};

// What overruns on the pages of a report: a text whose letters cross a rule, a box's side or
// the letters of another text. Each finding names the page and the texts.
inline QStringList overruns(const kit::report::Document& d) {
    using namespace kit::report;
    QStringList out;
    constexpr double eps = 0.05;   // mm: touching is no crossing
    struct Ink {
        const Item* item;
        double left, right, top, bottom;
    };
    for (int p = 0; p < d.pageCount(); ++p) {
        QVector<Ink> inks;
        QVector<QLineF> rules;
        for (const Item& i : d.pages[p].items) {
            if (i.kind == ItemKind::Text && !i.text.trimmed().isEmpty()) {
                // The letters: the text's width, and its line without the leading above and below.
                const double lh = i.rect.height(), pad = lh * 0.15;
                inks.append({&i, i.textLeft(), i.textLeft() + i.textWidth, i.rect.top() + pad, i.rect.bottom() - pad});
            } else if (i.kind == ItemKind::Line) {
                rules.append(QLineF(i.rect.topLeft(), i.rect.bottomRight()));
            } else if (i.kind == ItemKind::Box) {
                const QRectF r = i.rect;
                rules << QLineF(r.topLeft(), r.topRight()) << QLineF(r.bottomLeft(), r.bottomRight())
                      << QLineF(r.topLeft(), r.bottomLeft()) << QLineF(r.topRight(), r.bottomRight());
            }
        }
        const QString page = QStringLiteral("page %1: ").arg(p + 1);
        for (const Ink& a : inks) {
            for (const QLineF& r : rules) {
                const bool vertical = std::abs(r.x1() - r.x2()) < 1e-9;
                const bool horizontal = std::abs(r.y1() - r.y2()) < 1e-9;
                const double x0 = std::min(r.x1(), r.x2()), x1 = std::max(r.x1(), r.x2());
                const double y0 = std::min(r.y1(), r.y2()), y1 = std::max(r.y1(), r.y2());
                if (vertical && r.x1() > a.left + eps && r.x1() < a.right - eps && y0 < a.bottom - eps && y1 > a.top + eps)
                    out << page + QStringLiteral("\"%1\" crosses a rule at x %2").arg(a.item->text).arg(r.x1(), 0, 'f', 1);
                if (horizontal && r.y1() > a.top + eps && r.y1() < a.bottom - eps && x0 < a.right - eps && x1 > a.left + eps)
                    out << page + QStringLiteral("\"%1\" crosses a rule at y %2").arg(a.item->text).arg(r.y1(), 0, 'f', 1);
            }
            for (const Ink& b : inks) {
                if (&a >= &b) continue;
                if (a.left < b.right - eps && b.left < a.right - eps && a.top < b.bottom - eps && b.top < a.bottom - eps)
                    out << page + QStringLiteral("\"%1\" and \"%2\" overlap").arg(a.item->text, b.item->text);
            }
        }
    }
    return out;
}

// A figure of a report's pages as printed: its whole text and, where it went on over several
// lines of its cell, the text of each line.
struct PrintedFigure {
    QString text;
    QStringList lines;
};

// The figures of a report's pages (texts that print as figures and have a digit); the lines of
// one figure follow each other in the page, each a line lower, at the same edge.
inline QVector<PrintedFigure> figuresOf(const kit::report::Document& d) {
    using namespace kit::report;
    QVector<PrintedFigure> out;
    for (const Page& p : d.pages) {
        const Item* prev = nullptr;
        for (const Item& i : p.items) {
            const bool figure = i.kind == ItemKind::Text && looksLikeFigure(i.text.trimmed());
            const bool goesOn = figure && prev && i.fitted && prev->fitted && i.name == prev->name && i.align == prev->align &&
                                i.font == prev->font && std::abs(i.rect.top() - prev->rect.bottom()) < 1e-6 &&
                                std::abs(i.rect.left() - prev->rect.left()) < 1e-6;
            if (goesOn) {
                out.last().text += i.text;
                out.last().lines << i.text;
            } else if (figure) {
                out.append({i.text.trimmed(), {i.text.trimmed()}});
            }
            prev = figure ? &i : nullptr;
        }
    }
    return out;
}

// The figures that a text read back from the PDF does not hold whole: each must stand in a word
// with no digit, point or comma glued to either side of it; a figure of several lines may also
// stand there line by line.
inline QStringList figuresNotReadWhole(const QVector<PrintedFigure>& figures, const QString& pdfText) {
    const QStringList words = pdfText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    auto glued = [](QChar c) { return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(','); };
    auto readWhole = [&](const QString& f) {
        for (const QString& w : words)
            for (qsizetype at = w.indexOf(f); at >= 0; at = w.indexOf(f, at + 1)) {
                const bool before = at > 0 && glued(w[at - 1]);
                const bool after = at + f.size() < w.size() && glued(w[at + f.size()]);
                if (!before && !after) return true;
            }
        return false;
    };
    QStringList missing;
    for (const PrintedFigure& f : figures) {
        if (readWhole(f.text)) continue;
        bool lines = f.lines.size() > 1;
        for (const QString& l : f.lines) lines = lines && readWhole(l);
        if (!lines) missing << f.text;
    }
    return missing;
}

} // namespace fabtest
