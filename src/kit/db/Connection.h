#pragma once
// The one connection of a workstation to the shared database file (SQLite, rollback journal,
// so the file may sit in a folder that several workstations share).
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>
#include <memory>

namespace kit::db {

class Presence;
class BusyWait;

struct ColumnInfo {
    QString name;
    QString declType;   // as declared: VARCHAR(10), DOUBLE, DATE, DATETIME, BOOLEAN, TEXT, INTEGER
    bool notNull = false;
    QVariant defaultValue; // the column's default, already evaluated ('' → "", 0 → 0.0)
};

// Named (":p1") or positional parameters of a statement.
using Params = QVariantMap;

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    // Opens the file (created when missing); throws kit::DatabaseError on failure. While open,
    // the connection is announced to the other workstations (kit::db::Presence).
    void open(const QString& path);
    void close();
    // Close and open the same file again (windows that reconnect when they close).
    void reopen();
    bool isOpen() const;
    QString path() const { return path_; }
    QSqlDatabase database() const;
    // Milliseconds a statement waits for another workstation's lock before it fails; the
    // wait shows through the wait hook (LockWait.h).
    void setBusyTimeout(int ms);
    int busyTimeout() const { return busyTimeout_; }

    // Runs one statement with parameters bound by name (":p1") and returns its query
    // positioned before the first row. Throws kit::DatabaseError.
    QSqlQuery exec(const QString& sql, const Params& params = {});
    // Runs statements as typed, without parameter binding (a colon in a text stays a colon).
    void execRaw(const QString& sql);
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const Params& params = {});
    int execCount(const QString& sql, const Params& params = {}); // rows affected

    // Columns of a table in the file (TEMP tables shadow main ones), cached until the schema changes.
    const QVector<ColumnInfo>& columns(const QString& table);
    bool hasTable(const QString& table);
    bool hasColumn(const QString& table, const QString& column);
    void invalidateCatalog();

    // Whether a transaction is open on this connection.
    bool inTransaction() const { return txDepth_ > 0; }

    // Converts a value for binding: dates to ISO text, booleans to 0/1.
    static QVariant toStorage(const QVariant& v);
    // Rewrites ":name" parameters outside quotes into "?" and lists the names in order.
    static QString positional(const QString& sql, QStringList* names);

signals:
    void aboutToClose();
    void opened();

private:
    friend class Transaction;
    void configure();
    void joinPresence(const QString& path);
    QString name_;
    QString path_;
    int busyTimeout_ = 10000;
    int txDepth_ = 0;
    QHash<QString, QVector<ColumnInfo>> catalog_;
    std::unique_ptr<Presence> presence_;
    std::unique_ptr<BusyWait> busy_;
};

} // namespace kit::db
