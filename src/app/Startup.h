#pragma once
// The start-up sequence that runs when the main window first shows: clear what killed copies
// left, check the database file, connect, bring older files up to date, splash, company row,
// date format, year-end reminder, login, options.
#include <QDate>
#include <QString>

class QWidget;

namespace app {

class Tfrdm;

// What the sequence needs of the main window.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    virtual void showStatusDate(const QString& text) = 0;     // third status-bar panel
    virtual void showSplash() = 0;                            // modal, closes itself
    virtual bool login() = 0;                                 // false: the program ends
    virtual void setBackgroundPicture(const QString& path) = 0;
    virtual void selectFirstNavigationGroup() = 0;
};

enum class StartupResult { Ready, EndProgram };

// Runs the sequence in its order. Errors before the login end the program after they were
// reported; errors after it are reported and skip the remaining steps.
StartupResult runStartup(StartupHost& host, Tfrdm& dm, const QDate& today = QDate::currentDate());

// The messages of start-up about the database file and the settings: a file that cannot be
// opened as this system's database (the program ends), a read-only one, no administrator.
QString unusableDatabaseText(const QString& path, const QString& reason);
QString readOnlyDatabaseText(const QString& path);
QString noAdministratorText();

// The year-end reminder shown from 26 to 31 December.
bool yearEndReminderDue(const QDate& today);
QString yearEndReminderText();

// Applies the options row: date format and separator, display formats, input method and
// background picture (also after the options change).
void applyOptions(StartupHost* host, Tfrdm& dm);

} // namespace app
