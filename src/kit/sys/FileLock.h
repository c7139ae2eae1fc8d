#pragma once
// Advisory locks on files that the operating system drops when their holder ends in any way
// (closed, killed, crashed; on a network share the server drops the locks of a workstation
// that went away). They are byte-range locks of the kind SQLite itself relies on, held per
// open file: two holders in one process are two holders, and closing another handle of the
// same file never drops them.
#include <QString>

namespace kit::sys {

enum class LockMode { Shared, Exclusive };
enum class LockResult { Taken, Busy, Failed };

// Tries to lock the first byte of an open file without waiting (an exclusive lock needs the
// file open for writing). Failed leaves errno set.
LockResult tryLockDescriptor(int fd, LockMode mode);

// A lock on a small file named by its path, held until unlock() or the end of the object.
class FileLock {
public:
    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens the file (created when missing, readable and writable by every user of the
    // folder) and tries the lock without waiting. Taking the held mode again is no conflict;
    // another mode first gives the held lock up.
    LockResult tryLock(LockMode mode);
    void unlock();
    bool isLocked() const { return fd_ >= 0; }
    const QString& path() const { return path_; }
    // Why the last tryLock() failed.
    QString errorString() const { return error_; }

private:
    QString path_;
    QString error_;
    int fd_ = -1;
    LockMode mode_ = LockMode::Shared;
};

} // namespace kit::sys
