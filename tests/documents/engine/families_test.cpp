// The frame described for families of other subsystems: a customer order (month numbers,
// products, cartons, no warehouse, the order tables' own columns), the production floor's
// material issue (status combo, stock out with the question, weight quantities) and a
// finished-goods receipt (product stock, refusal when the reversal finds the stock short).
#include "../fixture.h"
#include "storedrow.h"

#include "documents/engine/Refusal.h"
#include "production/FloorFamilies.h"

using namespace documents;

namespace {

// A department as the partner of a production-floor family.
void department(Family& f) {
    // Points the partner lookup at the branch table. The three texts are the refusals for no
    // partner chosen at post, a code matching no branch at post, and a code matching none at
    // reversal.
    f.partner.table = "branch";
    f.partner.postEmpty = "没有选取部门,不能过帐！";
    f.partner.postMissing = "查无此部门,不能过帐！";
    f.partner.reverseMissing = "查无此部门号,不能冲数！";
}

// The order keeps its headers and lines in the order tables. It sets no type code, no warehouse
// rule and no stock effects. So its post and reversal only mark the rows, as the test checks.
Family customerOrder() {
    Family f;
    f.headerTable = "planlist";
    f.lineTable = "plandetail";
    f.counterRow = "planlist";
    // Month numbers restart when the counter belongs to an earlier month. The test sets the
    // counter to 2602000009 and creates in March 2026, so the first number is 2603J00001.
    f.numbers = NumberStyle::MonthJ;
    f.partner.table = "customer";
    f.partner.postEmpty = "没有选取客户,不能过帐！";
    f.partner.postMissing = "查无此客户,不能过帐！";
    f.partner.reverseMissing = "查无此客户号,不能冲数！";
    f.item.kind = ItemKind::Product;
    f.item.notFound = "查无此货号！";
    // Under the carton rule a line's pieces come from its cartons times the product's pieces per
    // carton: 3 × 24 = 72 in the test.
    f.lineRule = LineRule::Cartons;
    f.rights.entry = RightsPolicy::Always;
    // With this off, leaving an order that has no lines keeps its header, which the end of the
    // order test relies on.
    f.leaveDeletesEmpty = false;
    return f;
}

Family finishedGoods() {
    Family f;
    f.headerTable = "inlist";
    f.lineTable = "indetail";
    f.counterRow = "inlist";
    f.typeCode = "02";
    f.typeName = "产品入仓单";
    department(f);
    f.item.kind = ItemKind::Product;
    // The preset fills the new header's warehouse box; the test reads it back as storename.
    f.warehouse.rule = WarehouseRule::FreeText;
    f.warehouse.preset = "成品仓";
    f.stock.post = StockDirection::In;
    f.stock.onReverse = Shortfall::Refuse;
    // The suffix follows the product name in the refusal, giving the text the last test expects
    // for product T100.
    f.stock.refuseReverseSuffix = "的库存数量不足,不能冲数！";
    f.lineRule = LineRule::Cartons;
    f.purgeOnClose = false;
    // With factor 1 the post adds each line's pieces to product stock. Two cartons of 24 make 48,
    // so stock goes from 10 to 58 and both receipt counters from 0 to 48.
    f.effects = {std::make_shared<ProductStockMove>(1)};
    return f;
}

// Seeds one customer, one branch, product T100 (24 per carton, stock 10) and material M1. Each
// family test can then find its partner and item by code.
class FamiliesTest : public fabtest::DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        con().execRaw("INSERT INTO customer (intno, id, name) VALUES ('000001', 'C01', '王记玩具')");
        con().execRaw("INSERT INTO branch (intno, id, name) VALUES ('0000000001', 'B01', '注塑车间')");
        con().execRaw("INSERT INTO product (intno, sphh, spmc, sl_sw, dj_j, dj_w, sl) VALUES ('0000000001', 'T100', '小熊', 24, 5, 9, 10)");
        addMaterial({"0000000001", "M1", "螺丝", "五金仓", 100, 10, 10, 0.5});
    }
    // The header boxes as a form would hand them over. The fixed name goes onto the header and,
    // for the issue, onto each posted line. The warehouse matches M1's, and the status fills the
    // issue's required status box.
    HeaderInput boxes(const QString& partner) {
        HeaderInput in;
        in.partnerCode = partner;
        in.partnerName = "名";
        in.date = QDate(2026, 3, 14);
        in.warehouse = "五金仓";
        in.status = "正常领料";
        return in;
    }
};

TEST_F(FamiliesTest, CustomerOrderOnTheOrderTables) {
    const Family f = customerOrder();
    DocumentService s(con(), f, op());
    // Setting the counter to February makes the month rule restart for a March date.
    con().execRaw("UPDATE nextno SET intno='2602000009' WHERE tablename='planlist'");
    const QString key = s.create(QDate(2026, 3, 14));
    EXPECT_EQ(key, "2603J00001");
    const QString line = s.lines(key).first().intno;
    s.enterItem(key, line, "T100");
    // The carton count is written straight into the line table. Only refresh then recomputes the
    // line's pieces and the header's totals and name from the boxes.
    con().exec("UPDATE plandetail SET js=3 WHERE intno=:p1", {{"p1", line}});
    s.refresh(key, boxes("C01"));
    EXPECT_DOUBLE_EQ(s.lines(key).first().sl, 72);
    EXPECT_DOUBLE_EQ(s.header(key)->hjsl, 72);
    EXPECT_DOUBLE_EQ(s.header(key)->hjjs, 3);
    EXPECT_EQ(s.header(key)->customername, "名");
    // Post and reversal mark the order; no warehouse right, no stock.
    s.checkPost(key, boxes("C01"));
    // Only the line's pass flag is checked after post, since this family moves no stock.
    s.post(key, boxes("C01"));
    EXPECT_EQ(count("SELECT count(*) FROM plandetail WHERE pass=1 AND mainintno=:p1", {{"p1", key}}), 1);
    s.checkReverseRight(key);
    EXPECT_TRUE(s.checkReverse(key).isEmpty());
    s.reverse(key);
    // The count query returns the cancel column itself, so 1 means the reversal set it.
    EXPECT_EQ(count("SELECT cancel FROM planlist WHERE intno=:p1", {{"p1", key}}), 1);
    // Leaving an order without lines keeps it.
    const QString empty = s.create(QDate(2026, 3, 14));
    // The lines of a fresh order are removed so that leave sees an order without lines.
    con().exec("DELETE FROM plandetail WHERE mainintno=:p1", {{"p1", empty}});
    EXPECT_TRUE(s.leave(empty, boxes("C01")));
    EXPECT_TRUE(s.header(empty));
}

TEST_F(FamiliesTest, MaterialIssueTakesStockOutWithItsStatus) {
    DocumentService s(con(), production::materialIssues(), op());
    // The first line arrives with its tvunion flag, and the header arrives with the status preset.
    const QString key = s.create(QDate(2026, 3, 14), true);
    EXPECT_EQ(s.lines(key).first().tvunion, "T");
    EXPECT_EQ(s.header(key)->djh, "正常领料");
    const QString line = s.lines(key).first().intno;
    s.enterItem(key, line, "M1");
    // Sets ss to 12 and sl_s to 10, the 120 pieces of 12 jin that the later comment works through.
    con().exec("UPDATE out_mdetail SET ss=12, sl_s=10 WHERE intno=:p1", {{"p1", line}});
    HeaderInput in = boxes("B01");
    in.status.clear();
    // Checked first: with the status cleared, checkPost refuses even though stock is also short.
    EXPECT_EQ(refusal([&] { s.checkPost(key, in); }), "没有选取领料状态,不能过帐！");
    // With the status present, the shortfall becomes a question instead of a refusal.
    EXPECT_EQ(s.checkPost(key, boxes("B01")), QStringList{"库存不足,是否要过帐?"});   // 120 pieces of 100
    s.post(key, boxes("B01"));
    // 120 pieces of 12 jin out of 100 pieces of 10 jin: (10 x 10 - 12 x 10) / (10 - 12) = 10
    // pieces per jin, -20 pieces of -2 jin; the month's and the year's issues up by 120.
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "id='M1'", {},
                                  {{"quantity", -20}, {"weight", -2}, {"quantityp", 10}, {"quantity_out", 120},
                                   {"quantityn_out", 120}, {"quantity_in", 0}, {"quantityn_in", 0}}));
    // The post stamps each line with the bill type and name, the date, the partner code and typed
    // name, and the pass flag.
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_mdetail", "intno=:p1", {{"p1", line}},
                                  {{"billtype", "04"}, {"billname", "生产领料单"}, {"billdate", QDate(2026, 3, 14)},
                                   {"customerintno", "B01"}, {"customername", "名"}, {"pass", true}}));
}

TEST_F(FamiliesTest, FinishedGoodsReversalRefusesShortStock) {
    const Family f = finishedGoods();
    DocumentService s(con(), f, op());
    const QString key = s.create(QDate(2026, 3, 14));
    EXPECT_EQ(s.header(key)->storename, "成品仓");
    const QString line = s.lines(key).first().intno;
    s.enterItem(key, line, "T100");
    // Two cartons of 24 make this receipt 48 pieces.
    con().exec("UPDATE indetail SET js=2 WHERE intno=:p1", {{"p1", line}});
    HeaderInput in = boxes("B01");
    in.warehouse = "成品仓";
    s.checkPost(key, in);
    s.post(key, in);
    EXPECT_TRUE(fabtest::rowHolds(con(), "product", "sphh='T100'", {}, {{"sl", 58}, {"y_in", 48}, {"n_in", 48}}));
    // Stock is lowered to 40, under the 48 the reversal must take back, so reversing would leave
    // it negative.
    con().execRaw("UPDATE product SET sl=40");
    // The fingerprint shows that both the check and the reversal itself refuse without writing
    // anything.
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { s.checkReverse(key); }), "小熊的库存数量不足,不能冲数！");
    EXPECT_EQ(refusal([&] { s.reverse(key); }), "小熊的库存数量不足,不能冲数！");
    EXPECT_EQ(fingerprint(), before);
}

} // namespace
