#pragma once
// Who is connected to a database file. Every connection of every running program holds a
// shared lock on a small file beside the database ("<database>-presence") for as long as it
// is open; the operating system drops it when the program ends in any way. Work that needs
// every other workstation out of the system (a restore, a compaction) takes the lock
// exclusively, without waiting, and is refused while anybody else is connected; while it
// holds it, nobody can connect.
#include "kit/sys/FileLock.h"

#include <QString>

namespace kit::db {

class Presence {
public:
    explicit Presence(const QString& databasePath);
    // The lock file of a database.
    static QString lockPath(const QString& databasePath);

    // Announces a connection: a shared lock, waiting up to waitMs for an exclusive holder
    // to finish. Busy when it still holds the lock after that; Failed when the lock file cannot
    // be opened (errorString()).
    kit::sys::LockResult join(int waitMs);
    // Takes the lock exclusively without waiting: Busy while anybody else is connected.
    kit::sys::LockResult takeAlone();
    void leave() { lock_.unlock(); }
    bool isHeld() const { return lock_.isLocked(); }
    QString errorString() const { return lock_.errorString(); }

private:
    kit::sys::FileLock lock_;
};

} // namespace kit::db
