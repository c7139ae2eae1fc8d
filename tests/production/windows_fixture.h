#pragma once
// The production floor's windows as an operator opens them: the floor's windows, the material,
// product and partner lists registered with a main window; a document list opened by its menu
// item and a new document from it.
#include "../common/window_driver.h"

#include "app/Openers.h"
#include "documents/DocumentList.h"
#include "documents/EntryForm.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/products/ProductWindows.h"
#include "production/ProductionWindows.h"

namespace fabtest {

template <class Base>
class FloorWindows : public Base, public WindowDriver {
protected:
    void SetUp() override {
        Base::SetUp();
        showMainWindow([] {
            production::registerProductionWindows();
            masterdata::registerMaterialWindows();
            masterdata::registerProductWindows();
            masterdata::partners::registerPartnerWindows();
        });
    }
    void TearDown() override {
        closeMainWindow();
        Base::TearDown();
    }
    documents::DocumentList* openList(const QString& item) { return openItem<documents::DocumentList>(item); }
    documents::EntryForm* newDocument(const QString& item) {
        documents::DocumentList* list = openList(item);
        if (!list) return nullptr;
        list->ToolButton5->click();
        settle();
        documents::EntryForm* f = topLevel<documents::EntryForm>();
        if (f) activate(f);
        return f;
    }
    kit::ui::ScriptedPrompter prompts;
};

} // namespace fabtest
