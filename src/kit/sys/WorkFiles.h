#pragma once
// Temporary files of copies that may be killed halfway (a database copy is as large as the
// database). Each is made in the folder of the file it will become, named "~SMfab-" and six
// random characters, and locked by its maker for as long as it works on it. A run that is
// killed or fails leaves an unlocked file behind; removeLeftovers() of any later run removes
// it together with the journal SQLite kept beside it, and copies of whole folders skip such
// files.
#include <QString>

namespace kit::sys {

class WorkFile {
public:
    // A work file in folder (not made yet).
    explicit WorkFile(QString folder);
    // Removes the file and the files SQLite kept beside it, unless keep() was called.
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // Creates the file (empty) and locks it; false when it cannot be made (errorString()).
    bool create();
    QString path() const { return path_; }
    // The open descriptor of the file (for plain copies written straight into it).
    int handle() const { return fd_; }
    // The file has been renamed to its final name, or is to stay: nothing is removed.
    void keep();
    QString errorString() const { return error_; }

private:
    QString folder_;
    QString path_;
    QString error_;
    int fd_ = -1;
    bool keep_ = false;
};

// Whether a file name is that of a work file or of a file SQLite keeps beside one.
bool isWorkFileName(const QString& fileName);
// Removes the work files of folder that nobody works on any more, with their journals.
// Answers how many files were removed.
int removeLeftovers(const QString& folder);

} // namespace kit::sys
