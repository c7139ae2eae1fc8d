#pragma once
// Outsourced processing as descriptions of the document frame, each with a processor (a row
// of provider) as its partner, materials as its items and the assembly mark:
//   - outsourcing issue (加工领料单, "18"): material out of stock with the stock question, the
//     hidden issue status stamped into every line, the processor's stock up by the issue
//     look-up; its lines are the issue-line references ("领料流水号") that receipts and scraps
//     settle, and it cannot be reversed once any of them is;
//   - outsourcing receipt (加工回收单, "19"): the processing fee into the processor's account,
//     payments out of the cash/bank account, goods into stock (mould lines counted in moulds),
//     the issue lines named credited with the quantity received, the processor's stock of
//     the item (assembly lines) and of its formula's components received back; the formula
//     breakdown, the mould captions, the data rights permit7 and permit8;
//   - outsourcing scrap (外加工报废单, "20"): no stock and no money; the issue lines named
//     credited with the quantity scrapped, the processor's stock as the receipt's.
// The receipt and the scrap name an issue line through their "领料流水号" entry. The issue and
// the scrap print on the production-floor layout Tfrrout_mdetail, the receipt on the purchase
// layouts Tfrrin_mdetail / Tfrrin_mdetail2.
#include "documents/engine/Family.h"

namespace outsourcing {

const documents::Family& issues();     // out_wlist / out_wdetail
const documents::Family& receipts();   // in_wlist / in_wdetail
const documents::Family& scraps();     // bh_wlist / bh_wdetail

} // namespace outsourcing
