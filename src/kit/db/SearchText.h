#pragma once
// What the search boxes of the lists take: no more characters than the searched column holds,
// and no NUL character (the engine would end the pattern there and find the wrong rows).
#include "kit/db/Connection.h"

#include <QString>

namespace kit::db {

// A typed search text as it is searched for: NUL characters removed, blanks around it trimmed.
QString searchTerm(const QString& text);
// The most characters a search box takes for a column: the column's width (VARCHAR(n)), 255
// for a column without one.
int searchWidth(Connection& con, const QString& table, const QString& column);

} // namespace kit::db
