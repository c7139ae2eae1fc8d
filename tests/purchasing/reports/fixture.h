#pragma once
// The purchase prints and summaries on a fresh database: case folders with their rows and
// expected page models, the preview replaced by a catch of the report (printed at a fixed
// moment), display formats of the delivered options row.
#include "app/State.h"
#include "documents/summary/SummaryWindow.h"
#include "golden.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "lines.h"
#include "masterdata/reports/PreviewHook.h"

#include <QDateTime>
#include <QPointer>
#include <memory>

namespace fabtest {

class PurchaseReportsTest : public LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        dm().applyDisplayFormats();
        // No printer: the documents lay out on their own A4 paper.
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        masterdata::reports::setPreviewHandler([this](kit::report::Report& r, const QString& caption, QWidget*) {
            previewCaption = caption;
            r.setPrintTime(printTime());
            r.prepare();
            printed = r.document();
        });
    }
    void TearDown() override {
        if (window) window->close();
        masterdata::reports::setPreviewHandler(nullptr);
        kit::report::setPrinterPaperSource(nullptr);
        LinesTest::TearDown();
    }
    static QDateTime printTime() { return QDateTime(QDate(2009, 4, 1), QTime(8, 30)); }
    GoldenCase goldenCase(const QString& name) {
        return GoldenCase(QStringLiteral(FAB_SOURCE_DIR "/tests/purchasing/reports/cases/") + name);
    }
    // Loads a case's rows and opens the company row on them.
    GoldenCase load(const QString& name) {
        GoldenCase c = goldenCase(name);
        c.loadRows(con());
        dm().ATcompany->close();
        dm().ATcompany->open();
        return c;
    }
    void setAccounting(bool on) { con().exec("UPDATE config SET zwbj=:p1", {{"p1", on}}); }
    // The page model of a report as printed at the fixed moment.
    static QString pageModel(kit::report::Report& r) {
        r.setPrintTime(printTime());
        r.prepare();
        return pageModelText(*r.document());
    }

    // A summary window of March 2009 (the period it opens with), shown.
    documents::SummaryWindow* open(documents::SummaryMember m) {
        documents::savePeriod(con(), {QDate(2009, 3, 1), QDate(2009, 3, 31)});
        window = new documents::SummaryWindow(dm(), std::move(m));
        window->show();
        return window;
    }

    std::shared_ptr<const kit::report::Document> printed;
    QPointer<documents::SummaryWindow> window;
    QString previewCaption;
};

} // namespace fabtest
