#pragma once
// Field types of the data layer and the reading of stored values into them: the declared
// column type names the field type, and a stored value becomes the field's value in one
// conversion, straight from the engine's own types.
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace kit::db {

enum class FieldType { Text, Memo, Double, Integer, Bool, Date, DateTime, Blob };

// The field type of a declared column type ("VARCHAR(10)", "DOUBLE", "DATE", "BOOLEAN" ...),
// with the width of a text type (0: none).
FieldType typeFromDecl(const QString& decl, int* width);

// The value of a column of the statement's current row as a field of that type holds it:
// numbers as double or qint64, yes/no as bool, ISO dates as QDate and QDateTime, texts as
// QString; a stored NULL (and a date that is none) gives an invalid QVariant.
QVariant columnValue(sqlite3_stmt* statement, int column, FieldType type);
// The value as the engine holds it (qint64, double, QString, QByteArray); a stored NULL gives
// a null QString variant.
QVariant columnNatural(sqlite3_stmt* statement, int column);
// The field type a stored value shows when its column has no declared type.
FieldType typeOfValue(sqlite3_stmt* statement, int column);

// The text of a field value (dates in the short date format, numbers plain, "True"/"False").
QString plainText(FieldType type, const QVariant& value);

} // namespace kit::db
