#include "app/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace app::desktop {

namespace {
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
    if (urlOpener()) return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& program) {
    if (programStarter()) return programStarter()(program);
    return QProcess::startDetached(program, {});
}

const QStringList& calculatorNames() {
    static const QStringList names = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                      QStringLiteral("galculator"), QStringLiteral("xcalc")};
    return names;
}

QString findCalculator() {
    for (const QString& name : calculatorNames()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return QString();
}

void setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }
void setProgramStarter(ProgramStarter starter) { programStarter() = std::move(starter); }

} // namespace app::desktop
