// Refusals and faults of the money documents: the texts of every refusal with nothing written,
// accounts deleted after they were picked, transfer lines whose money would arrive nowhere,
// money outside the accounts, numbers taken and given back at two workstations, posts and
// reversals racing, a statement failing in the middle of a post.
#include "money_fixture.h"

#include "documents/engine/Numbers.h"
#include "kit/db/Transaction.h"

using cashbank::payments;
using cashbank::receipts;
using cashbank::transfers;
using documents::DocumentService;
using documents::Family;

namespace {

// Carries no members of its own; every test uses the MoneyTest helpers and compares fingerprint()
// before and after a refused call to show the database was left as it was.
class MoneyFaultTest : public fabtest::MoneyTest {};

TEST_F(MoneyFaultTest, RefusalsOfThePostWriteNothing) {
    // Each case names the family, the partner table passed to boxes(), the partner code typed over
    // the good one, and the exact refusal text expected from the post.
    const struct {
        const Family& (*family)();
        const char* table;
        const char* code;
        const char* text;
    } cases[] = {
        {&receipts, "customer", "", "没有选取客户,不能过帐！"},
        {&receipts, "customer", "0000000000", "没有选取客户,不能过帐！"},
        {&receipts, "customer", "C99", "查无此客户号！"},
        {&receipts, "customer", "c01", "查无此客户号！"},
        {&payments, "provider", "", "没有选取供应商,不能过帐！"},
        {&payments, "provider", "0", "没有选取供应商,不能过帐！"},
        {&payments, "provider", "P99", "查无此供应商号,不能过帐！"},
        {&transfers, "bank", " ", "查无此银行号,不能过帐！"},
        {&transfers, "bank", "0", "查无此银行号,不能过帐！"},
        {&transfers, "bank", "R99", "查无此银行号,不能过帐！"},
    };
    // An empty code and an all-zero code give the not-chosen text for customers and suppliers.
    // Unknown codes give the not-found text, and so does the lower-case "c01", so partner codes
    // match case-sensitively. For banks, a blank or "0" code also gives the not-found text.
    for (const auto& c : cases) {
        const Family& f = c.family();
        SCOPED_TRACE(f.typeName.toStdString() + " " + c.code);
        DocumentService s = service(f);
        // The document is built and later posted with a partner that exists, so only the
        // overriding `in` carries the bad code.
        const QString partner = f.partner.table == "customer" ? "C01" : f.partner.table == "provider" ? "P01" : "R01";
        // Each MoneyLine here is account, amount, deduction, rate: one line of 10 from A01 at rate
        // 1.
        const QString key = makeDocument(s, {{"A01", 10, 0, 1}}, boxes(partner, c.table));
        documents::HeaderInput in = boxes(partner, c.table);
        in.partnerCode = c.code;
        const QString before = fingerprint();
        // The fixture's post must throw the refusal before any write; the next line checks that.
        EXPECT_EQ(refusal([&] { post(s, key, in); }), QString::fromUtf8(c.text));
        EXPECT_EQ(fingerprint(), before);
        // The good post, so that the checks below run against a posted document.
        post(s, key, boxes(partner, c.table));
        // `in` still holds the bad partner code, yet the already-posted text comes back, so the
        // posted state is checked before the partner is looked up.
        EXPECT_EQ(refusal([&] { s.checkPostStart(key, in); }), "该单据已过帐,不能再过帐！");
        // The service's own post, not the fixture helper, refuses a second post as well.
        EXPECT_EQ(refusal([&] { s.post(key, boxes(partner, c.table)); }), "该单据已过帐,不能再过帐！");
    }
}

TEST_F(MoneyFaultTest, AnAccountDeletedAfterItWasPickedRefusesPostAndReversal) {
    for (const Family* f : {&receipts(), &payments(), &transfers()}) {
        SCOPED_TRACE(f->typeName.toStdString());
        const QString partner = f == &receipts() ? "C01" : f == &payments() ? "P01" : "R01";
        const QString table = f->partner.table;
        DocumentService s = service(*f);
        addAccount("X01", "临时户", "RMB", 0);
        // Two lines, the second on X01, so the missing-account check must scan every line, not
        // just the first.
        const QString key = makeDocument(s, {{"A01", 10, 0, 1}, {"X01", 20, 0, 1}}, boxes(partner, table));
        // Deleted with raw SQL behind the service's back, as if another workstation removed the
        // account after it was picked.
        con().execRaw("DELETE FROM bank WHERE id='X01'");
        QString before = fingerprint();
        // The refusal names the missing account code and comes before any account or partner is
        // touched.
        EXPECT_EQ(refusal([&] { post(s, key, boxes(partner, table)); }), "查无此银行编号:X01,不能过帐！");
        EXPECT_EQ(fingerprint(), before);
        // X01 comes back so that the post can go through and the reversal can be tried against a
        // posted document.
        addAccount("X01", "临时户", "RMB", 0);
        post(s, key, boxes(partner, table));
        con().execRaw("DELETE FROM bank WHERE id='X01'");
        before = fingerprint();
        EXPECT_EQ(refusal([&] { reverse(s, key); }), "查无此银行编号:X01,不能冲数！");
        EXPECT_EQ(fingerprint(), before);
        // The refused reversal did not recreate the account it could not find.
        EXPECT_EQ(count("SELECT count(*) FROM bank WHERE id='X01'"), 0);
    }
}

TEST_F(MoneyFaultTest, AMissingPartnerRefusesTheReversal) {
    const struct {
        const Family& (*family)();
        const char* partner;
        const char* text;
    } cases[] = {{&receipts, "C01", "查无此客户号,不能冲数！"},
                 {&payments, "P01", "查无此供应商号,不能冲数！"},
                 {&transfers, "R01", "查无此银行编号,不能冲数！！"}};
    for (const auto& c : cases) {
        const Family& f = c.family();
        SCOPED_TRACE(f.typeName.toStdString());
        DocumentService s = service(f);
        const documents::HeaderInput in = boxes(c.partner, f.partner.table);
        const QString key = makeDocument(s, {{"A01", 10, 0, 1}}, in);
        post(s, key, in);
        // The table name goes in through arg() because SQL cannot bind an identifier; the code is
        // bound. Renaming to 'gone' keeps the row so it can be restored below.
        con().exec(QString("UPDATE %1 SET id='gone' WHERE id=:p1").arg(f.partner.table), {{"p1", c.partner}});
        const QString before = fingerprint();
        EXPECT_EQ(refusal([&] { reverse(s, key); }), QString::fromUtf8(c.text));
        EXPECT_EQ(fingerprint(), before);
        // Restores the partner so that the fixture's data stays as it was for whatever runs after
        // this case.
        con().exec(QString("UPDATE %1 SET id=:p1 WHERE id='gone'").arg(f.partner.table), {{"p1", c.partner}});
    }
}

TEST_F(MoneyFaultTest, ATransferLineWhoseMoneyWouldArriveNowhereIsRefused) {
    DocumentService s = service(transfers());
    const documents::HeaderInput in = boxes("R01", "bank");
    // Row numbers in the texts count the carried-forward row as row 1, so the first typed line is
    // row 2.
    const struct {
        QList<fabtest::MoneyLine> lines;
        const char* text;
    } cases[] = {
        {{{"U01", 100, 0, 7}, {"A01", 200, 0, 0}}, "明细表第3行有转出金额而没有汇率,不能过帐！"},
        {{{"", 50, 0, 1}}, "明细表第2行有转出金额而没有转出银行,不能过帐！"},
        {{{"", 50, 0, 0}, {"A01", 0, 0, 0}}, "明细表第2行有转出金额而没有转出银行,不能过帐！"},
    };
    // The first case refuses row 3 (A01, 200, rate 0) for its missing rate. The third refuses row
    // 2 for its missing account, although that row lacks a rate too, so the account is checked
    // before the rate. The same document service makes a fresh document for each case.
    for (const auto& c : cases) {
        const QString key = makeDocument(s, c.lines, in);
        const QString before = fingerprint();
        EXPECT_EQ(refusal([&] { post(s, key, in); }), QString::fromUtf8(c.text));
        EXPECT_EQ(fingerprint(), before);
    }
    // A line without amount needs neither: it moves nothing.
    const QString fine = makeDocument(s, {{"U01", 100, 0, 7}, {"A01", 0, 0, 0}, {}}, in);
    // Posts the fine document, whose second line has no amount and an empty third line; neither
    // its missing rate nor the empty line stops the post.
    post(s, fine, in);
    // 1700 is R01's starting 1000 plus 100 at rate 7, the only line with an amount.
    EXPECT_EQ(account("bank", "R01"), "1700.0|700.0|700.0|0.0|0.0|0.0|0.0");
}

TEST_F(MoneyFaultTest, MoneyWithoutAccountCountsForThePartnerAndStaysThroughTheCleanUp) {
    for (const Family* f : {&receipts(), &payments()}) {
        SCOPED_TRACE(f->typeName.toStdString());
        const QString partner = f == &receipts() ? "C01" : "P01";
        DocumentService s = service(*f);
        const documents::HeaderInput in = boxes(partner, f->partner.table);
        const double a01 = num("SELECT balance FROM bank WHERE id='A01'");
        // A snapshot of every other bank row, used to prove that the nameless line moved no
        // account at all.
        const QString others = columns("bank", {"id", "balance", "amount", "pay"}, "id<>'A01'", {}).join(',');
        // A settlement outside the accounts, an account line, and an empty line.
        const QString key = makeDocument(s, {{"", 40, 0, 0, "现金抵货"}, {"A01", 60}, {}}, in);
        // The header is read back after makeDocument; balance is the partner's balance it started
        // from, amount is 40 + 60, and rest is balance minus amount for both families.
        const double start = s.header(key)->balance;
        EXPECT_DOUBLE_EQ(s.header(key)->amount, 100);
        EXPECT_DOUBLE_EQ(s.header(key)->rest, start - 100);
        post(s, key, in);
        // Close drops the empty line; the next checks run after it.
        s.close(key);
        // The empty line is gone; the nameless line with money stays with the posted figures.
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE mainintno=:k").arg(f->lineTable), {{"k", key}}), 3);
        EXPECT_EQ(str(QString("SELECT remark || '|' || amount || '|' || pass FROM %1 WHERE mainintno=:k AND spmc=''")
                          .arg(f->lineTable), {{"k", key}}),
                  "现金抵货|40.0|1");
        // The partner's balance falls by the full 100, the 40 outside the accounts included.
        EXPECT_DOUBLE_EQ(num(QString("SELECT balance FROM %1 WHERE id=:p").arg(f->partner.table), {{"p", partner}}), start - 100);
        // Only the account line moves an account.
        EXPECT_DOUBLE_EQ(num("SELECT balance FROM bank WHERE id='A01'") - a01, f == &receipts() ? 60 : -60);
        EXPECT_EQ(columns("bank", {"id", "balance", "amount", "pay"}, "id<>'A01'", {}).join(','), others);
    }
}

TEST_F(MoneyFaultTest, TwoConnectionsPostAndReverseOneDocumentOnce) {
    kit::db::Connection other;
    other.open(con().path());
    DocumentService mine = service(receipts());
    DocumentService theirs(other, receipts(), op());
    const documents::HeaderInput in = boxes("C01", "customer");
    const QString key = makeDocument(mine, {{"A01", 100}}, in);
    // Both workstations pass the start check before either posts, so the refusal below must come
    // from a check inside post itself.
    mine.checkPostStart(key, in);
    theirs.checkPostStart(key, in);
    theirs.post(key, in);
    EXPECT_EQ(refusal([&] { mine.post(key, in); }), "该单据已过帐,不能再过帐！");
    // C01 went from 500 to 400 and A01 from 0 to 100, once each.
    EXPECT_EQ(account("customer", "C01"), "400.0|0.0|0.0|0.0|0.0|100.0|100.0");
    EXPECT_EQ(account("bank", "A01"), "100.0|100.0|100.0|0.0|0.0|0.0|0.0");
    // Both viewers show it unreversed and both press the reversal.
    mine.checkReverse(key);
    theirs.checkReverse(key);
    mine.reverse(key);
    // Only one reversal counts: C01 is back at 500 and A01 at 0.
    EXPECT_EQ(refusal([&] { theirs.reverse(key); }), "该单据已冲数,不能再冲数！");
    EXPECT_EQ(account("customer", "C01"), "500.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(account("bank", "A01"), "0.0|0.0|0.0|0.0|0.0|0.0|0.0");
}

TEST_F(MoneyFaultTest, ReceiptNumbersAreTheHighestPlusOneAtEveryWorkstation) {
    kit::db::Connection other;
    other.open(con().path());
    DocumentService mine = service(receipts());
    DocumentService theirs(other, receipts(), op());
    // With no receipts yet, the first number is 1, padded to ten digits.
    EXPECT_EQ(mine.create(QDate(2026, 5, 20)), "0000000001");
    // A header inserted directly at 41; the numbers that follow show they come from the highest
    // intno in getlist plus one, not from a counter.
    con().execRaw("INSERT INTO getlist (intno) VALUES ('0000000041')");
    // Opening at the same time: each number is taken with the header that holds it.
    const QString a = mine.create(QDate(2026, 5, 20));
    const QString b = theirs.create(QDate(2026, 5, 20));
    EXPECT_EQ(a, "0000000042");
    EXPECT_EQ(b, "0000000043");
    // Voiding the newest receipt gives nothing back: the next one takes the same number again.
    const QString c = mine.create(QDate(2026, 5, 20));
    // Voiding with true removes the newest header, so the highest number drops back and the next
    // create reuses c.
    mine.voidDocument(c, true);
    EXPECT_EQ(mine.create(QDate(2026, 5, 20)), c);
    // The largest group in getlist has one row, so no number is held by two headers.
    EXPECT_EQ(count("SELECT count(*) FROM getlist GROUP BY intno ORDER BY 1 DESC LIMIT 1"), 1);
}

TEST_F(MoneyFaultTest, PaymentAndTransferNumbersAreGivenBackOnlyWhileNextIsFree) {
    for (const Family* f : {&payments(), &transfers()}) {
        SCOPED_TRACE(f->typeName.toStdString());
        // The counter row holds the next number to give; the first create takes 2605000010.
        con().exec("UPDATE nextno SET intno='2605000010' WHERE tablename=:t", {{"t", f->counterRow}});
        kit::db::Connection other;
        other.open(con().path());
        DocumentService mine = service(*f);
        DocumentService theirs(other, *f, op());
        const QString a = mine.create(QDate(2026, 5, 20));
        EXPECT_EQ(a, "2605000010");
        mine.voidDocument(a, true);
        // Given back: the counter reads 2605000010 again because 2605000011 was never taken.
        EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename=:t", {{"t", f->counterRow}}), "2605000010");
        const QString b = mine.create(QDate(2026, 5, 20));
        EXPECT_EQ(b, a);
        // Takes 2605000011 on the other connection and moves the counter to 2605000012.
        const QString c = theirs.create(QDate(2026, 5, 20));
        mine.voidDocument(b, true);   // the next one is taken: the counter stays, a gap is left
        EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename=:t", {{"t", f->counterRow}}), "2605000012");
        EXPECT_EQ(mine.create(QDate(2026, 5, 20)), "2605000012");
        // A document reopened from the list gives nothing back.
        theirs.voidDocument(c, false);
        EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename=:t", {{"t", f->counterRow}}), "2605000013");
    }
}

TEST_F(MoneyFaultTest, AStatementFailingInTheMiddleOfThePostLeavesTheFileAsItWas) {
    DocumentService s = service(receipts());
    const documents::HeaderInput in = boxes("C01", "customer");
    const QString key = makeDocument(s, {{"A01", 100}, {"B01", 50, 10}}, in);
    // SQLite aborts the statement only when B01's balance is updated, which is after the A01 line
    // has been written in the same post.
    con().execRaw("CREATE TRIGGER fail_b BEFORE UPDATE OF balance ON bank WHEN NEW.id='B01' "
                  "BEGIN SELECT RAISE(ABORT, 'disk failure'); END");
    const QString before = fingerprint();
    EXPECT_THROW(post(s, key, in), kit::DatabaseError);
    // The A01 write was undone with the rest, so the post's writes form one transaction.
    EXPECT_EQ(fingerprint(), before);
    // Nothing was written, so the redo counts once.
    con().execRaw("DROP TRIGGER fail_b");
    post(s, key, in);
    // C01 starts at 500 and loses 100 + 50 + the deduction of 10, giving 340.
    EXPECT_EQ(account("customer", "C01"), "340.0|0.0|0.0|10.0|10.0|150.0|150.0");
    EXPECT_EQ(account("bank", "A01"), "100.0|100.0|100.0|0.0|0.0|0.0|0.0");
}

TEST_F(MoneyFaultTest, APaymentPostedElsewhereBetweenRefreshAndPostCountsBoth) {
    kit::db::Connection other;
    other.open(con().path());
    DocumentService mine = service(payments());
    DocumentService theirs(other, payments(), op());
    const documents::HeaderInput in = boxes("P01", "provider");
    const QString a = makeDocument(mine, {{"A01", 300}}, in);
    const QString b = makeDocument(theirs, {{"B01", 200, 20}}, in);
    // Both were refreshed from 1000.
    EXPECT_DOUBLE_EQ(mine.header(a)->rest, 700);
    theirs.post(b, in);
    mine.post(a, in);
    // 1000 − (200 + 20) − 300 = 480, so the stale 700 shown on a was not written back.
    EXPECT_EQ(account("provider", "P01"), "480.0|0.0|0.0|20.0|20.0|500.0|500.0");
    // The later post starts from the balance it found and carries it through its lines.
    EXPECT_EQ(columns("putlist", {"balance", "amount", "rest"}, "intno=:k", {{"k", a}}), QStringList{"780|300|480"});
    EXPECT_EQ(columns("putdetail", {"rest"}, "mainintno=:k", {{"k", a}}), QStringList({"780", "480"}));
    // Reversing the first leaves the second counted.
    theirs.reverse(b);
    // 480 + 220 = 700, with only a's 300 left counted as paid.
    EXPECT_EQ(account("provider", "P01"), "700.0|0.0|0.0|0.0|0.0|300.0|300.0");
}

TEST_F(MoneyFaultTest, ATransferIntoItsOwnPayingAccountMakesBothMoves) {
    DocumentService s = service(transfers());
    const documents::HeaderInput in = boxes("R01", "bank");
    const QString key = makeDocument(s, {{"R01", 100, 0, 1}, {"A01", 50, 5, 2}}, in);
    post(s, key, in);
    // Receiving: + (100 + 100) - 5; paying: - 100.
    EXPECT_EQ(account("bank", "R01"), "1095.0|200.0|200.0|5.0|5.0|100.0|100.0");
    EXPECT_EQ(account("bank", "A01"), "-50.0|0.0|0.0|0.0|0.0|50.0|50.0");
    reverse(s, key);
    // The reversal undoes both moves on R01, leaving it at 1000.
    EXPECT_EQ(account("bank", "R01"), "1000.0|0.0|0.0|0.0|0.0|0.0|0.0");
}

TEST_F(MoneyFaultTest, LinesOfAccountsAndTheCarriedForwardLine) {
    DocumentService s = service(payments());
    const QString key = s.create(QDate(2026, 5, 20));
    const QVector<documents::Line> ls = s.lines(key);
    ASSERT_EQ(ls.size(), 2);
    EXPECT_EQ(ls[0].spmc, "上期结转");
    EXPECT_EQ(ls[1].spmc, "");
    // The carried-forward line is created first and has the smaller key.
    EXPECT_LT(ls[0].intno, ls[1].intno);
    // An account by its code: code, name and currency; letter case counts.
    EXPECT_EQ(refusal([&] { s.enterItem(key, ls[1].intno, "a01"); }), "查无此银行编号！");
    s.enterItem(key, ls[1].intno, "U01");
    // Entering an account fills its code, name and currency into the line.
    EXPECT_EQ(columns("putdetail", {"sphh", "spmc", "spec"}, "intno=:k", {{"k", ls[1].intno}}), QStringList{"U01|美元户|USD"});
    // The carried-forward line takes no account and cannot be deleted.
    EXPECT_EQ(refusal([&] { s.enterItem(key, ls[0].intno, "A01"); }), "明细表中的第一行为上期结转行,不能删除或修改");
    EXPECT_EQ(refusal([&] { s.deleteLine(key, ls[0].intno); }), "明细表中的第一行为上期结转行,不能删除或修改");
    s.deleteLine(key, ls[1].intno);
    // Only the carried-forward line is left.
    EXPECT_EQ(s.lines(key).size(), 1);
}

TEST_F(MoneyFaultTest, CloseDeletesOnlyThisDocumentsUnfinishedLines) {
    DocumentService s = service(receipts());
    const documents::HeaderInput in = boxes("C01", "customer");
    const QString mine = makeDocument(s, {{"A01", 10}, {}, {"", 5}}, in);
    // A second open document whose empty line must survive the close of the first.
    const QString other = s.create(QDate(2026, 5, 20));   // being filled at another workstation
    s.close(mine);
    // The carried-forward line, the A01 10 and the nameless 5 remain; the empty line is gone.
    EXPECT_EQ(count("SELECT count(*) FROM getdetail WHERE mainintno=:k", {{"k", mine}}), 3);
    EXPECT_EQ(count("SELECT count(*) FROM getdetail WHERE mainintno=:k AND spmc=''", {{"k", other}}), 1);
}

TEST_F(MoneyFaultTest, LeaveWritesTheBoxesWithoutRecomputing) {
    DocumentService s = service(transfers());
    documents::HeaderInput in = boxes("R01", "bank");
    const QString key = makeDocument(s, {{"U01", 100, 0, 7}}, in);
    // Changes the line's amount behind the service, so any recomputation would show up as 200 in
    // the header.
    con().exec("UPDATE trandetail SET amount=200 WHERE mainintno=:k AND sphh='U01'", {{"k", key}});
    in.remark = "改";
    in.currency = "USD";
    EXPECT_TRUE(s.leave(key, in));
    EXPECT_EQ(columns("tranlist", {"remark", "hbzl", "amount", "pay", "rest"}, "intno=:k", {{"k", key}}),
              QStringList{"改|USD|100|700|1700"});
}

} // namespace
