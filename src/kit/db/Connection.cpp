#include "kit/db/Connection.h"

#include "kit/db/EngineError.h"
#include "kit/db/Figures.h"
#include "kit/db/Formats.h"
#include "kit/db/Presence.h"
#include "kit/db/LockWait.h"
#include "kit/db/NameOrder.h"
#include "kit/db/Statement.h"
#include "kit/db/Transaction.h"
#include "kit/db/WriteTurn.h"
#include "kit/sys/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <optional>

// Must come before the include: sqlite3.h declares the pre-update hook functions only when this
// macro is set.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

namespace kit::db {

namespace {
// The SQLite handle under a Qt connection (nullptr when the driver is no SQLite).
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.isValid() || !db.driver()) return nullptr;
    QVariant v = db.driver()->handle();
    // The driver hands its handle over as a QVariant typed "sqlite3*"; any other type name means a
    // different driver.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}
} // namespace

// The name is "fab-" plus a fresh UUID, so each Connection has its own entry in Qt's connection
// list.
Connection::Connection(QObject* parent)
    : QObject(parent), name_(QStringLiteral("fab-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      busy_(std::make_unique<BusyWait>(busyTimeout_)) {}

Connection::~Connection() {
    // Statements prepared on the raw handle are finalized before the Qt connection is closed.
    finalizeStatements();
    handle_ = nullptr;
    {
        // The QSqlDatabase copy lives in its own block so it is gone before removeDatabase, which
        // Qt expects when no copy of the connection remains.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isValid()) db.close();
    }
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(name_, false); }

void Connection::open(const QString& path) {
    if (isOpen()) close();
    path_ = path;
    joinPresence(path);
    // close leaves the named entry registered, so a reopen reuses it.
    QSqlDatabase db = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout_));
    if (!db.open()) {
        // Each failure after joinPresence drops the presence, so a failed open holds no lock.
        presence_.reset();
        throw engineError(db.lastError(), path);
    }
    handle_ = sqliteHandle(db);
    if (!handle_) {
        db.close();
        presence_.reset();
        throw DatabaseError(QStringLiteral("无法打开数据库 %1: 没有数据库引擎的连接").arg(path));
    }
    configure();
    // A new file may have other tables, so the column and figure caches start empty.
    catalog_.clear();
    figureColumns_.clear();
    lastFigures_.reset();
    turn_ = std::make_unique<WriteTurn>(path);
    emit opened();
}

void Connection::joinPresence(const QString& path) {
    presence_ = std::make_unique<Presence>(path);
    // Without a lock file (a folder this user may not write) the connection goes on unseen:
    // such a workstation cannot write the database either.
    if (presence_->join(busyTimeout_) == kit::sys::LockResult::Busy) {
        presence_.reset();
        throw DatabaseError(QStringLiteral("另一台电脑正在恢复或压缩数据库 %1，现在不能连接。\n请稍后再试。").arg(path));
    }
}

void Connection::configure() {
    // Our own wait in place of SQLite's busy timeout: the same steps, shown through the hook.
    busy_->setTimeout(busyTimeout_);
    // BusyWait is installed on the raw handle with the same timeout the driver was given.
    busy_->install(sqliteHandle(database()));
    // The key of the Chinese name order, which the triggers of the name columns write.
    registerNameKey(sqliteHandle(database()));
    // Every row written is seen before it is kept: its table (for the datasets that show it)
    // and its figures (FigureError).
    sqlite3_preupdate_hook(handle_, &Connection::onPreupdate, this);
    // A rollback journal works on a shared folder, where WAL's shared memory does not.
    execRaw(QStringLiteral("PRAGMA journal_mode=DELETE"));
    execRaw(QStringLiteral("PRAGMA synchronous=FULL"));
    execRaw(QStringLiteral("PRAGMA foreign_keys=OFF"));
}

void Connection::setBusyTimeout(int ms) {
    busyTimeout_ = ms;
    // The stored value also applies to the next open's driver option and presence join.
    busy_->setTimeout(ms);
}

void Connection::close() {
    if (!isOpen()) return;
    // aboutToClose is emitted while the handle is still open, so listeners can still use it.
    emit aboutToClose();
    finalizeStatements();
    handle_ = nullptr;
    QSqlDatabase db = database();
    db.close();
    presence_.reset();
    turn_.reset();
    // With the handle gone the transaction depth goes back to zero.
    txDepth_ = 0;
    catalog_.clear();
    figureColumns_.clear();
    lastFigures_.reset();
    // Unannounced writes and a pending violation are dropped without emitting tablesWritten.
    forgetWrites();
}

void Connection::reopen() {
    QString p = path_;
    close();
    open(p);
}

bool Connection::isOpen() const { return handle_ != nullptr; }

// Dates are stored as four-digit years: any other would not read back.
static QDate checkedDate(const QDate& d) {
    if (!Formats::isStorableDate(d))
        throw ConvertError(QStringLiteral("'%1-%2-%3' 不是有效的日期")
                               .arg(d.year())
                               .arg(d.month(), 2, 10, QLatin1Char('0'))
                               .arg(d.day(), 2, 10, QLatin1Char('0')));
    return d;
}

QVariant Connection::toStorage(const QVariant& v) {
    // An empty text is stored as '' (text columns hold no NULLs).
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return QStringLiteral("");
    if (!v.isValid() || v.isNull()) return v;
    switch (v.typeId()) {
    case QMetaType::QDate: return Formats::toStorage(checkedDate(v.toDate()));
    case QMetaType::QDateTime: {
        QDateTime dt = v.toDateTime();
        checkedDate(dt.date());
        // A date-time at exactly 00:00 is stored in the date-only form.
        if (dt.time() == QTime(0, 0)) return Formats::toStorage(dt.date());
        return Formats::toStorage(dt);
    }
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        // The engine would keep an infinity and turn NaN into NULL: neither is a figure.
        if (!std::isfinite(v.toDouble()))
            throw FigureError(computedFigureText(), QStringLiteral("%1").arg(v.toDouble()));
        return v;
    default: return v;
    }
}

// Copies quoted text ('…', "…", […]) unchanged and replaces each :name with ?, appending the
// lowercased name in order. For example, "where a=:Id and b=':x'" becomes "where a=? and b=':x'"
// with names ["id"]; a repeated name is listed again.
QString Connection::positional(const QString& sql, QStringList* names) {
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            out += c;
            continue;
        }
        // A parameter name must start with a letter or underscore, so ':' before a digit or
        // another ':' is copied as is.
        if (c == QLatin1Char(':') && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
            names->append(sql.mid(i + 1, j - i - 1).toLower());
            out += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

static bool changesSchema(const QString& sql) {
    // Any whole word alter, create or drop anywhere in the text, even inside a literal, counts as
    // a schema change.
    static const QRegularExpression re(QStringLiteral("\\b(alter|create|drop)\\b"), QRegularExpression::CaseInsensitiveOption);
    return sql.contains(re);
}

QSqlQuery Connection::exec(const QString& sql, const Params& params) {
    refuseInsideLockWait();
    if (!isOpen()) throw DatabaseError(QStringLiteral("数据库连接未打开"));
    QSqlQuery q(database());
    q.setForwardOnly(true);
    QStringList names;
    QString text = positional(sql, &names);
    if (!q.prepare(text)) throw engineError(q.lastError(), sql);
    std::optional<Transaction> own;
    {
        const QVariant h = q.result() ? q.result()->handle() : QVariant();
        auto* st = h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0 ? *static_cast<sqlite3_stmt* const*>(h.constData()) : nullptr;
        // The engine says whether the prepared statement writes; when no statement handle is
        // reachable it is treated as a write.
        if (needsOwnTransaction(st ? !sqlite3_stmt_readonly(st) : true, sql)) beginOwn(own, sql);
    }
    if (!names.isEmpty()) {
        QVariantMap lower;
        // Parameter keys are lowercased, so matching ignores case; every name in the SQL needs a
        // value, and extra keys are ignored.
        for (auto it = params.begin(); it != params.end(); ++it) lower.insert(it.key().toLower(), it.value());
        for (int i = 0; i < names.size(); ++i) {
            auto it = lower.find(names[i]);
            if (it == lower.end())
                throw DatabaseError(QStringLiteral("参数 %1 没有值").arg(names[i]));
            // Bound by position, in the order positional recorded the names, after toStorage
            // conversion.
            q.bindValue(i, toStorage(it.value()));
        }
    }
    if (!q.exec()) {
        // A failed statement discards any violation the hook recorded for it.
        violation_.reset();
        throw engineError(q.lastError(), sql);
    }
    if (changesSchema(sql)) invalidateCatalog();
    afterStatement(sql);
    // The commit follows afterStatement, so a FigureError thrown there leaves before the commit.
    if (own) own->commit();
    return q;
}

void Connection::execRaw(const QString& sql) {
    refuseInsideLockWait();
    if (!isOpen()) throw DatabaseError(QStringLiteral("数据库连接未打开"));
    // execRaw cannot ask the engine, so a leading insert, update, delete or replace keyword marks
    // a write.
    static const QRegularExpression write(QStringLiteral("^\\s*(insert|update|delete|replace)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    std::optional<Transaction> own;
    if (needsOwnTransaction(sql.contains(write), sql)) beginOwn(own, sql);
    QSqlQuery q(database());
    if (!q.exec(sql)) {
        violation_.reset();
        throw engineError(q.lastError(), sql);
    }
    if (changesSchema(sql)) invalidateCatalog();
    afterStatement(sql);
    if (own) own->commit();
}

void Connection::emptyTable(const QString& table) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("数据库连接未打开"));
    // Without the row hook the engine truncates the table; its rows hold no figure to check.
    struct Unhooked {
        Connection& con;
        // The hook is removed for this scope and restored when it ends, even on an exception,
        // provided the handle is still open.
        explicit Unhooked(Connection& c) : con(c) { sqlite3_preupdate_hook(con.handle_, nullptr, nullptr); }
        ~Unhooked() {
            if (con.handle_) sqlite3_preupdate_hook(con.handle_, &Connection::onPreupdate, &con);
        }
    };
    bool removed = false;
    {
        Unhooked unhooked(*this);
        std::optional<Transaction> own;
        if (needsOwnTransaction(true, table)) beginOwn(own, table);
        // Prepared here and not kept: a statement made without the hook runs without it.
        const QString sql = QStringLiteral("DELETE FROM ") + table;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        sqlite3_finalize(st);
        // A DELETE that returns a row is reported as SQLITE_MISUSE.
        if (rc != SQLITE_DONE) throwEngineError(rc == SQLITE_ROW ? SQLITE_MISUSE : rc, sql);
        removed = sqlite3_changes(handle_) > 0;
        // Only a delete that removed rows records the table, lowercased and without a schema
        // prefix, e.g. "main.Outlist" as "outlist".
        if (removed) written_[table.section(QLatin1Char('.'), -1).toLower()].insert(writer_);
        if (own) own->commit();
    }
    // Announced after the hook is back, and only when no transaction is open.
    if (handle_ && sqlite3_get_autocommit(handle_)) announceWrites();
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("数据库连接未打开"));
    Statement st(*this, sql);
    st.bind(params);
    // The first column of the first row, or an invalid QVariant when there is no row.
    if (st.step()) return st.value(0);
    return QVariant();
}

int Connection::execCount(const QString& sql, const Params& params) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("数据库连接未打开"));
    Statement st(*this, sql);
    st.bind(params);
    return st.run();
}

bool Connection::needsOwnTransaction(bool writes, const QString& sql) const {
    // Its own transaction is used only for a write issued while the connection is in autocommit.
    if (!writes || !handle_ || !sqlite3_get_autocommit(handle_)) return false;
    // Statements that run only outside a transaction, or manage one themselves.
    static const QRegularExpression alone(QStringLiteral("^\\s*(pragma|vacuum|attach|detach|begin|commit|end|rollback|savepoint|release|explain)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return !sql.contains(alone);
}

void Connection::beginOwn(std::optional<Transaction>& own, const QString& sql) {
    try {
        own.emplace(*this);
    } catch (const DatabaseError& e) {
        // The statement that waited is the one to log, not the transaction's BEGIN.
        throw DatabaseError(e.message(), e.detail().section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n') + sql);
    }
}

void Connection::onPreupdate(void* self, sqlite3* db, int op, const char* dbName, const char* table, qint64, qint64) {
    auto* con = static_cast<Connection*>(self);
    Q_UNUSED(dbName);
    // A write of many rows notes each of its tables once, without building their names again
    // (a post's rows alternate between a few tables).
    if (con->written_.isEmpty() || con->writer_ != con->notedWriter_) {
        con->notedTables_.clear();
        con->notedWriter_ = con->writer_;
    }
    const bool noted = std::any_of(con->notedTables_.cbegin(), con->notedTables_.cend(),
                                   [table](const QByteArray& t) { return std::strcmp(table, t.constData()) == 0; });
    if (!noted) {
        con->written_[QString::fromUtf8(table).toLower()].insert(con->writer_);
        con->notedTables_.push_back(QByteArray(table));
    }
    // Deleted rows are only noted. Once a violation is pending no more rows are checked, so the
    // first misfit is the one reported.
    if (op == SQLITE_DELETE || con->violation_) return;
    const int n = sqlite3_preupdate_count(db);
    // The figure columns of the table the last row went to are kept at hand: a write of many
    // rows looks its table up once.
    if (!con->lastFigures_ || std::strcmp(table, con->lastFigureTable_.constData()) != 0) {
        const auto known = con->figureColumns_.constFind(QByteArray::fromRawData(table, int(qstrlen(table))));
        if (known == con->figureColumns_.constEnd()) {
            con->lastFigures_.reset();
            con->figureTablesPending_.insert(QByteArray(table));
        } else {
            con->lastFigures_ = *known;
            con->lastFigureTable_ = QByteArray(table);
        }
    }
    const FigureColumns* known = con->lastFigures_ ? &*con->lastFigures_ : nullptr;
    // The cached numeric indices are used only if the table's column count matches the row's: a
    // cache of 5 against a row of 6 checks all 6.
    const bool some = known && known->count == n;
    for (int k = 0, end = some ? int(known->numeric.size()) : n; k < end; ++k) {
        const int i = some ? known->numeric[k] : k;
        sqlite3_value* v = nullptr;
        // Only REAL values are checked; integers, texts and NULLs pass.
        if (sqlite3_preupdate_new(db, i, &v) != SQLITE_OK || !v || sqlite3_value_type(v) != SQLITE_FLOAT) continue;
        const double d = sqlite3_value_double(v);
        if (figureFits(d)) continue;
        // A figure that stood there already (written before these checks) is no new one.
        sqlite3_value* old = nullptr;
        if (op == SQLITE_UPDATE && sqlite3_preupdate_old(db, i, &old) == SQLITE_OK && old &&
            sqlite3_value_type(old) == SQLITE_FLOAT) {
            const double before = sqlite3_value_double(old);
            if (before == d || (std::isnan(before) && std::isnan(d))) continue;
        }
        // The statement still completes; afterStatement turns the recorded violation into a
        // FigureError.
        con->violation_ = Violation{QString::fromUtf8(table).toLower(), i, d};
        return;
    }
}

// Text affinity: a declared type with CHAR, CLOB or TEXT and without INT.
static bool textAffinity(const QString& declType) {
    // For example, "VARCHAR(20)" is text, while "REAL", "NUMERIC" and a type containing INT are
    // not, so their columns are checked.
    const QString t = declType.toUpper();
    if (t.contains(QLatin1String("INT"))) return false;
    return t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT"));
}

void Connection::learnFigureColumns() {
    // The pending set is emptied before learning, so tables the hook queues meanwhile wait for the
    // next statement.
    const QSet<QByteArray> tables = std::exchange(figureTablesPending_, {});
    for (const QByteArray& t : tables) {
        const QVector<ColumnInfo>& cols = columns(QString::fromUtf8(t));
        FigureColumns f;
        f.count = int(cols.size());
        for (int i = 0; i < cols.size(); ++i)
            if (!textAffinity(cols[i].declType)) f.numeric.push_back(i);
        figureColumns_.insert(t, f);
        // Clearing lastFigures_ makes the hook look its table up again in the refreshed cache.
        lastFigures_.reset();
    }
}

void Connection::afterStatement(const QString& sql) {
    // Tables are learned only when no violation is pending; otherwise they stay queued.
    if (!figureTablesPending_.isEmpty() && !violation_) learnFigureColumns();
    if (violation_) {
        const Violation v = *violation_;
        violation_.reset();
        QString column = QString::number(v.column);
        const QVector<ColumnInfo>& cols = columns(v.table);
        // The column index becomes its name when the catalog has it; otherwise the number is
        // shown.
        if (v.column >= 0 && v.column < cols.size()) column = cols[v.column].name;
        throw FigureError(computedFigureText(),
                          QStringLiteral("%1.%2 = %3\n%4").arg(v.table, column, QString::number(v.value, 'g', 17), sql));
    }
    // Inside an outer transaction the writes pile up until a later statement runs in autocommit.
    if (handle_ && sqlite3_get_autocommit(handle_)) announceWrites();
}

void Connection::announceWrites() {
    if (written_.isEmpty()) return;
    // written_ is emptied before the signal, so writes made by its slots are collected afresh.
    const Writes writes = std::exchange(written_, {});
    emit tablesWritten(writes);
}

void Connection::forgetWrites() {
    written_.clear();
    violation_.reset();
}

// 0 when the connection is closed.
qint64 Connection::lastInsertRowid() const { return handle_ ? sqlite3_last_insert_rowid(handle_) : 0; }

static QVariant evalDefault(const QString& text) {
    // Turns a table_info default into a value: 'it''s' gives it's, NULL gives an invalid QVariant,
    // true and false give 1 and 0, a number gives a double, and any other expression stays as its
    // text.
    if (text.isEmpty()) return QVariant();
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')) && t.size() >= 2)
        return t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QVariant();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return 1;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return 0;
    bool ok = false;
    double d = t.toDouble(&ok);
    if (ok) return d;
    return t;
}

const QVector<ColumnInfo>& Connection::columns(const QString& table) {
    // Keyed by the lowercased name. A missing table is also cached, as an empty column list, until
    // invalidateCatalog.
    QString key = table.toLower();
    auto it = catalog_.find(key);
    if (it != catalog_.end()) return it.value();
    QVector<ColumnInfo> cols;
    if (isOpen()) {
        // Only names from our own code reach here; quote it anyway.
        QString quoted = QLatin1Char('"') + QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        QSqlQuery q(database());
        if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted))) {
            while (q.next()) {
                ColumnInfo c;
                c.name = q.value(1).toString();
                c.declType = q.value(2).toString().toUpper();
                c.notNull = q.value(3).toInt() != 0;
                c.defaultValue = evalDefault(q.value(4).toString());
                cols.push_back(c);
            }
        }
    }
    // The returned reference points into the cache, which invalidateCatalog clears.
    return catalog_.insert(key, cols).value();
}

bool Connection::hasTable(const QString& table) { return !columns(table).isEmpty(); }

bool Connection::hasColumn(const QString& table, const QString& column) {
    for (const ColumnInfo& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Connection::invalidateCatalog() {
    catalog_.clear();
    // Figure columns are indexed by column position, so a schema change drops them with the
    // catalog.
    figureColumns_.clear();
    lastFigures_.reset();
}

} // namespace kit::db
