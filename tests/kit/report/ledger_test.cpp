// The landscape partner ledger: sums over every printed row, the closing balance of the
// last row, page numbers in every footer, and an empty ledger.
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "ledger_layout.h"
#include "testenv.h"

using namespace kit::report;
using kit::db::Dataset;

namespace {

// Fixture for the ledger. It creates scratch company, provider and custtotal1 tables and opens
// datasets named ATcompany, AQprovider and AQoutdetail, which are the names the ledger layout's
// fields refer to. A test calls fill for rows, then report, then prepare.
class LedgerTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE company (name VARCHAR(100), addr VARCHAR(100), tel VARCHAR(100))");
        exec("INSERT INTO company VALUES ('东莞市长安玩具厂', '广东省东莞市长安镇振安路18号', '0769-85551234')");
        exec("CREATE TABLE provider (id VARCHAR(10), name VARCHAR(40), tel VARCHAR(20), remark TEXT)");
        exec("INSERT INTO provider VALUES ('P001', '宏达塑胶有限公司', '0769-88886666', '月结三十天')");
        exec("CREATE TABLE custtotal1 (billdate DATE, billname VARCHAR(20), sphh VARCHAR(20), spmc VARCHAR(40), "
             "unit VARCHAR(10), sl DOUBLE, ss DOUBLE, sl_j DOUBLE, js DOUBLE, dj_n DOUBLE, amount DOUBLE, "
             "deduck DOUBLE, pay DOUBLE, rest DOUBLE)");
        // Gives a Double field with the display format "0.00". This is why an empty sum prints as
        // "0.00" and 1830 prints as "1830.00".
        auto money = [](const char* n) { return kit::db::FieldDef{n, kit::db::FieldType::Double, 0, {}, "0.00"}; };
        company = std::make_unique<Dataset>(con(), "ATcompany");
        company->setTableName("company");
        provider = std::make_unique<Dataset>(con(), "AQprovider");
        provider->setSql("select * from provider");
        detail = std::make_unique<Dataset>(con(), "AQoutdetail");
        detail->declareFields({{"billdate", kit::db::FieldType::Date}, money("sl"), money("ss"), money("sl_j"), money("js"),
                               money("dj_n"), money("amount"), money("deduck"), money("pay"), money("rest")});
        // Ordering by rowid keeps the rows in insertion order. The last printed row is then the
        // last row inserted, and its rest is the closing balance.
        detail->setSql("select * from custtotal1 order by rowid");
    }
    void TearDown() override {
        // Datasets are released in reverse order of creation, before the base fixture's teardown
        // runs.
        detail.reset();
        provider.reset();
        company.reset();
        DbTest::TearDown();
    }
    // Rows 1..n: sl = i, ss = i / 2, amount = 1.25 i, rest = running total of the amounts.
    void fill(int n) {
        // All n inserts go through one transaction that commits only at the end. For n = 3 the
        // rest values are 1.25, 3.75 and 7.5.
        kit::db::Transaction t(con());
        double rest = 0;
        for (int i = 1; i <= n; ++i) {
            rest += 1.25 * i;
            con().exec("INSERT INTO custtotal1 VALUES ('2009-03-05', '采购入料', :p1, '塑料粒子', '公斤', :p2, :p3, 1, 2, 1.25, "
                       ":p4, 0.5, 0, :p5)",
                       {{"p1", QString("M%1").arg(i)}, {"p2", double(i)}, {"p3", i / 2.0}, {"p4", 1.25 * i}, {"p5", rest}});
        }
        t.commit();
    }
    // Opens the datasets before handing them to the report. The print time is fixed, so the
    // printed date is always 2009-04-01. QRLabel17 is given the period text.
    std::unique_ptr<Report> report() {
        company->open();
        provider->open();
        detail->open();
        auto r = std::make_unique<Report>(fabtest::ledgerLayout());
        r->setDataset(*company);
        r->setDataset(*provider);
        r->setDataset(*detail);
        r->setPrintTime(QDateTime(QDate(2009, 4, 1), QTime(8, 0)));
        r->setText("QRLabel17", "汇总日期从2009-03-01到2009-03-31");
        return r;
    }
    // The texts of the summary band's row of sums, left to right.
    static QStringList sumRow(const Document& d) {
        // Finds the last "总计：" item on the last page. It collects the other Text items whose top
        // edge is within 0.01 mm of it, which puts them on the same line, and orders them by left
        // edge. With no "总计：" the list is empty.
        const int last = d.pageCount() - 1;
        const Item* total = nullptr;
        for (const Item& i : d.pages[last].items)
            if (i.text == "总计：") total = &i;
        QVector<const Item*> row;
        for (const Item& i : d.pages[last].items)
            if (total && i.kind == ItemKind::Text && &i != total && std::abs(i.rect.top() - total->rect.top()) < 0.01)
                row.append(&i);
        std::sort(row.begin(), row.end(), [](const Item* a, const Item* b) { return a->rect.left() < b->rect.left(); });
        QStringList out;
        for (const Item* i : row) out.append(i->text);
        return out;
    }
    std::unique_ptr<Dataset> company, provider, detail;
};

// With no rows, the seven SUM expressions print 0.00. The rest field has no row to read, so it
// prints as empty text.
TEST_F(LedgerTest, EmptyLedgerPrintsZeroSumsAndNoClosingBalance) {
    auto r = report();
    ASSERT_EQ(r->prepare(), 1);
    auto d = r->document();
    EXPECT_TRUE(d->landscape());
    EXPECT_EQ(sumRow(*d), QStringList({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", ""}));
    EXPECT_EQ(d->find(0, "QRLabel17")->text, "汇总日期从2009-03-01到2009-03-31");
    const QStringList texts = d->texts(0);
    // The supplier's name ends before "电话:" at 82.5 mm: six ideographs of 10 pt, cut between two.
    EXPECT_TRUE(texts.contains("宏达塑胶有限"));
    EXPECT_TRUE(texts.contains("月结三十天"));
    EXPECT_TRUE(texts.contains("2009-04-01"));
}

TEST_F(LedgerTest, LongLedgerRepeatsHeadersAndSumsOnceAfterTheLastRow) {
    fill(60);
    auto r = report();
    const int pages = r->prepare();
    // Sixty rows at 23 a page fall as 23 + 23 + 14.
    ASSERT_EQ(pages, 3);   // 23 rows a page
    auto d = r->document();
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        const QStringList lines = textLines(*d, p);
        EXPECT_TRUE(lines[0].contains("东莞市长安玩具厂"));
        // The column headers repeat on every page, exactly once per page.
        EXPECT_TRUE(lines.filter("领料数量").size() == 1);
        // Two "第 n 页": the header's and the footer's, the footer's last on the page.
        EXPECT_EQ(lines.filter(QString("第%1页").arg(p + 1)).size(), 2);
        EXPECT_TRUE(lines.last().trimmed() == QString("第%1页").arg(p + 1)) << lines.last().toStdString();
        // The summary band prints only after the last row, so only the final page carries "总计：".
        EXPECT_EQ(lines.filter("总计：").size(), p == pages - 1 ? 1 : 0);
    }
    // 1 + ... + 60 = 1830; ss half of it; 60 ones and twos; amounts 1.25 * 1830; deductions 60 * 0.5.
    EXPECT_EQ(sumRow(*d), QStringList({"1830.00", "915.00", "60.00", "120.00", "2287.50", "30.00", "0.00", "2287.50"}));
}

} // namespace
