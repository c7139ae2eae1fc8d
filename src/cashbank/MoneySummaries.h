#pragma once
// The summaries of cash and bank: the journal of one cash or bank account (Tfrbanktotal,
// "现金银行流水帐") over every posted line that moved its money, and the summaries of the three
// money families (Tfrgettotal "收款汇总表", Tfrputtotal "付款汇总表", Tfrtrantotal "银行转帐汇总表").
#include "documents/summary/LedgerWindow.h"
#include "documents/summary/SummaryWindow.h"

namespace cashbank {

// The summaries of receipts, payments and transfers: one "刷新" listing the period's posted lines
// by date with their totals, the partner looked up by code when the code box is left. The
// totals and the lines filter through different boxes: receipts' totals by the partner's name
// and lines by its code, payments' and transfers' the other way round. Receipts and payments
// print through Tfrrgettotal; transfers have no print.
documents::SummaryMember receiptSummary();
documents::SummaryMember paymentSummary();
documents::SummaryMember transferSummary();

// The journal's description: the lines that paid money into or out of the account from ten
// families (sales, sales returns, samples and replacement parts by their account bankid;
// purchase receipts, purchase returns and outsourcing receipts likewise; receipts, payments and
// transfers by the account of their line sphh; the money a transfer brings in by its receiving
// account customerintno, filed as "ZZ"), each brought to money in (amount) and money out (pay),
// with a running balance from the account's opening balance after an opening row "上期结转".
documents::LedgerSpec journalSpec();
documents::LedgerMember journal();

// Registers the journal and the three summaries with the main window's openers.
void registerMoneySummaries();

} // namespace cashbank
