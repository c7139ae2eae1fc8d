#pragma once
// Registers the maintenance windows and commands with the main window's openers: the tidy
// window (M71), the backup and restore window (M72), the closings (M73 day-end, M74
// month-end, M75 year-end), the system initialisation (M11), the annual backup (M76) and the
// shut-down that runs when the main window closes.
namespace app {
void registerMaintenanceWindows();
}
