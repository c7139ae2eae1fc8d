// Every print layout of the program filled with figures from 0.005 to 99,999,999,999.99 and the
// longest names, and with ordinary figures of a million and of ten million: no text crosses a
// rule or another text on the page, every figure prints whole on one line (in the page model
// and read back from the PDF), and the RTF keeps every figure in a cell of its own as a word
// processor reads it.
#include "layout_stress.h"
#include "testenv.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "cashbank/MoneyPrint.h"
#include "kit/report/Export.h"
#include "masterdata/formula/FormulaPrint.h"
#include "masterdata/opening/OpeningPrints.h"
#include "masterdata/partners/PartnerPrints.h"
#include "masterdata/reports/ProductReports.h"
#include "masterdata/reports/StockReports.h"
#include "masterdata/stocktaking/StocktakingPrints.h"
#include "masterdata/usage/UsageView.h"
#include "outsourcing/ProcessorStock.h"
#include "planning/MaterialLists.h"
#include "planning/OrderPrint.h"
#include "planning/TrackingPrints.h"
#include "production/layouts/FloorLayouts.h"
#include "purchasing/CartonPrints.h"
#include "purchasing/layouts/PurchaseLayouts.h"
#include "sales/SalesPrint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <functional>
#include <stdexcept>

namespace {

using kit::report::Layout;

// The smallest size, points, in which a figure of a million or ten million prints in a summary
// or a ledger (its letters narrowed, never less than kMinFigureStretch).
constexpr double kMinReadable = 7.0;

// What the production tracking sheet hands its prints, at its longest.
planning::SheetPrint longSheet() {
    planning::SheetPrint s;
    s.code = fabtest::stressName(15);
    s.name = fabtest::stressName(40);
    s.packing = fabtest::stressName(20);
    s.inner = QStringLiteral("99999999999.99");
    s.size = QStringLiteral("99999999999.9×99999999999.9×99999999999.9");
    s.gross = QStringLiteral("毛:99999999999.99");
    s.net = QStringLiteral("净:1234567890.12");
    for (planning::MemoPrint* m : {&s.remark, &s.front, &s.side, &s.side2, &s.innerMark}) m->text = fabtest::stressName(60);
    return s;
}

// What the carton order's form hands its print, at its longest.
purchasing::CartonOrderPrint longCarton() {
    purchasing::CartonOrderPrint c;
    c.outerSize = QStringLiteral("99999999999.9×99999999999.9×99999999999.9");
    for (purchasing::PrintedText* t : {&c.remark, &c.front, &c.second, &c.side, &c.inner}) t->text = fabtest::stressName(60);
    return c;
}

struct Print {
    const char* name;
    std::function<Layout()> layout;
};

const QVector<Print>& prints() {
    static const QVector<Print> p = {
        {"Tfrrin_mdetail", [] { return purchasing::layouts::documentLayout(true); }},
        {"Tfrrin_mdetail2", [] { return purchasing::layouts::documentLayout(false); }},
        {"Tfrrin_mtotal", [] { return purchasing::layouts::summaryLayout(true); }},
        {"Tfrrin_mtotal2", [] { return purchasing::layouts::summaryLayout(false); }},
        {"Tfrrprovtotal", [] { return purchasing::layouts::ledgerLayout(true); }},
        {"Tfrrprovtotal2", [] { return purchasing::layouts::ledgerLayout(false); }},
        {"Tfrrboxdetail", [] { return purchasing::cartonOrderLayout(longCarton()); }},
        {"Tfrrboxindetail", [] { return purchasing::cartonReceiptListLayout(); }},
        {"Tfrrgetdetail", [] { return cashbank::moneyLayout(); }},
        {"Tfrrgettotal", [] { return cashbank::moneySummaryLayout(); }},
        {"Tfrrbanktotal", [] { return cashbank::journalLayout(); }},
        {"Tfrroutdetail", [] { return sales::documentLayout(true); }},
        {"Tfrroutdetail2", [] { return sales::documentLayout(false); }},
        {"Tfrrplandetail", [] { return planning::orderLayout(); }},
        {"Tfrrplandetail2", [] { return planning::materialListLayout(planning::ListLayout::Quantity); }},
        {"Tfrrplandetailw", [] { return planning::materialListLayout(planning::ListLayout::Weight); }},
        {"Tfrrplandetail3", [] { return planning::materialListLayout(planning::ListLayout::Issue); }},
        {"Tfrrplanproduct", [] { return planning::productionOrderLayout(longSheet()); }},
        {"Tfrrplandetail1", [] { return planning::orderSheetLayout(longSheet()); }},
        {"Tfrrmaterialp", [] { return masterdata::stocktaking::materialCountLayout(); }},
        {"Tfrrproductp", [] { return masterdata::stocktaking::productCountLayout(); }},
        {"Tfrrdirections", [] { return masterdata::formula::formulaLayout(); }},
        {"Tfrrmddetail", [] { return masterdata::usage::usageLayout(); }},
        {"Tfrrproduct_b", [] { return masterdata::opening::productOpeningLayout(); }},
        {"Tfrrmaterial_b", [] { return masterdata::opening::materialOpeningLayout(); }},
        {"Tfrrcustomer", [] { return masterdata::partners::accountLayout(masterdata::partners::customers()); }},
        {"Tfrrprovider", [] { return masterdata::partners::accountLayout(masterdata::partners::suppliers()); }},
        {"Tfrrbank", [] { return masterdata::partners::accountLayout(masterdata::partners::accounts()); }},
        {"Tfrrbranch", [] { return masterdata::partners::departmentLayout(); }},
        {"Tfrrmaterial", [] { return masterdata::reports::stockLayout(); }},
        {"Tfrrproduct", [] { return masterdata::reports::quotationLayout(); }},
        {"Tfrrproductc", [] { return masterdata::reports::volumeQuotationLayout(); }},
        {"Tfrrproduct1", [] { return masterdata::reports::productStockLayout(); }},
        {"Tfrrout_mdetail", [] { return production::layouts::documentLayout(); }},
        {"Tfrrout_mtotal", [] { return production::layouts::summaryLayout(); }},
        {"Tfrrcustotalb", [] { return production::layouts::wipLayout(); }},
        {"Tfrrcustotalw", [] { return production::layouts::wipLayout(*outsourcing::processorStockWindows().layout); }},
        {"Tfrrindetail", [] { return production::layouts::goodsDocumentLayout(); }},
        {"Tfrrintotal", [] { return production::layouts::goodsSummaryLayout(false); }},
        {"Tfrrinbacktotal", [] { return production::layouts::goodsSummaryLayout(true); }},
        {"Tfrrbrantotal", [] { return production::layouts::departmentLedgerLayout(); }},
        {"Tfrrouttotal", [] { return sales::summaryLayout(true); }},
        {"Tfrrouttotal2", [] { return sales::summaryLayout(false); }},
        {"Tfrrcusttotal", [] { return sales::statementLayout(true); }},
        {"Tfrrcusttotal2", [] { return sales::statementLayout(false); }},
    };
    return p;
}

const Print& print(const char* name) {
    for (const Print& p : prints())
        if (qstrcmp(p.name, name) == 0) return p;
    throw std::logic_error(name);
}

// The figures the layouts are filled with: the audit's, from 0.005 to 99,999,999,999.99 (the
// sums of the lines reach 101,246,913,581.52), and ordinary ones whose totals reach a million
// and ten million.
struct Fill {
    const char* name;
    fabtest::StressFigures figures;
};
const Fill kFills[] = {
    {"audit", fabtest::auditFigures()},
    {"a million", {{1000000.00, 9999999.99, 500000.00}, 1000000.00}},
    {"ten million", {{10000000.00, 12.5}, 10000000.00}},
};

class EveryLayoutTest : public fabtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dm().applyDisplayFormats();
    }
    // Numbers print with the display formats the data module gives its fields.
    fabtest::LayoutStress stress(const fabtest::StressFigures& figures = fabtest::auditFigures()) {
        return fabtest::LayoutStress(con(), dir(), figures, [this](const QString& dataset, const QString& field) {
            kit::db::Dataset* ds = dm().dataset(dataset);
            kit::db::Field* f = ds ? ds->findField(field) : nullptr;
            for (kit::db::Field* d : ds && !f ? ds->declaredFields() : QVector<kit::db::Field*>())
                if (d->name().compare(field, Qt::CaseInsensitive) == 0) f = d;
            return f ? f->displayFormat() : QString();
        });
    }
    // The text pdftotext reads from a report's PDF, each line as laid out.
    QString pdfText(kit::report::Report& r, const QString& name) {
        const QString pdf = path(name + ".pdf");
        kit::report::writePdf(*r.document(), pdf);
        QProcess tool;
        tool.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
        EXPECT_TRUE(tool.waitForFinished(60000));
        return QString::fromUtf8(tool.readAllStandardOutput());
    }
};

TEST_F(EveryLayoutTest, NoTextCrossesARuleOrAnotherText) {
    fabtest::LayoutStress filled = stress();
    for (const Print& p : prints()) {
        SCOPED_TRACE(p.name);
        auto r = filled.report(p.layout());
        EXPECT_EQ(r->document()->name, QString::fromLatin1(p.name));
        const QStringList found = fabtest::overruns(*r->document());
        EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
    }
}

TEST_F(EveryLayoutTest, EveryFigurePrintsWholeOnOneLine) {
    for (const Fill& fill : kFills) {
        fabtest::LayoutStress filled = stress(fill.figures);
        for (const Print& p : prints()) {
            SCOPED_TRACE(std::string(p.name) + ", " + fill.name);
            auto r = filled.report(p.layout());
            EXPECT_FALSE(fabtest::figuresOf(*r->document()).isEmpty());
            const QStringList broken = fabtest::brokenFigures(*r->document(), filled.wholeTexts());
            EXPECT_TRUE(broken.isEmpty()) << broken.join('\n').toStdString();
        }
    }
}

TEST_F(EveryLayoutTest, PdfReadsEveryFigureWholeOnOneLine) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    for (const Fill& fill : kFills) {
        fabtest::LayoutStress filled = stress(fill.figures);
        for (const Print& p : prints()) {
            SCOPED_TRACE(std::string(p.name) + ", " + fill.name);
            auto r = filled.report(p.layout());
            const QString text = pdfText(*r, QString::fromLatin1(p.name));
            const QStringList missing = fabtest::figuresNotReadWhole(fabtest::figuresOf(*r->document()), text);
            EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString() << "\n" << text.toStdString();
        }
    }
}

// The figures of the summaries and ledgers at a million and at ten million print in a size read
// at a glance.
TEST_F(EveryLayoutTest, OrdinaryFiguresKeepAReadableSize) {
    for (const Fill& fill : {kFills[1], kFills[2]}) {
        fabtest::LayoutStress filled = stress(fill.figures);
        for (const char* name : {"Tfrrin_mtotal", "Tfrrin_mtotal2", "Tfrrprovtotal", "Tfrrprovtotal2", "Tfrrout_mtotal", "Tfrrintotal",
                                 "Tfrrinbacktotal", "Tfrrbrantotal", "Tfrrouttotal", "Tfrrouttotal2", "Tfrrcusttotal", "Tfrrcusttotal2",
                                 "Tfrrgettotal", "Tfrrbanktotal", "Tfrrboxindetail"}) {
            SCOPED_TRACE(std::string(name) + ", " + fill.name);
            auto r = filled.report(print(name).layout());
            const kit::report::Document& d = *r->document();
            for (const kit::report::Item* f : fabtest::figuresOf(d))
                EXPECT_GE(d.font(*f).size, kMinReadable) << f->text.toStdString();
        }
    }
}

// A document, a sale, a summary and a ledger exported as RTF and read by LibreOffice: every cell
// (a line of its text export) holds at most one figure, and every figure of the pages stands
// whole in one.
TEST_F(EveryLayoutTest, RtfKeepsEveryFigureInACellOfItsOwn) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    fabtest::LayoutStress filled = stress();
    const char* names[] = {"Tfrrin_mdetail", "Tfrroutdetail", "Tfrrin_mtotal", "Tfrrbrantotal"};
    QHash<QString, QVector<const kit::report::Item*>> figures;
    QHash<QString, QStringList> texts;
    std::vector<std::unique_ptr<kit::report::Report>> reports;
    QStringList files;
    for (const char* name : names) {
        reports.push_back(filled.report(print(name).layout()));
        files << path(QString::fromLatin1(name) + ".rtf");
        reports.back()->exportRtf(files.last());
        const kit::report::Document& d = *reports.back()->document();
        figures.insert(QString::fromLatin1(name), fabtest::figuresOf(d));
        for (const kit::report::Page& page : d.pages)
            for (const kit::report::Item& i : page.items)
                if (i.kind == kit::report::ItemKind::Text) texts[QString::fromLatin1(name)] << i.text;
    }
    QProcess lo;
    lo.start(soffice, QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(path("lo-profile")).toString(), "--headless",
                                  "--convert-to", "txt:Text (encoded):UTF8", "--outdir", path("txt")} + files);
    ASSERT_TRUE(lo.waitForFinished(300000));
    // The runs of digits, points and commas of a text: a figure is one (or a date its parts).
    static const QRegularExpression run("[0-9.,]*[0-9][0-9.,]*");
    auto runsOf = [](const QString& t) {
        QStringList out;
        for (auto it = run.globalMatch(t); it.hasNext();) out << it.next().captured();
        return out;
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QFile f(path(QString("txt/%1.txt").arg(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << lo.readAllStandardError().toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        // The runs the texts of the pages hold, and the figures that are one run.
        QSet<QString> wholeFigures, parts;
        for (const QString& t : texts.value(name))
            for (const QString& part : runsOf(t)) parts << part;
        for (const kit::report::Item* i : figures.value(name)) {
            const QStringList r = runsOf(i->text);
            if (r.size() == 1 && r[0] == i->text.trimmed()) wholeFigures << r[0];
        }
        QSet<QString> seen;
        for (const QString& cell : text.split('\n')) {
            const QStringList r = runsOf(cell);
            int whole = 0;
            for (const QString& part : r) {
                EXPECT_TRUE(parts.contains(part)) << "\"" << part.toStdString() << "\" in " << cell.toStdString();
                if (wholeFigures.contains(part)) ++whole;
                seen << part;
            }
            EXPECT_LE(whole, 1) << cell.toStdString();
        }
        for (const QString& fig : wholeFigures) EXPECT_TRUE(seen.contains(fig)) << fig.toStdString() << "\n" << text.toStdString();
    }
}

} // namespace
