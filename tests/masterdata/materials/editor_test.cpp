// The material edit window: proposed codes, derived values, duplicate checks, the save and
// the pictures.
#include "storedrow.h"
#include "testenv.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/sys/Paths.h"
#include "kit/ui/Opener.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/materials/MaterialEditor.h"
#include "masterdata/materials/MaterialPicture.h"
#include "masterdata/materials/MaterialWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>

using masterdata::MaterialEditor;
using masterdata::MaterialForm;
namespace pictures = masterdata::pictures;
using kit::ui::Button;

namespace {

class EditorTest : public fabtest::AppTest {
protected:
    void TearDown() override {
        dm().AQmaterial->close();
        AppTest::TearDown();
    }
    void addMaterial(const char* intno, const char* id, const char* name, const char* store = "布料仓") {
        con().exec("INSERT INTO material (intno, id, name, storename) VALUES (:p1, :p2, :p3, :p4)",
                   {{"p1", intno}, {"p2", id}, {"p3", name}, {"p4", store}});
    }
    void openList() {
        dm().AQmaterial->close();
        dm().AQmaterial->setSql("SELECT * from material order by intno");
        dm().AQmaterial->open();
    }
    void modify(const char* intno) {
        openList();
        ASSERT_TRUE(dm().AQmaterial->locate("intno", intno));
        app::state().recordEditMode = "F";
        app::state().recordKey = intno;
    }
    MaterialForm filled(const QString& id, const QString& name) {
        MaterialForm f = MaterialEditor(dm()).addDefaults();
        f.id = id;
        f.name = name;
        f.storename = "布料仓";
        f.unit = "个";
        f.spec = "S";
        f.price = "1.5";
        return f;
    }
    int count(const QString& sql) { return con().scalar(sql).toInt(); }
};

TEST_F(EditorTest, ProposedCodeAndAddDefaults) {
    MaterialEditor e(dm());
    EXPECT_EQ(e.proposeCode(), "0000000001");
    addMaterial("0000000009", "X", "甲");
    addMaterial("0000000002", "Y", "乙");
    MaterialForm f = e.addDefaults();
    EXPECT_EQ(f.id, "0000000010");
    EXPECT_EQ(f.price, "0");
    EXPECT_EQ(f.quantityp, "1");
    EXPECT_EQ(f.weight, "0");
    EXPECT_EQ(f.quantity, "0");
    EXPECT_EQ(f.fitsl, "0");
    EXPECT_EQ(f.sl_j, "0");
    EXPECT_EQ(f.sl_s, "0");
    EXPECT_TRUE(f.name.isEmpty() && f.remark.isEmpty() && f.storename.isEmpty() && f.color.isEmpty());

    // 新增 keeps the combo boxes; with "新增时复制上一记录内容" every box but the code.
    MaterialForm g = filled("A", "甲");
    g.color = "红";
    g.remark = "r";
    MaterialForm keep = g;
    e.resetForNew(keep, true);
    EXPECT_EQ(keep.id, "0000000010");
    EXPECT_EQ(keep.name, "甲");
    EXPECT_EQ(keep.remark, "r");
    EXPECT_EQ(keep.price, "1.5");
    e.resetForNew(g, false);
    EXPECT_EQ(g.id, "0000000010");
    EXPECT_EQ(g.name, "");
    EXPECT_EQ(g.price, "0");
    EXPECT_EQ(g.storename, "布料仓");
    EXPECT_EQ(g.color, "红");

    con().execRaw("UPDATE material SET intno='12A' WHERE intno='0000000009'");
    EXPECT_THROW(e.proposeCode(), kit::ConvertError);
}

TEST_F(EditorTest, DerivedValues) {
    MaterialEditor e(dm());
    struct Case {
        const char *qp, *w, *q;
        const char *expQp, *expW, *expQ;
    };
    const Case cases[] = {
        {"4", "2.5", "7", "4", "2.5", "10.0"},
        {"0", "2.5", "7", "0", "2.5", "7"},   // 数量/斤 0 leaves 数量
        {"", "3", "7", "0", "3", "7"},
        {"4", "", "7", "4", "0", "7"},
    };
    for (const Case& c : cases) {
        MaterialForm f;
        f.quantityp = c.qp;
        f.weight = c.w;
        f.quantity = c.q;
        e.leaveQuantityPerJin(f);
        EXPECT_EQ(f.quantityp, c.expQp);
        EXPECT_EQ(f.weight, c.expW);
        EXPECT_EQ(f.quantity, c.expQ);
    }
    MaterialForm f;
    f.quantityp = "6";
    f.sl_j = "4";
    f.sl_s = "";
    e.leavePiecesPerMould(f);
    EXPECT_EQ(f.sl_s, "1.50");
    f.sl_j = "";
    f.sl_s = "9";
    e.leavePiecesPerMould(f);
    EXPECT_EQ(f.sl_j, "0");
    EXPECT_EQ(f.sl_s, "9");

    QString box;
    MaterialEditor::leaveNumber(box);
    EXPECT_EQ(box, "0");

    // The colour replaces a colour suffix (the colour shown before, or one of the colour list);
    // a name that holds "-" of its own keeps it whole.
    const QStringList colours = {"红", "蓝", "深蓝"};
    struct ColourCase {
        const char* name;
        const char* previous;
        const char* color;
        const char* want;
    };
    for (const ColourCase& c : {ColourCase{"扣子-蓝", "蓝", "红", "扣子-红"}, ColourCase{"扣子-蓝", "", "红", "扣子-红"},
                                ColourCase{"扣子", "", "红", "扣子-红"}, ColourCase{" 扣子 ", "", " 红 ", "扣子-红"},
                                ColourCase{"扣子-蓝", "", " ", "扣子-蓝"}, ColourCase{"M3-螺丝", "", "黑", "M3-螺丝-黑"},
                                ColourCase{"M3-螺丝-黑", "黑", "红", "M3-螺丝-红"}, ColourCase{"M3-螺丝-红", "红", "红", "M3-螺丝-红"},
                                ColourCase{"布-深蓝", "", "红", "布-红"}, ColourCase{"A-B-C", "", "红", "A-B-C-红"}}) {
        SCOPED_TRACE(c.name);
        MaterialForm g;
        g.name = c.name;
        g.color = c.color;
        MaterialEditor::leaveColor(g, c.previous, colours);
        EXPECT_EQ(g.name, c.want);
    }
}

TEST_F(EditorTest, DecimalsFollowTheOptionFormats) {
    EXPECT_EQ(masterdata::MaterialDecimals::of("0.00"), 2);
    EXPECT_EQ(masterdata::MaterialDecimals::of("0,.000"), 3);
    EXPECT_EQ(masterdata::MaterialDecimals::of("0."), 0);
    con().execRaw("UPDATE config SET priceformat='0,.000', qtypformat='0.0', weightformat='0.0000'");
    addMaterial("0000000001", "A", "甲");
    con().execRaw("UPDATE material SET price=1.23456, quantityp=2.25, weight=3, quantity=4, fitsl=5, sl_j=0.5, sl_s=1 "
                  "WHERE intno='0000000001'");
    modify("0000000001");
    MaterialEditor e(dm());
    MaterialForm f = e.fromCurrent();
    EXPECT_EQ(f.price, "1.235");
    EXPECT_EQ(f.quantityp, "2.3");
    EXPECT_EQ(f.weight, "3.0000");
    EXPECT_EQ(f.quantity, "4.0");
    EXPECT_EQ(f.fitsl, "5.0");
    EXPECT_EQ(f.sl_j, "0.5");
}

TEST_F(EditorTest, AddRefusesAnExistingCodeAndThenSavesAndModifies) {
    addMaterial("0000000001", "XA1X", "拉链");
    addMaterial("0000000002", "B1", "布");
    openList();
    kit::ui::ScriptedPrompter p;
    MaterialEditor e(dm());
    app::state().recordEditMode = "T";

    auto r = e.save(filled("B1", "新料"));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.focus, masterdata::MaterialBox::Code);
    EXPECT_EQ(p.texts(), QStringList({"该材料编号已存在,不能再录入！ "}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM material"), 2);

    p.clear();
    r = e.save(filled("  ", "新料"));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(p.texts(), QStringList({"编号不能为空!"}));

    // Codes that differ in letter case, or contain another code, are different codes. The
    // second add types every box, each with a value of its own.
    const MaterialForm a1 = {.id = "A1", .storename = "布料仓", .name = "料A1", .unit = "个", .spec = "S",
                             .quantity = "120", .weight = "6", .quantityp = "20", .color = "红", .price = "1.5",
                             .fitsl = "50", .sl_j = "4", .sl_s = "5", .remark = "新到"};
    for (const MaterialForm& f : {filled("b1", "料b1"), a1}) {
        p.clear();
        app::state().recordEditMode = "T";
        r = e.save(f);
        EXPECT_TRUE(r.saved) << f.id.toStdString();
        EXPECT_EQ(p.texts(), QStringList({"数据保存完毕！ "}));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM material"), 4);
    EXPECT_EQ(app::state().recordEditMode, "F");
    EXPECT_EQ(app::state().recordKey, "0000000004");
    EXPECT_EQ(dm().AQmaterial->fieldByName("intno").asString(), "0000000004");
    const fabtest::StoredColumns added = {
        {"id", "A1"},          {"name", "料A1"}, {"storename", "布料仓"}, {"unit", "个"},     {"spec", "S"},
        {"quantity", 120},     {"weight", 6},    {"quantityp", 20},       {"color", "红"},    {"price", 1.5},
        {"fitsl", 50},         {"sl_j", 4},      {"sl_s", 5},             {"remark", "新到"}, {"szbj", false}};
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "intno='0000000004'", {}, added));

    // A second save modifies the record just added: every box changed.
    p.clear();
    const MaterialForm again = {.id = "A1-2", .storename = "五金仓", .name = "料A1改", .unit = "包", .spec = "L",
                                .quantity = "80", .weight = "2", .quantityp = "40", .color = "蓝", .price = "2.25",
                                .fitsl = "60", .sl_j = "8", .sl_s = "2.5", .remark = "第二次"};
    r = e.save(again);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM material"), 4);
    const fabtest::StoredColumns modified = {
        {"id", "A1-2"},    {"name", "料A1改"}, {"storename", "五金仓"}, {"unit", "包"},       {"spec", "L"},
        {"quantity", 80},  {"weight", 2},      {"quantityp", 40},       {"color", "蓝"},      {"price", 2.25},
        {"fitsl", 60},     {"sl_j", 8},        {"sl_s", 2.5},           {"remark", "第二次"}};
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "intno='0000000004'", {}, modified));
}

TEST_F(EditorTest, AddAsksForARepeatedName) {
    addMaterial("0000000001", "A", "螺丝");
    openList();
    kit::ui::ScriptedPrompter p;
    MaterialEditor e(dm());
    app::state().recordEditMode = "T";
    p.answer(Button::Cancel);
    auto r = e.save(filled("B", "螺丝"));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.focus, masterdata::MaterialBox::Name);
    EXPECT_EQ(p.texts(), QStringList({"该名称已存在,是否要保存这次修改?"}));
    EXPECT_EQ(p.records[0].caption, "提示！");
    p.clear();
    p.answer(Button::Ok);
    EXPECT_TRUE(e.save(filled("B", "螺丝")).saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM material WHERE name='螺丝'"), 2);
}

TEST_F(EditorTest, ModifyChecksOtherRowsOnlyAndUpdatesTheFormulaRows) {
    addMaterial("0000000001", "A", "甲");
    addMaterial("0000000002", "B", "乙");
    // The formula rows carry the material as it was last saved.
    con().execRaw("INSERT INTO directions (intno, productid, materialid, id, materialname, spec, unit, price, quantityp, storename) "
                  "VALUES ('1', 'P', '0000000001', 'A', '旧甲', 's', 'u', 1, 7, '布料仓'), ('2', 'P', '0000000002', 'B', '乙', 's', 'u', 1, 7, 'x')");
    con().execRaw("INSERT INTO mdirections (intno, productid, materialid, id, materialname, price, quantityp) "
                  "VALUES ('1', '0000000002', '0000000001', 'A', '旧甲', 1, 7)");
    kit::ui::ScriptedPrompter p;
    MaterialEditor e(dm());
    modify("0000000001");

    // The code of another material is refused.
    auto r = e.save(filled("B", "甲"));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(p.texts(), QStringList({"该编号已存在,不能再录入！ "}));

    // Its own code and name: no question. Every other box changed.
    p.clear();
    const MaterialForm f = {.id = "A2", .storename = "五金仓", .name = "甲", .unit = "包", .spec = "新规格",
                            .quantity = "66", .weight = "2", .quantityp = "33", .color = "黑", .price = "9.5",
                            .fitsl = "12", .sl_j = "3", .sl_s = "11", .remark = "改过"};
    r = e.save(f);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(p.texts(), QStringList({"数据保存完毕！ "}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM material"), 2);
    const fabtest::StoredColumns material = {
        {"id", "A2"},     {"name", "甲"},  {"storename", "五金仓"}, {"unit", "包"},     {"spec", "新规格"},
        {"quantity", 66}, {"weight", 2},   {"quantityp", 33},       {"color", "黑"},    {"price", 9.5},
        {"fitsl", 12},    {"sl_j", 3},     {"sl_s", 11},            {"remark", "改过"}};
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "intno='0000000001'", {}, material));
    // The formula rows follow the name, model, unit and price; their code and pieces per jin stay.
    for (const char* t : {"directions", "mdirections"}) {
        EXPECT_TRUE(fabtest::rowHolds(con(), t, "materialid='0000000001'", {},
                                      {{"materialname", "甲"}, {"spec", "新规格"}, {"unit", "包"}, {"price", 9.5},
                                       {"id", "A"}, {"quantityp", 7}}));
    }
    EXPECT_TRUE(fabtest::rowHolds(con(), "directions", "materialid='0000000002'", {},
                                  {{"materialname", "乙"}, {"spec", "s"}, {"unit", "u"}, {"price", 1}}));

    // The name of another material asks.
    p.clear();
    p.answer(Button::Cancel);
    r = e.save(filled("A2", "乙"));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(p.texts(), QStringList({"该名称已存在,是否要保存这次修改?"}));
    EXPECT_EQ(con().scalar("SELECT name FROM material WHERE intno='0000000001'").toString(), "甲");
}

TEST_F(EditorTest, ASaveOverAMaterialAnotherWorkstationChangedWritesNothing) {
    addMaterial("0000000001", "A", "甲");
    modify("0000000001");
    kit::db::Connection other;   // another workstation posts a receipt of the material meanwhile
    other.open(con().path());
    other.execCount("UPDATE material SET quantity=25 WHERE intno='0000000001'");
    kit::ui::ScriptedPrompter p;
    try {
        MaterialEditor(dm()).save(filled("A", "甲改"));
        ADD_FAILURE() << "the save went over the other workstation's change";
    } catch (const kit::db::StaleRowError& e) {
        EXPECT_EQ(e.message(), "该记录已被其他工作站修改或删除，本次修改没有保存。已重新读取数据，请核对后再修改。");
    }
    EXPECT_TRUE(p.texts().isEmpty());   // no "数据保存完毕！"
    EXPECT_EQ(con().scalar("SELECT name || ' ' || quantity FROM material").toString(), "甲 25.0");
    // The list shows the row as it is now, and a second save goes through.
    EXPECT_DOUBLE_EQ(dm().AQmaterial->fieldByName("quantity").asFloat(), 25);
    EXPECT_TRUE(MaterialEditor(dm()).save(filled("A", "甲改")).saved);
    EXPECT_EQ(con().scalar("SELECT name FROM material").toString(), "甲改");
}

TEST_F(EditorTest, ANumberThatIsNoNumberStopsTheSaveBeforeAnyWrite) {
    addMaterial("0000000001", "A", "甲");
    modify("0000000001");
    kit::ui::ScriptedPrompter p;
    MaterialForm f = filled("A", "甲改");
    f.price = "1.2.3";
    EXPECT_THROW(MaterialEditor(dm()).save(f), kit::ConvertError);
    EXPECT_EQ(con().scalar("SELECT name FROM material WHERE intno='0000000001'").toString(), "甲");
    EXPECT_FALSE(dm().AQmaterial->isEditing());
}

TEST_F(EditorTest, WarehouseRightsOfTheSave) {
    addMaterial("0000000001", "A", "甲", "五金仓");
    loginAs("101");
    con().execRaw("INSERT INTO configs (bh, intno, name, szbj) VALUES ('101', '1', '五金仓', 0), ('101', '2', '布料仓', 1)");
    kit::ui::ScriptedPrompter p;
    MaterialEditor e(dm());
    // Modifying a material of a refused warehouse.
    modify("0000000001");
    EXPECT_FALSE(e.save(filled("A", "甲")).saved);
    EXPECT_EQ(p.texts(), QStringList({"该操作员无权操作其它仓库资料！"}));
    // An add into an allowed warehouse is not refused for the list's current row.
    p.clear();
    app::state().recordEditMode = "T";
    EXPECT_TRUE(e.save(filled("N", "新")).saved);
    EXPECT_EQ(p.texts(), QStringList({"数据保存完毕！ "}));
    // An add into a refused warehouse is.
    p.clear();
    app::state().recordEditMode = "T";
    MaterialForm f = filled("N2", "新2");
    f.storename = "五金仓";
    EXPECT_FALSE(e.save(f).saved);
    EXPECT_EQ(p.texts(), QStringList({"该操作员无权操作其它仓库资料！"}));
}

// ------------------------------------------------------------------ pictures

QString writeJpeg(const QString& path, int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    EXPECT_TRUE(img.save(path, "JPG"));
    return path;
}

TEST_F(EditorTest, PictureNamesTypesAndFit) {
    for (const char* ok : {"A1", "螺丝-01", " B2 ", "a.b"}) EXPECT_TRUE(pictures::materialPicturePath(ok)) << ok;
    for (const char* bad : {"../x", "a/b", "a\\b", "..", ".", "", "   ", "a:b", "a*b", "a?b", "a|b", "a<b", "a\"b"})
        EXPECT_FALSE(pictures::materialPicturePath(bad)) << bad;
    EXPECT_EQ(*pictures::materialPicturePath(" B2 "), QDir(kit::programPath("mpicture")).filePath("B2.jpg"));
    EXPECT_FALSE(pictures::pictureTypeRefusal("/x/a.jpg"));
    EXPECT_FALSE(pictures::pictureTypeRefusal("/x/a.BMP"));
    EXPECT_EQ(pictures::pictureTypeRefusal("/x/a.png").value_or(""), "PNG不是JPG或BMP图片");
    EXPECT_EQ(pictures::pictureTypeRefusal("/x/a.jpeg").value_or(""), "PEG不是JPG或BMP图片");
    EXPECT_EQ(pictures::fitPicture(QSize(672, 256)), QRect(440, 96, 336, 128));
    EXPECT_EQ(pictures::fitPicture(QSize(100, 200)), QRect(440, 96, 128, 256));
    EXPECT_EQ(pictures::fitPicture(QSize(336, 256)), QRect(440, 96, 336, 256));
}

TEST_F(EditorTest, PictureCopyThroughATemporaryFileAndNeverOntoItself) {
    const QString a = writeJpeg(path("a.jpg"), 40, 20, Qt::red);
    ASSERT_TRUE(pictures::copyMaterialPicture(a, "M1"));
    const QString dest = *pictures::materialPicturePath("M1");
    QFile f(a), g(dest);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly) && g.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), g.readAll());
    g.close();
    // Copying the picture onto itself keeps it.
    const qint64 size = QFileInfo(dest).size();
    EXPECT_TRUE(pictures::copyMaterialPicture(dest, "M1"));
    EXPECT_EQ(QFileInfo(dest).size(), size);
    auto img = pictures::loadMaterialPicture("M1");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->size(), QSize(40, 20));
    // A replacement overwrites; no temporary file stays behind.
    writeJpeg(path("b.jpg"), 10, 30, Qt::blue);
    EXPECT_TRUE(pictures::copyMaterialPicture(path("b.jpg"), " M1 "));
    EXPECT_EQ(pictures::loadMaterialPicture("M1")->size(), QSize(10, 30));
    EXPECT_EQ(QDir(kit::programPath("mpicture")).entryList(QDir::Files), QStringList({"M1.jpg"}));
    // A code that is no file name has no picture; a missing source fails.
    EXPECT_FALSE(pictures::copyMaterialPicture(a, "../M1"));
    EXPECT_FALSE(QFile::exists(path("M1.jpg")));
    EXPECT_FALSE(pictures::copyMaterialPicture(path("none.jpg"), "M2"));
    EXPECT_FALSE(pictures::loadMaterialPicture("M2"));
}

TEST_F(EditorTest, SaveCopiesThePictureAndReportsAFailedCopy) {
    const QString a = writeJpeg(path("a.jpg"), 40, 20, Qt::red);
    openList();
    kit::ui::ScriptedPrompter p;
    MaterialEditor e(dm());
    app::state().recordEditMode = "T";
    EXPECT_TRUE(e.save(filled("P1", "有图"), a).saved);
    EXPECT_TRUE(QFile::exists(*pictures::materialPicturePath("P1")));
    p.clear();
    app::state().recordEditMode = "T";
    auto r = e.save(filled("../P2", "坏码"), a);
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.pictureFailed);
    EXPECT_EQ(p.texts(), QStringList({"保存图片失败，请检查选择图片、货号及系统设置中的图片\r保存位置是否正确,图片属性是否为非只读.",
                                      "数据保存完毕！ "}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM material WHERE id='../P2'"), 1);
}

// ------------------------------------------------------------------ the window

TEST_F(EditorTest, EditWindowAddsModifiesAndNavigates) {
    con().execRaw("DELETE FROM store");
    con().execRaw("INSERT INTO store (intno, id, name) VALUES ('1', '01', '布料仓')");
    con().execRaw("INSERT INTO color (name) VALUES ('红')");
    addMaterial("0000000001", "A", "甲");
    addMaterial("0000000002", "B", "乙-蓝");
    con().execRaw("UPDATE material SET unit='个', spec='S', color='蓝', price=2.5, fitsl=30, sl_j=2, sl_s=1.5, remark='旧料' "
                  "WHERE intno='0000000002'");
    writeJpeg(path("b.jpg"), 80, 40, Qt::green);
    ASSERT_TRUE(pictures::copyMaterialPicture(path("b.jpg"), "B"));
    QWidget mainWindow;
    mainWindow.show();
    auto* list = new masterdata::TFrmaterial(dm());
    list->setOpener(&mainWindow);
    kit::ui::openModeless(&mainWindow, list);
    ASSERT_EQ(dm().AQmaterial->recordCount(), 2);
    kit::ui::ScriptedPrompter p;

    dm().AQmaterial->locate("intno", "0000000002");
    QPointer<QWidget> w = list->modifyClick();
    ASSERT_TRUE(w);
    auto* ed = static_cast<masterdata::Tfrmaterialedit*>(w.data());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(ed->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(ed->windowTitle(), "材料录入修改");
    EXPECT_EQ(ed->Edit1->text(), "B");
    EXPECT_EQ(ed->Edit2->text(), "乙-蓝");
    EXPECT_FALSE(ed->Image1->isHidden());
    EXPECT_EQ(ed->Image1->geometry(), QRect(440, 96, 336, 168));
    QStringList stores;
    for (int i = 0; i < ed->ComboBox1->count(); ++i) stores << ed->ComboBox1->itemText(i);
    EXPECT_EQ(stores, QStringList({"布料仓"}));

    // Choosing a colour replaces the colour the name carries; leaving 数量/斤 computes 数量.
    ed->ComboBox4->setEditText("红");
    ed->ComboBox4->setFocus();
    ed->Edit4->setText("4");
    ed->Edit5->setText("2.5");
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(ed->ComboBox4, &out);
        QCoreApplication::sendEvent(ed->Edit5, &out);
    }
    EXPECT_EQ(ed->Edit2->text(), "乙-红");
    EXPECT_EQ(ed->Edit6->text(), "10.0");
    ed->saveClick();
    EXPECT_EQ(p.texts(), QStringList({"数据保存完毕！ "}));
    // What the boxes were filled with goes back as it was; the changed boxes as changed.
    const fabtest::StoredColumns saved = {
        {"id", "B"},      {"name", "乙-红"}, {"storename", "布料仓"}, {"unit", "个"},       {"spec", "S"},
        {"quantity", 10}, {"weight", 2.5},   {"quantityp", 4},        {"color", "红"},      {"price", 2.5},
        {"fitsl", 30},    {"sl_j", 2},       {"sl_s", 1.5},           {"remark", "旧料"}};
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "intno='0000000002'", {}, saved));

    // Navigation: the first row (by name: 甲 before 乙), in modify mode, without a picture.
    ed->firstClick();
    EXPECT_EQ(ed->Edit1->text(), "A");
    EXPECT_EQ(app::state().recordKey, "0000000001");
    EXPECT_TRUE(ed->Image1->isHidden());

    // 新增 proposes the next code; a picture of another type is refused.
    ed->newClick();
    EXPECT_EQ(app::state().recordEditMode, "T");
    EXPECT_EQ(ed->Edit1->text(), "0000000003");
    p.clear();
    EXPECT_FALSE(ed->choosePicture(path("x.png")));
    EXPECT_EQ(p.texts(), QStringList({"PNG不是JPG或BMP图片"}));

    ed->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(list->isEnabled());
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mainWindow.isEnabled());
}

} // namespace
