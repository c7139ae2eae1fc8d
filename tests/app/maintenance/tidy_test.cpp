// The tidy: keyless rows out, then the file compacted in place.
#include "app/maintenance/PackWindow.h"
#include "kit/db/DatabaseFile.h"
#include "app/maintenance/Tidy.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "maint_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

using app::maintenance::Tidy;

namespace {

// The message both a refused delete and a refused compaction must show, caption and icon checked
// apart.
const QString kCompactFailed = QStringLiteral("压缩数据库失败\n原因：可能此数据库正在被其他程序打开。");

// The lock wait is cut to 300 ms so the tests that hold the file from another connection fail
// quickly; TearDown puts back 10000 before the base TearDown runs.
class TidyTest : public maint::MaintTest {
protected:
    void SetUp() override {
        MaintTest::SetUp();
        kit::db::setLockWaitMs(300);
    }
    void TearDown() override {
        kit::db::setLockWaitMs(10000);
        MaintTest::TearDown();
    }
    // One keyless and one keyed row in the table.
    void seed(const QString& table) {
        // An empty intno is what the tidy treats as keyless; the 'X1' row next to it must survive
        // every run.
        con().execRaw(QStringLiteral("INSERT INTO %1 (intno) VALUES ('')").arg(table));
        con().execRaw(QStringLiteral("INSERT INTO %1 (intno) VALUES ('X1')").arg(table));
    }
    int keyless(const QString& table) {
        return value(QStringLiteral("SELECT count(*) FROM %1 WHERE intno=''").arg(table)).toInt();
    }
    int keyed(const QString& table) {
        return value(QStringLiteral("SELECT count(*) FROM %1 WHERE intno='X1'").arg(table)).toInt();
    }
    // kSample names tables the tidy deletes from, kLeftAlone tables it never touches, as the
    // statements test checks.
    const QStringList kSample = {"outlist", "outdetail", "planlist", "boxindetail", "product", "material",
                                 "directions", "employee", "store", "bank"};
    const QStringList kLeftAlone = {"tranlist", "trandetail", "out_slist", "out_sdetail",
                                    "bhlist",   "bhdetail",   "bh_blist",  "bh_bdetail"};
};

// The list is fixed at 47 statements in a fixed order; positions 37 and 38 pin boxindetail right
// before product.
TEST_F(TidyTest, TheFortySevenStatements) {
    const QStringList s = Tidy::statements();
    ASSERT_EQ(s.size(), 47);
    EXPECT_EQ(s.first(), QStringLiteral("delete from dh_mlist where intno=''"));
    EXPECT_EQ(s[37], QStringLiteral("delete from boxindetail where intno=''"));
    EXPECT_EQ(s[38], QStringLiteral("delete from product where intno=''"));
    EXPECT_EQ(s.last(), QStringLiteral("delete from store where intno=''"));
    for (const QString& t : kLeftAlone) EXPECT_FALSE(Tidy::tables().contains(t)) << t.toStdString();
}

TEST_F(TidyTest, DeletesKeylessRowsInEveryListedTableAndCompacts) {
    // Left-alone tables are seeded too, so their keyless rows surviving shows the run reaches only
    // its listed tables.
    for (const QString& t : kSample + kLeftAlone) seed(t);
    ASSERT_TRUE(Tidy::run(dm()));
    for (const QString& t : kSample) {
        EXPECT_EQ(keyless(t), 0) << t.toStdString();
        EXPECT_EQ(keyed(t), 1) << t.toStdString();
    }
    for (const QString& t : kLeftAlone) EXPECT_EQ(keyless(t), 1) << t.toStdString();
    // Asked nothing, said nothing; the data module is back on its file with the company row.
    EXPECT_TRUE(prompts.records.isEmpty());
    EXPECT_TRUE(con().isOpen());
    EXPECT_TRUE(dm().ATcompany->isOpen());
    EXPECT_EQ(con().path(), app::databasePath());
    // The file must be whole after deleting and compacting in place, not merely openable.
    EXPECT_TRUE(kit::db::integrityCheck(app::databasePath()).ok());
    // No temporary file was left beside the database, only the lock file of the connected programs.
    EXPECT_EQ(QDir(QFileInfo(app::databasePath()).absolutePath()).entryList(QDir::Files),
              (QStringList{"zqdb.mdb", "zqdb.mdb-presence", "zqdb.mdb-turn"}));
}

// The temporary trigger aborts any delete on material. The run throws, and every sample table
// still holding its keyless row shows all deletes share one transaction that is rolled back
// together.
TEST_F(TidyTest, AFailingDeleteLeavesEveryTableAsItWas) {
    for (const QString& t : kSample) seed(t);
    con().execRaw(QStringLiteral(
        "CREATE TEMP TRIGGER boom BEFORE DELETE ON main.material BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    EXPECT_THROW(Tidy::run(dm()), kit::DatabaseError);
    // outlist comes before material in the list: its delete was rolled back too.
    for (const QString& t : kSample) EXPECT_EQ(keyless(t), 1) << t.toStdString();
    EXPECT_TRUE(con().isOpen());
}

TEST_F(TidyTest, DeletesWaitForAnotherWorkstationAndAreRefusedWhole) {
    // A reader keeps the deletes from being committed; a writer keeps them from starting.
    for (const char* hold : {"BEGIN; SELECT count(*) FROM customer", "BEGIN IMMEDIATE"}) {
        // The trace tags each failure with the hold that caused it; the hold text is split on "; "
        // into separate statements.
        SCOPED_TRACE(hold);
        prompts.clear();
        for (const QString& t : kSample) seed(t);
        kit::db::Connection other;
        other.open(app::databasePath());
        for (const QString& st : QString::fromLatin1(hold).split(QStringLiteral("; "))) other.execRaw(st);
        // A 200 ms busy timeout makes this connection give up on the other's lock quickly instead
        // of waiting.
        con().setBusyTimeout(200);
        // A refused delete is reported once with the compaction message and then abandoned by
        // throwing kit::Abort, not returned as false.
        EXPECT_THROW(Tidy::run(dm()), kit::Abort);
        other.execRaw(QStringLiteral("COMMIT"));
        for (const QString& t : kSample) EXPECT_EQ(keyless(t), 1) << t.toStdString();
        EXPECT_TRUE(con().isOpen());
        ASSERT_EQ(prompts.records.size(), 1);
        EXPECT_EQ(prompts.records[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(prompts.records[0].text, kCompactFailed);
        EXPECT_EQ(prompts.records[0].icon, kit::ui::Icon::Error);
        // Emptying the sample tables lets the next hold start again from exactly one keyless and
        // one keyed row per table.
        con().execRaw(QStringLiteral("DELETE FROM outlist"));
        for (const QString& t : kSample) con().execRaw(QStringLiteral("DELETE FROM %1").arg(t));
    }
}

TEST_F(TidyTest, CompactionRefusedWhileAnotherWorkstationReads) {
    for (const QString& t : kSample) seed(t);
    // The keyless rows went earlier; now a reader holds the file while the tidy compacts.
    EXPECT_EQ(Tidy::deleteKeylessRows(dm()), int(kSample.size()));
    kit::db::Connection other;
    other.open(app::databasePath());
    other.execRaw(QStringLiteral("BEGIN"));
    ASSERT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM customer")).toInt(), 0);

    // With nothing left to delete only the compaction is refused, and that failure is a false
    // return with one error prompt, not an exception.
    EXPECT_FALSE(Tidy::run(dm()));
    ASSERT_EQ(prompts.records.size(), 1);
    EXPECT_EQ(prompts.records[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompts.records[0].text, kCompactFailed);
    EXPECT_EQ(prompts.records[0].icon, kit::ui::Icon::Error);
    other.execRaw(QStringLiteral("COMMIT"));
    // This workstation goes on working on an intact file.
    EXPECT_TRUE(con().isOpen());
    for (const QString& t : kSample) EXPECT_EQ(keyless(t), 0) << t.toStdString();
    EXPECT_TRUE(kit::db::integrityCheck(app::databasePath()).ok());
}

// An open connection without any transaction is enough to refuse compaction; the deletes are still
// committed, as the zero keyless count shows.
TEST_F(TidyTest, CompactionRefusedWhileAnotherProgramIsConnectedEvenIdle) {
    seed(QStringLiteral("outlist"));
    auto other = std::make_unique<kit::db::Connection>();
    other->open(app::databasePath());
    EXPECT_FALSE(Tidy::run(dm()));
    EXPECT_EQ(prompts.texts(), QStringList{kCompactFailed});
    EXPECT_EQ(keyless(QStringLiteral("outlist")), 0);
    EXPECT_TRUE(con().isOpen());
    other.reset();
    prompts.clear();
    // Once the other connection is destroyed the same run compacts and says nothing.
    EXPECT_TRUE(Tidy::run(dm()));
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(TidyTest, CompactionShrinksTheFileAfterLargeDeletes) {
    const QString path = app::databasePath();
    // Company table and connection are closed first so the compaction finds the file unused;
    // compacting once gives a base size without free pages.
    dm().ATcompany->close();
    con().close();
    ASSERT_TRUE(app::maintenance::compactDatabase(path));
    const qint64 base = QFileInfo(path).size();
    dm().connectTo(path);
    {
        kit::db::Transaction tx(con());
        // 4000 rows, each with 40 CJK characters at three bytes each in UTF-8 plus 20 more, come
        // to over 560000 bytes of text, hence the expected growth of more than 500000.
        for (int i = 0; i < 4000; ++i)
            con().exec(QStringLiteral("INSERT INTO outdetail (intno, mainintno, spmc, remark) VALUES ('', :p1, :p2, :p3)"),
                       {{QStringLiteral("p1"), QString::number(i)}, {QStringLiteral("p2"), QString(40, QChar(0x73A9))},
                        {QStringLiteral("p3"), QString(20, QLatin1Char('r'))}});
        tx.commit();
    }
    // One keyed row is kept so the compacted file must still hold real data after the bulk delete.
    con().execRaw(QStringLiteral("INSERT INTO outdetail (intno, spmc) VALUES ('K', 'kept')"));
    con().execRaw(QStringLiteral("DELETE FROM outdetail WHERE intno=''"));
    const qint64 before = QFileInfo(path).size();
    dm().ATcompany->close();
    con().close();
    // The deletes free pages without shrinking the file; only the compaction gives them back.
    ASSERT_TRUE(app::maintenance::compactDatabase(path));
    const qint64 after = QFileInfo(path).size();
    EXPECT_GT(before, base + 500000);
    // Back to the size of the file before the rows came, give or take a few pages.
    EXPECT_LE(after, base + 4 * 4096) << base << " / " << before << " -> " << after;
    EXPECT_TRUE(kit::db::integrityCheck(path).ok());
    dm().connectTo(path);
    // Only the 'K' row is left, so the single scalar must be its spmc.
    EXPECT_EQ(value(QStringLiteral("SELECT spmc FROM outdetail")).toString(), QStringLiteral("kept"));
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(TidyTest, CompactionOfAMissingFileFails) {
    // A missing path fails with the message prefix and must not leave an empty file created by the
    // attempt.
    EXPECT_FALSE(app::maintenance::compactDatabase(dir() + QStringLiteral("/none.mdb")));
    ASSERT_EQ(prompts.records.size(), 1);
    EXPECT_TRUE(prompts.records[0].text.startsWith(QStringLiteral("压缩数据库失败\n原因：")));
    EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("/none.mdb")));
}

TEST_F(TidyTest, WindowLabelTellsSuccessOnlyWhenBothStepsWent) {
    seed(QStringLiteral("outlist"));
    auto* w = new app::maintenance::Tfrpack(dm());
    w->show();
    // frpack() gives the window instance that is alive, until it is deleted after closing.
    EXPECT_EQ(app::maintenance::frpack(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("数据整理"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("准备数据整理……"));
    EXPECT_EQ(w->ToolButton1->text(), QStringLiteral("压缩整理"));
    EXPECT_EQ(w->ToolButton1->toolTip(), QStringLiteral("开始整理"));
    EXPECT_EQ(w->ToolButton7->text(), QStringLiteral("退回"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The first click finds no other connection, so both steps succeed and the label shows
    // completion.
    w->ToolButton1->click();
    EXPECT_TRUE(w->lastRunSucceeded());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("数据的压缩整理完毕！"));
    EXPECT_EQ(keyless(QStringLiteral("outlist")), 0);

    kit::db::Connection other;
    other.open(app::databasePath());
    other.execRaw(QStringLiteral("BEGIN"));
    other.scalar(QStringLiteral("SELECT count(*) FROM outlist"));
    // A reader in an open transaction makes the compaction fail: the label keeps its in-progress
    // text and the failure prompt appears.
    w->ToolButton1->click();
    EXPECT_FALSE(w->lastRunSucceeded());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("正在整理数据..."));
    EXPECT_EQ(prompts.texts(), QStringList{kCompactFailed});
    other.execRaw(QStringLiteral("COMMIT"));
    other.close();

    // A delete that fails: the error window, and the label as it was while the tidy ran.
    prompts.clear();
    // A permanent trigger, unlike the temporary one above, refuses deletes on material for the
    // window's own runs.
    con().execRaw(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON material BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    seed(QStringLiteral("material"));
    // reported is static so the captureless lambda can reach it; the handler is removed right
    // after the one click so it catches only that error.
    static QString reported;
    kit::setErrorHandler([](const std::exception& e, const QString&) { reported = QString::fromUtf8(e.what()); });
    w->ToolButton1->click();
    kit::setErrorHandler(nullptr);
    EXPECT_FALSE(w->lastRunSucceeded());
    EXPECT_TRUE(reported.startsWith(QStringLiteral("数据整理失败,数据库没有任何改动。"))) << reported.toStdString();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("正在整理数据..."));
    // The refused delete rolled back, so the material row is still keyless.
    EXPECT_EQ(keyless(QStringLiteral("material")), 1);
    con().execRaw(QStringLiteral("DROP TRIGGER refuse"));
    // With the trigger dropped the same window runs cleanly again: no prompts, completion label.
    w->ToolButton1->click();
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("数据的压缩整理完毕！"));

    // ToolButton7 must emit closed exactly once and, after deferred deletes run, leave frpack()
    // empty.
    QSignalSpy closed(w, &app::maintenance::Tfrpack::closed);
    w->ToolButton7->click();
    EXPECT_EQ(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app::maintenance::frpack(), nullptr);
}

} // namespace
