// The carton forms as an operator uses them: an order typed box by box with its mark and
// pictures, saved and read back column by column; the receipt's order number entry; the
// viewers; the lists' finds; the carton ledger window.
#include "carton_fixture.h"

#include "../kit/ui/reported.h"
#include "kit/ui/BoxWidth.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/marks/MarkWindow.h"

#include <QDir>
#include <QPixmap>
#include <QToolButton>

using purchasing::CartonOrderForm;
using purchasing::CartonReceiptForm;

namespace {

// Every test here starts from one mark row with the code BEAR, whose front and inner picture paths
// point at two bitmaps made by bmp(); kit error reports go to uitest::record instead of a window,
// so a test reads the error texts through reported().
class CartonWindowTest : public fabtest::CartonTest {
protected:
    void SetUp() override {
        CartonTest::SetUp();
        // This row is what typing BEAR into Edit19 and the mark picker both load: its three texts
        // fill Memo2 to Memo4, and the red front and blue inner bitmaps give picturePath and
        // Image1 something to show.
        con().exec("INSERT INTO mark (intno, mark, rmark, lmark, nmark, rpicpath, npicpath) "
                   "VALUES ('0000000001', 'BEAR', 'BEAR FRONT', 'BEAR SIDE', 'BEAR INNER', :p1, :p2)",
                   {{"p1", bmp("front.bmp", Qt::red)}, {"p2", bmp("inner.bmp", Qt::blue)}});
        // Cleared before the handler is installed so that reports left by an earlier test never
        // show up in this one's reported().
        uitest::g_reported.clear();
        kit::setErrorHandler(uitest::record);
    }
    void TearDown() override {
        // SetUp is undone in reverse order: the handler goes back to none before the base fixture
        // tears down.
        kit::setErrorHandler(nullptr);
        CartonTest::TearDown();
    }
    // Only the message texts, in the order they were reported, so a test can compare them with one
    // QStringList.
    static QStringList reported() {
        QStringList out;
        for (const uitest::Reported& r : uitest::g_reported) out << r.message;
        return out;
    }
    // Types into a box as at the keyboard and presses Enter; answers where the focus went.
    QString type(QWidget* box, const QString& text) {
        // Focus and settle come before typing so the form's own focus handling, such as a lookup
        // on leaving the previous box, has run; selectAll makes the typed text replace what the
        // box holds, as when Edit6 is typed a second time after a refused number.
        box->setFocus();
        settle();
        auto* e = qobject_cast<QLineEdit*>(box);
        if (e) e->selectAll();
        // Keys for Latin text; Chinese text comes in as an input method commits it.
        bool latin = true;
        // A single character at or above 128 makes the whole text non-Latin; an empty text stays
        // Latin, so keyClicks types nothing and only Return is pressed. A non-Latin text for a box
        // that is no QLineEdit gets no text at all.
        for (QChar c : text) latin = latin && c.unicode() < 128;
        if (latin) QTest::keyClicks(box, text);
        else if (e) e->insert(text);
        // Return is what drives the form's Enter chain; the settle after it lets focus moves and
        // lookups finish before the focus widget is read. With no focus widget the answer is an
        // empty string.
        QTest::keyClick(box, Qt::Key_Return);
        settle();
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
};

// A new order form takes the first J number and today's dates, is typed box by box through its
// Enter chain, picks up a mark and a stored picture, and its save is then checked against every
// header and line column.
TEST_F(CartonWindowTest, OrderTypedBoxByBoxWithMarkAndPictureSavesEveryColumn) {
    CartonOrderForm* f = newForm<CartonOrderForm>("M3N");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "TFrboxdetail");
    EXPECT_EQ(f->windowTitle(), "纸箱订货明细单");
    const QString key = f->key();
    EXPECT_EQ(key, "2603J00001");
    EXPECT_EQ(f->edit("Edit18")->text(), key);
    // Both date boxes start at today's date in the kit's own date format, so the test compares
    // with formatDate rather than a fixed text.
    EXPECT_EQ(f->edit("Edit3")->text(), kit::db::Formats::formatDate(QDate::currentDate()));
    EXPECT_EQ(f->edit("MaskEdit1")->text(), kit::db::Formats::formatDate(QDate::currentDate()));
    EXPECT_EQ(f->edit("Edit11")->text(), "0");
    // Memo4 holds this two-line template until a mark's inner text replaces it; Memo5, the second
    // front text, starts hidden.
    EXPECT_EQ(f->memo("Memo4")->toPlainText(), "ITEM NO.:\nQTY :              PCS");
    EXPECT_TRUE(f->memo("Memo5")->isHidden());
    // Focus opens on the supplier code box, although the Enter chain below starts from Edit18.
    EXPECT_EQ(QApplication::focusWidget(), f->edit("Edit1"));

    // The Enter chain of the boxes, as typed.
    EXPECT_EQ(type(f->edit("Edit18"), ""), "Edit4");
    EXPECT_EQ(type(f->edit("Edit4"), "PO-7"), "Edit1");
    EXPECT_EQ(type(f->edit("Edit1"), "P01"), "Edit2");
    // Leaving Edit1 with P01 fills Edit2 from the supplier row, which is also why the header later
    // holds the name and the telephone 555.
    EXPECT_EQ(f->edit("Edit2")->text(), "宏达五金");   // the lookup on leaving the code box
    EXPECT_EQ(type(f->edit("Edit2"), ""), "Edit3");
    EXPECT_EQ(type(f->edit("Edit3"), "2026-03-02"), "MaskEdit1");
    EXPECT_EQ(type(f->edit("MaskEdit1"), "2026-03-20"), "Edit5");
    EXPECT_EQ(type(f->edit("Edit5"), "TY-001"), "Edit6");
    EXPECT_EQ(type(f->edit("Edit6"), "K=K"), "Edit7");
    EXPECT_EQ(type(f->edit("Edit7"), "B=B"), "Edit8");
    EXPECT_EQ(type(f->edit("Edit8"), "30*20*10"), "Edit9");
    // The trailing x never reaches the box, so Edit9 shows 60.5 and the save stores l=60.5.
    EXPECT_EQ(type(f->edit("Edit9"), "60.5x"), "Edit14");   // the number boxes take digits and "." only
    EXPECT_EQ(f->edit("Edit9")->text(), "60.5");
    EXPECT_EQ(type(f->edit("Edit14"), "40"), "Edit15");
    EXPECT_EQ(type(f->edit("Edit15"), "30"), "Edit13");
    EXPECT_EQ(type(f->edit("Edit13"), "12"), "Edit10");
    EXPECT_EQ(type(f->edit("Edit10"), "1.25"), "Edit11");
    EXPECT_EQ(type(f->edit("Edit11"), "1000"), "Edit12");
    // Leaving the quantity box computes the amount: 1.25 × 1000 = 1250, the value the save stores.
    EXPECT_EQ(f->edit("Edit12")->text(), "1250");   // price × quantity as the quantity box is left
    EXPECT_EQ(type(f->edit("Edit12"), ""), "Edit17");
    EXPECT_EQ(type(f->edit("Edit17"), "李四"), "Memo1");
    f->memo("Memo1")->insertPlainText("加急");
    // Up and Down move between the boxes.
    f->edit("Edit5")->setFocus();
    // Down goes to the next box of the chain and Up back to the previous one, here Edit5 to Edit6
    // and back.
    QTest::keyClick(f->edit("Edit5"), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f->edit("Edit6"));
    QTest::keyClick(f->edit("Edit6"), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f->edit("Edit5"));

    // The mark loads as its code is typed; a code no mark has clears the texts, the pictures stay.
    QTest::keyClicks(f->Edit19, "BEA");
    EXPECT_EQ(f->memo("Memo2")->toPlainText(), "");
    QTest::keyClicks(f->Edit19, "R");
    EXPECT_EQ(f->memo("Memo2")->toPlainText(), "BEAR FRONT");
    EXPECT_EQ(f->memo("Memo3")->toPlainText(), "BEAR SIDE");
    EXPECT_EQ(f->memo("Memo4")->toPlainText(), "BEAR INNER");
    EXPECT_EQ(f->picturePath(CartonOrderForm::Side::Front), path("front.bmp"));
    EXPECT_FALSE(f->Image1->pixmap().isNull());
    // Backspace leaves BEA again: the texts clear, but Image1 keeps the picture it already shows.
    QTest::keyClick(f->Edit19, Qt::Key_Backspace);
    EXPECT_EQ(f->memo("Memo3")->toPlainText(), "");
    EXPECT_FALSE(f->Image1->pixmap().isNull());
    QTest::keyClicks(f->Edit19, "R");
    // Return on the mark box jumps to Memo1, past the picture buttons.
    QTest::keyClick(f->Edit19, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->memo("Memo1"));

    // 添加图形: a picture not named BMP is refused, a cancelled dialog changes nothing, a BMP is
    // shown and stored by the save.
    prompts.clear();
    // answerText queues the path the picture dialog returns; a .jpg name is refused with a message
    // naming JPG, and DBImage1 stays hidden.
    prompts.answerText(path("photo.jpg"));
    f->Button7->click();
    EXPECT_EQ(prompts.texts(), QStringList({"JPG不是BMP图片"}));
    EXPECT_TRUE(f->DBImage1->isHidden());
    // This click is treated as a cancelled dialog: DBImage1 stays hidden and chosenPicture still
    // reports no front picture.
    f->Button7->click();   // cancelled
    EXPECT_TRUE(f->DBImage1->isHidden());
    EXPECT_FALSE(f->chosenPicture(CartonOrderForm::Side::Front));
    prompts.answerText(bmp("stored.bmp", Qt::green));
    f->Button7->click();
    settle();
    EXPECT_FALSE(f->DBImage1->isHidden());
    EXPECT_FALSE(f->DBImage1->pixmap().isNull());
    screenshot(f, "carton-order-entry");

    // Memo5 is hidden on the entry form, but its text is still saved into rmark5.
    f->memo("Memo5")->setPlainText("SECOND");   // the hidden second front text
    f->button("Button4")->click();   // 保存
    settle();
    // The stored picture's bytes are read from disk to compare with rpic; npic stays null because
    // only the front picture was chosen.
    QFile stored(path("stored.bmp"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray picture = stored.readAll();
    EXPECT_EQ(con().scalar("SELECT rpic FROM boxdetail WHERE mainintno=:p1", {{"p1", key}}).toByteArray(), picture);
    EXPECT_TRUE(con().scalar("SELECT npic FROM boxdetail WHERE mainintno=:p1", {{"p1", key}}).isNull());
    // The save writes the code into both customerintno and customerid, copies the quantity 1000
    // into hjsl, and leaves pass false because saving is not posting.
    EXPECT_TRUE(fabtest::rowHolds(con(), "boxlist", "intno=:p1", {{"p1", key}},
                                  {{"billdate", QDate(2026, 3, 2)}, {"outdate", QDate(2026, 3, 20)}, {"customerintno", "P01"},
                                   {"customerid", "P01"}, {"customername", "宏达五金"}, {"tel", "555"}, {"hjsl", 1000},
                                   {"employeename", "李四"}, {"pass", false}}));
    // Line columns as the boxes map them: Edit6 and Edit7 into boxmt_n and boxmt_w, Edit8 into
    // spgg, the sizes into l, w and h, Edit13 into spnh. The mark texts and picture paths come
    // from the mark row, not from the picture chosen with Button7.
    EXPECT_TRUE(fabtest::rowHolds(con(), "boxdetail", "mainintno=:p1", {{"p1", key}},
                                  {{"spmc", "纸箱订货单"}, {"djh", "PO-7"}, {"sphh", "TY-001"}, {"boxmt_n", "K=K"}, {"boxmt_w", "B=B"},
                                   {"spgg", "30*20*10"}, {"l", 60.5}, {"w", 40}, {"h", 30}, {"spnh", 12}, {"dj_n", 1.25}, {"sl", 1000},
                                   {"amount", 1250}, {"customer", "宏达五金"}, {"remark", "加急"}, {"rmark", "BEAR FRONT"},
                                   {"rmark5", "SECOND"}, {"lmark", "BEAR SIDE"}, {"nmark", "BEAR INNER"},
                                   {"rpicpath", path("front.bmp")}, {"npicpath", path("inner.bmp")}, {"pass", false}}));

    // 清除图片 empties the stored picture at once.
    f->Button5->click();
    EXPECT_TRUE(con().scalar("SELECT rpic FROM boxdetail WHERE mainintno=:p1", {{"p1", key}}).isNull());
    f->button("Button3")->click();   // 返回
    settle();
    // 返回 closes the form, so no CartonOrderForm is left among the top-level windows.
    EXPECT_EQ(topLevel<CartonOrderForm>(), nullptr);
}

TEST_F(CartonWindowTest, MarkPickerWritesTheCodeAndTheMarkLoads) {
    // SpeedButton1 opens the mark list with caller code 25 and disables the order form while the
    // list is open; the pick writes BEAR into Edit19, resets the caller to 0, enables the form
    // again and loads the mark as typing would.
    CartonOrderForm* f = newForm<CartonOrderForm>("M3N");
    ASSERT_NE(f, nullptr);
    f->SpeedButton1->click();
    settle();
    auto* marks = topLevel<masterdata::TFrmark>();
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(app::state().pickerCaller, 25);
    EXPECT_FALSE(f->isEnabled());
    marks->select();
    settle();
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->Edit19->text(), "BEAR");
    EXPECT_EQ(f->memo("Memo2")->toPlainText(), "BEAR FRONT");
    EXPECT_EQ(f->picturePath(CartonOrderForm::Side::Inner), path("inner.bmp"));
}

// Opening and leaving an order stores what its boxes show: the price 1.256 as 1.26.
TEST_F(CartonWindowTest, LeavingAnOpenedOrderStoresWhatTheBoxesShow) {
    // The price 1.256 shows with two decimals as 1.26 and l=60.04 with one as 60.0; leaving
    // through 返回 saves those shown texts back, so dj_n becomes 1.26 and l 60, while amount keeps
    // 1256 and is not recomputed as 1.26 × 1000 = 1260.
    const QString key = makeOrder({"P01", 1000, 1.256, 1256});
    con().exec("UPDATE boxdetail SET l=60.04 WHERE mainintno=:p1", {{"p1", key}});
    CartonOrderForm* f = openForm<CartonOrderForm>("M3N", key);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isViewer());
    EXPECT_EQ(f->edit("Edit10")->text(), "1.26");
    EXPECT_EQ(f->edit("Edit9")->text(), "60.0");
    EXPECT_EQ(f->edit("Edit4")->text(), "PO-7");
    EXPECT_TRUE(f->Edit19->text().isEmpty());
    f->button("Button3")->click();
    settle();
    EXPECT_EQ(row("boxdetail", "mainintno=:p1", {"dj_n", "l", "amount"}, {{"p1", key}}),
              QStringList({"dj_n=1.26", "l=60", "amount=1256"}));
    // An empty number box is saved as 0; one that holds no number stops the save.
    f = openForm<CartonOrderForm>("M3N", key);
    f->edit("Edit13")->clear();
    f->edit("Edit10")->setText("1.2.5");
    uitest::g_reported.clear();
    f->button("Button4")->click();
    EXPECT_EQ(reported(), QStringList({"'1.2.5' 不是有效的数值"}));
    EXPECT_EQ(f->edit("Edit13")->text(), "0");
    EXPECT_DOUBLE_EQ(num("SELECT spnh FROM boxdetail WHERE mainintno='" + key + "'"), 12);
}

// A date box of the carton forms that holds no date, an emptied one too, does not convert:
// the error window names the text and the save stops before anything is written; a date is
// stored. Saved, left and posted.
TEST_F(CartonWindowTest, DateBoxesConvertOrStopTheSave) {
    // The receipt is made against a posted order, naming only the order field; the other fields of
    // the argument keep the fixture's defaults.
    const QString orderKey = makeOrder();
    const QString receipt = makeReceipt({.order = postedOrder()});
    struct Case {
        const char* item;
        const char* box;
        const char* column;
        const char* text;
        const char* error;   // nullptr: stored
        QDate stored;
    };
    const Case cases[] = {
        {"M3N", "Edit3", "billdate", "", "'' 不是有效的日期", {}},
        {"M3N", "Edit3", "billdate", "2026-02-30", "'2026-02-30' 不是有效的日期", {}},
        {"M3N", "Edit3", "billdate", "2026-04-01", nullptr, QDate(2026, 4, 1)},
        {"M3N", "MaskEdit1", "outdate", "", "'' 不是有效的日期", {}},
        {"M3N", "MaskEdit1", "outdate", "20260401", "'20260401' 不是有效的日期", {}},
        {"M3N", "MaskEdit1", "outdate", "2026-04-15", nullptr, QDate(2026, 4, 15)},
        {"M3O", "Edit3", "billdate", "", "'' 不是有效的日期", {}},
        {"M3O", "Edit3", "billdate", "2026-3-x", "'2026-3-x' 不是有效的日期", {}},
        {"M3O", "Edit3", "billdate", "2026-03-13", nullptr, QDate(2026, 3, 13)},
    };
    // Each case opens a fresh form and sets Edit5 as well, so a stored date also proves the line
    // column was saved with it, and a refused one proves by the unchanged fingerprint that neither
    // header nor line was written.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.box + " '" + c.text + "'");
        // M3N opens order forms and tables; M3O, the receipt item, uses boxinlist and boxindetail.
        const bool orders = QString(c.item) == "M3N";
        const QString key = orders ? orderKey : receipt;
        documents::RecordForm* f = orders ? static_cast<documents::RecordForm*>(openForm<CartonOrderForm>(c.item, key))
                               : static_cast<documents::RecordForm*>(openForm<CartonReceiptForm>(c.item, key));
        ASSERT_NE(f, nullptr);
        const QString before = fingerprint();
        f->edit("Edit5")->setText("TY-NEW");   // a line column saved with it
        f->edit(c.box)->setText(c.text);
        uitest::g_reported.clear();
        f->button("Button4")->click();   // 保存
        settle();
        const QString table = orders ? "boxlist" : "boxinlist";
        // On a bad date 返回 runs the same save, reports the same text and keeps the form open; only
        // close() gets rid of it, and that writes nothing either.
        if (c.error) {
            EXPECT_EQ(reported(), QStringList{c.error});
            EXPECT_EQ(fingerprint(), before);
            // 返回 saves first: it stops there and the form stays.
            uitest::g_reported.clear();
            f->button("Button3")->click();
            settle();
            EXPECT_EQ(reported(), QStringList{c.error});
            EXPECT_EQ(fingerprint(), before);
            ASSERT_TRUE(f->isVisible());
            f->close();   // the close box closes without saving
            settle();
        } else {
            EXPECT_TRUE(reported().isEmpty());
            // Only the first ten characters of the stored value are parsed as yyyy-MM-dd, so
            // anything after the date in that text is ignored.
            EXPECT_EQ(QDate::fromString(str(QString("SELECT %1 FROM %2 WHERE intno=:p1").arg(c.column, table), {{"p1", key}}).left(10),
                                        "yyyy-MM-dd"),
                      c.stored);
            EXPECT_EQ(str(QString("SELECT sphh FROM %1 WHERE mainintno=:p1").arg(orders ? "boxdetail" : "boxindetail"), {{"p1", key}}),
                      "TY-NEW");
            f->button("Button3")->click();
            settle();
        }
        EXPECT_EQ(topLevel<documents::RecordForm>(), nullptr);
    }

    // The post saves first: an emptied delivery date stops it after its question, unposted.
    CartonOrderForm* f = openForm<CartonOrderForm>("M3N", orderKey);
    ASSERT_NE(f, nullptr);
    f->edit("MaskEdit1")->clear();
    const QString before = fingerprint();
    prompts.clear();
    uitest::g_reported.clear();
    f->button("Button1")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    EXPECT_EQ(reported(), QStringList{"'' 不是有效的日期"});
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(order(orderKey), "hjjs=0 djh= pass=0 cancel=0");
}

TEST_F(CartonWindowTest, PostAndVoidThroughTheEntryForm) {
    // The post refusals come at different points: with no supplier code the refusal comes before
    // the save, so sphh stays empty; with an unknown code P09 the save runs first, so sphh and
    // customerid are written, and only the post is refused.
    CartonOrderForm* f = newForm<CartonOrderForm>("M3N");
    ASSERT_NE(f, nullptr);
    const QString key = f->key();
    // No supplier: refused before anything is saved.
    f->edit("Edit1")->clear();
    f->edit("Edit5")->setText("TY-9");
    prompts.clear();
    f->button("Button1")->click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "没有选取供应商,不能过帐！"}));
    EXPECT_EQ(str("SELECT sphh FROM boxdetail WHERE mainintno=:p1", {{"p1", key}}), "");
    // A supplier nobody has: the save stays, the post is refused.
    f->edit("Edit1")->setText("P09");
    prompts.clear();
    f->button("Button1")->click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "查无此供应商号,不能过帐！"}));
    EXPECT_EQ(str("SELECT sphh FROM boxdetail WHERE mainintno=:p1", {{"p1", key}}), "TY-9");
    EXPECT_EQ(str("SELECT customerid FROM boxlist WHERE intno=:p1", {{"p1", key}}), "P09");
    // Cancelled question: nothing.
    f->edit("Edit1")->setText("P01");
    prompts.clear();
    // Cancel on the question stops everything, so pass stays 0; the next click, answered by
    // default, posts and closes the form.
    prompts.answer(kit::ui::Button::Cancel);
    f->button("Button1")->click();
    EXPECT_EQ(count("SELECT pass FROM boxlist WHERE intno=:p1", {{"p1", key}}), 0);
    prompts.clear();
    f->button("Button1")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?"}));
    EXPECT_EQ(row("boxlist", "intno=:p1", {"pass", "customerintno", "customerid", "tel"}, {{"p1", key}}),
              QStringList({"pass=1", "customerintno=P01", "customerid=P01", "tel=555"}));
    EXPECT_EQ(topLevel<CartonOrderForm>(), nullptr);

    // Void of a new order: asked, removed, its number given back.
    f = newForm<CartonOrderForm>("M3N");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->key(), "2603J00002");
    prompts.clear();
    f->button("Button6")->click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"单据确实要废弃吗?"}));
    EXPECT_EQ(count("SELECT count(*) FROM boxlist WHERE intno='2603J00002'"), 0);
    EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename='boxlist'"), "2603000002");
    // The window's own close box closes without saving; the order stays.
    f = newForm<CartonOrderForm>("M3N");
    f->edit("Edit5")->setText("NOT SAVED");
    f->close();
    settle();
    EXPECT_EQ(row("boxdetail", "mainintno='2603J00002'", {"sphh", "spmc"}), QStringList({"sphh=", "spmc=纸箱订货单"}));
    EXPECT_TRUE(app::state().currentKey.isEmpty());
}

// The order's viewer: the line number under 定单编号, only the delivery date and the second
// front text to change, the stored pictures shown; its save writes those, its reversal asks
// nothing.
TEST_F(CartonWindowTest, OrderViewerSavesWhatItChangesAndReverses) {
    // The picture is written into rpic before the post so the viewer has a stored picture to show
    // in DBImage1, while Image1 stays hidden.
    const QString key = makeOrder();
    QFile pic(bmp("stored.bmp", Qt::green));
    ASSERT_TRUE(pic.open(QIODevice::ReadOnly));
    con().exec("UPDATE boxdetail SET rpic=:p2 WHERE mainintno=:p1", {{"p1", key}, {"p2", pic.readAll()}});
    orders().post(key, input("P01"));
    CartonOrderForm* v = openForm<CartonOrderForm>("M3N", key);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isViewer());
    EXPECT_EQ(v->objectName(), "TFrfboxdetail");
    EXPECT_EQ(v->windowTitle(), "纸箱订货明细单(已过帐)");
    // The viewer shows the line number 0000000001 in Edit4 where the entry form shows the own
    // reference PO-7.
    EXPECT_EQ(v->edit("Edit4")->text(), "0000000001");
    for (const char* b : {"Edit1", "Edit2", "Edit3", "Edit10", "Edit11", "Edit12", "Edit17", "Edit19"})
        EXPECT_TRUE(v->findChild<QLineEdit*>(b)->isReadOnly()) << b;
    EXPECT_FALSE(v->edit("MaskEdit1")->isReadOnly());
    EXPECT_FALSE(v->memo("Memo5")->isHidden());
    EXPECT_FALSE(v->memo("Memo5")->isReadOnly());
    EXPECT_TRUE(v->memo("Memo2")->isReadOnly());
    EXPECT_FALSE(v->DBImage1->isHidden());
    EXPECT_FALSE(v->DBImage1->pixmap().isNull());
    EXPECT_TRUE(v->Image1->isHidden());
    EXPECT_EQ(v->button("Button6"), nullptr);
    QStringList buttons;
    for (const char* b : {"Button4", "Button1", "Button2", "Button3"}) buttons << v->button(b)->text();
    EXPECT_EQ(buttons, QStringList({"保存", "冲数", "打印订货单", "返回"}));
    screenshot(v, "carton-order-viewer");

    // Only the delivery date and Memo5 can be edited here, and the save writes just those two; 冲数
    // then reverses without asking and closes the viewer.
    v->edit("MaskEdit1")->setText("2026-04-15");
    v->memo("Memo5")->setPlainText("SECOND");
    v->button("Button4")->click();
    EXPECT_EQ(str("SELECT outdate FROM boxlist WHERE intno=:p1", {{"p1", key}}), "2026-04-15");
    EXPECT_EQ(str("SELECT rmark5 FROM boxdetail WHERE mainintno=:p1", {{"p1", key}}), "SECOND");
    prompts.clear();
    v->button("Button1")->click();
    settle();
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(order(key), "hjjs=0 djh= pass=1 cancel=1");
    EXPECT_EQ(topLevel<CartonOrderForm>(), nullptr);
}

TEST_F(CartonWindowTest, ReceiptEnteredAgainstItsOrderPostedAndReversedInItsForms) {
    // The price 1.2345 and the amount 1234.5678 show rounded to two decimals once the receipt
    // copies the order line.
    const QString ord = postedOrder({"P01", 1000, 1.2345, 1234.5678});
    CartonReceiptForm* f = newForm<CartonReceiptForm>("M3O");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "TFrboxindetail");
    EXPECT_EQ(f->windowTitle(), "纸箱收货明细单");
    const QString key = f->key();
    EXPECT_TRUE(f->edit("MaskEdit1")->isHidden());
    EXPECT_EQ(f->button("Button6")->text(), "废弃");
    // Leaving the empty supplier box for the order box looks the supplier up.
    f->edit("Edit6")->setFocus();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList({"查无此供应商号！"}));
    // An unknown number: refused, its text selected.
    prompts.clear();
    // An unknown number keeps focus in Edit6 with its text selected, so the next typing replaces
    // it.
    EXPECT_EQ(type(f->edit("Edit6"), "2603J00009"), "Edit6");
    EXPECT_EQ(prompts.texts(), QStringList({"查无该订单号！"}));
    EXPECT_EQ(f->edit("Edit6")->selectedText(), "2603J00009");
    // The order's number copies its line.
    EXPECT_EQ(type(f->edit("Edit6"), ord), "Edit1");
    EXPECT_EQ(f->edit("Edit5")->text(), "TY-001");
    EXPECT_EQ(f->edit("Edit13")->text(), "1000");
    EXPECT_EQ(f->edit("Edit11")->text(), "1000");
    EXPECT_EQ(f->edit("Edit10")->text(), "1.23");
    EXPECT_EQ(f->edit("Edit12")->text(), "1234.57");
    EXPECT_EQ(f->edit("MaskEdit1")->text(), "2026-03-02");
    EXPECT_EQ(f->memo("Memo1")->toPlainText(), "加急");
    EXPECT_EQ(type(f->edit("Edit1"), "P01"), "Edit2");
    EXPECT_EQ(type(f->edit("Edit2"), ""), "Edit3");
    EXPECT_EQ(type(f->edit("Edit3"), "2026-03-12"), "Edit5");
    EXPECT_EQ(type(f->edit("Edit5"), ""), "Edit13");
    EXPECT_EQ(type(f->edit("Edit13"), "1000"), "Edit11");
    EXPECT_EQ(type(f->edit("Edit11"), "400"), "Edit10");
    // Changing the quantity recomputes the amount from the price box as shown: 1.23 × 400 = 492.
    // Typing the full price 1.2345 gives 1.2345 × 400 = 493.8.
    EXPECT_EQ(f->edit("Edit12")->text(), "492");   // the typed price box 1.23 × 400
    EXPECT_EQ(type(f->edit("Edit10"), "1.2345"), "Edit12");
    EXPECT_EQ(f->edit("Edit12")->text(), "493.8");
    EXPECT_EQ(type(f->edit("Edit12"), ""), "Edit7");
    EXPECT_EQ(type(f->edit("Edit7"), "司机"), "Edit17");
    EXPECT_EQ(type(f->edit("Edit17"), "王五"), "Memo1");
    screenshot(f, "carton-receipt-entry");
    f->button("Button4")->click();
    // Before the post, spmc holds the order number as well as djh; the ordered 1000 from Edit13
    // goes to spnh, Edit7 to boxmt_w, and Edit17 to both employeename and spgg.
    EXPECT_TRUE(fabtest::rowHolds(con(), "boxinlist", "intno=:p1", {{"p1", key}},
                                  {{"customerintno", "P01"}, {"customerid", "P01"}, {"customername", "宏达五金"},
                                   {"billdate", QDate(2026, 3, 12)}, {"outdate", QDate(2026, 3, 2)}, {"employeename", "王五"}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "boxindetail", "mainintno=:p1", {{"p1", key}},
                                  {{"spmc", ord}, {"djh", ord}, {"sphh", "TY-001"}, {"spnh", 1000}, {"sl", 400}, {"dj_n", 1.2345},
                                   {"amount", 493.8}, {"boxmt_w", "司机"}, {"spgg", "王五"}, {"customer", "宏达五金"}, {"remark", "加急"}}));
    // Only balance and amount are read; the post adds 493.8 to each, making them 1493.8 and 503.8,
    // and raises the order's received quantity to 400.
    const QString before = str("SELECT balance || '|' || amount FROM provider WHERE id='P01'");
    f->button("Button1")->click();
    settle();
    EXPECT_EQ(order(ord), "hjjs=400 djh= pass=1 cancel=0");
    EXPECT_EQ(str("SELECT balance || '|' || amount FROM provider WHERE id='P01'"), "1493.8|503.8");

    // The viewer shows the posted receipt read-only; its save writes nothing; the reversal
    // takes back exactly what was posted.
    CartonReceiptForm* v = openForm<CartonReceiptForm>("M3O", key);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->objectName(), "TFrfboxindetail");
    EXPECT_EQ(v->edit("Edit6")->text(), "纸箱收货单");
    EXPECT_EQ(v->edit("Edit10")->text(), "1.23");
    for (const char* b : {"Edit1", "Edit6", "Edit10", "Edit11", "Edit12", "Edit17"}) EXPECT_TRUE(v->edit(b)->isReadOnly()) << b;
    const QString stored = fingerprint();
    v->button("Button4")->click();
    EXPECT_EQ(fingerprint(), stored);
    screenshot(v, "carton-receipt-viewer");
    prompts.clear();
    v->button("Button1")->click();
    settle();
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(str("SELECT balance || '|' || amount FROM provider WHERE id='P01'"), before);
    EXPECT_EQ(order(ord), "hjjs=0 djh= pass=1 cancel=0");
}

// Another workstation posts the order or receipt a form shows. Left untouched, the form closes
// without a word and writes nothing; left with a box changed, it says that the document is
// posted, writes nothing, and shows it as posted until it is left again.
TEST_F(CartonWindowTest, AFormLeftAfterAnotherWorkstationPostedItClosesQuietlyUnlessABoxChanged) {
    // A second connection to the same database file plays the other workstation, so its post is
    // seen only through the stored rows.
    kit::db::Connection other;
    other.open(con().path());
    const QString ord = postedOrder();
    struct Case {
        const char* item;
        bool orders;
    };
    for (const Case& c : {Case{"M3N", true}, Case{"M3O", false}}) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(QString("%1 %2").arg(c.item, typed ? "a box changed" : "untouched").toStdString());
            const QString key = c.orders ? makeOrder() : makeReceipt({ord, 400, 1.5, 600});
            documents::RecordForm* f = c.orders ? static_cast<documents::RecordForm*>(openForm<CartonOrderForm>(c.item, key))
                                                : static_cast<documents::RecordForm*>(openForm<CartonReceiptForm>(c.item, key));
            ASSERT_NE(f, nullptr);
            QPointer<QWidget> alive(f);
            // Each pass builds a fresh service on that connection for the matching family and
            // posts the document the open form shows.
            documents::DocumentService elsewhere(other, c.orders ? purchasing::cartonOrders() : purchasing::cartonReceipts(), op());
            elsewhere.post(key, input("P01"));
            const QString posted = fingerprint();
            if (typed) f->edit("Edit17")->setText("赵六");
            prompts.clear();
            f->button("Button3")->click();   // 返回
            settle();
            EXPECT_EQ(fingerprint(), posted);
            // Untouched, 返回 closes without a message; the QPointer is null if the form was
            // deleted, so hidden and deleted both count as closed.
            if (!typed) {
                EXPECT_EQ(prompts.texts(), QStringList());
                EXPECT_TRUE(!alive || !alive->isVisible());
                continue;
            }
            // With Edit17 changed, 返回 reports the document as posted and writes nothing, and the
            // form stays open showing it as posted: Edit17 read-only, 过帐 disabled. A second 返回
            // then closes it quietly.
            EXPECT_EQ(prompts.texts(), QStringList{"该单据已过帐,不能再过帐！"});
            ASSERT_TRUE(alive && alive->isVisible());
            EXPECT_TRUE(f->edit("Edit17")->isReadOnly());
            EXPECT_FALSE(f->button("Button1")->isEnabled());   // 过帐
            prompts.clear();
            f->button("Button3")->click();
            settle();
            EXPECT_EQ(prompts.texts(), QStringList());
            EXPECT_TRUE(!alive || !alive->isVisible());
            EXPECT_EQ(fingerprint(), posted);
        }
    }
}

TEST_F(CartonWindowTest, ListsFindByTheirModes) {
    // done is an order of 10 fully received by one receipt, so its status reads 已完成收货; other
    // belongs to supplier P02 and has received nothing.
    const QString done = postedOrder({"P01", 10, 1, 10});
    postedReceipt({done, 10, 1, 10});
    const QString other = postedOrder({"P02", 5, 1, 5});
    documents::DocumentList* list = openList("M3N");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrboxlist");
    EXPECT_EQ(list->windowTitle(), "纸箱订货单");
    EXPECT_EQ(list->findbill->text(), "查找订单");
    EXPECT_EQ(list->ComboBox1->currentText(), "订货日期");
    QStringList captions;
    for (int c = 0; c < list->DBGrid1->model()->columnCount(); ++c)
        captions << list->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"订货单号", "订货日期", "出货日期", "供应商编号", "供应商名称", "联系人", "订货数量", "收货数量",
                                     "跟踪收货情况"}));
    struct Case {
        const char* mode;
        QString text;
        QStringList found;
        QString box;
    };
    // Each case gives a find mode, a text, the order numbers found in grid order, and what the
    // find box shows afterwards. A digit-only text is left-padded to ten digits; 1 becomes
    // 0000000001 and matches no J number, while an empty text becomes 0000000000 and still finds
    // both orders.
    const Case cases[] = {
        {"订货单号", done, {done}, done},
        {"订货单号", "1", {}, "0000000001"},   // padded: carton numbers carry "J"
        {"订货单号", "", {done, other}, "0000000000"},
        {"自定单号", "已完成收货", {done}, "已完成收货"},
        {"客户号", "P02", {other}, "P02"},
        {"客户名", "宏达", {done}, "宏达"},
        {"订货日期", "2026-03-02", {done, other}, "2026-03-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        list->ComboBox1->setCurrentText(c.mode);
        list->Edit12->setText(c.text);
        list->findbillClick();
        QStringList found;
        kit::db::Dataset& ds = *list->DBGrid1->dataset();
        for (int r = 0; r < ds.recordCount(); ++r) {
            ds.moveTo(r);
            found << ds.fieldByName("intno").asString();
        }
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(list->Edit12->text(), c.box);
    }
    // A date that does not parse stops the find with a message naming the text.
    prompts.clear();
    list->ComboBox1->setCurrentText("订货日期");
    list->Edit12->setText("2026-13-40");
    list->findbillClick();
    EXPECT_EQ(prompts.texts(), QStringList({"2026-13-40是无效日期!"}));
    list->close();
    settle();
    // Closing the list leaves the shared dataset's query at the plain select over boxlist.
    EXPECT_EQ(dm().AQplanlist->sql().trimmed(), "SELECT * from boxlist");

    // The receipt list's columns.
    list = openList("M3O");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrboxinlist");
    captions.clear();
    for (int c = 0; c < list->DBGrid1->model()->columnCount(); ++c)
        captions << list->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"订货单号", "自定单号", "订货日期", "出货日期", "供应商编号", "供应商名称", "联系人", "备注", "流水号"}));
}

// Every text box stops at the width of the column it is stored in; every box has its label as
// buddy, or the label's text as its name.
TEST_F(CartonWindowTest, BoxesStopAtTheirColumnsAndAreLabelled) {
    // For every box in each form's spec: it needs a label as buddy or an accessible name unless
    // placedByForm is set, and each text QLineEdit must stop at the width of the column that
    // boxColumn names for it.
    for (const char* item : {"M3N", "M3O"}) {
        SCOPED_TRACE(item);
        auto* f = newForm<documents::RecordForm>(item);
        ASSERT_NE(f, nullptr);
        for (const documents::RecordBox& b : f->spec().boxes) {
            SCOPED_TRACE(b.name.toStdString());
            QWidget* w = f->boxWidget(b.name);
            ASSERT_NE(w, nullptr);
            const bool labelled = (f->labelOf(w) && f->labelOf(w)->buddy() == w) || !w->accessibleName().isEmpty();
            EXPECT_TRUE(labelled || b.placedByForm);
            auto* e = qobject_cast<QLineEdit*>(w);
            if (!e || b.kind != documents::RecordBox::Text) continue;
            const kit::ui::BoxColumn c = kit::ui::boxColumn(e);
            ASSERT_FALSE(c.isEmpty());
            EXPECT_EQ(e->maxLength(), kit::ui::columnWidth(con(), c.table, c.column));
        }
        // When a form has no Edit14 the fallback text equals the expected one, so the check holds
        // only for forms that have the box.
        EXPECT_EQ(f->edit("Edit14") ? f->edit("Edit14")->accessibleName() : QString("外箱规格"), "外箱规格");
        f->close();
        settle();
    }
    // Boxes checked by hand: the mark code box is as wide as mark.mark, the own reference box as a
    // line djh at 10, and the supplier name box at 40.
    auto* f = newForm<CartonOrderForm>("M3N");
    EXPECT_EQ(f->Edit19->maxLength(), kit::ui::columnWidth(con(), "mark", "mark"));
    EXPECT_EQ(f->edit("Edit4")->maxLength(), 10);   // the own reference is a line djh
    EXPECT_EQ(f->edit("Edit2")->maxLength(), 40);
}

// A double click on the supplier box opens the supplier list with the form's caller code; the
// pick writes the code, leaving the box looks the supplier up.
TEST_F(CartonWindowTest, SupplierPickerWritesTheCodeBox) {
    // Each item pairs with the caller code its form passes to the supplier list: 25 for orders, 26
    // for receipts.
    for (const auto& [item, code] : {std::pair<const char*, int>{"M3N", 25}, std::pair<const char*, int>{"M3O", 26}}) {
        SCOPED_TRACE(item);
        auto* f = newForm<documents::RecordForm>(item);
        ASSERT_NE(f, nullptr);
        QTest::mouseDClick(f->edit("Edit1"), Qt::LeftButton);
        settle();
        auto* picker = topLevel<masterdata::MasterList>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), "TFrprovider");
        EXPECT_EQ(app::state().pickerCaller, code);
        ASSERT_TRUE(picker->dataset()->locate("id", "P02"));
        picker->select();
        settle();
        EXPECT_EQ(f->edit("Edit1")->text(), "P02");
        // The form is activated again and focus moves from Edit1 to Edit3, so leaving the code box
        // fills the name from P02, and the header row already reads customerintno P02 without 保存
        // being pressed.
        activate(f);
        f->edit("Edit1")->setFocus();
        f->edit("Edit3")->setFocus();
        settle();
        EXPECT_EQ(f->edit("Edit2")->text(), "永利");
        EXPECT_EQ(str(QString("SELECT customerintno FROM %1 WHERE intno=:p1").arg(f->family().headerTable), {{"p1", f->key()}}), "P02");
        f->close();
        settle();
        // Every DocumentList still open is closed so that the next item starts with no list among
        // the top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<documents::DocumentList*>(w)) w->close();
        settle();
    }
}

} // namespace
