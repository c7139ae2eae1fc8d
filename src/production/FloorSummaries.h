#pragma once
// The four summaries of the production floor's material documents, members of the summary
// frame: material issued (Tfrout_mtotal "生产领料汇总表"), returned (Tfrout_mbacktotal
// "生产退料汇总表"), semi-finished parts taken in (Tfrin_btotal "半成品入库汇总表") and scrapped
// (Tfrbh_btotal "半成品报废汇总表"). They total quantity and weight by workshop and material,
// hide nothing for any operator and print on Tfrrout_mtotal.
#include "documents/summary/SummaryWindow.h"

namespace production {

documents::SummaryMember issueSummary();
documents::SummaryMember returnSummary();
documents::SummaryMember semiFinishedInSummary();
documents::SummaryMember semiFinishedScrapSummary();

} // namespace production
