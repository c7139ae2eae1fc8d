#pragma once
// The three families of money documents on the document frame: receipts from customers
// (收款单, "24", getlist/getdetail), payments to suppliers and processors (付款单, "28",
// putlist/putdetail) and transfers between cash/bank accounts (转帐单, "37",
// tranlist/trandetail). Their lines are cash/bank accounts after the carried-forward line
// "上期结转", which holds the partner's (or the receiving account's) balance before the
// document.
#include "documents/engine/Family.h"

namespace cashbank {

const documents::Family& receipts();    // Tfrgetlist, Tfrgetdetail, Tfrfgetdetail
const documents::Family& payments();    // Tfrputlist, Tfrputdetail, Tfrfputdetail
const documents::Family& transfers();   // Tfrtranlist, Tfrtrandetail, Tfrftrandetail

// "该功能暂时不能执行，请重新操作！": what the receipt form shows after a refusal or failure.
QString receiptFailureText();

// The find of a money list for a search kind and text (the lists' own rules: the number padded
// to 10, the partner name anywhere (receipts) or at the start, the remark at the start).
documents::ListFind moneyFind(const documents::Family& family, const QString& mode, const QString& text);

} // namespace cashbank
