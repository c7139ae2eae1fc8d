#pragma once
// The summaries of purchasing: the purchase receipt summary (Tfrin_mtotal, "采购入库汇总表"),
// the purchase return summary (Tfrin_mbacktotal, "采购退料汇总表") and the supplier ledger
// (Tfrprovtotal, "供应商汇总帐") over purchase receipts, purchase returns and payments.
#include "documents/summary/LedgerWindow.h"
#include "documents/summary/SummaryWindow.h"

namespace purchasing {

documents::SummaryMember receiptSummary();
documents::SummaryMember returnSummary();

// The supplier ledger's description: receipts ("03") raise the balance, returns ("07") and
// payments ("28") lower it; a return's quantity and weight move to the return columns, a
// payment's money to the payment column; the opening row "上期结余" opens the period.
documents::LedgerSpec supplierLedgerSpec();
documents::LedgerMember supplierLedger();

// The carton ledger (Tfrpboxtotal, "纸箱汇总表") of one supplier, chosen by the name in its name
// box: posted carton receipt lines ("25", raising the balance) and payment lines ("28", lowering
// it, their money kept in the amount column), a running balance from the supplier's opening
// balance, no opening row: the first row of the period is relabelled "上期结余" instead.
documents::LedgerSpec cartonLedgerSpec();
documents::LedgerMember cartonLedger();

// Registers the summary and ledger windows with the main window's openers.
void registerSummaryWindows();

} // namespace purchasing
