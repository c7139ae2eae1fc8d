/*
 * Tests the Console's statement runner, query and merge, and the Tfrdbcopy window built on them. A
 * statement runs on the system database inside one transaction and reports success with a prompt,
 * while errors are thrown as kit::DatabaseError with nothing kept. A query opens AQcom and accepts
 * only one statement. The merge copies kcsp rows into the product table of the database at
 * Settings::mergeDatabasePath and then zero-pads their keys, leaving that table unchanged when it
 * fails. Only the administrator may use any of these.
 */
#include "app/DataModule.h"
#include "app/Settings.h"
#include "app/admin/Console.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "admintest.h"

#include <QFileInfo>
#include <QPlainTextEdit>

using app::Console;

namespace {

class ConsoleTest : public admintest::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // The three-decimal prices let the rounding test show its effect.
        con().execRaw("INSERT INTO product (intno, sphh, dj_n, dj_w, spmz, spzz) VALUES ('1', 'A1', 1.234, 2.345, 3.456, 4.567)");
    }
    // A second database with kcsp and product as the conversions expect.
    void makeSecond() {
        kit::db::Connection c;
        c.open(app::Settings::mergeDatabasePath());
        c.execRaw("CREATE TABLE kcsp (INTNO TEXT, NAME TEXT, EXTRA TEXT)");
        c.execRaw("CREATE TABLE product (INTNO TEXT, NAME TEXT, PRICE DOUBLE)");
        // The three kcsp keys test padding: '12' becomes '0000000012', ' 345 ' is trimmed to
        // '0000000345', and the twelve-character key keeps its last ten characters, '3456789012'.
        c.execRaw("INSERT INTO kcsp VALUES ('12', 'a', 'x'), (' 345 ', 'b', 'y'), ('123456789012', 'c', 'z')");
        // The old row must disappear when the merge refills the destination.
        c.execRaw("INSERT INTO product VALUES ('old', 'gone', 1)");
        c.close();
    }
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(ConsoleTest, BlankLinesAreLeftOutAndTheDeliveredStatementRuns) {
    // Holds a blank entry and a whitespace-only entry among the statement's parts.
    const QStringList lines = {"update product set dj_n=round(dj_n*100)/100,dj_w=round", "   ", "(dj_w*100)/100,spmz=round", "",
                               "(spmz*100)/100,spzz=round(spzz*100)/100"};
    // Blank entries are dropped and the rest are joined with newlines, without trimming.
    EXPECT_EQ(Console::statementText(lines),
              "update product set dj_n=round(dj_n*100)/100,dj_w=round\n(dj_w*100)/100,spmz=round\n(spmz*100)/100,spzz=round(spzz*100)/100");
    ASSERT_TRUE(Console(dm()).execute(Console::statementText(lines)));
    EXPECT_EQ(prompts.texts(), QStringList{"处理完毕！"});
    // round(x*100)/100 keeps two decimals: 1.234 becomes 1.23 and 2.345 becomes 2.35.
    EXPECT_EQ(con().scalar("select dj_n||'|'||dj_w||'|'||spmz||'|'||spzz from product").toString(), "1.23|2.35|3.46|4.57");
}

TEST_F(ConsoleTest, ColonInATextConstantRunsAsTyped) {
    // The colons and ':p1' inside the quoted constant must not be taken as parameters.
    ASSERT_TRUE(Console(dm()).execute("update product set spmc='时间:10:30 :p1' where intno='1'"));
    EXPECT_EQ(con().scalar("select spmc from product").toString(), "时间:10:30 :p1");
}

TEST_F(ConsoleTest, FailingStatementChangesNothing) {
    // A failing statement throws instead of returning false, and no prompt is shown.
    EXPECT_THROW(Console(dm()).execute("update product set sphh='B2' where nosuchcolumn=1"), kit::DatabaseError);
    // A batch whose second statement fails: the first is undone with it.
    EXPECT_THROW(Console(dm()).execute("update product set sphh='B2'; delete from nosuchtable"), kit::DatabaseError);
    // "1A1" means one row whose sphh is still A1, so the first update of the failed batch was
    // rolled back with it.
    EXPECT_EQ(con().scalar("select count(*) || sphh from product").toString(), "1A1");
    EXPECT_FALSE(con().inTransaction());
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(ConsoleTest, ABatchRunsStatementByStatementInItsOneTransaction) {
    // The semicolons inside the string, the comment and the trigger body must not split
    // statements. The trigger is created inside the batch and fires on the last update, which
    // touches only row 2.
    ASSERT_TRUE(Console(dm()).execute("update product set sphh='B;2' where intno='1';\n"
                                      "insert into product (intno, sphh) values ('2', 'x'); /* a ; in a comment */\n"
                                      "create trigger t_up after update on product begin\n"
                                      "  update product set spmc='changed' where intno=new.intno and spmc<>'changed';\n"
                                      "end;\n"
                                      "update product set dj_n=1 where intno='2'; -- done"));
    EXPECT_EQ(prompts.texts(), QStringList{"处理完毕！"});
    EXPECT_EQ(con().scalar("select group_concat(intno || sphh || spmc, ',') from product order by intno").toString(),
              "1B;2,2xchanged");
    EXPECT_FALSE(con().inTransaction());
    // A query runs one statement at a time, and says so.
    prompts.clear();
    // A second statement makes the whole query refused, and AQcom stays closed.
    EXPECT_FALSE(Console(dm()).query("select * from product; select * from customer"));
    EXPECT_EQ(prompts.texts(), QStringList{"查表一次只能执行一条查询语句。"});
    EXPECT_FALSE(dm().AQcom->isOpen());
}

TEST_F(ConsoleTest, NonAdministratorIsRefused) {
    // A non-administrator is refused both kinds of call with the same message, and no row is
    // deleted.
    loginAs("101");
    EXPECT_FALSE(Console(dm()).execute("delete from product"));
    EXPECT_FALSE(Console(dm()).query("select * from product"));
    EXPECT_EQ(prompts.texts(), QStringList(2, "该用户无权使用此功能！"));
    EXPECT_EQ(con().scalar("select count(*) from product").toInt(), 1);
}

TEST_F(ConsoleTest, QueryShowsRowsAndAFollowingStatementClosesIt) {
    auto* w = new app::admin::Tfrdbcopy(dm());
    w->show();
    // The query text includes a blank line between its clauses.
    w->Memo1->setPlainText("select intno, sphh\n\nfrom product");
    w->Button2Click();
    EXPECT_EQ(w->DBGrid1->dataset(), dm().AQcom);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(prompts.texts(), QStringList{"可查看数据表了."});
    w->Memo1->setPlainText("update product set sphh='Z'");
    // A statement run after a query closes AQcom; the grid stays bound to it but shows no rows.
    w->Button1Click();
    EXPECT_EQ(w->DBGrid1->dataset(), dm().AQcom);
    EXPECT_FALSE(dm().AQcom->isOpen());
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
    w->close();
}

TEST_F(ConsoleTest, MergeRefillsTheDestinationAndPadKeysZeroFills) {
    makeSecond();
    auto* w = new app::admin::Tfrdbcopy(dm());
    w->show();
    // After the merge, the destination's product table holds the kcsp keys and names in order, the
    // old row is gone, and EXTRA is not copied.
    w->Button3Click();
    kit::db::Connection c;
    c.open(app::Settings::mergeDatabasePath());
    EXPECT_EQ(c.scalar("select group_concat(INTNO || NAME, ',') from product").toString(), "12a, 345 b,123456789012c");
    // The padding step rewrites the merged keys as shown in makeSecond.
    w->Button4Click();
    EXPECT_EQ(c.scalar("select group_concat(INTNO, ',') from product").toString(), "0000000012,0000000345,3456789012");
    EXPECT_TRUE(w->table2()->isOpen());
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 3);
    w->close();
    // The system's own database is not touched.
    EXPECT_EQ(con().scalar("select count(*) from product").toInt(), 1);
}

TEST_F(ConsoleTest, MergeThatFailsLeavesTheDestinationAsItWas) {
    makeSecond();
    {
        kit::db::Connection c;
        c.open(app::Settings::mergeDatabasePath());
        // A row that the destination refuses stops the append after the emptying.
        c.execRaw("DROP TABLE product");
        // Rebuilding product with a NOT NULL key, plus a kcsp row with a NULL key, makes the
        // append fail after the destination has already been emptied.
        c.execRaw("CREATE TABLE product (INTNO TEXT NOT NULL, NAME TEXT)");
        c.execRaw("INSERT INTO product VALUES ('keep', 'me')");
        c.execRaw("INSERT INTO kcsp VALUES (NULL, 'd', '')");
    }
    kit::db::Connection second;
    // merge is handed a connection that is not open yet; the check on the next line reads through
    // it after the throw.
    EXPECT_THROW(Console(dm()).merge(second), kit::DatabaseError);
    // The surviving original row shows that the emptying was undone.
    EXPECT_EQ(second.scalar("select group_concat(INTNO || NAME) from product").toString(), "keepme");
}

TEST_F(ConsoleTest, MissingSecondDatabaseIsAnError) {
    kit::db::Connection second;
    // A missing second database raises FileOpenError, and no file is created at that path.
    EXPECT_THROW(Console(dm()).merge(second), kit::FileOpenError);
    EXPECT_FALSE(QFileInfo::exists(app::Settings::mergeDatabasePath()));
}

} // namespace
