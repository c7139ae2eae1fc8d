/*
 * Tests the menu catalogue list (TFrtvmenu), its editor (Tfrtvmenuedit) and MenuCatalogue's save
 * and remove over the configm table. The list's tool buttons return the editor they open, and
 * app::state() carries the current record key and edit mode between them. The tests cover repeated
 * saves, moving past the first row, what a rename does to operators' rights rows, and refusal for
 * non-administrators.
 */
#include "app/DataModule.h"
#include "app/Settings.h"
#include "app/State.h"
#include "app/admin/MenuCatalogue.h"
#include "app/admin/Operators.h"
#include "kit/db/Dataset.h"
#include "kit/ui/ScriptedPrompter.h"
#include "admintest.h"

#include <QLineEdit>

namespace {

class MenuCatalogueTest : public admintest::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // The list, the editor and locate all work on AQconfigm, so it is opened first.
        dm().AQconfigm->open();
    }
    int count(const QString& sql) { return con().scalar(sql).toInt(); }
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(MenuCatalogueTest, AddThenSaveTwiceAppendsTwoEqualRows) {
    int before = count("select count(*) from configm");
    auto* list = new app::admin::TFrtvmenu(dm());
    list->show();
    // ToolButton1Click opens the editor for a new item, with an empty number box.
    auto* e = qobject_cast<app::admin::Tfrtvmenuedit*>(list->ToolButton1Click());
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->Edit2->text().isEmpty());
    e->Edit2->setText("MZ1");
    e->Edit3->setText("新功能");
    e->ToolButton2Click();
    // Saving twice appends a second equal row, because no duplicate check is made.
    e->ToolButton2Click();
    EXPECT_EQ(count("select count(*) from configm"), before + 2);
    EXPECT_EQ(count("select count(*) from configm where intno='MZ1' and name='新功能'"), 2);
    // The open dataset follows the inserts.
    EXPECT_EQ(dm().AQconfigm->recordCount(), before + 2);
    e->close();
    list->close();
    // Closing the list also closes AQconfigm.
    EXPECT_FALSE(dm().AQconfigm->isOpen());
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(MenuCatalogueTest, PriorOnFirstRowStaysAndSaveRewritesIt) {
    dm().AQconfigm->first();
    QString firstNo = dm().AQconfigm->fieldByName("intno").asString();
    auto* list = new app::admin::TFrtvmenu(dm());
    list->show();
    // ToolButton2Click opens the editor on the current row.
    auto* e = qobject_cast<app::admin::Tfrtvmenuedit*>(list->ToolButton2Click());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Edit2->text(), firstNo);
    // Moving back from the first row stays on that row and keeps its key in state().
    e->move(-1);
    EXPECT_EQ(e->Edit2->text(), firstNo);
    EXPECT_EQ(app::state().recordKey, firstNo);
    e->Edit3->setText("改名");
    // Saving after the move rewrites that same row's name in place.
    e->ToolButton2Click();
    EXPECT_EQ(con().scalar(QString("select name from configm where intno='%1'").arg(firstNo)).toString(), "改名");
    e->move(1);
    EXPECT_NE(e->Edit2->text(), firstNo);
    list->close();
}

TEST_F(MenuCatalogueTest, RenamingLeavesRightsRowsAndTopUpAddsTheNewItem) {
    // An operator is added first so that configo holds rights rows for the catalogue.
    ASSERT_EQ(app::Operators(dm()).add({"101", "张三", "1", "1", ""}), app::OperatorBox::None);
    ASSERT_TRUE(dm().AQconfigm->locate("intno", "M21"));
    // The tests set the edit mode directly in state() before calling save.
    app::state().recordEditMode = "F";
    ASSERT_TRUE(app::MenuCatalogue(dm()).save("M2Z", "产品资料"));
    // Renaming M21 to M2Z leaves the operator's rights row under the old number.
    EXPECT_EQ(count("select count(*) from configo where bh='101' and intno='M21'"), 1);
    EXPECT_EQ(count("select count(*) from configo where bh='101' and intno='M2Z'"), 0);
    ASSERT_TRUE(app::Operators(dm()).openFunctionRights("101"));
    // Topping up the rights adds the new number as an unticked row.
    EXPECT_EQ(count("select count(*) from configo where bh='101' and intno='M2Z' and szbj=0"), 1);
}

TEST_F(MenuCatalogueTest, DeleteAtOnceAndRefusalNamesTheAdministrator) {
    int before = count("select count(*) from configm");
    // An administrator's delete happens without a confirmation prompt.
    ASSERT_TRUE(app::MenuCatalogue(dm()).removeCurrent());
    EXPECT_EQ(count("select count(*) from configm"), before - 1);
    EXPECT_TRUE(prompts.records.isEmpty());
    loginAs("101");
    EXPECT_FALSE(app::MenuCatalogue(dm()).removeCurrent());
    app::state().recordEditMode = "T";
    EXPECT_FALSE(app::MenuCatalogue(dm()).save("X", "Y"));
    // Both refusals name the administrator number from Settings, and the row count stays the same.
    EXPECT_EQ(prompts.texts(), QStringList(2, "该用户无此权限,请用" + app::Settings::adminNo() + "登录系统！"));
    EXPECT_EQ(count("select count(*) from configm"), before - 1);
}

} // namespace
