/*
 * Drives the program's start: it reports the date, clears leftover work files, checks or creates
 * the database, connects and runs the upgrade steps. It then shows the splash and the year-end
 * reminder before asking the StartupHost for a login. Up to the login, each failure is reported
 * and ends the program. The steps after the login run inside kit::guarded; a failure there leaves
 * the program running but skips selecting the first navigation group. applyOptions can be called
 * again later, after the options row changes.
 */
#include "app/Startup.h"

#include "app/DataModule.h"
#include "app/Database.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/db/DatabaseFile.h"
#include "kit/db/Schema.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace app {

// True only from 26 to 31 December: 25 December gives false, 26 December gives true.
bool yearEndReminderDue(const QDate& today) { return today.month() == 12 && today.day() > 25; }

QString yearEndReminderText() {
    return QStringLiteral("提示:又到年底了,请做完本年度业务后,做新一年业务之前,先做年度数据备份") + QStringLiteral("\r\r") +
           QStringLiteral("并做年终数据处理(一般是在12月31日做完业务后或1月1日做业务前).");
}

void applyOptions(StartupHost* host, Tfrdm& dm) {
    dm.Atconfig->open();
    QString sep = dm.Atconfig->fieldByName(QStringLiteral("dateseparator")).asString();
    // Any separator other than '-' is taken as '.'.
    kit::db::Formats::setDateSeparator(sep == QLatin1String("-") ? QLatin1Char('-') : QLatin1Char('.'));
    kit::db::Formats::setShortDateFormat(dm.Atconfig->fieldByName(QStringLiteral("dateformat")).asString());
    dm.applyDisplayFormats();
    state().imeName = dm.Atconfig->fieldByName(QStringLiteral("imename")).asString().trimmed();
    QString pic = dm.Atconfig->fieldByName(QStringLiteral("picfilename")).asString();
    // A picture name whose file is gone is skipped, and without a host nothing is set.
    if (host && !pic.isEmpty() && QFileInfo::exists(pic)) host->setBackgroundPicture(pic);
    dm.Atconfig->close();
}

QString unusableDatabaseText(const QString& path, const QString& reason) {
    return QStringLiteral("无法打开数据库文件：\n%1\n\n原因：%2\n\n本系统没有改动此文件，现在退出。\n"
                          "请让所有电脑退出本系统，把最近的备份（例如 BAK0～BAK6 文件夹中的 zqdb.mdb）"
                          "复制为此文件后再启动本系统。")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString readOnlyDatabaseText(const QString& path) {
    return QStringLiteral("数据库文件是只读的（或它所在的文件夹不能写入）：\n%1\n\n现在只能查看数据，不能保存任何改动。\n"
                          "如需正常使用，请给此文件及其文件夹写入权限后重新启动本系统。")
        .arg(QDir::toNativeSeparators(path));
}

QString noAdministratorText() {
    return QStringLiteral("设置文件 %1 中的管理员编号（operators/admin）是空的，现在没有任何操作员是管理员，"
                          "只有管理员能用的功能（系统设置、操作员管理、数据备份恢复等）都不能使用。\n"
                          "请在设置文件中填写管理员编号（原设为 652）后重新启动本系统。")
        .arg(QDir::toNativeSeparators(Settings::filePath()));
}

StartupResult runStartup(StartupHost& host, Tfrdm& dm, const QDate& today) {
    host.showStatusDate(QStringLiteral("当前日期:") + QLocale::system().toString(today, QLocale::ShortFormat));
    removeLeftoverWorkFiles();
    try {
        QString path = databasePath();
        bool fresh = databaseIsNew(path);
        if (!fresh) {
            // A file that is there is this system's database or left as it is: never a new one
            // over it (an empty one would start without the administrator's password).
            kit::db::SqlResult r = kit::db::checkExistingDatabase(path, systemTables());
            if (!r.ok()) {
                kit::ui::error(unusableDatabaseText(path, r.message));
                return StartupResult::EndProgram;
            }
        }
        // Creates the folder first, so connectTo can make a new file in it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Closes any earlier connection before connecting to this path.
        dm.ADOCon.close();
        dm.connectTo(path);
        if (fresh) {
            createDatabase(dm.ADOCon, today);
            // The connection was made on an empty file: its private scratch copies come now.
            kit::db::createTempShadows(dm.ADOCon, scratchTables());
        } else if (!kit::db::isWritableDatabase(path)) {
            // A read-only file only brings a warning; start-up goes on for viewing.
            kit::ui::warning(readOnlyDatabaseText(path));
        }
        if (Settings::adminNo().trimmed().isEmpty()) kit::ui::warning(noAdministratorText());
        // These upgrades run, in this order, before Atconfig is read below.
        upgradeSplashFlag(dm.ADOCon);
        upgradeModuleSwitches(dm.ADOCon);
        upgradeNameKeys(dm.ADOCon);
        upgradeTables(dm.ADOCon);
        upgradeIndexes(dm.ADOCon);
        upgradeSearchIndexes(dm.ADOCon);
        dm.Atconfig->open();
        bool splash = dm.Atconfig->fieldByName(QStringLiteral("flashbj")).asBoolean();
        dm.Atconfig->close();
        if (splash) host.showSplash();
        dm.ATcompany->open();
        // A fixed date format holds until the login; applyOptions then sets the one from the
        // options row.
        kit::db::Formats::setDateSeparator(QLatin1Char('-'));
        kit::db::Formats::setShortDateFormat(QStringLiteral("yyyy-mm-dd"));
        if (yearEndReminderDue(today)) kit::ui::info(yearEndReminderText());
    } catch (const std::exception& e) {
        // Without a database the error log cannot be written: the error handler shows the text.
        kit::reportError(e, QStringLiteral("Tfrmain"));
        return StartupResult::EndProgram;
    }
    // A refused login ends the program before the steps after it run.
    if (!host.login()) return StartupResult::EndProgram;
    bool ok = kit::guarded([&] {
        upgradeMaterialCounters(dm.ADOCon);
        upgradeStockFigures(dm.ADOCon);
        applyOptions(&host, dm);
    }, QStringLiteral("Tfrmain"));
    // Reached only when all the guarded steps succeeded; Ready is returned either way.
    if (ok) host.selectFirstNavigationGroup();
    return StartupResult::Ready;
}

} // namespace app
