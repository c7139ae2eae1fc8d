// The carton forms as an operator uses them: an order typed box by box with its mark and
// pictures, saved and read back column by column; the receipt's order number entry; the
// viewers; the lists' finds; the carton ledger window.
#include "carton_fixture.h"

#include "masterdata/marks/MarkWindow.h"

#include <QDir>
#include <QPixmap>
#include <QToolButton>

using purchasing::CartonOrderForm;
using purchasing::CartonReceiptForm;

namespace {

class CartonWindowTest : public fabtest::CartonTest {
protected:
    void SetUp() override {
        CartonTest::SetUp();
        con().exec("INSERT INTO mark (intno, mark, rmark, lmark, nmark, rpicpath, npicpath) "
                   "VALUES ('0000000001', 'BEAR', 'BEAR FRONT', 'BEAR SIDE', 'BEAR INNER', :p1, :p2)",
                   {{"p1", bmp("front.bmp", Qt::red)}, {"p2", bmp("inner.bmp", Qt::blue)}});
    }
    // Types into a box as at the keyboard and presses Enter; answers where the focus went.
    QString type(QWidget* box, const QString& text) {
        box->setFocus();
        settle();
        auto* e = qobject_cast<QLineEdit*>(box);
        if (e) e->selectAll();
        // Keys for Latin text; Chinese text comes in as an input method commits it.
        bool latin = true;
        for (QChar c : text) latin = latin && c.unicode() < 128;
        if (latin) QTest::keyClicks(box, text);
        else if (e) e->insert(text);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // A screenshot of a window for a person to look at (FAB_SCREENSHOTS names the folder).
    static void screenshot(QWidget* w, const QString& name) {
        const QString dir = qEnvironmentVariable("FAB_SCREENSHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        w->grab().save(dir + "/" + name + ".png");
    }
};

TEST_F(CartonWindowTest, OrderTypedBoxByBoxWithMarkAndPictureSavesEveryColumn) {
    CartonOrderForm* f = newForm<CartonOrderForm>("M3N");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "TFrboxdetail");
    EXPECT_EQ(f->windowTitle(), "纸箱订货明细单");
    const QString key = f->key();
    EXPECT_EQ(key, "2603J00001");
    EXPECT_EQ(f->edit("Edit18")->text(), key);
    EXPECT_EQ(f->edit("Edit3")->text(), kit::db::Formats::formatDate(QDate::currentDate()));
    EXPECT_EQ(f->edit("MaskEdit1")->text(), kit::db::Formats::formatDate(QDate::currentDate()));
    EXPECT_EQ(f->edit("Edit11")->text(), "0");
    EXPECT_EQ(f->memo("Memo4")->toPlainText(), "ITEM NO.:\nQTY :              PCS");
    EXPECT_TRUE(f->memo("Memo5")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), f->edit("Edit1"));

    // The Enter chain of the boxes, as typed.
    EXPECT_EQ(type(f->edit("Edit1"), "P01"), "Edit2");
    EXPECT_EQ(f->edit("Edit2")->text(), "宏达五金");   // the lookup on leaving the code box
    EXPECT_EQ(type(f->edit("Edit2"), ""), "Edit3");
    EXPECT_EQ(type(f->edit("Edit3"), "2026-03-02"), "MaskEdit1");
    EXPECT_EQ(type(f->edit("MaskEdit1"), "2026-03-20"), "Edit5");
    EXPECT_EQ(type(f->edit("Edit5"), "TY-001"), "Edit6");
    EXPECT_EQ(type(f->edit("Edit6"), "K=K"), "Edit7");
    EXPECT_EQ(type(f->edit("Edit7"), "B=B"), "Edit8");
    EXPECT_EQ(type(f->edit("Edit8"), "30*20*10"), "Edit9");
    EXPECT_EQ(type(f->edit("Edit9"), "60.5x"), "Edit14");   // the number boxes take digits and "." only
    EXPECT_EQ(f->edit("Edit9")->text(), "60.5");
    EXPECT_EQ(type(f->edit("Edit14"), "40"), "Edit15");
    EXPECT_EQ(type(f->edit("Edit15"), "30"), "Edit13");
    EXPECT_EQ(type(f->edit("Edit13"), "12"), "Edit10");
    EXPECT_EQ(type(f->edit("Edit10"), "1.25"), "Edit11");
    EXPECT_EQ(type(f->edit("Edit11"), "1000"), "Edit12");
    EXPECT_EQ(f->edit("Edit12")->text(), "1250");   // price × quantity as the quantity box is left
    EXPECT_EQ(type(f->edit("Edit12"), ""), "Edit17");
    EXPECT_EQ(type(f->edit("Edit17"), "李四"), "Memo1");
    f->memo("Memo1")->insertPlainText("加急");
    // Up and Down move between the boxes.
    f->edit("Edit5")->setFocus();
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
    QTest::keyClick(f->Edit19, Qt::Key_Backspace);
    EXPECT_EQ(f->memo("Memo3")->toPlainText(), "");
    EXPECT_FALSE(f->Image1->pixmap().isNull());
    QTest::keyClicks(f->Edit19, "R");
    QTest::keyClick(f->Edit19, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->memo("Memo1"));

    // 添加图形: a picture not named BMP is refused, a cancelled dialog changes nothing, a BMP is
    // shown and stored by the save.
    prompts.clear();
    prompts.answerText(path("photo.jpg"));
    f->Button7->click();
    EXPECT_EQ(prompts.texts(), QStringList({"JPG不是BMP图片"}));
    EXPECT_TRUE(f->DBImage1->isHidden());
    f->Button7->click();   // cancelled
    EXPECT_TRUE(f->DBImage1->isHidden());
    EXPECT_FALSE(f->chosenPicture(CartonOrderForm::Side::Front));
    prompts.answerText(bmp("stored.bmp", Qt::green));
    f->Button7->click();
    settle();
    EXPECT_FALSE(f->DBImage1->isHidden());
    EXPECT_FALSE(f->DBImage1->pixmap().isNull());
    screenshot(f, "carton-order-entry");

    f->button("Button4")->click();   // 保存
    settle();
    QFile stored(path("stored.bmp"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray picture = stored.readAll();
    EXPECT_EQ(con().scalar("SELECT rpic FROM boxdetail WHERE mainintno=:p1", {{"p1", key}}).toByteArray(), picture);
    EXPECT_TRUE(con().scalar("SELECT npic FROM boxdetail WHERE mainintno=:p1", {{"p1", key}}).isNull());
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(row("boxlist", "intno=:p1",
                  {"intno", "billdate", "outdate", "customerintno", "customerid", "customername", "tel", "hjsl", "hjjs", "djh",
                   "employeename", "pass", "cancel", "persondeal", "remark"},
                  {{"p1", key}}),
              QStringList({"intno=2603J00001", "billdate=2026-03-02", "outdate=2026-03-20", "customerintno=P01", "customerid=P01",
                           "customername=宏达五金", "tel=555", "hjsl=1000", "hjjs=0", "djh=", "employeename=李四", "pass=0",
                           "cancel=0", "persondeal=", "remark="}));
    EXPECT_EQ(row("boxdetail", "mainintno=:p1",
                  {"intno", "mainintno", "spmc", "djh", "sphh", "boxmt_n", "boxmt_w", "spgg", "l", "w", "h", "spnh", "dj_n", "sl",
                   "amount", "customer", "remark", "rmark", "rmark5", "lmark", "nmark", "rpicpath", "npicpath", "billdate", "pass",
                   "cancel"},
                  {{"p1", key}}),
              QStringList({"intno=0000000001", "mainintno=2603J00001", "spmc=纸箱订货单", "djh=", "sphh=TY-001", "boxmt_n=K=K",
                           "boxmt_w=B=B", "spgg=30*20*10", "l=60.5", "w=40", "h=30", "spnh=12", "dj_n=1.25", "sl=1000",
                           "amount=1250", "customer=宏达五金", "remark=加急", "rmark=BEAR FRONT", "rmark5=", "lmark=BEAR SIDE",
                           "nmark=BEAR INNER", "rpicpath=" + path("front.bmp"), "npicpath=" + path("inner.bmp"), "billdate=",
                           "pass=0", "cancel=0"}));
    Q_UNUSED(today);

    // 清除图片 empties the stored picture at once.
    f->Button5->click();
    EXPECT_TRUE(con().scalar("SELECT rpic FROM boxdetail WHERE mainintno=:p1", {{"p1", key}}).isNull());
    f->button("Button3")->click();   // 返回
    settle();
    EXPECT_EQ(topLevel<CartonOrderForm>(), nullptr);
}

} // namespace
