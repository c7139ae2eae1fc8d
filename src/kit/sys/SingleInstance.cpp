#include "kit/sys/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kit::sys {

namespace {
QString defaultDir() {
    // XDG_RUNTIME_DIR is private to the user and emptied at log-out; Qt would invent a folder
    // and warn when it is not set, so only take it when it is there.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QString d = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!d.isEmpty() && QDir(d).exists()) return d;
    }
    return QDir::tempPath();
}
} // namespace

SingleInstance::SingleInstance(const QString& key, const QString& dir) {
    QString name = key;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty()) name = QStringLiteral("app");
    // The uid keeps users of a shared temporary folder apart.
    path_ = QDir(dir.isEmpty() ? defaultDir() : dir).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(::getuid()));
}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::acquire() {
    if (fd_ >= 0) return true;
    error_.clear();
    QByteArray p = QFile::encodeName(path_);
    int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = QStringLiteral("%1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
        return true;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return false;
        error_ = QStringLiteral("%1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(e)));
        return true;
    }
    fd_ = fd;
    return true;
}

void SingleInstance::release() {
    if (fd_ < 0) return;
    // The file stays: removing it could let a second copy lock a new file while a third
    // still waits on the old one.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

} // namespace kit::sys
