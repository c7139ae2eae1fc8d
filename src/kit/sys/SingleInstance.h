#pragma once
// One running copy per workstation: a lock named by a key, held by an open lock file for as
// long as the process lives. The operating system drops the lock when the process ends in any
// way, so a crashed copy never blocks the next start.
#include <QString>

namespace kit::sys {

class SingleInstance {
public:
    // key names the lock ("fabwork"); dir is the folder of the lock file, by default the user's
    // runtime folder (the temporary folder where there is none).
    explicit SingleInstance(const QString& key, const QString& dir = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock. False when another running copy holds it. When the lock file cannot be
    // made at all the start is not refused: true, isHeld() false and errorString() says why.
    bool acquire();
    // Gives the lock up (the destructor does too).
    void release();
    bool isHeld() const { return fd_ >= 0; }
    QString lockPath() const { return path_; }
    QString errorString() const { return error_; }

private:
    QString path_;
    QString error_;
    int fd_ = -1;
};

} // namespace kit::sys
