#pragma once
// Running SQL scripts (the schema and delivered rows kept as resources) and giving each
// connection private copies of the scratch tables.
#include "kit/db/Connection.h"

#include <QStringList>

namespace kit::db {

// Splits a script into statements at the semicolons that end one (outside quotes, comments
// and trigger bodies); comments are dropped.
QStringList splitStatements(const QString& script);
// Runs every statement of a script file (a path or a ":/" resource). Throws kit::DatabaseError.
void runScript(Connection& con, const QString& path);
// Creates, for each named table of the file, a TEMP table of the same layout on this
// connection: it shadows the shared one, so summaries running on two workstations at
// once do not mix their rows.
void createTempShadows(Connection& con, const QStringList& tables);

} // namespace kit::db

namespace kit::db {
// Makes the schema scripts compiled into the kit library reachable as ":/db/...".
void initResources();
}
