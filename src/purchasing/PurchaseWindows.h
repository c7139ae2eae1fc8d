#pragma once

namespace purchasing {

// Registers the lists of purchase orders (采购订货单), purchase receipts (采购入料单),
// purchase returns (采购退料单), carton orders (纸箱订货单) and carton receipts (纸箱收货单) with
// the main window's openers, and the document print on the purchase document layouts
// (Tfrrin_mdetail, Tfrrin_mdetail2) with the document frame.
void registerPurchaseWindows();

} // namespace purchasing
