// Purchase returns (入库退料单, "07") and purchase orders (采购订货单, "17") through the
// document service: the worked figures of their Parts, the return's stock question and role
// rule, and an order that changes nothing outside its own tables.
#include "purchase_fixture.h"

using documents::DocumentService;

namespace {

class ReturnTest : public fabtest::PurchaseTest {
protected:
    DocumentService service() { return DocumentService(con(), purchasing::returns(), op()); }
};

TEST_F(ReturnTest, PostLowersTheSupplierAndTheStock) {
    DocumentService s = service();
    // Supplier balance 1000, one line of 10 at 30 with deduction 10 and payment 50.
    const QString key = makeDocument(s, {{"M2", 10, 0, 0, 30, 10, 50}}, boxes("P01", "五金仓"));
    const auto l = s.lines(key).first();
    EXPECT_DOUBLE_EQ(l.amount, 300);
    EXPECT_DOUBLE_EQ(l.rest, 640);
    const documents::Header h = *s.header(key);
    EXPECT_DOUBLE_EQ(h.amount, 300);
    EXPECT_DOUBLE_EQ(h.deduck, 10);
    EXPECT_DOUBLE_EQ(h.pay, 50);
    EXPECT_DOUBLE_EQ(h.rest, 640);

    post(s, key, boxes("P01", "五金仓"));
    EXPECT_EQ(account("provider", "P01"), "640.0|-300.0|-300.0|10.0|10.0|50.0|50.0");
    EXPECT_EQ(account("bank", "101"), "4950.0|0.0|0.0|0.0|0.0|50.0|50.0");
    // A return lowers the receipt counters, not the issue counters.
    EXPECT_EQ(stock("0000000002"), "40.0|0.0|0.0|-10.0|-10.0|0.0|0.0");
    EXPECT_EQ(count("SELECT count(*) FROM in_mbackdetail WHERE billtype='07' AND billname='入库退料单' AND pass=1"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM pvmaterial"), 0);

    // The reversal adds 360 to whatever the balance then is.
    con().execRaw("UPDATE provider SET balance=700 WHERE id='P01'");
    reverse(s, key);
    EXPECT_EQ(account("provider", "P01"), "1060.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(account("bank", "101"), "5000.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(stock("0000000002"), "50.0|0.0|0.0|0.0|0.0|0.0|0.0");
}

TEST_F(ReturnTest, WorkedCheckOfTheWeightedPiecesPerJin) {
    DocumentService s = service();
    // 100 jin at 10 pieces per jin; 20 jin returned at 12 pieces per jin: 240 pieces.
    const QString key = makeDocument(s, {{"M1", 0, 20, 12, 1}}, boxes());
    EXPECT_DOUBLE_EQ(s.lines(key).first().sl, 240);
    EXPECT_DOUBLE_EQ(s.lines(key).first().amount, 20);
    post(s, key, boxes());
    EXPECT_DOUBLE_EQ(num("SELECT quantityp FROM material WHERE id='M1'"), 9.5);
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='M1'"), 760);
    EXPECT_DOUBLE_EQ(num("SELECT weight FROM material WHERE id='M1'"), 760 / 9.5);
    EXPECT_DOUBLE_EQ(num("SELECT quantity_in FROM material WHERE id='M1'"), -240);
    reverse(s, key);
    EXPECT_DOUBLE_EQ(num("SELECT quantityp FROM material WHERE id='M1'"), 10);
    EXPECT_DOUBLE_EQ(num("SELECT weight FROM material WHERE id='M1'"), 100);
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='M1'"), 1000);
}

TEST_F(ReturnTest, StockQuestionPerLineAndCancelWritesNothing) {
    DocumentService s = service();
    // Two lines of one material, each within the stock of 50 on its own, and one above it.
    const QString key = makeDocument(s, {{"M2", 30, 0, 0, 1}, {"M2", 40, 0, 0, 1}, {"M2", 60, 0, 0, 1}}, boxes("P01", "五金仓"));
    // Typed after the last refresh: the check computes the refresh without writing it.
    con().exec("UPDATE in_mbackdetail SET ss=10, sl_s=7 WHERE mainintno=:p1 AND sl=30", {{"p1", key}});
    const QString before = fingerprint();
    EXPECT_EQ(s.checkPost(key, boxes("P01", "五金仓")),
              QStringList({"库存不足,是否要过帐?", "库存不足,是否要过帐?"}));   // 70 and 60 are above 50
    EXPECT_EQ(fingerprint(), before);
    // OK to both: the stock may go negative.
    s.post(key, boxes("P01", "五金仓"));
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='M2'"), 50 - 70 - 40 - 60);
}

TEST_F(ReturnTest, LineOfAMaterialThatIsGoneIsStampedWithoutEffect) {
    DocumentService s = service();
    const QString key = makeDocument(s, {{"M1", 5, 0, 0, 1}, {"M2", 900, 0, 0, 1}}, boxes("P01", "五金仓"));
    con().execRaw("DELETE FROM material WHERE id='M2'");
    EXPECT_TRUE(s.checkPost(key, boxes("P01", "五金仓")).isEmpty());
    s.post(key, boxes("P01", "五金仓"));
    EXPECT_EQ(count("SELECT count(*) FROM in_mbackdetail WHERE pass=1 AND billtype='07'"), 2);
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='M1'"), 995);
}

TEST_F(ReturnTest, RoleCodeDecidesThePostForEverybody) {
    addOperator("201", "B", true, true);
    login("201", "B");
    DocumentService b = service();
    const QString key = makeDocument(b, {{"M1", 5, 0, 0, 1}}, boxes());
    EXPECT_FALSE(b.entryAccess().postVisible);
    EXPECT_EQ(refusal([&] { b.checkPost(key, boxes()); }), "该用户无权使用此功能！");
    EXPECT_EQ(refusal([&] { b.post(key, boxes()); }), "该用户无权使用此功能！");
    // The administrator's role code binds him too: the delivered administrator is "A".
    loginAs(app::Settings::adminNo(), "管理员");
    DocumentService admin = service();
    EXPECT_TRUE(admin.entryAccess().post);
    EXPECT_FALSE(admin.entryAccess().quantityEditable);
    con().exec("UPDATE opcrl SET rh='' WHERE bh=:p1", {{"p1", app::Settings::adminNo()}});
    EXPECT_EQ(refusal([&] { admin.post(key, boxes()); }), "该用户无权使用此功能！");
    con().exec("UPDATE opcrl SET rh='A' WHERE bh=:p1", {{"p1", app::Settings::adminNo()}});
    admin.post(key, boxes());
    EXPECT_EQ(count("SELECT pass FROM in_mbacklist WHERE intno=:p1", {{"p1", key}}), 1);
}

class OrderTest : public fabtest::PurchaseTest {
protected:
    DocumentService service() { return DocumentService(con(), purchasing::orders(), op()); }
    QString outside() {
        QString out;
        for (const char* t : {"material", "provider", "bank", "pvmaterial"}) out += rows(t);
        return out;
    }
};

TEST_F(OrderTest, OrderIsARecordOnly) {
    DocumentService s = service();
    const QString key = makeDocument(s, {{"M1", 0, 5, 40, 2}, {"M2", 3, 0, 0, 1.5}}, boxes());
    const auto ls = s.lines(key);
    EXPECT_DOUBLE_EQ(ls[0].sl, 200);
    EXPECT_DOUBLE_EQ(ls[0].amount, 10);
    EXPECT_DOUBLE_EQ(ls[0].rest, 0);
    EXPECT_EQ(ls[0].bankid, "");
    const documents::Header h = *s.header(key);
    EXPECT_DOUBLE_EQ(h.amount, 14.5);
    EXPECT_DOUBLE_EQ(h.deduck, 0);
    EXPECT_DOUBLE_EQ(h.rest, 0);
    EXPECT_DOUBLE_EQ(h.balance, 0);
    EXPECT_EQ(h.storename, "五金仓");

    const QString before = outside();
    post(s, key, boxes());
    EXPECT_EQ(outside(), before);
    // Every line is stamped with the order's type, date and supplier and with the header's djh.
    EXPECT_EQ(count("SELECT count(*) FROM dh_mdetail WHERE mainintno=:p1 AND billtype='17' AND billname='采购订货单' "
                    "AND billdate='2026-03-14' AND customerintno='P01' AND customername='宏达五金' AND djh='' AND pass=1",
                    {{"p1", key}}),
              2);
    reverse(s, key);
    EXPECT_EQ(outside(), before);
    EXPECT_EQ(str("SELECT pass || cancel FROM dh_mlist WHERE intno=:p1", {{"p1", key}}), "11");
}

TEST_F(OrderTest, UnknownSupplier) {
    DocumentService s = service();
    const QString key = makeDocument(s, {{"M1", 1, 0, 0, 1}}, boxes());
    EXPECT_FALSE(s.applyPartner(key, "P77"));
    EXPECT_EQ(refusal([&] { post(s, key, boxes("P77")); }), "查无此供应商,不能过帐！");
    con().execRaw("DELETE FROM provider WHERE id='P01'");
    post(s, key, boxes("P02"));
    EXPECT_EQ(refusal([&] { reverse(s, key); }), "");
    // A supplier that disappears after the post stops the reversal.
    const QString second = makeDocument(s, {{"M1", 1, 0, 0, 1}}, boxes("P02"));
    post(s, second, boxes("P02"));
    con().execRaw("DELETE FROM provider WHERE id='P02'");
    EXPECT_EQ(refusal([&] { reverse(s, second); }), "查无此供应商号,不能冲数！");
}

} // namespace
