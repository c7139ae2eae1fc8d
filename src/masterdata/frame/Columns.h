#pragma once
// Reading and writing the columns of a dataset's current row by name (names from the code).
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace kit::db {
class Dataset;
}

namespace masterdata {

using ColumnValues = std::initializer_list<std::pair<const char*, QVariant>>;

QString textOf(const kit::db::Dataset& ds, const char* column);
double numberOf(const kit::db::Dataset& ds, const char* column);
// Sets columns of the current row, which is being edited or inserted.
void setColumns(kit::db::Dataset& ds, ColumnValues values);

} // namespace masterdata
