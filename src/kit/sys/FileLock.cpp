#include "kit/sys/FileLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit::sys {

namespace {

int setLock(int fd, int cmd, short type) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    int rc;
    do rc = ::fcntl(fd, cmd, &fl);
    while (rc != 0 && errno == EINTR);
    return rc;
}

QString describe(const QString& path, int err) {
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err)));
}

} // namespace

LockResult tryLockDescriptor(int fd, LockMode mode) {
    const short type = mode == LockMode::Shared ? F_RDLCK : F_WRLCK;
    int rc = setLock(fd, F_OFD_SETLK, type);
    // Kernels without locks per open file: the process-wide kind.
    if (rc != 0 && errno == EINVAL) rc = setLock(fd, F_SETLK, type);
    if (rc == 0) return LockResult::Taken;
    return errno == EAGAIN || errno == EACCES ? LockResult::Busy : LockResult::Failed;
}

FileLock::FileLock(QString path) : path_(std::move(path)) {}

FileLock::~FileLock() { unlock(); }

LockResult FileLock::tryLock(LockMode mode) {
    if (fd_ >= 0 && mode_ == mode) return LockResult::Taken;
    unlock();
    error_.clear();
    const QByteArray p = QFile::encodeName(path_);
    int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // Every workstation's user must be able to take the exclusive lock later.
        struct stat st;
        if (::fstat(fd, &st) == 0 && (st.st_mode & 0666) != 0666 && st.st_uid == ::geteuid()) ::fchmod(fd, 0666);
    } else if (mode == LockMode::Shared) {
        // A folder or file this user may not write: a shared lock needs reading only.
        fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        error_ = describe(path_, errno);
        return LockResult::Failed;
    }
    const LockResult r = tryLockDescriptor(fd, mode);
    if (r != LockResult::Taken) {
        if (r == LockResult::Failed) error_ = describe(path_, errno);
        ::close(fd);
        return r;
    }
    fd_ = fd;
    mode_ = mode;
    return r;
}

void FileLock::unlock() {
    if (fd_ < 0) return;
    // Closing the file gives the lock back; the file stays, as removing it could let a
    // newcomer lock a new file while others still hold the old one.
    ::close(fd_);
    fd_ = -1;
}

} // namespace kit::sys
