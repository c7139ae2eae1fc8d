#include "kit/sys/WorkFiles.h"

#include "kit/sys/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit::sys {

namespace {

const QString kPrefix = QStringLiteral("~SMfab-");
const char* const kSideSuffixes[] = {"-journal", "-wal", "-shm"};

// The work file a name belongs to: the name itself, or the name without SQLite's suffix.
QString baseName(const QString& fileName) {
    for (const char* s : kSideSuffixes)
        if (fileName.endsWith(QLatin1String(s))) return fileName.chopped(int(std::strlen(s)));
    return fileName;
}

bool sameFile(int fd, const QByteArray& path) {
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void removeWithSideFiles(const QString& path) {
    QFile::remove(path);
    for (const char* s : kSideSuffixes) QFile::remove(path + QLatin1String(s));
}

} // namespace

WorkFile::WorkFile(QString folder) : folder_(std::move(folder)) {}

WorkFile::~WorkFile() {
    if (fd_ < 0) return;
    if (!keep_) removeWithSideFiles(path_);
    ::close(fd_);
}

bool WorkFile::create() {
    error_.clear();
    for (int attempt = 0; attempt < 20; ++attempt) {
        QByteArray name = QFile::encodeName(QDir(folder_).filePath(kPrefix + QStringLiteral("XXXXXX")));
        int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            error_ = QStringLiteral("%1: %2").arg(folder_, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // A later run's clean-up may have found the new file before it was locked; then it
        // is its, and another name is taken.
        if (tryLockDescriptor(fd, LockMode::Exclusive) == LockResult::Taken && sameFile(fd, name)) {
            fd_ = fd;
            path_ = QFile::decodeName(name);
            return true;
        }
        ::close(fd);
    }
    error_ = QStringLiteral("%1: 无法建立临时文件").arg(folder_);
    return false;
}

void WorkFile::keep() { keep_ = true; }

bool isWorkFileName(const QString& fileName) { return fileName.startsWith(kPrefix); }

int removeLeftovers(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) return 0;
    const QStringList names =
        dir.entryList({kPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    int removed = 0;
    for (const QString& name : names) {
        if (!QFileInfo::exists(dir.filePath(name))) continue;   // went with its work file already
        const QString base = dir.filePath(baseName(name));
        const QByteArray b = QFile::encodeName(base);
        int fd = ::open(b.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            // A journal whose work file is gone.
            if (errno == ENOENT && QFile::remove(dir.filePath(name))) ++removed;
            continue;
        }
        // Removed only while this run holds the lock, so the maker of a file still in use
        // never loses it.
        if (tryLockDescriptor(fd, LockMode::Exclusive) == LockResult::Taken && sameFile(fd, b)) {
            for (const QString& p : {base, base + QLatin1String("-journal"), base + QLatin1String("-wal"),
                                     base + QLatin1String("-shm")})
                if (QFile::remove(p)) ++removed;
        }
        ::close(fd);
    }
    return removed;
}

} // namespace kit::sys
