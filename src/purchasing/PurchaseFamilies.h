#pragma once
// The three purchase families as descriptions of the document frame: purchase receipts
// (采购入料单, "03"), purchase returns (入库退料单, "07") and purchase orders (采购订货单, "17").
#include "documents/engine/Family.h"

namespace purchasing {

const documents::Family& receipts();   // in_mlist / in_mdetail
const documents::Family& returns();    // in_mbacklist / in_mbackdetail
const documents::Family& orders();     // dh_mlist / dh_mdetail

// The supplier as the partner of a purchasing family with its caller code: the supplier list,
// its captions and the texts of the lookup, post and reversal.
documents::PartnerSpec supplierPartner(int caller);

} // namespace purchasing
