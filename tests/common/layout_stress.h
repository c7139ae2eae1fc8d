#pragma once
// A print layout filled with what makes prints overrun: figures from 0.005 to 99999999999.99
// in every number field (or ordinary ones, a million or ten) and long Chinese names in every
// text field, and checks of the pages it gives.
//
//   fabtest::LayoutStress stress(con(), dir());        // con(): a database with the schema
//   auto r = stress.report(purchasing::layouts::documentLayout(true));
//   EXPECT_EQ(fabtest::overruns(*r->document()), QStringList());
//   EXPECT_EQ(fabtest::brokenFigures(*r->document(), stress.wholeTexts()), QStringList());
//
// The datasets a layout names become tables of a scratch database, one column per field the
// layout reads, typed as the column of that name is in the schema (a number, a date, a text of
// its width); the detail dataset gets a row for each figure, every other dataset one row.
// Numbers take the display format the data module gives a field of that name (formats: see
// the constructor), else money's, with thousands separators.
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/report/Expression.h"
#include "kit/report/Fit.h"
#include "kit/report/Layout.h"
#include "kit/report/PageModel.h"
#include "kit/report/Report.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace fabtest {

// The figures of the number fields: one detail row for each of `rows`, and `single` in the
// datasets of one row (headers, totals rows).
struct StressFigures {
    QVector<double> rows;
    double single = 0;
};
// From the smallest to the widest figure a field holds.
inline const StressFigures& auditFigures() {
    static const StressFigures f{{0.005, 12345678.90, 1234567890.12, 99999999999.99, 12.5}, 99999999999.99};
    return f;
}
inline QString stressName(int chars) {
    static const QString name = QStringLiteral("高密度聚乙烯环保阻燃改性塑料粒子特级东莞市长安镇振安路宏达塑胶制品有限公司");
    QString s;
    while (s.size() < chars) s += name;
    return s.left(chars);
}

class LayoutStress {
public:
    // The display format of a dataset's field; empty: none known.
    using Formats = std::function<QString(const QString& dataset, const QString& field)>;

    // schema: a connection to a database with this system's tables (for the column types);
    // folder: where the scratch database is written.
    LayoutStress(kit::db::Connection& schema, const QString& folder, StressFigures figures = auditFigures(),
                 Formats formats = {})
        : figures_(std::move(figures)), formats_(std::move(formats)) {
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
    std::unique_ptr<kit::report::Report> report(kit::report::Layout layout) {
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
        QHash<QString, kit::db::Dataset*> made;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const bool detail = it.key() == r->layout().detailDataset.toLower();
            made.insert(it.key(), dataset(it.key(), it.value(), detail ? int(figures_.rows.size()) : 1));
            r->setDataset(it.key(), made.value(it.key()));
        }
        const QDateTime printed(QDate(2026, 12, 31), QTime(9, 30));
        r->setPrintTime(printed);
        r->prepare();
        whole_ = wholeTexts(r->layout(), made, printed, r->pageCount());
        return r;
    }

    // What the last report may print as one text: every field's text in every row, every
    // expression's after each detail row, the layout's captions, the print date and time and
    // the page numbers.
    const QSet<QString>& wholeTexts() const { return whole_; }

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
                    v = rows == 1 ? figures_.single : figures_.rows[row % figures_.rows.size()];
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
        for (kit::db::Field* f : ds->fields()) {
            if (f->type() != kit::db::FieldType::Double) continue;
            const QString format = formats_ ? formats_(name, f->name()) : QString();
            f->setDisplayFormat(format.isEmpty() ? QStringLiteral("0,.00") : format);
        }
        datasets_.push_back(std::move(ds));
        return datasets_.back().get();
    }

    static QSet<QString> wholeTexts(const kit::report::Layout& layout, const QHash<QString, kit::db::Dataset*>& datasets,
                                    const QDateTime& printed, int pages) {
        using namespace kit::report;
        QSet<QString> out;
        for (kit::db::Dataset* ds : datasets) {
            kit::db::Dataset::Walk w(*ds);
            while (w.next())
                for (kit::db::Field* f : ds->fields()) out << f->displayText();
        }
        kit::db::Dataset* detail = datasets.value(layout.detailDataset.toLower());
        for (const Band& b : layout.bands)
            for (const Element& e : b.elements) {
                if (e.kind == ElementKind::Label || e.kind == ElementKind::Memo) out << e.text;
                if (e.kind != ElementKind::Expression) continue;
                Expression x(e.text);
                x.bind([&](const Expression::Ref& r) -> kit::db::Field* {
                    kit::db::Dataset* ds = datasets.value(r.dataset.isEmpty() ? layout.detailDataset.toLower() : r.dataset.toLower());
                    return ds ? ds->findField(r.field) : nullptr;
                });
                x.reset();
                out << x.text(e.format);
                if (!detail) continue;
                kit::db::Dataset::Walk w(*detail);
                while (w.next()) {
                    x.accumulate();
                    out << x.text(e.format);
                }
            }
        out << kit::db::Formats::formatDate(printed.date()) << printed.time().toString(QStringLiteral("hh:mm:ss"))
            << kit::db::Formats::formatDateTime(printed);
        for (int p = 1; p <= pages; ++p) out << QString::number(p);
        return out;
    }

    StressFigures figures_;
    Formats formats_;
    QSet<QString> whole_;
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

// The figures of a report's pages: the texts that look like figures.
inline QVector<const kit::report::Item*> figuresOf(const kit::report::Document& d) {
    using namespace kit::report;
    QVector<const Item*> out;
    for (const Page& p : d.pages)
        for (const Item& i : p.items)
            if (i.kind == ItemKind::Text && looksLikeFigure(i.text.trimmed())) out.append(&i);
    return out;
}

// The figures of a report's pages that are not printed whole, as one text on one line inside
// its room: a text that is only part of a figure (not one of `whole`), or one wider than its
// room. Each finding names the page and the text.
inline QStringList brokenFigures(const kit::report::Document& d, const QSet<QString>& whole) {
    using namespace kit::report;
    QStringList out;
    for (int p = 0; p < d.pageCount(); ++p)
        for (const Item& i : d.pages[p].items) {
            if (i.kind != ItemKind::Text || !looksLikeFigure(i.text.trimmed())) continue;
            const QString page = QStringLiteral("page %1: ").arg(p + 1);
            if (!whole.contains(i.text)) out << page + QStringLiteral("\"%1\" is not a whole figure").arg(i.text);
            // Its line in its font, its letters as wide as the font makes them.
            const PrintFont& f = d.font(i);
            if (std::abs(i.rect.height() - f.lineHeight) > 1e-6 ||
                std::abs(i.textWidth - fontMetrics(f.family, f.size, f.bold, f.stretch).width(i.text)) > 1e-4)
                out << page + QStringLiteral("\"%1\" is not one line of its font").arg(i.text);
        }
    return out;
}

// The figures that a text read back from the PDF does not hold whole on one line: each must
// stand in a word with no digit, point or comma glued to either side of it.
inline QStringList figuresNotReadWhole(const QVector<const kit::report::Item*>& figures, const QString& pdfText) {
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
    for (const kit::report::Item* f : figures)
        if (!readWhole(f->text.trimmed())) missing << f->text.trimmed();
    return missing;
}

} // namespace fabtest
