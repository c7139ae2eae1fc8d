#pragma once
// Work in progress per workshop (车间在产库存, custtotalb): for one department and one material,
// the quantity and weight issued to it (sl, ss) and consumed there (sl_j, js). The posts of the
// production floor find and change its rows inside their transaction through this service:
//   - the issue look-up: the department's row of the material with the posting line's type
//     code (only the material issue, "04", uses it);
//   - the item look-up: the department's oldest row of the material, whatever its type code
//     (every other post);
//   - the append: a new row, with a key of its own (intno), where a post that appends finds
//     none.
// So one department and material can own two rows: an issue after a consumption appended the
// first one appends a second one marked "比较". Every change is recorded against the posted line
// (documents/engine/Moves.h): the reversal gives back exactly what the post moved.
//
// The stock held at outside processors (custtotalw) has the same rows and rules; the service
// keeps it too, given its table.
#include "documents/engine/Moves.h"
#include "documents/engine/Statements.h"

#include <QString>
#include <optional>

namespace production {

// A row found or appended: its place in the table and its key.
struct WipRow {
    qint64 rowid = -1;
    QString key;   // intno
};

// What an appended row carries beside the amounts of the step that appends it.
struct WipItem {
    QString department, departmentName;   // customerintno, customername
    QString item, code, name, unit;       // spintno, sphh, spmc, unit
    double piecesPerJin = 0;              // sl_s
    QString type, typeName;               // billtype, billname of the appending post
    QString remark;                       // djh: "比较" on the rows an issue appends
};

enum class Lookup { Issue, Item };

// The row text an issue gives the rows it appends.
QString issueMark();   // "比较"

class WorkInProgress {
public:
    explicit WorkInProgress(documents::Statements& sql, QString table = QStringLiteral("custtotalb"));

    const QString& table() const { return table_; }

    // The issue look-up and the item look-up; a row found without a key gets one.
    std::optional<WipRow> issueRow(const QString& department, const QString& type, const QString& item);
    std::optional<WipRow> itemRow(const QString& department, const QString& item);

    // One step of a post: the row that the look-up finds for the item changes by the amounts,
    // recorded against the posted line (lineTable, lineNo); when there is none and `append` is
    // set, a row is appended holding the amounts. False when no row was changed.
    bool move(const QString& lineTable, const QString& lineNo, Lookup lookup, const WipItem& item,
              const documents::Amounts& amounts, bool append);

private:
    std::optional<WipRow> keyed(kit::db::Statement& found);
    WipRow append(const WipItem& item, const documents::Amounts& amounts);

    documents::Statements& sql_;
    QString table_;
    QString issueSql_, itemSql_;
};

} // namespace production
