/*
 * Resolves the program folder, which is the one set by setProgramDir, else the executable's
 * folder.
 */
#include "kit/sys/Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace kit {
namespace {
QString g_dir;
}

QString programDir() {
    // An empty set folder counts as unset, so setProgramDir with an empty string restores the
    // executable's folder.
    if (!g_dir.isEmpty()) return g_dir;
    return QCoreApplication::applicationDirPath();
}

void setProgramDir(const QString& dir) { g_dir = dir; }

QString programPath(const QString& relative) { return QDir(programDir()).filePath(relative); }

} // namespace kit
