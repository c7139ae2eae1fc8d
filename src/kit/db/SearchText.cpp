/*
 * Cleans a typed search text and finds how many characters a search box may take for a column,
 * from the column's declared type.
 */
#include "kit/db/SearchText.h"

#include <QRegularExpression>

namespace kit::db {

QString searchTerm(const QString& text) { return QString(text).remove(QChar(0)).trimmed(); }

int searchWidth(Connection& con, const QString& table, const QString& column) {
    static const QRegularExpression width(QStringLiteral("CHAR\\s*\\(\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption);
    for (const ColumnInfo& c : con.columns(table)) {
        if (c.name.compare(column, Qt::CaseInsensitive) != 0) continue;
        const QRegularExpressionMatch m = width.match(c.declType);
        // The number after CHAR( counts, so VARCHAR(30) gives 30. A width of 0, no match, or no
        // such column ends at 255.
        if (m.hasMatch() && m.captured(1).toInt() > 0) return m.captured(1).toInt();
    }
    return 255;
}

} // namespace kit::db
