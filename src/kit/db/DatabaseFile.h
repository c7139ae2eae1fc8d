#pragma once
// File-level work on SQLite database files that backups, restores and compaction need and
// the ordinary connection does not give: consistent copies of a file in use (the online backup
// interface), writing a copy back into the live file in one transaction, compaction in
// place, and the checks that tell whether a file is a healthy database of this system.
//
// Each function opens its own short-lived connections, so other connections of this process
// and of other workstations keep working; they wait for the copy's locks like for any
// other transaction.
#include <QString>
#include <QStringList>

namespace kit::db {

struct SqlResult {
    int code = 0;          // SQLite result code; 0 is success
    QString message;       // SQLite's text or our own reason
    bool ok() const { return code == 0; }
    // Another connection held a lock for longer than we waited.
    bool busy() const;
};

// How long these functions wait for another workstation's lock (milliseconds).
int lockWaitMs();
void setLockWaitMs(int ms);

// Whether the file begins with the SQLite header.
bool isSqliteFile(const QString& path);

// Writes a consistent copy of the database at source into target: the copy is made into a
// work file beside target (kit::sys::WorkFile), checked, and then renamed over target, so a
// failed copy never leaves a broken or half-written target behind. The leftovers of earlier
// copies into that folder that were killed halfway are removed first.
SqlResult copyDatabase(const QString& source, const QString& target, int waitMs = lockWaitMs());
// The copy into a file that exists already and is the caller's (a work file): checked, not renamed.
SqlResult copyDatabaseInto(const QString& source, const QString& target, int waitMs = lockWaitMs());

// Replaces the content of the database at live by that of source, in one write transaction
// of live: other connections see either the old or the new content, never a mixture.
SqlResult restoreInto(const QString& source, const QString& live, int waitMs = lockWaitMs());

// Compacts the file in place (VACUUM), which is atomic. Only with every other workstation out
// of the system: busy while anybody else is connected (kit::db::Presence).
SqlResult vacuum(const QString& path, int waitMs = lockWaitMs());

// PRAGMA quick_check of the file (opened read-only).
SqlResult quickCheck(const QString& path);
// The whole PRAGMA integrity_check.
SqlResult integrityCheck(const QString& path);

// A healthy SQLite file holding each named table with at least the named columns.
struct RequiredTable {
    QString table;
    QStringList columns;
};
// thorough: a quick_check of the whole file first (it reads every page).
SqlResult checkTables(const QString& path, const QList<RequiredTable>& required, bool thorough = true);

// Whether an existing file can be opened as a database holding the required tables, checked
// without writing to it and without reading it whole: not empty, an SQLite file, not shorter
// than its header says, its schema readable. ok() or the reason, in Chinese. A file with a hot
// journal passes: the first connection rolls the interrupted transaction back.
SqlResult checkExistingDatabase(const QString& path, const QList<RequiredTable>& required);
// Whether this program may write the file and make its journal beside it.
bool isWritableDatabase(const QString& path);

} // namespace kit::db
