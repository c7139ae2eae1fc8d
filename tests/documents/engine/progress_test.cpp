// Production-order progress as the frame's service: the status true to the figures, the counts
// moved by number (an unknown number moves nothing), and a family of the sales side (stock out
// on the issue counters, the shipped count raised) posted and reversed column by column.
#include "../fixture.h"
#include "storedrow.h"

#include "documents/engine/Progress.h"

using namespace documents;

namespace {

TEST(ProgressStatus, TrueToTheFigures) {
    struct Case {
        double sl, sl_in, sl_out;
        const char* status;
    } cases[] = {
        {100, 0, 0, ""},
        {100, 99, 0, ""},
        {100, 100, 0, "已完成生产"},
        {100, 120, 0, "已完成生产"},
        {100, 100, 60, "已完成生产"},      // shipped in part: production still complete
        {100, 100, 100, "已完成发货"},
        {100, 40, 100, "已完成发货"},      // rework after the shipment: still shipped complete
        {100, 100, 130, "已完成发货"},
        {0, 0, 0, ""},                      // nothing moved on an order of 0 pieces
        {0, 5, 0, "已完成生产"},
        {100, -10, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressStatus(c.sl, c.sl_in, c.sl_out), QString::fromUtf8(c.status)) << c.sl << " " << c.sl_in << " " << c.sl_out;
}

class ProgressTest : public fabtest::DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        con().execRaw("INSERT INTO customer (intno, id, name) VALUES ('000001', 'C01', '王记玩具')");
        con().execRaw("INSERT INTO product (intno, sphh, spmc, sl_sw, sl, y_in, n_in, y_out, n_out) "
                      "VALUES ('0000000001', 'T100', '小熊', 24, 500, 7, 70, 3, 30)");
        con().execRaw("INSERT INTO plandetail (intno, mainintno, spintno, sphh, spmc, js, sl_j, sl, sl_in, sl_out, djh) "
                      "VALUES ('0000000005', '2603J00001', '0000000001', 'T100', '小熊', 5, 20, 100, 100, 40, '已完成生产')");
    }
    QString status() { return str("SELECT djh FROM plandetail WHERE intno='0000000005'"); }
};

TEST_F(ProgressTest, CountsMoveByNumberAndTheStatusFollows) {
    Statements sql(con());
    ProductionProgress p(sql);
    EXPECT_TRUE(p.advance("0000000005", ProgressCount::Shipped, 60));
    EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "intno='0000000005'", {},
                                  {{"sl_in", 100}, {"sl_out", 100}, {"djh", "已完成发货"}}));
    // Rework after the shipment lowers the received count and leaves the shipped status.
    EXPECT_TRUE(p.advance("0000000005", ProgressCount::Produced, -30));
    EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "intno='0000000005'", {},
                                  {{"sl_in", 70}, {"sl_out", 100}, {"djh", "已完成发货"}}));
    // A sales return below the ordered quantity: neither complete.
    EXPECT_TRUE(p.advance("0000000005", ProgressCount::Shipped, -10));
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(p.advance("0000000005", ProgressCount::Produced, 30));
    EXPECT_EQ(status(), "已完成生产");
    // A number that names no production order (or none) moves nothing.
    const QString before = fingerprint();
    EXPECT_FALSE(p.advance("0000000006", ProgressCount::Produced, 10));
    EXPECT_FALSE(p.advance("", ProgressCount::Produced, 10));
    EXPECT_FALSE(p.restate("5"));
    EXPECT_EQ(fingerprint(), before);
}

// A shipment as the sales families describe it: products out of stock on the issue counters,
// the shipped count of the production order each line names raised.
Family shipments() {
    Family f;
    f.headerTable = "outlist";
    f.lineTable = "outdetail";
    f.counterRow = "outlist";
    f.typeCode = "01";
    f.typeName = "销售单";
    f.partner.table = "customer";
    f.partner.postEmpty = "没有选取客户,不能过帐！";
    f.partner.postMissing = "查无此客户,不能过帐！";
    f.partner.reverseMissing = "查无此客户号,不能冲数！";
    f.item.kind = ItemKind::Product;
    f.lineRule = LineRule::Cartons;
    f.warehouse.rule = WarehouseRule::FreeText;
    f.warehouse.preset = "成品仓";
    f.stock.post = StockDirection::Out;
    f.effects = {std::make_shared<ProductStockMove>(-1, CounterPair::Out, 1),
                 std::make_shared<ProgressMove>(ProgressCount::Shipped, 1)};
    return f;
}

TEST_F(ProgressTest, ShipmentMovesStockOnTheIssueCountersAndTheShippedCount) {
    const Family f = shipments();
    DocumentService s(con(), f, op());
    const QString key = s.create(QDate(2026, 3, 14));
    const QString line = s.lines(key).first().intno;
    s.enterItem(key, line, "T100");
    con().exec("UPDATE outdetail SET js=3, djh='0000000005' WHERE intno=:p1", {{"p1", line}});
    HeaderInput in;
    in.partnerCode = "C01";
    in.partnerName = "王记玩具";
    in.date = QDate(2026, 3, 14);
    in.warehouse = "成品仓";
    s.post(key, in);
    // 3 cartons of 24: 72 pieces out of stock, counted as issued this month and year; the
    // receipt counters stay.
    EXPECT_TRUE(fabtest::rowHolds(con(), "product", "intno='0000000001'", {},
                                  {{"sl", 428}, {"y_out", 75}, {"n_out", 102}, {"y_in", 7}, {"n_in", 70}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "intno='0000000005'", {},
                                  {{"sl_in", 100}, {"sl_out", 112}, {"djh", "已完成发货"}}));
    s.reverse(key);
    EXPECT_TRUE(fabtest::rowHolds(con(), "product", "intno='0000000001'", {},
                                  {{"sl", 500}, {"y_out", 3}, {"n_out", 30}, {"y_in", 7}, {"n_in", 70}}));
    // Shipped back below the ordered quantity: production complete again.
    EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "intno='0000000005'", {},
                                  {{"sl_in", 100}, {"sl_out", 40}, {"djh", "已完成生产"}}));
}

} // namespace
