#pragma once
// The summaries of the finished-goods families as members of the summary-window frame: the
// finished-goods receipts (Tfrintotal "产品入库汇总表"), rework (Tfrinbacktotal "产品返工汇总表")
// and product scrap (Tfrbhtotal "产品报废汇总表"). Each totals quantity and cartons of the
// period's posted, not reversed lines, for every workshop and product or for one of each, lists
// them by date or one row per product, and prints on Tfrrintotal (the scrap with its own title)
// or Tfrrinbacktotal. No rights and no switch act on them.
#include "documents/summary/SummaryWindow.h"

namespace production {

documents::SummaryMember goodsInSummary();     // indetail
documents::SummaryMember reworkSummary();      // inbackdetail
documents::SummaryMember goodsScrapSummary();  // bhdetail

} // namespace production
