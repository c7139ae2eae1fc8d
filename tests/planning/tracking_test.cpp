// The production tracking sheet: what it shows, the mark defaults, the pictures and fonts,
// what "返回" keeps on the order, and its two prints read back from PDF.
#include "planning_fixture.h"
#include "app/Desktop.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/marks/MarkWindow.h"
#include "planning/TrackingWindow.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using planning::TFrplandetail2;
using Side = planning::TFrplandetail2::Side;

namespace {

// Fixture: a product with carton size and weights, an order whose header carries its own mark
// texts, and two lines of that order. It also writes two picture files, adds mark AB with those
// pictures and mark ABC with none, opens the order and captures prints.
class TrackingTest : public fabtest::PlanningTest {
protected:
    void SetUp() override {
        PlanningTest::SetUp();
        con().execRaw("INSERT INTO product (intno, sphh, spmc, spbzxh, l, w, h, spnh, spds, spmz, spzz) VALUES "
                      "('0000000001', 'TY-001', '小熊', '彩盒', 50, 40.5, 30, 4, 2, 12.5, 11)");
        addOrder({"2612J00001"});
        // The side, inner and second side texts are empty strings rather than null. No front
        // picture path is set, so the sheet starts without one.
        con().execRaw("UPDATE planlist SET djh='HK-88', employeename='李四', outdate='2026-12-20', mark='AB', "
                      "remark1='加急', rmark='订单自己的正唛', Lmark='', rmark5='', nmark='' WHERE intno='2612J00001'");
        addLine({"0000000001", "2612J00001", "0000000001", "TY-001", "小熊", 4, 24, 96});
        addLine({"0000000002", "2612J00001", "0000000001", "TY-001", "小熊", 1, 24, 24});
        front = path("front.jpg");
        inner = path("inner.bmp");
        // One small red image, saved once as JPG and once as BMP, for the two picture slots.
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(front, "JPG"));
        ASSERT_TRUE(img.save(inner, "BMP"));
        addMark("AB", "AB正唛", "AB侧唛", "AB内盒唛", front, inner);
        addMark("ABC", "ABC正唛", "ABC侧唛", "ABC内盒唛", "", "");
        openOrder("2612J00001");
        capturePrints();
    }
    void TearDown() override {
        delete sheet.data();
        planning::TFrplandetail2::setFontChooser(nullptr);
        flush();
        PlanningTest::TearDown();
    }
    void addMark(const char* code, const char* r, const char* l, const char* n, const QString& rp, const QString& np) {
        con().exec("INSERT INTO mark (mark, rmark, lmark, nmark, rpicpath, npicpath) VALUES (:p1, :p2, :p3, :p4, :p5, :p6)",
                   {{"p1", code}, {"p2", r}, {"p3", l}, {"p4", n}, {"p5", rp}, {"p6", np}});
    }
    TFrplandetail2* open(const char* line = "0000000001") {
        // The sheet is opened for an order number and one of its production-order lines.
        sheet = new TFrplandetail2(dm(), "2612J00001", line);
        sheet->show();
        return sheet;
    }
    QString order(const char* column) { return str(QString("select %1 from planlist where intno='2612J00001'").arg(column)); }
    QString front, inner;
    QPointer<TFrplandetail2> sheet;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(TrackingTest, ShowsTheOrderTheProductionOrderAndItsProduct) {
    TFrplandetail2* s = open();
    EXPECT_EQ(s->windowTitle(), "生产跟踪单");
    struct Box {
        QLineEdit* box;
        const char* text;
    };
    // Dimensions print with one decimal joined by ×, weights with two decimals after 毛:/净:. The
    // boxes show js 4, sl_j 24, the stored total 96, and the product's spnh 4 and spds 2.
    const Box boxes[] = {{s->Edit18, "2612J00001"}, {s->Edit1, "HK-88"},      {s->Edit2, "王记玩具"},
                         {s->Edit3, "2026-12-03"}, {s->Edit4, "2026-12-20"}, {s->Edit5, "0000000001"},
                         {s->Edit6, "TY-001"},     {s->Edit7, "小熊"},       {s->Edit8, "彩盒"},
                         {s->Edit9, "50.0×40.5×30.0"}, {s->Edit10, "4"},     {s->Edit11, "24"},
                         {s->Edit12, "96"},        {s->Edit13, "4"},         {s->Edit14, "2"},
                         {s->Edit15, "毛:12.50"},  {s->Edit16, "净:11.00"},  {s->Edit17, "李四"},
                         {s->Edit19, "AB"}};
    for (const Box& b : boxes) EXPECT_EQ(b.box->text(), QString::fromUtf8(b.text)) << b.box->objectName().toStdString();
    EXPECT_TRUE(s->Edit1->isReadOnly() && s->Edit5->isReadOnly() && s->Edit6->isReadOnly());
    // The order's own texts win over the mark's defaults, also when they are empty.
    EXPECT_EQ(s->Memo1->toPlainText(), "加急");
    EXPECT_EQ(s->Memo2->toPlainText(), "订单自己的正唛");
    EXPECT_EQ(s->Memo3->toPlainText(), "");
    EXPECT_EQ(s->picturePath(Side::Front), "");
    // The empty stored side text stays empty; the mark's default is not used.
    EXPECT_TRUE(s->Label25->text().startsWith("说明：1.双击唛头输入框"));
}

// Each keystroke in the mark box reloads that mark. "A" matches no mark and empties the texts and
// pictures, "AB" loads its texts and both pictures, and "ABC" has no pictures, so the front image
// is cleared.
TEST_F(TrackingTest, TypingAMarkCodeReloadsTheMarkAtEachLetter) {
    TFrplandetail2* s = open();
    s->Memo5->setPlainText("第二行");
    s->Edit19->clear();
    QTest::keyClicks(s->Edit19, "A");
    EXPECT_EQ(s->Memo2->toPlainText(), "");   // no mark "A": empty texts
    EXPECT_EQ(s->picturePath(Side::Front), "");
    QTest::keyClicks(s->Edit19, "B");
    EXPECT_EQ(s->Memo2->toPlainText(), "AB正唛");
    EXPECT_EQ(s->Memo3->toPlainText(), "AB侧唛");
    EXPECT_EQ(s->Memo4->toPlainText(), "AB内盒唛");
    EXPECT_EQ(s->picturePath(Side::Front), front);
    EXPECT_EQ(s->picturePath(Side::Inner), inner);
    EXPECT_FALSE(s->Image1->pixmap().isNull());
    EXPECT_FALSE(s->Image2->pixmap().isNull());
    QTest::keyClicks(s->Edit19, "C");
    EXPECT_EQ(s->Memo2->toPlainText(), "ABC正唛");
    EXPECT_EQ(s->picturePath(Side::Front), "");
    EXPECT_TRUE(s->Image1->pixmap().isNull());
    // The remark and the second side text stay.
    EXPECT_EQ(s->Memo1->toPlainText(), "加急");
    EXPECT_EQ(s->Memo5->toPlainText(), "第二行");
}

TEST_F(TrackingTest, TheMarkListPicksAMarkIntoTheSheet) {
    TFrplandetail2* s = open();
    // The mark list opens with pickerCaller 11 and disables the sheet until a pick. The pick fills
    // the code and texts, and the remark stays.
    s->SpeedButton1->click();
    masterdata::TFrmark* list = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<masterdata::TFrmark*>(w)) list = qobject_cast<masterdata::TFrmark*>(w);
    ASSERT_TRUE(list);
    EXPECT_EQ(app::state().pickerCaller, 11);
    EXPECT_FALSE(s->isEnabled());
    ASSERT_TRUE(dm().AQmark->locate("mark", "ABC"));
    list->select();
    flush();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_EQ(s->Edit19->text(), "ABC");
    EXPECT_EQ(s->Memo2->toPlainText(), "ABC正唛");
    EXPECT_EQ(s->Memo1->toPlainText(), "加急");
    // A double click on the mark box opens the list too.
    QTest::mouseDClick(s->Edit19, Qt::LeftButton);
    EXPECT_EQ(app::state().pickerCaller, 11);
    EXPECT_FALSE(s->isEnabled());
}

// Only the mark code, the mark texts, the remark, the second side text, the picture paths and the
// delivery date go back to the order. The front path is empty because the last code typed, ABC,
// has none. The edited product name is not stored.
TEST_F(TrackingTest, ReturnKeepsTheMarksOnTheOrderForEveryProductionOrder) {
    TFrplandetail2* s = open();
    s->Edit19->setText("AB");
    s->Edit19->setText("ABC");
    s->Memo1->setPlainText("先做样品");
    s->Memo5->setPlainText("MADE IN CHINA");
    s->choosePicture(Side::Inner, inner);
    s->Edit4->setText("2027-01-05");
    s->Edit7->setText("改过的品名");   // shown and printed, not kept
    s->Button3->click();
    flush();
    EXPECT_FALSE(sheet);
    EXPECT_EQ(order("mark"), "ABC");
    EXPECT_EQ(order("remark1"), "先做样品");
    EXPECT_EQ(order("rmark"), "ABC正唛");
    EXPECT_EQ(order("Lmark"), "ABC侧唛");
    EXPECT_EQ(order("nmark"), "ABC内盒唛");
    EXPECT_EQ(order("rmark5"), "MADE IN CHINA");
    EXPECT_EQ(order("rpicpath"), "");
    EXPECT_EQ(order("npicpath"), inner);
    EXPECT_EQ(order("outdate"), "2027-01-05");
    EXPECT_EQ(str("select spmc from plandetail where intno='0000000001'"), "小熊");
    // The order windows' header row follows.
    EXPECT_EQ(dm().AQplanlist->fieldByName("mark").asString(), "ABC");
    // The other production order of the order shows the same.
    TFrplandetail2* other = open("0000000002");
    EXPECT_EQ(other->Edit5->text(), "0000000002");
    EXPECT_EQ(other->Memo1->toPlainText(), "先做样品");
    EXPECT_EQ(other->Memo5->toPlainText(), "MADE IN CHINA");
    EXPECT_EQ(other->picturePath(Side::Inner), inner);
}

TEST_F(TrackingTest, OnlyReturnWritesAndABadDateKeepsTheSheetOpen) {
    TFrplandetail2* s = open();
    s->Memo1->setPlainText("不保存");
    // Closing without Return leaves the order as it was.
    s->close();
    flush();
    EXPECT_EQ(order("remark1"), "加急");

    s = open();
    s->Memo1->setPlainText("改了");
    // 2026 has no 30 February. The error goes through the error handler, the sheet stays open and
    // nothing is written.
    s->Edit4->setText("2026-02-30");
    QTest::mouseClick(s->Button3, Qt::LeftButton);
    EXPECT_EQ(reported(), QStringList{"'2026-02-30' 不是有效的日期"});
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(order("remark1"), "加急");
    // An empty delivery date stores none.
    s->Edit4->clear();
    s->Button3->click();
    EXPECT_EQ(order("remark1"), "改了");
    EXPECT_TRUE(con().scalar("select outdate from planlist").isNull());
}

TEST_F(TrackingTest, PicturesMustBeBmpOrJpgAndACancelledDialogChangesNothing) {
    TFrplandetail2* s = open();
    // The scripted prompter answers the file dialog. An answer of nullopt stands for a cancelled
    // dialog.
    prompts.answerText(front);
    s->Button7->click();
    EXPECT_EQ(s->picturePath(Side::Front), front);
    EXPECT_FALSE(s->Image1->pixmap().isNull());
    // Cancelled: the picture chosen before stays, no message.
    prompts.answerText(std::nullopt);
    s->Button7->click();
    EXPECT_EQ(s->picturePath(Side::Front), front);
    EXPECT_TRUE(prompts.texts().isEmpty());
    // By the name's last three letters, in any case.
    EXPECT_TRUE(s->choosePicture(Side::Inner, path("x.Jpg")));
    EXPECT_EQ(s->picturePath(Side::Inner), path("x.Jpg"));
    EXPECT_TRUE(s->Image2->pixmap().isNull());   // no such file: no picture, the path stays
    EXPECT_FALSE(s->choosePicture(Side::Inner, path("x.png")));
    EXPECT_EQ(prompts.texts(), QStringList{"必须选择BMP或JPG图片!"});
    EXPECT_EQ(s->picturePath(Side::Inner), path("x.Jpg"));
    // Button12 clears the inner picture and Button5 the front one.
    s->Button12->click();
    EXPECT_EQ(s->picturePath(Side::Inner), "");
    s->Button5->click();
    EXPECT_EQ(s->picturePath(Side::Front), "");
    EXPECT_TRUE(s->Image1->pixmap().isNull());
}

// A dummy kolourpaint script on a temporary PATH is found by the sheet, and the program starter
// hook records launches instead of running them. The hooks and PATH are restored before any
// assertion, so a failing ASSERT cannot leave them set.
TEST_F(TrackingTest, EditPictureHandsThePathToThePictureEditorAsOneArgument) {
    const QByteArray oldPath = qgetenv("PATH");
    const QString bin = path("bin");
    QDir().mkpath(bin);
    QFile editor(bin + "/kolourpaint");
    ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
    editor.write("#!/bin/sh\n");
    editor.close();
    // The script is marked executable so that a PATH lookup finds it. The launch is expected with
    // its full path.
    editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.toLocal8Bit());
    QList<QStringList> started;
    app::desktop::setProgramStarter([&](const QString& p, const QStringList& args) {
        started << (QStringList{p} + args);
        return true;
    });
    TFrplandetail2* s = open();
    // Shell metacharacters in the name must reach the editor unchanged, as a single argument.
    const QString odd = path("正唛; rm -rf ~ $(x).bmp");
    s->choosePicture(Side::Front, odd);
    s->Button13->click();
    // With no inner picture, the editor starts with no argument.
    s->Button14->click();   // no picture: the editor on a new one
    app::desktop::setProgramStarter(nullptr);
    qputenv("PATH", oldPath);
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0], (QStringList{bin + "/kolourpaint", odd}));
    EXPECT_EQ(started[1], QStringList{bin + "/kolourpaint"});
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(TrackingTest, FontsAreChosenPerMarkBox) {
    QFont big("Noto Serif CJK SC", 18);
    big.setBold(true);
    int asked = 0;
    // The chooser hook replaces the font dialog. asked counts only this hook's calls: Button9 and
    // the N1 action, giving 2.
    TFrplandetail2::setFontChooser([&](const QFont&, QWidget*) {
        ++asked;
        return std::optional<QFont>(big);
    });
    TFrplandetail2* s = open();
    const QFont before = s->Memo2->font();
    s->Button8->click();   // beside the front mark: does nothing
    EXPECT_EQ(asked, 0);
    s->Button9->click();
    EXPECT_EQ(s->Memo3->font().pointSize(), 18);
    s->N1->trigger();
    EXPECT_TRUE(s->Memo2->font().bold());
    // A chooser that returns an empty optional acts as a cancelled dialog and leaves Memo4's font
    // unchanged.
    TFrplandetail2::setFontChooser([&](const QFont&, QWidget*) { return std::optional<QFont>(); });   // cancelled
    s->Button10->click();
    EXPECT_EQ(s->Memo4->font(), before);
    EXPECT_EQ(asked, 2);
}

TEST_F(TrackingTest, ProductionOrderSheetReadsBackFromPdf) {
    if (!havePdfText()) GTEST_SKIP() << "pdftotext is not installed";
    TFrplandetail2* s = open();
    s->Edit19->clear();
    s->Edit19->setText("AB");
    s->Memo1->setPlainText("加急\n周五前交货");
    s->Memo5->setPlainText("MADE IN CHINA");
    // The printed weights are the boxes' texts under their own captions, so the net weight prints
    // as 净:净:11.00kg.
    s->Edit15->setText(" 12.50 ");   // the weights print under their captions as the boxes hold them
    dm().Aqplandetail->locate("intno", "0000000001");
    pdfPath = path("product.pdf");
    s->Button2->click();
    ASSERT_EQ(captions, QStringList{"Tuvaro打印预览"});
    QString flat;
    // The PDF text is turned into lines of space-joined words before the labels are searched.
    for (const QStringList& w : fabtest::wordLines(fabtest::pdfText(pdfPath))) flat += w.join(' ') + '\n';
    for (const char* e : {"东莞市长安玩具厂", "生产单号:0000000001", "定单号:2612J00001", "打印日期:2026-12-09",
                          "客户名称:王记玩具", "订货日期:2026-12-03", "出货日期:2026-12-20", "货号/品名:TY-001小熊",
                          "总数量:96", "箱数:4", "每箱数量:24", "包装方式:彩盒", "内盒:4", "规格:50.0×40.5×30.0",
                          "毛:12.50kg", "净:净:11.00kg", "备注: 加急", "周五前交货", "正唛: AB正唛", "侧唛: AB侧唛",
                          "MADE IN CHINA", "内盒唛: AB内盒唛", "入库登记表", "入库 车间 仓库",
                          "序号 日期 货号 规格 检验员 备注", "数量 签名 签名"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(e))) << e << "\n" << flat.toStdString();
    // With the second side text empty it is left out.
    s->Memo5->clear();
    s->Button2->click();
    EXPECT_FALSE(fabtest::pdfText(pdfPath).contains("MADE IN CHINA"));
    // The pictures whose files exist are printed.
    const kit::report::Layout withPictures = planning::productionOrderLayout(s->printInput());
    EXPECT_TRUE(withPictures.findElement("QRImage1"));
    EXPECT_TRUE(withPictures.findElement("QRImage2"));
    QFile::remove(front);
    EXPECT_FALSE(planning::productionOrderLayout(s->printInput()).findElement("QRImage1"));
}

TEST_F(TrackingTest, OrderSheetReadsBackFromPdf) {
    if (!havePdfText()) GTEST_SKIP() << "pdftotext is not installed";
    // The line's customer number, inner count and remark are set in the table, and the order is
    // reopened so the datasets read them.
    con().execRaw("UPDATE plandetail SET spgg='K-7', spnh=4, remark1='红色' WHERE intno='0000000001'");
    openOrder("2612J00001");
    dm().Aqplandetail->locate("intno", "0000000002");
    TFrplandetail2* s = open("0000000002");
    s->Memo2->setPlainText("正唛第一行\n正唛第二行");
    pdfPath = path("order.pdf");
    s->Button15->click();
    QString flat;
    for (const QStringList& w : fabtest::wordLines(fabtest::pdfText(pdfPath))) flat += w.join(' ') + '\n';
    EXPECT_TRUE(QString(flat).remove(' ').contains("定货单")) << flat.toStdString();
    // The totals row sums both lines: 4 + 1 = 5 cartons and 96 + 24 = 120 pieces. The second line
    // prints inner count 0.
    for (const char* e : {"东莞市长安玩具厂", "广东省东莞市长安镇振安路18号", "0769-85551234",
                          "订货单号:2612J00001", "客户编号:C01", "订货日期:2026-12-03", "交货日期:2026-12-20",
                          "产品货号 客户货号 品 名 内盒 每箱装量 总箱数 总数量 单价 备 注", "TY-001 K-7 小熊 4 24 4 96 红色",
                          "TY-001 小熊 0 24 1 24", "合计: 5 120", "备注: 加急", "正唛: 正唛第一行", "正唛第二行"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(e))) << e << "\n" << flat.toStdString();
    // The production order stays current.
    EXPECT_EQ(dm().Aqplandetail->fieldByName("intno").asString(), "0000000002");
}

} // namespace
