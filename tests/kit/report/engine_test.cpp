// The report engine's page model: pagination, repeated headers, summary, bindings,
// sums, memos, groups, fonts and errors.
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/report/Fonts.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "testenv.h"

#include <QTemporaryDir>

using namespace kit::report;
using kit::db::Dataset;
using kit::db::FieldType;

namespace {

// A4 portrait, 10 mm margins: page header 20, column header 10, detail 10, summary 30,
// page footer 10 mm. The body runs from 40 mm to 277 mm: 23 detail rows per page.
Layout gridLayout() {
    Layout l("Tgrid");
    l.detailDataset = "AQdetail";
    l.band(BandKind::PageHeader, 20)
        .label("Title", "库存清单", 0, 2).across().center().font(16, true)
        .text("第", 150, 12).name("PageWord").pageNumber().name("PageNo").text("页");
    l.band(BandKind::ColumnHeader, 10)
        .label("CapName", "名称", 1, 2)
        .label("CapQty", "数量", 100, 2);
    l.band(BandKind::Detail, 10)
        .field("AQdetail", "name", 1, 2, 90).name("DName")
        .field("AQdetail", "qty", 100, 2, 40).name("DQty").right();
    l.band(BandKind::Summary, 30)
        .field("AQdetail", "name", 1, 2, 60).name("LastName")
        .expr("formatnumeric('0.00',SUM(aqdetail.qty))", 100, 2, 40).name("SumQty").right()
        .expr("COUNT", 150, 2, 20).name("Count");
    l.band(BandKind::PageFooter, 10).label("Foot", "页脚", 0, 2);
    return l;
}

// The grid grouped by grp: a header with the group's name, a footer with its sum and name.
Layout groupedLayout() {
    Layout l = gridLayout();
    int g = l.group("AQdetail", "grp");
    Band& gh = l.band(BandKind::GroupHeader, 8);
    gh.group = g;
    gh.field("AQdetail", "grp", 1, 1).name("GName");
    Band& gf = l.band(BandKind::GroupFooter, 8);
    gf.group = g;
    gf.expr("formatnumeric('0.00',SUM(aqdetail.qty))", 100, 1, 40).name("GSum").right();
    gf.field("AQdetail", "grp", 1, 1).name("GEnd");
    return l;
}

class EngineTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE stock (n INTEGER, name VARCHAR(40), qty DOUBLE, grp VARCHAR(10), note VARCHAR(200))");
        exec("CREATE TABLE head (title VARCHAR(40))");
        exec("INSERT INTO head VALUES ('第一张'), ('第二张')");
        detail = std::make_unique<Dataset>(con(), "AQdetail");
        detail->declareFields({{"qty", FieldType::Double, 0, {}, "0.0"}, {"n", FieldType::Integer, 0, {}, "000"}});
        detail->setSql("select * from stock order by n");
        head = std::make_unique<Dataset>(con(), "AQhead");
        head->setSql("select * from head order by rowid");
    }
    void TearDown() override {
        detail.reset();
        head.reset();
        DbTest::TearDown();
    }
    // Rows 1..n: name "item<i>", qty i * 1.5, groups of five ("G1", "G2" ...).
    void fill(int n) {
        kit::db::Transaction t(con());
        for (int i = 1; i <= n; ++i)
            con().exec("INSERT INTO stock (n, name, qty, grp, note) VALUES (:p1, :p2, :p3, :p4, '')",
                       {{"p1", i}, {"p2", QString("item%1").arg(i)}, {"p3", i * 1.5}, {"p4", QString("G%1").arg((i - 1) / 5 + 1)}});
        t.commit();
    }
    std::unique_ptr<Report> report(Layout l = gridLayout()) {
        if (!detail->isOpen()) detail->open();
        if (!head->isOpen()) head->open();
        auto r = std::make_unique<Report>(std::move(l));
        r->setDataset(*detail);
        r->setDataset(*head);
        r->setPrintTime(QDateTime(QDate(2009, 3, 6), QTime(14, 5, 9)));
        return r;
    }
    static QStringList textsOf(const Document& d, int page, const QString& name) {
        QStringList out;
        for (const Item* i : d.findAll(page, name)) out.append(i->text);
        return out;
    }

    std::unique_ptr<Dataset> detail, head;
};

TEST_F(EngineTest, PagesRepeatPageAndColumnHeadersAndFooters) {
    fill(50);
    auto r = report();
    ASSERT_EQ(r->prepare(), 3);
    auto d = r->document();
    const int rowsPerPage[] = {23, 23, 4};
    int row = 1;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const Item* title = d->find(p, "Title");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text, "库存清单");
        EXPECT_DOUBLE_EQ(title->rect.top(), 12);
        EXPECT_EQ(d->find(p, "PageNo")->text, QString::number(p + 1));
        ASSERT_TRUE(d->find(p, "CapName"));
        EXPECT_DOUBLE_EQ(d->find(p, "CapName")->rect.top(), 32);
        EXPECT_DOUBLE_EQ(d->find(p, "Foot")->rect.top(), 279);   // at the foot of the printable area
        const auto names = d->findAll(p, "DName");
        ASSERT_EQ(names.size(), rowsPerPage[p]);
        for (int i = 0; i < names.size(); ++i, ++row) {
            EXPECT_EQ(names[i]->text, QString("item%1").arg(row));
            EXPECT_DOUBLE_EQ(names[i]->rect.top(), 42 + 10 * i);   // from the column header down
        }
        EXPECT_EQ(d->find(p, "SumQty") != nullptr, p == 2);
    }
    // The summary follows the last row on the last page.
    EXPECT_DOUBLE_EQ(d->find(2, "SumQty")->rect.top(), 40 + 4 * 10 + 2);
}

TEST_F(EngineTest, ABandThatDoesNotFitGoesToTheNextPage) {
    // The body runs from 40 to 277 mm; rows are 10 mm, the summary 30 mm.
    struct Case {
        int rows;
        int pages;
        double summaryTop;
    };
    const Case cases[] = {
        {20, 1, 240},   // the summary ends at 270
        {21, 2, 40},    // it would end at 280: alone on a new page with the headers
        {23, 2, 40},    // the first page is full
        {24, 2, 50},    // one row carried over, then the summary
        {46, 3, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        exec("DELETE FROM stock");
        fill(c.rows);
        detail->close();
        auto r = report();
        ASSERT_EQ(r->prepare(), c.pages);
        auto d = r->document();
        const Item* sum = d->find(c.pages - 1, "SumQty");
        ASSERT_TRUE(sum);
        EXPECT_DOUBLE_EQ(sum->rect.top() - 2, c.summaryTop);
        EXPECT_TRUE(d->find(c.pages - 1, "CapName"));
        for (int p = 0; p + 1 < c.pages; ++p) EXPECT_FALSE(d->find(p, "SumQty"));
        int printed = 0;
        for (int p = 0; p < c.pages; ++p) {
            for (const Item* i : d->findAll(p, "DName")) EXPECT_LE(i->rect.top() - 2 + 10, 277 + 1e-9);
            printed += d->findAll(p, "DName").size();
        }
        EXPECT_EQ(printed, c.rows);
    }
}

TEST_F(EngineTest, EmptyDetailDatasetStillPrintsHeadersAndSummary) {
    auto r = report();
    ASSERT_EQ(r->prepare(), 1);
    auto d = r->document();
    EXPECT_TRUE(d->find(0, "Title"));
    EXPECT_TRUE(d->find(0, "CapName"));
    EXPECT_TRUE(d->findAll(0, "DName").isEmpty());
    EXPECT_EQ(d->find(0, "SumQty")->text, "0.00");
    EXPECT_EQ(d->find(0, "Count")->text, "0");
    EXPECT_EQ(d->find(0, "LastName")->text, "");
    EXPECT_DOUBLE_EQ(d->find(0, "SumQty")->rect.top(), 42);   // right under the column header
    EXPECT_EQ(d->find(0, "Foot")->text, "页脚");
}

TEST_F(EngineTest, ClosedDetailDatasetPrintsLikeAnEmptyOne) {
    fill(3);
    auto r = report();
    detail->close();
    ASSERT_EQ(r->prepare(), 1);
    EXPECT_TRUE(r->document()->findAll(0, "DName").isEmpty());
    EXPECT_EQ(r->document()->find(0, "SumQty")->text, "0.00");
}

TEST_F(EngineTest, SumsCountsAndTheLastRecordInTheSummary) {
    fill(50);
    auto r = report();
    detail->moveTo(9);
    QVector<int> moves;
    QObject::connect(detail.get(), &Dataset::currentChanged, [&](int row) { moves.append(row); });
    r->prepare();
    // A grid over the dataset sees no walk over the records: its position never moves.
    EXPECT_TRUE(moves.isEmpty());
    auto d = r->document();
    EXPECT_EQ(d->find(2, "SumQty")->text, "1912.50");   // 1.5 * (1 + ... + 50)
    EXPECT_EQ(d->find(2, "Count")->text, "50");
    EXPECT_EQ(d->find(2, "LastName")->text, "item50");
    EXPECT_EQ(d->findAll(0, "DQty")[2]->text, "4.5");    // display format "0.0"
    EXPECT_EQ(detail->current(), 9);                    // the dataset stands where it stood
    // Preparing again gives the same sums, not doubled ones.
    r->prepare();
    EXPECT_EQ(r->document()->find(2, "SumQty")->text, "1912.50");
}

TEST_F(EngineTest, CallersRebindUnbindAndRecaption) {
    fill(3);
    auto r = report();
    r->bind("DQty", "n");                 // another column of the same dataset
    r->unbind("DName");                   // prints empty
    r->setText("CapQty", "模数");
    r->setText("Title", "东莞玩具厂库存清单");
    r->prepare();
    auto d = r->document();
    EXPECT_EQ(textsOf(*d, 0, "DQty"), QStringList({"001", "002", "003"}));
    EXPECT_EQ(textsOf(*d, 0, "DName"), QStringList({"", "", ""}));
    EXPECT_EQ(d->find(0, "CapName")->text, "名称");
    EXPECT_EQ(d->find(0, "CapQty")->text, "模数");
    EXPECT_EQ(d->find(0, "Title")->text, "东莞玩具厂库存清单");
    // Bound again to the field it had.
    r->bind("DName", "name");
    r->prepare();
    EXPECT_EQ(textsOf(*r->document(), 0, "DName"), QStringList({"item1", "item2", "item3"}));
    // Hidden elements print nothing.
    r->setVisible("CapQty", false);
    r->prepare();
    EXPECT_FALSE(r->document()->find(0, "CapQty"));
}

TEST_F(EngineTest, HeaderFieldsReadTheCurrentRecordOfTheirDataset) {
    fill(30);
    Layout l = gridLayout();
    l.findBand(BandKind::PageHeader)->field("AQhead", "title", 0, 12).name("HeadTitle");
    auto r = report(std::move(l));
    head->moveTo(1);
    ASSERT_EQ(r->prepare(), 2);
    EXPECT_EQ(r->document()->find(0, "HeadTitle")->text, "第二张");
    EXPECT_EQ(r->document()->find(1, "HeadTitle")->text, "第二张");
    EXPECT_EQ(head->current(), 1);
}

TEST_F(EngineTest, ErrorsNameWhatIsMissing) {
    fill(1);
    auto r = report();
    try {
        r->setText("Nope", "x");
        FAIL() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), "报表 Tgrid 没有元素 Nope");
    }
    r->bind("DName", "nosuchfield");
    EXPECT_THROW(r->prepare(), kit::DatabaseError);

    Report noData(gridLayout());
    try {
        noData.prepare();
        FAIL() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), "报表 Tgrid: 找不到数据集 AQdetail");
    }

    auto bad = report();
    bad->setText("SumQty", "SUM(aqdetail.qty");
    try {
        bad->prepare();
        FAIL() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), "报表表达式 \"SUM(aqdetail.qty\" 有误: 缺少 ')'");
    }
}

TEST_F(EngineTest, DatasetsComeFromTheResolverWhenNotSet) {
    fill(2);
    detail->open();
    Report::setDatasetResolver([this](const QString& n) -> Dataset* {
        return n.compare("AQdetail", Qt::CaseInsensitive) == 0 ? detail.get() : nullptr;
    });
    Report r(gridLayout());
    EXPECT_EQ(r.prepare(), 1);
    EXPECT_EQ(textsOf(*r.document(), 0, "DName"), QStringList({"item1", "item2"}));
    Report::setDatasetResolver(nullptr);
    Report r2(gridLayout());
    EXPECT_THROW(r2.prepare(), kit::Error);
}

TEST_F(EngineTest, MemoTextWrapsAndTheBandGrows) {
    exec("INSERT INTO stock (n, name, qty, note) VALUES (1, 'a', 1, '短'), "
         "(2, 'b', 1, '这是一段很长的备注文字，需要在备注栏里折成好几行才能放得下，不能被截断。'), (3, 'c', 1, 'x')");
    Layout l = gridLayout();
    l.findBand(BandKind::Detail)->memoField("AQdetail", "note", 150, 2, 30, 5).name("Note");
    auto r = report(std::move(l));
    r->prepare();
    auto d = r->document();
    const double lineH = d->fonts[d->find(0, "Note")->font].lineHeight;
    const auto notes = d->findAll(0, "Note");
    // Row 1: one line; row 2: several lines that, joined, give back the text; row 3: one line.
    ASSERT_GE(notes.size(), 5);
    EXPECT_EQ(notes.first()->text, "短");
    EXPECT_EQ(notes.last()->text, "x");
    QStringList row2;
    for (int i = 1; i + 1 < notes.size(); ++i) {
        row2.append(notes[i]->text);
        EXPECT_NEAR(notes[i]->rect.top(), 52 + (i - 1) * lineH, 1e-6);   // row 2 starts at 50; line under line
    }
    ASSERT_GE(row2.size(), 3);
    EXPECT_EQ(row2.join(""), "这是一段很长的备注文字，需要在备注栏里折成好几行才能放得下，不能被截断。");
    for (const Item* i : notes) EXPECT_LE(i->textWidth, 30 + 1e-6) << i->text.toStdString();
    // The band of row 2 grows by the memo's extra lines; row 3 starts below it.
    const double grown = 10 + (row2.size() * lineH - 5);
    const auto names = d->findAll(0, "DName");
    EXPECT_NEAR(names[2]->rect.top(), names[1]->rect.top() + grown, 1e-6);
    // The band's rules follow its height: the grown band's bottom is where row 3 starts.
    EXPECT_NEAR(names[2]->rect.top() - 2, 50 + grown, 1e-6);
}

TEST_F(EngineTest, AGrownBandThatDoesNotFitMovesWhole) {
    fill(22);   // rows 1..22 end at 260
    con().exec("INSERT INTO stock (n, name, qty, note) VALUES (23, 'long', 1, :p1)",
               {{"p1", QString("行\n").repeated(6).chopped(1)}});
    Layout l = gridLayout();
    l.findBand(BandKind::Detail)->memoField("AQdetail", "note", 150, 2, 30, 5).name("Note");
    auto r = report(std::move(l));
    ASSERT_EQ(r->prepare(), 2);
    auto d = r->document();
    EXPECT_EQ(d->findAll(0, "DName").size(), 22);
    ASSERT_EQ(d->findAll(1, "DName").size(), 1);
    EXPECT_EQ(d->findAll(1, "DName")[0]->text, "long");
    EXPECT_EQ(d->findAll(1, "Note").size(), 6);
    EXPECT_DOUBLE_EQ(d->findAll(1, "Note")[0]->rect.top(), 42);
}

TEST_F(EngineTest, FixedHeightMemoCutsItsLines) {
    exec("INSERT INTO stock (n, name, qty, note) VALUES (1, 'a', 1, '一\n二\n三\n四')");
    Layout l = gridLayout();
    l.findBand(BandKind::Detail)->memoField("AQdetail", "note", 150, 0, 30, 10).name("Note").fixedHeight();
    auto r = report(std::move(l));
    r->prepare();
    auto d = r->document();
    const double lineH = d->fonts[d->find(0, "Note")->font].lineHeight;
    EXPECT_EQ(d->findAll(0, "Note").size(), int(10 / lineH));
    EXPECT_DOUBLE_EQ(d->find(0, "SumQty")->rect.top(), 40 + 10 + 2);   // the band kept its height
    // With a line spacing of its own (18 pixels at 96 dpi a line) all four lines fit in 20 mm.
    r->element("Note").rect.setHeight(20);
    r->element("Note").lineHeight = 18 * 25.4 / 96;
    r->prepare();
    const auto lines = r->document()->findAll(0, "Note");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_NEAR(lines[3]->rect.top() - lines[0]->rect.top(), 3 * 18 * 25.4 / 96, 1e-6);
}

TEST_F(EngineTest, PageFooterOnTheLastPageOnlyLeavesRoomOnTheOthers) {
    fill(50);
    Layout l = gridLayout();
    l.findBand(BandKind::PageFooter)->setLastPageOnly();
    auto r = report(std::move(l));
    ASSERT_EQ(r->prepare(), 3);
    auto d = r->document();
    EXPECT_EQ(d->findAll(0, "DName").size(), 24);   // 40 + 24 * 10 = 280 <= 287
    EXPECT_FALSE(d->find(0, "Foot"));
    EXPECT_FALSE(d->find(1, "Foot"));
    ASSERT_TRUE(d->find(2, "Foot"));
    EXPECT_DOUBLE_EQ(d->find(2, "Foot")->rect.top(), 279);
    // The summary keeps clear of the footer.
    const Item* sum = d->find(2, "SumQty");
    EXPECT_LE(sum->rect.top() - 2 + 30, 277 + 1e-9);
}

TEST_F(EngineTest, TitlePrintsOnceOnTheFirstPageUnderThePageHeader) {
    fill(30);
    Layout l = gridLayout();
    l.band(BandKind::Title, 15).label("Big", "大标题", 0, 1);
    auto r = report(std::move(l));
    ASSERT_EQ(r->prepare(), 2);
    auto d = r->document();
    ASSERT_TRUE(d->find(0, "Big"));
    EXPECT_DOUBLE_EQ(d->find(0, "Big")->rect.top(), 31);   // 10 + 20 + 1
    EXPECT_FALSE(d->find(1, "Big"));
    EXPECT_DOUBLE_EQ(d->findAll(0, "DName")[0]->rect.top(), 57);  // under the title and column header
    EXPECT_DOUBLE_EQ(d->findAll(1, "DName")[0]->rect.top(), 42);
}

TEST_F(EngineTest, GroupsPrintHeadersFootersAndTheirOwnSums) {
    fill(12);   // G1: 1..5, G2: 6..10, G3: 11..12
    auto r = report(groupedLayout());
    ASSERT_EQ(r->prepare(), 1);
    auto d = r->document();
    EXPECT_EQ(textsOf(*d, 0, "GName"), QStringList({"G1", "G2", "G3"}));
    EXPECT_EQ(textsOf(*d, 0, "GEnd"), QStringList({"G1", "G2", "G3"}));   // footers read their group's last row
    EXPECT_EQ(textsOf(*d, 0, "GSum"), QStringList({"22.50", "60.00", "34.50"}));
    EXPECT_EQ(d->find(0, "SumQty")->text, "117.00");
    // Order on the page: header, its rows, footer.
    const auto names = d->findAll(0, "DName");
    EXPECT_LT(d->findAll(0, "GName")[1]->rect.top(), names[5]->rect.top());
    EXPECT_GT(d->findAll(0, "GName")[1]->rect.top(), d->findAll(0, "GSum")[0]->rect.top());
}

TEST_F(EngineTest, DetailsReadForwardGiveThePagesOfTheHeldRows) {
    fill(60);   // twelve groups of five, three pages
    Dataset::setChunkSize(7);
    auto r = report(groupedLayout());
    auto pagesOf = [&] {
        QVector<QStringList> out;
        auto d = r->document();
        for (int p = 0; p < d->pageCount(); ++p) out.append(d->texts(p));
        return out;
    };
    r->prepare();
    const QVector<QStringList> forward = pagesOf();
    EXPECT_EQ(detail->fetchedCount(), 7);   // the walk kept no rows in the dataset
    detail->fetchAll();
    r->prepare();
    const QVector<QStringList> held = pagesOf();
    ASSERT_EQ(forward.size(), 4);
    EXPECT_EQ(forward, held);
    EXPECT_EQ(textsOf(*r->document(), 3, "GName").last(), "G12");
    EXPECT_EQ(r->document()->find(3, "LastName")->text, "item60");
    // Writing the PDF page by page lays out the same pages.
    r->exportPdf(path("grid.pdf"));
    EXPECT_EQ(r->pageCount(), 4);
    EXPECT_EQ(pagesOf(), held);
    Dataset::setChunkSize(64);
}

TEST_F(EngineTest, FontsSizesAndTextsThatFollowEachOther) {
    fill(1);
    auto r = report();
    r->prepare();
    auto d = r->document();
    const Item* title = d->find(0, "Title");
    const PrintFont& tf = d->font(*title);
    EXPECT_EQ(tf.requested, "宋体");
    EXPECT_EQ(tf.family, resolveFontFamily("宋体"));
    EXPECT_DOUBLE_EQ(tf.size, 16);
    EXPECT_TRUE(tf.bold);
    EXPECT_EQ(title->align, Align::Center);
    EXPECT_DOUBLE_EQ(title->rect.left(), 10);
    EXPECT_DOUBLE_EQ(title->rect.width(), 190);
    const PrintFont& nf = d->font(*d->find(0, "DName"));
    EXPECT_DOUBLE_EQ(nf.size, 10);
    EXPECT_FALSE(nf.bold);
    // "第", the page number and "页" stand side by side, each as wide as its text.
    const Item* word = d->find(0, "PageWord");
    const Item* no = d->find(0, "PageNo");
    EXPECT_DOUBLE_EQ(word->rect.left(), 160);
    EXPECT_NEAR(word->rect.width(), word->textWidth, 1e-6);
    EXPECT_NEAR(no->rect.left(), word->rect.right(), 1e-6);
    EXPECT_GT(word->textWidth, 3.0);   // one CJK character of 10 pt is about 3.5 mm
    EXPECT_LT(word->textWidth, 4.0);
    // Wider texts measure wider.
    EXPECT_GT(fontMetrics(tf.family, 10, false).width("1000.00"), fontMetrics(tf.family, 10, false).width("1.00"));
}

TEST_F(EngineTest, FontNamesMapToInstalledFamilies) {
    EXPECT_EQ(resolveFontFamily("楷体_GB2312"), resolveFontFamily("KaiTi"));
    EXPECT_EQ(resolveFontFamily("NoSuchFontAnywhere"), defaultFontFamily());
    setFontSubstitute("宋体", "Some Family");
    EXPECT_EQ(resolveFontFamily("宋体"), "Some Family");
    setFontSubstitute("宋体", QString());
    EXPECT_NE(resolveFontFamily("宋体"), "Some Family");
}

TEST_F(EngineTest, PaperSizesAndOrientation) {
    fill(1);
    struct Case {
        Paper paper;
        bool landscape;
        QSizeF size;
        double footTop;
    } cases[] = {
        {Paper::A4, false, {210, 297}, 279},
        {Paper::A4, true, {297, 210}, 192},
        {Paper::Letter, false, {215.9, 279.4}, 261.4},
    };
    for (const Case& c : cases) {
        Layout l = gridLayout();
        l.setPaper(c.paper, c.landscape);
        auto r = report(std::move(l));
        r->prepare();
        auto d = r->document();
        EXPECT_EQ(d->paper, c.size);
        EXPECT_EQ(d->landscape(), c.landscape);
        EXPECT_NEAR(d->find(0, "Foot")->rect.top(), c.footTop, 1e-9);
        EXPECT_NEAR(d->find(0, "Title")->rect.width(), c.size.width() - 20, 1e-9);   // "across" follows the paper
    }
}

TEST_F(EngineTest, RuledTablesAreBandBordersAndColumnRules) {
    fill(2);
    Layout l("Truled");
    l.detailDataset = "AQdetail";
    l.table("AQdetail", 6.6, 6.3,
            {{"名称", "name", Align::Left, 0, "CapName", "DName"}, {"数量", "qty", Align::Right, 93.1, "", "DQty"}});
    auto r = report(std::move(l));
    r->prepare();
    auto d = r->document();
    QVector<QLineF> lines;
    for (const Item& i : d->pages[0].items)
        if (i.kind == ItemKind::Line) lines.append(QLineF(i.rect.topLeft(), i.rect.bottomRight()));
    auto has = [&](QLineF want) {
        for (const QLineF& l : lines)
            if ((l.p1() - want.p1()).manhattanLength() < 1e-6 && (l.p2() - want.p2()).manhattanLength() < 1e-6) return true;
        return false;
    };
    // Column header 10..16.6, rows 16.6..22.9 and 22.9..29.2.
    for (double top : {10.0, 16.6, 22.9}) {
        const double h = top == 10.0 ? 6.6 : 6.3;
        SCOPED_TRACE(top);
        EXPECT_TRUE(has(QLineF(10, top, 10, top + h)));                 // left border
        EXPECT_TRUE(has(QLineF(200, top, 200, top + h)));               // right border
        EXPECT_TRUE(has(QLineF(10, top + h, 200, top + h)));            // bottom border
        EXPECT_TRUE(has(QLineF(103.1, top, 103.1, top + h)));           // the rule between the columns
    }
    EXPECT_EQ(lines.size(), 12);
    // Values sit inside their cells: right-aligned up to the cell's padding, centred in the height.
    const Item* q = d->findAll(0, "DQty")[0];
    EXPECT_NEAR(q->rect.right(), 199, 1e-9);
    EXPECT_EQ(q->align, Align::Right);
    EXPECT_NEAR(q->rect.center().y(), 16.6 + 6.3 / 2, 1e-9);
    EXPECT_EQ(d->find(0, "CapName")->text, "名称");
}

TEST_F(EngineTest, SystemDataAndTextsWiderThanTheirRoom) {
    fill(1);
    Layout l = gridLayout();
    l.findBand(BandKind::PageHeader)
        ->sysData(SysData::Date, 0, 5).name("PDate")
        .sysData(SysData::Time, 40, 5).name("PTime")
        .sysData(SysData::DateTime, 80, 5).name("PDateTime")
        .label("Narrow", "一段放不下的长文字", 120, 5).w(8)
        .text("名:", 150, 5).field("AQdetail", "name").name("Until").until(160)
        .label("Slack", "1000.00", 0, 12).w(10.5).right();
    l.findBand(BandKind::PageHeader)->last().slack = 1.0;
    auto r = report(std::move(l));
    r->prepare();
    auto d = r->document();
    EXPECT_EQ(d->find(0, "PDate")->text, "2009-03-06");
    EXPECT_EQ(d->find(0, "PTime")->text, "14:05:09");
    EXPECT_EQ(d->find(0, "PDateTime")->text, "2009-03-06 14:05:09");
    // A text is cut between characters to what its width holds: two ideographs of 10 pt in 8 mm.
    const Item* narrow = d->find(0, "Narrow");
    EXPECT_EQ(narrow->text, "一段");
    EXPECT_TRUE(narrow->fitted);
    EXPECT_DOUBLE_EQ(narrow->rect.width(), 8);
    EXPECT_LE(narrow->textWidth, 8);
    EXPECT_FALSE(d->find(0, "Title")->fitted);
    // A following field that must stop before the next text ends there and is cut.
    const Item* until = d->find(0, "Until");
    EXPECT_NEAR(until->rect.right(), 170, 1e-9);
    EXPECT_TRUE(QString("item1").startsWith(until->text));
    EXPECT_LT(until->text.size(), 5);
    EXPECT_LE(until->textLeft() + until->textWidth, 170 + 1e-6);
    EXPECT_TRUE(until->fitted);
    // A figure a little wider than its cell may use the cell's padding (1 mm); wider, it is
    // set in a little narrower letters and keeps every digit and its size.
    const QString family = resolveFontFamily("宋体");
    const double wide = fontMetrics(family, 10, false).width("1000.00");
    r->element("Slack").rect.setWidth(wide - 0.9);
    r->prepare();
    const Item* slack = r->document()->find(0, "Slack");
    EXPECT_FALSE(slack->fitted);
    EXPECT_EQ(r->document()->font(*slack).size, 10);
    r->element("Slack").rect.setWidth(wide - 1.1);
    r->prepare();
    slack = r->document()->find(0, "Slack");
    EXPECT_TRUE(slack->fitted);
    EXPECT_EQ(slack->text, "1000.00");
    EXPECT_EQ(r->document()->font(*slack).size, 10);
    EXPECT_EQ(r->document()->font(*slack).stretch, 95);
    EXPECT_LE(slack->textWidth, wide - 0.1 + 1e-6);
    EXPECT_NEAR(slack->textLeft() + slack->textWidth, 10 + wide - 1.1, 1e-6);   // still right-aligned in its cell
}

TEST_F(EngineTest, PicturesScaleIntoTheirBoxAndMissingFilesPrintNone) {
    fill(1);
    Layout l = gridLayout();
    l.findBand(BandKind::Summary)->picture("Front", 0, 10, 40, 20).picture("Inner", 50, 10, 40, 20);
    auto r = report(std::move(l));
    QImage img(200, 50, QImage::Format_RGB32);
    img.fill(Qt::red);
    r->setPicture("Front", img);
    r->setPictureFile("Inner", path("nosuch.jpg"));
    r->prepare();
    auto d = r->document();
    const Item* front = d->find(0, "Front");
    ASSERT_TRUE(front);
    EXPECT_EQ(front->kind, ItemKind::Picture);
    EXPECT_NEAR(front->rect.width(), 40, 1e-9);    // 4:1 into 40 x 20: 40 x 10, centred
    EXPECT_NEAR(front->rect.height(), 10, 1e-9);
    EXPECT_NEAR(front->rect.top(), 50 + 10 + 5, 1e-9);   // summary at 50, picture box at 10, centred
    EXPECT_EQ(d->images[front->image].size(), QSize(200, 50));
    EXPECT_FALSE(d->find(0, "Inner"));
    // A picture file that exists prints.
    ASSERT_TRUE(img.save(path("front.jpg"), "JPG"));
    r->setPictureFile("Inner", path("front.jpg"));
    r->prepare();
    ASSERT_TRUE(r->document()->find(0, "Inner"));
    EXPECT_EQ(r->document()->images[r->document()->find(0, "Inner")->image].size(), QSize(200, 50));
}

} // namespace
