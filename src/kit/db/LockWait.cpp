#include "kit/db/LockWait.h"

#include "kit/sys/Errors.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <sqlite3.h>

namespace kit::db {

namespace {

WaitHook g_hook;
thread_local int g_insideHook = 0;
std::atomic<quint64> g_timeouts{0};

qint64 nowMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// Short steps all along. The engine's own steps grow to a tenth of a second: a workstation
// that has waited long then sleeps long and misses the moments the file is free, again and
// again, while others that just began waiting get through. Writers take turns (WriteTurn.h)
// and hold the file briefly, so what is waited for here (a reader's moment, a commit) ends
// within milliseconds.
int delayOf(int attempt) { return attempt < 100 ? 1 : 2; }

void callHook(qint64 waitedMs) {
    if (!g_hook || g_insideHook > 0) return;
    ++g_insideHook;
    try {
        g_hook(int(std::min<qint64>(waitedMs, INT_MAX)));
    } catch (...) {
        // Showing the wait must not end the statement.
    }
    --g_insideHook;
}

// Sleeps one step of a wait that began waitedMs ago; false once timeoutMs is reached.
bool waitStep(qint64 waitedMs, int timeoutMs, int attempt, int delayMs = -1) {
    if (waitedMs >= timeoutMs) {
        ++g_timeouts;
        return false;
    }
    const int delay = delayMs >= 0 ? delayMs : delayOf(attempt);
    QThread::msleep(ulong(std::min<qint64>(delay, timeoutMs - waitedMs)));
    callHook(waitedMs + delay);
    return true;
}

} // namespace

void setWaitHook(WaitHook hook) { g_hook = std::move(hook); }

bool insideLockWait() { return g_insideHook > 0; }

void refuseInsideLockWait() {
    if (g_insideHook > 0) throw kit::Abort();
}

LockWatch::LockWatch() : start_(g_timeouts.load()) {}
bool LockWatch::timedOut() const { return g_timeouts.load() != start_; }

void BusyWait::install(sqlite3* db) {
    if (db) sqlite3_busy_handler(db, &BusyWait::onBusy, this);
}

int BusyWait::onBusy(void* self, int attempt) {
    auto* w = static_cast<BusyWait*>(self);
    if (attempt == 0) w->startedMs_ = nowMs();
    return waitStep(nowMs() - w->startedMs_, w->timeoutMs_, attempt) ? 1 : 0;
}

bool BusyWait::step(qint64 waitedMs, int timeoutMs, int attempt, int delayMs) {
    return waitStep(waitedMs, timeoutMs, attempt, delayMs);
}

} // namespace kit::db
