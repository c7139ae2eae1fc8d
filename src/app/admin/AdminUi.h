#pragma once
// Small building blocks shared by the administration windows: tool buttons, labelled boxes,
// input filters and the Enter order of a form.
#include <QList>
#include <QString>

class QBoxLayout;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace app::admin {

// A tool button with text under its (absent) icon.
QToolButton* toolButton(QToolBar* bar, const char* objectName, const QString& text, const QString& hint = QString());
// Shows or hides a tool button (a tool bar shows its widgets through their actions).
void setToolButtonVisible(QToolButton* button, bool visible);
// A push button.
QPushButton* button(QWidget* parent, const char* objectName, const QString& text);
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
