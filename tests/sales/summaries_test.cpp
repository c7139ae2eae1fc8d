// The four sales summaries and the customer statement computed on posted lines written by the
// fixture: journal and grouped sums of each member against figures worked out by hand (gross
// profit, the return's sixth sum, the currency and trimmed code filters), the lines that never
// count, two connections at once; the statement over sales, replacement parts, samples,
// returns and receipts, its opening row, its ties, a customer without documents, an unknown code.
#include "sales_fixture.h"

#include "documents/engine/Ledger.h"
#include "documents/engine/Summary.h"
#include "sales/SalesSummaries.h"

#include <QSqlQuery>

using documents::Period;

namespace {

const Period kMay{QDate(2026, 5, 1), QDate(2026, 5, 31)};

// A posted line as the posts leave it.
struct Posted {
    const char* table;
    const char* date;
    const char* type;
    const char* customer;
    const char* sphh;
    const char* spmc;
    double js = 0, sl_j = 0, sl = 0, dj_n = 0, dj_w = 0, amount = 0, deduck = 0, pay = 0;
    const char* currency = "";
    const char* doc = "";
    const char* line = "";
    bool pass = true, cancel = false;
};

class SalesReportsTest : public fabtest::SalesTest {
protected:
    void add(const Posted& p) {
        con().exec(QString("INSERT INTO %1 (billdate, billtype, billname, customerintno, customername, sphh, spmc, spintno, unit, js, "
                           "sl_j, sl, dj_n, dj_w, amount, deduck, pay, hbzl, mainintno, intno, pass, cancel) VALUES (:d, :t, :n, :c, "
                           "'客户', :h, :m, :h, '个', :js, :slj, :sl, :djn, :djw, :a, :de, :p, :hb, :doc, :no, :pass, :cancel)")
                       .arg(p.table),
                   {{"d", p.date}, {"t", p.type}, {"n", name(p.type)}, {"c", p.customer}, {"h", p.sphh}, {"m", p.spmc},
                    {"js", p.js}, {"slj", p.sl_j}, {"sl", p.sl}, {"djn", p.dj_n}, {"djw", p.dj_w}, {"a", p.amount},
                    {"de", p.deduck}, {"p", p.pay}, {"hb", p.currency}, {"doc", p.doc}, {"no", p.line}, {"pass", p.pass},
                    {"cancel", p.cancel}});
    }
    static QString name(const QString& type) {
        static const QHash<QString, QString> n = {{"01", "销售单"}, {"05", "销售退货单"}, {"29", "送样单"}, {"14", "客户补配件单"},
                                                  {"24", "收款单"}};
        return n.value(type);
    }
    // The row of sums: hjsl, hjjs, amount, deduck, pay, rest.
    QVector<double> totals(kit::db::Connection& c) {
        QSqlQuery q = c.exec("SELECT hjsl, hjjs, amount, deduck, pay, rest FROM totallist");
        QVector<double> out;
        if (q.next())
            for (int i = 0; i < 6; ++i) out << q.value(i).toDouble();
        return out;
    }
    // Rows of a listing, the named columns joined by " ".
    QStringList listed(const documents::Listing& l, const QStringList& cols) {
        QSqlQuery q = con().exec(l.sql, l.params);
        QStringList out;
        while (q.next()) {
            QStringList v;
            for (const QString& c : cols) {
                const QVariant x = q.value(c);
                v << (x.typeId() == QMetaType::Double || x.typeId() == QMetaType::LongLong ? QString::number(x.toDouble()) : x.toString());
            }
            out << v.join(' ');
        }
        return out;
    }
};

TEST_F(SalesReportsTest, EachSummarysJournalAndGroupedSums) {
    const struct {
        documents::SummaryMember (*member)();
        const char* table;
        const char* type;
        QVector<double> all, c01, rmb, item;   // journal sums: all, customer " C01 ", currency RMB, item TY-002
        QStringList grouped;                    // spintno sphh | js sl amount deduck pay
    } cases[] = {
        // Gross profit: 24 x (10 - 6) + 6 x (3 - 1) + 18 x (2.5 - 1) = 96 + 12 + 27.
        {&sales::saleSummary, "outdetail", "01", {48, 6, 303, 5, 120, 135}, {42, 5, 285, 5, 120, 123}, {6, 1, 18, 0, 0, 12},
         {24, 4, 63, 1, 20, 39}, {"TY-001 小熊 | 2 24 240 4 100", "TY-002 小狗 | 4 24 63 1 20"}},
        // The return's sixth sum is its quantity; its grouped rows keep no deduction or payment.
        {&sales::returnSummary, "outbackdetail", "05", {48, 6, 303, 5, 120, 48}, {42, 5, 285, 5, 120, 42}, {6, 1, 18, 0, 0, 6},
         {24, 4, 63, 1, 20, 24}, {"TY-001 小熊 | 2 24 240 0 0", "TY-002 小狗 | 4 24 63 0 0"}},
        // No currency filter: the currency is counted over.
        {&sales::sampleSummary, "out_sdetail", "29", {48, 6, 303, 5, 120, 135}, {42, 5, 285, 5, 120, 123}, {48, 6, 303, 5, 120, 135},
         {24, 4, 63, 1, 20, 39}, {"TY-001 小熊 | 2 24 240 4 100", "TY-002 小狗 | 4 24 63 1 20"}},
        {&sales::replacementSummary, "out_bdetail", "14", {48, 6, 303, 5, 120, 135}, {42, 5, 285, 5, 120, 123},
         {48, 6, 303, 5, 120, 135}, {24, 4, 63, 1, 20, 39}, {"TY-001 小熊 | 2 24 240 4 100", "TY-002 小狗 | 4 24 63 1 20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const Posted lines[] = {
            {c.table, "2026-05-02", c.type, "C01", "TY-001", "小熊", 2, 12, 24, 10, 6, 240, 4, 100, "HKD", "D1", "L1"},
            {c.table, "2026-05-10", c.type, "C02", "TY-002", "小狗", 1, 6, 6, 3, 1, 18, 0, 0, "RMB", "D2", "L2"},
            {c.table, "2026-05-31", c.type, "C01", "TY-002", "小狗", 3, 6, 18, 2.5, 1, 45, 1, 20, "HKD", "D3", "L3"},
            // Never counted: before and after the period, reversed, unposted, carried forward.
            {c.table, "2026-04-30", c.type, "C01", "TY-001", "小熊", 1, 1, 1000, 1, 0, 1000},
            {c.table, "2026-06-01", c.type, "C01", "TY-001", "小熊", 1, 1, 1000, 1, 0, 1000},
            {c.table, "2026-05-05", c.type, "C01", "TY-001", "小熊", 1, 1, 1000, 1, 0, 1000, 0, 0, "", "", "", true, true},
            {c.table, "2026-05-05", c.type, "C01", "TY-001", "小熊", 1, 1, 1000, 1, 0, 1000, 0, 0, "", "", "", false},
            {c.table, "2026-05-05", c.type, "C01", "", "上期结转", 0, 0, 0, 0, 0, 777},
        };
        for (const Posted& p : lines) add(p);
        const documents::SummaryMember m = c.member();
        documents::Summary s(con(), m.spec);
        const documents::Listing journal = s.journal({kMay, "", ""});
        EXPECT_EQ(totals(con()), c.all);
        EXPECT_EQ(listed(journal, {"billdate", "customerintno", "sphh", "sl"}),
                  (QStringList{"2026-05-02 C01 TY-001 24", "2026-05-10 C02 TY-002 6", "2026-05-31 C01 TY-002 18"}));
        // A customer code typed with blanks filters by the trimmed code.
        s.journal({kMay, " C01 ", ""});
        EXPECT_EQ(totals(con()), c.c01);
        s.journal({kMay, "", "", " RMB "});
        EXPECT_EQ(totals(con()), c.rmb);
        s.journal({kMay, "", "TY-002"});
        EXPECT_EQ(totals(con()), c.item);
        // The grouped summary: the journal's sums and one row per item.
        const documents::Listing grouped = s.grouped({kMay, "", ""});
        EXPECT_EQ(totals(con()), c.all);
        QStringList rows;
        for (const QString& r : listed(grouped, {"sphh", "spmc", "js", "sl", "amount", "deduck", "pay"})) {
            QStringList v = r.split(' ');
            rows << v.mid(0, 2).join(' ') + " | " + v.mid(2).join(' ');
        }
        EXPECT_EQ(rows, c.grouped);
        // A period without lines sums to nothing.
        s.journal({{QDate(2026, 7, 1), QDate(2026, 7, 31)}, "", ""});
        EXPECT_EQ(totals(con()), (QVector<double>{0, 0, 0, 0, 0, 0}));
    }
}

TEST_F(SalesReportsTest, TwoConnectionsRunningSummariesGetTheirOwnResults) {
    add({"outdetail", "2026-05-02", "01", "C01", "TY-001", "小熊", 2, 12, 24, 10, 6, 240, 4, 100, "HKD"});
    add({"outdetail", "2026-05-10", "01", "C02", "TY-002", "小狗", 1, 6, 6, 3, 1, 18, 0, 0, "RMB"});
    kit::db::Connection other;
    other.open(con().path());
    documents::Summary mine(con(), sales::saleSummary().spec);
    documents::Summary theirs(other, sales::saleSummary().spec);
    mine.grouped({kMay, "C01", ""});
    theirs.journal({kMay, "C02", ""});
    EXPECT_EQ(totals(con()), (QVector<double>{24, 2, 240, 4, 100, 96}));
    EXPECT_EQ(totals(other), (QVector<double>{6, 1, 18, 0, 0, 12}));
    EXPECT_EQ(con().scalar("SELECT count(*) FROM custtotal").toInt(), 1);
    EXPECT_EQ(other.scalar("SELECT count(*) FROM custtotal").toInt(), 0);
}

// The statement of C01 (opening balance 1000) for May. Before May: a sale of 480 with 80
// received (1400) and a receipt of 200 with 10 deducted (1190). In May: the opening row 1190;
// on the 1st two sales of 120 of the same product (the one numbered first first, 20 deducted:
// 1290, then 1410) and a sample of 50 (1460); on the 10th a return of 120 (1340); on the 15th
// replacement parts of 100 with 20 collected (1420); on the 20th a receipt of 300 with 5
// deducted (1115). The receipts' carried-forward lines change nothing and show nowhere.
TEST_F(SalesReportsTest, TheCustomerStatementOverTheFiveSources) {
    con().execRaw("UPDATE customer SET rest=1000 WHERE id='C01'");
    const Posted lines[] = {
        {"outdetail", "2026-04-10", "01", "C01", "TY-001", "小熊", 2, 12, 24, 20, 6, 480, 0, 80, "", "2604C00001", "0000000001"},
        {"getdetail", "2026-04-20", "24", "C01", "", "上期结转", 0, 0, 0, 0, 0, 999, 0, 0, "", "0000000005", "0000000002"},
        {"getdetail", "2026-04-20", "24", "C01", "101", "现金", 0, 0, 0, 0, 0, 200, 10, 0, "", "0000000005", "0000000003"},
        // Two sales of one day and product, the later number written first.
        {"outdetail", "2026-05-01", "01", "C01", "TY-001", "小熊", 1, 12, 12, 10, 6, 120, 0, 0, "", "2605C00002", "0000000010"},
        {"outdetail", "2026-05-01", "01", "C01", "TY-001", "小熊", 1, 12, 12, 10, 6, 120, 20, 0, "", "2605C00001", "0000000011"},
        {"out_sdetail", "2026-05-01", "29", "C01", "TY-002", "小狗", 0, 0, 5, 10, 1, 50, 0, 0, "", "2605C00003", "0000000001"},
        {"outbackdetail", "2026-05-10", "05", "C01", "TY-001", "小熊", 1, 12, 12, 10, 6, 120, 0, 0, "", "2605C00004", "0000000001"},
        // A code stored with blanks is the customer's.
        {"out_bdetail", "2026-05-15", "14", " C01 ", "M01", "螺丝", 0, 0, 10, 10, 10, 100, 0, 20, "", "2605000001", "0000000001"},
        {"getdetail", "2026-05-20", "24", "C01", "", "上期结转", 0, 0, 0, 0, 0, 1420, 0, 0, "", "0000000006", "0000000004"},
        {"getdetail", "2026-05-20", "24", "C01", "B01", "帐户B01", 0, 0, 0, 0, 0, 300, 5, 0, "", "0000000006", "0000000005"},
        // Never listed: reversed, unposted, another customer's; after the period: counted, not shown.
        {"outdetail", "2026-05-05", "01", "C01", "TY-001", "小熊", 0, 0, 1, 1, 0, 9999, 0, 0, "", "X1", "X1", true, true},
        {"outdetail", "2026-05-05", "01", "C01", "TY-001", "小熊", 0, 0, 1, 1, 0, 8888, 0, 0, "", "X2", "X2", false},
        {"outdetail", "2026-05-05", "01", "C02", "TY-001", "小熊", 0, 0, 1, 1, 0, 7777, 0, 0, "", "X3", "X3"},
        {"outdetail", "2026-06-02", "01", "C01", "TY-001", "小熊", 0, 0, 1, 1, 0, 1000, 0, 0, "", "X4", "X4"},
    };
    for (const Posted& p : lines) add(p);
    documents::Ledger ledger(con(), sales::statementSpec());
    const auto opening = ledger.openingBalance("C01");
    ASSERT_TRUE(opening);
    const documents::Listing l = ledger.build({kMay, "C01", opening});
    const QStringList cols = {"billdate", "billname", "sphh", "spmc", "js", "sl", "ss", "sl_j", "dj_n", "amount", "deduck", "pay", "rest"};
    EXPECT_EQ(listed(l, cols), (QStringList{
                                   "2026-05-01   上期结余 0 0 0 0 0 0 0 0 1190",
                                   "2026-05-01 销售单 TY-001 小熊 1 12 0 0 10 120 20 0 1290",
                                   "2026-05-01 销售单 TY-001 小熊 1 12 0 0 10 120 0 0 1410",
                                   "2026-05-01 送样单 TY-002 小狗 0 5 0 0 10 50 0 0 1460",
                                   "2026-05-10 销售退货单 TY-001 小熊 0 0 1 12 10 -120 0 0 1340",
                                   "2026-05-15 客户补配件单 M01 螺丝 0 10 0 0 10 100 0 20 1420",
                                   "2026-05-20 收款单 B01 帐户B01 0 0 0 0 0 0 5 300 1115",
                               }));
    // The row after the period counts on, and the whole run is kept in this connection's copy.
    EXPECT_DOUBLE_EQ(con().scalar("SELECT rest FROM custtotal1 WHERE billdate='2026-06-02'").toDouble(), 2115);
    EXPECT_EQ(con().scalar("SELECT count(*) FROM custtotal1").toInt(), 12);
    EXPECT_EQ(con().scalar("SELECT count(*) FROM main.custtotal1").toInt(), 0);
    EXPECT_EQ(con().scalar("SELECT count(*) FROM custtotal1 WHERE amount IN (9999, 8888, 7777)").toInt(), 0);

    // The same run twice files the rows the same way.
    EXPECT_EQ(listed(ledger.build({kMay, "C01", opening}), cols), listed(l, cols));
    // A period starting on the 10th: the opening row carries everything before it.
    EXPECT_EQ(listed(ledger.build({{QDate(2026, 5, 10), QDate(2026, 5, 31)}, "C01", opening}), {"billdate", "spmc", "rest"}).first(),
              "2026-05-10 上期结余 1460");
    // A start after the end shows no row at all.
    EXPECT_TRUE(listed(ledger.build({{QDate(2026, 5, 31), QDate(2026, 5, 1)}, "C01", opening}), cols).isEmpty());
}

TEST_F(SalesReportsTest, AStatementWithoutDocumentsAndAnUnknownCode) {
    con().execRaw("UPDATE customer SET rest=250 WHERE id='C03'");
    add({"outdetail", "2026-05-02", "01", "C01", "TY-001", "小熊", 2, 12, 24, 10, 6, 240});
    documents::Ledger ledger(con(), sales::statementSpec());
    const auto opening = ledger.openingBalance("C03");
    ASSERT_TRUE(opening);
    EXPECT_EQ(listed(ledger.build({kMay, "C03", opening}), {"billdate", "spmc", "rest"}), QStringList{"2026-05-01 上期结余 250"});
    EXPECT_FALSE(ledger.openingBalance("C99"));
}

} // namespace
