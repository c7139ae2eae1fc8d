// The product edit window: the carton figures, the save with its duplicate checks in add and in
// modify mode, the picture, and the window's add, save, new and navigation.
#include "products_fixture.h"
#include "storedrow.h"

#include "kit/sys/Errors.h"
#include "kit/sys/Paths.h"
#include "kit/ui/Opener.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/frame/Pictures.h"
#include "masterdata/products/ProductEditor.h"
#include "masterdata/products/ProductWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using masterdata::ProductEditor;
using masterdata::ProductForm;
using masterdata::SaveBox;
using kit::ui::Button;

namespace {

// Writes a solid-colour JPEG of w×h pixels and returns the path so that it can be used inline; a
// failed save is only flagged, not fatal.
QString writeJpeg(const QString& path, int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    EXPECT_TRUE(img.save(path, "JPG"));
    return path;
}

class ProductEditorTest : public fabtest::ProductTest {
protected:
    // Starts from the editor's defaults and sets only code, name and warehouse, which is all a
    // save needs here.
    ProductForm filled(const QString& code, const QString& name) {
        ProductForm f;
        ProductEditor::addDefaults(f);
        f.sphh = code;
        f.spmc = name;
        f.storename = "成品仓";
        return f;
    }
    // Edit mode "F" with recordKey set is the modify state that the editor reads; "T" is the add
    // state.
    void modify(const QString& intno) {
        openAt(intno);
        app::state().recordEditMode = "F";
        app::state().recordKey = intno;
    }
    // The column and key are pasted into the SQL text, so this only suits fixed names and keys.
    QVariant value(const QString& intno, const char* column) {
        return con().scalar(QString("SELECT %1 FROM product WHERE intno='%2'").arg(column, intno));
    }
    kit::ui::ScriptedPrompter p;
};

TEST_F(ProductEditorTest, CartonFiguresWhenABoxIsLeft) {
    struct Case {
        const char *l, *w, *h;
        const char *volume, *cubicFeet;
        const char *wantL, *wantVolume, *wantCubicFeet;
    };
    // When all three sides are non-zero, the volume is l×w×h/1,000,000 and the cubic feet are
    // volume×35.32, both with 3 decimals. For example, 120×50×40 gives 0.240 and 8.477, and
    // 60×40×30 gives 0.072 and 2.543. A zero side leaves both texts unchanged.
    const Case cases[] = {
        {"120", "50", "40", "", "", "120", "0.240", "8.477"},
        {"60", "40", "30", "9", "9", "60", "0.072", "2.543"},
        // A box left empty becomes "0"; the volumes keep their text.
        {"", "50", "40", "0.240", "8.477", "0", "0.240", "8.477"},
        {"120", "0", "40", "1", "2", "120", "1", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l);
        ProductForm f;
        f.l = c.l;
        f.w = c.w;
        f.h = c.h;
        f.volume = c.volume;
        f.cubicFeet = c.cubicFeet;
        ProductEditor::leaveDimension(f);
        EXPECT_EQ(f.l, c.wantL);
        EXPECT_EQ(f.volume, c.wantVolume);
        EXPECT_EQ(f.cubicFeet, c.wantCubicFeet);
    }
    // The piece count is dozens×12 plus the extra pieces: 5 and 6 give 66, 2.5 alone gives 30, and
    // 1 and 0.5 give 12.5. Neither box is left empty afterwards.
    for (auto [dozens, extra, want] : {std::tuple{"5", "6", "66"}, std::tuple{"", "6", "6"}, std::tuple{"2.5", "", "30"},
                                       std::tuple{"1", "0.5", "12.5"}}) {
        ProductForm f;
        f.spds = dozens;
        f.spccxh = extra;
        ProductEditor::leaveDozens(f);
        EXPECT_EQ(f.sl_sw, want) << dozens << " " << extra;
        EXPECT_FALSE(f.spds.isEmpty());
        EXPECT_FALSE(f.spccxh.isEmpty());
    }
}

// fromCurrent shows weights and prices with 2 decimals: 12.345 becomes "12.35" and 10 becomes
// "10.00". The stored volume keeps its own text, "0.24". Cubic feet come from the dimensions with
// 3 decimals; when a side is 0 they come from the stored volume instead, with 2 decimals.
TEST_F(ProductEditorTest, FiguresShownForAProduct) {
    add({"0000000001", "A1", "车", 24, 3.456, 6.8, 5.2, 4, 10, 120, 50, 40, 0.24});
    add({"0000000002", "A2", "船", 0, 0, 0, 0, 0, 0, 120, 0, 40, 0.3});
    // These columns are outside what add() inserts, so they are set separately.
    con().execRaw("UPDATE product SET spmz=12.345, spzz=10, spds=5, spccxh='6', sl_sw=66, sl_s=30, bz='样品' WHERE intno='0000000001'");
    ProductEditor e(dm());
    modify("0000000001");
    ProductForm f = e.fromCurrent();
    EXPECT_EQ(f.sphh, "A1");
    EXPECT_EQ(f.l, "120");
    EXPECT_EQ(f.volume, "0.24");
    EXPECT_EQ(f.cubicFeet, "8.477");   // from the dimensions, 3 decimals
    EXPECT_EQ(f.spmz, "12.35");
    EXPECT_EQ(f.spzz, "10.00");
    EXPECT_EQ(f.dj_j, "3.46");
    EXPECT_EQ(f.dj_w, "6.80");
    EXPECT_EQ(f.sl_sw, "66");
    EXPECT_EQ(f.spccxh, "6");
    EXPECT_EQ(f.spds, "5");
    EXPECT_EQ(f.bz, "样品");
    modify("0000000002");
    f = e.fromCurrent();
    EXPECT_EQ(f.cubicFeet, "10.60");   // 0.3 × 35.32 from the stored volume, 2 decimals
    EXPECT_EQ(f.w, "0");
}

// Code duplicates match exactly, which is why A1 passes next to A12. In modify mode the code of
// another product is refused with a shorter text and nothing changes, while the product's own code
// is accepted. A code of only spaces counts as empty.
TEST_F(ProductEditorTest, DuplicateCodesOnAddAndOnModify) {
    add({"0000000001", "A12", "甲"});
    add({"0000000002", "B1", "乙"});
    // Add: A12 again is refused; A1 (a part of A12) is allowed; a code differing in case too.
    app::state().recordEditMode = "T";
    auto r = ProductEditor(dm()).save(filled("A12", "新"));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.focus, SaveBox::Code);
    EXPECT_EQ(p.texts(), QStringList({"该产品货号已存在,不能再录入！ "}));
    p.clear();
    EXPECT_TRUE(ProductEditor(dm()).save(filled("A1", "新")).saved);
    EXPECT_EQ(p.texts(), QStringList({"数据保存完毕！ "}));
    const QString added = app::state().recordKey;
    // A new key is the next number above the highest one, zero-padded to 10 digits: 0000000003
    // after two rows here, 0000000008 after 0000000007 below. A successful add also switches the
    // mode to "F".
    EXPECT_EQ(added, "0000000003");
    EXPECT_EQ(app::state().recordEditMode, "F");
    // Modify: the code of another product is refused with the shorter text; its own is fine.
    p.clear();
    modify("0000000002");
    r = ProductEditor(dm()).save(filled("A12", "乙"));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(p.texts(), QStringList({"该货号已存在,不能再录入！ "}));
    EXPECT_EQ(value("0000000002", "sphh").toString(), "B1");
    p.clear();
    EXPECT_TRUE(ProductEditor(dm()).save(filled("B1", "乙")).saved);
    EXPECT_EQ(p.texts(), QStringList({"数据保存完毕！ "}));   // its own name asks nothing
    // An empty code.
    p.clear();
    r = ProductEditor(dm()).save(filled("  ", "乙"));
    EXPECT_EQ(p.texts(), QStringList({"货号不能为空!"}));
    EXPECT_EQ(r.focus, SaveBox::Code);
}

// The name is compared trimmed, so " 玩具车 " matches. Cancel stops the save with the focus on the
// name and adds no row. Ok goes on to the save and its confirmation.
TEST_F(ProductEditorTest, NameOfAnotherProductAsksFirst) {
    add({"0000000001", "A1", "玩具车"});
    add({"0000000002", "A2", "积木"});
    const QString ask = "该产品名称已存在,是否要保存这次修改?";
    app::state().recordEditMode = "T";
    p.answer(Button::Cancel);
    auto r = ProductEditor(dm()).save(filled("A3", " 玩具车 "));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.focus, SaveBox::Name);
    EXPECT_EQ(p.texts(), QStringList({ask}));
    EXPECT_EQ(p.lastRecord().caption, "提示！");
    EXPECT_EQ(count("SELECT COUNT(*) FROM product"), 2);
    p.clear();
    modify("0000000002");
    p.answer(Button::Ok);
    EXPECT_TRUE(ProductEditor(dm()).save(filled("A2", "玩具车")).saved);
    EXPECT_EQ(p.texts(), QStringList({ask, "数据保存完毕！ "}));
    EXPECT_EQ(value("0000000002", "spmc").toString(), "玩具车");
}

// The typed volume 9.999 is ignored: sptj is stored from the dimensions (120×50×40 gives 0.24),
// and cubic feet are never stored. An add also leaves the szbj and phbj flags false.
TEST_F(ProductEditorTest, SaveWritesEveryBoxAndTheVolumeFromTheDimensions) {
    add({"0000000007", "OLD", "旧"});
    // Add: every box typed with a value of its own; the 体积 box is never saved.
    app::state().recordEditMode = "T";
    const ProductForm f = {.sphh = "TC-1", .storename = "成品仓", .spmc = "玩具车", .spbzxh = "彩盒", .spgg = "30x20x15",
                           .l = "120", .w = "50", .h = "40", .spnh = "4", .spds = "5", .spccxh = "6", .sl_sw = "66",
                           .sl_s = "60", .spmz = "12.5", .spzz = "10.25", .dj_j = "3", .dj_w = "6.8", .dj_n = "5.2",
                           .bz = "备", .volume = "9.999", .cubicFeet = "1", .sl_j = "12"};
    ASSERT_TRUE(ProductEditor(dm()).save(f).saved);
    const QString key = app::state().recordKey;
    EXPECT_EQ(key, "0000000008");
    const fabtest::StoredColumns added = {
        {"sphh", "TC-1"},    {"storename", "成品仓"}, {"spmc", "玩具车"}, {"spbzxh", "彩盒"}, {"spgg", "30x20x15"},
        {"l", 120},          {"w", 50},               {"h", 40},          {"sptj", 0.24},     {"spnh", 4},
        {"spds", 5},         {"spccxh", "6"},         {"sl_sw", 66},      {"sl_s", 60},       {"spmz", 12.5},
        {"spzz", 10.25},     {"dj_j", 3},             {"dj_w", 6.8},      {"dj_n", 5.2},      {"bz", "备"},
        {"sl_j", 12},        {"szbj", false},         {"phbj", false}};
    EXPECT_TRUE(fabtest::rowHolds(con(), "product", "intno=:k", {{"k", key}}, added));
    // The list shows every product and stands on the new one.
    EXPECT_EQ(dm().Aqproduct->sql(), "SELECT * from product ");
    EXPECT_EQ(dm().Aqproduct->fieldByName("intno").asString(), key);

    // Modify: every box changed; the number boxes left empty are saved as 0.
    app::state().recordEditMode = "F";
    ProductForm g = {.sphh = "TC-2", .storename = "样品仓", .spmc = "大玩具车", .spbzxh = "吸塑", .spgg = "40x30x20",
                     .l = "60", .w = "40", .h = "30", .spnh = "", .spds = "2", .spccxh = "", .sl_sw = "24", .sl_s = "",
                     .spmz = "8", .spzz = "", .dj_j = "3.5", .dj_w = "", .dj_n = "7", .bz = "改", .volume = "",
                     .cubicFeet = "", .sl_j = "6"};
    ASSERT_TRUE(ProductEditor(dm()).save(g).saved);
    const fabtest::StoredColumns modified = {
        {"sphh", "TC-2"},    {"storename", "样品仓"}, {"spmc", "大玩具车"}, {"spbzxh", "吸塑"}, {"spgg", "40x30x20"},
        {"l", 60},           {"w", 40},               {"h", 30},            {"sptj", 0.072},    {"spnh", 0},
        {"spds", 2},         {"spccxh", "0"},         {"sl_sw", 24},        {"sl_s", 0},        {"spmz", 8},
        {"spzz", 0},         {"dj_j", 3.5},           {"dj_w", 0},          {"dj_n", 7},        {"bz", "改"},
        {"sl_j", 6}};
    EXPECT_TRUE(fabtest::rowHolds(con(), "product", "intno=:k", {{"k", key}}, modified));
    EXPECT_EQ(count("SELECT COUNT(*) FROM product"), 2);

    // A number box that is no number stops the save before anything is written.
    g.dj_w = "1.2.3";
    g.spmc = "改";
    // The conversion error is thrown before any write, so the row still holds the values from the
    // modify save.
    EXPECT_THROW(ProductEditor(dm()).save(g), kit::ConvertError);
    EXPECT_TRUE(fabtest::rowHolds(con(), "product", "intno=:k", {{"k", key}}, modified));
}

// A picture is copied under the product code into the program's picture folder, and picture()
// reports whether that file exists. When the copy fails, the product is still saved, pictureFailed
// is set, and the failure message comes before the saved message.
TEST_F(ProductEditorTest, PicturesByCodeAndAFailedCopy) {
    const QString a = writeJpeg(path("a.jpg"), 40, 20, Qt::red);
    app::state().recordEditMode = "T";
    ASSERT_TRUE(ProductEditor(dm()).save(filled("P1", "甲"), a).saved);
    const QString file = QDir(kit::programPath("picture")).filePath("P1.jpg");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(ProductEditor::picture("P1"));
    EXPECT_FALSE(ProductEditor::picture("P9"));
    // A code that is no plain file name has no picture file: the copy fails, the product stays.
    p.clear();
    app::state().recordEditMode = "T";
    auto r = ProductEditor(dm()).save(filled("../P2", "乙"), a);
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.pictureFailed);
    EXPECT_EQ(p.texts(), QStringList({"保存图片失败，请检查选择图片、货号及系统设置中的图片\r保存位置是否正确,图片属性是否为非只读.",
                                      "数据保存完毕！ "}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM product WHERE sphh='../P2'"), 1);
    EXPECT_FALSE(QFile::exists(path("P2.jpg")));
}

// A full run through the edit window: it is opened from a modeless list over a main window, A1's
// picture is 910×345, and package names stored with spaces appear trimmed in ComboBox1.
TEST_F(ProductEditorTest, EditWindowAddsTwiceSavesOnceAndNavigates) {
    con().execRaw("INSERT INTO package (intno, name) VALUES ('0000000001', ' 彩盒 '), ('0000000002', '吸塑')");
    add({"0000000001", "A1", "车", 24, 3, 6.8, 5.2, 4, 10, 120, 50, 40, 0.24});
    writeJpeg(path("a1.jpg"), 910, 345, Qt::green);
    ASSERT_TRUE(masterdata::pictures::copyPictureFile(path("a1.jpg"), kit::programPath("picture"), "A1"));
    QWidget mainWindow;
    mainWindow.show();
    auto* list = new masterdata::TFrproduct(dm());
    list->setOpener(&mainWindow);
    kit::ui::openModeless(&mainWindow, list);

    // While the editor is open the list is disabled, and the editor stays on top.
    QPointer<QWidget> w = list->addClick();
    ASSERT_TRUE(w);
    auto* ed = static_cast<masterdata::Tfrproductedit*>(w.data());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(ed->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(ed->windowTitle(), "产品录入修改");
    EXPECT_EQ(ed->ComboBox2->currentText(), "成品仓");
    // Text boxes stop at their column's width: codes of 15, names of 40, remarks of 30.
    EXPECT_EQ(ed->Edit7->maxLength(), 15);
    EXPECT_EQ(ed->Edit8->maxLength(), 40);
    EXPECT_EQ(ed->Edit6->maxLength(), 30);
    EXPECT_EQ(ed->Edit7->text(), "");
    // Edit13 holds the piece count, which starts at "0" for a new product.
    EXPECT_EQ(ed->Edit13->text(), "0");
    EXPECT_TRUE(ed->Image1->isHidden());
    QStringList packs;
    for (int i = 0; i < ed->ComboBox1->count(); ++i) packs << ed->ComboBox1->itemText(i);
    EXPECT_EQ(packs, QStringList({"彩盒", "吸塑"}));

    // Typing and leaving the boxes computes the carton figures.
    ed->Edit7->setText("B2");
    ed->Edit8->setText("船");
    ed->Edit10->setText("120");
    ed->Edit23->setText("50");
    ed->Edit24->setText("40");
    ed->Edit11->setText("5");
    ed->Edit9->setText("6");
    {
        // Leaving the height box (Edit24) computes the volume and cubic feet, and leaving the
        // extra-pieces box (Edit9) computes the piece count: 5×12+6 = 66.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(ed->Edit24, &out);
        QCoreApplication::sendEvent(ed->Edit9, &out);
    }
    EXPECT_EQ(ed->Edit2->text(), "0.240");
    EXPECT_EQ(ed->Edit4->text(), "8.477");
    EXPECT_EQ(ed->Edit13->text(), "66");

    // Two saves in a row: one product, then modified.
    ed->Button1->click();
    ed->Edit8->setText("大船");
    ed->Button1->click();
    EXPECT_EQ(p.texts(), QStringList({"数据保存完毕！ ", "数据保存完毕！ "}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "product", "sphh='B2'", {},
                                  {{"spmc", "大船"}, {"storename", "成品仓"}, {"l", 120}, {"w", 50}, {"h", 40},
                                   {"sptj", 0.24}, {"spds", 5}, {"spccxh", "6"}, {"sl_sw", 66}}));

    // 新增 keeps packing, warehouse and cost price; with the copy box ticked every box but the code.
    ed->ComboBox1->setEditText("吸塑");
    ed->Edit3->setText("2.50");
    // Button2 (新增) clears the boxes back to add mode but keeps the packing, warehouse and Edit3.
    // With CheckBox2 ticked, it clears only the code.
    ed->Button2->click();
    EXPECT_EQ(app::state().recordEditMode, "T");
    EXPECT_EQ(ed->Edit7->text(), "");
    EXPECT_EQ(ed->Edit8->text(), "");
    EXPECT_EQ(ed->Edit10->text(), "0");
    EXPECT_EQ(ed->Edit13->text(), "0");
    EXPECT_EQ(ed->ComboBox1->currentText(), "吸塑");
    EXPECT_EQ(ed->Edit3->text(), "2.50");
    ed->Edit8->setText("飞机");
    ed->Edit10->setText("33");
    ed->CheckBox2->setChecked(true);
    ed->Button2->click();
    EXPECT_EQ(ed->Edit8->text(), "飞机");
    EXPECT_EQ(ed->Edit10->text(), "33");

    // Navigation: the first product (by code), its picture fitted into 455 x 345.
    ed->firstClick();
    EXPECT_EQ(app::state().recordEditMode, "F");
    EXPECT_EQ(ed->Edit7->text(), "A1");
    EXPECT_EQ(app::state().recordKey, "0000000001");
    EXPECT_FALSE(ed->Image1->isHidden());
    EXPECT_EQ(ed->Image1->geometry(), QRect(336, 76, 455, 173));
    ed->lastClick();
    EXPECT_EQ(ed->Edit7->text(), "B2");
    EXPECT_TRUE(ed->Image1->isHidden());   // no picture file

    ed->Button5->click();
    // Button5 closes the editor through a deferred delete; once it is gone the list is enabled
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(list->isEnabled());
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
