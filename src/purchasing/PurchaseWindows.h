#pragma once

namespace purchasing {

// Registers the lists of purchase orders (采购订货单), purchase receipts (采购入料单) and
// purchase returns (采购退料单) with the main window's openers.
void registerPurchaseWindows();

} // namespace purchasing
