#pragma once

namespace sales {

// Registers the lists of sales (销售单据, opened by "产品出库单" and the tool-bar button "产品出货")
// and sales returns (销售退货单据, "产品退货单") with the main window's openers, and the sales
// document print (Tfrroutdetail, Tfrroutdetail2) with the document frame.
void registerSalesWindows();

} // namespace sales
