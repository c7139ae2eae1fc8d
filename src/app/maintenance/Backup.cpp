#include "app/maintenance/Backup.h"

#include "app/DataModule.h"
#include "app/Database.h"
#include "app/Gates.h"
#include "app/Settings.h"
#include "app/maintenance/Offline.h"
#include "app/maintenance/Tidy.h"
#include "kit/db/DatabaseFile.h"
#include "kit/db/Formats.h"
#include "kit/db/Presence.h"
#include "kit/sys/Errors.h"
#include "kit/sys/Paths.h"
#include "kit/sys/WorkFiles.h"
#include "kit/ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace app::maintenance {

using kit::db::copyDatabase;
using kit::db::isSqliteFile;
using kit::db::quickCheck;
using kit::db::restoreInto;
using kit::db::SqlResult;

SqlResult checkSystemDatabase(const QString& path) { return kit::db::checkTables(path, systemTables()); }

namespace {

const QString kQuestionCaption = QStringLiteral("提示！");
const QString kCheckBackup = QStringLiteral("请检查本系统的数据备份是否存在！ ");

// Files that exist only while a program works on the database: SQLite's journals, the
// presence lock of the connected workstations and their write turn, and the work files of copies in progress
// (or left by a copy that was killed).
bool isWorkingFile(const QString& name) {
    return name.endsWith(QLatin1String("-journal")) || name.endsWith(QLatin1String("-wal")) ||
           name.endsWith(QLatin1String("-shm")) || name.endsWith(QLatin1String("-presence")) ||
           name.endsWith(QLatin1String("-turn")) ||
           kit::sys::isWorkFileName(name);
}

// A plain file copy into a work file beside the target, renamed over the target when
// complete: an earlier copy is replaced only by a whole new one.
bool copyPlainFile(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QFileInfo ti(target);
    if (!QDir().mkpath(ti.absolutePath())) return false;
    kit::sys::WorkFile work(ti.absolutePath());
    if (!work.create()) return false;
    {
        QFile out;
        if (!out.open(work.handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
        char buf[65536];
        for (;;) {
            qint64 n = in.read(buf, sizeof buf);
            if (n < 0) return false;
            if (n == 0) break;
            if (out.write(buf, n) != n) return false;
        }
        if (!out.flush()) return false;
        out.setPermissions(in.permissions());
    }
    if (std::rename(QFile::encodeName(work.path()).constData(), QFile::encodeName(target).constData()) != 0) return false;
    work.keep();
    return true;
}

bool copyEntryFile(const QFileInfo& fi, const QString& target) {
    if (isSqliteFile(fi.filePath())) return copyDatabase(fi.filePath(), target).ok();
    return copyPlainFile(fi.filePath(), target);
}

// Copies the entries of source into dest; false when any entry failed.
bool copyTree(const QString& source, const QString& dest, QStringList* failed) {
    bool ok = true;
    if (!QDir().mkpath(dest)) {
        if (failed) failed->append(dest);
        return false;
    }
    kit::sys::removeLeftovers(dest);
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (isWorkingFile(fi.fileName())) continue;
        QString target = QDir(dest).filePath(fi.fileName());
        bool done;
        if (fi.isSymLink() && fi.isDir()) done = false;   // never followed: it may lead back here
        else if (fi.isDir()) done = copyTree(fi.filePath(), target, failed);
        else done = copyEntryFile(fi, target);
        if (!done) {
            ok = false;
            // A subfolder names its own failed entries.
            if (failed && (fi.isSymLink() || !fi.isDir())) failed->append(fi.filePath());
        }
    }
    return ok;
}

QString year4(int y) { return QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')); }

// Names the database file in the chosen folder and asks whether to go on.
bool confirmCopy(const QString& file, const QString& question) {
    kit::ui::info(QStringLiteral("你选择的数据备份位置是:") + file);
    return kit::ui::confirm(question, kQuestionCaption);
}

} // namespace

QString Backup::defaultFolder() {
    QString bak = kit::programPath(QStringLiteral("bak"));
    return QFileInfo(bak).isDir() ? bak : kit::programDir();
}

QString Backup::dailyFolder(const QDate& day) {
    return kit::programPath(QStringLiteral("BAK") + QString::number(day.dayOfWeek() % 7));
}

QString Backup::annualFolder(const QDate& today) { return kit::programPath(year4(today.addDays(-60).year())); }

int Backup::CopyDir(const QString& source, const QString& dest, QStringList* failed) {
    if (source.isEmpty()) return 0;
    return DoCopyDir(source, dest, failed);
}

int Backup::DoCopyDir(const QString& source, const QString& dest, QStringList* failed) {
    QDir src(source);
    if (!src.exists()) {
        if (failed) failed->append(source);
        return 0;
    }
    if (src.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty()) return 0;
    return copyTree(source, dest, failed) ? 1 : 0;
}

CopyOutcome Backup::backupTo(Tfrdm& dm, const QString& folder) {
    const QString target = QDir(folder).filePath(databaseFileName());
    if (!confirmCopy(target, QStringLiteral("是否进行备份数据?"))) return CopyOutcome::Cancelled;
    bool ok;
    {
        OfflineScope offline(dm, QStringLiteral("Tfrcopydir"));
        ok = copyDatabase(offline.path(), target).ok();
    }
    if (ok) kit::ui::info(QStringLiteral("数据备份完毕！ "));
    else kit::ui::warning(kCheckBackup);
    return ok ? CopyOutcome::Done : CopyOutcome::Failed;
}

Backup::RestoreResult Backup::restoreDatabase(const QString& backupFile, const QString& live) {
    if (!QFileInfo(backupFile).isFile() || !checkSystemDatabase(backupFile).ok()) return RestoreResult::NoBackup;
    if (QFileInfo(backupFile).canonicalFilePath() == QFileInfo(live).canonicalFilePath()) return RestoreResult::NoBackup;
    // Every other workstation must have left the system: the work of one still connected would
    // be lost, or land in the restored file. Nobody can connect until the restore is over.
    kit::db::Presence alone(live);
    switch (alone.takeAlone()) {
    case kit::sys::LockResult::Taken: break;
    case kit::sys::LockResult::Busy: return RestoreResult::InUse;
    case kit::sys::LockResult::Failed: return RestoreResult::Failed;
    }

    // The working file is kept in a work file until the restored content has been checked.
    const QString folder = QFileInfo(live).absolutePath();
    kit::sys::removeLeftovers(folder);
    kit::sys::WorkFile kept(folder);
    if (!kept.create()) return RestoreResult::Failed;
    SqlResult r = kit::db::copyDatabaseInto(live, kept.path());
    if (!r.ok()) return r.busy() ? RestoreResult::InUse : RestoreResult::Failed;
    r = restoreInto(backupFile, live);
    if (r.ok() && checkSystemDatabase(live).ok()) return RestoreResult::Done;
    // The copy was refused or rolled back, or its result is not sound: the working file must be
    // the one it was. When that cannot be made sure of, the kept copy stays under its own name.
    bool intact = quickCheck(live).ok() && checkSystemDatabase(live).ok();
    if (!(!r.ok() && intact) && !(restoreInto(kept.path(), live).ok() && quickCheck(live).ok())) {
        const QString rescue = keptCopyPath(live);
        QFile::remove(rescue);
        if (std::rename(QFile::encodeName(kept.path()).constData(), QFile::encodeName(rescue).constData()) == 0) kept.keep();
    }
    return r.busy() ? RestoreResult::InUse : RestoreResult::Failed;
}

CopyOutcome Backup::restoreFrom(Tfrdm& dm, const QString& folder) {
    const QString source = QDir(folder).filePath(databaseFileName());
    if (!confirmCopy(source, QStringLiteral("是否进行数据恢复?"))) return CopyOutcome::Cancelled;
    RestoreResult r;
    {
        OfflineScope offline(dm, QStringLiteral("Tfrcopydir"));
        r = restoreDatabase(source, offline.path());
    }
    switch (r) {
    case RestoreResult::Done: kit::ui::info(QStringLiteral("数据恢复完毕！ ")); return CopyOutcome::Done;
    case RestoreResult::InUse: kit::ui::warning(QStringLiteral("数据恢复失败,请先将其它电脑均退出本系统！ ")); break;
    case RestoreResult::NoBackup:
    case RestoreResult::Failed: kit::ui::warning(kCheckBackup); break;
    }
    return CopyOutcome::Failed;
}

bool annualBackup(Tfrdm& dm, const QDate& today, const QString& programFile) {
    kit::db::Formats::setShortDateFormat(QStringLiteral("yyyy-mm-dd"));
    kit::db::Formats::setDateSeparator(QLatin1Char('-'));
    if (!kit::ui::confirm(QStringLiteral("年度数据备份以备今后查数,请确认是否备份?"), kQuestionCaption)) return false;
    if (!requireAdmin(QStringLiteral("该用户无此权限,请用") + Settings::adminNo() + QStringLiteral("登录系统！"))) return false;
    if (!confirmOperatorPassword(dm.ADOCon)) return false;
    const QString folder = Backup::annualFolder(today);
    kit::ui::info(QStringLiteral("年度数据将备份到:") + folder);
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("works")));
    kit::sys::removeLeftovers(folder);

    QString program = programFile;
    if (program.isEmpty())
        program = kit::programPath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (copyPlainFile(program, QDir(folder).filePath(QFileInfo(program).fileName())))
        kit::ui::info(QStringLiteral("继续进行年度数据备份！ "));
    else
        kit::ui::warning(QStringLiteral("年度程序备份失败,请通过手工备份！ "));

    bool ok;
    {
        OfflineScope offline(dm, QStringLiteral("Tfrmain"));
        ok = copyDatabase(offline.path(), QDir(folder).filePath(QStringLiteral("works/") + Backup::databaseFileName())).ok();
    }
    if (ok) kit::ui::info(QStringLiteral("年度数据备份完毕！ "));
    else kit::ui::warning(QStringLiteral("年度数据备份失败,请通过手工备份！ "));
    return ok;
}

bool shutDown(Tfrdm& dm, const QDate& today) {
    try {
        QString live = dm.ADOCon.path().isEmpty() ? databasePath() : dm.ADOCon.path();
        dm.ATcompany->close();
        dm.ADOCon.close();
        if (!kit::ui::yesNo(QStringLiteral("若系统正常,则选择[是],否则选择[否]"), QStringLiteral("是否备份数据?"))) return false;
        if (kit::ui::yesNo(QStringLiteral("若没有其它机在使用本系统,则选择[是],否则选择[否]"), QStringLiteral("是否进行数据压缩?")))
            compactDatabase(live);
        bool ok = Backup::CopyDir(QFileInfo(live).absolutePath(), Backup::dailyFolder(today)) == 1 &&
                  QFileInfo(QDir(Backup::dailyFolder(today)).filePath(QFileInfo(live).fileName())).isFile();
        if (ok) kit::ui::info(QStringLiteral("数据备份完毕！ "));
        else kit::ui::warning(QStringLiteral("数据备份失败,请通过手工备份！ "));
        return ok;
    } catch (const kit::Abort&) {
        return false;
    } catch (const std::exception& e) {
        kit::reportError(e, QStringLiteral("Tfrmain"));
        return false;
    }
}

} // namespace app::maintenance
