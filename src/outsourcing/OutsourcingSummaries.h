#pragma once
// The summaries of outsourced processing: the issue, receipt and scrap summaries (Tfrout_wtotal
// "外加工领料汇总表", Tfrin_wtotal "外加工回收汇总表", Tfrbh_wtotal "外加工报废汇总表") and the
// processor ledger (Tfrwrovtotal, "外加工厂汇总") over outsourcing issues, receipts, scraps and
// payments.
#include "documents/summary/LedgerWindow.h"
#include "documents/summary/SummaryWindow.h"

namespace outsourcing {

// The summaries of one family filtered by processor, material and 规格 (size), grouped per
// material and 规格 (size). The receipt summary also sums moulds and money, hides money as
// the operator's rights and the accounting switch say and shows moulds with "自动机回收"
// ticked; the issue and scrap summaries show and print quantities only.
documents::SummaryMember issueSummary();
documents::SummaryMember receiptSummary();
documents::SummaryMember scrapSummary();

// The processor ledger's description: the posted lines of one processor from the issues
// ("18"), receipts ("19"), scraps ("20") and payments ("28"), every date; the lines of one
// document name and one item summed into one row, whatever their dates, at the place and date
// of the first of them; receipts raise the balance by fee less deduction and payment, the
// other rows lower it by their money (a payment's money moved to the payment column); what was
// received or scrapped moved to the receipt columns; the opening row "上期结余" opens the period.
documents::LedgerSpec processorLedgerSpec();
documents::LedgerMember processorLedger();

// Registers the summaries and the ledger with the main window's openers.
void registerOutsourcingSummaries();

} // namespace outsourcing
