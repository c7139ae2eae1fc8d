/*
 * Registers the issue, receipt and scrap family windows, then the processor stock list through the
 * production floor's work-in-progress registration.
 */
#include "outsourcing/OutsourcingWindows.h"

#include "documents/DocumentList.h"
#include "outsourcing/OutsourcingFamilies.h"
#include "outsourcing/ProcessorStock.h"

namespace outsourcing {

void registerOutsourcingWindows() {
    for (const documents::Family* f : {&issues(), &receipts(), &scraps()}) documents::registerFamilyWindows(*f);
    production::registerWipWindow(processorStockWindows());
}

} // namespace outsourcing
