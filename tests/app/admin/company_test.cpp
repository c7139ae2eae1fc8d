/*
 * Tests the company-information window against the single row of the company table. Showing the
 * window puts ATcompany into editing, closing it posts whatever was typed, and an empty table
 * receives a new row on close. Each test starts from one known row, and the prompter checks
 * confirm that closing never asks anything.
 */
#include "app/DataModule.h"
#include "app/admin/Company.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/ScriptedPrompter.h"
#include "admintest.h"

#include <QTest>

namespace {

class CompanyTest : public admintest::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // The table is emptied and given exactly one row, and ATcompany is opened afterwards so
        // the window sees that row.
        con().execRaw("DELETE FROM company");
        con().execRaw("INSERT INTO company (name, addr, tel, doc) VALUES ('旧厂', '旧址', '123', '说明文字')");
        dm().ATcompany->open();
    }
    // Joins the four columns with '|'; in SQLite a NULL in any of them would make the whole result
    // NULL.
    QString row() { return con().scalar("select name||'|'||addr||'|'||tel||'|'||doc from company").toString(); }
    // Records every prompt that is shown, so a test can assert that nothing was asked.
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(CompanyTest, ClosingWithoutTypingKeepsTheRow) {
    auto* w = new app::admin::TFrcompany(dm());
    w->show();
    EXPECT_EQ(w->DBEdit1->text(), "旧厂");
    EXPECT_EQ(w->DBMemo1->toPlainText(), "说明文字");
    // Showing the window is enough to put the dataset into editing, without any typing.
    EXPECT_TRUE(dm().ATcompany->isEditing());
    w->close();
    EXPECT_FALSE(dm().ATcompany->isEditing());
    EXPECT_EQ(row(), "旧厂|旧址|123|说明文字");
    // Closing must not add a second row.
    EXPECT_EQ(con().scalar("select count(*) from company").toInt(), 1);
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(CompanyTest, TypedNameIsStoredOnCloseAndSeenByTheOpenRow) {
    auto* w = new app::admin::TFrcompany(dm());
    w->show();
    w->DBEdit1->selectAll();
    // Selecting all and then inserting replaces the name the way typing over it would.
    w->DBEdit1->insert("新玩具厂");
    w->close();
    EXPECT_EQ(row(), "新玩具厂|旧址|123|说明文字");
    // The dataset that is still open shows the stored name without being reopened.
    EXPECT_EQ(dm().ATcompany->fieldByName("name").asString(), "新玩具厂");
    EXPECT_TRUE(dm().ATcompany->isOpen());
}

TEST_F(CompanyTest, EmptyTableGetsItsRowOnClose) {
    // The dataset is closed before the delete and reopened after it, so it starts with no row.
    dm().ATcompany->close();
    con().execRaw("DELETE FROM company");
    dm().ATcompany->open();
    auto* w = new app::admin::TFrcompany(dm());
    w->show();
    // Only the telephone box gets text, and closing must still insert exactly one row.
    w->DBEdit2->insert("555");
    w->close();
    EXPECT_EQ(con().scalar("select count(*) from company").toInt(), 1);
    EXPECT_EQ(con().scalar("select tel from company").toString(), "555");
}

} // namespace
