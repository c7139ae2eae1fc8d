#pragma once
// Registers the administration windows with the main window's openers.
namespace app {
void registerAdminWindows();
}
