// The material master: search, marks, delete rules, picker write-back and the list window.
#include "../fixture.h"
#include "storedrow.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/Passwords.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/frame/Keys.h"
#include "masterdata/frame/Search.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/materials/Materials.h"

#include <QApplication>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <QToolButton>

using masterdata::Materials;
using kit::ui::Button;

namespace {

struct Mat {
    const char* intno;
    const char* id;
    const char* name;
    const char* store;
    double quantity = 0;
};

class MaterialsTest : public fabtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        setPassword(app::Settings::adminNo(), "pw");
        addOperator("417", "pw", true);
        addOperator("735", "pw", true);
        addOperator("101", "pw", true);
    }
    void TearDown() override {
        dm().AQmaterial->close();
        AppTest::TearDown();
    }

    static QString hashed(const QString& pw) { return fabtest::hashedPassword(pw); }
    void setPassword(const QString& no, const QString& pw) { fabtest::setOperatorPassword(con(), no, pw); }
    void addOperator(const QString& no, const QString& pw, bool rights, bool p1 = true, bool p2 = true, bool p3 = true) {
        con().exec("INSERT INTO opcrl (bh, xm, pw, rh, permit1, permit2, permit3) VALUES (:p1, 'x', :p2, '', :p3, :p4, :p5)",
                   {{"p1", no}, {"p2", hashed(pw)}, {"p3", rights && p1}, {"p4", rights && p2}, {"p5", rights && p3}});
    }
    void addMaterial(const Mat& m) {
        con().exec("INSERT INTO material (intno, id, name, storename, quantity, spec, unit, price, quantityp, sl_j, sl_s) "
                   "VALUES (:p1, :p2, :p3, :p4, :p5, 'S1', '个', 2.5, 40, 0, 0)",
                   {{"p1", m.intno}, {"p2", m.id}, {"p3", m.name}, {"p4", m.store}, {"p5", m.quantity}});
    }
    QStringList column(kit::db::Dataset& ds, const char* field) { return fabtest::columnOf(ds, field); }
    int count(const QString& sql) { return con().scalar(sql).toInt(); }
    void openAt(const QString& intno) {
        Materials(dm()).search("编号", "", "");
        ASSERT_TRUE(dm().AQmaterial->locate("intno", intno));
    }
};

// ------------------------------------------------------------------ search

TEST_F(MaterialsTest, SearchStatementBindsTheTextAndNamesOnlyListedColumns) {
    auto s = Materials::statement("编号", " A1 ", "");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lines, QStringList({"SELECT * from material", "WHERE (id like :p1)", "order by namekey,id"}));
    EXPECT_EQ(s->params.value("p1").toString(), "%A1%");

    s = Materials::statement("仓库", "ignored", "五金仓");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lines.value(1), "WHERE (storename like :p1)");
    EXPECT_EQ(s->params.value("p1").toString(), "%五金仓%");

    // "仓库" with an empty warehouse box, or an empty text: every material.
    s = Materials::statement("仓库", "x", "");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lines, QStringList({"SELECT * from material", "order by namekey,id"}));
    EXPECT_TRUE(s->params.isEmpty());

    // With the connection, a code of three characters or more is narrowed by the search index
    // (the list's own search); the warehouse, which has no index, keeps the LIKE scan.
    addMaterial({"0000000001", "A-01", "螺丝钉", "五金仓"});
    s = Materials::statement("编号", " A-01 ", "", &con());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lines.value(1), "WHERE (id like :p1) AND rowid IN "
                                 "(SELECT rowid FROM \"material_id_search\" WHERE \"material_id_search\" MATCH :p2)");
    EXPECT_EQ(s->params.value("p1").toString(), "%A-01%");
    EXPECT_TRUE(s->params.value("p2").toString().startsWith("\""));
    EXPECT_EQ(Materials::statement("编号", "A1", "", &con())->lines.value(1), "WHERE (id like :p1)");
    EXPECT_EQ(Materials::statement("仓库", "", "五金仓", &con())->lines.value(1), "WHERE (storename like :p1)");

    // An option that is none of the list's leaves the list as it is.
    EXPECT_FALSE(Materials::statement("name) or 1=1 --", "x", ""));
}

TEST_F(MaterialsTest, SearchByEachOptionFindsExactlyTheMatchingRows) {
    const Mat rows[] = {
        {"0000000001", "A-01", "螺丝钉", "五金仓"},   {"0000000002", "B%2", "50%棉布", "布料仓"},
        {"0000000003", "C'3", "O'Brien扣", "五金仓"}, {"0000000004", "X_1", "螺丝", "半成品仓"},
        {"0000000005", "XA1X", "拉链", "布料仓"},     {"0000000006", "D\\4", "500克胶水", "五金仓"},
        {"0000000007", "E5", "大螺丝", "布料仓"},      {"0000000008", "a-01", "Ab丝", "布料仓"},
    };
    for (const Mat& m : rows) addMaterial(m);
    struct Case {
        const char* option;
        const char* text;
        const char* store;
        QStringList ids;   // in list order (name, code)
    };
    const Case cases[] = {
        // The Chinese order of names: digits, then Chinese by pinyin, then Latin letters.
        {"编号", "", "", {"B%2", "D\\4", "E5", "XA1X", "X_1", "A-01", "a-01", "C'3"}},
        {"编号", "A-0", "", {"A-01", "a-01"}},   // letter case does not count in a search
        {"编号", "a-01", "", {"A-01", "a-01"}},  // (also where the search index serves)
        // LIKE's wildcards: "_" any one character, "%" any characters; "\\" is a character.
        {"编号", "_", "", {"B%2", "D\\4", "E5", "XA1X", "X_1", "A-01", "a-01", "C'3"}},
        {"编号", "%", "", {"B%2", "D\\4", "E5", "XA1X", "X_1", "A-01", "a-01", "C'3"}},
        {"编号", "X_1", "", {"XA1X", "X_1"}},
        {"编号", "%A", "", {"XA1X", "A-01", "a-01"}},
        {"编号", "\\", "", {"D\\4"}},
        {"编号", "A1", "", {"XA1X"}},
        {"名称", "螺丝", "", {"E5", "X_1", "A-01"}},   // Chinese text continued by a Chinese character
        {"名称", "50%", "", {"B%2", "D\\4"}},               // "50%棉布" and "500克胶水"
        {"名称", "O'Brien", "", {"C'3"}},
        {"名称", "' or '1'='1", "", {}},
        {"仓库", "", "五金仓", {"D\\4", "A-01", "C'3"}},
        {"仓库", "", "", {"B%2", "D\\4", "E5", "XA1X", "X_1", "A-01", "a-01", "C'3"}},
    };
    Materials m(dm());
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 '%2' '%3'").arg(c.option, c.text, c.store).toStdString());
        m.search(c.option, c.text, c.store);
        EXPECT_EQ(column(*dm().AQmaterial, "id"), c.ids);
    }
}

TEST_F(MaterialsTest, PrefixSearchFindsNamesContinuedByAChineseCharacter) {
    for (const Mat& m : {Mat{"0000000001", "1", "螺丝", "x"}, Mat{"0000000002", "2", "螺丝钉", "x"},
                         Mat{"0000000003", "3", "大螺丝", "x"}, Mat{"0000000004", "4", "螺", "x"},
                         Mat{"0000000005", "5", "50%棉", "x"}, Mat{"0000000006", "6", "500克", "x"}})
        addMaterial(m);
    const QList<masterdata::SearchOption> opts = {{"名称", "name", masterdata::Match::Prefix}};
    auto run = [&](const QString& text) {
        auto s = masterdata::buildSearch("material", opts, "名称", text, "name,id");
        EXPECT_TRUE(s);
        masterdata::applyStatement(*dm().AQmaterial, *s);
        return column(*dm().AQmaterial, "name");
    };
    EXPECT_EQ(run("螺丝"), QStringList({"螺丝", "螺丝钉"}));
    EXPECT_EQ(run("50%"), QStringList({"50%棉", "500克"}));
    EXPECT_EQ(run("螺"), QStringList({"螺", "螺丝", "螺丝钉"}));
}

// ------------------------------------------------------------------ marks and list commands

TEST_F(MaterialsTest, MarksToggleStampAndFilter) {
    addMaterial({"0000000001", "A", "甲", "x"});
    addMaterial({"0000000002", "B", "乙", "x"});
    addMaterial({"0000000003", "C", "丙", "x"});
    Materials m(dm());
    openAt("0000000002");
    const QDateTime t(QDate(2026, 3, 4), QTime(10, 11, 12));
    ASSERT_TRUE(m.toggleMark(t));
    EXPECT_EQ(count("SELECT COUNT(*) FROM material WHERE szbj=1"), 1);
    EXPECT_EQ(con().scalar("SELECT stime FROM material WHERE intno='0000000002'").toString(), "2026-03-04 10:11:12");
    m.showMarked();
    EXPECT_EQ(column(*dm().AQmaterial, "id"), QStringList({"B"}));
    EXPECT_EQ(dm().AQmaterial->sql(), "SELECT * from material \nWHERE szbj=true");

    m.search("编号", "", "");
    ASSERT_TRUE(dm().AQmaterial->locate("intno", "0000000002"));
    ASSERT_TRUE(m.toggleMark(t.addSecs(5)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM material WHERE szbj=1"), 0);
    EXPECT_EQ(con().scalar("SELECT stime FROM material WHERE intno='0000000002'").toString(), "2026-03-04 10:11:17");

    m.markAll();
    EXPECT_EQ(count("SELECT COUNT(*) FROM material WHERE szbj=1"), 3);
    EXPECT_TRUE(dm().AQmaterial->fieldByName("szbj").asBoolean());   // the list was re-read
    m.clearMarks();
    EXPECT_EQ(count("SELECT COUNT(*) FROM material WHERE szbj=1"), 0);

    Materials(dm()).search("编号", "nothing", "");
    EXPECT_FALSE(m.toggleMark());   // empty list
}

TEST_F(MaterialsTest, RefreshWeightsAndBelowNormal) {
    addMaterial({"0000000001", "A", "甲", "x", 100});
    addMaterial({"0000000002", "B", "乙", "x", 5});
    con().execRaw("UPDATE material SET quantityp=0, fitsl=10 WHERE intno='0000000002'");
    Materials m(dm());
    m.refreshWeights();
    EXPECT_DOUBLE_EQ(con().scalar("SELECT weight FROM material WHERE intno='0000000001'").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(con().scalar("SELECT weight FROM material WHERE intno='0000000002'").toDouble(), 0);
    EXPECT_EQ(dm().AQmaterial->sql(), "SELECT * from material");
    m.showBelowNormal();
    EXPECT_EQ(column(*dm().AQmaterial, "id"), QStringList({"B"}));
}

TEST_F(MaterialsTest, ClearAllIsForTheAdministratorWithPasswordAndQuestion) {
    addMaterial({"0000000001", "A", "甲", "x"});
    con().execRaw("INSERT INTO directions (intno, productid, materialid) VALUES ('1', 'P', '0000000001')");
    kit::ui::ScriptedPrompter p;
    Materials m(dm());
    loginAs("101");
    EXPECT_FALSE(m.clearAll());
    EXPECT_EQ(p.texts(), QStringList({"该用户无权使用此功能！"}));

    loginAs(app::Settings::adminNo());
    p.clear();
    p.answerText(QString("bad"));
    EXPECT_FALSE(m.clearAll());
    EXPECT_EQ(p.records.size(), 2);
    EXPECT_EQ(p.records[0].text, "请输入您的操作员密码,以防误操作...........");
    EXPECT_EQ(p.texts(), QStringList({"输入操作员密码错误！"}));

    p.clear();
    p.answerText(QString("pw"));
    p.answer(Button::Cancel);
    EXPECT_FALSE(m.clearAll());
    EXPECT_EQ(p.records.back().text, "请再次确认要清空所有资料吗?");
    EXPECT_EQ(p.records.back().caption, "提示！");
    EXPECT_EQ(count("SELECT COUNT(*) FROM material"), 1);

    p.clear();
    p.answerText(QString("pw"));
    p.answer(Button::Ok);
    EXPECT_TRUE(m.clearAll());
    EXPECT_EQ(count("SELECT COUNT(*) FROM material"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM directions"), 1);   // formula rows stay
}

// ------------------------------------------------------------------ delete

TEST_F(MaterialsTest, DeleteUnderEachRuleAndRight) {
    struct Case {
        const char* op;
        const char* store;
        int configs;               // -1 no row, 0 refused, 1 allowed
        const char* password;
        double stock;
        QList<Button> answers;     // stock question, delete question
        QStringList after;         // messages after the password prompt
        bool deleted;
    };
    const QString refuse = "该操作员无权操作其它仓库资料！";
    const QString ask = "确实要删除该材料及配方单吗?";
    const QString stockAsk = "该材料的库存量不为0,是否要删除?";
    const QList<Case> cases = {
        {"652", "五金仓", -1, "pw", 0, {Button::Ok}, {ask}, true},
        {"417", "五金仓", -1, "pw", 0, {Button::Ok}, {ask}, true},
        {"735", "五金仓", 1, "pw", 0, {}, {refuse}, false},          // a warehouse right does not help
        {"101", "五金仓", -1, "pw", 0, {}, {refuse}, false},
        {"735", "半成品仓", -1, "pw", 0, {Button::Ok}, {ask}, true},
        {"417", "半成品仓", -1, "pw", 0, {}, {refuse}, false},
        {"652", "半成品仓", -1, "pw", 0, {Button::Ok}, {ask}, true},
        {"101", "布料仓", -1, "pw", 0, {Button::Ok}, {ask}, true},
        {"101", "布料仓", 0, "pw", 0, {}, {refuse}, false},
        {"652", "布料仓", 0, "pw", 0, {}, {refuse}, false},          // binds the administrator too
        {"101", "布料仓", -1, "bad", 0, {}, {"输入操作员密码错误！"}, false},
        {"101", "布料仓", -1, "", 0, {}, {"输入操作员密码错误！"}, false},
        {"101", "布料仓", -1, "pw", 5, {Button::Cancel}, {stockAsk}, false},
        {"101", "布料仓", -1, "pw", 5, {Button::Ok, Button::Cancel}, {stockAsk, ask}, false},
        {"101", "布料仓", -1, "pw", 5, {Button::Ok, Button::Ok}, {stockAsk, ask}, true},
        {"652", "布料仓", -1, "pw", 0, {Button::Cancel}, {ask}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.op, c.store).arg(c.configs).arg(c.password).toStdString());
        for (const char* t : {"material", "directions", "mdirections", "configs"}) con().execRaw(QString("DELETE FROM %1").arg(t));
        addMaterial({"0000000001", "A", "甲", c.store, c.stock});
        addMaterial({"0000000002", "B", "乙", "布料仓"});
        con().execRaw("INSERT INTO mdirections (intno, productid, materialid) VALUES ('1', '0000000001', '0000000002'), "
                      "('2', '0000000002', '0000000001'), ('3', '0000000002', '0000000002')");
        con().execRaw("INSERT INTO directions (intno, productid, materialid) VALUES ('1', 'P1', '0000000001'), "
                      "('2', 'P1', '0000000002')");
        if (c.configs >= 0)
            con().exec("INSERT INTO configs (bh, intno, name, szbj) VALUES (:p1, '1', :p2, :p3)",
                       {{"p1", c.op}, {"p2", c.store}, {"p3", c.configs == 1}});
        loginAs(c.op);
        openAt("0000000001");
        kit::ui::ScriptedPrompter p;
        p.answerText(QString(c.password));
        for (Button b : c.answers) p.answer(b);
        Materials m(dm());
        EXPECT_EQ(m.removeCurrent(), c.deleted);
        ASSERT_GE(p.records.size(), 1);
        EXPECT_EQ(p.records[0].kind, kit::ui::PromptRecord::Kind::Password);
        EXPECT_EQ(p.records[0].caption, "提示信息");
        QStringList after;
        for (int i = 1; i < p.records.size(); ++i) after << p.records[i].text;
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(count("SELECT COUNT(*) FROM material WHERE intno='0000000001'"), c.deleted ? 0 : 1);
        // Its own formula and the formula rows that use it go with it; the rest stays.
        EXPECT_EQ(count("SELECT COUNT(*) FROM mdirections"), c.deleted ? 1 : 3);
        EXPECT_EQ(count("SELECT COUNT(*) FROM directions"), c.deleted ? 1 : 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM material"), c.deleted ? 1 : 2);
    }
}

TEST_F(MaterialsTest, DeleteOnAnEmptyListStopsSilently) {
    Materials m(dm());
    m.search("编号", "", "");
    kit::ui::ScriptedPrompter p;
    p.answerText(QString("pw"));
    EXPECT_FALSE(m.removeCurrent());
    EXPECT_EQ(p.records.size(), 1);   // the password prompt only
}

// ------------------------------------------------------------------ picker write-back

class PickTest : public MaterialsTest {
protected:
    void SetUp() override {
        MaterialsTest::SetUp();
        addMaterial({"0000000007", "M-7", "齿轮", "五金仓"});
        con().execRaw("UPDATE material SET spec='20mm', unit='只', price=3.25, quantityp=12, sl_j=4, sl_s=3 "
                      "WHERE intno='0000000007'");
        addMaterial({"0000000008", "M-8", "弹簧", "五金仓"});
        con().execRaw("UPDATE material SET price=1.5, quantityp=30, sl_j=0, sl_s=7 WHERE intno='0000000008'");
    }
    // A line of the purchase receipt lines with values that a pick overwrites or leaves.
    void openLine() {
        con().execRaw("DELETE FROM in_mdetail");
        con().execRaw("INSERT INTO in_mdetail (intno, mainintno, sphh, sl, js, ss, sl_j, dj_w, amount) "
                      "VALUES ('0000000001', 'H1', 'old', 9, 9, 9, 77, 9, 123)");
        kit::db::Dataset& d = *dm().AQoutdetail;
        d.close();
        d.setSql("SELECT * from in_mdetail where mainintno=:p1");
        d.setParam("p1", "H1");
        d.open();
    }
    QVariant line(const char* column) {
        return con().scalar(QString("SELECT %1 FROM in_mdetail WHERE intno='0000000001'").arg(column));
    }
};

TEST_F(PickTest, EachMaterialCallerCodeWritesTheCurrentLine) {
    for (int code : {3, 4, 7, 8, 13, 14, 17, 18, 19, 20, 35}) {
        for (const char* mat : {"0000000007", "0000000008"}) {
            SCOPED_TRACE(QString("%1 %2").arg(code).arg(mat).toStdString());
            openLine();
            openAt(mat);
            ASSERT_TRUE(Materials(dm()).writePick(code));
            const bool seven = QString(mat) == "0000000007";
            EXPECT_EQ(line("spintno").toString(), mat);
            EXPECT_EQ(line("sphh").toString(), seven ? "M-7" : "M-8");
            EXPECT_EQ(line("spmc").toString(), seven ? "齿轮" : "弹簧");
            EXPECT_EQ(line("spec").toString(), seven ? "20mm" : "S1");
            EXPECT_EQ(line("unit").toString(), seven ? "只" : "个");
            EXPECT_EQ(line("djh").toString(), "五金仓");
            EXPECT_DOUBLE_EQ(line("dj_n").toDouble(), seven ? 3.25 : 1.5);
            EXPECT_DOUBLE_EQ(line("dj_w").toDouble(), 0);
            EXPECT_DOUBLE_EQ(line("ss").toDouble(), 0);
            EXPECT_DOUBLE_EQ(line("js").toDouble(), 0);
            EXPECT_DOUBLE_EQ(line("sl").toDouble(), 1);
            EXPECT_DOUBLE_EQ(line("amount").toDouble(), 123);   // not a pick's column
            // Outsourcing receipts of a material with moulds take moulds per jin and pieces per mould.
            if (code == 19 && seven) {
                EXPECT_DOUBLE_EQ(line("sl_j").toDouble(), 4);
                EXPECT_DOUBLE_EQ(line("sl_s").toDouble(), 3);
            } else {
                EXPECT_DOUBLE_EQ(line("sl_j").toDouble(), 77);
                EXPECT_DOUBLE_EQ(line("sl_s").toDouble(), seven ? 12 : 30);
            }
        }
    }
}

TEST_F(PickTest, OtherCodesWriteNothing) {
    for (int code : {0, 1, 2, 5, 10, 21, 36, 99}) {
        SCOPED_TRACE(code);
        openLine();
        openAt("0000000007");
        EXPECT_FALSE(Materials(dm()).writePick(code));
        EXPECT_EQ(line("sphh").toString(), "old");
    }
}

TEST_F(PickTest, FormulaCallerWritesTheFormulaRowAndMarksTheProduct) {
    con().execRaw("INSERT INTO product (intno, sphh, spmc, phbj) VALUES ('0000000001', 'P-1', '玩具车', 0)");
    con().execRaw("INSERT INTO directions (intno, productid, quantity) VALUES ('0000000005', '0000000001', 0)");
    dm().Aqproduct->open();
    app::state().currentKey = "0000000001";
    kit::db::Dataset& f = *dm().AQdirections;
    f.close();
    f.setSql("select * from directions\nwhere productid=:p1 \norder by intno ");
    f.setParam("p1", "0000000001");
    f.open();
    openAt("0000000007");
    ASSERT_TRUE(Materials(dm()).writePick(9));
    QSqlQuery q = con().exec("SELECT materialid, id, materialname, spec, unit, price, storename, quantityp, quantity "
                             "FROM directions WHERE intno='0000000005'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "0000000007");
    EXPECT_EQ(q.value(1).toString(), "M-7");
    EXPECT_EQ(q.value(2).toString(), "齿轮");
    EXPECT_EQ(q.value(3).toString(), "20mm");
    EXPECT_EQ(q.value(4).toString(), "只");
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 3.25);
    EXPECT_EQ(q.value(6).toString(), "五金仓");
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 12);
    EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 1);
    EXPECT_EQ(count("SELECT phbj FROM product WHERE intno='0000000001'"), 1);
}

// The import of the marked materials into the product formula (caller 9): the first one into
// the current formula row, filled or not, each further one into a new row, ending with one
// empty row; the marks stay. Opened for another caller the list imports nothing.
TEST_F(PickTest, ImportOfMarkedMaterialsIntoTheFormula) {
    con().execRaw("INSERT INTO product (intno, sphh, spmc) VALUES ('0000000001', 'P-1', '玩具车')");
    con().execRaw("UPDATE material SET szbj=1, stime='2026-01-02 00:00:00' WHERE intno='0000000008'");
    con().execRaw("UPDATE material SET szbj=1, stime='2026-01-03 00:00:00' WHERE intno='0000000007'");
    struct Case {
        const char* what;
        const char* current;   // the current formula row: "" an empty one, "filled", or none
        int caller;
        QStringList rows;      // intno|materialid|materialname|quantity afterwards
    } const cases[] = {
        {"empty current row", "", 9,
         {"0000000004|0000000044|旧料|3", "0000000005|0000000008|弹簧|1", "0000000006|0000000007|齿轮|1", "0000000007|||0"}},
        {"filled current row", "filled", 9,
         {"0000000004|0000000044|旧料|3", "0000000005|0000000008|弹簧|1", "0000000006|0000000007|齿轮|1", "0000000007|||0"}},
        {"empty formula", nullptr, 9,
         {"0000000001|0000000008|弹簧|1", "0000000002|0000000007|齿轮|1", "0000000003|||0"}},
        {"outside caller 9", "filled", 3, {"0000000004|0000000044|旧料|3", "0000000005|0000000099|在用|2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        con().execRaw("DELETE FROM directions");
        con().execRaw("UPDATE product SET phbj=0");
        if (c.current) {
            con().execRaw("INSERT INTO directions (intno, productid, materialid, materialname, quantity) "
                          "VALUES ('0000000004', '0000000001', '0000000044', '旧料', 3)");
            if (QString(c.current) == "filled")
                con().execRaw("INSERT INTO directions (intno, productid, materialid, materialname, quantity) "
                              "VALUES ('0000000005', '0000000001', '0000000099', '在用', 2)");
            else
                con().execRaw("INSERT INTO directions (intno, productid) VALUES ('0000000005', '0000000001')");
        }
        dm().Aqproduct->close();
        dm().Aqproduct->open();
        app::state().currentKey = "0000000001";
        app::state().pickerCaller = c.caller;
        kit::db::Dataset& f = *dm().AQdirections;
        f.close();
        kit::ui::ScriptedPrompter p;
        EXPECT_FALSE(masterdata::importMarkedIntoFormula(dm()));
        EXPECT_EQ(p.texts(), QStringList({"配方单没有打开,不能导入配方单!"}));
        f.setSql("select * from directions\nwhere productid=:p1 \norder by intno ");
        f.setParam("p1", "0000000001");
        f.open();
        if (c.current) { ASSERT_TRUE(f.locate("intno", "0000000005")); }
        p.clear();
        EXPECT_TRUE(masterdata::importMarkedIntoFormula(dm()));
        EXPECT_TRUE(p.texts().isEmpty());
        QSqlQuery q = con().exec("SELECT intno, materialid, materialname, quantity FROM directions ORDER BY intno");
        QStringList rows;
        while (q.next()) rows << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString() + "|" + q.value(3).toString();
        EXPECT_EQ(rows, c.rows);
        // An imported row carries every column of the material it took.
        if (c.caller == 9) {
            EXPECT_TRUE(fabtest::rowHolds(con(), "directions", "materialname='齿轮'", {},
                                          {{"productid", "0000000001"}, {"materialid", "0000000007"}, {"id", "M-7"},
                                           {"materialname", "齿轮"}, {"spec", "20mm"}, {"unit", "只"}, {"price", 3.25},
                                           {"storename", "五金仓"}, {"quantityp", 12}, {"quantity", 1}}));
        }
        EXPECT_EQ(count("SELECT phbj FROM product"), c.caller == 9 ? 1 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM material WHERE szbj=1"), 2);   // the marks stay
    }
}

// The list's "将选择导入配方库": done, the list resets the caller and closes, also when it
// was opened for another caller; refused, it stays open with the caller as it was.
TEST_F(PickTest, ImportClosesTheListAndResetsTheCaller) {
    con().execRaw("UPDATE material SET szbj=1, stime='2026-01-02 00:00:00' WHERE intno='0000000008'");
    for (int caller : {9, 3}) {
        SCOPED_TRACE(caller);
        con().execRaw("DELETE FROM directions");
        app::state().pickerCaller = caller;
        app::state().currentKey = "0000000001";
        dm().AQdirections->close();
        dm().AQmaterial->open();
        auto* w = new masterdata::TFrmaterial(dm());
        w->show();
        QPointer<masterdata::TFrmaterial> guard(w);
        kit::ui::ScriptedPrompter p;
        w->N4->trigger();
        EXPECT_EQ(p.texts(), QStringList({"配方单没有打开,不能导入配方单!"}));
        EXPECT_EQ(app::state().pickerCaller, caller);
        EXPECT_TRUE(w->isVisible());
        dm().AQdirections->setSql("select * from directions\nwhere productid=:p1 \norder by intno ");
        dm().AQdirections->setParam("p1", "0000000001");
        dm().AQdirections->open();
        w->N4->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(app::state().pickerCaller, 0);
        EXPECT_TRUE(guard.isNull() || !guard->isVisible());
        EXPECT_EQ(count("SELECT count(*) FROM directions WHERE materialid='0000000008'"), caller == 9 ? 1 : 0);
        delete guard.data();
    }
}

TEST_F(PickTest, ImportRefusesMoreThanTwoHundred) {
    for (int n : {200, 201}) {
        SCOPED_TRACE(n);
        con().execRaw("DELETE FROM material");
        con().execRaw("DELETE FROM directions");
        for (int i = 1; i <= n; ++i)
            con().exec("INSERT INTO material (intno, id, name, szbj, stime) VALUES (:p1, :p1, :p1, 1, '2026-01-01 00:00:00')",
                       {{"p1", masterdata::padKey(i, 10)}});
        app::state().currentKey = "0000000001";
        app::state().pickerCaller = 9;
        kit::db::Dataset& f = *dm().AQdirections;
        f.close();
        f.setSql("select * from directions\nwhere productid=:p1 \norder by intno ");
        f.setParam("p1", "0000000001");
        f.open();
        kit::ui::ScriptedPrompter p;
        EXPECT_EQ(masterdata::importMarkedIntoFormula(dm()), n == 200);
        EXPECT_EQ(p.texts(), n == 200 ? QStringList() : QStringList({"选择导入记录太多,不能导入!"}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM directions"), n == 200 ? 201 : 0);
    }
}

// ------------------------------------------------------------------ the list window

TEST_F(PickTest, PickerWindowWritesIntoItsCallerAndEnablesIt) {
    QWidget mainWindow;
    mainWindow.show();
    QWidget caller;
    caller.show();
    openLine();
    dm().AQmaterial->close();
    dm().AQmaterial->setSql("SELECT * from material where storename=:p1");   // the caller narrows the list
    dm().AQmaterial->setParam("p1", "五金仓");
    QPointer<masterdata::TFrmaterial> list = masterdata::TFrmaterial::openPicker(dm(), &caller, 4);
    EXPECT_FALSE(caller.isEnabled());
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(dm().AQmaterial->sql(), "SELECT * from material where storename=:p1");   // a picker keeps the caller's list
    ASSERT_TRUE(dm().AQmaterial->locate("intno", "0000000008"));
    emit list->DBGrid1->gridDoubleClicked();   // the material list picks by double click
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(line("sphh").toString(), "M-8");
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_TRUE(caller.isEnabled());
}

TEST_F(PickTest, APickAfterTheCallerClosedWritesNothing) {
    openLine();
    {
        // The caller is closed (hidden) while the list is still open.
        auto* caller = new QWidget;
        caller->show();
        QPointer<masterdata::TFrmaterial> list = masterdata::TFrmaterial::openPicker(dm(), caller, 3);
        caller->hide();
        ASSERT_TRUE(dm().AQmaterial->locate("intno", "0000000007"));
        list->select();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(list.isNull());
        EXPECT_EQ(line("sphh").toString(), "old");
        delete caller;
    }
    {
        // A caller that is freed takes its picker with it.
        auto* caller = new QWidget;
        caller->show();
        QPointer<masterdata::TFrmaterial> list = masterdata::TFrmaterial::openPicker(dm(), caller, 3);
        delete caller;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(list.isNull());
        EXPECT_EQ(line("sphh").toString(), "old");
    }
}

TEST_F(PickTest, SelectWithoutCallerDoesNothing) {
    QWidget mainWindow;
    mainWindow.show();
    app::state().pickerCaller = 0;
    openLine();
    auto* list = new masterdata::TFrmaterial(dm());
    list->setOpener(&mainWindow);
    QPointer<masterdata::TFrmaterial> guard(list);
    kit::ui::openModeless(&mainWindow, list);
    ASSERT_TRUE(dm().AQmaterial->isOpen());
    list->select();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(line("sphh").toString(), "old");
    EXPECT_FALSE(mainWindow.isEnabled());
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(dm().AQmaterial->isOpen());
}

TEST_F(MaterialsTest, ListWindowCaptionsColumnsAndRights) {
    addMaterial({"0000000001", "A", "甲", "五金仓"});
    addMaterial({"0000000002", "B", "乙", "布料仓"});
    con().execRaw("UPDATE material SET szbj=1 WHERE intno='0000000002'");
    using Case = fabtest::ListRightsCase;
    const QList<Case> cases = {
        {"652", true, true, {}, true, true, true},
        {"652", false, false, {4}, true, true, false},
        {"102", true, true, {}, false, true, true},                          // permit2 off
        {"103", true, true, {4, 5, 6, 7, 8, 12, 13, 14, 15}, true, false, true},   // permit3 off
    };
    addOperator("102", "pw", true, true, false, true);
    addOperator("103", "pw", true, true, true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        con().exec("UPDATE config SET zwbj=:p1, probj=:p2", {{"p1", c.zwbj}, {"p2", c.probj}});
        loginAs(c.op);
        app::state().pickerCaller = 0;
        masterdata::TFrmaterial w(dm());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(w.windowTitle(), "材料配件库");
        EXPECT_EQ(w.StatusBar1->text(), "若要选取原料信息到某单据，单击“选中”或双击某行即可。");
        QStringList captions;
        for (QAction* a : w.ToolBar1->actions())
            if (auto* b = qobject_cast<QToolButton*>(w.ToolBar1->widgetForAction(a))) captions << b->text();
        EXPECT_EQ(captions, QStringList({"  添加  ", "修改", "删除", "月结表", "年结表", "打印", "查找", "配方", "返回"}));
        QStringList options;
        for (int i = 0; i < w.ComboBox1->count(); ++i) options << w.ComboBox1->itemText(i);
        EXPECT_EQ(options, QStringList({"编号", "名称", "仓库"}));
        EXPECT_EQ(w.ComboBox1->currentText(), "编号");
        w.formShow();
        EXPECT_TRUE(dm().AQmaterial->isOpen());
        EXPECT_EQ(column(*dm().AQmaterial, "id"), QStringList({"A", "B"}));   // by name: 甲 (jia) before 乙 (yi)
        QList<int> hidden;
        for (int i = 0; i < 18; ++i)
            if (w.DBGrid1->isColumnHidden(i)) hidden << i;
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(w.tool("ToolButton1")->isEnabled(), c.canChange);
        EXPECT_EQ(w.tool("ToolButton3")->isEnabled(), c.canChange);
        EXPECT_EQ(w.tool("ToolButton7")->isEnabled(), c.canPrint);
        EXPECT_EQ(w.tool("ToolButton10")->isEnabled(), c.canPrint);
        EXPECT_EQ(w.N3->isVisible(), c.formula);
        EXPECT_EQ(w.N4->isVisible(), c.formula);
        EXPECT_FALSE(w.N11->isVisible());
        // Marked rows are drawn blue.
        auto* model = w.DBGrid1->datasetModel();
        EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), "库存数量");
        EXPECT_NE(model->data(model->index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        EXPECT_EQ(model->data(model->index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    }
}

TEST_F(MaterialsTest, ListWithoutViewRightCloses) {
    addOperator("104", "pw", true, false, true, true);
    loginAs("104");
    kit::ui::ScriptedPrompter p;
    masterdata::TFrmaterial w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_THROW(w.formShow(), kit::Abort);
    EXPECT_EQ(p.texts(), QStringList({"该用户无查看权限！"}));
}

TEST_F(MaterialsTest, ListWindowSearchMarksAndWarehouseBox) {
    con().execRaw("DELETE FROM store");
    con().execRaw("INSERT INTO store (intno, id, name) VALUES ('1', '01', ' 五金仓 '), ('2', '02', '布料仓')");
    addMaterial({"0000000001", "A", "甲", "五金仓"});
    addMaterial({"0000000002", "B", "乙", "布料仓"});
    masterdata::TFrmaterial w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.formShow();
    QStringList stores;
    for (int i = 0; i < w.ComboBox2->count(); ++i) stores << w.ComboBox2->itemText(i);
    EXPECT_EQ(stores, QStringList({"五金仓", "布料仓"}));
    w.ComboBox1->setCurrentText("仓库");
    EXPECT_TRUE(w.Edit1->isHidden());
    EXPECT_FALSE(w.ComboBox2->isHidden());
    w.ComboBox2->setCurrentText("布料仓");
    w.search();
    EXPECT_EQ(column(*dm().AQmaterial, "id"), QStringList({"B"}));
    w.ComboBox1->setCurrentText("名称");
    EXPECT_TRUE(w.ComboBox2->isHidden());
    EXPECT_EQ(w.ComboBox2->currentText(), "");
    w.Edit1->setText("甲");
    w.search();
    EXPECT_EQ(column(*dm().AQmaterial, "id"), QStringList({"A"}));
    dm().AQmaterial->first();
    w.markClick();
    EXPECT_EQ(count("SELECT szbj FROM material WHERE intno='0000000001'"), 1);
    // 添加 and 修改 are refused while the list serves the product formula editor.
    app::state().pickerCaller = 9;
    kit::ui::ScriptedPrompter p;
    EXPECT_EQ(w.addClick(), nullptr);
    EXPECT_EQ(p.texts(), QStringList({"选择配方状态不能执行该操作！"}));
    app::state().formulaMode = 7;
    p.clear();
    w.formulaClick();
    EXPECT_EQ(p.texts(), QStringList({"从产品配方库到材料库,不能再进入配方库！"}));
}

} // namespace

namespace {

TEST_F(MaterialsTest, MenuOpenerShowsTheListOverTheMainWindow) {
    app::OpenerRegistry::clear();
    masterdata::registerMaterialWindows();
    EXPECT_TRUE(app::OpenerRegistry::available("M22"));
    addMaterial({"0000000001", "A", "甲", "五金仓"});
    QWidget mainWindow;
    mainWindow.show();
    app::state().pickerCaller = 5;
    QPointer<QWidget> w = app::runOpener("M22", &mainWindow);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "TFrmaterial");
    EXPECT_EQ(w->windowTitle(), "材料配件库");
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_EQ(dm().AQmaterial->sql(), "SELECT * from material\norder by namekey,id");   // the first search ran
    EXPECT_EQ(dm().AQmaterial->recordCount(), 1);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(mainWindow.isEnabled());
    app::OpenerRegistry::clear();
}

} // namespace

namespace {

TEST_F(MaterialsTest, SpaceInTheMarkColumnTogglesAndTheWheelMovesOneRow) {
    addMaterial({"0000000001", "A", "甲", "x"});
    addMaterial({"0000000002", "B", "乙", "x"});
    addMaterial({"0000000003", "C", "丙", "x"});
    masterdata::TFrmaterial w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.formShow();
    kit::db::Dataset& ds = *dm().AQmaterial;
    auto* model = w.DBGrid1->datasetModel();
    w.DBGrid1->setCurrentIndex(model->index(0, 0));
    const QString first = ds.fieldByName("intno").asString();
    QTest::keyClick(w.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(count(QString("SELECT szbj FROM material WHERE intno='%1'").arg(first)), 1);
    EXPECT_FALSE(con().scalar(QString("SELECT stime FROM material WHERE intno='%1'").arg(first)).isNull());
    // Space in another column changes nothing.
    w.DBGrid1->setCurrentIndex(model->index(0, 2));
    QTest::keyClick(w.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(count("SELECT COUNT(*) FROM material WHERE szbj=1"), 1);

    auto wheel = [&](int dy) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.DBGrid1->viewport(), &e);
    };
    EXPECT_EQ(ds.current(), 0);
    wheel(-120);
    EXPECT_EQ(ds.current(), 1);
    wheel(-120);
    EXPECT_EQ(ds.current(), 2);
    wheel(120);
    EXPECT_EQ(ds.current(), 1);
}

} // namespace
