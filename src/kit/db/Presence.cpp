/*
 * Wraps the FileLock on "<database>-presence". join retries the shared lock every 20 ms until it
 * is taken, fails for another reason, or waitMs has passed. takeAlone tries the exclusive lock
 * once.
 */
#include "kit/db/Presence.h"

#include <QDeadlineTimer>
#include <QThread>

namespace kit::db {

using kit::sys::LockMode;
using kit::sys::LockResult;

Presence::Presence(const QString& databasePath) : lock_(lockPath(databasePath)) {}

QString Presence::lockPath(const QString& databasePath) { return databasePath + QStringLiteral("-presence"); }

LockResult Presence::join(int waitMs) {
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        LockResult r = lock_.tryLock(LockMode::Shared);
        // Only Busy is retried; any other result returns at once. With waitMs 0 the deadline has
        // already expired, so there is exactly one try.
        if (r != LockResult::Busy || deadline.hasExpired()) return r;
        // A restore or compaction holds the file alone for a moment.
        QThread::msleep(20);
    }
}

LockResult Presence::takeAlone() { return lock_.tryLock(LockMode::Exclusive); }

} // namespace kit::db
