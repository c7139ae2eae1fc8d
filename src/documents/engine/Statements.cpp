/*
 * Keeps one prepared statement for each SQL text, and a cache of column presence for each table,
 * for the life of this object. query binds parameters by name on the cached statement, and scalar,
 * count and insert all run through query. prepared hands the statement back reset, ready for
 * positional binding.
 */
#include "documents/engine/Statements.h"

namespace documents {

kit::db::Statement& Statements::query(const QString& sql, const kit::db::Params& params) {
    kit::db::Statement& st = prepared(sql);
    st.bind(params);
    return st;
}

kit::db::Statement& Statements::prepared(const QString& sql) {
    // operator[] inserts an empty pointer, so a failed prepare removes that entry again before the
    // error goes on.
    std::shared_ptr<kit::db::Statement>& st = cache_[sql];
    if (!st) {
        try {
            st = std::make_shared<kit::db::Statement>(con_, sql);
        } catch (...) {
            cache_.remove(sql);
            throw;
        }
    }
    // A reset on every take means a read an earlier caller left unfinished starts over.
    st->reset();
    return *st;
}

QVariant Statements::scalar(const QString& sql, const kit::db::Params& params) {
    kit::db::Statement& st = query(sql, params);
    if (!st.step()) return QVariant();
    QVariant v = st.value(0);
    st.reset();
    return v;
}

int Statements::count(const QString& sql, const kit::db::Params& params) { return query(sql, params).run(); }

qint64 Statements::insert(const QString& sql, const kit::db::Params& params) {
    query(sql, params).run();
    return con_.lastInsertRowid();
}

bool Statements::hasColumn(const QString& table, const QString& column) {
    QHash<QString, bool>& of = columns_[table];
    auto it = of.constFind(column);
    if (it != of.constEnd()) return it.value();
    // A "no" answer is cached too, so each table and column pair goes to the connection only once.
    const bool has = con_.hasColumn(table, column);
    of.insert(column, has);
    return has;
}

} // namespace documents
