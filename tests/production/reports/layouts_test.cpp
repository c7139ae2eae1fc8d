// The production-floor document print (Tfrrout_mdetail) as the document frame builds it for the
// material issue (with its calculation order) and the material return, a document longer than
// a page, and the issue read back from its PDF.
#include "fixture.h"
#include "../../documents/fixture.h"
#include "../../masterdata/fixture.h"

#include "documents/DocumentPrint.h"
#include "documents/engine/Operator.h"
#include "kit/db/Dataset.h"
#include "production/FloorFamilies.h"
#include "production/WipWindows.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <QStandardPaths>

namespace {

class FloorDocumentPrintTest : public fabtest::FloorReportsTest {
protected:
    // The report as the preview shows it: prepared again after its run-time texts were set.
    documents::DocumentReport print(const documents::Family& f, const QString& key) {
        documents::DocumentReport r = documents::documentReport(dm(), f, key, {"652", "张晓明", "A", "652"});
        r.report->setPrintTime(printTime());
        r.report->prepare();
        return r;
    }
    // The texts of the named elements of a page.
    static QStringList named(const kit::report::Document& doc, int page, const QStringList& names) {
        QStringList out;
        for (const QString& n : names) {
            const kit::report::Item* i = doc.find(page, n);
            out << (i ? i->text : QStringLiteral("<none>"));
        }
        return out;
    }
};

TEST_F(FloorDocumentPrintTest, IssueAndReturnOnTheFloorLayout) {
    fabtest::GoldenCase c = floorCase("floor_document");
    // Accounting off or on, the floor's documents print on their one layout.
    for (bool accounting : {false, true}) {
        setAccounting(accounting);
        app::state().reportPageCount = 0;
        documents::DocumentReport issue = print(production::materialIssues(), "0903000011");
        EXPECT_EQ(app::state().reportPageCount, 1);
        EXPECT_TRUE(c.matches(pageModel(*issue.report), "issue.txt")) << c.difference().toStdString();
    }
    documents::DocumentReport issue = print(production::materialIssues(), "0903000011");
    EXPECT_EQ(named(*issue.report->document(), 0, {"QRLabel15", "QRLabel8", "QRLabel21", "QRLabel25", "QRLabel28", "QRLabel19", "QRLabel6"}),
              (QStringList{"东莞市长安玩具厂生产领料单", "领料部门:", "算料定单号:0000000123", "共  1 页", "张晓明", "重量(斤)", "数量/斤"}));
    // The return prints no calculation order.
    documents::DocumentReport ret = print(production::materialReturns(), "0903000012");
    EXPECT_TRUE(c.matches(pageModel(*ret.report), "return.txt")) << c.difference().toStdString();
    EXPECT_EQ(named(*ret.report->document(), 0, {"QRLabel15", "QRLabel8", "QRLabel21"}),
              (QStringList{"东莞市长安玩具厂生产退料单", "领料部门:", "  "}));
    // An issue without a calculation order prints the caption alone.
    con().execRaw("UPDATE out_mlist SET bankid=''");
    EXPECT_EQ(named(*print(production::materialIssues(), "0903000011").report->document(), 0, {"QRLabel21"}),
              QStringList{"算料定单号:"});
}

// More lines than a page holds: the page header and the column header on every page, the
// summary once after the last line, the count of the first preparation on every page.
TEST_F(FloorDocumentPrintTest, LongDocumentRepeatsItsHeaders) {
    floorCase("floor_document");
    for (int i = 3; i <= 60; ++i)
        con().exec("INSERT INTO out_mdetail (intno, mainintno, sphh, spmc, sl) VALUES (printf('%010d', :p1), '0903000011', 'C9', '垫片', 1)",
                   {{"p1", i}});
    documents::DocumentReport r = print(production::materialIssues(), "0903000011");
    const auto doc = r.report->document();
    ASSERT_EQ(doc->pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(named(*doc, p, {"QRLabel15", "QRLabel25", "QRLabel19"}),
                  (QStringList{"东莞市长安玩具厂生产领料单", "共  2 页", "重量(斤)"}));
        EXPECT_EQ(doc->texts(p).contains("合计数量:"), p == 1);
    }
}

TEST_F(FloorDocumentPrintTest, DocumentWithoutLinesPrintsItsHeaderAndSummary) {
    floorCase("floor_document");
    con().execRaw("DELETE FROM out_mdetail");
    const QStringList texts = print(production::materialIssues(), "0903000011").report->document()->texts(0);
    for (const char* t : {"材料编号", "合计数量:", "1100", "附加说明:", "早班领料"}) EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

TEST_F(FloorDocumentPrintTest, IssueReadBackFromPdf) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    floorCase("floor_document");
    documents::DocumentReport r = print(production::materialIssues(), "0903000011");
    r.report->setPrintTime(printTime());
    const QString pdf = path("issue.pdf");
    r.report->exportPdf(pdf);
    const QString text = fabtest::pdfText(pdf);
    for (const char* w : {"东莞市长安玩具厂生产领料单", "领料部门:", "注塑车间", "算料定单号:0000000123", "0903000011", "2009-03-14",
                          "C1", "塑料粒子", "PP", "按重量", "1000", "重量(斤)", "数量/斤", "合计数量:", "1100", "早班领料", "张晓明",
                          "共", "领料人："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << "\n" << text.toStdString();
}

} // namespace

namespace {

// The work in progress of one workshop printed from its window: its rows in the order they
// were made, the column sums, the workshop's remark, no period.
TEST_F(FloorDocumentPrintTest, WorkInProgressPrint) {
    fabtest::GoldenCase c = floorCase("wip");
    auto* w = new production::Tfrcustotalb(dm());
    w->show();
    QCoreApplication::processEvents();
    w->Edit9->setText("B01");
    w->reportClick();
    ASSERT_TRUE(printed);
    EXPECT_EQ(previewCaption, "Tuvaro打印预览");
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "print.txt")) << c.difference().toStdString();
    const QStringList texts = printed->texts(0);
    for (const char* t : {"车间库存表", "注塑车间", "0769-1234", "1500.00", "52.50", "350.00", "7.00", "1150.00", "45.50", "一楼东侧"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texts.contains("装配车间"));
    w->close();
}

} // namespace
