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
        app::OpenerRegistry::clear();
        purchasing::registerPurchaseWindows();
        masterdata::registerMaterialWindows();
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->show();
    }
    void TearDown() override {
        deleteOpenWindows(mainWindow_.get());
        mainWindow_.reset();
        app::OpenerRegistry::clear();
        PurchaseTest::TearDown();
    }
    // The list of a menu item, opened as the main window opens it.
    documents::DocumentList* openList(const QString& item) { return openDocumentList(item, mainWindow_.get()); }
    kit::ui::ScriptedPrompter prompts;
    std::unique_ptr<QWidget> mainWindow_;
};

} // namespace fabtest
