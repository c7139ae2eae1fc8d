#pragma once
// The goods side of the production floor as descriptions of the document frame, each with a
// department as its partner, products as its items (picked, not typed), cartons times pieces
// per carton as the line quantity, no money and no data rights, printed on Tfrrindetail:
//   - finished goods into stock (产品入仓单, "02"): product stock and its receipt counters up,
//     the production order's received quantity up, the department's work in progress consumed
//     by the product's formula; the reversal refuses when the stock is short;
//   - rework (产品返工单, "06"): the inverse; the post refuses when the stock is short;
//   - product scrap (产品报废单, "36"): only the work in progress consumed; its lines taken from
//     production orders (by number, by customer order, or through the production-order picker).
#include "documents/engine/Family.h"

namespace production {

const documents::Family& goodsIn();      // inlist / indetail
const documents::Family& rework();       // inbacklist / inbackdetail
const documents::Family& goodsScrap();   // bhlist / bhdetail

} // namespace production
