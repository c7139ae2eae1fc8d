// Figures and texts wider than their room: a receipt with a seven-figure amount and a name
// longer than its cell, in the page model and read back from the PDF; the cut between
// characters; totals placed under a ruled table's column; the Song and Kai faces; pages on
// the printer's paper.
#include "kit/report/Export.h"
#include "kit/report/Fit.h"
#include "kit/report/Fonts.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "ledger_layout.h"
#include "report_fixture.h"

#include <QFile>
#include <QFontDatabase>
#include <QPrinter>
#include <QStandardPaths>

using namespace kit::report;

namespace {

const QString kLongName = "高密度聚乙烯环保阻燃改性塑料粒子特级";

QVector<const Item*> textItems(const Document& d, int page) {
    QVector<const Item*> out;
    for (const Item& i : d.pages[page].items)
        if (i.kind == ItemKind::Text && !i.text.isEmpty()) out.append(&i);
    return out;
}

class FiguresTest : public fabtest::ReceiptTest {
protected:
    // A layout's report over the receipt, prepared.
    std::unique_ptr<Report> prepared(Layout l) {
        auto r = std::make_unique<Report>(std::move(l));
        setDatasets(*r);
        r->prepare();
        return r;
    }
    // A receipt whose second line has an amount of 1,234,567.89 and a name too long for its
    // cell, its header totals in the millions, money shown with thousands separators.
    std::unique_ptr<Report> wideReceipt() {
        addLines({
            {"M001", "塑料粒子", "PP-10", "公斤", 12.5, 25, 0.5, 8.8, 110, "急用"},
            {"M002", kLongName, "M3×8", "个", 1000, 2.5, 400, 0.05, 1234567.89, ""},
            {"M003", "纸箱", "60×40", "只", 30, 0, 0, 3.2, 96, "外箱"},
        });
        exec("UPDATE in_mlist SET amount=1234773.89, balance=1234567.89, rest=2469335.78");
        openAll();
        outdetail->fieldByName("amount").setDisplayFormat("0,.00");
        for (const char* f : {"amount", "balance", "rest", "pay", "deduck"}) outlist->fieldByName(f).setDisplayFormat("0,.00");
        auto r = std::make_unique<Report>(fabtest::receiptLayout());
        setDatasets(*r);
        r->setText("QRLabel15", "东莞市长安玩具厂采购入料单");
        r->setText("QRLabel8", "供应商名:");
        r->setText("QRLabel28", "张晓明");
        r->prepare();
        return r;
    }
};

TEST_F(FiguresTest, AmountsWiderThanTheirCellKeepEveryDigitInNarrowerLetters) {
    auto r = wideReceipt();
    auto d = r->document();
    const auto amounts = d->findAll(0, "QRDBT7");
    ASSERT_EQ(amounts.size(), 3);
    EXPECT_EQ(amounts[0]->text, "110.00");
    EXPECT_FALSE(amounts[0]->fitted);
    EXPECT_EQ(d->font(*amounts[0]).size, 10);
    const Item* big = amounts[1];
    EXPECT_EQ(big->text, "1,234,567.89");
    EXPECT_TRUE(big->fitted);
    // In its size, as little narrower as fits the cell (17.1 mm less its padding, and the 0.7 mm
    // of the padding a text may run into).
    const PrintFont& f = d->font(*big);
    EXPECT_EQ(f.size, 10);
    EXPECT_EQ(f.requested, "宋体");
    EXPECT_LT(f.stretch, 100);
    EXPECT_GE(f.stretch, kMinFigureStretch);
    EXPECT_NEAR(big->textWidth, fontMetrics(f.family, 10, false, f.stretch).width(big->text), 1e-6);
    EXPECT_GT(fontMetrics(f.family, 10, false, f.stretch + 5).width(big->text), 17.1 - 2 + 0.7);
    // Inside the 金额 cell (146.1 to 163.2 mm from the margin), clear of both rules.
    EXPECT_GT(big->textLeft(), 10 + 146.1);
    EXPECT_LT(big->textLeft() + big->textWidth, 10 + 163.2);
    EXPECT_NEAR(big->textLeft() + big->textWidth, 10 + 163.2 - 1, 1e-6);   // right-aligned as the others
    // Centred in the row's height like the others.
    EXPECT_NEAR(big->rect.center().y(), amounts[0]->rect.center().y() + 6.3, 1e-6);

    // The header totals print whole, each clear of the caption after it.
    struct Total {
        const char* field;
        const char* text;
        const char* next;
    } totals[] = {{"QRDBT1", "1,234,567.89", "QRLabel22"}, {"QRDBT5", "1,234,773.89", "QRLab2"},
                  {"QRDBT4", "2,469,335.78", nullptr}};
    for (const Total& t : totals) {
        SCOPED_TRACE(t.field);
        const Item* i = d->find(0, t.field);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->text, t.text);
        if (t.next) EXPECT_LE(i->textLeft() + i->textWidth, d->find(0, t.next)->rect.left() - 1 + 1e-6);
        else EXPECT_LE(i->textLeft() + i->textWidth, 200 + 1e-6);   // the right margin
    }
    // The caption 数量/斤 (9 pt) prints whole in its column too.
    EXPECT_EQ(d->find(0, "QRLabel31")->text, "数量/斤");
    EXPECT_LE(d->font(*d->find(0, "QRLabel31")).size, 9);
}

TEST_F(FiguresTest, ANameLongerThanItsCellIsCutBetweenCharacters) {
    auto r = wideReceipt();
    auto d = r->document();
    const Item* name = nullptr;
    for (const Item* i : textItems(*d, 0))
        if (kLongName.startsWith(i->text) && i->text.size() > 2) name = i;
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->fitted);
    EXPECT_LT(name->text.size(), kLongName.size());
    EXPECT_EQ(d->font(*name).size, 10);   // texts keep their size
    // As many whole characters as the cell (28.3 to 68.8 mm, with its padding) holds.
    const FontMetrics& fm = fontMetrics(d->font(*name).family, 10, false);
    const double room = 68.8 - 28.3 - 2 + 0.7;
    EXPECT_LE(name->textWidth, room + 1e-6);
    EXPECT_GT(name->textWidth + fm.width(kLongName.mid(name->text.size(), 1)), room);
    EXPECT_NEAR(name->textWidth, fm.width(name->text), 1e-6);
}

TEST_F(FiguresTest, NoTwoTextsOnALineRunIntoEachOther) {
    exec("UPDATE in_mlist SET customername='宏达塑胶制品有限公司东莞长安分公司第二工厂'");
    auto r = wideReceipt();
    auto d = r->document();
    const auto items = textItems(*d, 0);
    for (const Item* a : items)
        for (const Item* b : items) {
            if (a == b || a->rect.bottom() <= b->rect.top() + 0.5 || b->rect.bottom() <= a->rect.top() + 0.5) continue;
            const double aLeft = a->textLeft(), bLeft = b->textLeft();
            if (aLeft > bLeft) continue;
            EXPECT_LE(aLeft + a->textWidth, bLeft + 1e-6) << a->text.toStdString() << " runs into " << b->text.toStdString();
        }
    // The supplier's name, a field as wide as its text, stops before "电话:".
    const Item* tel = nullptr;
    for (const Item* i : items)
        if (i->text == "电话:") tel = i;
    ASSERT_TRUE(tel);
    bool found = false;
    for (const Item* i : items)
        if (i->text.startsWith("宏达塑胶制品")) {
            found = true;
            EXPECT_TRUE(i->fitted);
            EXPECT_LE(i->rect.right(), tel->rect.left() - 1 + 1e-6);
        }
    EXPECT_TRUE(found);
}

TEST_F(FiguresTest, PdfCarriesEveryDigitAndOnlyWholeCharacters) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    auto r = wideReceipt();
    const QString pdf = path("wide.pdf");
    writePdf(*r->document(), pdf);
    const QString layout = fabtest::runTool("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    QString m002;
    for (const QString& l : layout.split('\n'))
        if (l.contains("M002")) m002 = l;
    const QStringList words = m002.split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(words.size(), 2) << layout.toStdString();
    EXPECT_TRUE(words.contains("1,234,567.89")) << m002.toStdString();
    const Item* name = nullptr;
    for (const Item* i : textItems(*r->document(), 0))
        if (kLongName.startsWith(i->text) && i->text.size() > 2) name = i;
    ASSERT_TRUE(name);
    EXPECT_EQ(words[1], name->text) << m002.toStdString();
    EXPECT_FALSE(layout.contains(kLongName.right(2))) << layout.toStdString();
    const QString raw = fabtest::runTool("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"});
    for (const char* t : {"上期结余:1,234,567.89", "合计金额:1,234,773.89", "结余:2,469,335.78", "数量/斤"})
        EXPECT_TRUE(raw.contains(QString::fromUtf8(t))) << t << "\n" << raw.toStdString();
}

TEST(Fit, CutsBetweenCharactersOnly) {
    const FontMetrics& fm = fontMetrics(resolveFontFamily("宋体"), 10, false);
    const double ideograph = fm.width("宋");
    struct Case {
        QString text;
        double width;
        QString want;
    } cases[] = {
        {"一段放不下的长文字", 2.5 * ideograph, "一段"},
        {"一段放不下的长文字", 0.5 * ideograph, ""},
        {"一段", 2 * ideograph, "一段"},
        {QString("Cafe") + QChar(0x0301) + "s", fm.width("Cafe" + QString(QChar(0x0301))), QString("Cafe") + QChar(0x0301)},
        {QString("Cafe") + QChar(0x0301) + "s", fm.width("Caf") + 0.01, "Caf"},   // the accent stays with its letter
    };
    for (const Case& c : cases) EXPECT_EQ(cutToWidth(c.text, c.width, fm), c.want) << c.text.toStdString();
    // A character outside the basic plane (a pair of surrogates) is never split, whatever the width.
    const QString rare = QString("甲") + QChar(0xD840) + QChar(0xDC00) + "乙";
    for (double w = 0; w < 4 * ideograph; w += 0.25) {
        const QString cut = cutToWidth(rare, w, fm);
        EXPECT_TRUE(cut.isEmpty() || cut == "甲" || cut == rare.left(3) || cut == rare) << w;
    }
}

TEST(Fit, FiguresAndTheirSizes) {
    for (const char* t : {"1,234,567.89", "-12.50", "2009-03-05", "14:05:09", "(12.35)", "12%", "0769-85551234"})
        EXPECT_TRUE(looksLikeFigure(t)) << t;
    for (const char* t : {"", "-", "M3×8", "I090300001", "共  3 页", "第1页"}) EXPECT_FALSE(looksLikeFigure(QString::fromUtf8(t))) << t;
    const QString family = resolveFontFamily("宋体");
    const double full = fontMetrics(family, 10, false).width("1,234,567.89");
    EXPECT_EQ(fittingSize("1,234,567.89", full, family, 10, false), 10);
    const double half = fittingSize("1,234,567.89", full * 0.8, family, 10, false);
    EXPECT_LE(fontMetrics(family, half, false).width("1,234,567.89"), full * 0.8 + 1e-6);
    EXPECT_GT(fontMetrics(family, half + 0.25, false).width("1,234,567.89"), full * 0.8);
    // Without a smallest size the text fits whatever the width, below a quarter point in hundredths.
    for (double width : {10.0, 1.0, 0.2}) {
        const double s = fittingSize("1,234,567.89", width, family, 10, false);
        EXPECT_LE(fontMetrics(family, s, false).width("1,234,567.89"), width + 1e-6) << width;
        EXPECT_GT(fontMetrics(family, s + (s >= 0.25 ? 0.25 : 0.01), false).width("1,234,567.89"), width) << width;
        EXPECT_GT(s, 0) << width;
    }
    EXPECT_EQ(fittingSize("1,234,567.89", 1, family, 10, false, kMinCaptionSize), kMinCaptionSize);   // no smaller than asked
    EXPECT_EQ(fittingSize("1,234,567.89", 1, family, 5, false, kMinCaptionSize), 5);                 // nor larger than laid out
}

// A figure first keeps its size in narrower letters, down to the narrowest; only then is it set
// smaller, as small as it must be.
TEST(Fit, FiguresNarrowTheirLettersBeforeTheirSize) {
    const QString family = resolveFontFamily("宋体");
    const QString t = "10,000,000.00";
    struct Case {
        double size;
        int stretch;
        double width;   // as wide as the text is in that size and stretch
    } cases[] = {
        {10, 100, 0},
        {10, 90, 0},
        {10, kMinFigureStretch, 0},
        {7.5, kMinFigureStretch, 0},
    };
    for (Case& c : cases) c.width = fontMetrics(family, c.size, false, c.stretch).width(t);
    EXPECT_NEAR(cases[1].width, cases[0].width * 0.9, 0.01);   // the letters narrower, nothing else
    for (const Case& c : cases) {
        const FigureFit got = figureFit(t, c.width, family, 10, false);
        EXPECT_EQ(got.size, c.size) << c.width;
        EXPECT_EQ(got.stretch, c.stretch) << c.width;
        EXPECT_LE(fontMetrics(family, got.size, false, got.stretch).width(t), c.width + 1e-6) << c.width;
    }
    // However narrow the room, it fits.
    const FigureFit tiny = figureFit(t, 2, family, 10, false);
    EXPECT_LE(fontMetrics(family, tiny.size, false, tiny.stretch).width(t), 2 + 1e-6);
    EXPECT_GT(tiny.size, 0);
}

// A figure is never broken: in a narrow room it prints on its one line as small as the room
// makes it, and nothing around it moves; a caption that no legible size fits is cut.
TEST_F(FiguresTest, AFigureInANarrowRoomShrinksAsFarAsItMustOnOneLine) {
    Layout l("Tnarrow");
    l.band(BandKind::PageHeader, 10)
        .field("AQoutlist", "amount", 0, 1, 5).name("Amount").right()
        .label("Caption", "一段放不下的长文字", 50, 1).w(4)
        .label("Beside", "旁", 20, 3)
        .label("Below", "下", 0, 6)
        .vline(10, 0, 10).name("Rule");
    l.band(BandKind::Summary, 5).label("Next", "下一带", 0, 0);
    exec("UPDATE in_mlist SET amount=1234773.89");
    openAll();
    outlist->fieldByName("amount").setDisplayFormat("0,.00");
    auto r = prepared(std::move(l));
    const Document& d = *r->document();
    const auto amount = d.findAll(0, "Amount");
    ASSERT_EQ(amount.size(), 1);
    const Item& a = *amount[0];
    EXPECT_EQ(a.text, "1,234,773.89");
    EXPECT_TRUE(a.fitted);
    EXPECT_EQ(d.font(a).stretch, kMinFigureStretch);
    EXPECT_LT(d.font(a).size, kMinCaptionSize);
    EXPECT_GT(fontMetrics(d.font(a).family, d.font(a).size + 0.25, false, kMinFigureStretch).width(a.text), 5);   // no smaller than it must be
    // Inside its 5 mm, right-aligned, on the baseline of the field's own size.
    EXPECT_GE(a.textLeft(), 10 - 1e-6);
    EXPECT_NEAR(a.textLeft() + a.textWidth, 15, 1e-6);
    const FontMetrics& own = fontMetrics(resolveFontFamily("宋体"), 10, false);
    EXPECT_NEAR(a.rect.top() + d.font(a).ascent, 11 + own.ascent(), 1e-6);
    EXPECT_NEAR(a.rect.height(), d.font(a).lineHeight, 1e-9);
    // Nothing moved, nothing grew.
    EXPECT_NEAR(d.find(0, "Below")->rect.top(), 16, 1e-6);
    EXPECT_NEAR(d.find(0, "Beside")->rect.top(), 13, 1e-6);
    EXPECT_NEAR(d.find(0, "Rule")->rect.bottom(), 20, 1e-6);
    EXPECT_NEAR(d.find(0, "Next")->rect.top(), 20, 1e-6);
    // A caption that no legible size fits is cut, in its own size.
    const Item* caption = d.find(0, "Caption");
    EXPECT_EQ(caption->text, "一");
    EXPECT_EQ(d.font(*caption).size, 10);
}

// In a ruled table a figure of the widest kind stays on its line between its column's rules,
// centred in the row like the others, and the row keeps its height.
TEST_F(FiguresTest, TheWidestFigureKeepsItsRowAndItsLine) {
    addLines({
        {"M001", "塑料粒子", "PP-10", "公斤", 12.5, 25, 0.5, 8.8, 110, "急用"},
        {"M002", kLongName, "M3×8", "个", 1000, 2.5, 400, 0.05, 99999999999.99, ""},
        {"M003", "纸箱", "60×40", "只", 30, 0, 0, 3.2, 96, "外箱"},
    });
    openAll();
    outdetail->fieldByName("amount").setDisplayFormat("0,.00");
    auto r = prepared(fabtest::receiptLayout());
    const Document& d = *r->document();
    const auto amounts = d.findAll(0, "QRDBT7");
    ASSERT_EQ(amounts.size(), 3);
    const Item& wide = *amounts[1];
    EXPECT_EQ(wide.text, "99,999,999,999.99");
    EXPECT_GT(wide.textLeft(), 10 + 146.1);
    EXPECT_LT(wide.textLeft() + wide.textWidth, 10 + 163.2);
    EXPECT_NEAR(wide.rect.center().y(), amounts[0]->rect.center().y() + 6.3, 1e-6);
    EXPECT_NEAR(amounts[2]->rect.center().y(), amounts[0]->rect.center().y() + 2 * 6.3, 1e-6);
}

TEST_F(FiguresTest, CentredAndRightAlignedTextsKeepTheirStartWhenCut) {
    Layout l("Tcut");
    l.band(BandKind::PageHeader, 10)
        .field("AQoutlist", "customername", 0, 1, 15).name("Centred").center()
        .field("AQoutlist", "customername", 50, 1, 15).name("Right").right();
    exec("UPDATE in_mlist SET customername='宏达塑胶有限公司'");
    openAll();
    Report r(std::move(l));
    setDatasets(r);
    r.prepare();
    for (const char* n : {"Centred", "Right"}) {
        const Item* i = r.document()->find(0, n);
        EXPECT_EQ(i->text, "宏达塑胶") << n;   // four ideographs of about 3.5 mm in 15 mm
        EXPECT_GE(i->textLeft(), i->rect.left() - 1e-6) << n;
        EXPECT_LE(i->textLeft() + i->textWidth, i->rect.right() + 1e-6) << n;
    }
}

TEST(Builder, SummaryFieldsArePlacedUnderTheirColumn) {
    Layout l = fabtest::ledgerLayout();
    const TableColumn& amount = l.column("amount");
    EXPECT_DOUBLE_EQ(amount.left, 198.7);
    EXPECT_DOUBLE_EQ(amount.right, 217.5);
    EXPECT_EQ(&l.column("金额"), &amount);
    EXPECT_EQ(&l.column("QRLabel1"), &l.column("sl"));
    EXPECT_DOUBLE_EQ(l.column("rest").right, 277);   // the last column runs to the right margin
    try {
        l.column("nosuch");
        FAIL() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), "报表 Tfrrprovtotal 没有列 nosuch");
    }
    // A sum placed under the column takes the cell of the column's values.
    const Band* detail = l.findBand(BandKind::Detail);
    const Band* summary = l.findBand(BandKind::Summary);
    const Element* value = nullptr;
    for (const Element& e : detail->elements)
        if (e.field == "amount") value = &e;
    const Element* sum = nullptr;
    for (const Element& e : summary->elements)
        if (e.text.contains("aqoutdetail.amount")) sum = &e;
    ASSERT_TRUE(value && sum);
    EXPECT_DOUBLE_EQ(sum->rect.x(), value->rect.x());
    EXPECT_DOUBLE_EQ(sum->rect.width(), value->rect.width());
    EXPECT_EQ(sum->align, Align::Right);
    EXPECT_EQ(sum->slack, value->slack);
    EXPECT_DOUBLE_EQ(sum->rect.y(), 1.3);
    // Placed after the fact, a following field leaves its chain.
    Band& s = l.band(BandKind::Summary, 5);
    s.text("合计：", 3, 1).field("AQoutdetail", "amount").under(l.column("单位"));
    EXPECT_FALSE(s.last().follows);
    EXPECT_DOUBLE_EQ(s.last().rect.x(), 95.5);
    EXPECT_EQ(s.last().align, Align::Center);
}

TEST(ReportFonts, SongAndKaiFacesWithWenQuanYiBehind) {
    EXPECT_EQ(fontCandidates("宋体"), QStringList({"SimSun", "AR PL UMing CN", "WenQuanYi Micro Hei"}));
    EXPECT_EQ(fontCandidates("楷体_GB2312"), QStringList({"KaiTi_GB2312", "KaiTi", "AR PL UKai CN", "WenQuanYi Micro Hei"}));
    EXPECT_EQ(fontCandidates("黑体"), QStringList({"SimHei", "WenQuanYi Micro Hei"}));
    EXPECT_EQ(fontCandidates("Arial"), QStringList({"Arial", "WenQuanYi Micro Hei"}));
    EXPECT_EQ(resolveFontFamily("NoSuchFontAnywhere"), defaultFontFamily());
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains("SimSun")) { EXPECT_EQ(resolveFontFamily("宋体"), "AR PL UMing CN"); }
    if (!installed.contains("KaiTi_GB2312") && !installed.contains("KaiTi")) { EXPECT_EQ(resolveFontFamily("楷体_GB2312"), "AR PL UKai CN"); }
    // Characters a face lacks print in the default family.
    EXPECT_EQ(makeReportFont("AR PL UMing CN", 10, false).families(), QStringList({"AR PL UMing CN", "WenQuanYi Micro Hei"}));
}

class LedgerFacesTest : public fabtest::DbTest {};

TEST_F(LedgerFacesTest, PdfEmbedsTheSongAndKaiFacesAndStaysReadable) {
    if (QStandardPaths::findExecutable("pdffonts").isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";
    exec("CREATE TABLE company (name VARCHAR(100), addr VARCHAR(100), tel VARCHAR(100))");
    exec("INSERT INTO company VALUES ('东莞市长安玩具厂', '广东省东莞市长安镇振安路18号', '0769-85551234')");
    exec("CREATE TABLE provider (id VARCHAR(10), name VARCHAR(40), tel VARCHAR(20), remark TEXT)");
    exec("INSERT INTO provider VALUES ('P001', '宏达塑胶有限公司', '0769-88886666', '月结三十天')");
    kit::db::Dataset company(con(), "ATcompany"), provider(con(), "AQprovider");
    company.setSql("select * from company");
    provider.setSql("select * from provider");
    kit::db::Dataset detail(con(), "AQoutdetail");
    detail.setSql("select '2009-03-05' as billdate, '采购入料' as billname, 'M1' as sphh, '塑料粒子' as spmc, '公斤' as unit, "
                  "1.0 as sl, 0.0 as ss, 0.0 as sl_j, 0.0 as js, 8.8 as dj_n, 8.8 as amount, 0.0 as deduck, 0.0 as pay, 8.8 as rest");
    company.open();
    provider.open();
    detail.open();
    Report r(fabtest::ledgerLayout());
    r.setDataset(company);
    r.setDataset(provider);
    r.setDataset(detail);
    const QString pdf = path("ledger.pdf");
    r.exportPdf(pdf);
    const QString fonts = fabtest::runTool("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains(fabtest::pdfFontName(resolveFontFamily("宋体")))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(fabtest::pdfFontName(resolveFontFamily("楷体_GB2312")))) << fonts.toStdString();
    const QString text = fabtest::runTool("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_EQ(text.split('\n').first().trimmed(), "东莞市长安玩具厂") << text.toStdString();   // the company name in Kai
    EXPECT_TRUE(text.contains("塑料粒子")) << text.toStdString();
}

class PrinterPaperTest : public fabtest::ReceiptTest {};

TEST_F(PrinterPaperTest, DocumentLayoutsTakeThePrintersPaperAndKeepTheirMillimetres) {
    QVector<fabtest::ReceiptLine> many;
    for (int i = 1; i <= 40; ++i) many.append({QString("M%1").arg(i), "钢丝", "", "米", double(i), 0, 0, 1, double(i), ""});
    addLines(many);
    openAll();
    struct Case {
        std::optional<QSizeF> printer;
        QSizeF paper;
        int rowsOnFirstPage;
    } cases[] = {
        {std::nullopt, {210, 297}, 38},            // no printer: the layout's A4: (287 - 45.7) / 6.3
        {QSizeF(215.9, 279.4), {215.9, 279.4}, 35},  // Letter: (269.4 - 45.7) / 6.3
        {QSizeF(210, 297), {210, 297}, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper.height());
        setPrinterPaperSource([&] { return c.printer; });
        Report r(fabtest::receiptLayout());
        setDatasets(r);
        r.prepare();
        auto d = r.document();
        EXPECT_EQ(d->paper, c.paper);
        EXPECT_TRUE(d->printerPaper);
        EXPECT_EQ(d->findAll(0, "QRDBText17").size(), c.rowsOnFirstPage);
        for (const Item* i : d->findAll(0, "QRDBText17")) EXPECT_LE(i->rect.bottom(), c.paper.height() - 10);
        // The layout's millimetres stay: the title centred over 190 mm, the first column at 10 mm.
        EXPECT_DOUBLE_EQ(d->find(0, "QRLabel15")->rect.width(), 190);
        EXPECT_DOUBLE_EQ(d->find(0, "QRLabel18")->rect.left(), 10 + 93.1 + 1);
    }
    // A landscape layout takes the printer's paper turned.
    setPrinterPaperSource([] { return std::optional<QSizeF>(QSizeF(215.9, 279.4)); });
    Layout wide("Twide", Paper::A4, true);
    wide.setPrinterPaper();
    wide.band(BandKind::PageHeader, 10).label("T", "横向", 0, 1);
    Report r(std::move(wide));
    r.prepare();
    EXPECT_EQ(r.document()->paper, QSizeF(279.4, 215.9));
}

TEST_F(PrinterPaperTest, PrintingKeepsThePrintersPaperOnlyForLayoutsOnIt) {
    openAll();
    setPrinterPaperSource([] { return std::optional<QSizeF>(QSizeF(215.9, 279.4)); });
    Report onPrinter(fabtest::receiptLayout());
    setDatasets(onPrinter);
    Layout own = fabtest::receiptLayout();
    own.setPrinterPaper(false);
    Report onA4(std::move(own));
    setDatasets(onA4);
    struct Case {
        Report* report;
        QPageSize::PageSizeId want;
        const char* pdfSize;
    } cases[] = {{&onPrinter, QPageSize::Letter, "612 x 792"}, {&onA4, QPageSize::A4, "595"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = path(QString("print%1.pdf").arg(n++));
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        setupPrinter(*c.report->document(), printer);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), c.want);
        printDocument(*c.report->document(), printer);
        if (!QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
            EXPECT_TRUE(fabtest::runTool("pdfinfo", {file}).contains(c.pdfSize)) << fabtest::runTool("pdfinfo", {file}).toStdString();
        }
    }
}

} // namespace
