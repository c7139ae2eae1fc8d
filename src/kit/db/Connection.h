#pragma once
// The one connection of a workstation to the shared database file (SQLite, rollback journal,
// so the file may sit in a folder that several workstations share).
#include <QHash>
#include <QSet>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

struct sqlite3;

namespace kit::db {

class Presence;
class BusyWait;
class Transaction;
class WriteTurn;

struct ColumnInfo {
    QString name;
    QString declType;   // as declared: VARCHAR(10), DOUBLE, DATE, DATETIME, BOOLEAN, TEXT, INTEGER
    bool notNull = false;
    QVariant defaultValue; // the column's default, already evaluated ('' → "", 0 → 0.0)
};

// Named (":p1") or positional parameters of a statement.
using Params = QVariantMap;
// Tables written (lower-case names) with who wrote each: the objects named by a WriterScope,
// null for writes of nobody in particular.
using Writes = QHash<QString, QSet<QObject*>>;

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
    // Removes every row of a table ("temp.custtotal1") at once: the engine drops its pages
    // without seeing the rows one by one. A table that held rows is announced as written.
    void emptyTable(const QString& table);
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const Params& params = {});
    int execCount(const QString& sql, const Params& params = {}); // rows affected
    // The rowid of the row the last INSERT on this connection added.
    qint64 lastInsertRowid() const;

    // Columns of a table in the file (TEMP tables shadow main ones), cached until the schema changes.
    const QVector<ColumnInfo>& columns(const QString& table);
    bool hasTable(const QString& table);
    bool hasColumn(const QString& table, const QString& column);
    void invalidateCatalog();

    // Whether a transaction is open on this connection.
    bool inTransaction() const { return txDepth_ > 0; }
    // How many transaction guards are open (an inner guard is a savepoint); 0 outside one.
    int transactionDepth() const { return txDepth_; }

    // The engine's handle of the open file, for the data layer's own statements; null while closed.
    sqlite3* handle() const { return handle_; }
    // Throws kit::DatabaseError for the engine's failure rc on this connection while running sql
    // (EngineError.h: the operator's text, the engine's text and the statement). Every failure
    // of the layer's own statements goes through here.
    [[noreturn]] void throwEngineError(int rc, const QString& sql) const;

    // Converts a value for binding: dates to ISO text, booleans to 0/1.
    static QVariant toStorage(const QVariant& v);
    // Rewrites ":name" parameters outside quotes into "?" and lists the names in order.
    static QString positional(const QString& sql, QStringList* names);

    // Writes of the current statements are announced as those of `writer` (a dataset that
    // writes its own rows), so that it alone does not read them again; null: nobody's.
    class WriterScope {
    public:
        WriterScope(Connection& con, QObject* writer) : con_(con), before_(con.writer_) { con.writer_ = writer; }
        ~WriterScope() { con_.writer_ = before_; }
        WriterScope(const WriterScope&) = delete;
        WriterScope& operator=(const WriterScope&) = delete;
    private:
        Connection& con_;
        QObject* before_;
    };

signals:
    void aboutToClose();
    // Rows of these tables were written and the writes are kept (an outermost transaction
    // committed, or a statement outside one ended).
    void tablesWritten(const kit::db::Writes& writes);
    void opened();
    // A transaction guard ended: committed (an inner guard's writes then belong to the one
    // around it) or rolled back (what was written at that level and deeper is undone). level
    // is the depth the guard had opened (1 for the outermost).
    void transactionEnded(int level, bool committed);

private:
    friend class Transaction;
    friend class Statement;
    // After a statement ran: a figure it would have written that the file does not take
    // throws FigureError (the caller's transaction rolls back); writes kept outside a
    // transaction are announced.
    void afterStatement(const QString& sql);
    // Whether a statement that writes must run in a transaction of its own: the connection is
    // outside one (so a refused figure can be rolled back and the write takes its turn).
    bool needsOwnTransaction(bool writes, const QString& sql) const;
    // Opens a statement's own transaction; a failure names the statement.
    void beginOwn(std::optional<Transaction>& own, const QString& sql);
    void announceWrites();
    void forgetWrites();
    static void onPreupdate(void* self, sqlite3* db, int op, const char* dbName, const char* table, qint64 key1, qint64 key2);
    struct Violation {
        QString table;
        int column = -1;
        double value = 0;
    };
    Writes written_;
    QObject* writer_ = nullptr;
    // The tables noted in written_ for notedWriter_ since written_ was last emptied (a
    // row-by-row write notes each pair once).
    QVector<QByteArray> notedTables_;
    QObject* notedWriter_ = nullptr;
    std::optional<Violation> violation_;
    struct Prepared;
    // The statement for that text, from the cache or prepared now; back into the cache after use.
    Prepared* acquire(const QString& sql);
    void release(Prepared* p);
    void finalizeStatements();
    void configure();
    void joinPresence(const QString& path);
    sqlite3* handle_ = nullptr;
    QMultiHash<QString, Prepared*> idle_;
    QSet<Prepared*> inUse_;   // taken from the cache, not yet back
    quint64 generation_ = 1;
    QString name_;
    QString path_;
    int busyTimeout_ = 10000;
    int txDepth_ = 0;
    QHash<QString, QVector<ColumnInfo>> catalog_;
    // The columns of each table written that can hold a real number: all but those of text
    // affinity (they keep numbers as text). A row change checks only these; a table's first
    // change checks every column, and its list is made from the catalogue after that statement.
    struct FigureColumns {
        int count = 0;          // the table's columns
        QVector<int> numeric;   // the ones to check
    };
    QHash<QByteArray, FigureColumns> figureColumns_;
    // The entry of figureColumns_ the last row written found, and its table.
    std::optional<FigureColumns> lastFigures_;
    QByteArray lastFigureTable_;
    QSet<QByteArray> figureTablesPending_;
    void learnFigureColumns();
    std::unique_ptr<Presence> presence_;
    std::unique_ptr<WriteTurn> turn_;   // the write turn among the workstations (WriteTurn.h)
    std::unique_ptr<BusyWait> busy_;
};

} // namespace kit::db
