#include "app/maintenance/MaintenanceWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/maintenance/Backup.h"
#include "app/maintenance/Closings.h"
#include "app/maintenance/CopyDirWindow.h"
#include "app/maintenance/PackWindow.h"
#include "kit/sys/Errors.h"

#include <QDate>

namespace app {

namespace {
Tfrdm& dm() {
    if (!frdm()) throw kit::Error(QStringLiteral("数据模块未创建"));
    return *frdm();
}
} // namespace

void registerMaintenanceWindows() {
    using namespace app::maintenance;
    OpenerRegistry::addWindow(QStringLiteral("Tfrpack"), [](QWidget*) { return new Tfrpack(dm()); });
    OpenerRegistry::addWindow(QStringLiteral("Tfrcopydir"), [](QWidget*) { return new Tfrcopydir(dm()); });
    // The closings run in place: their items bear the handlers M765Click, M73Click and M74Click.
    OpenerRegistry::addCommand(QStringLiteral("M73"), [](QWidget*) { dayEndClosing(dm()); });
    OpenerRegistry::addCommand(QStringLiteral("M74"), [](QWidget*) { monthEndClosing(dm(), QDate::currentDate()); });
    OpenerRegistry::addCommand(QStringLiteral("M75"), [](QWidget*) { yearEndClosing(dm(), QDate::currentDate()); });
    OpenerRegistry::addCommand(QStringLiteral("M11"), [](QWidget*) { systemInitialisation(dm(), QDate::currentDate()); });
    OpenerRegistry::addCommand(QStringLiteral("M76"), [](QWidget*) { annualBackup(dm(), QDate::currentDate()); });
    setShutdownHandler([](QWidget*) {
        if (frdm()) shutDown(*frdm(), QDate::currentDate());
    });
}

} // namespace app
