#pragma once
// Edit boxes stop at their column's width: a plain box or the text box of an editable combo
// box takes no more characters than the text column it is stored in (typed, pasted or picked
// from the combo box's list). Boxes bound to a field (DbEdit, grid cells) do this by
// themselves; these serve the boxes a window fills and stores itself.
#include <QString>

class QWidget;

namespace kit::db {
class Connection;
}

namespace kit::ui {

// At most `chars` characters in the box (a QLineEdit or an editable QComboBox); 0: no limit.
void limitBox(QWidget* box, int chars);
// The width of a text column of the file (VARCHAR(n)); 0 when it has none.
int columnWidth(kit::db::Connection& con, const QString& table, const QString& column);
// limitBox with the column's width.
void limitToColumn(QWidget* box, kit::db::Connection& con, const QString& table, const QString& column);

} // namespace kit::ui
