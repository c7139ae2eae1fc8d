// The carton prints read back from their PDF: the order Tfrrboxdetail with its fields at their
// places, the form's texts in their fonts, the outer size as the boxes show it, the pictures
// and the receipt register; the receipt list Tfrrboxindetail with the sums of its rows.
#include "carton_fixture.h"

#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "masterdata/marks/MarkWindow.h"
#include "masterdata/reports/PreviewHook.h"

#include <QDir>
#include <QStandardPaths>

using purchasing::CartonOrderForm;
using purchasing::CartonReceiptForm;

namespace {

class CartonPrintTest : public fabtest::CartonTest {
protected:
    void SetUp() override {
        CartonTest::SetUp();
        con().execRaw("UPDATE company SET name='星光玩具厂'");
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        masterdata::reports::setPreviewHandler([this](kit::report::Report& r, const QString& caption, QWidget*) {
            captions << caption;
            r.setPrintTime(QDateTime(QDate(2026, 3, 21), QTime(9, 0)));
            r.prepare();
            layouts << r.document()->name;
            pages << r.document()->pageCount();
            pdf = path(QString("print%1.pdf").arg(layouts.size()));
            r.exportPdf(pdf);
            // A copy for a person to look at (FAB_SCREENSHOTS names the folder).
            const QString keep = qEnvironmentVariable("FAB_SCREENSHOTS");
            if (!keep.isEmpty()) {
                QDir().mkpath(keep);
                const QString name = keep + "/" + layouts.last() + "-" + QString::number(layouts.size()) + ".pdf";
                QFile::remove(name);
                QFile::copy(pdf, name);
            }
        });
    }
    void TearDown() override {
        masterdata::reports::setPreviewHandler(nullptr);
        masterdata::setMarkFontChooser(nullptr);
        kit::report::setPrinterPaperSource(nullptr);
        CartonTest::TearDown();
    }
    // The PDF's text as lines of words joined by one blank.
    QStringList pdfLines() {
        QStringList out;
        for (const QStringList& w : fabtest::wordLines(fabtest::pdfText(pdf)))
            if (!w.isEmpty()) out << w.join(' ');
        return out;
    }
    static bool havePdfText() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }
    QStringList captions, layouts;
    QList<int> pages;
    QString pdf;
};

TEST_F(CartonPrintTest, OrderPrintsItsFieldsTextsPicturesAndRegister) {
    const QString key = makeOrder();
    con().exec("UPDATE boxlist SET djh='已完成收货' WHERE intno=:p1", {{"p1", key}});
    con().exec("UPDATE boxdetail SET rpicpath=:p2, rmark5='SECOND LINE' WHERE mainintno=:p1",
               {{"p1", key}, {"p2", bmp("front.bmp", Qt::red)}});
    auto* f = openForm<CartonOrderForm>("M3N", key);
    ASSERT_NE(f, nullptr);
    // Box changes that are not saved: the outer size and the texts print as shown, the rest
    // as stored.
    f->edit("Edit14")->setText("45");
    f->edit("Edit5")->setText("UNSAVED");
    f->memo("Memo3")->setPlainText("SIDE A\nSIDE B");
    masterdata::setMarkFontChooser([](const QFont&, QWidget*) { return std::optional<QFont>(QFont("Arial", 16, QFont::Bold)); });
    f->Button9->click();
    EXPECT_EQ(f->memo("Memo3")->font().pointSize(), 16);
    // The front text's font from its popup menu; 设置字体 over the front text does nothing.
    f->N1->trigger();
    EXPECT_EQ(f->memo("Memo2")->font().pointSize(), 16);
    f->Button8->click();
    EXPECT_EQ(f->memo("Memo4")->font().pointSize(), 12);
    EXPECT_EQ(f->memo("Memo1")->font().family(), "宋体");
    EXPECT_EQ(f->printInput().front.font.pointSize(), 16);
    f->button("Button2")->click();
    ASSERT_EQ(layouts, QStringList({"Tfrrboxdetail"}));
    EXPECT_EQ(captions, QStringList({"Tuvaro打印预览"}));
    EXPECT_EQ(pages, QList<int>({1}));
    if (!havePdfText()) GTEST_SKIP() << "pdftotext is not installed";
    const QString text = pdfLines().join('\n');
    for (const QString& s : {QString("星光玩具厂"), QString("生产单号: 0000000001"), QString("流水号: " + key), QString("打印日期: 2026-03-21"),
                             QString("纸箱货号 " + key + " 定单编号 已完成收货 订货日期 2026-03-02 出货日期 2026-03-20"),
                             QString("供应商名 宏达五金 出厂货号 TY-001 内箱材料 K=K 外箱材料 B=B"),
                             QString("内箱规格 30*20*10 外箱规格 60.0*45*30.0 内 盒 12 数 量 1000"), QString("单 价 1.50 总 金 额 1500.00"),
                             QString("加急\n备 注"), QString("正唛 侧唛 内盒唛"), QString("FRONT SIDE A INNER"), QString("SIDE B"),
                             QString("SECOND LINE"), QString("入库登记表\n入库 车间 仓库\n序号 日期 货号 规格 检验员 备注\n数量 签名 签名")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("UNSAVED"));
    // The picture of the front path is on the page (pdfimages would list it; its size shows).
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // The posted viewer prints the stored order without pictures.
    orders().post(key, input("P01"));
    f->close();
    auto* v = openForm<CartonOrderForm>("M3N", key);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isViewer());
    EXPECT_TRUE(v->printInput().frontPicture.isEmpty());
    v->button("Button2")->click();
    EXPECT_EQ(layouts.size(), 2);
    EXPECT_TRUE(pdfLines().join('\n').contains("外箱规格 60.0*40.0*30.0"));
}

// Every receipt line, posted or not, in the table's order; the sums are those of the rows
// printed.
TEST_F(CartonPrintTest, ReceiptListPrintsEveryLineWithTheirSums) {
    const QString ord = postedOrder();
    postedReceipt({ord, 600, 1.5, 900});
    makeReceipt({ord, 250, 2, 500.5});
    // A summary's totals row left by another window does not print.
    con().execRaw("INSERT INTO totallist (hjsl, amount) VALUES (99999, 99999)");
    auto* f = newForm<CartonReceiptForm>("M3O");
    ASSERT_NE(f, nullptr);
    f->button("Button2")->click();
    ASSERT_EQ(layouts, QStringList({"Tfrrboxindetail"}));
    if (!havePdfText()) GTEST_SKIP() << "pdftotext is not installed";
    const QStringList lines = pdfLines();
    const QString text = lines.join('\n');
    for (const QString& s : {QString("星光玩具厂"), QString("打印日期：2026-03-21 纸箱收货统计表"),
                             QString("日期 收货单号 定单编号 供应商名称 出厂货号 送货数量 收货数量 单价 金额 备注"),
                             QString("2026-03-10 2603J00001 纸箱收货单 宏达五金 TY-001 600 600 1.50 900.00"),
                             QString("2603J00002 " + ord + " 宏达五金 TY-001 250 250 2.00 500.50"), QString("合计： 850 1400.50"),
                             QString("第1页")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("99999"));
}

} // namespace
