// Export of a prepared receipt: PDF read back with pdftotext, plain text and RTF.
#include "kit/report/Export.h"
#include "kit/report/Fonts.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "report_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <QStandardPaths>

using namespace kit::report;

namespace {

// The lines of a text, each split into its whitespace-separated words.
QVector<QStringList> wordLines(const QString& text) {
    QVector<QStringList> out;
    for (const QString& l : text.split(QRegularExpression("[\n\f]")))
        out.append(l.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts));
    return out;
}

bool hasLine(const QVector<QStringList>& lines, const QStringList& words) {
    for (const QStringList& l : lines)
        if (l == words) return true;
    return false;
}

class ReceiptExportTest : public fabtest::ReceiptTest {
protected:
    // Prints the receipt as the purchase receipt window does: count the pages, then set
    // the run-time texts.
    std::unique_ptr<Report> makeReport() {
        openAll();
        auto r = std::make_unique<Report>(fabtest::receiptLayout());
        setDatasets(*r);
        r->setPrintTime(QDateTime(QDate(2009, 3, 6), QTime(9, 30)));
        int pages = r->prepare();
        r->setText("QRLabel25", "共  " + QString::number(pages) + " 页");
        r->setText("QRLabel15", "东莞市长安玩具厂采购入料单");
        r->setText("QRLabel8", "供应商名:");
        r->setText("QRLabel28", "张晓明");
        r->prepare();
        return r;
    }
};

TEST_F(ReceiptExportTest, PdfCarriesTheChineseTextsAndFiguresExactly) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    addSampleLines();
    auto r = makeReport();
    const QString pdf = path("receipt.pdf");
    r->exportPdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf));

    const QString layout = fabtest::runTool("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    const auto lines = wordLines(layout);
    EXPECT_TRUE(hasLine(lines, {"东莞市长安玩具厂采购入料单"})) << layout.toStdString();
    EXPECT_TRUE(hasLine(lines, {"广东省东莞市长安镇振安路18号"})) << layout.toStdString();
    EXPECT_TRUE(hasLine(lines, {"0769-85551234"})) << layout.toStdString();
    EXPECT_TRUE(hasLine(lines, {"材料编号", "材料名称", "规格型号", "单位", "数量", "重量", "数量/斤", "单价", "金额", "备注"}))
        << layout.toStdString();
    EXPECT_TRUE(hasLine(lines, {"M001", "塑料粒子", "PP-10", "公斤", "12.50", "25.00", "0.50", "8.800", "110.00", "急用"}))
        << layout.toStdString();
    EXPECT_TRUE(hasLine(lines, {"M002", "螺丝", "M3×8", "个", "1000.00", "2.50", "400.00", "0.050", "50.00"}))
        << layout.toStdString();
    EXPECT_TRUE(hasLine(lines, {"M003", "纸箱", "60×40", "只", "30.00", "0.00", "0.00", "3.200", "96.00", "外箱"}))
        << layout.toStdString();

    // In reading order every text comes out whole (pdftotext shows a run of blanks as one).
    const QString raw = fabtest::runTool("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"});
    for (const char* t : {"仓库名称:原料仓", "单号:I090300001", "第1页", "供应商名:宏达塑胶有限公司", "电话:0769-88886666",
                          "日期:2009-03-05", "共 1 页", "上期结余:", "1000.00", "合计数量:", "1042.50", "合计重量:",
                          "27.50", "合计金额:", "256.00", "扣除:", "6.00", "付款:", "200.00", "附加说明:", "月底前付清",
                          "结余:", "1050.00", "制表人:", "张晓明", "记帐人：", "领料人："})
        EXPECT_TRUE(raw.contains(QString::fromUtf8(t))) << t << "\n" << raw.toStdString();

    // The texts are set in the Song face that stands for 宋体, embedded.
    if (!QStandardPaths::findExecutable("pdffonts").isEmpty()) {
        const QString fonts = fabtest::runTool("pdffonts", {pdf});
        EXPECT_TRUE(fonts.contains(fabtest::pdfFontName(resolveFontFamily("宋体")))) << fonts.toStdString();
    }
}

TEST_F(ReceiptExportTest, PdfOfAManyPageReportHasEveryPageAndItsNumber) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QVector<fabtest::ReceiptLine> many;
    for (int i = 1; i <= 80; ++i)
        many.append({QString("M%1").arg(i, 3, 10, QChar('0')), "钢丝", "", "米", double(i), 0, 0, 1, double(i), ""});
    addLines(many);
    auto r = makeReport();
    ASSERT_EQ(r->pageCount(), 3);
    const QString pdf = path("many.pdf");
    r->exportPdf(pdf);
    const QString text = fabtest::runTool("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    const QStringList rawPages = fabtest::runTool("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"}).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    ASSERT_EQ(rawPages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const auto lines = wordLines(pages[p]);
        EXPECT_TRUE(hasLine(lines, {"东莞市长安玩具厂采购入料单"})) << p;
        EXPECT_TRUE(hasLine(lines, {"材料编号", "材料名称", "规格型号", "单位", "数量", "重量", "数量/斤", "单价", "金额", "备注"}));
        EXPECT_TRUE(rawPages[p].contains("共 3 页")) << rawPages[p].toStdString();
        EXPECT_TRUE(rawPages[p].contains(QString("第%1页").arg(p + 1))) << rawPages[p].toStdString();
    }
    EXPECT_TRUE(hasLine(wordLines(pages[2]), {"M080", "钢丝", "米", "80.00", "0.00", "0.00", "1.000", "80.00"}));
    EXPECT_TRUE(pages[2].contains("合计数量:"));
    EXPECT_FALSE(pages[0].contains("合计数量:"));
}

TEST_F(ReceiptExportTest, PlainTextExportIsUtf8WithATabBetweenCells) {
    addSampleLines();
    auto r = makeReport();
    const QString file = path("receipt.txt");
    r->exportText(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString text = QString::fromUtf8(bytes);
    EXPECT_EQ(text.toUtf8(), bytes);   // valid UTF-8
    EXPECT_FALSE(text.contains('\f'));  // one page
    const QStringList lines = text.split('\n');

    auto lineWith = [&](const QString& s) {
        for (const QString& l : lines)
            if (l.contains(s)) return l;
        return QString();
    };
    EXPECT_EQ(lineWith("采购入料单").trimmed(), "东莞市长安玩具厂采购入料单");
    const QString head = lineWith("材料编号");
    const QString row1 = lineWith("M001");
    const QString row3 = lineWith("M003");
    ASSERT_FALSE(row1.isEmpty());
    // A tab between every two cells; the first keeps its indent (one column in from the table's rule).
    EXPECT_EQ(head.indexOf("材料编号"), 1);
    EXPECT_EQ(row1.indexOf("M001"), 1);
    EXPECT_EQ(row3.indexOf("M003"), 1);
    EXPECT_EQ(row1.mid(1).split('\t'),
              QStringList({"M001", "塑料粒子", "PP-10", "公斤", "12.50", "25.00", "0.50", "8.800", "110.00", "急用"}));
    EXPECT_FALSE(row1.mid(1).contains(' '));
    // Header and summary lines keep their texts in order, a caption joined to its value.
    EXPECT_EQ(lineWith("仓库名称").trimmed().split('\t'), QStringList({"仓库名称:原料仓", "单号:I090300001", "第1页"}));
    EXPECT_TRUE(lineWith("制表人").contains("制表人:张晓明"));
}

TEST_F(ReceiptExportTest, TextPagesAreSeparatedByFormFeeds) {
    QVector<fabtest::ReceiptLine> many;
    for (int i = 1; i <= 80; ++i) many.append({QString("X%1").arg(i), "钢丝", "", "米", 1, 0, 0, 1, 1, ""});
    addLines(many);
    auto r = makeReport();
    const QString text = toText(*r->document());
    const QStringList pages = text.split('\f');
    ASSERT_EQ(pages.size(), 3);
    for (const QString& p : pages) EXPECT_EQ(p.split('\n').first().trimmed(), "东莞市长安玩具厂采购入料单");
    EXPECT_TRUE(pages[0].contains("共  3 页"));
    EXPECT_TRUE(pages[2].contains("X80"));
    EXPECT_FALSE(pages[1].contains("合计数量"));
}

// Reads the text runs back out of an RTF file as a word processor lays them out: escapes
// decoded, a tab after every table cell, a line for every row and paragraph, a form feed for a
// page break, other control words dropped.
QString rtfPlainText(const QString& rtf) {
    QString out;
    for (int i = 0; i < rtf.size();) {
        QChar c = rtf[i];
        if (c == '{' || c == '}' || c == '\n') { ++i; continue; }
        if (c != '\\') { out += c; ++i; continue; }
        ++i;
        if (i < rtf.size() && (rtf[i] == '\\' || rtf[i] == '{' || rtf[i] == '}')) { out += rtf[i++]; continue; }
        int start = i;
        while (i < rtf.size() && rtf[i].isLetter()) ++i;
        QString word = rtf.mid(start, i - start);
        int numStart = i;
        if (i < rtf.size() && rtf[i] == '-') ++i;
        while (i < rtf.size() && rtf[i].isDigit()) ++i;
        QString num = rtf.mid(numStart, i - numStart);
        if (i < rtf.size() && rtf[i] == ' ') ++i;
        if (word == "u") {
            out += QChar(char16_t(num.toInt()));
            if (i < rtf.size() && rtf[i] == '?') ++i;
        } else if (word == "tab" || word == "cell") out += '\t';
        else if (word == "par" || word == "row") out += '\n';
        else if (word == "page") out += '\f';
    }
    return out;
}

TEST_F(ReceiptExportTest, RtfIsWellFormedAndHoldsEveryText) {
    addSampleLines();
    auto r = makeReport();
    const QString file = path("receipt.rtf");
    r->exportRtf(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (char ch : bytes) ASSERT_GE((unsigned char)ch, 0) << "RTF must be 7-bit";
    for (char ch : bytes) ASSERT_LT((unsigned char)ch, 128);
    const QString rtf = QString::fromLatin1(bytes);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    int depth = 0, minDepth = 1;
    for (int i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') { ++i; continue; }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}') { --depth; if (i + 2 < rtf.size()) minDepth = std::min(minDepth, depth); }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_GE(minDepth, 1);   // one group holds the whole document
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838"));
    const QString plain = rtfPlainText(rtf.mid(rtf.indexOf("\\paperw")));
    EXPECT_TRUE(plain.contains("东莞市长安玩具厂采购入料单"));
    EXPECT_EQ(plain.count('\f'), 0);
    // Row for row the cells of the plain text.
    QStringList rows;
    for (const QString& l : plain.split('\n', Qt::SkipEmptyParts)) rows << l.split('\t', Qt::SkipEmptyParts).join('\t');
    QStringList lines;
    for (const QString& l : textLines(*r->document(), 0)) lines << l.trimmed();
    EXPECT_EQ(rows, lines);
    EXPECT_TRUE(rows.contains("M002\t螺丝\tM3×8\t个\t1000.00\t2.50\t400.00\t0.050\t50.00")) << plain.toStdString();
}

// Each line of a page is a table row whose cells meet at the rules of the page's ruled table,
// every text aligned in its cell as printed; pages are apart.
TEST_F(ReceiptExportTest, RtfRowsHaveTheirCellsWhereThePageHasThem) {
    QVector<fabtest::ReceiptLine> many;
    for (int i = 1; i <= 80; ++i) many.append({QString("M%1").arg(i, 3, 10, QChar('0')), "钢丝", "", "米", double(i), 0, 0, 1, double(i), ""});
    addLines(many);
    auto r = makeReport();
    const QString rtf = toRtf(*r->document());
    // The row of M001: its cells end at the column rules (mm from the left margin, in twips).
    const qsizetype at = rtf.indexOf("M001");
    ASSERT_GT(at, 0);
    const qsizetype rowStart = rtf.lastIndexOf("\\trowd", at);
    const QString row = rtf.mid(rowStart, rtf.indexOf("\\row", at) - rowStart);
    QVector<int> edges;
    static const QRegularExpression cellx("\\\\cellx(\\d+)");
    for (auto it = cellx.globalMatch(row); it.hasNext();) edges << it.next().captured(1).toInt();
    QVector<int> rules;
    for (double mm : {28.3, 68.8, 84.7, 93.1, 106.6, 118.8, 130.7, 146.1, 163.2, 190.0}) rules << int(std::lround(mm * 1440 / 25.4));
    EXPECT_EQ(edges, rules) << row.toStdString();
    EXPECT_TRUE(row.contains("\\trleft0")) << row.toStdString();
    // Codes and names from the left of their cell (its padding kept as an indent), figures
    // against its right; the 规格型号 and 备注 cells are empty.
    static const QRegularExpression cell("\\\\pard\\\\plain\\\\intbl(\\\\q[lrc])((?:\\\\[lr]i\\d+)*)\\\\sb");
    QStringList aligns;
    for (auto it = cell.globalMatch(row); it.hasNext();) {
        const auto m = it.next();
        aligns << m.captured(1) + m.captured(2);
    }
    const QString pad = QString::number(std::lround(1440 / 25.4));
    const QString ql = "\\ql\\li" + pad, qr = "\\qr\\ri" + pad;
    EXPECT_EQ(aligns, QStringList({ql, ql, ql, qr, qr, qr, qr, qr})) << row.toStdString();
    EXPECT_EQ(row.count("\\intbl\\cell"), 2) << row.toStdString();
    // Three pages, a page break between every two.
    EXPECT_EQ(rtf.count("\\page}"), 2);
    const QString plain = rtfPlainText(rtf.mid(rtf.indexOf("\\paperw")));
    const QStringList pages = plain.split('\f');
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[2].contains("M080\t钢丝\t\t米\t80.00")) << pages[2].toStdString();   // 规格型号 empty
    EXPECT_TRUE(pages[1].contains("材料编号\t材料名称")) << pages[1].toStdString();
}

// The receipt with the widest figures: amounts and header totals set smaller, money shown with
// thousands separators.
class WideExportTest : public ReceiptExportTest {
protected:
    std::unique_ptr<Report> wideReport() {
        addLines({{"M001", "塑料粒子", "PP-10", "公斤", 1234567890.12, 99999999999.99, 1234567890.12, 99999999999.99,
                   99999999999.99, "急用"},
                  {"M002", "螺丝", "M3×8", "个", 12.5, 0, 0, 0.05, 0.63, ""}});
        exec("UPDATE in_mlist SET amount=99999999999.99, balance=1234567890.12, hjsl=99999999999.99, hjss=1234567890.12, "
             "deduck=99999999999.99, pay=99999999999.99, rest=99999999999.99");
        openAll();
        for (const char* f : {"sl", "ss", "sl_s", "dj_n", "amount"}) outdetail->fieldByName(f).setDisplayFormat("0,.00");
        for (const char* f : {"amount", "balance", "rest", "pay", "deduck", "hjsl", "hjss"}) outlist->fieldByName(f).setDisplayFormat("0,.00");
        auto r = std::make_unique<Report>(fabtest::receiptLayout());
        setDatasets(*r);
        r->setText("QRLabel28", "张晓明");
        r->prepare();
        return r;
    }
    // The figures of a text (thousands separators and decimals included).
    static QStringList figuresIn(const QString& text) {
        QStringList out;
        static const QRegularExpression figure("[0-9][0-9,]*\\.[0-9]+");
        for (auto it = figure.globalMatch(text); it.hasNext();) out << it.next().captured();
        return out;
    }
};

TEST_F(WideExportTest, RtfHasACellForEveryFigureAndEachFigureWhole) {
    auto r = wideReport();
    const QString rtf = toRtf(*r->document());
    const QString plain = rtfPlainText(rtf.mid(rtf.indexOf("\\paperw")));
    const QStringList lines = plain.split('\n');
    int row = -1, totals = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split('\t');
        for (const QString& c : cells) EXPECT_LE(figuresIn(c).size(), 1) << lines[i].toStdString();
        if (lines[i].contains("塑料粒子")) row = i;
        if (lines[i].contains("合计金额:")) totals = i;
    }
    ASSERT_GE(row, 0) << plain.toStdString();
    // Every amount of the row whole, in a cell of its own, on the row's line.
    EXPECT_EQ(lines[row].split('\t', Qt::SkipEmptyParts),
              QStringList({"M001", "塑料粒子", "PP-10", "公斤", "1,234,567,890.12", "99,999,999,999.99", "1,234,567,890.12",
                           "99,999,999,999.99", "99,999,999,999.99", "急用"}));
    // A total set smaller stays in the cell of its caption, in the size it printed in.
    ASSERT_GE(totals, 0);
    EXPECT_TRUE(lines[totals].split('\t').contains("合计金额:99,999,999,999.99")) << lines[totals].toStdString();
    EXPECT_TRUE(lines[totals].split('\t').contains("上期结余:1,234,567,890.12")) << lines[totals].toStdString();
}

TEST_F(WideExportTest, TextExportKeepsEachFigureWholeAndApart) {
    auto r = wideReport();
    const QStringList lines = textLines(*r->document(), 0);
    QString row, totals;
    for (const QString& l : lines) {
        if (l.contains("塑料粒子")) row = l;
        if (l.contains("合计金额:")) totals = l;
    }
    EXPECT_EQ(row.trimmed().split('\t'),
              QStringList({"M001", "塑料粒子", "PP-10", "公斤", "1,234,567,890.12", "99,999,999,999.99", "1,234,567,890.12",
                           "99,999,999,999.99", "99,999,999,999.99", "急用"}));
    EXPECT_TRUE(totals.trimmed().split('\t').contains("合计金额:99,999,999,999.99")) << totals.toStdString();
}

// Two figures printed against each other stay two cells; a caption and its figure stay one,
// and a caption printed against the figure before it goes with its own figure.
TEST_F(ReceiptExportTest, FiguresThatTouchAreTwoCells) {
    Layout l("Ttouch");
    l.band(BandKind::PageHeader, 10)
        .field("AQoutlist", "amount", 0, 1, 30).right()
        .field("AQoutlist", "pay", 30, 1, 30)
        .text("合计金额:", 80, 1).field("AQoutlist", "amount").gap(0)
        .text("扣除:").gap(0).field("AQoutlist", "deduck").gap(0);
    openAll();
    Report r(std::move(l));
    setDatasets(r);
    r.prepare();
    const Document& d = *r.document();
    ASSERT_EQ(textLines(d, 0).size(), 1);
    EXPECT_EQ(textLines(d, 0)[0].trimmed().split('\t'), QStringList({"256.00", "200.00", "合计金额:256.00扣除:6.00"}));
    QString plain = rtfPlainText(toRtf(d));
    plain = plain.mid(plain.indexOf("256"));
    EXPECT_EQ(plain.trimmed().split('\t', Qt::SkipEmptyParts), QStringList({"256.00", "200.00", "合计金额:256.00", "扣除:6.00"}))
        << plain.toStdString();
}

// The RTF names for every run the face that printed it, for Chinese characters too, with the
// font the layout asks for (宋体, in the GBK code page) as its alternative.
TEST_F(ReceiptExportTest, RtfKeepsTheSongFaceForChineseTexts) {
    addSampleLines();
    auto r = makeReport();
    const QString rtf = toRtf(*r->document());
    const QString song = resolveFontFamily("宋体");
    const QRegularExpression entry("\\{\\\\f(\\d+)\\\\fnil\\\\fcharset134 ([^{;]*)\\{\\\\\\*\\\\falt ([^}]*)\\};\\}");
    QHash<QString, QPair<QString, QString>> table;
    for (auto it = entry.globalMatch(rtf); it.hasNext();) {
        const auto m = it.next();
        table.insert(m.captured(1), {m.captured(2), m.captured(3)});
    }
    ASSERT_FALSE(table.isEmpty()) << rtf.left(300).toStdString();
    int chinese = 0;
    const QRegularExpression run("\\{\\\\f(\\d+)\\\\hich\\\\af(\\d+)\\\\dbch\\\\af(\\d+)\\\\loch\\\\f(\\d+)\\\\fs\\d+[^ ]* (?:\\\\tab )?([^}]*)\\}");
    for (auto it = run.globalMatch(rtf); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(5).contains("\\u")) continue;   // no Chinese character
        ++chinese;
        for (int g : {2, 3, 4}) EXPECT_EQ(m.captured(g), m.captured(1));
        ASSERT_TRUE(table.contains(m.captured(1)));
        EXPECT_EQ(table.value(m.captured(1)).first, song);
        EXPECT_EQ(table.value(m.captured(1)).second, "\\'cb\\'ce\\'cc\\'e5");   // 宋体
    }
    EXPECT_GT(chinese, 10);
}

TEST_F(ReceiptExportTest, WritingToAFolderThatDoesNotExistFails) {
    addSampleLines();
    auto r = makeReport();
    const QString bad = path("no/such/folder/x");
    EXPECT_THROW(r->exportPdf(bad + ".pdf"), kit::FileOpenError);
    EXPECT_THROW(r->exportText(bad + ".txt"), kit::FileOpenError);
    EXPECT_THROW(r->exportRtf(bad + ".rtf"), kit::FileOpenError);
}

} // namespace
