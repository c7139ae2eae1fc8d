#include "app/admin/AdminWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/admin/Company.h"
#include "app/admin/OperatorWindows.h"
#include "app/admin/OptionsWindow.h"
#include "kit/sys/Errors.h"

namespace app {

namespace {
Tfrdm& dm() {
    if (!frdm()) throw kit::Error(QStringLiteral("数据模块未创建"));
    return *frdm();
}
} // namespace

void registerAdminWindows() {
    OpenerRegistry::addWindow(QStringLiteral("Tfropcrl"), [](QWidget*) { return new admin::Tfropcrl(dm()); });
    OpenerRegistry::addWindow(QStringLiteral("Tfrconfig"), [](QWidget*) { return new admin::Tfrconfig(dm()); });
    OpenerRegistry::addWindow(QStringLiteral("TFrcompany"), [](QWidget*) { return new admin::TFrcompany(dm()); });
}

} // namespace app
