// The print preview: caption, page navigation, zoom, print and export.
#include "kit/report/Export.h"
#include "kit/report/Preview.h"
#include "kit/report/Report.h"
#include "kit/ui/ScriptedPrompter.h"
#include "report_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QTimer>

using namespace kit::report;
using kit::ui::PromptRecord;

namespace {

// Fixture with an 80-line receipt, prepared once in SetUp into a three-page document. Each test
// wraps that document in its own ReportPreview or printer.
class PreviewTest : public fabtest::ReceiptTest {
protected:
    void SetUp() override {
        ReceiptTest::SetUp();
        QVector<fabtest::ReceiptLine> lines;
        // Line i has sl = i, dj_n = 1 and amount = i, and empty spec and remark. Only the row
        // count matters for the paging.
        for (int i = 1; i <= 80; ++i) lines.append({QString("M%1").arg(i), "钢丝", "", "米", double(i), 0, 0, 1, double(i), ""});
        addLines(lines);
        openAll();
        report = std::make_unique<Report>(fabtest::receiptLayout());
        setDatasets(*report);
        report->prepare();
    }
    void TearDown() override {
        // The print dialog runner is static. It is cleared here because a test's lambda captures
        // that test's locals by reference and must not outlive them.
        ReportPreview::setPrintDialogRunner(nullptr);
        report.reset();
        ReceiptTest::TearDown();
    }
    // Returns the first n bytes of a file, or an empty array if the file cannot be opened. A
    // missing export then fails the comparison instead of crashing.
    static QByteArray head(const QString& file, int n) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        return f.read(n);
    }
    std::unique_ptr<Report> report;
    // Each prompt the preview raises is recorded here. answerText sets the answer to the next file
    // chooser.
    kit::ui::ScriptedPrompter prompter;
};

TEST_F(PreviewTest, NavigatesPagesAndShowsWhereItIs) {
    ReportPreview p(report->document(), "Tuvaro打印预览");
    EXPECT_EQ(p.objectName(), "ReportPreview");
    EXPECT_EQ(p.windowTitle(), "Tuvaro打印预览");
    EXPECT_TRUE(p.isModal());
    ASSERT_EQ(p.pageCount(), 3);
    auto label = p.findChild<QLabel*>("PageLabel");
    auto enabled = [&](const char* a) { return p.action(a)->isEnabled(); };
    EXPECT_EQ(p.currentPage(), 0);
    EXPECT_EQ(label->text(), "第 1 页 / 共 3 页");
    // On the first page, First and Prior are disabled.
    EXPECT_FALSE(enabled("actFirst"));
    EXPECT_FALSE(enabled("actPrior"));
    EXPECT_TRUE(enabled("actNext"));
    p.action("actNext")->trigger();
    EXPECT_EQ(p.currentPage(), 1);
    EXPECT_TRUE(enabled("actPrior"));
    p.lastPage();
    EXPECT_EQ(p.currentPage(), 2);
    EXPECT_EQ(label->text(), "第 3 页 / 共 3 页");
    EXPECT_FALSE(enabled("actNext"));
    EXPECT_FALSE(enabled("actLast"));
    p.nextPage();
    EXPECT_EQ(p.currentPage(), 2);
    // gotoPage clamps its argument: −5 goes to the first page and 99 to the last. nextPage on the
    // last page stays put.
    p.gotoPage(-5);
    EXPECT_EQ(p.currentPage(), 0);
    p.gotoPage(99);
    EXPECT_EQ(p.currentPage(), 2);
    p.priorPage();
    EXPECT_EQ(p.currentPage(), 1);
    p.firstPage();
    EXPECT_EQ(p.currentPage(), 0);
}

TEST_F(PreviewTest, OpensZoomedToFitTheWholePage) {
    ReportPreview p(report->document(), "Tuvaro打印预览");
    p.resize(700, 600);
    p.show();
    QApplication::processEvents();
    EXPECT_TRUE(p.fitting());
    auto view = p.findChild<QWidget*>("PageView");
    auto scroll = p.findChild<QScrollArea*>();
    ASSERT_TRUE(view);
    // The page is as large as fits: its height fills the viewport, no scrolling needed.
    const QSize vp = scroll->viewport()->size();
    EXPECT_LE(view->height(), vp.height());
    EXPECT_LE(view->width(), vp.width());
    // The page may fall up to two pixels short of the viewport height and still count as fitted.
    EXPECT_GE(view->height(), vp.height() - 2);
    const double fit = p.zoom();
    // Each zoom step multiplies or divides by 1.25. Any manual zoom leaves fit mode.
    p.zoomIn();
    EXPECT_FALSE(p.fitting());
    EXPECT_NEAR(p.zoom(), fit * 1.25, 1e-9);
    EXPECT_GT(view->height(), vp.height());
    p.zoomOut();
    p.zoomOut();
    EXPECT_NEAR(p.zoom(), fit / 1.25, 1e-9);
    p.setZoom(100);
    // A request of 100 ends at 8.0, the ceiling of the zoom.
    EXPECT_DOUBLE_EQ(p.zoom(), 8.0);
    p.zoomToFit();
    EXPECT_TRUE(p.fitting());
    EXPECT_NEAR(p.zoom(), fit, 1e-9);
    // Growing the window keeps the page fitted.
    p.resize(900, 1000);
    QApplication::processEvents();
    EXPECT_GT(p.zoom(), fit);
    p.close();
}

TEST_F(PreviewTest, PaintsThePageInk) {
    ReportPreview p(report->document(), "Tuvaro打印预览");
    p.resize(700, 900);
    p.show();
    QApplication::processEvents();
    auto view = p.findChild<QWidget*>("PageView");
    QImage img = view->grab().toImage();
    // The paper is white, the ruled table and texts are ink (thin Song strokes grey when zoomed out).
    int dark = 0, white = 0;
    // Every second pixel in each direction is sampled. A page that painted nothing fails the dark
    // count.
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            QRgb c = img.pixel(x, y);
            if (qGray(c) < 160) ++dark;
            else if (qGray(c) > 250) ++white;
        }
    EXPECT_GT(white, img.width() * img.height() / 8);
    EXPECT_GT(dark, 500);
    p.close();
}

TEST_F(PreviewTest, ExportsThroughTheFileChooser) {
    ReportPreview p(report->document(), "Tuvaro打印预览");
    // The answer has no suffix, yet the file is written as out.pdf.
    prompter.answerText(path("out"));   // no suffix: the kind's own is added
    p.exportPdf();
    ASSERT_EQ(prompter.records.size(), 1);
    EXPECT_EQ(prompter.records[0].kind, PromptRecord::Kind::SaveFile);
    EXPECT_EQ(prompter.records[0].caption, "导出PDF文件");
    EXPECT_EQ(head(path("out.pdf"), 5), "%PDF-");

    prompter.answerText(path("out.rtf"));
    p.exportRtf();
    EXPECT_EQ(prompter.records.last().caption, "导出RTF文件");
    EXPECT_EQ(head(path("out.rtf"), 6), "{\\rtf1");

    prompter.answerText(path("out.txt"));
    p.exportText();
    EXPECT_EQ(prompter.records.last().caption, "导出文本文件");
    QFile f(path("out.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Text export writes toText of the document in UTF-8, unchanged.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), toText(*report->document()));

    // Cancelled: nothing written, nothing said.
    prompter.answerText(std::nullopt);
    p.exportPdf();
    // A cancelled chooser produces no message box.
    EXPECT_EQ(prompter.texts().size(), 0);

    // A file that cannot be written is reported.
    const QString bad = path("no/such/dir/x.pdf");
    prompter.answerText(bad);
    p.exportPdf();
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(prompter.texts()[0], "不能写入文件 " + bad);
    EXPECT_EQ(prompter.lastRecord().icon, kit::ui::Icon::Error);
}

// The runner replaces the print dialog. It sees the printer already set up from the document and
// redirects the output to a PDF file.
TEST_F(PreviewTest, PrintsThroughThePrintDialog) {
    ReportPreview p(report->document(), "Tuvaro打印预览");
    const QString out = path("printed.pdf");
    QPageLayout seen;
    int fromSeen = -1, toSeen = -1;
    ReportPreview::setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        seen = printer.pageLayout();
        fromSeen = printer.fromPage();
        toSeen = printer.toPage();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return true;
    });
    p.print();
    EXPECT_EQ(seen.pageSize().id(), QPageSize::A4);
    // The receipt layout is not landscape and has no printer paper here, so the printer is set to
    // A4 portrait with the full range 1 to 3.
    EXPECT_EQ(seen.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(fromSeen, 1);
    EXPECT_EQ(toSeen, 3);
    EXPECT_EQ(head(out, 5), "%PDF-");
    QFile::remove(out);

    // The operator cancels: nothing printed.
    ReportPreview::setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return false;
    });
    p.print();
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(PreviewTest, PrintingAPageRangePrintsOnlyThosePages) {
    QPrinter printer(QPrinter::HighResolution);
    setupPrinter(*report->document(), printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString out = path("range.pdf");
    printer.setOutputFileName(out);
    // Pages 2 to 3 are requested, one-based.
    printDocument(*report->document(), printer, 2, 3);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // "/Type /Page" is counted only when followed by a newline, carriage return or space. This
    // counts page objects but not the "/Type /Pages" tree node.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

TEST_F(PreviewTest, ReportPreviewPreparesAgainWithTheCallersTexts) {
    const int pages = report->prepare();
    // The caller's text set after the first prepare must survive the preparation that preview
    // runs.
    report->setText("QRLabel25", "共  " + QString::number(pages) + " 页");
    QString caption, pageCount;
    // The zero timer fires inside the modal loop that preview starts. It reads the open dialog and
    // accepts it, so preview returns and the test can go on.
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
            caption = w->windowTitle();
            pageCount = w->document().find(0, "QRLabel25")->text;
            w->accept();
        }
    });
    report->preview("Tuvaro打印预览");
    EXPECT_EQ(caption, "Tuvaro打印预览");
    EXPECT_EQ(pageCount, "共  3 页");
}

} // namespace
