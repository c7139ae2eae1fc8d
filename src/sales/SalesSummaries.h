#pragma once
// The summaries of the sales families and the customer statement, as members of the summary
// and ledger frames:
//   - the sale summary (Tfrouttotal, "销售汇总表"), the return summary (Tfroutbacktotal,
//     "销售退货汇表"), the sample summary (Tfrout_stotal, "送样汇总表") and the replacement-parts
//     summary (Tfrout_btotal, "客户补样汇总表"): the journal of a period's posted, not reversed
//     lines and their sums (the sixth sum gross profit sl*(dj_n-dj_w), the return's the
//     quantity again), or one summed row per item; the sale and return summaries also filter
//     by currency, and leaving their customer box takes that customer's currency;
//   - the customer statement (Tfrcusttotal, "客户汇总表"): every posted, not reversed line of one
//     customer from sales, replacement parts, samples, returns and receipts, by date, the
//     returns in the return columns with their amount below zero, the receipts' money in the
//     payment column, a running receivable from the customer's opening balance, the opening
//     row "上期结余" before the period's rows.
#include "documents/summary/LedgerWindow.h"
#include "documents/summary/SummaryWindow.h"

namespace sales {

documents::SummaryMember saleSummary();
documents::SummaryMember returnSummary();
documents::SummaryMember sampleSummary();
documents::SummaryMember replacementSummary();

documents::LedgerSpec statementSpec();
documents::LedgerMember customerStatement();

// Registers the four summaries and the statement with the main window's openers.
void registerSummaryWindows();

} // namespace sales
