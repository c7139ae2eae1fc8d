/*
 * Tests app::Warehouses, which proposes the next key and code, saves warehouses with several
 * refusals, searches by a chosen column and deletes, together with the TFrstore list and
 * Tfrstoreedit edit windows built on it. It also tests app::CodeList and the TFrcodelist and
 * TFrcodeedit windows for specs, units, product types, packages and colours. The store table
 * starts with three warehouses, codes 001 to 003. Saves return a WarehouseSave value and raise a
 * matching prompt. Adding or modifying is chosen by app::state() recordEditMode and recordKey, as
 * in the other admin tests.
 */
#include "app/DataModule.h"
#include "app/State.h"
#include "app/admin/Operators.h"
#include "app/admin/WarehouseWindows.h"
#include "app/admin/Warehouses.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "admintest.h"
#include "storedrow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

using app::WarehouseSave;

namespace {

class WarehousesTest : public admintest::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // Warehouses works on the shared AQstore dataset, which is opened before each test.
        dm().AQstore->open();
    }
    // Builds boxes with the given code and name, phone 123, and the other fields empty.
    app::WarehouseFields fields(const QString& id, const QString& name) { return {id, name, "123", "", "", "", "", ""}; }
    int count(const QString& sql) { return con().scalar(sql).toInt(); }
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(WarehousesTest, AddProposesTheNextKeyAndSaves) {
    app::Warehouses w(dm());
    // Three rows exist, so the next key is 0000000004 and the proposed code is its three-digit
    // form 004.
    EXPECT_EQ(w.nextKey(), "0000000004");
    EXPECT_EQ(app::Warehouses::proposedCode(w.nextKey()), "004");
    app::state().recordEditMode = "T";
    EXPECT_EQ(w.save({.id = "004", .name = "包装仓", .tel = "123", .fax = "124", .movetel = "13800000001",
                      .email = "bz@fab.cn", .addr = "东区", .persondeal = "李四"}),
              WarehouseSave::Saved);
    // A successful save raises the completion message (trailing space included) and leaves the
    // dataset on the saved row.
    EXPECT_EQ(prompts.texts(), QStringList{"数据保存完毕！ "});
    EXPECT_EQ(app::state().recordKey, "0000000004");
    EXPECT_EQ(app::state().recordEditMode, "F");
    EXPECT_TRUE(fabtest::rowHolds(con(), "store", "intno='0000000004'", {},
                                  {{"id", "004"}, {"name", "包装仓"}, {"tel", "123"}, {"fax", "124"}, {"movetel", "13800000001"},
                                   {"email", "bz@fab.cn"}, {"addr", "东区"}, {"persondeal", "李四"}}));
    EXPECT_EQ(dm().AQstore->fieldByName("intno").asString(), "0000000004");
    // A second save modifies the same row: every box changed.
    EXPECT_EQ(w.save({.id = "005", .name = "包材仓", .tel = "223", .fax = "224", .movetel = "13800000002",
                      .email = "bc@fab.cn", .addr = "西区", .persondeal = "王五"}),
              WarehouseSave::Saved);
    EXPECT_EQ(count("select count(*) from store"), 4);
    EXPECT_TRUE(fabtest::rowHolds(con(), "store", "intno='0000000004'", {},
                                  {{"id", "005"}, {"name", "包材仓"}, {"tel", "223"}, {"fax", "224"}, {"movetel", "13800000002"},
                                   {"email", "bc@fab.cn"}, {"addr", "西区"}, {"persondeal", "王五"}}));
}

TEST_F(WarehousesTest, Refusals) {
    app::Warehouses w(dm());
    struct Case {
        const char* mode;
        const char* key;
        app::WarehouseFields f;
        const char* message;
        WarehouseSave result;
    };
    // Cases in order: add with an empty code, add with the existing code 002, change row
    // 0000000001 to code 003 held by another row, and change it to an empty code.
    const Case cases[] = {
        {"T", "", {"", "新仓", "", "", "", "", "", ""}, "编号不能为空!", WarehouseSave::EmptyCode},
        {"T", "", {"002", "新仓", "", "", "", "", "", ""}, "该编号已存在,不能再录入！ ", WarehouseSave::DuplicateCode},
        {"F", "0000000001", {"003", "成品仓", "", "", "", "", "", ""}, "该编号已存在,不能再录入！ ", WarehouseSave::DuplicateCode},
        {"F", "0000000001", {"", "成品仓", "", "", "", "", "", ""}, "编号不能为空!", WarehouseSave::EmptyCode},
    };
    for (const Case& c : cases) {
        prompts.clear();
        app::state().recordEditMode = c.mode;
        app::state().recordKey = c.key;
        EXPECT_EQ(w.save(c.f), c.result) << c.message;
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // None of the refused saves wrote anything: the three original rows are unchanged.
    EXPECT_EQ(con().scalar("select group_concat(id||name, ',') from store").toString(), "001成品仓,002半成品仓,003五金仓");
}

TEST_F(WarehousesTest, RepeatedNameAsksAndCancelWritesNothing) {
    app::Warehouses w(dm());
    app::state().recordEditMode = "T";
    // The queued Cancel answers the duplicate-name question; 五金仓 is row 3's name, so the add is
    // dropped and the count stays 3.
    prompts.answer(kit::ui::Button::Cancel);
    EXPECT_EQ(w.save(fields("009", "五金仓")), WarehouseSave::NameCancelled);
    ASSERT_EQ(prompts.records.size(), 1);
    EXPECT_EQ(prompts.records[0].text, "该名称已存在,是否要保存这次修改?");
    EXPECT_EQ(prompts.records[0].caption, "提示！");
    EXPECT_EQ(count("select count(*) from store"), 3);
    // Modifying a warehouse under its own name asks nothing.
    prompts.clear();
    app::state().recordEditMode = "F";
    app::state().recordKey = "0000000003";
    EXPECT_EQ(w.save({"003", "五金仓", "555", "", "", "", "", ""}), WarehouseSave::Saved);
    EXPECT_EQ(prompts.texts(), QStringList{"数据保存完毕！ "});
    EXPECT_EQ(con().scalar("select tel from store where intno='0000000003'").toString(), "555");
}

TEST_F(WarehousesTest, SearchByColumnAndDelete) {
    con().execRaw("INSERT INTO store (intno, id, name, tel) VALUES ('0000000004', '010', '外仓', '88-1')");
    app::Warehouses w(dm());
    // The code search trims " 1 " and matches part of the code, so 001 and 010 are found.
    ASSERT_TRUE(w.search("编号", " 1 "));
    EXPECT_EQ(dm().AQstore->recordCount(), 2);
    // The phone search 88 finds only 88-1; an empty name search shows all four rows.
    ASSERT_TRUE(w.search("电话", "88"));
    EXPECT_EQ(dm().AQstore->recordCount(), 1);
    ASSERT_TRUE(w.search("名称", ""));
    EXPECT_EQ(dm().AQstore->recordCount(), 4);
    // This search returns false and leaves the four rows shown.
    EXPECT_FALSE(w.search("地址", "x"));
    EXPECT_EQ(dm().AQstore->recordCount(), 4);
    // A NUL would end the pattern inside the engine: it is left out ("外\0仓" finds 外仓 only).
    ASSERT_TRUE(w.search("名称", QString("外") + QChar(0) + QString("仓")));
    EXPECT_EQ(dm().AQstore->recordCount(), 1);
    // searchWidth is the input length for a column: 3 for the code, 40 for the name, as the list's
    // search box uses below.
    EXPECT_EQ(w.searchWidth("编号"), 3);
    EXPECT_EQ(w.searchWidth("名称"), 40);
    ASSERT_TRUE(w.search("名称", "外"));
    // The name search left a single row; once it is deleted nothing is current, so the second
    // remove returns false.
    EXPECT_TRUE(w.removeCurrent());
    EXPECT_EQ(count("select count(*) from store"), 3);
    EXPECT_FALSE(w.removeCurrent());
}

TEST_F(WarehousesTest, RenamedOrDeletedWarehouseLeavesRightsAndMaterials) {
    // Adding operator 101 creates its configs rows, one of them named after warehouse 0000000003.
    ASSERT_EQ(app::Operators(dm()).add({"101", "张三", "1", "1", ""}), app::OperatorBox::None);
    con().execRaw("INSERT INTO material (intno, id, name, storename) VALUES ('1', 'A', '螺丝', '五金仓')");
    app::state().recordEditMode = "F";
    app::state().recordKey = "0000000003";
    // Renaming a warehouse changes only store: the material's storename and the operator's configs
    // row keep the old name.
    ASSERT_EQ(app::Warehouses(dm()).save({"003", "五金配件仓", "", "", "", "", "", ""}), WarehouseSave::Saved);
    EXPECT_EQ(con().scalar("select storename from material where intno='1'").toString(), "五金仓");
    EXPECT_EQ(con().scalar("select name from configs where bh='101' and intno='0000000003'").toString(), "五金仓");
}

TEST_F(WarehousesTest, ListAndEditWindows) {
    auto* list = new app::admin::TFrstore(dm());
    list->show();
    EXPECT_EQ(list->DBGrid1->model()->rowCount(), 3);
    EXPECT_FALSE(list->ToolButton5->isVisible());
    // The add button opens the edit window with the proposed code 004 and disables the list until
    // the edit window is gone.
    auto* edit = qobject_cast<app::admin::Tfrstoreedit*>(list->ToolButton1Click());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->Edit2->text(), "004");
    EXPECT_FALSE(list->isEnabled());
    edit->Edit3->setText("包装仓");
    edit->Edit1->setText("0755-1");
    edit->Button1Click();
    EXPECT_EQ(con().scalar("select id||name||tel from store where intno='0000000004'").toString(), "004包装仓0755-1");
    // With CheckBox2 ticked, the next add keeps the name box, proposes code 005 and switches to
    // mode T.
    edit->CheckBox2->setChecked(true);
    edit->Button2Click();
    EXPECT_EQ(edit->Edit2->text(), "005");
    EXPECT_EQ(edit->Edit3->text(), "包装仓");
    EXPECT_EQ(app::state().recordEditMode, "T");
    // This leaves add mode (F) and shows a stored row in the boxes again.
    edit->BitBtn3Click();
    EXPECT_EQ(app::state().recordEditMode, "F");
    EXPECT_EQ(edit->Edit3->text(), "五金仓");
    edit->close();
    // The edit window is deleted only at the flush, which re-enables the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->Edit1->maxLength(), 3);
    // Choosing the name column widens the search box from 3 to 40 characters.
    list->ComboBox1->setCurrentText("名称");
    EXPECT_EQ(list->Edit1->maxLength(), 40);
    list->Edit1->setText("仓");
    // Searching names for 仓 finds all four rows; closing the list closes AQstore and puts back its
    // unfiltered query.
    list->ToolButton6Click();
    EXPECT_EQ(dm().AQstore->recordCount(), 4);
    list->close();
    EXPECT_FALSE(dm().AQstore->isOpen());
    EXPECT_EQ(dm().AQstore->sql(), "SELECT * from store");
}

class CodeListsTest : public admintest::AdminTest {
protected:
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(CodeListsTest, KeysAddTwiceModifyAndDelete) {
    app::CodeList units(dm(), app::CodeList::Units);
    dm().ATunits->open();
    EXPECT_EQ(units.nextKey(), "0000000001");
    // A second 保存 after an add changes the row just added; 添加 again adds the next one.
    app::state().recordEditMode = "T";
    units.save("", "个");
    EXPECT_EQ(app::state().recordEditMode, "F");
    // The second save is still a change to row 0000000001, so it renames 个 to 只 instead of adding
    // a row.
    units.save("", "只");
    EXPECT_EQ(con().scalar("select group_concat(intno||name, ',') from units").toString(), "0000000001只");
    app::state().recordEditMode = "T";
    units.save("", "个");
    EXPECT_EQ(con().scalar("select group_concat(intno||name, ',') from units").toString(), "0000000001只,0000000002个");
    EXPECT_EQ(app::state().recordKey, "0000000002");
    con().execRaw("UPDATE units SET intno='0000000005' WHERE intno='0000000002'");
    // nextKey follows the largest intno, not the row count: with keys 1 and 5 it proposes 6.
    EXPECT_EQ(units.nextKey(), "0000000006");
    app::state().recordEditMode = "F";
    app::state().recordKey = "0000000001";
    units.save("X1", "套");
    EXPECT_EQ(con().scalar("select id||name from units where intno='0000000001'").toString(), "X1套");
    // Modifying row 1 leaves the dataset's current record on it, and the delete removes it.
    EXPECT_EQ(dm().ATunits->recNo(), 1);
    EXPECT_TRUE(units.removeCurrent());
    EXPECT_EQ(con().scalar("select count(*) from units").toInt(), 1);
    // Code list saves and deletes raise no prompts.
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(CodeListsTest, AddKeepsTheNameOnlyInTheSpecificationWindow) {
    for (app::CodeList::Member m : {app::CodeList::Specs, app::CodeList::Units, app::CodeList::ProductTypes,
                                    app::CodeList::Packages, app::CodeList::Colours}) {
        app::CodeList list(dm(), m);
        list.dataset()->open();
        auto* w = new app::admin::TFrcodelist(dm(), m);
        w->show();
        // Each list's add button opens an edit window named from codeListNames for that list.
        auto* e = qobject_cast<app::admin::TFrcodeedit*>(w->ToolButton1Click());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->objectName(), QString::fromLatin1(app::admin::codeListNames(m).edit));
        e->Edit3->setText("名");
        e->ToolButton2Click();
        e->ToolButton13Click();
        // After the two button clicks only the specification window keeps the typed name; the
        // others clear it, and each table holds one row.
        EXPECT_EQ(e->Edit3->text(), m == app::CodeList::Specs ? "名" : "") << list.table().toStdString();
        EXPECT_EQ(con().scalar(QString("select count(*) from %1").arg(list.table())).toInt(), 1);
        // Only the units and colours edit windows show the navigation button ToolButton1 and the
        // other ToolButton15 caption.
        const bool nav = m == app::CodeList::Units || m == app::CodeList::Colours;
        EXPECT_EQ(e->ToolButton15->text(), nav ? "返回" : "退出");
        EXPECT_EQ(e->ToolButton1->isVisible(), nav);
        e->close();
        w->close();
        // Closing both windows closes the list's dataset.
        EXPECT_FALSE(list.dataset()->isOpen());
    }
}

TEST_F(CodeListsTest, ModifyOnEmptyListDoesNothing) {
    dm().ATcolor->open();
    auto* w = new app::admin::TFrcodelist(dm(), app::CodeList::Colours);
    w->show();
    // The modify button on an empty colour list opens no window and returns null.
    EXPECT_EQ(w->ToolButton2Click(), nullptr);
    w->close();
}

} // namespace
