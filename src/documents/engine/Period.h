#pragma once
// The period of the summaries and ledgers: one row of dateconfig (ksdate, jsdate), shared by
// every workstation, so the period last run anywhere is the one the next window opens with.
#include "kit/db/Connection.h"

#include <QDate>

namespace documents {

struct Period {
    QDate start;
    QDate end;
};

// The period last used (invalid dates where the row holds none, or there is no row).
Period readPeriod(kit::db::Connection& con);
// Stores the period in the dateconfig row (adds the row when the file has none).
void savePeriod(kit::db::Connection& con, const Period& period);

} // namespace documents
