#include "kit/db/Connection.h"

#include "kit/db/EngineError.h"
#include "kit/db/Formats.h"
#include "kit/db/Presence.h"
#include "kit/db/LockWait.h"
#include "kit/db/NameOrder.h"
#include "kit/db/Statement.h"
#include "kit/sys/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

#include <sqlite3.h>

namespace kit::db {

namespace {
// The SQLite handle under a Qt connection (nullptr when the driver is no SQLite).
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.isValid() || !db.driver()) return nullptr;
    QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}
} // namespace

Connection::Connection(QObject* parent)
    : QObject(parent), name_(QStringLiteral("fab-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      busy_(std::make_unique<BusyWait>(busyTimeout_)) {}

Connection::~Connection() {
    finalizeStatements();
    handle_ = nullptr;
    {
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
    QSqlDatabase db = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout_));
    if (!db.open()) {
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
    catalog_.clear();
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
    busy_->install(sqliteHandle(database()));
    // The key of the Chinese name order, which the triggers of the name columns write.
    registerNameKey(sqliteHandle(database()));
    // A rollback journal works on a shared folder, where WAL's shared memory does not.
    execRaw(QStringLiteral("PRAGMA journal_mode=DELETE"));
    execRaw(QStringLiteral("PRAGMA synchronous=FULL"));
    execRaw(QStringLiteral("PRAGMA foreign_keys=OFF"));
}

void Connection::setBusyTimeout(int ms) {
    busyTimeout_ = ms;
    busy_->setTimeout(ms);
}

void Connection::close() {
    if (!isOpen()) return;
    emit aboutToClose();
    finalizeStatements();
    handle_ = nullptr;
    QSqlDatabase db = database();
    db.close();
    presence_.reset();
    txDepth_ = 0;
    catalog_.clear();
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
        if (dt.time() == QTime(0, 0)) return Formats::toStorage(dt.date());
        return Formats::toStorage(dt);
    }
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: return v;
    }
}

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
    if (!names.isEmpty()) {
        QVariantMap lower;
        for (auto it = params.begin(); it != params.end(); ++it) lower.insert(it.key().toLower(), it.value());
        for (int i = 0; i < names.size(); ++i) {
            auto it = lower.find(names[i]);
            if (it == lower.end())
                throw DatabaseError(QStringLiteral("参数 %1 没有值").arg(names[i]));
            q.bindValue(i, toStorage(it.value()));
        }
    }
    if (!q.exec()) throw engineError(q.lastError(), sql);
    if (changesSchema(sql)) invalidateCatalog();
    return q;
}

void Connection::execRaw(const QString& sql) {
    refuseInsideLockWait();
    if (!isOpen()) throw DatabaseError(QStringLiteral("数据库连接未打开"));
    QSqlQuery q(database());
    if (!q.exec(sql)) throw engineError(q.lastError(), sql);
    if (changesSchema(sql)) invalidateCatalog();
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("数据库连接未打开"));
    Statement st(*this, sql);
    st.bind(params);
    if (st.step()) return st.value(0);
    return QVariant();
}

int Connection::execCount(const QString& sql, const Params& params) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("数据库连接未打开"));
    Statement st(*this, sql);
    st.bind(params);
    return st.run();
}

qint64 Connection::lastInsertRowid() const { return handle_ ? sqlite3_last_insert_rowid(handle_) : 0; }

static QVariant evalDefault(const QString& text) {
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
    return catalog_.insert(key, cols).value();
}

bool Connection::hasTable(const QString& table) { return !columns(table).isEmpty(); }

bool Connection::hasColumn(const QString& table, const QString& column) {
    for (const ColumnInfo& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Connection::invalidateCatalog() { catalog_.clear(); }

} // namespace kit::db
