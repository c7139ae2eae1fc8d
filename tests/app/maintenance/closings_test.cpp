// The day-end, month-end and year-end closings and the system initialisation.
#include "app/maintenance/Closings.h"
#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "maint_fixture.h"

#include <functional>

using app::maintenance::Closings;
using kit::ui::Button;

namespace {

// Selects one of the four closings so that the table-driven tests below can run the same checks
// for each; `run` and `command` map it to the direct and the user-facing entry points.
enum class Cmd { DayEnd, MonthEnd, YearEnd, Init };

// Fixture that seeds one row per master and document table, with distinct values, so that any
// column a closing touches shows up as a changed number.
class ClosingsTest : public maint::MaintTest {
protected:
    void SetUp() override {
        MaintTest::SetUp();
        // Starts from a two-digit-year format with a dot separator, so the tests can show that
        // counter restarts ignore the display format and that day-end and initialisation replace
        // it.
        kit::db::Formats::setShortDateFormat(QStringLiteral("yy-mm-dd"));
        kit::db::Formats::setDateSeparator(QLatin1Char('.'));
        // Masters with every counter, sum and opening value set to a value of its own.
        exec(QStringLiteral(
            "INSERT INTO material (intno, id, name, quantity, quantityp, weight, rest, quantity_in, quantity_out, "
            "quantityn_in, quantityn_out, sl_out_r, zl_out_r, sl_in_r, zl_in_r, zl_in_y, zl_out_y, zl_in_n, zl_out_n) "
            "VALUES ('K1', 'M1', 'm1', 30, 3, 7, 12, 5, 6, 7, 8, 1, 2, 3, 4, 9, 10, 11, 12)"));
        // K2 has quantityp 0, the case in which a closing must leave weight alone.
        exec(QStringLiteral("INSERT INTO material (intno, id, name, quantity, quantityp, weight, rest) "
                            "VALUES ('K2', 'M2', 'm2', 20, 0, 5, 8)"));
        exec(QStringLiteral("INSERT INTO product (intno, sphh, spmc, sl, rest, y_in, y_out, n_in, n_out) "
                            "VALUES ('K1', 'P1', 'p1', 40, 15, 1, 2, 3, 4)"));
        for (const char* t : {"customer", "provider", "bank"})
            exec(QStringLiteral("INSERT INTO %1 (intno, id, name, rest, balance, amount, pay, deduck, amount_y, pay_y, deduck_y) "
                                "VALUES ('K1', 'C1', 'c1', 100, 250, 10, 11, 12, 20, 21, 22)").arg(QLatin1String(t)));
        // Branch gets balance 77 rather than 250, so the effect table can tell it apart from the
        // other three partner tables, whose rest and balance the year-end and initialisation
        // rewrite.
        exec(QStringLiteral("INSERT INTO branch (intno, id, name, rest, balance, amount, pay, deduck, amount_y, pay_y, deduck_y) "
                            "VALUES ('K1', 'B1', 'b1', 100, 77, 10, 11, 12, 20, 21, 22)"));
        // One row in every document table and in the tables the closings leave alone.
        for (const QString& t : Closings::documentTables())
            exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t));
        // Rows in tables outside the document list, used to check which closing empties them and
        // which leaves them alone.
        for (const char* t : {"custtotalb", "custtotalw", "plandetail3", "mddetail"})
            exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(t)));
        // Every nextno row except planlist gets one value and planlist another, so the tests can
        // see whether a closing treats planlist separately.
        setCounters(QStringLiteral("1001000057"), QStringLiteral("1001000033"));
    }
    void exec(const QString& sql) { con().execRaw(sql); }
    // Writes the same counter into every non-planlist row, then sets planlist on its own; the
    // counter tests call it before each case to re-seed both.
    void setCounters(const QString& others, const QString& planlist) {
        con().exec(QStringLiteral("UPDATE nextno SET intno=:p1 WHERE tablename<>'planlist'"), {{QStringLiteral("p1"), others}});
        con().exec(QStringLiteral("UPDATE nextno SET intno=:p1 WHERE tablename='planlist'"), {{QStringLiteral("p1"), planlist}});
    }
    // DISTINCT makes a one-element result prove that every non-planlist row holds the same value
    // after a closing.
    QStringList counters(bool planlist) {
        QStringList out;
        QSqlQuery q = con().exec(planlist ? QStringLiteral("SELECT intno FROM nextno WHERE tablename='planlist'")
                                          : QStringLiteral("SELECT DISTINCT intno FROM nextno WHERE tablename<>'planlist'"));
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // Reads one numeric cell, by default from row K1, the row seeded with a distinct value in
    // every column.
    double num(const QString& table, const QString& column, const QString& key = QStringLiteral("K1")) {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE intno=:p1").arg(column, table), {{QStringLiteral("p1"), key}})
            .toDouble();
    }
    // Everything the closings may touch, for "nothing changed" checks.
    QStringList snapshot() {
        // Dumps every table a closing could write, so that comparing two snapshots tells whether
        // anything at all changed.
        QStringList s;
        for (const char* t : {"material", "product", "customer", "provider", "bank", "branch", "nextno", "custtotalb",
                              "custtotalw", "plandetail3", "mddetail"})
            s += dump(QLatin1String(t));
        for (const QString& t : Closings::documentTables()) s += dump(t);
        return s;
    }
    // Calls the closings directly, with no notices, password or question, so the data effects can
    // be checked on their own.
    void run(Cmd c, const QDate& today) {
        switch (c) {
        case Cmd::DayEnd: Closings::runDayEnd(dm()); break;
        case Cmd::MonthEnd: Closings::runMonthEnd(dm(), today); break;
        case Cmd::YearEnd: Closings::runYearEnd(dm(), today); break;
        case Cmd::Init: Closings::runInitialisation(dm(), today); break;
        }
    }
    // Goes through the user-facing commands, which show their prompts and return whether the
    // closing actually ran.
    bool command(Cmd c, const QDate& today) {
        switch (c) {
        case Cmd::DayEnd: return app::maintenance::dayEndClosing(dm());
        case Cmd::MonthEnd: return app::maintenance::monthEndClosing(dm(), today);
        case Cmd::YearEnd: return app::maintenance::yearEndClosing(dm(), today);
        case Cmd::Init: return app::maintenance::systemInitialisation(dm(), today);
        }
        // Only reached for a value outside the four enumerators.
        return false;
    }
};

// Effect of each command on each column of the fixture rows: the value after a day-end,
// month-end, year-end closing and after the initialisation.
struct Effect {
    // Table and column of the K1 row being checked.
    const char* table;
    const char* column;
    // Expected value after each command, each run on a fresh fixture rather than one after
    // another.
    double day, month, year, init;
};

// Reading across a row: material rest is 12, then becomes 30 at year-end, the old quantity; at
// initialisation, quantity falls back to the rest of 12. For a partner, year-end puts balance 250
// into rest and initialisation puts rest 100 into balance, while branch keeps 100 and 77
// throughout. Day-end zeroes only the four *_r columns and the y_in and y_out columns. Month-end
// zeroes the current sums, and year-end also the *_y and n columns. After initialisation, weight 4
// equals the new quantity 12 divided by quantityp 3.
const Effect kEffects[] = {
    {"material", "sl_out_r", 0, 1, 0, 0},       {"material", "zl_out_r", 0, 2, 0, 0},
    {"material", "sl_in_r", 0, 3, 0, 0},        {"material", "zl_in_r", 0, 4, 0, 0},
    {"material", "quantity_in", 5, 0, 0, 0},    {"material", "quantity_out", 6, 0, 0, 0},
    {"material", "quantityn_in", 7, 7, 0, 0},   {"material", "quantityn_out", 8, 8, 0, 0},
    {"material", "rest", 12, 12, 30, 12},       {"material", "quantity", 30, 30, 30, 12},
    {"material", "weight", 7, 7, 7, 4},         {"material", "quantityp", 3, 3, 3, 3},
    {"material", "zl_in_y", 9, 9, 9, 9},        {"material", "zl_out_y", 10, 10, 10, 10},
    {"material", "zl_in_n", 11, 11, 11, 11},    {"material", "zl_out_n", 12, 12, 12, 12},
    {"product", "y_in", 1, 0, 0, 0},            {"product", "y_out", 2, 0, 0, 0},
    {"product", "n_in", 3, 3, 0, 0},            {"product", "n_out", 4, 4, 0, 0},
    {"product", "rest", 15, 15, 40, 15},        {"product", "sl", 40, 40, 40, 15},
    {"customer", "amount", 10, 0, 0, 0},        {"customer", "pay", 11, 0, 0, 0},
    {"customer", "deduck", 12, 0, 0, 0},        {"customer", "amount_y", 20, 20, 0, 0},
    {"customer", "pay_y", 21, 21, 0, 0},        {"customer", "deduck_y", 22, 22, 0, 0},
    {"customer", "rest", 100, 100, 250, 100},   {"customer", "balance", 250, 250, 250, 100},
    {"provider", "amount", 10, 0, 0, 0},        {"provider", "pay", 11, 0, 0, 0},
    {"provider", "deduck", 12, 0, 0, 0},        {"provider", "amount_y", 20, 20, 0, 0},
    {"provider", "pay_y", 21, 21, 0, 0},        {"provider", "deduck_y", 22, 22, 0, 0},
    {"provider", "rest", 100, 100, 250, 100},   {"provider", "balance", 250, 250, 250, 100},
    {"bank", "amount", 10, 0, 0, 0},            {"bank", "pay", 11, 0, 0, 0},
    {"bank", "deduck", 12, 0, 0, 0},            {"bank", "amount_y", 20, 20, 0, 0},
    {"bank", "pay_y", 21, 21, 0, 0},            {"bank", "deduck_y", 22, 22, 0, 0},
    {"bank", "rest", 100, 100, 250, 100},       {"bank", "balance", 250, 250, 250, 100},
    {"branch", "amount", 10, 0, 0, 0},          {"branch", "pay", 11, 0, 0, 0},
    {"branch", "deduck", 12, 0, 0, 0},          {"branch", "amount_y", 20, 20, 0, 0},
    {"branch", "pay_y", 21, 21, 0, 0},          {"branch", "deduck_y", 22, 22, 0, 0},
    {"branch", "rest", 100, 100, 100, 100},     {"branch", "balance", 77, 77, 77, 77},
};

// A single date is enough here, because this test checks only data columns and row counts, not
// counters.
TEST_F(ClosingsTest, EachCommandColumnByColumn) {
    const QDate today(2010, 1, 31);
    for (Cmd c : {Cmd::DayEnd, Cmd::MonthEnd, Cmd::YearEnd, Cmd::Init}) {
        // Each command on a fresh copy of the fixture: undo the previous run by re-creating.
        TearDown();
        // Re-creating the fixture resets every table, so each command is measured against the
        // seeded values alone.
        SetUp();
        run(c, today);
        for (const Effect& e : kEffects) {
            // Picks the column of the effect row that belongs to the command being checked.
            double expected = c == Cmd::DayEnd ? e.day : c == Cmd::MonthEnd ? e.month : c == Cmd::YearEnd ? e.year : e.init;
            EXPECT_DOUBLE_EQ(num(QLatin1String(e.table), QLatin1String(e.column)), expected)
                << "command " << int(c) << ": " << e.table << "." << e.column;
        }
        // A material without pieces per jin keeps its weight.
        EXPECT_DOUBLE_EQ(num(QStringLiteral("material"), QStringLiteral("weight"), QStringLiteral("K2")), 5.0);
        // Only year-end and initialisation empty the document tables; custtotalb and custtotalw
        // are emptied only by initialisation, and plandetail3 and mddetail by none.
        const bool emptied = c == Cmd::YearEnd || c == Cmd::Init;
        for (const QString& t : Closings::documentTables())
            EXPECT_EQ(count(t), emptied ? 0 : 1) << "command " << int(c) << ": " << t.toStdString();
        EXPECT_EQ(count(QStringLiteral("custtotalb")), c == Cmd::Init ? 0 : 1);
        EXPECT_EQ(count(QStringLiteral("custtotalw")), c == Cmd::Init ? 0 : 1);
        EXPECT_EQ(count(QStringLiteral("plandetail3")), 1);
        EXPECT_EQ(count(QStringLiteral("mddetail")), 1);
        // Masters are never deleted.
        EXPECT_EQ(count(QStringLiteral("material")), 2);
    }
}

// Pins the list's length, its ends and some members. Building a set from it and finding 48
// elements proves there are no duplicates.
TEST_F(ClosingsTest, DocumentTableListIsTheFortyEight) {
    const QStringList& t = Closings::documentTables();
    EXPECT_EQ(t.size(), 48);
    EXPECT_EQ(QSet<QString>(t.begin(), t.end()).size(), 48);
    EXPECT_EQ(t.first(), QStringLiteral("dh_mlist"));
    EXPECT_EQ(t.last(), QStringLiteral("boxindetail"));
    for (const char* n : {"bh_blist", "bh_bdetail", "tranlist", "trandetail", "plandetail2", "plancompute"})
        EXPECT_TRUE(t.contains(QLatin1String(n))) << n;
    // Only the length of this list is pinned here.
    EXPECT_EQ(Closings::zeroCounterList().size(), 13);
}

// One counter scenario: the command and date, then the non-planlist and planlist counters before
// and after the run.
struct CounterCase {
    const char* name;
    Cmd cmd;
    QDate today;
    const char* before;
    const char* planBefore;
    const char* after;
    const char* planAfter;
};

// Counters read as two-digit year, two-digit month, then a six-digit sequence. Month-end on
// 2010-01-31 restarts at 1002000001, because the next month is February. On 2010-01-15, 1001000057
// is already in the current month and is kept. 0912000040 is below 1001000001, so it is replaced.
// Month-end and year-end never touch planlist. Initialisation resets both counters even downwards,
// so 1002000005 on 2010-01-15 becomes 1001000001.
const CounterCase kCounterCases[] = {
    // Last day of a month: the next month starts.
    {"month-end on the last day", Cmd::MonthEnd, QDate(2010, 1, 31), "1001000057", "1001000033", "1002000001", "1001000033"},
    // Middle of a month: the counters already hand out this month's numbers and stay.
    {"month-end mid-month keeps used numbers", Cmd::MonthEnd, QDate(2010, 1, 15), "1001000057", "1001000033", "1001000057",
     "1001000033"},
    // Middle of a month with counters of an earlier month: this month starts.
    {"month-end mid-month after an earlier month", Cmd::MonthEnd, QDate(2010, 1, 15), "0912000040", "0912000002",
     "1001000001", "0912000002"},
    // A counter that is no number is replaced.
    {"month-end over a broken counter", Cmd::MonthEnd, QDate(2010, 1, 31), "", "1001000033", "1002000001", "1001000033"},
    {"year-end on 31 December", Cmd::YearEnd, QDate(2009, 12, 31), "0912000057", "0912000009", "1001000001", "0912000009"},
    {"year-end before the month is over", Cmd::YearEnd, QDate(2009, 12, 20), "0912000057", "0912000009", "0912000057",
     "0912000009"},
    // The initialisation starts every counter, planlist included, at today's month.
    {"initialisation", Cmd::Init, QDate(2009, 12, 31), "0912000057", "0912000009", "0912000001", "0912000001"},
    {"initialisation after later numbers", Cmd::Init, QDate(2010, 1, 15), "1002000005", "1002000003", "1001000001",
     "1001000001"},
    {"day-end leaves counters", Cmd::DayEnd, QDate(2010, 1, 31), "1001000057", "1001000033", "1001000057", "1001000033"},
};

// All cases share one fixture; `setCounters` overwrites both counters first, so no case depends on
// the one before it.
TEST_F(ClosingsTest, CounterRestart) {
    for (const CounterCase& k : kCounterCases) {
        setCounters(QLatin1String(k.before), QLatin1String(k.planBefore));
        // Calls the closing directly, so no password or question is involved.
        run(k.cmd, k.today);
        EXPECT_EQ(counters(false), QStringList{QLatin1String(k.after)}) << k.name;
        EXPECT_EQ(counters(true), QStringList{QLatin1String(k.planAfter)}) << k.name;
    }
}

// The restart value comes from the date alone. The addDays case crosses a year boundary into 2010,
// and 2099 shows that the two-digit year wraps to 99.
TEST_F(ClosingsTest, RestartValueIgnoresTheDisplayFormat) {
    kit::db::Formats::setShortDateFormat(QStringLiteral("yy-mm-dd"));
    EXPECT_EQ(Closings::restartValue(QDate(2010, 1, 1)), QStringLiteral("1001000001"));
    EXPECT_EQ(Closings::restartValue(QDate(2009, 12, 31).addDays(1)), QStringLiteral("1001000001"));
    EXPECT_EQ(Closings::restartValue(QDate(2099, 11, 3)), QStringLiteral("9911000001"));
    // A counter at or above the restart value is kept; the 9912999999 case shows that a restart
    // value lower in every digit never wins.
    EXPECT_EQ(Closings::counterAfterClosing(QStringLiteral("1001000057"), QStringLiteral("1001000001")),
              QStringLiteral("1001000057"));
    EXPECT_EQ(Closings::counterAfterClosing(QStringLiteral("9912999999"), QStringLiteral("0001000001")),
              QStringLiteral("9912999999"));
    // A counter that is not a number gives way to the restart value.
    EXPECT_EQ(Closings::counterAfterClosing(QStringLiteral("abc"), QStringLiteral("1001000001")), QStringLiteral("1001000001"));
}

// --- the commands with their notices, gates and questions ---

struct GateCase {
    // Label printed with any failed expectation.
    const char* name;
    Cmd cmd;
    // Logs in as the configured administrator when true, otherwise as operator 101.
    bool admin;
    std::optional<QString> password;   // nullopt: the prompt is cancelled
    // Button scripted for the confirmation question.
    Button question;
    QStringList messages;              // every message box, in order
    // Whether a password prompt appeared at all; month-end, year-end and initialisation refuse a
    // non-administrator before asking.
    bool passwordAsked;
    // Whether the command returned true, and so whether the data must have changed.
    bool ran;
};

// Messages shared by several cases: a wrong, empty or cancelled password, and a user without the
// right.
const QString kWrongPw = QStringLiteral("输入操作员密码错误！");
const QString kNoRight = QStringLiteral("该用户无权使用此功能！");

// Day-end and year-end open with a notice that precedes everything else, even the refusal. Day-end
// asks for the password before checking rights, while the others check rights first. The padded
// month-end password still succeeds, so surrounding spaces are ignored.
std::vector<GateCase> gateCases() {
    const QString day = QStringLiteral("日结数据处理之前,请先将其它电脑均退出本系统！");
    const QString year = QStringLiteral("请先做年度数据备份，再做年终数据处理功能!");
    const QString yearRefusal = QStringLiteral("该用户无此权限,请用652登录系统！");
    return {
        {"day-end done", Cmd::DayEnd, true, maint::kPassword, Button::Ok,
         {day, QStringLiteral("确实要日结数据处理?"), QStringLiteral("已做完日结数据处理!")}, true, true},
        {"day-end asks the password before refusing", Cmd::DayEnd, false, QStringLiteral("x"), Button::Ok, {day, kWrongPw}, true,
         false},
        {"day-end non-admin with a password", Cmd::DayEnd, false, maint::kPassword, Button::Ok, {day, kNoRight}, true, false},
        {"day-end cancelled", Cmd::DayEnd, true, maint::kPassword, Button::Cancel, {day, QStringLiteral("确实要日结数据处理?")},
         true, false},
        {"month-end done", Cmd::MonthEnd, true, QStringLiteral("  ") + maint::kPassword + QStringLiteral(" "), Button::Ok,
         {QStringLiteral("确实要月终数据处理?"), QStringLiteral("已做完月终数据处理!")}, true, true},
        {"month-end non-admin", Cmd::MonthEnd, false, maint::kPassword, Button::Ok, {kNoRight}, false, false},
        {"month-end wrong password", Cmd::MonthEnd, true, QStringLiteral("nope"), Button::Ok, {kWrongPw}, true, false},
        {"month-end empty password", Cmd::MonthEnd, true, QString(), Button::Ok, {kWrongPw}, true, false},
        {"month-end password cancelled", Cmd::MonthEnd, true, std::nullopt, Button::Ok, {kWrongPw}, true, false},
        {"month-end cancelled", Cmd::MonthEnd, true, maint::kPassword, Button::Cancel, {QStringLiteral("确实要月终数据处理?")},
         true, false},
        {"year-end done", Cmd::YearEnd, true, maint::kPassword, Button::Ok,
         {year, QStringLiteral("确实要进行年终数据处理吗?"), QStringLiteral("已做完年终数据处理!")}, true, true},
        {"year-end non-admin", Cmd::YearEnd, false, maint::kPassword, Button::Ok, {year, yearRefusal}, false, false},
        {"year-end wrong password", Cmd::YearEnd, true, QStringLiteral("pw-653"), Button::Ok, {year, kWrongPw}, true, false},
        {"year-end cancelled", Cmd::YearEnd, true, maint::kPassword, Button::Cancel,
         {year, QStringLiteral("确实要进行年终数据处理吗?")}, true, false},
        {"initialisation done", Cmd::Init, true, maint::kPassword, Button::Ok,
         {QStringLiteral("确实要初始化吗?"), QStringLiteral("初始化完成，请到数据维护中进行数据整理。")}, true, true},
        {"initialisation non-admin", Cmd::Init, false, maint::kPassword, Button::Ok, {kNoRight}, false, false},
        {"initialisation empty password", Cmd::Init, true, QString(), Button::Ok, {kWrongPw}, true, false},
        {"initialisation cancelled", Cmd::Init, true, maint::kPassword, Button::Cancel, {QStringLiteral("确实要初始化吗?")}, true,
         false},
    };
}

// For every case, it checks the return value, the exact message sequence, the password prompt's
// wording, the question's caption, and whether the database changed.
TEST_F(ClosingsTest, GatesQuestionsAndMessages) {
    // A plain operator with the same password as the administrator.
    con().execRaw(QStringLiteral("INSERT INTO opcrl (bh, xm, rh) VALUES ('101', 'op', '')"));
    // Operator 101 is given the administrator's password hash, so a right password from a
    // non-administrator ends in the no-right message and not the wrong-password one.
    con().exec(QStringLiteral("UPDATE opcrl SET pw=:p1 WHERE bh='101'"), {{QStringLiteral("p1"), maint::passwordHash()}});
    for (const GateCase& g : gateCases()) {
        // Re-seeds the counters, because a successful closing in the previous case may have moved
        // them.
        setCounters(QStringLiteral("1001000057"), QStringLiteral("1001000033"));
        const QStringList before = snapshot();
        prompts.clear();
        loginAs(g.admin ? app::Settings::adminNo() : QStringLiteral("101"));
        // A nullopt answer cancels the password prompt, which the cases expect to end in the
        // wrong-password message.
        prompts.answerText(g.password);
        // Notices take their OK; the question takes the scripted button.
        if (g.cmd == Cmd::DayEnd || g.cmd == Cmd::YearEnd) prompts.answer(Button::Ok);
        prompts.answer(g.question);
        bool ran = command(g.cmd, QDate(2010, 1, 31));
        EXPECT_EQ(ran, g.ran) << g.name;
        // Compares the whole ordered list of message texts, so a missing notice or an extra
        // message fails the case.
        EXPECT_EQ(prompts.texts(), g.messages) << g.name;
        bool asked = false;
        for (const auto& r : prompts.records)
            if (r.kind == kit::ui::PromptRecord::Kind::Password) {
                asked = true;
                EXPECT_EQ(r.caption, QStringLiteral("提示信息"));
                EXPECT_EQ(r.text, QStringLiteral("请输入您的操作员密码,以防误操作..........."));
            }
        EXPECT_EQ(asked, g.passwordAsked) << g.name;
        for (const auto& r : prompts.records)
            if (r.kind == kit::ui::PromptRecord::Kind::Message && r.text.contains(QLatin1Char('?'))) {
                EXPECT_EQ(r.caption, QStringLiteral("提示！")) << g.name;
            }
        if (!g.ran) {
            // A refused or cancelled command must leave every table exactly as it was.
            EXPECT_TRUE(snapshot() == before) << g.name;
        } else {
            EXPECT_FALSE(snapshot() == before) << g.name;
            // A closing that ran has changed the fixture, so the test rebuilds it and inserts
            // operator 101 again, since SetUp does not create that row.
            TearDown();
            SetUp();
            con().execRaw(QStringLiteral("INSERT INTO opcrl (bh, xm, rh) VALUES ('101', 'op', '')"));
            con().exec(QStringLiteral("UPDATE opcrl SET pw=:p1 WHERE bh='101'"), {{QStringLiteral("p1"), maint::passwordHash()}});
        }
    }
}

TEST_F(ClosingsTest, YearEndRefusalNamesTheConfiguredAdministrator) {
    // With the administrator changed to 700, logging in as 652, the number in the default refusal,
    // shows that the refusal names the configured number.
    app::Settings::setAdminNo(QStringLiteral("700"));
    loginAs(QStringLiteral("652"));
    EXPECT_FALSE(app::maintenance::yearEndClosing(dm(), QDate(2009, 12, 31)));
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("请先做年度数据备份，再做年终数据处理功能!"),
                                            QStringLiteral("该用户无此权限,请用700登录系统！")}));
}

// Runs three commands one after another on the same fixture, so each later check also depends on
// what the earlier ones left.
TEST_F(ClosingsTest, DayEndAndInitialisationSwitchToIsoDates) {
    prompts.answerText(maint::kPassword);
    // Only a password is scripted here; the checks rely on the day-end changing the format and
    // separator.
    ASSERT_TRUE(app::maintenance::dayEndClosing(dm()));
    EXPECT_EQ(kit::db::Formats::shortDateFormat(), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(kit::db::Formats::dateSeparator(), QLatin1Char('-'));

    // Resets the format so the month-end can be seen to leave it unchanged.
    kit::db::Formats::setShortDateFormat(QStringLiteral("yy-mm-dd"));
    prompts.answerText(maint::kPassword);
    ASSERT_TRUE(app::maintenance::monthEndClosing(dm(), QDate(2010, 1, 31)));
    EXPECT_EQ(kit::db::Formats::shortDateFormat(), QStringLiteral("yy-mm-dd"));
    // The month-end on 2010-01-31 moves the seeded 1001000057 on to February.
    EXPECT_EQ(counters(false), QStringList{QStringLiteral("1002000001")});

    prompts.answerText(maint::kPassword);
    ASSERT_TRUE(app::maintenance::systemInitialisation(dm(), QDate(2010, 2, 3)));
    EXPECT_EQ(kit::db::Formats::shortDateFormat(), QStringLiteral("yyyy-mm-dd"));
    // Initialisation on 2010-02-03 restarts planlist too, at 1002000001.
    EXPECT_EQ(counters(true), QStringList{QStringLiteral("1002000001")});
}

// --- a statement in the middle fails: nothing of the list stays applied ---

struct FaultCase {
    // Label printed with any failed expectation.
    const char* name;
    Cmd cmd;
    const char* trigger;   // a TEMP trigger on this connection that aborts one statement
    const char* what;      // the command's name in the error
    // Date passed to the command.
    QDate today;
};

// Each trigger aborts the first statement that touches its table, partway through the command. The
// command must then undo everything it has already applied.
const FaultCase kFaults[] = {
    {"month-end at the departments", Cmd::MonthEnd,
     "CREATE TEMP TRIGGER boom BEFORE UPDATE ON main.branch BEGIN SELECT RAISE(ABORT, 'injected'); END", "月终数据处理",
     QDate(2010, 1, 31)},
    {"month-end at the counters", Cmd::MonthEnd,
     "CREATE TEMP TRIGGER boom BEFORE UPDATE ON main.nextno BEGIN SELECT RAISE(ABORT, 'injected'); END", "月终数据处理",
     QDate(2010, 1, 31)},
    {"year-end in the middle of the deletes", Cmd::YearEnd,
     "CREATE TEMP TRIGGER boom BEFORE DELETE ON main.outlist BEGIN SELECT RAISE(ABORT, 'injected'); END", "年终数据处理",
     QDate(2010, 1, 31)},
    {"initialisation at the opening values", Cmd::Init,
     "CREATE TEMP TRIGGER boom BEFORE UPDATE ON main.product BEGIN SELECT RAISE(ABORT, 'injected'); END", "初始化",
     QDate(2010, 1, 31)},
    {"day-end", Cmd::DayEnd,
     "CREATE TEMP TRIGGER boom BEFORE UPDATE ON main.material BEGIN SELECT RAISE(ABORT, 'injected'); END", "日结数据处理",
     QDate(2010, 1, 31)},
};

// Each case installs its trigger, runs the command with a password, and expects a database error.
// The error must carry the command's name in a fixed prefix, keep the engine text in the detail
// only, leave no transaction open, and leave every table unchanged.
TEST_F(ClosingsTest, AFailingStatementLeavesEverythingAsItWas) {
    for (const FaultCase& f : kFaults) {
        // A TEMP trigger lives only on this connection, and main. makes it fire on the real table.
        con().execRaw(QLatin1String(f.trigger));
        const QStringList before = snapshot();
        prompts.clear();
        prompts.answerText(maint::kPassword);
        try {
            command(f.cmd, f.today);
            // Reached only if the command returned without throwing.
            ADD_FAILURE() << f.name << ": no error";
        } catch (const kit::DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(f.what) + QStringLiteral("失败,数据库没有任何改动。")))
                << f.name << ": " << e.what();
            // The engine's own text is for the log only.
            EXPECT_FALSE(e.message().contains(QStringLiteral("injected"))) << f.name;
            EXPECT_TRUE(e.detail().contains(QStringLiteral("injected"))) << f.name;
        }
        // An open transaction left behind would hold this connection's writes, and every later
        // case would run inside it.
        EXPECT_FALSE(con().inTransaction()) << f.name;
        EXPECT_TRUE(snapshot() == before) << f.name;
        // No final message claims the work was done.
        for (const QString& t : prompts.texts()) EXPECT_FALSE(t.startsWith(QStringLiteral("已做完"))) << f.name;
        // Dropping the trigger keeps it from also aborting the next case.
        con().execRaw(QStringLiteral("DROP TRIGGER temp.boom"));
    }
}

TEST_F(ClosingsTest, AnotherWorkstationWritingMakesTheClosingFailWhole) {
    // A second connection to the same database file stands in for another workstation.
    kit::db::Connection other;
    other.open(app::databasePath());
    // BEGIN IMMEDIATE takes the write lock at once, and the uncommitted update keeps it held.
    other.execRaw(QStringLiteral("BEGIN IMMEDIATE"));
    other.execRaw(QStringLiteral("UPDATE customer SET remark='busy'"));
    // With a 200 ms busy timeout, the closing gives up on the lock quickly instead of waiting.
    con().setBusyTimeout(200);
    const QStringList before = snapshot();
    // The year-end must fail as a whole. The snapshot taken before it, while the other update was
    // still uncommitted, lets the check after the rollback show that nothing of the closing
    // stayed.
    EXPECT_THROW(Closings::runYearEnd(dm(), QDate(2009, 12, 31)), kit::DatabaseError);
    other.execRaw(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(snapshot() == before);
    // Once the other workstation is done, the closing goes through.
    Closings::runYearEnd(dm(), QDate(2009, 12, 31));
    EXPECT_EQ(count(QStringLiteral("outlist")), 0);
}

} // namespace
