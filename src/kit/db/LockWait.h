#pragma once
// Waiting for another workstation's lock on the shared file. A statement that finds the file
// locked waits (up to the connection's busy timeout) in small steps; between the steps the wait
// hook is called, which the window layer uses to show the wait (busy cursor, a status text)
// and to keep the windows painted. The hook must not run statements: while it runs, every
// statement of this thread is refused with kit::Abort (the waiting connection cannot be used
// again before its statement ends).
#include <QtGlobal>
#include <functional>

struct sqlite3;

namespace kit::db {

// Called between the steps of a wait with the milliseconds waited so far.
using WaitHook = std::function<void(int waitedMs)>;
void setWaitHook(WaitHook hook);

// Whether the wait hook is running now (a statement of this thread is waiting for a lock).
bool insideLockWait();
// Throws kit::Abort inside the wait hook: a statement must not start there.
void refuseInsideLockWait();

// Tells whether a wait for a lock gave up while it was alive: a statement run in its scope
// failed because another workstation held the file for longer than the busy timeout.
class LockWatch {
public:
    LockWatch();
    bool timedOut() const;

private:
    quint64 start_;
};

// The wait of one SQLite connection: installed as its busy handler, it waits up to
// timeoutMs in small steps and calls the hook between them.
class BusyWait {
public:
    explicit BusyWait(int timeoutMs = 10000) : timeoutMs_(timeoutMs) {}
    void install(sqlite3* db);
    void setTimeout(int ms) { timeoutMs_ = ms; }
    int timeout() const { return timeoutMs_; }
    // One step of a wait that is not SQLite's own (a copy retried while the file is locked):
    // sleeps delayMs (SQLite's growing steps when negative) and calls the hook. False once
    // the time is up.
    static bool step(qint64 waitedMs, int timeoutMs, int attempt, int delayMs = -1);

private:
    static int onBusy(void* self, int attempt);
    int timeoutMs_;
    qint64 startedMs_ = 0;
};

} // namespace kit::db
