#pragma once
// Where windows stand and what their title bars offer, the same in every window: message
// boxes and modal windows open above the window that asked for them (also over a window that
// stays on top), windows open centred where they belong, and title bars show only the
// buttons a window allows.
class QDialog;
class QWidget;

namespace kit::ui {

// The window a prompt or a modal window opened now belongs above: the window set by
// setPromptParent, else the active modal window, else the active window, else the visible,
// enabled window that stays on top (or any visible, enabled window). nullptr when none shows.
QWidget* askingWindow();

// Whether the window (or a window it stands above) is kept on top of the others.
bool staysOnTop(const QWidget* window);

// Makes a window about to be shown (a dialog, a message box) stand above `over`'s window:
// its native window becomes transient for it and, when that window stays on top, it stays on
// top too, so a window manager cannot put it underneath.
void placeAbove(QWidget* window, QWidget* over);

// Runs a dialog modally above `over` (nullptr: the asking window) and answers its result.
int execAbove(QDialog& dialog, QWidget* over = nullptr);

// Centres a window on `over`'s window, or on the screen's free area when over is nullptr,
// keeping it inside that area. A window not resized by its code takes its preferred size first.
void centreOn(QWidget* window, QWidget* over = nullptr);

// Title-bar buttons a window allows.
enum class TitleButtons {
    SystemMenu,   // the system menu and the close box, no minimise or maximise
    NoClose,      // a title only: neither close box nor system menu
    Maximise,     // a title with the maximise box: neither close box nor system menu
};
// A window manager that keeps its own close box whatever a window asks (openbox) still sends
// the close request: a window without one ignores it in its closeEvent.
void setTitleButtons(QWidget* window, TitleButtons buttons);

} // namespace kit::ui
