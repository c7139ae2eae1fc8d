#pragma once
// Workstations take turns to write. Every write transaction of the program takes the write
// turn of its database file before it begins and gives it back when it ends: a lock on a small
// file beside the database ("<database>-turn"), taken in the order the workstations asked for
// it. A workstation that finds the turn taken waits in the operating system's queue of the lock
// (not polling, as the engine's own wait does, where a workstation that has waited long sleeps
// long and misses its turns again and again), and one that has just written lets those already
// waiting go first. The turn is held only while a transaction runs (questions to the operator
// are asked before one opens), so waits are short; a wait that lasts the busy timeout gives up
// as the engine's would (SQLITE_BUSY's message). While it waits the wait hook runs (LockWait.h).
// The lock is one the operating system drops when its holder ends in any way.
#include <QString>
#include <memory>

namespace kit::db {

class WriteTurn {
public:
    explicit WriteTurn(const QString& databasePath);
    ~WriteTurn();
    WriteTurn(const WriteTurn&) = delete;
    WriteTurn& operator=(const WriteTurn&) = delete;

    // The turn's file beside a database.
    static QString turnPath(const QString& databasePath);

    // Takes the turn, waiting up to timeoutMs; false when the time is up. A file that cannot
    // be opened (a folder this user may not write) gives every caller its turn at once.
    bool take(int timeoutMs);
    void give();
    bool held() const { return heldFd_ >= 0 || (fd_ < 0 && held_); }

private:
    struct Waiter;
    int openFile() const;
    QString path_;
    int fd_ = -1;        // the file open for the fast path and for marking waiters
    int heldFd_ = -1;    // the descriptor whose lock is the turn now held
    bool held_ = false;
    bool justGave_ = false;
};

} // namespace kit::db
