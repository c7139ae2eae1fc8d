#pragma once
// The program's application object: an error thrown by any event handler (a button's click,
// a timer, a key press) ends only that handler and is passed to kit::reportError with the
// class name of the object that received the event; kit::Abort ends it silently.
//
// It also keeps the habits every window shares: Enter on a focused button presses it, as
// Space does; a window kept disabled by a window it opened ignores the window system's close
// requests (and so the program's end) until that window has closed; a statement waiting for
// another workstation's lock shows the wait (LockWaitView.h).
//
// A button takes the focus as the mouse presses it, but what leaving a box does (a look-up, a
// check and its message) belongs before the button's command: the box is told that it lost
// the focus when the press ends: as the button is released, before its command runs. So the
// message of a leave and the command's own never stand together, and no click is lost under a
// message. A leave that closes the button's window, or hides or disables the button, ends the
// click with it: the button's command does not run.
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

class QTranslator;

namespace kit::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool dispatch(QObject* receiver, QEvent* event);
    // Tells the box whose leave waits for the press of a button to end.
    void tellHeldLeave();
    QPointer<QAbstractButton> pressing_;   // the button a press is being delivered to
    QPointer<QWidget> heldBox_;            // the box that lost the focus to it, not yet told
    QPointer<QAbstractButton> heldFor_;    // that button
    QMetaObject::Connection heldRelease_;
    QPointer<QAbstractButton> releasing_;  // the button whose release is being delivered
    bool withheld_ = false;                // its click withheld: its signals blocked until the release is through
};

// The name under which an error of an event handler of receiver is reported: its class name.
QString senderNameOf(const QObject* receiver);

// Installs Qt's Chinese translation (standard buttons read 确定/取消 ...) and sets the program
// font "WenQuanYi Micro Hei". Returns the installed translator (owned by the application), or
// nullptr when the translation file is not there.
QTranslator* installChineseUi();

} // namespace kit::ui
