#pragma once
// The department ledger (部门汇总帐, Tfrbrantotal): every posted, not reversed line of one
// department (workshop) from the seven production-floor and finished-goods line tables, filed
// by date, type code and item, each document type's quantity (and, for material issues and
// returns, its weight) in a column of its own; no money, no running balance, no opening row.
// A member of the partner-ledger frame (documents::LedgerWindow).
#include "documents/engine/Ledger.h"
#include "documents/summary/LedgerWindow.h"

namespace production {

// Where each source puts its figures (ledger column <- line column; unnamed columns hold 0):
//   finished goods in   indetail        sl <- sl
//   product scrap       bhdetail        rest <- sl
//   rework              inbackdetail    js <- sl
//   material issue      out_mdetail     ss <- ss, sl_s <- sl
//   material return     out_mbackdetail sl_j <- ss, dj_n <- sl
//   semi-finished in    in_bdetail      amount <- sl
//   semi-finished scrap bh_bdetail      deduck <- sl
// and every source its own amount, deduck and rest where the column is not taken (those
// columns of these lines hold 0).
documents::LedgerSpec departmentLedgerSpec();
documents::LedgerMember departmentLedger();

} // namespace production
