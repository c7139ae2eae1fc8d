#pragma once
// The print preview replaced by a catch that reads every report shown back from its PDF: the
// report prepared, exported into the test's folder and read with pdftotext, one line of words
// per printed line, words separated by one blank. Without pdftotext nothing is read.
#include "../masterdata/fixture.h"

#include "kit/report/Report.h"
#include "masterdata/reports/PreviewHook.h"

#include <QStandardPaths>
#include <QStringList>

namespace fabtest {

struct PrintedPdf {
    QStringList captions;   // the preview's caption of each report shown
    QStringList pages;      // the text of each report shown, in order

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
    // Catches the previews from now on; the PDFs go into `folder`.
    void install(const QString& folder) {
        masterdata::reports::setPreviewHandler([this, folder](kit::report::Report& r, const QString& caption, QWidget*) {
            captions << caption;
            r.prepare();
            if (!available()) return;
            const QString pdf = folder + QStringLiteral("/print%1.pdf").arg(pages.size());
            r.exportPdf(pdf);
            QString flat;
            for (const QStringList& w : wordLines(pdfText(pdf))) flat += w.join(QLatin1Char(' ')) + QLatin1Char('\n');
            pages << flat;
        });
    }
    static void uninstall() { masterdata::reports::setPreviewHandler(nullptr); }
    QString last() const { return pages.isEmpty() ? QString() : pages.last(); }
};

} // namespace fabtest
