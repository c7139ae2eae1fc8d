/*
 * Turns SQLite result codes into Chinese messages for the operator and builds DatabaseError values
 * that pair such a message with a log detail. engineError(QSqlError) reads the native code from
 * Qt's error and passes it on to engineError(int, ...). That overload uses the mapped text, or the
 * refused-statement text when the code has none. It logs "SQLite code: engine text", followed by
 * the statement when one is given.
 */
#include "kit/db/EngineError.h"

#include <QSqlError>

#include <sqlite3.h>

namespace kit::db {

QString engineErrorText(int code) {
    // Masking keeps the primary code of an extended one, for example SQLITE_IOERR_READ (266) &
    // 0xff = 10 = SQLITE_IOERR, so every extended variant shares its primary code's message.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被其他电脑占用，等候超时，本次操作没有完成，数据没有改动。\n"
                              "请稍后再试；若一直如此，请查看其他电脑是否有未完成的操作。");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件是只读的，本次操作不能保存，数据没有改动。\n"
                              "请检查数据库文件及其所在文件夹的写入权限，然后重新启动本系统。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满，本次操作没有保存。\n请腾出数据库所在磁盘的空间后再试。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件已损坏，本次操作没有完成。\n"
                              "请让所有电脑退出本系统，然后从最近的备份恢复数据库。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时出错（磁盘或网络故障），本次操作没有完成。\n"
                              "请检查网络连接和磁盘后再试；若一再出现，请从最近的备份恢复数据库。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件或它的临时文件，本次操作没有完成。\n"
                              "请检查数据库所在文件夹是否存在、能否写入，以及网络连接。");
    default: return QString();
    }
}

QString refusedStatementText() {
    return QStringLiteral("数据库不能执行本次操作，本次操作没有完成，数据没有改动。\n原因已记入错误日志。");
}

DatabaseError engineError(int code, const QString& engineText, const QString& statement) {
    const QString text = engineErrorText(code);
    const QString engine = statement.isEmpty() ? engineText : engineText + QLatin1Char('\n') + statement;
    // The engine's own words (English) go to the log only.
    return DatabaseError(text.isEmpty() ? refusedStatementText() : text, QStringLiteral("SQLite %1: %2").arg(code).arg(engine));
}

DatabaseError engineError(const QSqlError& error, const QString& statement) {
    bool ok = false;
    // A native code that does not read as an integer, such as an empty one, becomes SQLITE_ERROR,
    // which has no mapped text, so the operator sees the refused-statement message.
    int code = error.nativeErrorCode().toInt(&ok);
    return engineError(ok ? code : SQLITE_ERROR, error.text(), statement);
}

} // namespace kit::db
