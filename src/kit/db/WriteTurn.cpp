#include "kit/db/WriteTurn.h"

#include "kit/db/LockWait.h"

#include <QElapsedTimer>
#include <QFile>

#include <condition_variable>
#include <fcntl.h>
#include <sys/stat.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace kit::db {

namespace {
// Byte 0: the turn. Byte 1: held shared by every workstation waiting for the turn.
constexpr off_t kTurn = 0;
constexpr off_t kWaiting = 1;

int setLock(int fd, int cmd, short type, off_t at) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    return fcntl(fd, cmd, &fl);
}

// Whether another workstation waits for the turn (holds byte 1).
bool othersWaiting(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kWaiting;
    fl.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}
} // namespace

// A wait in the lock's queue runs on a thread of its own, blocked in the operating system, so
// that the program's thread can show the wait meanwhile. A wait given up lets the turn go again
// as soon as the thread gets it.
struct WriteTurn::Waiter {
    std::mutex m;
    std::condition_variable cv;
    bool granted = false;
    bool abandoned = false;
    int fd = -1;
};

WriteTurn::WriteTurn(const QString& databasePath) : path_(turnPath(databasePath)) { fd_ = openFile(); }

WriteTurn::~WriteTurn() {
    give();
    if (fd_ >= 0) close(fd_);
}

QString WriteTurn::turnPath(const QString& databasePath) { return databasePath + QStringLiteral("-turn"); }

int WriteTurn::openFile() const {
    const QByteArray p = QFile::encodeName(path_);
    int fd = open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) fchmod(fd, 0666);   // every user of the folder takes turns on it
    return fd;
}

bool WriteTurn::take(int timeoutMs) {
    if (held()) return true;
    if (fd_ < 0) {
        held_ = true;
        return true;
    }
    // Straight away when nobody holds the turn, unless this workstation has just had it and
    // others are waiting: then it queues behind them.
    const bool yield = justGave_ && othersWaiting(fd_);
    justGave_ = false;
    if (yield) {
        // Those waiting go first: this one queues only once they have the turn (each lets its
        // waiting mark go as it takes it), however late the system runs them, or after a second.
        QElapsedTimer waited;
        waited.start();
        while (othersWaiting(fd_) && waited.elapsed() < 1000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!yield && setLock(fd_, F_OFD_SETLK, F_WRLCK, kTurn) == 0) {
        heldFd_ = fd_;
        return true;
    }
    auto w = std::make_shared<Waiter>();
    w->fd = openFile();
    if (w->fd < 0) {
        held_ = true;
        return true;
    }
    setLock(w->fd, F_OFD_SETLK, F_RDLCK, kWaiting);
    std::thread([w] {
        int rc;
        do rc = setLock(w->fd, F_OFD_SETLKW, F_WRLCK, kTurn);
        while (rc != 0 && errno == EINTR);
        setLock(w->fd, F_OFD_SETLK, F_UNLCK, kWaiting);
        std::lock_guard<std::mutex> g(w->m);
        if (w->abandoned || rc != 0) {
            close(w->fd);   // gives the turn (if taken) straight back
            w->fd = -1;
            return;
        }
        w->granted = true;
        w->cv.notify_all();
    }).detach();
    QElapsedTimer clock;
    clock.start();
    for (int attempt = 0;; ++attempt) {
        {
            std::unique_lock<std::mutex> g(w->m);
            if (w->cv.wait_for(g, std::chrono::milliseconds(20), [&] { return w->granted; })) {
                heldFd_ = w->fd;
                return true;
            }
        }
        // Shows the wait; false once the time is up.
        if (!BusyWait::step(clock.elapsed(), timeoutMs, attempt, 0)) {
            std::lock_guard<std::mutex> g(w->m);
            if (w->granted) {
                heldFd_ = w->fd;
                return true;
            }
            w->abandoned = true;
            return false;
        }
    }
}

void WriteTurn::give() {
    held_ = false;
    if (heldFd_ < 0) return;
    if (heldFd_ == fd_) {
        setLock(fd_, F_OFD_SETLK, F_UNLCK, kTurn);
    } else {
        close(heldFd_);   // the waiter's own descriptor: closing it gives the turn back
    }
    heldFd_ = -1;
    justGave_ = true;
}

} // namespace kit::db
