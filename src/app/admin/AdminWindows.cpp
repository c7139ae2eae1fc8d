#include "app/admin/AdminWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/admin/Company.h"
#include "app/admin/Console.h"
#include "app/admin/MenuCatalogue.h"
#include "app/admin/OperatorWindows.h"
#include "app/admin/OptionsWindow.h"
#include "app/admin/WarehouseWindows.h"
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
    OpenerRegistry::addWindow(QStringLiteral("TFrstore"), [](QWidget*) { return new admin::TFrstore(dm()); });
    for (CodeList::Member m : {CodeList::Specs, CodeList::Units, CodeList::ProductTypes, CodeList::Packages, CodeList::Colours})
        OpenerRegistry::addWindow(QString::fromLatin1(admin::codeListNames(m).list),
                                  [m](QWidget*) { return new admin::TFrcodelist(dm(), m); });
    OpenerRegistry::addWindow(QStringLiteral("TFrtvmenu"), [](QWidget*) { return new admin::TFrtvmenu(dm()); });
    OpenerRegistry::addWindow(QStringLiteral("Tfrdbcopy"), [](QWidget*) { return new admin::Tfrdbcopy(dm()); });
    OpenerRegistry::addWindow(QStringLiteral("TFrcompany"), [](QWidget*) { return new admin::TFrcompany(dm()); });
}

} // namespace app
