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
// Starts program (a full path) detached with its arguments, each handed over as it is (no
// shell reads them); false when it could not be started.
bool startProgram(const QString& program, const QStringList& arguments = {});

// The calculators looked for on the PATH, in order of preference.
const QStringList& calculatorNames();
// The full path of the first calculator found on the PATH; empty when there is none.
QString findCalculator();

// The picture editors looked for on the PATH, in order of preference (the stand-in for the
// paint program of the plants' old desktops).
const QStringList& pictureEditorNames();
QString findPictureEditor();
// Opens a picture file in the first picture editor found on the PATH, or else with the
// desktop's program for the file; an empty path starts the editor on a new picture. False when
// nothing took it.
bool editPicture(const QString& path);

using UrlOpener = std::function<bool(const QUrl&)>;
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
// nullptr: back to the desktop.
void setUrlOpener(UrlOpener opener);
void setProgramStarter(ProgramStarter starter);

} // namespace app::desktop
