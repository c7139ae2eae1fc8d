#pragma once
// The production floor's prints and summaries on a fresh database: its case folders, the
// preview replaced by a catch of the report as the purchase prints have it, and the floor's
// windows and document print registered.
#include "../../purchasing/reports/fixture.h"

#include "app/Openers.h"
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
    GoldenCase floorCase(const QString& name) {
        GoldenCase c(QStringLiteral(FAB_SOURCE_DIR "/tests/production/reports/cases/") + name);
        c.loadRows(con());
        dm().ATcompany->close();
        dm().ATcompany->open();
        return c;
    }
};

} // namespace fabtest
