/*
 * Covers the small dialogs and helpers of the application: the date picker's month and year steps
 * and its use to fill a line edit, e-mail checking, the password prompt, the splash question, the
 * error window's categories and log, settings defaults, and password hashing. Cases that need a
 * database derive from AppTest, settings cases from ProgramDirTest, and the rest run without
 * either. Every message box is answered and recorded by a ScriptedPrompter instead of a user.
 */
#include "app/DataModule.h"
#include "app/Dialogs.h"
#include "app/ErrorWindow.h"
#include "app/Passwords.h"
#include "app/Settings.h"
#include "kit/sys/Errors.h"
#include "kit/ui/ScriptedPrompter.h"
#include "testenv.h"

#include <QLineEdit>
#include <QTimer>

namespace {

TEST(DatePicker, StepsKeepTheDayOrTakeTheMonthsLast) {
    using app::Tfrpickdate;
    // When the target month is shorter, a step takes its last day. March 31 back one month gives
    // February 28 in a common year and February 29 in a leap year, and forward one month gives
    // April 30. A year step from February 29 lands on February 28.
    EXPECT_EQ(Tfrpickdate::stepMonth(QDate(2009, 3, 31), -1), QDate(2009, 2, 28));
    EXPECT_EQ(Tfrpickdate::stepMonth(QDate(2008, 3, 31), -1), QDate(2008, 2, 29));
    EXPECT_EQ(Tfrpickdate::stepMonth(QDate(2009, 3, 31), 1), QDate(2009, 4, 30));
    EXPECT_EQ(Tfrpickdate::stepMonth(QDate(2009, 12, 15), 1), QDate(2010, 1, 15));
    EXPECT_EQ(Tfrpickdate::stepYear(QDate(2008, 2, 29), 1), QDate(2009, 2, 28));
    EXPECT_EQ(Tfrpickdate::stepYear(QDate(2008, 2, 29), -1), QDate(2007, 2, 28));
    Tfrpickdate p;
    p.setPickedDate(QDate(2009, 3, 5));
    // The title is year, month and day joined by commas, without zero padding.
    EXPECT_EQ(p.titleText(), "2009,3,5");
    p.nextMonth();
    EXPECT_EQ(p.pickedDate(), QDate(2009, 4, 5));
    EXPECT_EQ(p.titleText(), "2009,4,5");
    EXPECT_EQ(p.windowTitle(), "选择日期");
}

TEST(DatePicker, DateBoxProtocol) {
    app::Tfrpickdate p;
    // Registering this picker makes pickDateInto use it. It is unregistered at the end so that no
    // later case reaches a destroyed object.
    app::setFrpickdate(&p);
    QLineEdit box;
    // Empty box: the picker opens on today; Cancel leaves the box empty.
    QTimer::singleShot(0, &p, [&] {
        EXPECT_EQ(p.pickedDate(), QDate::currentDate());
        p.reject();
    });
    EXPECT_FALSE(app::pickDateInto(&box));
    EXPECT_EQ(box.text(), "");
    // A date in the box: the picker starts there; OK writes the picked date back.
    box.setText("2009-03-05");
    QTimer::singleShot(0, &p, [&] {
        EXPECT_EQ(p.pickedDate(), QDate(2009, 3, 5));
        // priorMonth keeps the day and moves the month back by one. accept makes pickDateInto
        // return true and write that date into the box in the same year-month-day form.
        p.priorMonth();
        p.accept();
    });
    EXPECT_TRUE(app::pickDateInto(&box));
    EXPECT_EQ(box.text(), "2009-02-05");
    // Month 13 and day 45 cannot be parsed, so the call throws ConvertError.
    box.setText("2009-13-45");
    EXPECT_THROW(app::pickDateInto(&box), kit::ConvertError);
    app::setFrpickdate(nullptr);
}

TEST(Email, OnlyTheFirstAtAndTheFirstDotAfterItCount) {
    struct Case { const char* text; bool valid; };
    // As the cases show, a valid address needs text before the first @, at least one character
    // between it and the first dot after it, and at least one character after that dot. A later @
    // or spaces do not make it invalid.
    const Case cases[] = {
        {"a@b.c", true}, {"@b.c", false}, {"a@.c", false}, {"a@b.", false}, {"a@bc", false}, {"abc", false},
        {"a@b.c.d", true}, {"a@b.c@d", true}, {"", false}, {"a b@c d.e f", true},
    };
    for (const Case& c : cases) EXPECT_EQ(app::isValidEmail(c.text), c.valid) << c.text;
}

TEST(PasswordPrompt, CancelGivesTheDefault) {
    kit::ui::ScriptedPrompter prompts;
    // A nullopt answer is a cancelled prompt, and passwordPrompt then returns its third argument,
    // here empty. The record's kind shows that the prompt was a masked password entry.
    prompts.answerText(std::nullopt);
    EXPECT_EQ(app::passwordPrompt("提示信息", "请输入您的操作员密码,以防误操作...........", ""), "");
    prompts.answerText(QString("secret"));
    EXPECT_EQ(app::passwordPrompt("提示信息", "x", ""), "secret");
    EXPECT_EQ(prompts.records[0].kind, kit::ui::PromptRecord::Kind::Password);
    EXPECT_EQ(prompts.records[0].caption, "提示信息");
}

class SplashTest : public fabtest::AppTest {};

// flashbj follows the answer: Yes stores 1 and No stores 0.
TEST_F(SplashTest, AnsweringNoStopsTheSplashAtLaterStarts) {
    kit::ui::ScriptedPrompter prompts;
    prompts.answer(kit::ui::Button::Yes);
    app::splashPictureClicked();
    EXPECT_EQ(con().scalar("select flashbj from config").toInt(), 1);
    prompts.answer(kit::ui::Button::No);
    app::splashPictureClicked();
    EXPECT_EQ(con().scalar("select flashbj from config").toInt(), 0);
    EXPECT_EQ(prompts.records[0].caption, "提示");
    EXPECT_EQ(prompts.records[0].text, "以后启动时是否要显示此图示?");
}

class ErrorWindowTest : public fabtest::AppTest {};

TEST_F(ErrorWindowTest, CategoriesMostSpecificFirst) {
    // Each case throws one exception type, and categoryOf must return that type's own text, with
    // subclasses matched before their base classes. Any other std::exception falls through to the
    // general system error text. The integer overflow text ends in a space that must be kept.
    struct Case { std::function<void()> raise; const char* category; };
    const Case cases[] = {
        {[] { throw kit::ConvertError("x"); }, "输入的数据类型错误"},
        {[] { throw kit::IntDivZeroError("x"); }, "整数除0溢出"},
        {[] { throw kit::IntOverflowError("x"); }, "整数溢出 "},
        {[] { throw kit::RangeError("x"); }, "整数越界"},
        {[] { throw kit::IntError("x"); }, "整数计算异常(基类)"},
        {[] { throw kit::FloatInvalidError("x"); }, "无效浮点操作指令"},
        {[] { throw kit::FloatOverflowError("x"); }, "浮点操作上溢"},
        {[] { throw kit::FloatUnderflowError("x"); }, "浮点操作下溢"},
        {[] { throw kit::FloatDivZeroError("x"); }, "浮点计算除0"},
        {[] { throw kit::FloatError("x"); }, "浮点数计算异常(基类)"},
        {[] { throw kit::CastError("x"); }, "类型转换异常"},
        {[] { throw kit::DatabaseError("x"); }, "数据库错误"},
        {[] { throw kit::FileOpenError("x"); }, "文件不能打开"},
        {[] { throw kit::AccessViolation("x"); }, "访问了无效的内存区域!"},
        {[] { throw std::runtime_error("x"); }, "系统错误!"},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
        } catch (const std::exception& e) {
            EXPECT_EQ(app::TFrm_ErrorMessage::categoryOf(e), c.category);
        }
    }
}

TEST_F(ErrorWindowTest, LogsARowAndClearEmptiesTheLog) {
    app::TFrm_ErrorMessage w;
    w.setModalShowing(false);
    // With modal showing off, guarded fills the window and writes one apperror row. The title
    // defaults to 无标题 when none is given, the name column takes guarded's second argument, and rq
    // holds 19 characters.
    kit::guarded([] { throw kit::DatabaseError("找不到字段 'x'"); }, "TFrmaterial");
    EXPECT_EQ(w.category(), "数据库错误");
    EXPECT_EQ(w.shownTitle(), "无标题");
    EXPECT_EQ(w.shownMessage(), "找不到字段 'x'");
    EXPECT_EQ(w.logRows(), 1);
    EXPECT_EQ(con().scalar("select titl || '|' || name || '|' || mess from apperror").toString(), "无标题|TFrmaterial|找不到字段 'x'");
    EXPECT_EQ(con().scalar("select length(rq) from apperror").toInt(), 19);
    // A silent stop is no error.
    kit::guarded([] { throw kit::Abort(); });
    EXPECT_EQ(con().scalar("select count(*) from apperror").toInt(), 1);
    // Button2Click empties both the window's grid and the apperror table, and the next error
    // starts the log again at one row.
    w.Button2Click();
    EXPECT_EQ(w.logRows(), 0);
    EXPECT_EQ(con().scalar("select count(*) from apperror").toInt(), 0);
    kit::guarded([] { throw kit::IntDivZeroError("除数为0"); });
    EXPECT_EQ(w.logRows(), 1);
}

TEST_F(ErrorWindowTest, TheEnginesOwnTextIsLoggedNotShown) {
    app::TFrm_ErrorMessage w;
    w.setModalShowing(false);
    kit::db::Connection other;
    other.open(con().path());
    // BEGIN IMMEDIATE on a second connection takes the write lock, and a busy timeout of zero
    // makes the update fail at once with SQLite's locked error instead of waiting. The rollback
    // comes before reportError so that the log row can be written.
    other.execRaw("BEGIN IMMEDIATE");
    con().setBusyTimeout(0);
    try {
        con().execRaw("UPDATE company SET name='x'");
        ADD_FAILURE() << "wrote while another workstation held the file";
    } catch (const kit::DatabaseError& e) {
        other.execRaw("ROLLBACK");
        kit::reportError(e, "TFrcompany");
    }
    const QString said = "数据库正被其他电脑占用，等候超时，本次操作没有完成，数据没有改动。\n"
                         "请稍后再试；若一直如此，请查看其他电脑是否有未完成的操作。";
    EXPECT_EQ(w.category(), "数据库错误");
    EXPECT_EQ(w.shownMessage(), said);
    // The user sees only the plain-language text. The log row appends the engine's code and
    // message and then the failing statement, each on its own line.
    EXPECT_EQ(con().scalar("select mess from apperror").toString(),
              said + "\nSQLite 5: database is locked\nUPDATE company SET name='x'");
}

// When the log cannot be written the error and the reason show in a plain box, no window
// shows, and the program goes on.
TEST_F(ErrorWindowTest, WhenTheLogCannotBeWrittenAPlainBoxSaysWhy) {
    app::TFrm_ErrorMessage w;
    w.setModalShowing(false);
    kit::ui::ScriptedPrompter prompts;
    // Another workstation holds the file.
    kit::db::Connection other;
    other.open(con().path());
    // The other connection still holds its write lock while guarded runs, so the apperror insert
    // itself fails. The report then falls back to a plain error box: the original message followed
    // by the lock explanation. The window stays hidden and no row is written.
    other.execRaw("BEGIN IMMEDIATE");
    con().setBusyTimeout(0);
    kit::guarded([] { throw kit::FileOpenError("不能写入文件 a.pdf"); });
    other.execRaw("ROLLBACK");
    ASSERT_EQ(prompts.records.size(), 1);
    EXPECT_EQ(prompts.records[0].text, "不能写入文件 a.pdf\n数据库正被其他电脑占用，等候超时，本次操作没有完成，数据没有改动。\n"
                                       "请稍后再试；若一直如此，请查看其他电脑是否有未完成的操作。");
    EXPECT_EQ(prompts.records[0].icon, kit::ui::Icon::Error);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(con().scalar("select count(*) from apperror").toInt(), 0);
    // No connection at all.
    prompts.clear();
    // With the connection closed, the fallback box gives the message followed by the
    // closed-connection reason.
    con().close();
    kit::guarded([] { throw kit::DatabaseError("无法打开数据库"); });
    ASSERT_EQ(prompts.records.size(), 1);
    EXPECT_EQ(prompts.records[0].text, "无法打开数据库\n数据库连接未打开");
    EXPECT_EQ(prompts.records[0].icon, kit::ui::Icon::Error);
}

class SettingsTest : public fabtest::ProgramDirTest {};

// The settings file holds the operator numbers as plain text but only hashes of the two passwords,
// so neither password appears in its bytes. A password one character short is rejected.
TEST_F(SettingsTest, DefaultsAndHashedSecrets) {
    EXPECT_EQ(app::Settings::adminNo(), "652");
    EXPECT_EQ(app::Settings::hardwareOperatorNo(), "417");
    EXPECT_EQ(app::Settings::semiOperatorNo(), "735");
    EXPECT_TRUE(app::Settings::checkMaintenancePassword("qkvmtz415086"));
    EXPECT_FALSE(app::Settings::checkMaintenancePassword("qkvmtz41508"));
    EXPECT_TRUE(app::Settings::checkDatabasePassword("460285"));
    QFile f(app::Settings::filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    EXPECT_FALSE(text.contains("qkvmtz415086"));
    EXPECT_FALSE(text.contains("460285"));
    EXPECT_TRUE(text.contains("652"));
}

TEST(PasswordsTest, SaltedHashVerifies) {
    // Two hashes of the same password differ, so each call salts anew, yet both verify. An empty
    // stored hash matches only an empty password.
    QString a = app::hashPassword("abc123"), b = app::hashPassword("abc123");
    EXPECT_NE(a, b);
    EXPECT_TRUE(app::verifyPassword(a, "abc123"));
    EXPECT_FALSE(app::verifyPassword(a, "abc124"));
    EXPECT_TRUE(app::verifyPassword("", ""));
    EXPECT_FALSE(app::verifyPassword("", "x"));
}

} // namespace
