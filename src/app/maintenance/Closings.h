#pragma once
// The day-end, month-end and year-end closings and the system initialisation: administrator
// commands that zero the movement counters of the master tables, carry or restore the opening
// values, empty the document tables and restart the document counters. Each list runs in one
// transaction through the data module's general query: it happens whole or not at all.
#include <QDate>
#include <QString>
#include <QStringList>

namespace app {
class Tfrdm;
}

namespace app::maintenance {

class Closings {
public:
    // The 48 document tables, in the order the year-end closing and the initialisation empty them.
    static const QStringList& documentTables();

    // The statement lists (the counter restart is done apart, see below).
    static QStringList dayEndList();
    static QStringList monthEndList();           // without the counter step
    static QStringList yearEndList();            // without the counter step
    static QStringList initialisationList();     // without the counter step
    // The records of what the deleted documents' posts applied and their lines moved
    // (postedhead, postedline, linemove), deleted with them.
    static QStringList movesOfDocumentsDeleted();
    // The 13 statements that zero the day, month and year counters and sums.
    static QStringList zeroCounterList();

    // The restart value of the document counters for a date: two-digit year and month followed
    // by "000001".
    static QString restartValue(const QDate& date);
    // The counter a month-end or year-end closing leaves: the restart value, unless the current
    // counter is already beyond it (a closing run in the middle of a month must not hand out
    // numbers again that were used this month).
    static QString counterAfterClosing(const QString& current, const QString& restart);

    // The lists themselves, each in one transaction (no questions). On failure everything is
    // rolled back and a kit::DatabaseError says which closing failed and that nothing changed.
    static void runDayEnd(Tfrdm& dm);
    static void runMonthEnd(Tfrdm& dm, const QDate& today);
    static void runYearEnd(Tfrdm& dm, const QDate& today);
    static void runInitialisation(Tfrdm& dm, const QDate& today);
};

// The menu commands: notices, gates, question, the list and the final message, in the order
// of each command. They answer true when the list ran; a refusal or Cancel answers false;
// a failing list throws (after its rollback) for the error window.
bool dayEndClosing(Tfrdm& dm);                               // M73 "日结数据处理" (M765Click)
bool monthEndClosing(Tfrdm& dm, const QDate& today);         // M74 "月结数据处理" (M73Click)
bool yearEndClosing(Tfrdm& dm, const QDate& today);          // M75 "年结数据处理" (M74Click)
bool systemInitialisation(Tfrdm& dm, const QDate& today);    // M11 "系统初始化" (M11Click)

} // namespace app::maintenance
