/*
 * Registers a factory with OpenerRegistry for each administration window, under that window's
 * name. Each factory ignores its parent argument and builds the window on the data module from
 * requireFrdm at the moment the window is opened.
 */
#include "app/admin/AdminWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/admin/Company.h"
#include "app/admin/Console.h"
#include "app/admin/MenuCatalogue.h"
#include "app/admin/OperatorWindows.h"
#include "app/admin/OptionsWindow.h"
#include "app/admin/WarehouseWindows.h"

namespace app {

void registerAdminWindows() {
    OpenerRegistry::addWindow(QStringLiteral("Tfropcrl"), [](QWidget*) { return new admin::Tfropcrl(requireFrdm()); });
    OpenerRegistry::addWindow(QStringLiteral("Tfrconfig"), [](QWidget*) { return new admin::Tfrconfig(requireFrdm()); });
    OpenerRegistry::addWindow(QStringLiteral("TFrstore"), [](QWidget*) { return new admin::TFrstore(requireFrdm()); });
    // The five code lists share one window class. Each is registered under its own list name and
    // captures its member by value.
    for (CodeList::Member m : {CodeList::Specs, CodeList::Units, CodeList::ProductTypes, CodeList::Packages, CodeList::Colours})
        OpenerRegistry::addWindow(QString::fromLatin1(admin::codeListNames(m).list),
                                  [m](QWidget*) { return new admin::TFrcodelist(requireFrdm(), m); });
    OpenerRegistry::addWindow(QStringLiteral("TFrtvmenu"), [](QWidget*) { return new admin::TFrtvmenu(requireFrdm()); });
    OpenerRegistry::addWindow(QStringLiteral("Tfrdbcopy"), [](QWidget*) { return new admin::Tfrdbcopy(requireFrdm()); });
    OpenerRegistry::addWindow(QStringLiteral("TFrcompany"), [](QWidget*) { return new admin::TFrcompany(requireFrdm()); });
}

} // namespace app
