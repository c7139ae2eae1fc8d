// Faults of the outsourcing documents at shared workstations: one document posted and reversed
// from two connections, a statement failing in the middle of a post or a reversal, issue
// lines added at two workstations at once (their numbers are the issue-line references), a
// number given back after another workstation took the next one, and the clean-up that
// leaves another document's blank line alone.
#include "outsourcing_fixture.h"


using documents::DocumentService;
using documents::HeaderInput;
using fabtest::OutsourcingTest;
using outsourcing::issues;
using outsourcing::receipts;
using outsourcing::scraps;

namespace {

class OutsourcingFaultTest : public OutsourcingTest {
protected:
    DocumentService elsewhere(kit::db::Connection& other, const documents::Family& f) { return DocumentService(other, f, op()); }
};

TEST_F(OutsourcingFaultTest, TwoConnectionsPostAndReverseOneDocumentOnce) {
    const QStringList issue = postedIssue({{"C1", {{"sl", 100}}}});
    kit::db::Connection other;
    other.open(con().path());
    DocumentService mine(con(), receipts(), op());
    DocumentService theirs = elsewhere(other, receipts());
    const HeaderInput in = boxes();
    const QString key = makeDocument(mine, {{"", {{"sl", 40}, {"dj_n", 1}, {"pay", 10}}, issue[0]}, {"P1", {{"sl", 2}}}}, in, true);
    postAndReverseTwice(mine, theirs, key, in, [&] {
        EXPECT_EQ(account("provider", "P01"), "536.0|46.0|46.0|0.0|0.0|10.0|10.0");
        EXPECT_EQ(issueLineState(issue[0]), "100.0|40.0|0.0|");
    });
    EXPECT_EQ(account("provider", "P01"), "500.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(account("bank", "101"), "10000.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(issueLineState(issue[0]), "100.0|0.0|0.0|");
    EXPECT_EQ(stockRows(), (QStringList{"P01|0000000001|100.0|0.0|0.0|0.0|18|比较", "P01|0000000003|0.0|0.0|0.0|0.0|19|",
                                        "P01|0000000002|0.0|0.0|0.0|0.0|19|"}));
}

// A statement failing at the last effect (the processor's stock) of the post or the reversal
// leaves the file as it was: no account, stock, issue line, mark or record written.
TEST_F(OutsourcingFaultTest, AStatementFailingInTheMiddleLeavesTheFileAsItWas) {
    const QStringList issue = postedIssue({{"C1", {{"sl", 100}}}});
    DocumentService s(con(), receipts(), op());
    const HeaderInput in = boxes();
    const QString key = makeDocument(s, {{"", {{"sl", 30}, {"dj_n", 2}, {"pay", 5}}, issue[0]}, {"P1", {{"sl", 10}}}}, in);
    con().execRaw("CREATE TRIGGER fail_stock BEFORE INSERT ON custtotalw WHEN NEW.spintno='0000000002' "
                  "BEGIN SELECT RAISE(ABORT, 'disk failure'); END");
    QString before = fingerprint();
    EXPECT_THROW(post(s, key, in), kit::DatabaseError);
    EXPECT_EQ(fingerprint(), before);
    con().execRaw("DROP TRIGGER fail_stock");
    post(s, key, in);
    EXPECT_EQ(issueLineState(issue[0]), "100.0|30.0|0.0|");

    con().execRaw("CREATE TRIGGER fail_back BEFORE UPDATE OF sl_j ON custtotalw WHEN NEW.spintno='0000000002' "
                  "BEGIN SELECT RAISE(ABORT, 'disk failure'); END");
    before = fingerprint();
    EXPECT_THROW(reverse(s, key), kit::DatabaseError);
    EXPECT_EQ(fingerprint(), before);
    con().execRaw("DROP TRIGGER fail_back");
    reverse(s, key);
    EXPECT_EQ(issueLineState(issue[0]), "100.0|0.0|0.0|");
    EXPECT_EQ(account("provider", "P01"), "500.0|0.0|0.0|0.0|0.0|0.0|0.0");
}

// Two workstations add issue lines to their documents turn by turn: every line its own number
// (each number is taken in the transaction that inserts its line).
TEST_F(OutsourcingFaultTest, IssueLinesAddedAtTwoWorkstationsGetDistinctNumbers) {
    kit::db::Connection other;
    other.open(con().path());
    DocumentService mine(con(), issues(), op());
    DocumentService theirs = elsewhere(other, issues());
    const QString a = mine.create(QDate(2026, 3, 14));
    const QString b = theirs.create(QDate(2026, 3, 14));
    QStringList numbers{mine.lines(a).first().intno, theirs.lines(b).first().intno};
    for (int i = 0; i < 5; ++i) {
        numbers << mine.addLine(a) << theirs.addLine(b);
    }
    QStringList unique = numbers;
    unique.removeDuplicates();
    EXPECT_EQ(unique.size(), numbers.size()) << numbers.join(',').toStdString();
    EXPECT_EQ(count("SELECT count(DISTINCT intno) FROM out_wdetail"), numbers.size());
    EXPECT_EQ(count("SELECT count(*) FROM out_wdetail"), numbers.size());
}

// Voiding a new document gives its number back only while the counter still stands right
// after it: once another workstation took the next number, a gap is left.
TEST_F(OutsourcingFaultTest, NumbersGivenBackOnlyWhileTheNextIsFree) {
    for (const documents::Family* f : {&issues(), &receipts(), &scraps()}) {
        SCOPED_TRACE(f->typeCode.toStdString());
        con().exec("UPDATE nextno SET intno='2603000010' WHERE tablename=:t", {{"t", f->counterRow}});
        kit::db::Connection other;
        other.open(con().path());
        DocumentService mine(con(), *f, op());
        DocumentService theirs = elsewhere(other, *f);
        const QString a = mine.create(QDate(2026, 3, 14));
        EXPECT_EQ(a, "2603000010");
        mine.voidDocument(a, true);
        EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename=:t", {{"t", f->counterRow}}), "2603000010");
        const QString b = mine.create(QDate(2026, 3, 14));
        EXPECT_EQ(b, a);
        theirs.create(QDate(2026, 3, 14));
        mine.voidDocument(b, true);
        EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename=:t", {{"t", f->counterRow}}), "2603000012");
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE intno=:k").arg(f->headerTable), {{"k", b}}), 0);
        EXPECT_EQ(mine.create(QDate(2026, 3, 14)), "2603000012");
    }
}

// The post's and the close's clean-ups delete this document's unfinished lines only.
TEST_F(OutsourcingFaultTest, CleanUpLeavesAnotherDocumentsBlankLine) {
    for (const documents::Family* f : {&issues(), &receipts(), &scraps()}) {
        SCOPED_TRACE(f->typeCode.toStdString());
        DocumentService s(con(), *f, op());
        const QString other = s.create(QDate(2026, 3, 14));   // being filled at another workstation
        const QString mine = makeDocument(s, {{"C2", {{"sl", 1}}}, {}}, boxes());
        post(s, mine, boxes());
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE mainintno=:k").arg(f->lineTable), {{"k", mine}}), 1);
        const QString open = makeDocument(s, {{"C2", {{"sl", 1}}}, {}}, boxes());
        s.close(open);
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE mainintno=:k").arg(f->lineTable), {{"k", open}}), 1);
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE mainintno=:k AND spmc=''").arg(f->lineTable), {{"k", other}}), 1);
    }
}

} // namespace
