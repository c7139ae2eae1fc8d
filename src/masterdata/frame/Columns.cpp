/*
 * Reads or writes fields of a dataset's current row by column names given as Latin-1 literals in
 * the code. setColumns sets each pair in order and never posts.
 */
#include "masterdata/frame/Columns.h"

#include "kit/db/Dataset.h"

namespace masterdata {

QString textOf(const kit::db::Dataset& ds, const char* column) {
    return ds.fieldByName(QString::fromLatin1(column)).asString();
}

double numberOf(const kit::db::Dataset& ds, const char* column) {
    return ds.fieldByName(QString::fromLatin1(column)).asFloat();
}

void setColumns(kit::db::Dataset& ds, ColumnValues values) {
    for (const auto& [column, value] : values) ds.fieldByName(QString::fromLatin1(column)).setValue(value);
}

} // namespace masterdata
