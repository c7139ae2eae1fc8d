#pragma once
// Driving the money windows as an operator does: the lists opened from the main window's
// openers, the entry forms and viewers they open, the account and partner lists as pickers.
#include "../common/window_driver.h"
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

class MoneyWindowTest : public MoneyTest, public WindowDriver {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        app::OpenerRegistry::clear();
        cashbank::registerCashBankWindows();
        masterdata::partners::registerPartnerWindows();
        uitest::g_reported.clear();
        kit::setErrorHandler(uitest::record);
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->show();
    }
    void TearDown() override {
        deleteOpenWindows(mainWindow_.get());
        mainWindow_.reset();
        kit::setErrorHandler(nullptr);
        app::OpenerRegistry::clear();
        MoneyTest::TearDown();
    }
    documents::DocumentList* openList(const QString& item) {
        QWidget* w = app::runOpener(item, mainWindow_.get());
        settle();
        auto* list = qobject_cast<documents::DocumentList*>(w);
        if (list) activate(list);
        return list;
    }
    // The numbers of the rows the list shows, in order.
    QStringList listed() {
        kit::db::Dataset& ds = *dm().AQoutlist;
        QStringList out;
        if (!ds.isOpen()) return out;
        const int at = ds.current();
        for (int i = 0; i < ds.recordCount(); ++i) {
            ds.moveTo(i);
            out << ds.fieldByName("intno").asString();
        }
        if (at >= 0) ds.moveTo(at);
        return out;
    }
    static QStringList reported() {
        QStringList out;
        for (const uitest::Reported& r : uitest::g_reported) out << r.type + ": " + r.message;
        return out;
    }
    kit::ui::ScriptedPrompter prompts;
    std::unique_ptr<QWidget> mainWindow_;
};

} // namespace fabtest
