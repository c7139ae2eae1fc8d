#pragma once
// For the tests of the master-data list windows: the administrator with a password, the errors
// reported while a test runs, and every window closed and freed, every dataset closed at its end.
#include "fixture.h"

#include "app/Settings.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/reports/PreviewHook.h"

#include <QApplication>
#include <QWidget>

namespace fabtest {

class ListWindowTest : public MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        app::Settings::reload();
        setOperatorPassword(con(), app::Settings::adminNo(), "pw");
        reported().clear();
        kit::setErrorHandler(&record);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        flush();
        kit::setErrorHandler(nullptr);
        masterdata::reports::setPreviewHandler(nullptr);
        for (kit::db::Dataset* ds : dm().datasets()) ds->close();
        MasterDataTest::TearDown();
    }
    // Messages of the errors reported (what the error window would show).
    static QStringList& reported() {
        static QStringList r;
        return r;
    }
    static void flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    double num(const QString& sql) { return con().scalar(sql).toDouble(); }
    // The report printed on 9 March 2026 into a PDF file of the test's folder, read back as text.
    QString pdfOf(kit::report::Report& r, const QString& name) {
        r.setPrintTime(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
        const QString pdf = dir() + "/" + name + ".pdf";
        r.exportPdf(pdf);
        return pdfText(pdf);
    }
    // Whether a line of the text holds exactly these words.
    static bool hasLine(const QString& text, const QStringList& words) {
        for (const QStringList& l : wordLines(text))
            if (l == words) return true;
        return false;
    }

    kit::ui::ScriptedPrompter prompts;

private:
    static void record(const std::exception& e, const QString&) { reported() << QString::fromUtf8(e.what()); }
};

} // namespace fabtest
