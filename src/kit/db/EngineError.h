#pragma once
// The database engine's errors as the operator reads them. The failures a workstation can
// meet on a shared file (another workstation holding it, a read-only file or folder, a full
// disk, a damaged file, a failing disk or network) get a Chinese text that says what happened
// and what to do; the engine's own text and the statement go into the error's detail, which
// the error log keeps. Other errors (a statement the engine refuses) keep the engine's text.
#include "kit/sys/Errors.h"

#include <QString>

class QSqlError;

namespace kit::db {

// The Chinese text for an engine result code (primary or extended); empty for the codes
// that only a faulty statement gives.
QString engineErrorText(int code);
// The message of a statement the engine refuses ("数据库不能执行本次操作……").
QString refusedStatementText();
// The error to throw for an engine result code and text, with the statement that failed.
DatabaseError engineError(int code, const QString& engineText, const QString& statement = QString());
// The same for an error reported through Qt SQL.
DatabaseError engineError(const QSqlError& error, const QString& statement = QString());

} // namespace kit::db
