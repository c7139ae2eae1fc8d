// Every print layout of the program filled with the widest figures and the longest names: no
// text crosses a rule or another text on the page, and the PDF reads every figure whole.
#include "layout_stress.h"
#include "testenv.h"

#include "app/DataModule.h"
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

#include <QProcess>
#include <QStandardPaths>
#include <functional>

namespace {

using kit::report::Layout;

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
    };
    return p;
}

class EveryLayoutTest : public fabtest::AppTest {};

TEST_F(EveryLayoutTest, NoTextCrossesARuleOrAnotherText) {
    fabtest::LayoutStress stress(con(), dir());
    for (const Print& p : prints()) {
        SCOPED_TRACE(p.name);
        auto r = stress.report(p.layout());
        EXPECT_EQ(r->document()->name, QString::fromLatin1(p.name));
        const QStringList found = fabtest::overruns(*r->document());
        EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
    }
}

TEST_F(EveryLayoutTest, PdfReadsEveryFigureWhole) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    fabtest::LayoutStress stress(con(), dir());
    for (const Print& p : prints()) {
        SCOPED_TRACE(p.name);
        auto r = stress.report(p.layout());
        const QString pdf = path(QString::fromLatin1(p.name) + ".pdf");
        kit::report::writePdf(*r->document(), pdf);
        QProcess tool;
        tool.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
        ASSERT_TRUE(tool.waitForFinished(60000));
        const QString text = QString::fromUtf8(tool.readAllStandardOutput());
        const QVector<fabtest::PrintedFigure> figures = fabtest::figuresOf(*r->document());
        EXPECT_FALSE(figures.isEmpty());
        const QStringList missing = fabtest::figuresNotReadWhole(figures, text);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString() << "\n" << text.toStdString();
    }
}

} // namespace
