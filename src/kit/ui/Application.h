#pragma once
// The program's application object: an error thrown by any event handler (a button's click,
// a timer, a key press) ends only that handler and is passed to kit::reportError with the
// class name of the object that received the event; kit::Abort ends it silently.
//
// It also keeps the habits every window shares: Enter on a focused button presses it, as
// Space does; a window kept disabled by a window it opened ignores the window system's close
// requests (and so the program's end) until that window has closed; a statement waiting for
// another workstation's lock shows the wait (LockWaitView.h).
#include <QApplication>

class QTranslator;

namespace kit::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The name under which an error of an event handler of receiver is reported: its class name.
QString senderNameOf(const QObject* receiver);

// Installs Qt's Chinese translation (standard buttons read 确定/取消 ...) and sets the program
// font "WenQuanYi Micro Hei". Returns the installed translator (owned by the application), or
// nullptr when the translation file is not there.
QTranslator* installChineseUi();

} // namespace kit::ui
