/*
 * Builds the SQL statement lists of the closings and the initialisation and runs each list inside
 * one transaction through the data module's general query. The document counters in the nextno
 * table are then restarted. The menu commands in front of these runs show notices, pass the
 * administrator and password gates and ask for confirmation, and a refusal at any of them returns
 * false before the database is touched. Failures other than kit::Abort come out as
 * kit::DatabaseError naming the closing.
 */
#include "app/maintenance/Closings.h"

#include "app/DataModule.h"
#include "app/Database.h"
#include "app/Gates.h"
#include "app/Settings.h"
#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"

#include <QSqlQuery>
#include <utility>
#include <vector>

namespace app::maintenance {

namespace {

const QString kQuestionCaption = QStringLiteral("提示！");
const QString kRefusal = QStringLiteral("该用户无权使用此功能！");

// One statement through the general query: close it, replace its text, run it, close it.
void run(Tfrdm& dm, const QString& sql, const kit::db::Params& params = {}) {
    // Closing first drops any statement or result left on the shared query so its text and
    // parameters can be replaced. Closing again afterwards leaves it free for the next caller.
    dm.AQcom->close();
    dm.AQcom->setSql(sql);
    // Each entry binds by name, for instance key "p1" to the :p1 placeholder; an empty map binds
    // nothing.
    for (auto it = params.begin(); it != params.end(); ++it) dm.AQcom->setParam(it.key(), it.value());
    dm.AQcom->execSql();
    dm.AQcom->close();
}

void runAll(Tfrdm& dm, const QStringList& list) {
    for (const QString& s : list) run(dm, s);
}

// Runs the work in one transaction; a failure rolls all of it back and is reported as such.
template <class F>
void inOneTransaction(Tfrdm& dm, const QString& what, F&& work) {
    try {
        kit::db::Transaction tx(dm.ADOCon);
        work();
        tx.commit();
    } catch (const kit::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The query is closed so a half-run statement does not stay open on it. The error text
        // puts the closing's name before the exception's own message.
        dm.AQcom->close();
        throw kit::DatabaseError(QStringLiteral("%1失败,数据库没有任何改动。\n%2").arg(what, QString::fromUtf8(e.what())),
                                 kit::detailOf(e));
    }
}

// Month-end and year-end: every counter but the customer orders' moves to the restart value
// of the given day, never backwards.
void restartCounters(Tfrdm& dm, const QDate& day) {
    const QString restart = Closings::restartValue(day);
    std::vector<std::pair<qlonglong, QString>> rows;
    {
        // All rows are read and the query closed before any update, so no update runs while this
        // result set is open. The planlist row is left out.
        QSqlQuery q = dm.ADOCon.exec(QStringLiteral("SELECT rowid, intno FROM nextno WHERE tablename<>'planlist'"));
        while (q.next()) rows.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
    }
    for (const auto& [rowid, current] : rows) {
        QString next = Closings::counterAfterClosing(current, restart);
        // Rows already at their target value are not written.
        if (next == current) continue;
        run(dm, QStringLiteral("update nextno set intno=:p1 where rowid=:p2"),
            {{QStringLiteral("p1"), next}, {QStringLiteral("p2"), rowid}});
    }
}

void useIsoDates() {
    kit::db::Formats::setShortDateFormat(QStringLiteral("yyyy-mm-dd"));
    kit::db::Formats::setDateSeparator(QLatin1Char('-'));
}

bool ask(const QString& question) { return kit::ui::confirm(question, kQuestionCaption); }

} // namespace

const QStringList& Closings::documentTables() {
    static const QStringList t = {
        "dh_mlist",     "dh_mdetail",      "getlist",      "getdetail",    "in_blist",      "in_bdetail",
        "in_mbacklist", "in_mbackdetail",  "in_mlist",     "in_mdetail",   "inbacklist",    "inbackdetail",
        "inlist",       "indetail",        "out_blist",    "out_bdetail",  "out_mlist",     "out_mdetail",
        "out_mbacklist", "out_mbackdetail", "outbacklist", "outbackdetail", "outlist",      "outdetail",
        "putlist",      "putdetail",       "tranlist",     "trandetail",   "out_slist",     "out_sdetail",
        "out_wlist",    "out_wdetail",     "in_wlist",     "in_wdetail",   "bh_wlist",      "bh_wdetail",
        "bhlist",       "bhdetail",        "bh_blist",     "bh_bdetail",   "planlist",      "plandetail",
        "plandetail2",  "plancompute",     "boxlist",      "boxdetail",    "boxinlist",     "boxindetail"};
    return t;
}

QStringList Closings::movesOfDocumentsDeleted() {
    // Yields ('dh_mlist','dh_mdetail',...,'boxindetail'), one quoted IN list shared by the three
    // deletes.
    const QString tables = QStringLiteral("('") + documentTables().join(QStringLiteral("','")) + QStringLiteral("')");
    return {QStringLiteral("delete from linemove where linetable in ") + tables,
            QStringLiteral("delete from postedhead where headtable in ") + tables,
            QStringLiteral("delete from postedline where headtable in ") + tables};
}

QStringList Closings::dayEndList() {
    return {QStringLiteral("update material set sl_out_r=0,zl_out_r=0,sl_in_r=0,zl_in_r=0")};
}

// The month-end list leaves the material day counters and the n_ and _y columns alone;
// zeroCounterList adds those.
QStringList Closings::monthEndList() {
    return {QStringLiteral("update product set y_in=0,y_out=0"),
            QStringLiteral("update material set quantity_in=0,quantity_out=0"),
            QStringLiteral("update customer set amount=0,pay=0,deduck=0"),
            QStringLiteral("update provider set amount=0,pay=0,deduck=0"),
            QStringLiteral("update branch set amount=0,pay=0,deduck=0"),
            QStringLiteral("update bank set amount=0,pay=0,deduck=0")};
}

// Holds the day-end statement and the whole month-end list plus the n_ columns and the _y sums, so
// every counter and sum named in the other lists is zeroed.
QStringList Closings::zeroCounterList() {
    return {QStringLiteral("update material set sl_out_r=0,zl_out_r=0,sl_in_r=0,zl_in_r=0"),
            QStringLiteral("update product set y_in=0,y_out=0"),
            QStringLiteral("update material set quantity_in=0,quantity_out=0"),
            QStringLiteral("update product set n_in=0,n_out=0"),
            QStringLiteral("update material set quantityn_in=0,quantityn_out=0"),
            QStringLiteral("update customer set amount=0,pay=0,deduck=0"),
            QStringLiteral("update provider set amount=0,pay=0,deduck=0"),
            QStringLiteral("update branch set amount=0,pay=0,deduck=0"),
            QStringLiteral("update bank set amount=0,pay=0,deduck=0"),
            QStringLiteral("update customer set amount_y=0,pay_y=0,deduck_y=0"),
            QStringLiteral("update provider set amount_y=0,pay_y=0,deduck_y=0"),
            QStringLiteral("update branch set amount_y=0,pay_y=0,deduck_y=0"),
            QStringLiteral("update bank set amount_y=0,pay_y=0,deduck_y=0")};
}

QStringList Closings::yearEndList() {
    // Balances and stock are copied into rest first, before the counters are zeroed and the
    // documents deleted, so the values carried over are those from before the closing.
    QStringList l = {QStringLiteral("update bank set rest=balance"), QStringLiteral("update customer set rest=balance"),
                     QStringLiteral("update provider set rest=balance"), QStringLiteral("update product set rest=sl"),
                     QStringLiteral("update material set rest=quantity")};
    l += zeroCounterList();
    for (const QString& t : documentTables()) l << QStringLiteral("delete from ") + t;
    l << movesOfDocumentsDeleted();
    return l;
}

QStringList Closings::initialisationList() {
    QStringList l;
    for (const QString& t : documentTables()) l << QStringLiteral("delete from ") + t;
    l << movesOfDocumentsDeleted();
    l << QStringLiteral("delete from custtotalb") << QStringLiteral("delete from custtotalw");
    // Initialisation goes the other way: balances and stock are set back from rest. Weight is
    // recomputed from quantity only where quantityp is not zero, so no row divides by zero.
    l << QStringLiteral("update bank set balance=rest") << QStringLiteral("update customer set balance=rest")
      << QStringLiteral("update provider set balance=rest") << QStringLiteral("update product set sl=rest")
      << QStringLiteral("update material set quantity=rest")
      << QStringLiteral("update material set weight=quantity/quantityp where quantityp<>0");
    l += zeroCounterList();
    return l;
}

QString Closings::restartValue(const QDate& date) { return counterStart(date); }

QString Closings::counterAfterClosing(const QString& current, const QString& restart) {
    bool okCurrent = false;
    bool okRestart = false;
    // If either value is not a number, the result is the restart value. Example: with restart
    // 2407000001, a current 2406000123 gives 2407000001, a current 2407000050 is kept, and an
    // equal current returns the restart.
    qlonglong c = current.trimmed().toLongLong(&okCurrent);
    qlonglong r = restart.toLongLong(&okRestart);
    if (okCurrent && okRestart && c > r) return current;
    return restart;
}

void Closings::runDayEnd(Tfrdm& dm) {
    inOneTransaction(dm, QStringLiteral("日结数据处理"), [&] { runAll(dm, dayEndList()); });
}

void Closings::runMonthEnd(Tfrdm& dm, const QDate& today) {
    inOneTransaction(dm, QStringLiteral("月终数据处理"), [&] {
        runAll(dm, monthEndList());
        // The counters restart with the next day's value, so a closing run on the last day of a
        // month restarts them at the following month's value.
        restartCounters(dm, today.addDays(1));
    });
}

void Closings::runYearEnd(Tfrdm& dm, const QDate& today) {
    inOneTransaction(dm, QStringLiteral("年终数据处理"), [&] {
        runAll(dm, yearEndList());
        restartCounters(dm, today.addDays(1));
    });
}

void Closings::runInitialisation(Tfrdm& dm, const QDate& today) {
    inOneTransaction(dm, QStringLiteral("初始化"), [&] {
        runAll(dm, initialisationList());
        // Unlike the closings, every nextno row, planlist included, is set to today's restart
        // value with no comparison against its current value.
        run(dm, QStringLiteral("update nextno set intno=:p1 "), {{QStringLiteral("p1"), restartValue(today)}});
    });
}

bool dayEndClosing(Tfrdm& dm) {
    // The day-end shows its notice and asks for the password before checking administrator rights;
    // the other commands check the rights first.
    kit::ui::info(QStringLiteral("日结数据处理之前,请先将其它电脑均退出本系统！"));
    if (!confirmOperatorPassword(dm.ADOCon)) return false;
    if (!requireAdmin(kRefusal)) return false;
    if (!ask(QStringLiteral("确实要日结数据处理?"))) return false;
    // Only the day-end and the initialisation switch the global date format to yyyy-mm-dd with '-'
    // before their lists run, and nothing here switches it back.
    useIsoDates();
    Closings::runDayEnd(dm);
    kit::ui::info(QStringLiteral("已做完日结数据处理!"));
    return true;
}

bool monthEndClosing(Tfrdm& dm, const QDate& today) {
    if (!requireAdmin(kRefusal)) return false;
    if (!confirmOperatorPassword(dm.ADOCon)) return false;
    if (!ask(QStringLiteral("确实要月终数据处理?"))) return false;
    Closings::runMonthEnd(dm, today);
    kit::ui::info(QStringLiteral("已做完月终数据处理!"));
    return true;
}

bool yearEndClosing(Tfrdm& dm, const QDate& today) {
    kit::ui::info(QStringLiteral("请先做年度数据备份，再做年终数据处理功能!"));
    // The year-end refusal names the administrator login from Settings instead of the common
    // refusal text.
    if (!requireAdmin(QStringLiteral("该用户无此权限,请用") + Settings::adminNo() + QStringLiteral("登录系统！"))) return false;
    if (!confirmOperatorPassword(dm.ADOCon)) return false;
    if (!ask(QStringLiteral("确实要进行年终数据处理吗?"))) return false;
    Closings::runYearEnd(dm, today);
    kit::ui::info(QStringLiteral("已做完年终数据处理!"));
    return true;
}

bool systemInitialisation(Tfrdm& dm, const QDate& today) {
    if (!requireAdmin(kRefusal)) return false;
    if (!confirmOperatorPassword(dm.ADOCon)) return false;
    if (!ask(QStringLiteral("确实要初始化吗?"))) return false;
    useIsoDates();
    Closings::runInitialisation(dm, today);
    kit::ui::info(QStringLiteral("初始化完成，请到数据维护中进行数据整理。"));
    return true;
}

} // namespace app::maintenance
