#include "sales/SalesWindows.h"

#include "documents/DocumentList.h"
#include "documents/DocumentPrint.h"
#include "kit/report/Report.h"
#include "sales/SalesFamilies.h"
#include "sales/SalesPrint.h"
#include "sales/SalesSummaries.h"

namespace sales {

void registerSalesWindows() {
    documents::registerDocumentPrint(QStringLiteral("Tfrroutdetail"), &documentReport);
    for (const documents::Family* f : families()) documents::registerFamilyWindows(*f);
    registerSummaryWindows();
}

} // namespace sales
