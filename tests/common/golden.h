#pragma once
// Expected-output files: a prepared report's page model (or any result) as text, compared with
// the expected file of a case folder. A case folder holds the fixture's rows (rows.sql, run on
// the test's database) and the expected text of each result made from them (expected.txt, or
// one file per variant: priced.txt, quantity.txt ...).
//
// A deliberate change is made by running the tests with FAB_GOLDEN_UPDATE=1: the expected files
// are rewritten with what the code now produces, and the change is reviewed as a diff.
//
//   fabtest::GoldenCase c(FAB_SOURCE_DIR "/tests/purchasing/reports/cases/ledger_priced");
//   c.loadRows(con());
//   ...
//   EXPECT_TRUE(c.matches(fabtest::pageModelText(*report.document()), "priced.txt")) << c.difference();
#include "kit/db/Connection.h"
#include "kit/db/Schema.h"
#include "kit/db/Transaction.h"
#include "kit/report/PageModel.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace fabtest {

// The page model as text: the paper, then every item of every page in printing order. A text
// is placed by its anchor (left edge, centre or right edge by its alignment) and its top; fonts
// other than the report's are named. Millimetres with one decimal.
inline QString pageModelText(const kit::report::Document& d) {
    auto mm = [](double v) { return QString::number(v, 'f', 1); };
    QString out;
    out += QStringLiteral("%1 %2x%3 margins %4/%5/%6/%7 pages %8\n")
               .arg(d.name, mm(d.paper.width()), mm(d.paper.height()), mm(d.marginLeft), mm(d.marginTop), mm(d.marginRight),
                    mm(d.marginBottom))
               .arg(d.pageCount());
    for (int p = 0; p < d.pageCount(); ++p) {
        out += QStringLiteral("== page %1\n").arg(p + 1);
        for (const kit::report::Item& i : d.pages[p].items) {
            QString name = i.name.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(i.name);
            switch (i.kind) {
            case kit::report::ItemKind::Text: {
                const char* a = i.align == kit::report::Align::Left ? "L" : i.align == kit::report::Align::Center ? "C" : "R";
                const double x = i.align == kit::report::Align::Left     ? i.rect.left()
                                 : i.align == kit::report::Align::Center ? i.rect.center().x()
                                                                         : i.rect.right();
                const kit::report::PrintFont& f = d.font(i);
                QString font;
                if (f.requested != kit::report::Layout().font.family || f.size != d.baseFontSize || f.bold || f.stretch != 100)
                    font = QStringLiteral(" {%1 %2%3%4}")
                               .arg(f.requested)
                               .arg(f.size)
                               .arg(f.bold ? QStringLiteral(" bold") : QString())
                               .arg(f.stretch != 100 ? QStringLiteral(" %1%").arg(f.stretch) : QString());
                out += QStringLiteral("T %1 %2 %3 \"%4\"%5%6\n").arg(QLatin1String(a), mm(x), mm(i.rect.top()), i.text, name, font);
                break;
            }
            case kit::report::ItemKind::Line:
                out += QStringLiteral("L %1,%2 %3,%4\n")
                           .arg(mm(i.rect.left()), mm(i.rect.top()), mm(i.rect.right()), mm(i.rect.bottom()));
                break;
            case kit::report::ItemKind::Box:
                out += QStringLiteral("B %1,%2 %3x%4%5\n").arg(mm(i.rect.left()), mm(i.rect.top()), mm(i.rect.width()), mm(i.rect.height()), name);
                break;
            case kit::report::ItemKind::Picture:
                out += QStringLiteral("P %1,%2 %3x%4%5\n").arg(mm(i.rect.left()), mm(i.rect.top()), mm(i.rect.width()), mm(i.rect.height()), name);
                break;
            }
        }
    }
    return out;
}

class GoldenCase {
public:
    explicit GoldenCase(const QString& folder) : dir_(folder) {}

    QString name() const { return dir_.dirName(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

    // Runs the case's rows.sql on a database (one transaction).
    void loadRows(kit::db::Connection& con) const {
        kit::db::Transaction tx(con);
        kit::db::runScript(con, file(QStringLiteral("rows.sql")));
        tx.commit();
    }

    // Compares a result with an expected file of the case (or rewrites the file when
    // FAB_GOLDEN_UPDATE is set).
    bool matches(const QString& actual, const QString& expectedFile = QStringLiteral("expected.txt")) {
        actual_ = actual;
        expectedFile_ = expectedFile;
        missing_ = false;
        QFile f(file(expectedFile));
        if (updating()) {
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
            f.write(actual.toUtf8());
            return true;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            expected_.clear();
            missing_ = true;
            return false;
        }
        expected_ = QString::fromUtf8(f.readAll());
        return expected_ == actual_;
    }

    // The first lines where expected and actual part (for the failure message).
    QString difference() const {
        if (missing_) return QStringLiteral("%1/%2 is missing; run with FAB_GOLDEN_UPDATE=1 to write it").arg(name(), expectedFile_);
        const QStringList e = expected_.split(QLatin1Char('\n'));
        const QStringList a = actual_.split(QLatin1Char('\n'));
        QString out = QStringLiteral("%1/%2 differs (FAB_GOLDEN_UPDATE=1 rewrites it)\n").arg(name(), expectedFile_);
        int shown = 0;
        for (int i = 0; i < std::max(e.size(), a.size()) && shown < 12; ++i) {
            const QString el = e.value(i), al = a.value(i);
            if (el == al) continue;
            out += QStringLiteral("line %1\n  expected: %2\n  actual:   %3\n").arg(i + 1).arg(el, al);
            ++shown;
        }
        return out;
    }

    static bool updating() {
        const QByteArray v = qgetenv("FAB_GOLDEN_UPDATE");
        return !v.isEmpty() && v != "0";
    }

private:
    QDir dir_;
    QString expected_, actual_, expectedFile_;
    bool missing_ = false;
};

} // namespace fabtest
