#pragma once

namespace production {

// Registers the production floor's windows with the main window's openers: the lists of
// material issues (生产领料单), returns (生产退料单据), semi-finished receipts and scrap (半成品入库单,
// 半成品报废单), finished goods into stock (产品入库单据), rework (产品返工单据) and product scrap
// (产品报废单据), their seven summaries, the department ledger (部门汇总帐), the workshop WIP list
// (车间在产库存), and the document prints on the production-floor layout (Tfrrout_mdetail) and the
// finished-goods layout (Tfrrindetail) with the document frame.
void registerProductionWindows();

} // namespace production
