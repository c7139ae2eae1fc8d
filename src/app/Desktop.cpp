/*
 * Routes the program's hand-offs to the desktop through two replaceable function slots. When a
 * replacement has been set, openUrl and startProgram call it; otherwise they call QDesktopServices
 * or QProcess. The calculator and picture editor lookups scan fixed name lists on the PATH in
 * order. editPicture builds on the editor lookup and, when no editor is found, falls back to
 * opening the file through the desktop.
 */
#include "app/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace app::desktop {

namespace {
// The slots are function-local statics, so they exist on first use whatever the static
// initialisation order. They stay empty until a setter fills them.
UrlOpener& urlOpener() {
    static UrlOpener o;
    return o;
}
ProgramStarter& programStarter() {
    static ProgramStarter s;
    return s;
}
} // namespace

bool openUrl(const QUrl& url) {
    // An empty std::function tests false, so a replacement is called only once it has been set.
    if (urlOpener()) return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& program, const QStringList& arguments) {
    if (programStarter()) return programStarter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

const QStringList& calculatorNames() {
    static const QStringList names = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                      QStringLiteral("galculator"), QStringLiteral("xcalc")};
    return names;
}

namespace {
// Returns the path of the first name that QStandardPaths resolves and stops looking there. An
// empty list, or no name found, gives an empty string.
QString findFirst(const QStringList& names) {
    for (const QString& name : names) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return QString();
}
} // namespace

QString findCalculator() { return findFirst(calculatorNames()); }

const QStringList& pictureEditorNames() {
    static const QStringList names = {QStringLiteral("kolourpaint"), QStringLiteral("pinta"), QStringLiteral("mtpaint"),
                                      QStringLiteral("drawing"), QStringLiteral("gimp")};
    return names;
}

QString findPictureEditor() { return findFirst(pictureEditorNames()); }

bool editPicture(const QString& path) {
    const QString editor = findPictureEditor();
    // When an editor is found and the path is empty, the editor starts with no arguments, which
    // opens it on a new picture. With no editor, an empty path leaves the desktop nothing to open,
    // so the call returns false.
    if (!editor.isEmpty()) return startProgram(editor, path.isEmpty() ? QStringList() : QStringList{path});
    if (path.isEmpty()) return false;
    return openUrl(QUrl::fromLocalFile(path));
}

// Assigning nullptr empties the slot, so later calls go back to the desktop.
void setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }
void setProgramStarter(ProgramStarter starter) { programStarter() = std::move(starter); }

} // namespace app::desktop
