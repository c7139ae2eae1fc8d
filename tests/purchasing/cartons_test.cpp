// Carton orders and carton receipts through the document service: the order's post and
// reversal, a receipt's post and reversal against its order (received quantity, status, the
// supplier's account) column by column, the refusals with their texts, the numbers, the void.
#include "carton_fixture.h"

#include "kit/db/Transaction.h"

using documents::DocumentService;

namespace {

class CartonServiceTest : public fabtest::CartonTest {
protected:
    // The supplier's balance, amount and amount_y.
    QString credit(const QString& id = "P01") {
        return str("SELECT balance || '|' || amount || '|' || amount_y FROM provider WHERE id=:p1", {{"p1", id}});
    }
    template <class F>
    QString refused(F&& f) {
        return refusal(std::forward<F>(f));
    }
};

TEST_F(CartonServiceTest, NewDocumentsTakeJNumbersAndOneNamedLine) {
    DocumentService s = orders();
    const QString first = s.create(QDate(2026, 3, 2));
    const QString second = s.create(QDate(2026, 3, 2));
    EXPECT_EQ(first, "2603J00001");
    EXPECT_EQ(second, "2603J00002");
    EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename='boxlist'"), "2603000003");
    EXPECT_EQ(row("boxlist", "intno=:p1", {"billdate", "pass", "cancel", "hjjs", "hjsl", "djh"}, {{"p1", first}}),
              QStringList({"billdate=2026-03-02", "pass=0", "cancel=0", "hjjs=0", "hjsl=0", "djh="}));
    EXPECT_EQ(row("boxdetail", "mainintno=:p1", {"intno", "spmc", "sl", "amount"}, {{"p1", second}}),
              QStringList({"intno=0000000002", "spmc=纸箱订货单", "sl=0", "amount=0"}));
    // Receipts count on their own row, their line named for them.
    const QString receipt = receipts().create(QDate(2026, 3, 2));
    EXPECT_EQ(receipt, "2603J00001");
    EXPECT_EQ(str("SELECT spmc FROM boxindetail WHERE mainintno=:p1", {{"p1", receipt}}), "纸箱收货单");

    // Voiding the new order gives its number back; voiding an opened one does not.
    s.voidDocument(second, true);
    EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename='boxlist'"), "2603000002");
    EXPECT_EQ(count("SELECT count(*) FROM boxdetail WHERE mainintno='2603J00002'"), 0);
    s.voidDocument(first, false);
    EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename='boxlist'"), "2603000002");
    EXPECT_EQ(count("SELECT count(*) FROM boxlist"), 0);
    EXPECT_EQ(s.create(QDate(2026, 3, 2)), "2603J00002");
}

TEST_F(CartonServiceTest, OrderPostMarksTheOrderAndNothingElse) {
    const QString key = makeOrder();
    con().exec("UPDATE boxlist SET customername='宏达五金厂' WHERE intno=:p1", {{"p1", key}});
    const QString supplier = credit();
    const QString bank = account("bank", "101");
    orders().post(key, input("P01"));
    // The header is marked; the line takes the order's date and the supplier's name and keeps
    // its own reference.
    EXPECT_TRUE(fabtest::rowHolds(con(), "boxlist", "intno=:p1", {{"p1", key}},
                                  {{"pass", true}, {"cancel", false}, {"hjsl", 1000}, {"hjjs", 0}, {"djh", ""}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "boxdetail", "mainintno=:p1", {{"p1", key}},
                                  {{"billdate", QDate(2026, 3, 2)}, {"customer", "宏达五金厂"}, {"spmc", "纸箱订货单"}, {"djh", "PO-7"},
                                   {"pass", true}, {"cancel", false}, {"sl", 1000}, {"amount", 1500}}));
    EXPECT_EQ(credit(), supplier);
    EXPECT_EQ(account("bank", "101"), bank);
}

TEST_F(CartonServiceTest, OrderPostRefusals) {
    struct Case {
        const char* what;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"no supplier", "", "没有选取供应商,不能过帐！"},
        {"no such supplier", "P09", "查无此供应商号,不能过帐！"},
        {"the code in another letter case", "p01", "查无此供应商号,不能过帐！"},
    };
    const QString key = makeOrder();
    const QString before = fingerprint();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refused([&] { orders().post(key, input(c.code)); }), c.text);
        EXPECT_EQ(fingerprint(), before);
    }
    orders().post(key, input("P01"));
    EXPECT_EQ(refused([&] { orders().post(key, input("P01")); }), "该单据已过帐,不能再过帐！");
    // A posted order takes no entry save.
    EXPECT_EQ(refused([&] { orders().saveRecord(key, {}, {{"sl", 5.0}}, false); }), "该单据已过帐,不能再过帐！");
}

TEST_F(CartonServiceTest, OrderReversalMarksTheOrderOnly) {
    const QString key = postedOrder();
    const QString supplier = credit();
    DocumentService s = orders();
    EXPECT_TRUE(s.checkReverse(key).isEmpty());
    s.reverse(key);
    EXPECT_EQ(order(key), "hjjs=0 djh= pass=1 cancel=1");
    EXPECT_EQ(count("SELECT count(*) FROM boxdetail WHERE mainintno=:p1 AND pass=1 AND cancel=1", {{"p1", key}}), 1);
    EXPECT_EQ(credit(), supplier);
    EXPECT_EQ(refused([&] { s.checkReverse(key); }), "该单据已冲数,不能再冲数！");
    EXPECT_EQ(refused([&] { s.reverse(key); }), "该单据已冲数,不能再冲数！");

    // Without a supplier code, or with a supplier that is gone.
    const QString noCode = postedOrder();
    con().exec("UPDATE boxlist SET customerintno='' WHERE intno=:p1", {{"p1", noCode}});
    EXPECT_EQ(refused([&] { s.checkReverse(noCode); }), "没有选取供应商,不能冲数！");
    const QString gone = postedOrder({"P02"});
    con().execRaw("DELETE FROM provider WHERE id='P02'");
    EXPECT_EQ(refused([&] { s.reverse(gone); }), "查无此供应商号,不能冲数！");
    EXPECT_EQ(count("SELECT cancel FROM boxlist WHERE intno=:p1", {{"p1", gone}}), 0);
}

// 600 and 400 cartons against an order of 1000: received 600, then 1000 and "已完成收货"; a
// third receipt raises it further and leaves the status. Each credits the supplier.
TEST_F(CartonServiceTest, ReceiptsRaiseTheOrderAndCreditTheSupplier) {
    const QString ord = postedOrder();
    const QString first = postedReceipt({ord, 600, 1.5, 900});
    EXPECT_EQ(order(ord), "hjjs=600 djh= pass=1 cancel=0");
    EXPECT_EQ(credit(), "1900.0|910.0|940.0");
    // The name box changed after the save: the post gives the line the header's name.
    const QString second = makeReceipt({ord, 400, 1.5, 600});
    con().exec("UPDATE boxinlist SET customername='宏达五金厂' WHERE intno=:p1", {{"p1", second}});
    receipts().post(second, input("P01"));
    EXPECT_EQ(order(ord), "hjjs=1000 djh=已完成收货 pass=1 cancel=0");
    EXPECT_EQ(credit(), "2500.0|1510.0|1540.0");
    postedReceipt({ord, 50, 1.5, 75});
    EXPECT_EQ(order(ord), "hjjs=1050 djh=已完成收货 pass=1 cancel=0");

    // The posted receipt, column by column: the line keeps the order's number, its name is
    // the family's again, it takes the receipt's date and the supplier's name.
    EXPECT_TRUE(fabtest::rowHolds(con(), "boxinlist", "intno=:p1", {{"p1", second}},
                                  {{"billdate", QDate(2026, 3, 10)}, {"customerintno", "P01"}, {"tel", "555"}, {"pass", true},
                                   {"cancel", false}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "boxindetail", "mainintno=:p1", {{"p1", second}},
                                  {{"spmc", "纸箱收货单"}, {"djh", ord}, {"customer", "宏达五金厂"}, {"billdate", QDate(2026, 3, 10)},
                                   {"pass", true}, {"cancel", false}, {"sl", 400}, {"amount", 600}}));
    Q_UNUSED(first);
}

// The reversal takes back the supplier's credit, the received quantity and, below the ordered
// quantity, the status; an order still exactly covered after a reversal keeps it.
TEST_F(CartonServiceTest, ReceiptReversalTakesBackQuantityStatusAndCredit) {
    const QString ord = postedOrder();
    postedReceipt({ord, 600, 1.5, 900});
    const QString second = postedReceipt({ord, 400, 1.25, 500.125});
    ASSERT_EQ(order(ord), "hjjs=1000 djh=已完成收货 pass=1 cancel=0");
    con().execRaw("UPDATE provider SET amount=0, amount_y=0");   // a month and year closing since the post
    receipts().reverse(second);
    EXPECT_EQ(order(ord), "hjjs=600 djh= pass=1 cancel=0");
    EXPECT_EQ(credit(), "1900.0|-500.125|-500.125");
    EXPECT_EQ(row("boxinlist", "intno=:p1", {"pass", "cancel"}, {{"p1", second}}), QStringList({"pass=1", "cancel=1"}));
    EXPECT_EQ(row("boxindetail", "mainintno=:p1", {"pass", "cancel", "djh"}, {{"p1", second}}),
              QStringList({"pass=1", "cancel=1", "djh=" + ord}));
    EXPECT_EQ(refused([&] { receipts().reverse(second); }), "该单据已冲数,不能再冲数！");

    // 1000 and 20 cartons against an order of 1000; the 20 reversed: exactly covered.
    const QString exact = postedOrder();
    postedReceipt({exact, 1000, 1.5, 1500});
    const QString surplus = postedReceipt({exact, 20, 1.5, 30});
    ASSERT_EQ(order(exact), "hjjs=1020 djh=已完成收货 pass=1 cancel=0");
    receipts().reverse(surplus);
    EXPECT_EQ(order(exact), "hjjs=1000 djh=已完成收货 pass=1 cancel=0");
}

TEST_F(CartonServiceTest, ReceivingCopiesTheOrderLineAndRefusesOrdersThatDoNotReceive) {
    const QString posted = postedOrder({"P01", 800, 2.25, 1800});
    const QString unposted = makeOrder();
    const QString reversed = postedOrder();
    orders().reverse(reversed);
    DocumentService s = receipts();
    const QString key = s.create(QDate(2026, 3, 10));
    const QString before = fingerprint();
    struct Case {
        QString order;
        const char* text;
    };
    const Case cases[] = {
        {"2603J00099", "查无该订单号！"},
        {posted.toLower(), "查无该订单号！"},   // exactly the number
        {"", "查无该订单号！"},
        {unposted, "该纸箱订货单未过帐,不能收货！"},
        {reversed, "该纸箱订货单已冲数,不能收货！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.toStdString());
        EXPECT_EQ(refused([&] { purchasing::receiveAgainst(con(), key, c.order); }), c.text);
        EXPECT_EQ(fingerprint(), before);
    }
    const purchasing::OrderCopy copy = purchasing::receiveAgainst(con(), key, posted);
    EXPECT_EQ(copy.billdate, QDate(2026, 3, 2));
    EXPECT_DOUBLE_EQ(copy.sl, 800);
    EXPECT_EQ(row("boxindetail", "mainintno=:p1", {"sphh", "dj_n", "sl", "amount", "spnh", "remark", "spmc", "djh"}, {{"p1", key}}),
              QStringList({"sphh=TY-001", "dj_n=2.25", "sl=800", "amount=1800", "spnh=12", "remark=加急", "spmc=纸箱收货单", "djh="}));
}

// An order reversed after the receipt was entered: the post refuses; nothing is written.
TEST_F(CartonServiceTest, PostRefusesAnOrderReversedMeanwhile) {
    const QString ord = postedOrder();
    const QString key = makeReceipt({ord, 100, 1.5, 150});
    orders().reverse(ord);
    const QString before = fingerprint();
    EXPECT_EQ(refused([&] { receipts().checkPost(key, input("P01")); }), "该纸箱订货单已冲数,不能收货！");
    EXPECT_EQ(refused([&] { receipts().post(key, input("P01")); }), "该纸箱订货单已冲数,不能收货！");
    EXPECT_EQ(fingerprint(), before);
}

// A receipt without an order number, or with one that names no carton order, credits the
// supplier only.
TEST_F(CartonServiceTest, ReceiptWithoutOrderCreditsOnlyTheSupplier) {
    const QString ord = postedOrder();
    postedReceipt({"", 10, 2, 20});
    const QString other = makeReceipt({"", 5, 2, 10});
    con().exec("UPDATE boxindetail SET djh='2603J00077', spmc='2603J00077' WHERE mainintno=:p1", {{"p1", other}});
    receipts().post(other, input("P01"));
    EXPECT_EQ(order(ord), "hjjs=0 djh= pass=1 cancel=0");
    EXPECT_EQ(count("SELECT count(*) FROM boxindetail WHERE pass=1 AND spmc='纸箱收货单'"), 2);
    EXPECT_EQ(credit(), "1030.0|40.0|70.0");
}

TEST_F(CartonServiceTest, SaveWritesOnlyWhatItsFormSaves) {
    const QString key = makeOrder();
    DocumentService s = orders();
    // A column no box saves, a figure that is no number.
    EXPECT_THROW(s.saveRecord(key, {{"hjjs", 5.0}}, {}, false), kit::Error);
    EXPECT_THROW(s.saveRecord(key, {}, {{"pass", true}}, false), kit::Error);
    EXPECT_THROW(s.saveRecord(key, {}, {{"sl", std::numeric_limits<double>::infinity()}}, false), kit::ConvertError);
    // The viewer saves the delivery date, the second front text and the stored pictures only.
    s.post(key, input("P01"));
    EXPECT_THROW(s.saveRecord(key, {}, {{"amount", 1.0}}, true), kit::Error);
    EXPECT_THROW(s.saveRecord(key, {}, {{"rpicpath", "x.bmp"}}, true), kit::Error);
    s.saveRecord(key, {{"outdate", QDate(2026, 4, 1)}}, {{"rmark5", "SECOND"}, {"npic", QByteArray("BM..")}}, true);
    EXPECT_EQ(row("boxlist", "intno=:p1", {"outdate"}, {{"p1", key}}), QStringList({"outdate=2026-04-01"}));
    EXPECT_EQ(row("boxdetail", "mainintno=:p1", {"rmark5", "npic", "amount"}, {{"p1", key}}),
              QStringList({"rmark5=SECOND", "npic=BM..", "amount=1500"}));
    // The receipt's viewer changes nothing.
    const QString receipt = postedReceipt({key, 10, 1.5, 15});
    EXPECT_THROW(receipts().saveRecord(receipt, {{"employeename", "x"}}, {}, true), kit::Error);
}

} // namespace
