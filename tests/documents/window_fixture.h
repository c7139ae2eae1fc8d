#pragma once
// Driving the document windows as an operator does: the list opened from the main window's
// opener, the entry form and the viewer it opens, keys typed into boxes and grid cells.
#include "document_driver.h"
#include "../purchasing/purchase_fixture.h"

#include "app/Openers.h"
#include "documents/DocumentList.h"
#include "documents/EntryForm.h"
#include "documents/PostedViewer.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/materials/MaterialWindows.h"
#include "purchasing/PurchaseWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace fabtest {

class WindowTest : public PurchaseTest, public DocumentDriver {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        showMainWindow([] {
            purchasing::registerPurchaseWindows();
            masterdata::registerMaterialWindows();
        });
    }
    void TearDown() override {
        closeMainWindow();
        PurchaseTest::TearDown();
    }
    kit::ui::ScriptedPrompter prompts;
};

} // namespace fabtest
