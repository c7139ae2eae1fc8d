/*
 * Caps how many characters a line edit or editable combo box accepts at the declared width of a
 * database text column, and tags the box with that table and column. columnWidth reads the width
 * from the column's declared type. limitToColumn applies that width through limitBox and stores
 * the names as dynamic properties, which boxColumn reads back.
 */
#include "kit/ui/BoxWidth.h"

#include "kit/db/Connection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace kit::ui {

namespace {
constexpr char kTable[] = "fabColumnTable";
constexpr char kColumn[] = "fabColumn";
} // namespace

void limitBox(QWidget* box, int chars) {
    // Zero or negative means no limit; 32767 is QLineEdit's default maximum length.
    const int max = chars > 0 ? chars : 32767;
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    // A non-editable combo box has no line edit, so edit becomes null and no limit is set.
    if (auto* combo = qobject_cast<QComboBox*>(box)) edit = combo->lineEdit();
    if (edit) edit->setMaxLength(max);
}

int columnWidth(kit::db::Connection& con, const QString& table, const QString& column) {
    // A type such as 'varchar(40)' or 'CHAR ( 8 )' gives 40 or 8; any other type, such as DATE or
    // NVARCHAR(10), gives 0.
    static const QRegularExpression width(QStringLiteral("^(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const kit::db::ColumnInfo& c : con.columns(table)) {
        if (c.name.compare(column, Qt::CaseInsensitive) != 0) continue;
        const auto m = width.match(c.declType);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    return 0;
}

void limitToColumn(QWidget* box, kit::db::Connection& con, const QString& table, const QString& column) {
    limitBox(box, columnWidth(con, table, column));
    box->setProperty(kTable, table);
    box->setProperty(kColumn, column);
}

void limitToColumns(kit::db::Connection& con, const QString& table,
                    std::initializer_list<std::pair<QWidget*, const char*>> boxes) {
    for (const auto& [box, column] : boxes) limitToColumn(box, con, table, QString::fromLatin1(column));
}

BoxColumn boxColumn(const QWidget* box) {
    if (!box) return {};
    return {box->property(kTable).toString(), box->property(kColumn).toString()};
}

} // namespace kit::ui
