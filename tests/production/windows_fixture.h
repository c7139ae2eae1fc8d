#pragma once
// The production floor's windows as an operator opens them: the floor's windows, the material,
// product and partner lists registered with a main window; a document list opened by its menu
// item, a new document from it and a posted one in its viewer (the document driver's).
#include "../documents/document_driver.h"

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
class FloorWindows : public Base, public DocumentDriver {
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
    kit::ui::ScriptedPrompter prompts;
};

} // namespace fabtest
