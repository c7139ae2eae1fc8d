/*
 * Implements the connection's prepared-statement cache and the Statement and Reader wrappers built
 * on it. A Statement takes a Prepared from the connection, either reused from idle_ by exact SQL
 * text or prepared anew. It binds values by position or by name and steps through the rows. A
 * write may open a transaction of its own on its first step; that transaction is committed when
 * the statement finishes and rolled back on an error or on destruction. Reader adds column types
 * learned on the first row and typed accessors.
 */
#include "kit/db/Statement.h"

#include "kit/db/EngineError.h"
#include "kit/db/Formats.h"
#include "kit/db/LockWait.h"
#include "kit/sys/Errors.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace kit::db {

// A prepared statement of the connection's cache.
struct Connection::Prepared {
    // The exact text is the cache key, so two texts that differ only in blanks get separate
    // entries.
    QString sql;
    sqlite3_stmt* st = nullptr;
    // Index k here is bound at engine position k+1. bind() walks this list to match each name to
    // its value.
    QStringList names;        // ":name" parameters in order
    bool changesSchema = false;
};

namespace {
// Statements kept ready per connection; the rest are finalized after use.
constexpr int kCacheSize = 200;

bool changesSchemaText(const QString& sql) {
    // A whole-word match anywhere in the text, with no parsing: any statement containing alter,
    // create or drop counts.
    static const QRegularExpression re(QStringLiteral("\\b(alter|create|drop)\\b"), QRegularExpression::CaseInsensitiveOption);
    return sql.contains(re);
}
} // namespace

// ---------------------------------------------------------------- Connection's cache

Connection::Prepared* Connection::acquire(const QString& sql) {
    if (!handle_) throw DatabaseError(QStringLiteral("数据库连接未打开"));
    // A text whose Prepared is already in use has no idle entry, so a second Statement with that
    // text running at the same time prepares its own copy.
    auto it = idle_.find(sql);
    if (it != idle_.end()) {
        Prepared* p = it.value();
        idle_.erase(it);
        inUse_.insert(p);
        return p;
    }
    auto p = std::make_unique<Prepared>();
    p->sql = sql;
    const QByteArray text = positional(sql, &p->names).toUtf8();
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(handle_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &p->st, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(p->st);
        throwEngineError(rc, sql);
    }
    // A text holding only blanks or comments prepares with SQLITE_OK to a null statement.
    if (!p->st) throw DatabaseError(QStringLiteral("没有 SQL 语句\n%1").arg(sql));
    if (tail && *tail) {
        // Only blanks and comments may follow the one statement.
        sqlite3_stmt* next = nullptr;
        // The tail is prepared only to see whether it holds a statement; next stays null for
        // blanks and comments. "SELECT 1; SELECT 2" gives a non-null next and is refused.
        rc = sqlite3_prepare_v2(handle_, tail, -1, &next, nullptr);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next) {
            sqlite3_finalize(p->st);
            throw DatabaseError(QStringLiteral("一次只能执行一条语句\n%1").arg(sql));
        }
    }
    p->changesSchema = changesSchemaText(sql);
    inUse_.insert(p.get());
    // The Prepared now lives on as a raw pointer in inUse_. It is deleted in release() when the
    // cache is full, or in finalizeStatements().
    return p.release();
}

void Connection::release(Prepared* p) {
    inUse_.remove(p);
    // Resetting and clearing the bindings means the next user starts before the first row, with
    // every parameter NULL.
    sqlite3_reset(p->st);
    sqlite3_clear_bindings(p->st);
    // Once 200 statements sit idle, each further one returned is finalized instead of kept.
    if (idle_.size() >= kCacheSize) {
        sqlite3_finalize(p->st);
        delete p;
        return;
    }
    idle_.insert(p->sql, p);
}

void Connection::finalizeStatements() {
    for (Prepared* p : std::as_const(idle_)) {
        sqlite3_finalize(p->st);
        delete p;
    }
    for (Prepared* p : std::as_const(inUse_)) {
        sqlite3_finalize(p->st);
        delete p;
    }
    idle_.clear();
    inUse_.clear();
    // Bumping generation_ marks every live Statement as stale: check() then throws, and the
    // destructor skips release() of a Prepared already deleted.
    ++generation_;
}

void Connection::throwEngineError(int rc, const QString& sql) const {
    QString text = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Without a handle, or when the handle's message is empty, the generic text for rc is used.
    if (text.isEmpty()) text = QString::fromUtf8(sqlite3_errstr(rc));
    throw engineError(rc, text, sql);
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Connection& con, const QString& sql) : con_(&con), sql_(sql) {
    // The check comes before acquire, so a statement started inside the wait hook never touches
    // the connection whose statement is waiting.
    refuseInsideLockWait();
    p_ = con.acquire(sql);
    st_ = p_->st;
    generation_ = con.generation_;
}

Statement::~Statement() {
    // A connection closed meanwhile has finalized the statement already.
    if (con_ && con_->generation_ == generation_) con_->release(p_);
    own_.reset();   // a write left unfinished is rolled back
}

void Statement::check() const {
    if (!con_ || con_->generation_ != generation_) throw DatabaseError(QStringLiteral("数据库连接已关闭\n%1").arg(sql_));
}

void Statement::bindAt(int i, const QVariant& raw) {
    check();
    const QVariant v = Connection::toStorage(raw);
    // Engine parameters count from 1, so index i binds position i+1.
    const int n = i + 1;
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(st_, n);
    } else {
        // Every integer kind is bound as 64-bit. Types without a case, such as texts and dates
        // after toStorage, take the default branch through toString.
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(st_, n, v.toDouble()); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: rc = sqlite3_bind_int64(st_, n, v.toLongLong()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st_, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // In the file's own encoding: the engine compares and stores it without translating.
            const QByteArray s = v.toString().toUtf8();
            rc = sqlite3_bind_text(st_, n, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) con_->throwEngineError(rc, sql_);
}

void Statement::bindText(int i, const QString& value) {
    check();
    const QByteArray s = value.toUtf8();   // a null text is stored as '', as toStorage does
    // Passing "" rather than a null pointer binds an empty text instead of SQL NULL.
    const int rc = sqlite3_bind_text(st_, i + 1, s.isNull() ? "" : s.constData(), int(s.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) con_->throwEngineError(rc, sql_);
}

void Statement::bindDouble(int i, double value) {
    check();
    const int rc = sqlite3_bind_double(st_, i + 1, value);
    if (rc != SQLITE_OK) con_->throwEngineError(rc, sql_);
}

void Statement::bindInt64(int i, qint64 value) {
    check();
    const int rc = sqlite3_bind_int64(st_, i + 1, value);
    if (rc != SQLITE_OK) con_->throwEngineError(rc, sql_);
}

void Statement::bind(const Params& params) {
    check();
    for (int i = 0; i < p_->names.size(); ++i) {
        const QString& name = p_->names.at(i);
        // An exact name match is tried first, then a case-insensitive scan. The first name without
        // a value throws, and params naming nothing in the statement are ignored.
        auto it = params.constFind(name);
        if (it == params.constEnd()) {
            for (auto j = params.constBegin(); j != params.constEnd(); ++j)
                if (j.key().compare(name, Qt::CaseInsensitive) == 0) {
                    it = j;
                    break;
                }
        }
        if (it == params.constEnd()) throw DatabaseError(QStringLiteral("参数 %1 没有值").arg(name));
        bindAt(i, it.value());
    }
}

bool Statement::step() {
    check();
    if (done_) return false;
    if (!started_) {
        started_ = true;
        // The check runs only on the first step. A statement that is neither read-only nor EXPLAIN
        // may get a transaction of its own, if the connection says it needs one.
        if (con_->needsOwnTransaction(!sqlite3_stmt_readonly(st_) && !sqlite3_stmt_isexplain(st_), sql_)) con_->beginOwn(own_, sql_);
    }
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    done_ = true;
    if (rc != SQLITE_DONE) {
        // On an engine error the statement is reset, violation_ is cleared and own_ is dropped,
        // rolling back its write, before the error is rethrown. done_ stays set, so step() returns
        // false until reset().
        try {
            con_->throwEngineError(rc, sql_);
        } catch (...) {
            sqlite3_reset(st_);
            con_->violation_.reset();
            own_.reset();
            throw;
        }
    }
    // The read ends with the last row: no lock stays held by a finished statement.
    sqlite3_reset(st_);
    // The catalog is dropped only after a schema-changing text has succeeded.
    if (p_->changesSchema) con_->invalidateCatalog();
    try {
        // afterStatement runs before the commit below, so when it throws, own_ is dropped and the
        // write is rolled back.
        con_->afterStatement(sql_);
    } catch (...) {
        own_.reset();
        throw;
    }
    if (own_) {
        // own_ is empty when no transaction of the statement's own was begun; the caller's
        // transaction then decides.
        own_->commit();
        own_.reset();
    }
    return false;
}

int Statement::run() {
    while (step()) {
    }
    // The engine's changes count is the connection's count for its latest insert, update or
    // delete. After a read it therefore repeats an earlier statement's count.
    return sqlite3_changes(con_->handle());
}

void Statement::reset() {
    check();
    // sqlite3_reset keeps the bindings, so the statement can be run again with the same values.
    // Any transaction of its own is dropped.
    sqlite3_reset(st_);
    done_ = false;
    started_ = false;
    own_.reset();
}

int Statement::columnCount() const { return sqlite3_column_count(st_); }

QString Statement::columnName(int c) const { return QString::fromUtf8(sqlite3_column_name(st_, c)); }

QString Statement::declaredType(int c) const {
    const char* d = sqlite3_column_decltype(st_, c);
    return d ? QString::fromUtf8(d) : QString();
}

FieldType Statement::fieldType(int c, int* width) const {
    int w = 0;
    const char* d = sqlite3_column_decltype(st_, c);
    // A column without a declared type, such as an expression, takes its type from the current
    // row's value, and its width stays 0.
    FieldType t = d ? typeFromDecl(QString::fromUtf8(d), &w) : typeOfValue(st_, c);
    if (width) *width = w;
    return t;
}

QVariant Statement::value(int c, FieldType type) const { return columnValue(st_, c, type); }
QVariant Statement::value(int c) const { return columnNatural(st_, c); }
qint64 Statement::int64(int c) const { return sqlite3_column_int64(st_, c); }

// ---------------------------------------------------------------- Reader

Reader::Reader(Connection& con, const QString& sql, const Params& params) : st_(con, sql) { st_.bind(params); }

bool Reader::next() {
    onRow_ = st_.step();
    // Types are learned once, from the first row, because undeclared columns need a row to show
    // their value type. Later rows reuse them.
    if (onRow_ && types_.isEmpty()) learnTypes();
    return onRow_;
}

void Reader::learnTypes() {
    const int n = st_.columnCount();
    types_.resize(n);
    declared_.resize(n);
    for (int c = 0; c < n; ++c) {
        types_[c] = st_.fieldType(c);
        declared_[c] = !st_.declaredType(c).isEmpty();
    }
}

int Reader::indexOf(const QString& name) const {
    const int n = st_.columnCount();
    for (int c = 0; c < n; ++c)
        if (st_.columnName(c).compare(name, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

int Reader::column(const QString& name) const {
    const int c = indexOf(name);
    if (c < 0) throw DatabaseError(QStringLiteral("找不到字段 '%1'\n%2").arg(name, st_.sql()));
    return c;
}

FieldType Reader::type(int c) const {
    // Before the first row types_ is empty, so the statement is asked directly.
    if (c >= 0 && c < types_.size()) return types_[c];
    return st_.fieldType(c);
}

QVariant Reader::value(int c) const {
    // Off a row or past the columns, the result is an invalid QVariant rather than an exception.
    if (!onRow_ || c < 0 || c >= types_.size()) return QVariant();
    // Expressions have no declared type: their values come as the engine holds them.
    if (!declared_[c]) {
        QVariant v = st_.value(c);
        return v.isNull() ? QVariant() : v;
    }
    return st_.value(c, types_[c]);
}

bool Reader::isNull(int c) const {
    const QVariant v = value(c);
    return !v.isValid() || v.isNull();
}

QString Reader::asString(int c) const {
    const QVariant v = value(c);
    // The range check is repeated because value() returns an invalid QVariant both for NULL and
    // for a bad column. An undeclared column uses the current value's type.
    if (!onRow_ || c < 0 || c >= types_.size()) return QString();
    return plainText(declared_[c] ? types_[c] : typeOfValue(st_.handle(), c), v);
}

double Reader::asFloat(int c) const {
    const QVariant v = value(c);
    // A text value, possible for expressions, is parsed as a number; text that cannot be parsed
    // gives 0.
    if (v.typeId() == QMetaType::QString) return Formats::parseNumber(v.toString()).value_or(0);
    return v.toDouble();
}

qint64 Reader::asInteger(int c) const {
    const QVariant v = value(c);
    // Doubles are rounded to the nearest integer, so 2.5 gives 3; other values convert through
    // toLongLong.
    if (v.typeId() == QMetaType::Double) return qRound64(v.toDouble());
    return v.toLongLong();
}

bool Reader::asBoolean(int c) const { return value(c).toBool(); }

QDate Reader::asDate(int c) const {
    const QVariant v = value(c);
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // A date kept as text is read in the storage format.
    if (v.typeId() == QMetaType::QString) return Formats::dateFromStorage(v.toString());
    return v.toDate();
}

} // namespace kit::db
