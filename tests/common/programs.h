#pragma once
// Running a helper program of the system (pdftotext, pdftoppm) from a test.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace fabtest {

// Whether the program is on the PATH (a test that needs it skips without it).
inline bool hasProgram(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

// The program's standard output, or "<failed>" when it did not run to a clean end.
inline QString runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace fabtest
