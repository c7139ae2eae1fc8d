#pragma once

namespace sales {

// Registers the lists of sales (销售单据, opened by "产品出库单" and the tool-bar button "产品出货"),
// sales returns (销售退货单据, "产品退货单"), samples (送样单据, "客户送样单") and replacement parts
// (客户补配件单, "客户补样单") with the main window's openers, the sales document print
// (Tfrroutdetail, Tfrroutdetail2) with the document frame, and the four sales summaries and the
// customer statement ("客户汇总表").
void registerSalesWindows();

} // namespace sales
