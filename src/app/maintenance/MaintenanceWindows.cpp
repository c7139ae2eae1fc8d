/*
 * Fills the opener registry with two maintenance windows keyed by class name and five menu
 * commands. Each command runs its action at once with the data module, all but the day-end also
 * passing the current date. A shut-down handler is registered as well.
 */
#include "app/maintenance/MaintenanceWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/maintenance/Backup.h"
#include "app/maintenance/Closings.h"
#include "app/maintenance/CopyDirWindow.h"
#include "app/maintenance/PackWindow.h"

#include <QDate>

namespace app {

void registerMaintenanceWindows() {
    using namespace app::maintenance;
    // The parent handed to each opener is ignored, so the windows are created without a parent.
    OpenerRegistry::addWindow(QStringLiteral("Tfrpack"), [](QWidget*) { return new Tfrpack(requireFrdm()); });
    OpenerRegistry::addWindow(QStringLiteral("Tfrcopydir"), [](QWidget*) { return new Tfrcopydir(requireFrdm()); });
    // The closings run in place: their items bear the handlers M765Click, M73Click and M74Click.
    OpenerRegistry::addCommand(QStringLiteral("M73"), [](QWidget*) { dayEndClosing(requireFrdm()); });
    OpenerRegistry::addCommand(QStringLiteral("M74"), [](QWidget*) { monthEndClosing(requireFrdm(), QDate::currentDate()); });
    OpenerRegistry::addCommand(QStringLiteral("M75"), [](QWidget*) { yearEndClosing(requireFrdm(), QDate::currentDate()); });
    OpenerRegistry::addCommand(QStringLiteral("M11"), [](QWidget*) { systemInitialisation(requireFrdm(), QDate::currentDate()); });
    OpenerRegistry::addCommand(QStringLiteral("M76"), [](QWidget*) { annualBackup(requireFrdm(), QDate::currentDate()); });
    // The shut-down step runs only when a data module exists; otherwise the handler does nothing.
    setShutdownHandler([](QWidget*) {
        if (frdm()) shutDown(*frdm(), QDate::currentDate());
    });
}

} // namespace app
