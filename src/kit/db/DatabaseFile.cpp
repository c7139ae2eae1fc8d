#include "kit/db/DatabaseFile.h"

#include "kit/db/LockWait.h"
#include "kit/db/Presence.h"
#include "kit/sys/WorkFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace kit::db {

namespace {

int g_lockWaitMs = 10000;

// One connection of our own, closed when the scope ends.
class Handle {
public:
    Handle() = default;
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SqlResult open(const QString& path, int flags, int waitMs) {
        QByteArray name = QFile::encodeName(path);
        int rc = sqlite3_open_v2(name.constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            SqlResult r{rc, db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc))};
            close();
            return r;
        }
        sqlite3_extended_result_codes(db_, 0);
        wait_.setTimeout(waitMs);
        wait_.install(db_);
        return {};
    }
    void close() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    sqlite3* get() const { return db_; }
    SqlResult error(int rc) const { return {rc, QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc))}; }

    SqlResult exec(const char* sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        SqlResult r;
        if (rc != SQLITE_OK) r = {rc, err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc))};
        sqlite3_free(err);
        return r;
    }

    // Every row's first column of a statement without parameters.
    SqlResult rows(const char* sql, QStringList* out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return error(rc);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out->append(t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString());
        }
        SqlResult r = rc == SQLITE_DONE ? SqlResult{} : error(rc);
        sqlite3_finalize(st);
        return r;
    }

private:
    sqlite3* db_ = nullptr;
    BusyWait wait_;
};

constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
constexpr int kReadOnly = SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX;
constexpr int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;

SqlResult missing(const QString& path) { return {SQLITE_CANTOPEN, QStringLiteral("文件不存在: %1").arg(path)}; }

// Copies the whole of source into destination in one step: one read transaction on the
// source (a consistent snapshot) and one write transaction on the destination. A lock held by
// another connection is waited for until the deadline.
SqlResult runBackup(Handle& dest, Handle& source, int waitMs) {
    sqlite3_backup* b = sqlite3_backup_init(dest.get(), "main", source.get(), "main");
    if (!b) return dest.error(sqlite3_errcode(dest.get()));
    QElapsedTimer clock;
    clock.start();
    int rc;
    for (int attempt = 0;; ++attempt) {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_DONE) break;
        // Short steps: the whole copy needs one moment free of writers.
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && BusyWait::step(clock.elapsed(), waitMs, attempt, 2)) continue;
        break;
    }
    int fin = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) return {rc, QString::fromUtf8(sqlite3_errstr(rc))};
    if (fin != SQLITE_OK) return dest.error(fin);
    return {};
}

SqlResult checkWith(const QString& path, const char* pragma) {
    if (!QFileInfo::exists(path)) return missing(path);
    if (!isSqliteFile(path)) return {SQLITE_NOTADB, QStringLiteral("不是数据库文件: %1").arg(path)};
    Handle h;
    SqlResult r = h.open(path, kReadOnly, g_lockWaitMs);
    if (!r.ok()) return r;
    QStringList out;
    r = h.rows(pragma, &out);
    if (!r.ok()) return r;
    if (out != QStringList{QStringLiteral("ok")})
        return {SQLITE_CORRUPT, out.mid(0, 5).join(QLatin1Char('\n'))};
    return {};
}

// Files SQLite keeps beside a database while it works on it.
void removeSideFiles(const QString& db) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(db + QLatin1String(suffix));
}

} // namespace

bool SqlResult::busy() const { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

int lockWaitMs() { return g_lockWaitMs; }
void setLockWaitMs(int ms) { g_lockWaitMs = ms; }

bool isSqliteFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    static const QByteArray magic("SQLite format 3\0", 16);
    return f.read(16) == magic;
}

SqlResult copyDatabaseInto(const QString& source, const QString& target, int waitMs) {
    if (!QFileInfo::exists(source)) return missing(source);
    SqlResult r;
    {
        Handle src;
        r = src.open(source, kReadWrite, waitMs);
        if (!r.ok()) return r;
        Handle dst;
        r = dst.open(target, kCreate, waitMs);
        if (!r.ok()) return r;
        r = runBackup(dst, src, waitMs);
        if (!r.ok()) return r;
    }
    removeSideFiles(target);
    return quickCheck(target);
}

SqlResult copyDatabase(const QString& source, const QString& target, int waitMs) {
    if (!QFileInfo::exists(source)) return missing(source);
    QFileInfo ti(target);
    if (!QDir().mkpath(ti.absolutePath()))
        return {SQLITE_CANTOPEN, QStringLiteral("无法建立文件夹: %1").arg(ti.absolutePath())};
    if (QFileInfo(source).canonicalFilePath() == ti.canonicalFilePath())
        return {SQLITE_MISUSE, QStringLiteral("备份位置就是工作数据库")};

    kit::sys::removeLeftovers(ti.absolutePath());
    // The copy goes into a new file beside the target and replaces it only when complete.
    kit::sys::WorkFile tmp(ti.absolutePath());
    if (!tmp.create()) return {SQLITE_CANTOPEN, tmp.errorString()};
    SqlResult r = copyDatabaseInto(source, tmp.path(), waitMs);
    if (!r.ok()) return r;
    // A journal left beside an older copy would be played back into the new one.
    removeSideFiles(target);
    if (std::rename(QFile::encodeName(tmp.path()).constData(), QFile::encodeName(target).constData()) != 0)
        return {SQLITE_IOERR, QStringLiteral("无法写入 %1").arg(target)};
    tmp.keep();
    return {};
}

SqlResult restoreInto(const QString& source, const QString& live, int waitMs) {
    if (!QFileInfo::exists(source)) return missing(source);
    if (!QFileInfo::exists(live)) return missing(live);
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(live).canonicalFilePath())
        return {SQLITE_MISUSE, QStringLiteral("恢复位置就是工作数据库")};
    Handle src;
    SqlResult r = src.open(source, kReadOnly, waitMs);
    if (!r.ok()) return r;
    Handle dst;
    r = dst.open(live, kReadWrite, waitMs);
    if (!r.ok()) return r;
    return runBackup(dst, src, waitMs);
}

SqlResult vacuum(const QString& path, int waitMs) {
    if (!QFileInfo::exists(path)) return missing(path);
    // Nobody may connect while the file is rewritten. Without a lock file (a folder this user
    // may not write) the engine's own locks still keep the compaction whole.
    Presence alone(path);
    if (alone.takeAlone() == kit::sys::LockResult::Busy)
        return {SQLITE_BUSY, QStringLiteral("其他电脑正在使用此数据库")};
    Handle h;
    SqlResult r = h.open(path, kReadWrite, waitMs);
    if (!r.ok()) return r;
    return h.exec("VACUUM");
}

SqlResult quickCheck(const QString& path) { return checkWith(path, "PRAGMA quick_check"); }
SqlResult integrityCheck(const QString& path) { return checkWith(path, "PRAGMA integrity_check"); }

SqlResult checkTables(const QString& path, const QList<RequiredTable>& required, bool thorough) {
    SqlResult r = thorough ? quickCheck(path) : SqlResult{};
    if (!r.ok()) return r;
    Handle h;
    r = h.open(path, kReadOnly, g_lockWaitMs);
    if (!r.ok()) return r;
    for (const RequiredTable& t : required) {
        // Table names come from the caller's fixed list; quote them for the pragma anyway.
        QString quoted = QString(t.table).replace(QLatin1Char('\''), QStringLiteral("''"));
        QStringList cols;
        r = h.rows(QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1')").arg(quoted).toUtf8().constData(), &cols);
        if (!r.ok()) return r;
        for (const QString& c : t.columns)
            if (!cols.contains(c.toLower()))
                return {SQLITE_NOTFOUND, QStringLiteral("不是本系统的数据库: 表 %1 没有列 %2").arg(t.table, c)};
    }
    return {};
}

} // namespace kit::db

namespace kit::db {

namespace {

quint32 bigEndian(const QByteArray& b, int at, int size) {
    quint32 v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | quint8(b[at + i]);
    return v;
}

// A file shorter than the page count its header gives (a copy cut short, a full disk).
bool shorterThanHeaderSays(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray h = f.read(100);
    if (h.size() < 100) return true;
    quint32 pageSize = bigEndian(h, 16, 2);
    if (pageSize == 1) pageSize = 65536;
    const quint32 pages = bigEndian(h, 28, 4);
    // The page count is valid only when written by the same change as the change counter.
    if (pages == 0 || bigEndian(h, 24, 4) != bigEndian(h, 92, 4)) return false;
    return f.size() < qint64(pages) * pageSize;
}

} // namespace

SqlResult checkExistingDatabase(const QString& path, const QList<RequiredTable>& required) {
    const QFileInfo fi(path);
    if (!fi.exists()) return missing(path);
    if (!fi.isFile()) return {SQLITE_CANTOPEN, QStringLiteral("这不是一个文件")};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {SQLITE_CANTOPEN, QStringLiteral("无法读取文件（%1）").arg(f.errorString())};
    f.close();
    if (fi.size() == 0) return {SQLITE_NOTADB, QStringLiteral("文件是空的（0 字节）")};
    if (!isSqliteFile(path)) return {SQLITE_NOTADB, QStringLiteral("文件不是数据库")};
    // An interrupted transaction leaves the file in any state; its journal puts it right.
    const QFileInfo journal(path + QStringLiteral("-journal"));
    if (journal.exists() && journal.size() > 0) return {};
    if (shorterThanHeaderSays(path)) return {SQLITE_CORRUPT, QStringLiteral("文件不完整（比数据库应有的长度短）")};
    SqlResult r = checkTables(path, required, false);
    if (r.ok() || r.busy() || (r.code & 0xff) == SQLITE_READONLY) return {};
    if (r.code == SQLITE_NOTFOUND) return r;
    return {r.code, QStringLiteral("文件已损坏")};
}

bool isWritableDatabase(const QString& path) {
    const QFileInfo fi(path);
    return fi.isWritable() && QFileInfo(fi.absolutePath()).isWritable();
}

} // namespace kit::db
