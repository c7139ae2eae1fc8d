#pragma once
// Driving the money windows as an operator does: the lists opened from the main window's
// openers, the entry forms and viewers they open, the account and partner lists as pickers.
#include "../documents/document_driver.h"
#include "../kit/ui/reported.h"
#include "money_fixture.h"

#include "app/Openers.h"
#include "cashbank/CashBankWindows.h"
#include "documents/DocumentList.h"
#include "documents/EntryForm.h"
#include "documents/PostedViewer.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/partners/PartnerWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace fabtest {

class MoneyWindowTest : public MoneyTest, public DocumentDriver {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        uitest::g_reported.clear();
        kit::setErrorHandler(uitest::record);
        showMainWindow([] {
            cashbank::registerCashBankWindows();
            masterdata::partners::registerPartnerWindows();
        });
    }
    void TearDown() override {
        kit::setErrorHandler(nullptr);
        closeMainWindow();
        MoneyTest::TearDown();
    }
    // The numbers of the rows the list shows, in order.
    QStringList listed() { return numbersOf(*dm().AQoutlist); }
    static QStringList reported() {
        QStringList out;
        for (const uitest::Reported& r : uitest::g_reported) out << r.type + ": " + r.message;
        return out;
    }
    kit::ui::ScriptedPrompter prompts;
};

} // namespace fabtest
