// Receipts, payments and transfers through the document service, with the figures of their
// descriptions: the refresh and its running balance from the carried-forward line, every
// column the post writes (header, lines, partner, accounts), the reversal back by the
// document's own figures, the numbers, void, leave and the clean-up.
#include "money_fixture.h"

#include "documents/engine/Numbers.h"

using cashbank::payments;
using cashbank::receipts;
using cashbank::transfers;
using documents::DocumentService;
using documents::Family;

namespace {

// This column order fixes the layout of the '|'-joined expected header rows. The cancel index
// taken later depends on "cancel" appearing in it once.
const QStringList kHeaderColumns = {"billdate", "customerintno", "customerid", "customername", "tel",    "persondeal",
                                    "balance",  "amount",        "pay",        "deduck",       "rest",   "pass",
                                    "cancel",   "djh",           "employeename", "remark",     "hbzl",   "bankid"};
// The same holds for line rows; the carried-forward line shows an empty sphh and spec.
const QStringList kLineColumns = {"sphh", "spmc", "spec", "amount", "deduck", "rebate", "pay", "rest", "remark", "billtype",
                                  "billname", "billdate", "customerintno", "customername", "djh", "pass", "cancel", "bankid",
                                  "hbzl"};

class MoneyDocumentTest : public fabtest::MoneyTest {
protected:
    // A header is read by intno and its lines by mainintno, with the document key bound as :k in
    // both queries.
    QStringList header(const Family& f, const QString& key) {
        return columns(f.headerTable, kHeaderColumns, "intno=:k", {{"k", key}});
    }
    QStringList lines(const Family& f, const QString& key) { return columns(f.lineTable, kLineColumns, "mainintno=:k", {{"k", key}}); }
};

// A case names the family accessor, the partner id and its table, the lines typed, and the
// expected header and line rows. It also gives the partner's account figures after the post and
// each bank account's figures by id.
struct PostCase {
    const char* what;
    const Family& (*family)();
    const char* partner;
    const char* table;
    QList<fabtest::MoneyLine> in;
    QStringList header;
    QStringList lines;
    QString partnerAfter;
    QList<QPair<QString, QString>> accountsAfter;
};

TEST_F(MoneyDocumentTest, PostWritesEveryColumnOfHeaderLinesPartnerAndAccounts) {
    // Receipt example: balance 500 minus amount 150 minus deduck 10 leaves rest 340. The line
    // rests run 500, then 400 (500-100), then 340 (400-50-10).
    const PostCase cases[] = {
        {"receipt of 100 into A01 and 50 into B01 with 10 off B01, customer at 500",
         &receipts, "C01", "customer",
         {{"A01", 100, 0, 0, "首期"}, {"B01", 50, 10}},
         {"2026-05-20|C01|C01|王记玩具|0769-1234|王先生|500|150|0|10|340|1|0|JS-07|李四|月结|HKD|"},
         {"|上期结转||0|0|0|0|500||24|收款单|2026-05-20|C01|王记玩具|JS-07|1|0||HKD",
          "A01|工商银行|RMB|100|0|0|0|400|首期|24|收款单|2026-05-20|C01|王记玩具|JS-07|1|0||HKD",
          "B01|建设银行|RMB|50|10|0|0|340||24|收款单|2026-05-20|C01|王记玩具|JS-07|1|0||HKD"},
         "340.0|0.0|0.0|10.0|10.0|150.0|150.0",
         {{"A01", "100.0|100.0|100.0|0.0|0.0|0.0|0.0"}, {"B01", "50.0|50.0|50.0|0.0|0.0|0.0|0.0"}}},
        {"payment of 300 from A01 and 200 from B01 with 20 off B01, supplier owed 1000",
         &payments, "P01", "provider",
         {{"A01", 300}, {"B01", 200, 20}},
         {"2026-05-20|P01|P01|宏达五金|555||1000|500|0|20|480|1|0||李四|月结||"},
         {"|上期结转||0|0|0|0|1000||28|付款单|2026-05-20|P01|宏达五金||1|0||",
          "A01|工商银行|RMB|300|0|0|0|700||28|付款单|2026-05-20|P01|宏达五金||1|0||",
          "B01|建设银行|RMB|200|20|0|0|480||28|付款单|2026-05-20|P01|宏达五金||1|0||"},
         "480.0|0.0|0.0|20.0|20.0|500.0|500.0",
         {{"A01", "-300.0|0.0|0.0|0.0|0.0|300.0|300.0"}, {"B01", "-200.0|0.0|0.0|0.0|0.0|200.0|200.0"}}},
        {"transfer into R01 at 1000 of 500 from U01 at rate 7 and 200 from A01 at 1 with 10 off",
         &transfers, "R01", "bank",
         {{"U01", 500, 0, 7}, {"A01", 200, 10, 1}},
         {"2026-05-20|R01|R01|农业银行|8888||1000|700|3700|10|4690|1|0||李四|月结|RMB|"},
         {"|上期结转||0|0|0|0|1000||37|转帐单|2026-05-20|R01|农业银行||1|0||RMB",
          "U01|美元户|USD|500|0|7|3500|4500||37|转帐单|2026-05-20|R01|农业银行||1|0||RMB",
          "A01|工商银行|RMB|200|10|1|200|4690||37|转帐单|2026-05-20|R01|农业银行||1|0||RMB"},
         "4690.0|3700.0|3700.0|10.0|10.0|0.0|0.0",
         {{"U01", "-500.0|0.0|0.0|0.0|0.0|500.0|500.0"}, {"A01", "-200.0|0.0|0.0|0.0|0.0|200.0|200.0"}}},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Family& f = c.family();
        // Every bank account except R01 is zeroed before each case. R01 is the transfer's
        // receiving partner and keeps the 1000 that starts the transfer.
        con().execRaw("UPDATE bank SET balance=0, amount=0, amount_y=0, deduck=0, deduck_y=0, pay=0, pay_y=0 WHERE id<>'R01'");
        DocumentService s = service(f);
        documents::HeaderInput in = boxes(c.partner, c.table);
        // Only receipts get a contact, shown as persondeal, and a djh written straight into the
        // header row before the post; the other families expect both empty.
        if (&f == &receipts()) in.contact = "王先生";
        const QString key = makeDocument(s, c.in, in);
        if (&f == &receipts()) con().exec("UPDATE getlist SET djh='JS-07' WHERE intno=:k", {{"k", key}});
        post(s, key, in);
        EXPECT_EQ(header(f, key), c.header);
        EXPECT_EQ(lines(f, key), c.lines);
        EXPECT_EQ(account(c.table, c.partner), c.partnerAfter);
        for (const auto& [id, figures] : c.accountsAfter) EXPECT_EQ(account("bank", id), figures) << id.toStdString();
        // The cash account of the other documents is not touched.
        EXPECT_EQ(account("bank", "101"), "0.0|0.0|0.0|0.0|0.0|0.0|0.0");
    }
}

// partnerBefore is the balance given to the partner table before the post; the posted figures are
// the expected account states after it.
struct ReversalCase {
    const char* what;
    const Family& (*family)();
    const char* partner;
    const char* table;
    double partnerBefore;
    QList<fabtest::MoneyLine> in;
    QString partnerPosted;
    QList<QPair<QString, QString>> accountsPosted;
};

TEST_F(MoneyDocumentTest, ReversalMovesEveryFigureBackByTheDocumentsOwn) {
    const ReversalCase cases[] = {
        {"receipt: customer at 340 back to 500", &receipts, "C01", "customer", 500,
         {{"A01", 100}, {"B01", 50, 10}},
         "340.0|0.0|0.0|10.0|10.0|150.0|150.0",
         {{"A01", "100.0|100.0|100.0|0.0|0.0|0.0|0.0"}, {"B01", "50.0|50.0|50.0|0.0|0.0|0.0|0.0"}}},
        {"payment of 200 from 101 with 5 off: supplier at 795 back to 1000", &payments, "P01", "provider", 1000,
         {{"101", 200, 5}},
         "795.0|0.0|0.0|5.0|5.0|200.0|200.0",
         {{"101", "-200.0|0.0|0.0|0.0|0.0|200.0|200.0"}}},
        {"transfer of 100 at rate 7: receiving account from 2700 back to 2000", &transfers, "R01", "bank", 2000,
         {{"U01", 100, 0, 7}},
         "2700.0|700.0|700.0|0.0|0.0|0.0|0.0",
         {{"U01", "-100.0|0.0|0.0|0.0|0.0|100.0|100.0"}}},
    };
    for (const ReversalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Family& f = c.family();
        // The UPDATE has no WHERE clause, so every row of the partner's table gets this balance
        // and zeroed figures.
        con().exec(QString("UPDATE %1 SET balance=:b, amount=0, amount_y=0, deduck=0, deduck_y=0, pay=0, pay_y=0")
                       .arg(c.table), {{"b", c.partnerBefore}});
        con().execRaw("UPDATE bank SET balance=0, amount=0, amount_y=0, deduck=0, deduck_y=0, pay=0, pay_y=0 WHERE id<>'R01'");
        // The snapshot is taken after both resets, so the reversal is compared with exactly the
        // figures the post started from.
        const QString partnerBefore = account(c.table, c.partner);
        DocumentService s = service(f);
        const documents::HeaderInput in = boxes(c.partner, c.table);
        const QString key = makeDocument(s, c.in, in);
        post(s, key, in);
        EXPECT_EQ(account(c.table, c.partner), c.partnerPosted);
        for (const auto& [id, figures] : c.accountsPosted) EXPECT_EQ(account("bank", id), figures) << id.toStdString();
        const QStringList postedHeader = header(f, key);
        const QStringList postedLines = lines(f, key);
        reverse(s, key);
        EXPECT_EQ(account(c.table, c.partner), partnerBefore);
        for (const auto& [id, figures] : c.accountsPosted)
            EXPECT_EQ(account("bank", id), "0.0|0.0|0.0|0.0|0.0|0.0|0.0") << id.toStdString();
        // Header and lines keep the figures of the post; cancel is set on every one, pass stays.
        QStringList h = postedHeader, l = postedLines;
        // The cancel positions come from the column lists, so the rebuilt expected rows differ
        // from the posted ones only in that field.
        const int cancelH = int(kHeaderColumns.indexOf("cancel")), cancelL = int(kLineColumns.indexOf("cancel"));
        for (QString& r : h) { QStringList p = r.split('|'); p[cancelH] = "1"; r = p.join('|'); }
        for (QString& r : l) { QStringList p = r.split('|'); p[cancelL] = "1"; r = p.join('|'); }
        EXPECT_EQ(header(f, key), h);
        EXPECT_EQ(lines(f, key), l);
        // A second reversal is refused with the same message both by the check and by the reversal
        // itself.
        EXPECT_EQ(refusal([&] { s.checkReverse(key); }), "该单据已冲数,不能再冲数！");
        EXPECT_EQ(refusal([&] { s.reverse(key); }), "该单据已冲数,不能再冲数！");
    }
}

// A plain document is compared with one that has 9999 typed on its carried-forward line: totals,
// balances, post and reversal must all ignore that line.
TEST_F(MoneyDocumentTest, FiguresOnTheCarriedForwardLineCountNowhere) {
    const struct {
        const Family& (*family)();
        const char* partner;
        const char* table;
        fabtest::MoneyLine line;
    } cases[] = {{&receipts, "C01", "customer", {"A01", 100, 5}},
                 {&payments, "P01", "provider", {"A01", 300, 5}},
                 {&transfers, "R01", "bank", {"U01", 100, 5, 7}}};
    // What a post moves: every figure of the partner and of the line's account.
    auto figures = [this](const QString& table, const QString& id) {
        // Splits the account's '|'-joined figures into doubles, in the order account() gives them.
        QVector<double> v;
        for (const QString& x : account(table, id).split('|')) v << x.toDouble();
        return v;
    };
    // Returns the partner's figure changes, then the line account's changes, caused by running
    // postIt once.
    auto moved = [&](auto&& postIt, const QString& table, const QString& partner, const QString& acct) {
        const QVector<double> p0 = figures(table, partner), a0 = figures("bank", acct);
        postIt();
        QVector<double> d = figures(table, partner);
        const QVector<double> a1 = figures("bank", acct);
        for (int i = 0; i < d.size(); ++i) d[i] -= p0[i];
        for (int i = 0; i < a1.size(); ++i) d << a1[i] - a0[i];
        return d;
    };
    for (const auto& c : cases) {
        const Family& f = c.family();
        SCOPED_TRACE(f.typeName.toStdString());
        DocumentService s = service(f);
        const documents::HeaderInput in = boxes(c.partner, c.table);
        const QString plain = makeDocument(s, {c.line}, in);
        const QString typed = makeDocument(s, {c.line}, in, 9999);
        // The refresh: the same totals and running balances.
        const documents::Header a = *s.header(plain), b = *s.header(typed);
        EXPECT_EQ(QVector<double>({b.amount, b.pay, b.deduck, b.rest}), QVector<double>({a.amount, a.pay, a.deduck, a.rest}));
        // Index 1 is the first typed line after the carried-forward line at index 0; its running
        // balance must not include the 9999.
        EXPECT_DOUBLE_EQ(s.lines(typed)[1].rest, s.lines(plain)[1].rest);
        // Post and reversal: the same moves; the carried-forward line keeps what was typed on it.
        const QVector<double> once = moved([&] { post(s, plain, in); }, c.table, c.partner, c.line.account);
        // Posting the typed document after the plain one must move the same amounts again.
        const QVector<double> twice = moved([&] { post(s, typed, in); }, c.table, c.partner, c.line.account);
        EXPECT_EQ(twice, once);
        const QVector<double> back = moved([&] { reverse(s, typed); }, c.table, c.partner, c.line.account);
        QVector<double> minus = once;
        // The expected reversal is the negation of one post, with zero entries kept at zero.
        for (double& x : minus) x = x == 0 ? 0 : -x;
        EXPECT_EQ(back, minus);
        // After the reversal the carried-forward line still holds the 9999 in amount and pay, and
        // it is marked cancelled like the rest.
        const documents::Line carried = s.lines(typed)[0];
        EXPECT_EQ(carried.spmc, "上期结转");
        EXPECT_DOUBLE_EQ(carried.amount, 9999);
        EXPECT_DOUBLE_EQ(carried.pay, 9999);
        EXPECT_TRUE(carried.cancel);
    }
}

} // namespace
