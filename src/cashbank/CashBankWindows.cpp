/*
 * Hooks the money documents into the shared document machinery: one print builder under the name
 * Tfrrgetdetail, then the windows of all three families, then the summaries.
 */
#include "cashbank/CashBankWindows.h"

#include "cashbank/MoneyFamilies.h"
#include "cashbank/MoneyPrint.h"
#include "cashbank/MoneySummaries.h"
#include "documents/DocumentList.h"
#include "documents/DocumentPrint.h"
#include "kit/report/Report.h"

namespace cashbank {

namespace {
// Turns a print job into moneyReport's arguments; the job's lines, header and company pointers are
// dereferenced, so all three must be set.
std::unique_ptr<kit::report::Report> moneyDocument(const documents::DocumentPrintJob& job) {
    return moneyReport(job.family, *job.lines, *job.header, *job.company, job.op.name);
}
} // namespace

void registerCashBankWindows() {
    documents::registerDocumentPrint(QStringLiteral("Tfrrgetdetail"), &moneyDocument);
    for (const documents::Family* f : {&receipts(), &payments(), &transfers()}) documents::registerFamilyWindows(*f);
    registerMoneySummaries();
}

} // namespace cashbank
