#pragma once
// The Chinese order of names: pinyin order as the zh_CN collator gives it (ICU's rules, the
// ones QCollator uses), Latin letters and digits before Chinese characters. SQLite compares
// texts by character code, so a list ordered by a name is ordered by a sort key kept beside
// the name: a BLOB column whose plain byte order is the name order. Indexes on such columns
// need nothing of this program, so the standard sqlite3 tool still checks and reads the file.
// The key is written by triggers that call the SQL function namekey(text), which every
// connection of this program registers.
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace kit::db {

// The sort key of a text: byte order of keys is the Chinese order of the texts.
QByteArray nameSortKey(const QString& text);
// Compares two texts in the Chinese order (<0, 0, >0).
int compareNames(const QString& a, const QString& b);

// Registers the SQL function namekey(text) → BLOB on a connection.
void registerNameKey(sqlite3* db);

} // namespace kit::db
