#pragma once
// The program folder: the database, pictures, backups and settings live beside the program.
#include <QString>

namespace kit {

// The folder of the program file, or the one set for tests.
QString programDir();
void setProgramDir(const QString& dir);
// A path below the program folder.
QString programPath(const QString& relative);

} // namespace kit
