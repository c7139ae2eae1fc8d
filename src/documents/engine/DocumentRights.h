#pragma once
// What an operator may do and see in a family's entry form and posted viewer, computed from
// the family's rights policy, the operator's data rights (permit7 change lines, permit8
// prices, post and print), his role code and the accounting switch. The windows show and
// hide their controls by it; the service checks it again before it writes.
#include "documents/engine/Family.h"
#include "documents/engine/Operator.h"

namespace documents {

// What the tables say about an operator at this moment.
struct RightsInput {
    bool admin = false;
    bool roleA = false;
    bool permit7 = true;
    bool permit8 = true;
    bool accounting = true;   // config.zwbj
};

struct EntryAccess {
    bool changeLines = true;      // add line, delete line, refresh and void
    bool quantityEditable = true; // quantity, weight and pieces-per-jin columns
    bool moneyColumns = true;     // price, amount, deduction, payment columns
    bool moneyBoxes = true;       // the money total boxes
    bool moneyCaptions = true;    // their captions
    bool accountBox = true;       // the cash/bank box and its caption
    bool postVisible = true;
    bool post = true;
    bool print = true;
    QStringList lockedColumns;    // grid columns the rights make read-only (permit7, the role rule)
};

struct ViewerAccess {
    bool money = true;     // money columns, boxes, captions and the account box
    bool print = true;
    bool reverse = true;
};

EntryAccess entryAccess(const Family& family, const RightsInput& in);
// The grid columns that an operator without permit7 may not change in a family's entry form.
QStringList permit7Columns(const Family& family);
ViewerAccess viewerAccess(const Family& family, const RightsInput& in);

// Reads permit7, permit8 and the role code of the operator's opcrl row (the role handed over
// serves only an operator without a row) and the accounting switch.
// An operator without a row holds no data right.
RightsInput readRights(kit::db::Connection& con, const Operator& op);

// The accounting switch zwbj of the options row (true when the row is missing).
bool accountingOn(kit::db::Connection& con);

// The warehouse right is the core's (app/core/WarehouseRights.h).

} // namespace documents
