#pragma once
// Edit boxes stop at their column's width: a plain box or the text box of an editable combo
// box takes no more characters than the text column it is stored in (typed, pasted or picked
// from the combo box's list). Boxes bound to a field (DbEdit, grid cells) do this by
// themselves; these serve the boxes a window fills and stores itself.
#include <QString>

#include <initializer_list>
#include <utility>

class QWidget;

namespace kit::db {
class Connection;
}

namespace kit::ui {

// At most `chars` characters in the box (a QLineEdit or an editable QComboBox); 0: no limit.
void limitBox(QWidget* box, int chars);
// The width of a text column of the file (VARCHAR(n)); 0 when it has none.
int columnWidth(kit::db::Connection& con, const QString& table, const QString& column);
// limitBox with the column's width (a number, date or memo column leaves the box without a
// limit). The box remembers the column it is stored in (boxColumn).
void limitToColumn(QWidget* box, kit::db::Connection& con, const QString& table, const QString& column);
// limitToColumn for the boxes of one table, each with its column.
void limitToColumns(kit::db::Connection& con, const QString& table,
                    std::initializer_list<std::pair<QWidget*, const char*>> boxes);

// The table and column a box was limited to by limitToColumn; empty when it was not.
struct BoxColumn {
    QString table, column;
    bool isEmpty() const { return column.isEmpty(); }
};
BoxColumn boxColumn(const QWidget* box);

} // namespace kit::ui
