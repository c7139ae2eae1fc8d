#pragma once
// The material side of the production floor as descriptions of the document frame, each
// with a department as its partner, materials as its items, a required status and the
// assembly mark:
//   - material issue (生产领料单, "04"): stock out with the stock question, the department's
//     work in progress up by the issue look-up; the calculation-order fill;
//   - material return (生产退料单, "08"): stock in, the department's work in progress down
//     by the item look-up;
//   - semi-finished parts in (半成品入库单, "13"): stock in, the work in progress of the
//     part itself (assembly mark) and of its formula's components consumed; the formula
//     breakdown;
//   - semi-finished scrap (半成品报废单, "35"): the same consumption without stock.
// All four print on the production-floor document layout Tfrrout_mdetail.
#include "documents/engine/Family.h"

namespace production {

// "配方明细表" of a semi-finished document's forms (the outsourcing receipt's too): the entry
// form refreshes first; the breakdown of the document's lines into mddetail, then the usage
// view over it (modal). Nothing without a current line with its number.
void formulaBreakdown(documents::DocumentForm& form);

const documents::Family& materialIssues();     // out_mlist / out_mdetail
const documents::Family& materialReturns();    // out_mbacklist / out_mbackdetail
const documents::Family& semiFinishedIn();     // in_blist / in_bdetail
const documents::Family& semiFinishedScrap();  // bh_blist / bh_bdetail

} // namespace production
