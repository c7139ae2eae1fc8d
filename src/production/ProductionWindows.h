#pragma once

namespace production {

// Registers the production floor's windows with the main window's openers: the lists of
// material issues (生产领料单), returns (生产退料单据), semi-finished receipts and scrap (半成品入库单,
// 半成品报废单), their four summaries, the workshop WIP list (车间在产库存), and the document print
// on the production-floor layout (Tfrrout_mdetail) with the document frame.
void registerProductionWindows();

} // namespace production
