/*
 * Connects purchasing's document families to the shared document frame. A print job from the frame
 * is turned into the purchase layouts' print settings and datasets, and the purchase document
 * print is registered under the name Tfrrin_mdetail next to the five families' windows.
 */
#include "purchasing/PurchaseWindows.h"

#include "documents/DocumentList.h"
#include "documents/DocumentPrint.h"
#include "kit/report/Report.h"
#include "purchasing/CartonFamilies.h"
#include "purchasing/PurchaseFamilies.h"
#include "purchasing/layouts/PurchaseLayouts.h"

namespace purchasing {

layouts::DocumentPrint documentPrint(const documents::DocumentPrintJob& job) {
    layouts::DocumentPrint p;
    p.priced = job.priced;
    p.documentName = job.family.print.titleSuffix;
    p.partnerCaption = job.family.print.partnerCaption;
    p.operatorName = job.op.name;
    p.operatorRights = job.op.role;
    // The two MoneyOnPrint enums have the same three values but are separate types, so each value
    // is mapped by hand; a value with no case here leaves p.money at its default, Shown.
    switch (job.family.print.money) {
    case documents::MoneyOnPrint::Shown: p.money = layouts::MoneyOnPrint::Shown; break;
    case documents::MoneyOnPrint::RoleA: p.money = layouts::MoneyOnPrint::RoleA; break;
    case documents::MoneyOnPrint::NoBalance: p.money = layouts::MoneyOnPrint::NoBalance; break;
    }
    return p;
}

layouts::PrintDatasets printDatasets(const documents::DocumentPrintJob& job) {
    // The last two slots are totals and partner, left null because the document layouts bind only
    // the lines, header and company.
    return {job.lines, job.header, job.company, nullptr, nullptr};
}

namespace {
// A document of a family that prints on the purchase document layouts (Tfrrin_mdetail and
// its quantity-only twin), with the family's title, partner caption and money rule.
std::unique_ptr<kit::report::Report> purchaseDocument(const documents::DocumentPrintJob& job) {
    return layouts::documentReport(printDatasets(job), documentPrint(job));
}
} // namespace

void registerPurchaseWindows() {
    documents::registerDocumentPrint(QStringLiteral("Tfrrin_mdetail"), &purchaseDocument);
    for (const documents::Family* f : {&orders(), &receipts(), &returns(), &cartonOrders(), &cartonReceipts()})
        documents::registerFamilyWindows(*f);
}

} // namespace purchasing
