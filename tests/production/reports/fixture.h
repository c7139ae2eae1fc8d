#pragma once
// The production floor's prints and summaries on a fresh database: its case folders, the
// preview replaced by a catch of the report as the purchase prints have it, and the floor's
// windows and document print registered.
#include "../../purchasing/reports/fixture.h"

#include "app/Openers.h"
#include "documents/DocumentPrint.h"
#include "kit/db/Dataset.h"
#include "production/ProductionWindows.h"

namespace fabtest {

class FloorReportsTest : public PurchaseReportsTest {
protected:
    void SetUp() override {
        PurchaseReportsTest::SetUp();
        app::OpenerRegistry::clear();
        production::registerProductionWindows();
    }
    void TearDown() override {
        app::OpenerRegistry::clear();
        PurchaseReportsTest::TearDown();
    }
    // A document's report as the preview shows it: prepared again after its run-time texts were set.
    documents::DocumentReport print(const documents::Family& f, const QString& key) {
        documents::DocumentReport r = documents::documentReport(dm(), f, key, {"652", "张晓明", "A", "652"});
        r.report->setPrintTime(printTime());
        r.report->prepare();
        return r;
    }
    // The texts of the named elements of a page.
    static QStringList named(const kit::report::Document& doc, int page, const QStringList& names) {
        QStringList out;
        for (const QString& n : names) {
            const kit::report::Item* i = doc.find(page, n);
            out << (i ? i->text : QStringLiteral("<none>"));
        }
        return out;
    }
    // The rows the window shows (AQoutdetail), their columns joined by "|".
    QStringList rows(const QStringList& columns) {
        QStringList out;
        kit::db::Dataset& ds = *dm().AQoutdetail;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& c : columns) cells << ds.fieldByName(c).asString();
            out << cells.join('|');
        }
        return out;
    }
    GoldenCase floorCase(const QString& name) {
        GoldenCase c(QStringLiteral(FAB_SOURCE_DIR "/tests/production/reports/cases/") + name);
        c.loadRows(con());
        dm().ATcompany->close();
        dm().ATcompany->open();
        return c;
    }
};

} // namespace fabtest
