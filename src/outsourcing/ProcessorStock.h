#pragma once
// The stock held at outside processors (外加工厂库存, custtotalw): what each processor holds of
// each material, rows of the document line layout keyed by processor (customerintno) and
// material (spintno). sl and ss are the quantity and weight issued, sl_j and js the quantity
// and weight received back or scrapped there; dj_n = sl - sl_j and amount = ss - js are written
// by the list's refresh only. The outsourcing posts keep it with the work-in-progress effects
// of the production floor on this table (production/WipEffects.h): the issue by its issue
// look-up (processor, type "18", material) appending rows marked "比较", the receipt and the
// scrap by the item look-up (the processor's oldest row of the material) for the item itself
// on assembly lines and for the components of its formula; what each posted line moved is
// recorded and the reversal gives exactly that back.
//
// Its list (Tfrcustotalw), correction window (Tfrcustotalwedit "修改外加工厂库存") and print
// (Tfrrcustotalw) are the held-stock windows of the production floor, described for processors.
#include "production/WipWindows.h"

namespace outsourcing {

const production::HeldStock& processorStock();
const production::HeldStockWindows& processorStockWindows();

} // namespace outsourcing
