/*
 * Keeps the main menu table in a function-local static, built once on first call.
 */
#include "app/MenuCatalog.h"

namespace app {

const std::vector<MenuItemDef>& mainMenuItems() {
    static const std::vector<MenuItemDef> items = {};
    return items;
}

} // namespace app
