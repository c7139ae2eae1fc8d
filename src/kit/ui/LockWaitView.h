#pragma once
// What the operator sees while a statement waits for another workstation's lock on the shared
// file: after a short moment the busy cursor and a status text over the window in use, which
// tells how long the program has waited; the windows keep painting, while clicks and keys wait
// until the statement has ended. The program's application object installs it.
#include <QString>

namespace kit::ui {

void installLockWaitView();
// The installed hook's work for a wait of waitedMs so far.
void showLockWait(int waitedMs);
// The status text shown after a wait of waitedMs.
QString lockWaitText(int waitedMs);
// Whether the wait is being shown now.
bool lockWaitShown();

} // namespace kit::ui
