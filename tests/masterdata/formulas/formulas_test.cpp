// Formula editing without widgets: adding rows, entry by code and name, deleting, importing
// the marked materials, the left search and its marks, the clean-up on close and rights.
#include "../fixture.h"
#include "storedrow.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/formula/Formulas.h"
#include "masterdata/formula/Search.h"

using masterdata::formula::FormulaEditor;

namespace {

class FormulasTest : public fabtest::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        // Role "A" is the only right the editor accepts; constructing a FormulaEditor under any
        // other role throws kit::Abort, so every test that builds one relies on this line.
        app::state().operatorRights = "A";
        // The three names sort as 螺丝, 手臂, 塑料粒子, which fixes the order of the left list in the
        // opening and search tests. M1 is the only material given a spec and a unit, so only its
        // rows carry them.
        addMaterial({"0000000001", "M1", "螺丝", "五金仓", 0.5, 100, 0, "M3", "个"});
        addMaterial({"0000000002", "M2", "塑料粒子", "原料仓", 8.8, 0, 0, "PP", "公斤"});
        addMaterial({"0000000003", "B1", "手臂", "半成品仓", 1.2, 20});
        addProduct("0000000001", "TY-001", "小熊", false);
        addProduct("0000000002", "TY-002", "小狗", true);
    }
    // The editor over product 1 (mode 7) or material B1 (mode 8), owner row current.
    std::unique_ptr<FormulaEditor> productEditor(const QString& product = "0000000001") {
        // The owner list is put on the owner's row and the state is set before construction, in
        // the same order the openers use. start() then opens the formula; without it, importMarked
        // refuses.
        standOn(dm().Aqproduct, "SELECT * from product", product);
        // Mode 7 writes rows to directions and mode 8 writes them to mdirections, as
        // FirstKeyOfAnEmptyTable shows.
        app::state().formulaMode = 7;
        app::state().currentKey = product;
        auto e = std::make_unique<FormulaEditor>(dm());
        e->start();
        return e;
    }
    std::unique_ptr<FormulaEditor> semiEditor() {
        standOn(dm().AQmaterial, "SELECT * from material", "0000000003");
        app::state().formulaMode = 8;
        app::state().currentKey = "0000000003";
        auto e = std::make_unique<FormulaEditor>(dm());
        e->start();
        return e;
    }
    // Each row appears as intno:id:quantity in key order, so one string pins the keys, the order
    // and the quantities. Quantity is a real column, which is why it prints as "1.0".
    QString formula(const QString& table, const QString& owner) {
        return con()
            .scalar(QString("select group_concat(intno || ':' || id || ':' || quantity, ',') from "
                            "(select * from %1 where productid=:p1 order by intno)").arg(table),
                    {{"p1", owner}})
            .toString();
    }
    // Collects every message the code under test shows. Tests compare texts() to check that only
    // the expected refusals appear, or that records is empty when none should.
    kit::ui::ScriptedPrompter prompts;
};

// The next key comes from the whole directions table, not from this product's rows. Product 2's
// row 0000000007 makes product 1's first added row 0000000008, and its second row 0000000009.
TEST_F(FormulasTest, AddTakesTheTableWideNextKeyAndEntryByCodeFillsTheRow) {
    addFormulaRow("directions", "0000000007", "0000000002", "0000000002", "塑料粒子");
    auto e = productEditor();
    EXPECT_EQ(e->caption(), "产品:TY-001小熊的配方库(左表为材料配件表,右表为配方表)");
    EXPECT_TRUE(dm().AQdirections->isEmpty());

    // add() appends an empty row that is already tied to the owner through productid.
    e->add();
    ASSERT_EQ(dm().AQdirections->recordCount(), 1);
    EXPECT_EQ(dm().AQdirections->fieldByName("intno").asString(), "0000000008");
    EXPECT_EQ(dm().AQdirections->fieldByName("productid").asString(), "0000000001");

    // Entry copies id, name, spec, unit, price, store and quantityp from the material and sets
    // quantity to 1. It also sets phbj on the owner, both in the table and in the loaded product
    // row.
    ASSERT_TRUE(e->enterByCode("M1"));
    EXPECT_TRUE(prompts.records.isEmpty());
    EXPECT_EQ(str("select materialid || '|' || id || '|' || materialname || '|' || spec || '|' || unit || '|' || price || '|' || "
                  "storename || '|' || quantityp || '|' || quantity from directions where intno='0000000008'"),
              "0000000001|M1|螺丝|M3|个|0.5|五金仓|100.0|1.0");
    EXPECT_EQ(count("select phbj from product where intno='0000000001'"), 1);
    EXPECT_TRUE(dm().Aqproduct->fieldByName("phbj").asBoolean());

    e->add();
    // A name is looked up the same way as a code. The current row stays on the row just entered
    // (0000000009).
    ASSERT_TRUE(e->enterByName("塑料粒子"));
    EXPECT_EQ(formula("directions", "0000000001"), "0000000008:M1:1.0,0000000009:M2:1.0");
    EXPECT_EQ(dm().AQdirections->fieldByName("intno").asString(), "0000000009");
}

// Entry on a row that already holds a material overwrites every material field, and the quantity
// goes back from 6 to 1. The row keeps its key 0000000001.
TEST_F(FormulasTest, EnteringOnAFilledRowReplacesItsMaterial) {
    addFormulaRow("directions", "0000000001", "0000000001", "0000000002", "塑料粒子", 6);
    auto e = productEditor();
    ASSERT_TRUE(e->enterByCode("B1"));
    EXPECT_EQ(formula("directions", "0000000001"), "0000000001:B1:1.0");
    EXPECT_EQ(str("select materialid || '|' || materialname || '|' || storename from directions"), "0000000003|手臂|半成品仓");
}

// In mode 8 the first key of an empty mdirections table is 0000000001, and directions is not
// touched. The caption's prefix follows the mode.
TEST_F(FormulasTest, FirstKeyOfAnEmptyTable) {
    auto e = semiEditor();
    e->add();
    EXPECT_EQ(str("select intno from mdirections"), "0000000001");
    EXPECT_EQ(count("select count(*) from directions"), 0);
    EXPECT_EQ(e->caption(), "半成品:B1手臂的配方库(左表为材料配件表,右表为配方表)");
}

TEST_F(FormulasTest, EntryRefusalsLeaveTheRowAsItWas) {
    auto e = productEditor();
    // With no row at all, entry is refused before any lookup happens.
    EXPECT_FALSE(e->enterByCode("M1"));
    EXPECT_EQ(prompts.texts(), QStringList{"配方库中的没有记录,请先按新增！"});
    e->add();
    struct Case {
        bool byCode;
        const char* typed;
        const char* message;
    };
    // Codes match exactly and with letter case, with no trimming. Names match the whole name only,
    // so a prefix or a trailing blank is refused.
    const Case cases[] = {
        {true, "M9", "查无此材料编号！"},
        {true, " M1", "查无此材料编号！"},   // found by the trimmed text, refused as typed
        {true, "M1 ", "查无此材料编号！"},
        {true, "m1", "查无此材料编号！"},
        {true, "", "查无此材料编号！"},
        {false, "螺", "查无此材料名！"},
        {false, "螺丝 ", "查无此材料名！"},
    };
    for (const Case& c : cases) {
        prompts.clear();
        EXPECT_FALSE(c.byCode ? e->enterByCode(QString::fromUtf8(c.typed)) : e->enterByName(QString::fromUtf8(c.typed)))
            << c.typed;
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)}) << c.typed;
    }
    // The added row keeps an empty material and quantity 0 through every refusal; quantity only
    // becomes 1 on a successful entry.
    EXPECT_EQ(str("select materialid || '|' || materialname || '|' || quantity from directions"), "||0.0");
    EXPECT_EQ(count("select phbj from product where intno='0000000001'"), 0);
}

// finish() deletes only the rows of the edited owner that have no material. Here row 0000000004
// goes, 0000000003 stays, and product 2's three rows stay. It also resets the mode to 0, closes
// the formula dataset and leaves phbj at 1 because one filled row remains.
TEST_F(FormulasTest, CloseRemovesOnlyTheUnfinishedRowsOfTheEditedFormula) {
    // Another workstation is filling a row of product 2's formula right now.
    addFormulaRow("directions", "0000000001", "0000000002", "0000000001", "螺丝");
    // Two unfinished rows of another owner, one of them with an empty key, that the close must
    // leave alone.
    con().execRaw("INSERT INTO directions (intno, productid) VALUES ('0000000002', '0000000002')");
    con().execRaw("INSERT INTO directions (intno, productid, materialname) VALUES ('', '0000000002', '螺丝')");
    auto e = productEditor();
    e->add();
    ASSERT_TRUE(e->enterByCode("M1"));
    e->add();   // left unfilled
    EXPECT_EQ(count("select count(*) from directions where productid='0000000001'"), 2);
    e->finish();
    EXPECT_EQ(formula("directions", "0000000001"), "0000000003:M1:1.0");
    EXPECT_EQ(count("select count(*) from directions where productid='0000000002'"), 3);
    EXPECT_EQ(app::state().formulaMode, 0);
    EXPECT_FALSE(dm().AQdirections->isOpen());
    EXPECT_EQ(count("select phbj from product where intno='0000000001'"), 1);
}

TEST_F(FormulasTest, OwnerFlagAfterClose) {
    // Every row deleted: the owner has no formula any more.
    addFormulaRow("mdirections", "0000000001", "0000000003", "0000000001", "螺丝");
    // The flag is set by hand so that the test can see finish() clear it once no row is left.
    con().execRaw("UPDATE material SET phbj=1 WHERE intno='0000000003'");
    {
        auto e = semiEditor();
        e->removeRow();
        EXPECT_TRUE(dm().AQdirections->isEmpty());
        e->removeRow();   // nothing on an empty formula
        e->finish();
    }
    EXPECT_EQ(count("select phbj from material where intno='0000000003'"), 0);
    EXPECT_EQ(count("select count(*) from mdirections"), 0);

    // Only an unfilled row: removed, and the flag stays false.
    {
        auto e = productEditor();
        e->add();
        e->finish();
    }
    EXPECT_EQ(count("select count(*) from directions"), 0);
    EXPECT_EQ(count("select phbj from product where intno='0000000001'"), 0);
}

// removeRow deletes the current row at once and shows no prompt. first() stands on 0000000001
// (M1), so only M2 is left.
TEST_F(FormulasTest, DeleteRemovesTheCurrentRowWithoutAQuestion) {
    addFormulaRow("directions", "0000000001", "0000000002", "0000000001", "螺丝");
    addFormulaRow("directions", "0000000002", "0000000002", "0000000002", "塑料粒子");
    auto e = productEditor("0000000002");
    dm().AQdirections->first();
    e->removeRow();
    EXPECT_TRUE(prompts.records.isEmpty());
    EXPECT_EQ(formula("directions", "0000000002"), "0000000002:M2:1.0");
}

// Marked materials are appended after the existing rows in ascending mark time: B1 (8:00:00), then
// M1 (8:00:05), then M2 (8:00:09), taking keys 3, 4 and 5. M1 and M2 are added again rather than
// merged with the rows that already hold them.
TEST_F(FormulasTest, ImportAppendsTheMarkedMaterialsInMarkOrderAndClearsTheMarks) {
    addFormulaRow("directions", "0000000001", "0000000001", "0000000001", "螺丝", 2);
    addFormulaRow("directions", "0000000002", "0000000001", "0000000002", "塑料粒子", 3);
    auto e = productEditor();
    ASSERT_EQ(count("select count(*) from material where szbj<>0"), 0);
    // Marked after the editor opened (the opening clears every mark).
    mark("0000000003", QDateTime(QDate(2026, 12, 1), QTime(8, 0, 0)));
    mark("0000000001", QDateTime(QDate(2026, 12, 1), QTime(8, 0, 5)));
    mark("0000000002", QDateTime(QDate(2026, 12, 1), QTime(8, 0, 9)));
    ASSERT_TRUE(e->importMarked());
    EXPECT_EQ(formula("directions", "0000000001"),
              "0000000001:M1:2.0,0000000002:M2:3.0,0000000003:B1:1.0,0000000004:M1:1.0,0000000005:M2:1.0");
    EXPECT_EQ(dm().AQdirections->recordCount(), 5);
    // A successful import clears every mark and sets the owner's flag.
    EXPECT_EQ(count("select count(*) from material where szbj<>0"), 0);
    EXPECT_EQ(count("select phbj from product where intno='0000000001'"), 1);
    // Each imported row carries its material as a pick does, with quantity 1.
    EXPECT_TRUE(fabtest::rowHolds(con(), "directions", "intno='0000000003'", {},
                                  {{"productid", "0000000001"}, {"materialid", "0000000003"}, {"id", "B1"}, {"materialname", "手臂"},
                                   {"price", 1.2}, {"storename", "半成品仓"}, {"quantityp", 20}, {"quantity", 1}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "directions", "intno='0000000004'", {},
                                  {{"productid", "0000000001"}, {"materialid", "0000000001"}, {"id", "M1"}, {"materialname", "螺丝"},
                                   {"spec", "M3"}, {"unit", "个"}, {"price", 0.5}, {"storename", "五金仓"}, {"quantityp", 100},
                                   {"quantity", 1}}));
}

// The seeded three materials plus 198 more make 201 marks, which is refused. Nothing is written
// and the marks are kept. Unmarking B1 leaves 200, which is accepted.
TEST_F(FormulasTest, ImportLimitIsTwoHundred) {
    {
        kit::db::Transaction t(con());
        for (int i = 0; i < 198; ++i)
            addMaterial({QString::number(100 + i).rightJustified(10, '0'), QString("X%1").arg(i), QString("件%1").arg(i)});
        t.commit();
    }
    auto e = semiEditor();
    // Marks are set after the editor opens, because opening clears them.
    con().execRaw("UPDATE material SET szbj=1");   // 201 materials
    EXPECT_FALSE(e->importMarked());
    EXPECT_EQ(prompts.texts(), QStringList{"选择导入记录太多,不能导入!"});
    EXPECT_EQ(count("select count(*) from mdirections"), 0);
    EXPECT_EQ(count("select count(*) from material where szbj<>0"), 201);

    prompts.clear();
    con().execRaw("UPDATE material SET szbj=0 WHERE intno='0000000003'");   // 200
    EXPECT_TRUE(e->importMarked());
    EXPECT_TRUE(prompts.records.isEmpty());
    EXPECT_EQ(count("select count(*) from mdirections where productid='0000000003' and quantity=1"), 200);
    // Each imported row takes its own next key, so 200 rows carry 200 distinct keys.
    EXPECT_EQ(count("select count(distinct intno) from mdirections"), 200);
}

TEST_F(FormulasTest, ImportNeedsAnOpenFormula) {
    app::state().formulaMode = 8;
    app::state().currentKey = "0000000003";
    // Constructed but never started: the formula is not open, so the import is refused and the
    // mark is kept.
    FormulaEditor e(dm());
    mark("0000000001", QDateTime::currentDateTime());
    EXPECT_FALSE(e.importMarked());
    EXPECT_EQ(prompts.texts(), QStringList{"配方单没有打开,不能导入配方单!"});
    EXPECT_EQ(count("select count(*) from material where szbj<>0"), 1);
}

// Opening clears a mark made before it. The left list AQmaterial1 then holds every material,
// ordered by name.
TEST_F(FormulasTest, OpeningClearsMarksAndListsEveryMaterialByNameAndCode) {
    mark("0000000002", QDateTime::currentDateTime());
    auto e = productEditor();
    EXPECT_EQ(count("select count(*) from material where szbj<>0"), 0);
    kit::db::Dataset& m = *dm().AQmaterial1;
    ASSERT_EQ(m.recordCount(), 3);
    QStringList names;
    for (m.first(); !m.eof(); m.next()) names << m.fieldByName("name").asString();
    EXPECT_EQ(names, (QStringList{"螺丝", "手臂", "塑料粒子"}));   // ordered by name: luo, shou, su
}

// 编号 searches the id, 名称 the name and 仓库 the store. The text is trimmed and compared without
// regard to letter case. The results are ordered by name, which is why A%1 and A51 (bai) come
// first.
TEST_F(FormulasTest, LeftSearchByEachOption) {
    addMaterial({"0000000010", "A%1", "百分_比'号", "原料仓"});
    addMaterial({"0000000011", "A51", "百分比号", "原料仓"});
    auto e = productEditor();
    struct Case {
        const char* option;
        const char* text;
        QStringList ids;
    };
    // "分_比'" reaches only A%1: "_" stands for its underscore and the quote is matched literally,
    // so 百分比号, which has no quote, is left out. "A_1" matches both A%1 and A51.
    const Case cases[] = {
        {"编号", " m ", {"M1", "M2"}},   // blanks trimmed, any letter case
        // LIKE's wildcards: "%" any characters, "_" any one character.
        {"编号", "%", {"A%1", "A51", "M1", "B1", "M2"}},
        {"编号", "A_1", {"A%1", "A51"}},
        {"名称", "分_比'", {"A%1"}},
        {"名称", "塑料", {"M2"}},
        {"仓库", "五金", {"M1"}},
        {"仓库", "", {"A%1", "A51", "M1", "B1", "M2"}},   // bai, luo, shou, su
    };
    for (const Case& c : cases) {
        e->search(QString::fromUtf8(c.option), QString::fromUtf8(c.text));
        kit::db::Dataset& m = *dm().AQmaterial1;
        QStringList ids;
        for (m.first(); !m.eof(); m.next()) ids << m.fieldByName("id").asString();
        EXPECT_EQ(ids, c.ids) << c.option << " " << c.text;
    }
    // containsPattern trims the text and wraps it in "%" on both sides, leaving %, _ and the
    // backslash as they are.
    EXPECT_EQ(masterdata::formula::containsPattern(" a%b_c\\ "), "%a%b_c\\%");
}

// toggleMark flips szbj on the left list's current row and writes the given time on both the mark
// and the unmark. After the second call stime is 07:31:00 while szbj is 0.
TEST_F(FormulasTest, MarkToggleKeepsItsTime) {
    auto e = productEditor();
    ASSERT_TRUE(dm().AQmaterial1->locate("intno", "0000000002"));
    const QDateTime t(QDate(2026, 12, 14), QTime(7, 30, 0));
    e->toggleMark(t);
    EXPECT_EQ(str("select szbj || ' ' || stime from material where intno='0000000002'"), "1 2026-12-14 07:30:00");
    e->toggleMark(t.addSecs(60));
    EXPECT_EQ(str("select szbj || ' ' || stime from material where intno='0000000002'"), "0 2026-12-14 07:31:00");
}

TEST_F(FormulasTest, RoleA) {
    struct Case {
        const char* role;
        bool may;
    };
    // The rights are trimmed and then compared with "A" exactly, so " A " passes and "a" does not.
    for (const Case& c : {Case{"A", true}, Case{" A ", true}, Case{"B", false}, Case{"", false}, Case{"a", false}}) {
        app::state().operatorRights = QString::fromLatin1(c.role);
        EXPECT_EQ(masterdata::formula::mayEditFormulas(), c.may) << c.role;
    }
    // The editor itself refuses other roles, whichever window creates it.
    app::state().operatorRights = "B";
    app::state().formulaMode = 8;
    app::state().currentKey = "0000000003";
    // The constructor shows the no-right message before it throws, so every window that creates
    // the editor gets the same refusal.
    EXPECT_THROW(FormulaEditor e(dm()), kit::Abort);
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无权使用此功能！"});
}

// The flag is written by currentKey, not by the list's current row. Product 1 is flagged while the
// list stays on product 2.
TEST_F(FormulasTest, OwnerFlagByKeyWhenTheListStandsElsewhere) {
    standOn(dm().Aqproduct, "SELECT * from product", "0000000002");
    app::state().formulaMode = 7;
    app::state().currentKey = "0000000001";
    FormulaEditor e(dm());
    e.start();
    e.add();
    ASSERT_TRUE(e.enterByCode("M2"));
    EXPECT_EQ(count("select phbj from product where intno='0000000001'"), 1);
    EXPECT_EQ(dm().Aqproduct->fieldByName("intno").asString(), "0000000002");
}

} // namespace
