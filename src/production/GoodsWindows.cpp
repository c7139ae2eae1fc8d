/*
 * Registers the goods families' document windows and adds opener entries for their three summaries
 * and the department ledger. Each entry builds its window on the data module that app::requireFrdm
 * returns when the window opens.
 */
#include "production/GoodsWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "documents/DocumentList.h"
#include "documents/summary/LedgerWindow.h"
#include "documents/summary/SummaryWindow.h"
#include "production/DepartmentLedger.h"
#include "production/GoodsFamilies.h"
#include "production/GoodsSummaries.h"

namespace production {

void registerGoodsWindows() {
    for (const documents::Family* f : {&goodsIn(), &rework(), &goodsScrap()}) documents::registerFamilyWindows(*f);
    // Wraps a member function in an opener. The function runs again on every open, so each window
    // gets a freshly built SummaryMember.
    auto summary = [](documents::SummaryMember (*member)()) {
        return [member](QWidget*) -> QWidget* { return new documents::SummaryWindow(app::requireFrdm(), member()); };
    };
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrintotal"), summary(&goodsInSummary));
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrinbacktotal"), summary(&reworkSummary));
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrbhtotal"), summary(&goodsScrapSummary));
    // Unlike the summaries, this window is a ledger fed by departmentLedger(), not a summary
    // member.
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrbrantotal"), [](QWidget*) -> QWidget* {
        return new documents::LedgerWindow(app::requireFrdm(), departmentLedger());
    });
}

} // namespace production
