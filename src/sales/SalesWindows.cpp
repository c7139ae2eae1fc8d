/*
 * Registers every sales window: the sales document print, the replacement-parts print on purchase
 * layouts, the windows of each sales family, and the summaries with the statement.
 */
#include "sales/SalesWindows.h"

#include "documents/DocumentList.h"
#include "documents/DocumentPrint.h"
#include "kit/report/Report.h"
#include "purchasing/PurchaseWindows.h"
#include "sales/SalesFamilies.h"
#include "sales/SalesPrint.h"
#include "sales/SalesSummaries.h"

namespace sales {

void registerSalesWindows() {
    documents::registerDocumentPrint(QStringLiteral("Tfrroutdetail"), &documentReport);
    // Replacement parts print on the purchase document layouts (purchasing registers them too).
    if (!documents::hasDocumentPrint(QStringLiteral("Tfrrin_mdetail")))
        documents::registerDocumentPrint(QStringLiteral("Tfrrin_mdetail"), [](const documents::DocumentPrintJob& job) {
            // The hasDocumentPrint check leaves an existing registration in place, so this lambda
            // is installed only if sales registers first; it turns the job into purchase datasets
            // and a purchase print description.
            return purchasing::layouts::documentReport(purchasing::printDatasets(job), purchasing::documentPrint(job));
        });
    // Each family from families() gets its list and document windows.
    for (const documents::Family* f : families()) documents::registerFamilyWindows(*f);
    registerSummaryWindows();
}

} // namespace sales
