#pragma once
// The statements one document command runs again and again (a post writes the same few
// statements for every line): each is prepared once for the length of the command and bound
// anew for each run. Values are bound by name (":p1") as Connection::exec binds them.
#include "kit/db/Connection.h"

#include <QHash>
#include <QSqlQuery>
#include <memory>

namespace documents {

class Statements {
public:
    explicit Statements(kit::db::Connection& con) : con_(con) {}
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;

    kit::db::Connection& connection() const { return con_; }
    // Runs the statement and returns its query positioned before the first row. Throws
    // kit::DatabaseError.
    QSqlQuery& run(const QString& sql, const kit::db::Params& params = {});
    // First column of the first row; invalid when there is none.
    QVariant scalar(const QString& sql, const kit::db::Params& params = {});
    int count(const QString& sql, const kit::db::Params& params = {});   // rows affected
    // Whether the table has the column (asked once per command).
    bool hasColumn(const QString& table, const QString& column);

private:
    struct Prepared {
        QSqlQuery query;
        QStringList names;
    };
    kit::db::Connection& con_;
    QHash<QString, std::shared_ptr<Prepared>> cache_;
    QHash<QString, bool> columns_;
};

} // namespace documents
