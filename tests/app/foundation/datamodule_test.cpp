/*
 * Exercises the shared data module through its outdetail lines dataset. The fixture inserts two
 * lines for header A and opens the dataset on them. Each case then edits, deletes, reformats or
 * reopens those rows and checks the result in the dataset's fields and by querying the table
 * directly through con(). Errors raised during a post go through kit::guarded into an error
 * window, whose category and apperror row are checked. Delete confirmations are answered and
 * recorded by a ScriptedPrompter.
 */
#include "app/DataModule.h"
#include "app/ErrorWindow.h"
#include "kit/sys/Errors.h"
#include "kit/ui/ScriptedPrompter.h"
#include "testenv.h"

namespace {

class DataModuleTest : public fabtest::AppTest {
protected:
    // The two rows give every case a known start. Row '1' carries 1234.5 so the format case can
    // see grouping and decimals, and row '2' lets the delete case count down from two to one. The
    // p1 parameter limits the dataset to header A, and ordering by intno makes row '1' current
    // after open.
    void SetUp() override {
        AppTest::SetUp();
        con().execRaw("INSERT INTO outdetail (intno, mainintno, sl, dj_n, amount) VALUES ('1', 'A', 5, 2, 1234.5), ('2', 'A', 1, 1, 1)");
        lines = dm().AQoutdetail;
        lines->setSql("SELECT * from outdetail where mainintno=:p1 order by intno");
        lines->setParam("p1", "A");
        lines->open();
    }
    // Points at the module's own shared dataset, so formats and captions set on the module are
    // seen through it; the module keeps ownership.
    kit::db::Dataset* lines = nullptr;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(DataModuleTest, EmptyHandledCellsStoreZero) {
    // Each field is first set to 7 and posted, so that the empty post that follows is a real
    // change. SQLite's typeof then shows that the empty cell was stored as the real value 0.0,
    // rather than as NULL or text.
    for (const char* f : {"ss", "sl_s", "js", "sl_j", "sl", "dj_w", "dj_n", "amount", "deduck", "pay"}) {
        lines->edit();
        lines->fieldByName(f).setText("7");
        lines->post();
        lines->edit();
        lines->fieldByName(f).setText("");
        lines->post();
        EXPECT_EQ(con().scalar(QString("select typeof(%1) || ':' || %1 from outdetail where intno='1'").arg(f)).toString(), "real:0.0") << f;
    }
}

TEST_F(DataModuleTest, TypedPriceStoresAndLettersAreReportedAndKeepTheValue) {
    app::TFrm_ErrorMessage window;
    window.setModalShowing(false);
    lines->edit();
    lines->fieldByName("dj_n").setText("12.5");
    lines->post();
    EXPECT_DOUBLE_EQ(con().scalar("select dj_n from outdetail where intno='1'").toDouble(), 12.5);
    // guarded runs the edit, catches the conversion failure on the letters, reports it under the
    // name DBGrid1 and returns false. cancel then drops the failed edit, so the field shows the
    // 12.5 posted before.
    bool done = kit::guarded([&] {
        lines->edit();
        lines->fieldByName("dj_n").setText("abc");
        lines->post();
    }, "DBGrid1");
    EXPECT_FALSE(done);
    lines->cancel();
    EXPECT_DOUBLE_EQ(lines->fieldByName("dj_n").asFloat(), 12.5);
    EXPECT_EQ(window.category(), "输入的数据类型错误");
    EXPECT_EQ(con().scalar("select count(*) from apperror").toInt(), 1);
    EXPECT_EQ(con().scalar("select capt from apperror").toString(), "输入的数据类型错误");
}

TEST_F(DataModuleTest, DeleteAsksAndCancelKeepsTheLine) {
    // With Cancel queued, remove throws kit::Abort and both rows stay. The one recorded prompt is
    // checked for its caption, text and OK|Cancel buttons before OK is queued, and the second
    // remove then deletes a row.
    prompts.answer(kit::ui::Button::Cancel);
    EXPECT_THROW(lines->remove(), kit::Abort);
    EXPECT_EQ(con().scalar("select count(*) from outdetail").toInt(), 2);
    ASSERT_EQ(prompts.records.size(), 1);
    EXPECT_EQ(prompts.records[0].caption, "提示！");
    EXPECT_EQ(prompts.records[0].text, "确实要删除记录吗?");
    EXPECT_EQ(prompts.records[0].buttons, kit::ui::Button::Ok | kit::ui::Button::Cancel);
    prompts.answer(kit::ui::Button::Ok);
    lines->remove();
    EXPECT_EQ(con().scalar("select count(*) from outdetail").toInt(), 1);
}

TEST_F(DataModuleTest, OptionFormatsReachTheSharedFields) {
    dm().applyDisplayFormats();
    EXPECT_EQ(lines->fieldByName("amount").displayText(), "1,234.50");
    EXPECT_EQ(lines->fieldByName("sl").displayText(), "5");
    EXPECT_EQ(lines->fieldByName("dj_n").displayText(), "2.00");
    // A change to config.amountformat only shows after applyDisplayFormats runs again. Under the
    // format 0.0, 1234.5 loses its grouping comma and its second decimal.
    con().execRaw("UPDATE config SET amountformat='0.0'");
    dm().applyDisplayFormats();
    EXPECT_EQ(lines->fieldByName("amount").displayText(), "1234.5");
    // The formats stay when a window points the dataset at another table.
    lines->setSql("SELECT * from in_mdetail");
    // Reopening the same dataset on in_mdetail keeps the amount field's display format.
    lines->open();
    EXPECT_EQ(lines->fieldByName("amount").displayFormat(), "0.0");
}

TEST_F(DataModuleTest, HeaderTableLackingADeclaredColumnCannotOpen) {
    con().execRaw("ALTER TABLE inlist DROP COLUMN opno3");
    dm().AQoutlist->setSql("SELECT * from inlist");
    try {
        // The header dataset declares an opno3 field, so open must fail with a DatabaseError that
        // names both the dataset and the missing field; reaching FAIL would mean it opened.
        dm().AQoutlist->open();
        FAIL();
    } catch (const kit::DatabaseError& e) {
        EXPECT_EQ(e.message(), "AQoutlist: 找不到字段 'opno3'");
    }
}

TEST_F(DataModuleTest, LineGridCaptionsFromTheLayout) {
    EXPECT_EQ(lines->fieldByName("sl").displayLabel(), "数量");
    EXPECT_EQ(lines->fieldByName("dj_n").displayLabel(), "单价");
    EXPECT_EQ(lines->fieldByName("amount").displayLabel(), "金额");
    // A field with no caption in the layout falls back to its column name.
    EXPECT_EQ(lines->fieldByName("billtype").displayLabel(), "billtype");
}

TEST_F(DataModuleTest, EachConnectionHasItsOwnScratchTables) {
    kit::db::Connection other;
    other.open(con().path());
    app::Tfrdm dm2;
    dm2.connectTo(con().path());
    // The second module on the same file still counts zero rows after this connection inserts one,
    // so totallist is kept per connection.
    con().execRaw("INSERT INTO totallist (intno) VALUES ('mine')");
    EXPECT_EQ(dm2.ADOCon.scalar("select count(*) from totallist").toInt(), 0);
    EXPECT_EQ(con().scalar("select count(*) from totallist").toInt(), 1);
}

} // namespace
