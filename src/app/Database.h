#pragma once
// Creating a new database file with its tables and delivered rows, and bringing the files
// of older versions up to the current layout.
#include "kit/db/Connection.h"
#include "kit/db/DatabaseFile.h"
#include "kit/db/SearchIndex.h"

#include <QDate>
#include <QString>

namespace app {

// The database file beside the program: works/zqdb.mdb.
QString databasePath();

// Creates the tables and delivered rows in an empty database (one transaction).
void createDatabase(kit::db::Connection& con, const QDate& today = QDate::currentDate());
// Whether start-up makes a new database: only when no file of that name exists. An existing
// file, even an empty one, is never written over.
bool databaseIsNew(const QString& path);

// The tables that make a file a database of this system: the options row, the operators and
// the document counters, each with the columns named.
const QList<kit::db::RequiredTable>& systemTables();

// Removes the work files that copies killed halfway left in the program's folders: the
// program folder, works, bak, the daily backup folders and the annual ones with their works.
int removeLeftoverWorkFiles();

// Counter text of a month: two-digit year and month followed by "000001".
QString counterStart(const QDate& date);
// The header tables that have a document number counter in nextno.
const QStringList& numberedTables();

// The upgrade steps of older files. Each runs only when its table lacks its columns, as
// one transaction; returns whether it ran.
bool upgradeSplashFlag(kit::db::Connection& con);
bool upgradeModuleSwitches(kit::db::Connection& con);
bool upgradeMaterialCounters(kit::db::Connection& con);
// The tables of the schema that a file made before them lacks (tables of the program's own,
// such as the record of what posted lines moved), created in one transaction; returns whether
// any was missing. Runs before upgradeIndexes, which then gives them their indexes.
bool upgradeTables(kit::db::Connection& con);
// The indexes of the schema that a file made before them lacks, created in one transaction;
// returns whether any was missing.
bool upgradeIndexes(kit::db::Connection& con);
// The stocktaking figures of each material (weight difference deduck_w, stock value amount_s)
// and product (quantity difference deduck, stock value amount_s), kept apart from the opening
// value rest.
bool upgradeStockFigures(kit::db::Connection& con);

// Names that lists and reports order by get a sort key beside them (a BLOB column whose byte
// order is the Chinese name order, kit/db/NameOrder.h), kept by triggers on every write and
// served by an index. Lists order by the key column in place of the name.
struct NameKey {
    QString table;
    QString column;    // the name
    QString key;       // its sort key
    QString indexed;   // the index's columns
};
const QList<NameKey>& nameKeys();
// Adds the missing key columns with their keys, indexes and triggers; true when a column was
// added. A new database gets them the same way.
bool upgradeNameKeys(kit::db::Connection& con);
// The large master tables whose lists search inside their texts, with the columns searched:
// each has a trigram search index kept by triggers (materials, products, customers, suppliers).
const QList<kit::db::SearchIndexDef>& searchIndexes();
// Adds the search indexes (and their triggers) that a file lacks, filled from its rows, as
// one transaction; returns whether it ran.
bool upgradeSearchIndexes(kit::db::Connection& con);

} // namespace app
