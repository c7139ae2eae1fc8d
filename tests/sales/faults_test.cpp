// The faults of shared workstations and failing statements for the four sales families: a post
// and a reversal pressed at two workstations, a sale posted elsewhere between another form's
// refresh and its post, a statement failing in the middle of a post, a number given back after
// another workstation took the next one, and the clean-ups that leave other documents' lines
// alone.
#include "sales_fixture.h"

#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"

using documents::DocumentService;
using sales::returns;
using sales::shipments;

namespace {

class SalesFaultTest : public fabtest::SalesTest {};

const QVector<const documents::Family*>& allFamilies() {
    static const QVector<const documents::Family*> f = sales::families();
    return f;
}

TEST_F(SalesFaultTest, TwoConnectionsPostAndReverseOneDocumentOnce) {
    for (const documents::Family* f : allFamilies()) {
        SCOPED_TRACE(f->typeName.toStdString());
        con().execRaw("UPDATE customer SET balance=1000, amount=0, amount_y=0");
        kit::db::Connection other;
        other.open(con().path());
        DocumentService mine = service(*f);
        DocumentService theirs(other, *f, op());
        const QString stockBefore = itemStock(*f);
        const QString key = oneLine(mine, 10);
        postAndReverseTwice(mine, theirs, key, boxesFor(*f));
        EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C01'", {}, {{"balance", 1000}, {"amount", 0}, {"amount_y", 0}}));
        EXPECT_EQ(itemStock(*f), stockBefore);
    }
}

TEST_F(SalesFaultTest, ASalePostedElsewhereBetweenRefreshAndPostCountsBoth) {
    kit::db::Connection other;
    other.open(con().path());
    DocumentService mine = service(shipments());
    DocumentService theirs(other, shipments(), op());
    const QString a = makeDocument(mine, {{"0000000001", 1, 10, 10}}, boxes());            // 100
    const QString b = makeDocument(theirs, {{"0000000001", 1, 20, 10, 0, 30}}, boxes());   // 200, 30 received
    // Both forms were refreshed from the customer's 1000.
    EXPECT_DOUBLE_EQ(mine.header(a)->rest, 1100);
    theirs.post(b, boxes());
    mine.post(a, boxes());
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C01'", {},
                                  {{"balance", 1270}, {"amount", 300}, {"amount_y", 300}, {"pay", 30}, {"pay_y", 30}}));
    // The later post starts from the balance it found and carries it through its lines.
    EXPECT_TRUE(fabtest::rowHolds(con(), "outlist", "intno=:k", {{"k", a}}, {{"balance", 1170}, {"amount", 100}, {"rest", 1270}}));
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM outdetail WHERE mainintno=:k", {{"k", a}}), 1270);
    // Reversing the first leaves the second counted.
    theirs.reverse(b);
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C01'", {}, {{"balance", 1100}, {"amount", 100}, {"pay", 0}}));
}

TEST_F(SalesFaultTest, AStatementFailingOnTheThirdLineLeavesTheFileAsItWas) {
    addProduct("0000000003", "TY-003", "小猫", 50, 1, 1, 1);
    addMaterial({"0000000013", "M03", "胶圈", "原料仓", 10, 1, 10, 1});
    for (const documents::Family* f : allFamilies()) {
        SCOPED_TRACE(f->typeName.toStdString());
        DocumentService s = service(*f);
        const bool materials = f->lineTable == "out_bdetail";
        const documents::HeaderInput in = boxesFor(*f);
        // Three lines and a blank one, 5 collected on the first; the third item fails to move.
        QString key;
        if (f->lineTable == "outdetail" || f->lineTable == "outbackdetail")
            key = makeDocument(s, {{"0000000001", 1, 1, 1, 0, 5, "0000000005"}, {"0000000002", 1, 1}, {"0000000003", 1, 1}, {}}, in);
        else
            key = typeDocument(s,
                               {{materials ? "M01" : "TY-001", {{"sl", 1}, {"pay", 5}}}, {materials ? "M02" : "TY-002", {{"sl", 1}}},
                                {materials ? "M03" : "TY-003", {{"sl", 1}}}, {"", {}}},
                               in);
        const QString trigger = materials ? "CREATE TRIGGER fail_third BEFORE UPDATE OF quantity ON material WHEN NEW.intno='0000000013' "
                                            "BEGIN SELECT RAISE(ABORT, 'disk failure'); END"
                                          : "CREATE TRIGGER fail_third BEFORE UPDATE OF sl ON product WHEN NEW.intno='0000000003' "
                                            "BEGIN SELECT RAISE(ABORT, 'disk failure'); END";
        con().execRaw(trigger);
        const QString before = fingerprint();
        EXPECT_THROW(post(s, key, in), kit::DatabaseError);
        EXPECT_EQ(fingerprint(), before);
        // Nothing was written, so the redo counts once.
        con().execRaw("DROP TRIGGER fail_third");
        post(s, key, in);
        EXPECT_DOUBLE_EQ(num("SELECT balance FROM bank WHERE id='101'"), 5005);
        // The same for the reversal.
        con().execRaw(trigger);
        const QString posted = fingerprint();
        EXPECT_THROW(reverse(s, key), kit::DatabaseError);
        EXPECT_EQ(fingerprint(), posted);
        con().execRaw("DROP TRIGGER fail_third");
        reverse(s, key);
        EXPECT_DOUBLE_EQ(num("SELECT balance FROM bank WHERE id='101'"), 5000);
    }
}

TEST_F(SalesFaultTest, AGiveBackAfterAnotherWorkstationTookTheNextNumberLeavesAGap) {
    for (const documents::Family* f : allFamilies()) {
        SCOPED_TRACE(f->typeName.toStdString());
        // Replacement-parts numbers carry no letter.
        const QString letter = f->numbers == documents::NumberStyle::FifthLetter ? "C" : "0";
        con().exec("UPDATE nextno SET intno='2605000010' WHERE tablename=:t", {{"t", f->counterRow}});
        kit::db::Connection other;
        other.open(con().path());
        DocumentService mine = service(*f);
        DocumentService theirs(other, *f, op());
        const QString a = mine.create(QDate(2026, 5, 20));
        const QString b = theirs.create(QDate(2026, 5, 20));
        EXPECT_EQ(a, "2605" + letter + "00010");
        EXPECT_EQ(b, "2605" + letter + "00011");
        mine.voidDocument(a, true);
        EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename=:t", {{"t", f->counterRow}}), "2605000012");
        EXPECT_EQ(mine.create(QDate(2026, 5, 20)), "2605" + letter + "00012");
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE intno=:k").arg(f->headerTable), {{"k", b}}), 1);
    }
}

TEST_F(SalesFaultTest, CleanUpsLeaveTheBlankLinesOfOtherDocumentsAlone) {
    for (const documents::Family* f : allFamilies()) {
        SCOPED_TRACE(f->typeName.toStdString());
        DocumentService s = service(*f);
        const QString other = s.create(QDate(2026, 5, 20));   // being filled at another workstation
        const QString key = oneLine(s, 5, 0, "C01", true);
        const QString closed = oneLine(s, 5, 0, "C01", true);
        post(s, key, boxesFor(*f));
        s.close(closed);
        const QString lines = f->lineTable;
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE mainintno=:k").arg(lines), {{"k", key}}), 1);
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE mainintno=:k").arg(lines), {{"k", closed}}), 1);
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE mainintno=:k AND spmc=''").arg(lines), {{"k", other}}), 1);
    }
}

} // namespace
