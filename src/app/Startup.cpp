#include "app/Startup.h"

#include "app/DataModule.h"
#include "app/Database.h"
#include "app/State.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace app {

bool yearEndReminderDue(const QDate& today) { return today.month() == 12 && today.day() > 25; }

QString yearEndReminderText() {
    return QStringLiteral("提示:又到年底了,请做完本年度业务后,做新一年业务之前,先做年度数据备份") + QStringLiteral("\r\r") +
           QStringLiteral("并做年终数据处理(一般是在12月31日做完业务后或1月1日做业务前).");
}

void applyOptions(StartupHost* host, Tfrdm& dm) {
    dm.Atconfig->open();
    QString sep = dm.Atconfig->fieldByName(QStringLiteral("dateseparator")).asString();
    kit::db::Formats::setDateSeparator(sep == QLatin1String("-") ? QLatin1Char('-') : QLatin1Char('.'));
    kit::db::Formats::setShortDateFormat(dm.Atconfig->fieldByName(QStringLiteral("dateformat")).asString());
    dm.applyDisplayFormats();
    state().imeName = dm.Atconfig->fieldByName(QStringLiteral("imename")).asString().trimmed();
    QString pic = dm.Atconfig->fieldByName(QStringLiteral("picfilename")).asString();
    if (host && !pic.isEmpty() && QFileInfo::exists(pic)) host->setBackgroundPicture(pic);
    dm.Atconfig->close();
}

StartupResult runStartup(StartupHost& host, Tfrdm& dm, const QDate& today) {
    host.showStatusDate(QStringLiteral("当前日期:") + QLocale::system().toString(today, QLocale::ShortFormat));
    try {
        QString path = databasePath();
        bool fresh = databaseIsNew(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        dm.ADOCon.close();
        dm.connectTo(path);
        if (fresh) createDatabase(dm.ADOCon, today);
        upgradeSplashFlag(dm.ADOCon);
        upgradeModuleSwitches(dm.ADOCon);
        upgradeNameKeys(dm.ADOCon);
        dm.Atconfig->open();
        bool splash = dm.Atconfig->fieldByName(QStringLiteral("flashbj")).asBoolean();
        dm.Atconfig->close();
        if (splash) host.showSplash();
        dm.ATcompany->open();
        kit::db::Formats::setDateSeparator(QLatin1Char('-'));
        kit::db::Formats::setShortDateFormat(QStringLiteral("yyyy-mm-dd"));
        if (yearEndReminderDue(today)) kit::ui::info(yearEndReminderText());
    } catch (const std::exception& e) {
        // Without a database the error log cannot be written: the error handler shows the text.
        kit::reportError(e, QStringLiteral("Tfrmain"));
        return StartupResult::EndProgram;
    }
    if (!host.login()) return StartupResult::EndProgram;
    bool ok = kit::guarded([&] {
        upgradeMaterialCounters(dm.ADOCon);
        applyOptions(&host, dm);
    }, QStringLiteral("Tfrmain"));
    if (ok) host.selectFirstNavigationGroup();
    return StartupResult::Ready;
}

} // namespace app
