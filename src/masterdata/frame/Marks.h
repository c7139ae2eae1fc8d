#pragma once
// The selection mark szbj of the material and product lists: one mark per row, stored in the
// table, so that every workstation sees the same marks and they stay until cleared. Materials
// also stamp the time a mark last changed (the import into a formula takes them in that order).
#include "kit/db/Connection.h"

#include <QDateTime>
#include <QString>

namespace kit::db {
class Dataset;
}

namespace masterdata {

class Marks {
public:
    // table and stampColumn come from the code's own descriptions; an empty stamp column: none.
    Marks(kit::db::Connection& con, QString table, QString stampColumn = QString());

    // Flips szbj of the current row of ds, stamps it with now and posts. False on an empty list.
    // A toggle that cannot be written is said, never swallowed: the row is read back as the table
    // holds it, the list stays on that row, and a kit::DatabaseError with failedText() is thrown
    // for the error window.
    bool toggle(kit::db::Dataset& ds, const QDateTime& now = QDateTime::currentDateTime()) const;
    // "选择标记没有改变,请重试。" and the reason on the next line.
    static QString failedText(const QString& reason);
    // Marks every row of the table; ds is read again with its own query.
    void markAll(kit::db::Dataset& ds) const;
    // Clears every mark of the table.
    void clearAll() const;

private:
    kit::db::Connection& con_;
    QString table_;
    QString stamp_;
};

} // namespace masterdata
