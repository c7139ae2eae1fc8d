/*
 * Drives the sales windows through the main window as an operator would. SetUp clears and records
 * reported errors, sets an empty printer paper source and fixed company details, and installs a
 * preview handler. For each print, that handler records the caption and layout name, with "
 * landscape" added when the paper is wider than tall, then prepares the report. When pdftotext is
 * available it also exports the report to PDF and keeps the PDF's text. SetUp then shows the main
 * window with the sales, product, partner and material windows registered, and TearDown undoes
 * these steps in reverse order.
 */
#pragma once
// Driving the sales windows as an operator does: the lists opened from the main window's
// openers, the entry forms and viewers they open, the customer, product, account and employee
// lists as pickers, and the prints caught in place of the preview and read back from a PDF.
#include "../documents/document_driver.h"
#include "../kit/ui/reported.h"
#include "../masterdata/fixture.h"
#include "sales_fixture.h"

#include "app/Openers.h"
#include "app/State.h"
#include "documents/DocumentList.h"
#include "documents/EntryForm.h"
#include "documents/PostedViewer.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/products/ProductWindows.h"
#include "masterdata/reports/PreviewHook.h"
#include "sales/SalesWindows.h"

#include <QLabel>
#include <QStandardPaths>

namespace fabtest {

class SalesWindowTest : public SalesTest, public DocumentDriver {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        uitest::g_reported.clear();
        kit::setErrorHandler(uitest::record);
        dm().applyDisplayFormats();
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        con().execRaw("UPDATE company SET name=' 星光玩具厂 ', addr='东莞市长安镇', tel='0769-8555'");
        masterdata::reports::setPreviewHandler([this](kit::report::Report& r, const QString& caption, QWidget*) {
            captions << caption;
            layouts << r.layout().name + (r.layout().paper.width() > r.layout().paper.height() ? " landscape" : "");
            r.prepare();
            // Without pdftotext the caption and layout are still recorded but printed stays empty,
            // which is why expectPrinted returns early in that case.
            if (!havePdf()) return;
            // The index is printed.size() before appending, so files run print0.pdf, print1.pdf
            // and so on, in the order their text was read.
            const QString pdf = path(QString("print%1.pdf").arg(printed.size()));
            r.exportPdf(pdf);
            keepPrint(pdf, r.layout().name + "-" + QString::number(printed.size()));
            QString flat;
            // Each text line becomes its words joined by single spaces, so expectPrinted's
            // contains() can match phrases regardless of the PDF's spacing.
            for (const QStringList& w : wordLines(pdfText(pdf))) flat += w.join(' ') + '\n';
            printed << flat;
        });
        showMainWindow([] {
            sales::registerSalesWindows();
            masterdata::registerProductWindows();
            masterdata::partners::registerPartnerWindows();
            masterdata::registerMaterialWindows();
        });
    }
    void TearDown() override {
        closeMainWindow();
        masterdata::reports::setPreviewHandler(nullptr);
        kit::report::setPrinterPaperSource(nullptr);
        kit::setErrorHandler(nullptr);
        SalesTest::TearDown();
    }

    documents::EntryForm* newDocument(documents::DocumentList* list) {
        auto* f = openedBy<documents::EntryForm>(list->ToolButton5);
        // Pending events run before the form is returned to the test.
        settle();
        return f;
    }
    // The picker the last command opened, the row of that code chosen.
    void pick(const QString& listClass, int caller, const QString& column, const QString& code) {
        settle();
        auto* picker = topLevel<masterdata::MasterList>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), listClass);
        // The caller recorded in app state must match, which checks which field opened the picker.
        EXPECT_EQ(app::state().pickerCaller, caller);
        // Asserting here stops the test when no row holds that code, before select() could hand
        // back the wrong row.
        ASSERT_TRUE(picker->dataset()->locate(column, code));
        picker->select();
        settle();
        // Focus returns to the entry form, if one is open, so later input reaches it.
        if (auto* form = topLevel<documents::EntryForm>()) activate(form);
    }
    // The numbers of the rows the list shows, in order.
    QStringList listed() { return numbersOf(*dm().AQoutlist); }
    static bool havePdf() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }
    void expectPrinted(const QStringList& present, const QStringList& absent = {}) {
        if (!havePdf()) return;
        // Only the most recent print is checked.
        ASSERT_FALSE(printed.isEmpty());
        for (const QString& p : present)
            EXPECT_TRUE(printed.last().contains(p)) << p.toStdString() << "\n" << printed.last().toStdString();
        for (const QString& a : absent) EXPECT_FALSE(printed.last().contains(a)) << a.toStdString();
    }
    static QStringList reported() {
        QStringList out;
        for (const uitest::Reported& r : uitest::g_reported) out << r.type + ": " + r.message;
        return out;
    }

    kit::ui::ScriptedPrompter prompts;
    // captions and layouts get an entry for every preview, but printed only gets one for each PDF
    // that was read back.
    QStringList captions, printed, layouts;
};

} // namespace fabtest
