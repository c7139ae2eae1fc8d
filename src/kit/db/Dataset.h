#pragma once
// A dataset over the shared database: a query whose SQL text is replaced at run time, or a
// table opened by name. It keeps a cursor over its rows, fields by name with declared type,
// width, caption and display format, and edits, appends, posts and deletes the current row
// of its one base table, written back by the row's rowid. Rows are fetched in growing
// chunks, the first about one screen, so a large result shows its first screen without
// being read whole; reading the whole result (fetchAll, last) runs the statement once.
//
// Several workstations share the file: a post writes the columns it changed only while the row
// at its rowid still holds the values this dataset read in those columns and in the row's key
// columns (keyFields(): the columns its rows are known by); a delete only while the key
// columns are as read. A change of other columns (a mark, a counter, a sort key kept by a
// trigger) is no conflict and is kept. When the row was deleted, or a column the post writes
// or a key column changed (another workstation, another dataset, a new row that took the
// rowid), nothing is written, the dataset reads its rows again and StaleRowError tells the
// operator. A transaction rolled back after this dataset wrote inside it makes the dataset
// read its rows again too, so it never shows rows that are gone. When other code of this
// program (another dataset, a statement) writes rows of a table this dataset shows, the
// dataset reads its rows again once the program is back in its event loop (not while it is
// being edited or walked: then after the edit ends).
//
// Walks over a whole result (reports, summaries) go forward without keeping rows:
//
//   Dataset::Walk w(ds);                 // the dataset's fields read the walk's row
//   while (w.next()) total += ds["amount"].asFloat();
#include "kit/db/Connection.h"
#include "kit/db/Values.h"
#include "kit/sys/Errors.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace kit::db {

class Dataset;
class Statement;

// A post or delete refused because another workstation changed or deleted the row since it
// was read; the dataset has read its rows again.
class StaleRowError : public kit::DatabaseError {
public:
    using kit::DatabaseError::DatabaseError;
    static QString postText();     // the message of a refused post
    static QString deleteText();   // the message of a refused delete
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0;            // characters of a text field; 0: no limit
    QString caption;          // display label; empty: the field name
    QString displayFormat;    // number format ("0.00", "#.##") of numeric fields
};

class Field {
public:
    Field(Dataset* owner, const FieldDef& def, bool declared);

    const QString& name() const { return def_.name; }
    FieldType type() const { return def_.type; }
    int width() const { return def_.width; }
    bool declared() const { return declared_; }
    bool isNumeric() const { return def_.type == FieldType::Double || def_.type == FieldType::Integer; }
    QString displayLabel() const { return def_.caption.isEmpty() ? def_.name : def_.caption; }
    void setDisplayLabel(const QString& caption) { def_.caption = caption; }
    QString displayFormat() const { return def_.displayFormat; }
    void setDisplayFormat(const QString& format);
    // The column's position in the current result, -1 while closed.
    int index() const { return index_; }

    // The current row's value (the edit buffer while editing); typed by the field type.
    QVariant value() const;
    bool isNull() const;
    QString asString() const;       // dates in the short date format, numbers plain
    // The text of a value of this field as asString() gives it (what an editor shows).
    QString textOf(const QVariant& v) const;
    double asFloat() const;
    qint64 asInteger() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QString displayText() const;    // with the display format

    // Sets the value of the current row; the dataset must be editing or inserting.
    void setValue(const QVariant& v);
    void clear() { setValue(QVariant()); }
    // Assigns a typed text: runs the set-text hook when one is installed, else converts by type
    // (an empty text stores no value; a text that is no number or date throws kit::ConvertError).
    void setText(const QString& text);
    // Default conversion of setText, for hooks that want it.
    void setTextDefault(const QString& text);

    // Set-text hook: stores the value itself.
    std::function<void(Field&, const QString&)> onSetText;

    Dataset* dataset() const { return owner_; }

private:
    friend class Dataset;
    Dataset* owner_;
    FieldDef def_;
    bool declared_;
    int index_ = -1;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(Connection& connection, const QString& name, QObject* parent = nullptr);
    ~Dataset() override;

    QString name() const { return objectName(); }
    Connection& connection() const { return *con_; }

    // Query mode: the SQL text. Setting it closes the dataset and clears its parameters.
    QString sql() const { return sql_; }
    void setSql(const QString& sql);
    void clearSql() { setSql(QString()); }
    void addSql(const QString& line);
    // Named parameter ":p1"; the name without the colon.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const { return params_.value(name.toLower()); }
    // Table mode: every row of one table, in table order.
    void setTableName(const QString& table);
    QString tableName() const { return table_; }
    // The table that edits write to (the table of a single-table SELECT); empty: read-only.
    QString baseTable() const { return baseTable_; }

    // Declared fields: every result must have them; they keep captions, formats and hooks
    // across opens.
    Field& declareField(const FieldDef& def);
    void declareFields(const QVector<FieldDef>& defs);
    QVector<Field*> declaredFields() const;

    void open();
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // Opens again with the same text and parameters and goes back to the same row number.
    void refresh();
    // Runs the SQL text as a statement without a result; returns the rows affected.
    int execSql();

    // Cursor.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty();
    int recNo() const { return cur_ + 1; }   // 1-based; 0 when empty
    int current() const { return cur_; }     // 0-based row index; -1 when empty
    void moveTo(int row);
    int recordCount();
    int fetchedCount() const { return rows_.size(); }
    bool canFetchMore() const { return isOpen() && !allFetched_; }
    void fetchMore();
    void fetchAll();
    // Finds the first row whose field equals value (texts compared case-insensitively when
    // asked, or as a prefix for partial keys) and makes it current.
    bool locate(const QString& field, const QVariant& value, bool caseInsensitive = false, bool partialKey = false);

    // Fields of the open result, in result order.
    const QVector<Field*>& fields() const { return fields_; }
    Field* findField(const QString& name) const;
    Field& fieldByName(const QString& name) const;  // throws kit::DatabaseError
    Field& operator[](const QString& name) const { return fieldByName(name); }
    // Value of a field in any fetched row, without moving the cursor.
    QVariant valueAt(int row, int column) const;
    QString displayTextAt(int row, int column) const;

    // Editing the current row.
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }
    void edit();
    void append();
    void post();
    void cancel();
    void remove();                 // the current row; the before-delete hook may stop it
    bool isModified() const { return modified_; }
    // The key columns: a post or delete acts only while the row's values in these columns are
    // those read. Default: intno, mainintno and id, where the result has them.
    void setKeyFields(const QStringList& names) { keyNames_ = names; }
    QStringList keyFields() const { return keyNames_; }
    // Read-only datasets refuse edit, append and delete.
    void setReadOnly(bool on) { readOnly_ = on; }
    bool readOnly() const { return readOnly_ || baseTable_.isEmpty(); }

    // Hooks. A hook that throws kit::Abort stops the operation silently.
    std::function<void(Dataset&)> beforeDelete;
    std::function<void(Dataset&)> beforePost;
    std::function<void(Dataset&)> afterPost;
    std::function<void(Dataset&)> onNewRecord;
    std::function<void(Dataset&)> afterScroll;
    // Checked inside the write's own transaction, before a row is written or deleted (another
    // workstation's write cannot come in between): throws to refuse. Nothing is written then;
    // the dataset drops the edit, reads its rows again and passes the error on.
    std::function<void(Dataset&)> writeGuard;

    // First chunk size of a fetch (about one screen); later chunks double.
    static void setChunkSize(int rows);
    static int chunkSize();

    // A forward-only reading of the whole result that keeps no rows behind it: each next()
    // makes the following row the one the dataset's fields read (Field::value, asString,
    // displayText ...), while the rows the dataset holds for windows, its current row and its
    // state stay as they were; no signal is sent. A dataset that holds its whole result
    // already is walked over those rows; otherwise its statement runs once, forward. After
    // the last row the fields keep reading it until the walk goes. The dataset may not be
    // edited meanwhile (a pending edit is posted first).
    class Walk {
    public:
        explicit Walk(Dataset& dataset);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        // The next row becomes the fields' row; false after the last.
        bool next();
        // Whether no row follows the current one.
        bool atLast();
        // A field's value in the row after the current one (invalid after the last).
        QVariant peek(int column);
    private:
        struct Rows;
        bool ahead();
        QPointer<Dataset> ds_;
        std::unique_ptr<Rows> rows_;
    };

signals:
    void opened();
    void closed();
    void rowsReset();                   // opened, refreshed or closed
    void rowsFetched(int first, int last);
    void rowChanged(int row);           // values of a row changed (post, field set while editing)
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentChanged(int row);
    void stateChanged();
    // A post is about to write the edit buffer: bound editors store their pending text first
    // (an error thrown here stops the post).
    void aboutToPost();

private:
    friend class Field;
    friend class Walk;
    struct Row {
        qint64 rowid = -1;
        QVector<QVariant> values;
    };
    QString effectiveSql() const;
    void parseSql();
    void parseSqlText(const QString& s);   // parseSql's work on a text not seen before
    void runChunk(int limit);
    void buildFields(const Statement& st);
    void readValues(const Statement& st, Row* row) const;
    bool readRow(qint64 rowid, QVector<QVariant>* values);
    // Whether the row at rowid still holds the read values in the key columns and in the
    // columns marked in `written` (empty: the key columns only).
    bool stillAsRead(qint64 rowid, const QVector<QVariant>& read, const QVector<bool>& written);
    void onTablesWritten(const Writes& writes);
    void catchUp();
    void rereadKeepingRow();
    [[noreturn]] void refuseStale(const QString& message);
    // Runs the write guard (inside the write's transaction); the refusal it throws, if any.
    std::exception_ptr guardRefusal();
    [[noreturn]] void refuseGuarded(std::exception_ptr refusal);
    void postEdit();
    void postInsert();
    void noteWrite();
    void onTransactionEnded(int level, bool committed);
    void reread();
    QString displayTextOf(const Field& f, const QVariant& v) const;
    void autoPost();
    void setCurrent(int row);
    void checkOpen() const;
    void checkNotWalking() const;
    void notifyScroll();

    QPointer<Connection> con_;
    QString sql_;
    QString table_;
    QVariantMap params_;
    QString baseTable_;
    bool withRowid_ = false;
    bool hasLimit_ = false;
    QString parsedSql_;   // the text parseSql read
    QString readSql_;     // the statement as read (with the rowid in front when editable)
    QString chunkSql_;    // readSql_ with bound LIMIT and OFFSET
    QVector<int> baseColumns_;   // fields that are columns of the base table
    QStringList keyNames_{QStringLiteral("intno"), QStringLiteral("mainintno"), QStringLiteral("id")};
    QSet<QString> shownTables_;  // tables the statement reads (lower case)
    int opens_ = 0;              // how many times the dataset opened
    int staleSince_ = -1;        // the open whose rows others' writes made stale (-1: none)
    QString rowSql_;             // reads those columns of one row by rowid
    const Row* walkRow_ = nullptr;   // the row a walk shows the fields
    int writeLevel_ = 0;  // deepest open transaction level this dataset wrote in (0: none)
    State state_ = State::Inactive;
    QVector<std::shared_ptr<Field>> declared_;
    QVector<std::shared_ptr<Field>> dynamic_;
    QVector<Field*> fields_;
    QVector<Row> rows_;
    bool allFetched_ = true;
    int dbFetched_ = 0;   // rows of the result read so far (the next chunk's offset)
    int inserted_ = 0;    // rows this dataset inserted since it opened
    int nextChunk_ = 0;
    int cur_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    int countCache_ = -1;
    // Edit buffer.
    Row buffer_;
    bool modified_ = false;
    QVector<bool> changed_;
    bool readOnly_ = false;
};

} // namespace kit::db
