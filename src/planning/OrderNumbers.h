#pragma once
// Customer-order numbers and production-order numbers, taken inside the caller's write
// transaction so that two workstations never hand out the same one.
//
// The nextno row "planlist" holds ten decimal digits: the two-digit year and month of the month
// it counts in, then a six-digit serial. An order number is that month, "J" and the last five
// digits of the serial (December 2026, serial 15: 2612J00015); the first order of a month takes
// serial 1 whatever the counter held. A month holds at most 100,000 numbers: the serial after
// 100,000 would repeat the five digits of an earlier order of the month and is refused.
// Production-order numbers are the order lines' numbers: the highest of the whole plandetail
// table plus one, zero-padded to ten digits.
#include "kit/db/Connection.h"

#include <QDate>
#include <QString>

namespace planning {

// The refusal when a month's order numbers are used up.
QString orderNumbersUsedUpText();   // "本月的定货单号已用完,不能再开新单！"

// Takes the next order number for `today`. kit::Error when the counter does not read as a
// decimal number of up to 10 digits (nothing is taken) or when the month's numbers are used
// up. Needs an open transaction.
QString takeOrderNumber(kit::db::Connection& con, const QDate& today);

// Gives a number back (a voided new order): the counter goes back to it only while it still
// stands right after it; when another workstation has taken the next one, the gap stays.
// Answers whether it went back. Needs an open transaction.
bool giveBackOrderNumber(kit::db::Connection& con, const QString& number);

// The next production-order number. Needs an open transaction (the caller inserts the line
// in it).
QString nextProductionOrderNumber(kit::db::Connection& con);

} // namespace planning
