#pragma once
// Statements run through the engine's own interface: prepared once per connection and kept
// for the next run (the layer runs the same few statements again and again), bound by
// parameter name, stepped row by row with values read straight from the engine's types.
//
//   Statement st(con, "SELECT sl, billdate FROM outdetail WHERE mainintno=:p1");
//   st.bind({{"p1", no}});
//   while (st.step()) total += st.value(0, FieldType::Double).toDouble();
//
// A statement goes back to its connection's cache when the object goes; it holds no read
// open after its last row or once it is gone. A statement that writes outside a transaction
// runs in one of its own (it takes its turn to write, and a figure the file does not take,
// FigureError, leaves nothing written).
#include "kit/db/Connection.h"
#include "kit/db/Transaction.h"
#include "kit/db/Values.h"

#include <QDate>
#include <QPointer>
#include <optional>

namespace kit::db {

class Statement {
public:
    // Takes the statement from the connection's cache, or prepares it. Throws kit::DatabaseError.
    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds every ":name" of the text from params (names compared case-insensitively); a name
    // without a value throws kit::DatabaseError. Values are converted as Connection::toStorage does.
    void bind(const Params& params);
    // Binds one parameter by its position (0-based) in the text.
    void bindAt(int index, const QVariant& value);
    // The same for a text, a number and an integer, without a QVariant on the way (the
    // hottest loops bind thousands of values).
    void bindText(int index, const QString& value);
    void bindDouble(int index, double value);
    void bindInt64(int index, qint64 value);

    // Steps to the next row: true while there is one. Throws kit::DatabaseError.
    bool step();
    // Runs the statement to its end; returns the rows it changed.
    int run();
    // Back before the first row, bindings kept.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // The column's declared type ("VARCHAR(10)"); empty for an expression.
    QString declaredType(int column) const;
    // The field type of the column: by its declared type, else by the current row's value.
    FieldType fieldType(int column, int* width = nullptr) const;
    QVariant value(int column, FieldType type) const;
    QVariant value(int column) const;   // as the engine holds it
    qint64 int64(int column) const;

    const QString& sql() const { return sql_; }
    sqlite3_stmt* handle() const { return st_; }

private:
    void check() const;
    QPointer<Connection> con_;
    QString sql_;
    Connection::Prepared* p_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    quint64 generation_ = 0;
    bool done_ = false;
    bool started_ = false;
    std::optional<Transaction> own_;   // the statement's own transaction, while it runs
};

// A result read forward only: each row is read when the caller steps to it and none is kept
// behind, so a walk over any number of rows takes the memory of one. Columns are typed by
// their declared types (dates come as QDate) or, for expressions, by their first value.
//
//   Reader r(con, "SELECT billdate, sum(amount) AS amount FROM outdetail GROUP BY billdate");
//   const int amount = r.indexOf("amount");
//   while (r.next()) total += r.asFloat(amount);
//
// The statement's read stays open until the last row or until the reader goes: a walk holds
// the other workstations' commits back meanwhile, so a reader lives for one walk only.
class Reader {
public:
    Reader(Connection& connection, const QString& sql, const Params& params = {});

    // The next row becomes current; false after the last.
    bool next();
    int columnCount() const { return st_.columnCount(); }
    QString columnName(int column) const { return st_.columnName(column); }
    // The column of that name (case-insensitive), -1 when there is none.
    int indexOf(const QString& name) const;
    FieldType type(int column) const;

    QVariant value(int column) const;
    QVariant value(const QString& name) const { return value(column(name)); }
    bool isNull(int column) const;
    QString asString(int column) const;   // as Field::asString gives it
    double asFloat(int column) const;
    qint64 asInteger(int column) const;
    bool asBoolean(int column) const;
    QDate asDate(int column) const;
    QString asString(const QString& name) const { return asString(column(name)); }
    double asFloat(const QString& name) const { return asFloat(column(name)); }
    qint64 asInteger(const QString& name) const { return asInteger(column(name)); }
    bool asBoolean(const QString& name) const { return asBoolean(column(name)); }
    QDate asDate(const QString& name) const { return asDate(column(name)); }

private:
    int column(const QString& name) const;   // throws kit::DatabaseError when missing
    void learnTypes();
    Statement st_;
    QVector<FieldType> types_;
    QVector<bool> declared_;   // the column has a declared type (else its values come as stored)
    bool onRow_ = false;
};

} // namespace kit::db
