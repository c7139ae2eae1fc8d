#pragma once
// Contains-searches ("%text%") that an index serves. Beside a large master table, each text
// column the lists search has a trigram full-text index "<table>_<column>_search" (the
// engine's FTS5 with the trigram tokenizer, rowids only), kept current by triggers on the
// table. A search
// keeps its LIKE condition, so it returns exactly the rows and the order the LIKE scan
// returns; where the text is long enough for trigrams and the index finds few candidates,
// the search adds a condition that narrows the rows to the index's candidates, so its cost
// does not grow with the table. Short or common texts keep the plain ordered LIKE scan.
#include "kit/db/Connection.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace kit::db {

// A master table and the text columns of it that contains-searches look in.
struct SearchIndexDef {
    QString table;
    QStringList columns;
};

// The name of a column's search index ("material_id_search").
QString searchIndexName(const QString& table, const QString& column);

// Creates the search indexes and their triggers that the file lacks and fills them from the
// rows already there, in one transaction; returns whether it created any. Indexes the file
// has already are left as they are.
bool createSearchIndexes(Connection& con, const QList<SearchIndexDef>& defs);

// Whether the file has a search index over the column.
bool hasSearchIndex(Connection& con, const QString& table, const QString& column);

// A condition to add to "column LIKE '%text%'" and its parameter.
struct SearchNarrowing {
    QString sql;       // "rowid IN (SELECT rowid FROM material_id_search WHERE material_id_search MATCH :p2)"
    Params params;     // the parameter of sql
};

// The narrowing for rows whose column contains text (its search term, SearchText.h), or
// nullopt where the LIKE scan serves better or alone is right: a term holding LIKE's wildcards
// "%" or "_", no index over the column, a term shorter than three characters, or a term too
// common in the table for the index to pay. The rows the narrowing keeps include every row whose column contains the text.
// param names the parameter the narrowing binds (":p2").
std::optional<SearchNarrowing> containsNarrowing(Connection& con, const QString& table, const QString& column,
                                                 const QString& text, const QString& param);

} // namespace kit::db
