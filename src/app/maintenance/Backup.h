#pragma once
// Copies of the database: by hand to or from a chosen folder, once a year into a folder named
// after the year, and at every shut-down into one of seven folders by weekday. Database files
// are copied through SQLite's backup interface (a consistent snapshot even while other
// workstations write); a restore writes the backup into the working file in one transaction
// after checking that it is a database of this system.
#include "kit/db/DatabaseFile.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace app {
class Tfrdm;
}

namespace app::maintenance {

// Whether the file is a healthy database of this system (the whole file checked, and the
// tables of app::systemTables()); ok() or the reason.
kit::db::SqlResult checkSystemDatabase(const QString& path);

enum class CopyOutcome { Cancelled, Done, Failed };

class Backup {
public:
    // The database file name inside every backup folder.
    static QString databaseFileName() { return QStringLiteral("zqdb.mdb"); }
    // The default folder of the backup and restore window: "bak" beside the program (the
    // program folder itself when there is none).
    static QString defaultFolder();
    // The daily folder of a day: "BAK" followed by the weekday, 0 Sunday to 6 Saturday.
    static QString dailyFolder(const QDate& day);
    // The annual folder: the four-digit year of the day 60 days before, beside the program.
    static QString annualFolder(const QDate& today);

    // Copies the files and subfolders of source into dest (created when missing); database
    // files by the backup interface, others plainly, each through a work file so a failed
    // copy leaves the earlier one. Files that exist only while programs work on the database
    // (SQLite's -journal, -wal, -shm, the -presence lock, work files of copies) are not
    // copied, and work files that killed copies left in dest are removed. Answers 1 when every entry was copied, 0 when the source path is
    // empty or missing, holds nothing, or an entry failed (its name goes to failed).
    static int CopyDir(const QString& source, const QString& dest, QStringList* failed = nullptr);
    static int DoCopyDir(const QString& source, const QString& dest, QStringList* failed = nullptr);

    // "开始备份" of the window: the working database to folder/zqdb.mdb, with its notice,
    // question and closing message.
    static CopyOutcome backupTo(Tfrdm& dm, const QString& folder);
    // "开始恢复": folder/zqdb.mdb back into the working database. Refused when the file is
    // missing, is no database of this system, or another workstation is connected.
    static CopyOutcome restoreFrom(Tfrdm& dm, const QString& folder);

    // The restore without questions or messages (the window's work after the question): taken
    // only with every other workstation out of the system (kit::db::Presence), none may connect
    // while it runs; the working file is kept in a work file beside itself until the restored
    // content has been checked.
    enum class RestoreResult { Done, NoBackup, InUse, Failed };
    static RestoreResult restoreDatabase(const QString& backupFile, const QString& live);
    // The name under which the copy of the working file stays when a failed restore could not
    // make sure that the working file is the one it was.
    static QString keptCopyPath(const QString& live) { return live + QStringLiteral(".restore-old"); }
};

// The annual backup (menu M76 "年度数据备份", M76Click): question, administrator, password,
// then the program file and the database into the year's folder. programFile: the program
// file to copy (empty: this program). True when the database copy succeeded.
bool annualBackup(Tfrdm& dm, const QDate& today, const QString& programFile = QString());

// The shut-down (the main window's FormClose): closes the company row and the connection,
// asks "是否备份数据?" and "是否进行数据压缩?", compacts on Yes, copies works into the day's
// folder and says whether the copy succeeded. Never throws; the caller then ends the program.
// Answers whether a daily copy was made.
bool shutDown(Tfrdm& dm, const QDate& today);

} // namespace app::maintenance
