#pragma once
// Rowids that are never handed out twice. SQLite gives a new row the highest rowid plus one,
// so the rowid of a deleted newest row comes back with the next insert. A table whose rows
// other workstations know by their rowid (the documents a form works on, their lines) takes the
// rowids of its new rows from here: above every rowid the table had since, the highest one
// kept per table in the table rowidmark, inside the caller's write transaction.
#include "kit/db/Connection.h"

namespace kit::db {

// A rowid for a new row of the table that no row of it ever had. Needs an open transaction
// (the caller inserts the row in it).
qint64 freshRowid(Connection& con, const QString& table);
// Remembers that the table had a row with this rowid (a row about to be deleted), so that it
// is not handed out again. Needs an open transaction.
void rememberRowid(Connection& con, const QString& table, qint64 rowid);

} // namespace kit::db
