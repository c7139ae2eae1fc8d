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
// temporary file beside target, checked, and then renamed over target, so a failed copy
// never leaves a broken or half-written target behind.
SqlResult copyDatabase(const QString& source, const QString& target, int waitMs = lockWaitMs());

// Replaces the content of the database at live by that of source, in one write transaction
// of live: other connections see either the old or the new content, never a mixture.
SqlResult restoreInto(const QString& source, const QString& live, int waitMs = lockWaitMs());

// Compacts the file in place (VACUUM), which is atomic.
SqlResult vacuum(const QString& path, int waitMs = lockWaitMs());

// Takes and gives back at once an exclusive lock: fails (busy) while another connection reads
// or writes the file.
SqlResult tryExclusive(const QString& path, int waitMs);

// PRAGMA quick_check of the file (opened read-only).
SqlResult quickCheck(const QString& path);
// The whole PRAGMA integrity_check.
SqlResult integrityCheck(const QString& path);

// A healthy SQLite file holding each named table with at least the named columns.
struct RequiredTable {
    QString table;
    QStringList columns;
};
SqlResult checkTables(const QString& path, const QList<RequiredTable>& required);

} // namespace kit::db
