#pragma once
// Handing work to the desktop: opening a document or a link with the desktop's program, and
// starting an outside program without waiting for it. Tests replace both to see what was asked.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace app::desktop {

// Opens url through the desktop (browser, mail program, viewer); false when nothing took it.
bool openUrl(const QUrl& url);
// Starts program (a full path) detached; false when it could not be started.
bool startProgram(const QString& program);

// The calculators looked for on the PATH, in order of preference.
const QStringList& calculatorNames();
// The full path of the first calculator found on the PATH; empty when there is none.
QString findCalculator();

using UrlOpener = std::function<bool(const QUrl&)>;
using ProgramStarter = std::function<bool(const QString&)>;
// nullptr: back to the desktop.
void setUrlOpener(UrlOpener opener);
void setProgramStarter(ProgramStarter starter);

} // namespace app::desktop
