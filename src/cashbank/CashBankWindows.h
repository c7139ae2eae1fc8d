#pragma once

namespace cashbank {

// Registers the lists of receipts (Tfrgetlist), payments (Tfrputlist) and transfers
// (Tfrtranlist), the cash/bank journal and the money summaries with the main window's openers,
// and the money print layout Tfrrgetdetail.
void registerCashBankWindows();

} // namespace cashbank
