#pragma once

namespace program {

// Registers the windows and commands of every module with the main window's openers
// (called once at start, before the main window is built).
void registerWindows();

} // namespace program
