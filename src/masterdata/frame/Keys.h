#pragma once
// Keys of the master tables: the last key in key order plus one, zero-padded on the left.
#include "kit/db/Connection.h"

#include <QString>

namespace masterdata {

// The key n as text of width characters ("0000000001").
QString padKey(qint64 n, int width);
// The next key of table (column intno): the last key in key order read as a decimal number
// plus one, 1 for an empty table. A last key that is no decimal number throws kit::ConvertError.
QString nextKey(kit::db::Connection& con, const QString& table, int width);

} // namespace masterdata

namespace masterdata {

// Whether another row of table holds value in column, compared exactly (letter case counts);
// exceptKey leaves out the row of that intno (the row being modified). Table and column come
// from the code.
bool valueTaken(kit::db::Connection& con, const QString& table, const QString& column, const QString& value,
                const QString& exceptKey = QString());

} // namespace masterdata
