#pragma once
// Driving the outsourcing windows as an operator does: the lists opened from the main window's
// openers (with the production floor's and purchasing's prints, the material and partner
// lists), the entry forms and viewers they open, and the prints caught as PDF files.
#include "../documents/document_driver.h"
#include "outsourcing_fixture.h"

#include "documents/DocumentList.h"
#include "documents/EntryForm.h"
#include "documents/PostedViewer.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/reports/PreviewHook.h"
#include "outsourcing/OutsourcingWindows.h"
#include "production/ProductionWindows.h"
#include "purchasing/PurchaseWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace fabtest {

class OutsourcingWindowTest : public OutsourcingTest, public DocumentDriver {
protected:
    void SetUp() override {
        OutsourcingTest::SetUp();
        con().execRaw("UPDATE company SET name='星光玩具厂'");
        showMainWindow([] {
            production::registerProductionWindows();
            purchasing::registerPurchaseWindows();
            outsourcing::registerOutsourcingWindows();
            masterdata::registerMaterialWindows();
            masterdata::partners::registerPartnerWindows();
        });
        // No printer: the documents lay out on their own A4 paper; the preview is a PDF file.
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        masterdata::reports::setPreviewHandler([this](kit::report::Report& r, const QString& caption, QWidget*) {
            previews << caption;
            r.setPrintTime(QDateTime(QDate(2026, 3, 21), QTime(9, 0)));
            r.prepare();
            layouts << r.document()->name;
            pdf = path(QString("print%1.pdf").arg(layouts.size()));
            r.exportPdf(pdf);
            keepPrint(pdf, r.document()->name + "-" + QString::number(layouts.size()));
        });
    }
    void TearDown() override {
        masterdata::reports::setPreviewHandler(nullptr);
        kit::report::setPrinterPaperSource(nullptr);
        closeMainWindow();
        OutsourcingTest::TearDown();
    }
    documents::EntryForm* newDocument(const QString& item) {
        documents::DocumentList* list = openList(item);
        if (!list) return nullptr;
        list->ToolButton5->click();
        settle();
        documents::EntryForm* f = topLevel<documents::EntryForm>();
        if (f) activate(f);
        return f;
    }
    // The posted viewer of a document opened from its list.
    documents::PostedViewer* openPosted(const QString& item, const QString& key) {
        documents::DocumentList* list = openList(item);
        if (!list || !dm().AQoutlist->locate("intno", key)) return nullptr;
        list->detail->click();
        settle();
        documents::PostedViewer* v = topLevel<documents::PostedViewer>();
        if (v) activate(v);
        return v;
    }
    // The captions of the grid's shown columns, in order.
    static QStringList shownCaptions(kit::ui::DbGrid* grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) out << grid->datasetModel()->column(c).caption;
        return out;
    }
    // The text of the last print as pdftotext reads it, its lines' words joined by one blank.
    QString printedText() const {
        QProcess p;
        p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return "<failed>";
        QStringList lines;
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression("[\n\f]")))
            lines << l.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).join(' ');
        return lines.join('\n');
    }

    kit::ui::ScriptedPrompter prompts;
    QStringList previews, layouts;
    QString pdf;
};

} // namespace fabtest
