#pragma once
// Small building blocks shared by the administration windows: tool buttons, labelled boxes,
// input filters and the Enter order of a form.
#include "kit/sys/Errors.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace app::admin {

// Names a window, gives it its title and lets it free itself on close; StaysOnTop keeps it
// over the main window.
enum WindowPlace { Normal, StaysOnTop };
void setUpWindow(QWidget* w, const QString& objectName, const QString& title, WindowPlace place = Normal);
// The window's tool bar "ToolBar1".
QToolBar* toolBar(QWidget* parent);
// A tool button with text under its (absent) icon.
QToolButton* toolButton(QToolBar* bar, const char* objectName, const QString& text, const QString& hint = QString());
// Shows or hides a tool button (a tool bar shows its widgets through their actions).
void setToolButtonVisible(QToolButton* button, bool visible);
// A push button.
QPushButton* button(QWidget* parent, const char* objectName, const QString& text);
// A row of buttons kept to the right.
QHBoxLayout* buttonRow(const QList<QWidget*>& buttons);
// Runs `f` when the button is clicked; errors are reported under the window's name.
template <class F>
void onClick(QWidget* window, QAbstractButton* b, F f) {
    QObject::connect(b, &QAbstractButton::clicked, window,
                     [window, f] { kit::guarded([&] { f(); }, window->objectName()); });
}
// A line edit with its label in a form row (the label is the edit's buddy).
QLineEdit* formEdit(QFormLayout* form, QWidget* parent, const char* objectName, const QString& label);
// Lets only the characters of `allowed` (and control keys) into the box.
void allowOnly(QLineEdit* edit, const QString& allowed);
inline const QString& digits() {
    static const QString d = QStringLiteral("0123456789");
    return d;
}
// Enter in each widget moves the focus to the next one in the list (the last one is usually
// the save button, which Enter then presses).
void enterOrder(const QList<QWidget*>& order);
// Up and Down arrows in the boxes move to the previous and next control of the list.
void arrowOrder(const QList<QWidget*>& order);

} // namespace app::admin
