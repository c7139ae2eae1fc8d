#pragma once
// The statements one document command runs again and again (a post writes the same few
// statements for every line): each is taken once per command from the connection's prepared
// statements (kit::db::Statement, kept there for the next command) and bound anew for each
// run. Values are bound by name (":p1") as Connection::exec binds them.
#include "kit/db/Connection.h"
#include "kit/db/Statement.h"

#include <QHash>
#include <memory>

namespace documents {

class Statements {
public:
    explicit Statements(kit::db::Connection& con) : con_(con) {}
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;

    kit::db::Connection& connection() const { return con_; }
    // The statement bound with params, before its first row: step() reads the rows. A caller
    // that stops before the last row calls reset(), so no read stays open. Throws
    // kit::DatabaseError.
    kit::db::Statement& query(const QString& sql, const kit::db::Params& params = {});
    // The statement reset, for binding by position (Statement::bindAt) in a command's hottest
    // loops, where building parameter maps would cost more than the engine's work.
    kit::db::Statement& prepared(const QString& sql);
    // First column of the first row; invalid when there is none.
    QVariant scalar(const QString& sql, const kit::db::Params& params = {});
    int count(const QString& sql, const kit::db::Params& params = {});   // runs it; rows affected
    qint64 insert(const QString& sql, const kit::db::Params& params = {});   // runs it; the new row's rowid
    // Whether the table has the column (asked once per command).
    bool hasColumn(const QString& table, const QString& column);

private:
    kit::db::Connection& con_;
    QHash<QString, std::shared_ptr<kit::db::Statement>> cache_;
    QHash<QString, QHash<QString, bool>> columns_;   // by table, then column
};

} // namespace documents
