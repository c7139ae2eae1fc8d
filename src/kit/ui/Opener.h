#pragma once
// Opening one window from another.
//
// Modeless: the opener's window is disabled while the opened window shows and enabled again
// when it closes; the opened window frees itself on close. The opened window is never a Qt
// child of the window it disables (a disabled widget disables its child windows too): it is a
// top-level window whose native window stacks over the opener's (transient parent). A window
// that outlives its opener leaves the freed opener alone.
//
// Modal: the opened window blocks the rest of the program until it closes.
#include <QPointer>
#include <QWidget>

namespace kit::ui {

// Shows window without blocking, disables opener's top-level window until window closes, frees
// window on close. A window its code has not placed (moved or maximised) opens centred over
// the opener. Returns window.
QWidget* openModeless(QWidget* opener, QWidget* window);
// The same, but disables `disabled` (the window that re-enables on close, e.g. an entry form
// that opened a list picker); nullptr disables nothing (an owned window that leaves its owner
// usable).
QWidget* openModeless(QWidget* opener, QWidget* window, QWidget* disabled);

// Disables target now and enables it again when window closes or is freed, whichever comes
// first. Several windows may hold one target disabled; it is enabled when the last closes.
// While held, the target ignores close requests of the window system (its close box, Alt+F4)
// and so the program's end: what the opened window holds is not lost behind it.
void disableWhileOpen(QWidget* target, QWidget* window);
// Whether a window opened from target keeps it disabled now.
bool isHeldDisabled(const QWidget* target);

// Shows window modally over opener and returns when it has closed: a QDialog runs exec() and
// its result is returned; any other window is made application-modal and waited for (0 is
// returned). The window is not freed here unless it frees itself on close.
int openModal(QWidget* opener, QWidget* window);

// Makes window a top-level window stacked over opener's window (no Qt parent-child link).
void stackOver(QWidget* window, QWidget* opener);

// Makes a window maximised: it takes the screen's free area now (a desktop without a window
// manager does not maximise) and asks to stay maximised.
void maximize(QWidget* window);

} // namespace kit::ui
