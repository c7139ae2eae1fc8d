#pragma once
#include "documents/DocumentPrint.h"
#include "purchasing/layouts/PurchaseLayouts.h"

namespace purchasing {

// Registers the lists of purchase orders (采购订货单), purchase receipts (采购入料单),
// purchase returns (采购退料单), carton orders (纸箱订货单) and carton receipts (纸箱收货单) with
// the main window's openers, and the document print on the purchase document layouts
// (Tfrrin_mdetail, Tfrrin_mdetail2) with the document frame.
void registerPurchaseWindows();

// The print settings of a family's document as the document layouts take them: the layout the
// accounting switch chose, the family's title, partner caption and money rule, the operator as
// maker. Other subsystems print their own layout pair through it (layouts::DocumentPrint::layout).
layouts::DocumentPrint documentPrint(const documents::DocumentPrintJob& job);
// The datasets of the job by the names the document layouts bind to.
layouts::PrintDatasets printDatasets(const documents::DocumentPrintJob& job);

} // namespace purchasing
