/*
 * Registers the production floor's windows. First comes the document print on layout
 * Tfrrout_mdetail, then the four material families' document windows, then openers for their four
 * summaries, and last the workshop WIP window. Document prints go through floorDocument, which
 * copies the job's datasets into the layout's print set. Summaries are built afresh from their
 * member function each time a window opens.
 */
#include "production/ProductionWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "documents/DocumentList.h"
#include "documents/DocumentPrint.h"
#include "kit/report/Report.h"
#include "production/FloorFamilies.h"
#include "production/FloorSummaries.h"
#include "production/WipWindows.h"
#include "production/layouts/FloorLayouts.h"

namespace production {

namespace {
// A document of a family that prints on the production-floor layout, with the family's title
// and partner caption; the family's own labels follow (the document frame sets them).
std::unique_ptr<kit::report::Report> floorDocument(const documents::DocumentPrintJob& job) {
    // Only lines, header and company are copied into the print set; no totals dataset is set here,
    // unlike the summary print.
    layouts::PrintDatasets d;
    d.lines = job.lines;
    d.header = job.header;
    d.company = job.company;
    // Title suffix and partner caption come from the job's family and the operator name from the
    // job, so one registration serves all four families.
    return layouts::documentReport(d, {job.family.print.titleSuffix, job.family.print.partnerCaption, job.op.name});
}
} // namespace

void registerProductionWindows() {
    // Every family whose print names Tfrrout_mdetail is routed to floorDocument through this
    // single entry.
    documents::registerDocumentPrint(QStringLiteral("Tfrrout_mdetail"), &floorDocument);
    for (const documents::Family* f : {&materialIssues(), &materialReturns(), &semiFinishedIn(), &semiFinishedScrap()})
        documents::registerFamilyWindows(*f);
    auto summary = [](documents::SummaryMember (*member)()) {
        return [member](QWidget*) -> QWidget* { return new documents::SummaryWindow(app::requireFrdm(), member()); };
    };
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrout_mtotal"), summary(&issueSummary));
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrout_mbacktotal"), summary(&returnSummary));
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrin_btotal"), summary(&semiFinishedInSummary));
    app::OpenerRegistry::addWindow(QStringLiteral("Tfrbh_btotal"), summary(&semiFinishedScrapSummary));
    // The WIP window's own registration is kept in WipWindows and runs after the family and
    // summary openers are added.
    registerWipWindow();
}

} // namespace production
