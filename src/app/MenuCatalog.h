#pragma once
// The main menu as designed: every item with its object name, caption, shortcut, the menu
// it belongs to and whether it shows. The menu bar, function rights and the menu catalogue
// delivered with a new database are all built from this one table.
#include <QString>
#include <vector>

namespace app {

struct MenuItemDef {
    const char* name;       // object name ("M1", "M31", "N20" for separators)
    const char* caption;    // as shown ("&J 基本资料", "采购入料单")
    const char* parent;     // object name of the menu it sits in; "" for the top-level menus
    const char* shortcut;   // key sequence text ("Ctrl+F2") or ""
    bool visible;           // shown as designed
    bool separator;         // a separator line, not a command
};

const std::vector<MenuItemDef>& mainMenuItems();

} // namespace app
