#pragma once
// Deleting master records: the stock question, the delete of one record with the rows of other
// tables that belong to it, and "清空所有资料" of a list. Each delete runs in one transaction,
// so a failure leaves the record and its dependants as they were.
#include "kit/db/Connection.h"
#include "masterdata/frame/EditBoxes.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kit::db {
class Dataset;
}

namespace masterdata {

// Asks question (OK/Cancel, caption "提示！") when the field of the current row of ds is not 0.
// False when the operator cancels.
bool confirmWhenNotZero(kit::db::Dataset& ds, const QString& field, const QString& question);

// Deletes the current row of ds together with the rows that belong to it: each dependant
// statement runs with :p1 = the row's intno (statements come from the code). False on an
// empty list.
bool removeCurrentWith(kit::db::Connection& con, kit::db::Dataset& ds, const QStringList& dependants);

// "清空所有资料": only the administrator ("该用户无权使用此功能！"), the operator's password again,
// the question "请再次确认要清空所有资料吗?"; then the statements (from the code) and ds opened
// again on reopenSql. False when refused or cancelled.
bool clearAllRecords(kit::db::Connection& con, kit::db::Dataset& ds, const QStringList& statements,
                     const QString& reopenSql);

// The write of an edit window's save, in one transaction. Add takes the next key of table (10
// digits), re-points ds to every row of the table ("SELECT * from <table> ") and appends a row
// with that key (recordKey := the key); modify writes the row recordKey of ds (kit::DatabaseError
// when it is gone). fill writes the columns of the row being edited; after runs once the row is
// posted, still inside the transaction.
void writeRecord(kit::db::Connection& con, kit::db::Dataset& ds, const QString& table, bool add,
                 const std::function<void()>& fill, const std::function<void()>& after = nullptr);

// The checks of an edit window's save, before anything is written: a code that another row of
// table holds (compared exactly) shows codeRefusal; then a name another row holds asks
// nameQuestion (OK/Cancel, "提示！"). except: the intno of the row modified (null on add).
// Returns the box at fault, SaveBox::None when the save goes on. Columns come from the code.
SaveBox refuseTaken(kit::db::Connection& con, const QString& table, const QString& codeColumn, const QString& code,
                    const QString& codeRefusal, const QString& nameColumn, const QString& name,
                    const QString& nameQuestion, const QString& except);
// The end of a save: the chosen picture (if any) copied into folder under the code, a failed
// copy reported while the record stays saved; modify mode; "数据保存完毕！ ".
SaveResult finishSave(const QString& pictureSource, const QString& folder, const QString& code);

// The caption of the questions of the master lists.
QString askCaption();   // "提示！"

} // namespace masterdata
