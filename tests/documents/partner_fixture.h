#pragma once
// A plant with one partner of each kind for the entry forms of every subsystem: a customer
// owing 350, a supplier and processor owed 800, a department and a bank account holding 1200,
// with the document lists of purchasing, the production floor, sales, outsourcing and cash and
// bank opened from the main window's openers and the master lists that serve them as pickers.
#include "document_driver.h"
#include "fixture.h"

#include "cashbank/CashBankWindows.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/products/ProductWindows.h"
#include "outsourcing/OutsourcingWindows.h"
#include "production/ProductionWindows.h"
#include "purchasing/PurchaseWindows.h"
#include "sales/SalesWindows.h"

#include <QTest>
#include <functional>

namespace fabtest {

class PartnerPlantTest : public DocumentTest, public DocumentDriver {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        con().execRaw("INSERT INTO customer (intno, id, name, persondeal, tel, hbzl, balance) "
                      "VALUES ('000002', 'C02', '星河玩具', '陈小姐', '0769-2222', 'RMB', 350)");
        con().execRaw("INSERT INTO provider (intno, id, name, persondeal, tel, balance) "
                      "VALUES ('0000000002', 'P02', '永利加工', '张先生', '0769-3333', 800)");
        con().execRaw("INSERT INTO branch (intno, id, name, persondeal) VALUES ('0000000002', 'D02', '装配车间', '刘主任')");
        con().execRaw("INSERT INTO bank (intno, id, name, hbzl, persondeal, balance) "
                      "VALUES ('0000000002', 'B02', '建设银行', 'RMB', '周会计', 1200)");
        showMainWindow([] {
            purchasing::registerPurchaseWindows();
            production::registerProductionWindows();
            sales::registerSalesWindows();
            outsourcing::registerOutsourcingWindows();
            cashbank::registerCashBankWindows();
            masterdata::registerMaterialWindows();
            masterdata::registerProductWindows();
            masterdata::partners::registerPartnerWindows();
        });
    }
    void TearDown() override {
        closeMainWindow();
        DocumentTest::TearDown();
    }

    // How the operator opens the partner list from the code box.
    enum class Opens { Button, DoubleClick, Click };
    static void openPartnerList(documents::EntryForm* form, Opens how) {
        switch (how) {
        case Opens::Button: QTest::mouseClick(form->SpeedButton1, Qt::LeftButton); break;
        case Opens::DoubleClick: QTest::mouseDClick(form->Edit2, Qt::LeftButton); break;
        case Opens::Click: QTest::mouseClick(form->Edit2, Qt::LeftButton); break;
        }
    }

    // One family's partner pick: the list opened from its form, the partner chosen, what the
    // form and its document hold once the code box is left.
    struct PartnerCase {
        const char* item;         // the menu item of the family's list
        Opens opens;
        const char* list;         // the partner list that opens
        int caller;               // its caller code
        const char* code;         // the partner chosen
        const char* name;         // 名称 after the look-up
        const char* contact;      // 联系人 after it; nullptr: the form has none
        const char* balance;      // 上期结余 (Edit7) after it; nullptr: the look-up takes no balance
        bool firstLineRest;       // the first line (the carried-forward line where there is one) starts at the balance
    };

    kit::ui::ScriptedPrompter prompts;
};

} // namespace fabtest
