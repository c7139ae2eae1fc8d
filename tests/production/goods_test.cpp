// The goods side of the production floor through the document service: finished goods into
// stock, rework and product scrap, each posted and reversed column by column (product stock
// and counters, production-order progress and status, the workshop's work in progress by the
// product's formula), reversals after a formula edit, the refusals on short stock, the scrap's
// lines taken from production and customer orders, and a failure in the middle of a post.
#include "goods_fixture.h"

#include "production/CalculationFill.h"
#include "production/ScrapFill.h"

using namespace documents;
using fabtest::GoodsTest;
using fabtest::rowHolds;

namespace {

const Family& goodsIn() { return production::goodsIn(); }
const Family& rework() { return production::rework(); }
const Family& scrap() { return production::goodsScrap(); }

TEST_F(GoodsTest, GoodsInPostAndReversal) {
    DocumentService s(con(), goodsIn(), op());
    const HeaderInput in = goodsBoxes();
    const QString key = goodsDocument(s, {{"T100", 2, "0000000005"}, {"T200", 3, "0000000006"}, {}}, in);
    EXPECT_TRUE(s.checkPost(key, in).isEmpty());
    s.post(key, in);

    EXPECT_TRUE(rowHolds(con(), "inlist", "intno=:k", {{"k", key}},
                         {{"customerintno", "B01"}, {"customerid", "B01"}, {"customername", "注塑车间"}, {"tel", "555"},
                          {"persondeal", "李四"}, {"billdate", QDate(2026, 3, 14)}, {"djh", ""}, {"remark", "早班"},
                          {"employeename", "王五"}, {"storename", "成品仓"}, {"hjjs", 5}, {"hjsl", 78}, {"hjss", 0},
                          {"amount", 0}, {"deduck", 0}, {"rest", 0}, {"pass", true}, {"cancel", false}}));
    const QVector<Line> ls = s.lines(key);
    ASSERT_EQ(ls.size(), 2);   // the blank line went with the post
    EXPECT_TRUE(rowHolds(con(), "indetail", "intno=:k", {{"k", ls[0].intno}},
                         {{"mainintno", key}, {"spintno", "0000000001"}, {"sphh", "T100"}, {"spmc", "小熊"}, {"js", 2},
                          {"sl_j", 24}, {"sl", 48}, {"ss", 0}, {"dj_w", 5}, {"dj_n", 9}, {"djh", "0000000005"},
                          {"billdate", QDate(2026, 3, 14)}, {"customerintno", "B01"}, {"customername", "注塑车间"},
                          {"billtype", "02"}, {"billname", "产品入仓单"}, {"pass", true}, {"cancel", false}}));
    // Stock and the receipt counters up; the issue counters stay.
    EXPECT_EQ(productStock("T100"), "148.0|53.0|98.0|2.0|20.0");
    EXPECT_EQ(productStock("T200"), "30.0|30.0|30.0|0.0|0.0");
    EXPECT_EQ(progress("0000000005"), "76.0|0.0|");
    EXPECT_EQ(progress("0000000006"), "30.0|0.0|");
    // 48 pieces of 小熊 consume 144 pieces (14.4 jin) of 塑料粒子 and 24 螺丝 (no weight): rows
    // appended for the workshop with the receipt's type; 小狗 has no formula.
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|144.0|14.4|02|", "B01|0000000002|0.0|0.0|24.0|0.0|02|"}));
    EXPECT_TRUE(rowHolds(con(), "custtotalb", "spintno='0000000001'", {},
                         {{"customername", "注塑车间"}, {"sphh", "C1"}, {"spmc", "塑料粒子"}, {"unit", "个"}, {"sl_s", 10},
                          {"billname", "产品入仓单"}, {"dj_n", 0}, {"amount", 0}}));

    // A second receipt completes the production order.
    const QString second = goodsDocument(s, {{"T100", 1, "0000000005"}}, in);
    post(s, second, in);
    EXPECT_EQ(progress("0000000005"), "100.0|0.0|已完成生产");
    EXPECT_EQ(wip()[0], "B01|0000000001|0.0|0.0|216.0|21.6|02|");

    // The formula changes before the first receipt is reversed: the reversal gives back what
    // the post moved, not what the formula says now.
    con().execRaw("UPDATE directions SET quantity=5 WHERE materialid='0000000001'");
    con().execRaw("DELETE FROM directions WHERE materialid='0000000002'");
    reverse(s, key);
    EXPECT_EQ(productStock("T100"), "124.0|29.0|74.0|2.0|20.0");
    EXPECT_EQ(productStock("T200"), "0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(progress("0000000005"), "52.0|0.0|");
    EXPECT_EQ(progress("0000000006"), "0.0|0.0|");
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|72.0|7.2|02|", "B01|0000000002|0.0|0.0|12.0|0.0|02|"}));
    EXPECT_TRUE(rowHolds(con(), "inlist", "intno=:k", {{"k", key}}, {{"pass", true}, {"cancel", true}}));
    EXPECT_EQ(count("SELECT count(*) FROM indetail WHERE mainintno=:p1 AND cancel=1 AND pass=1", {{"p1", key}}), 2);
}

TEST_F(GoodsTest, ReworkPostAndReversal) {
    DocumentService g(con(), goodsIn(), op());
    const HeaderInput in = goodsBoxes();
    post(g, goodsDocument(g, {{"T100", 1, "0000000005"}}, in), in);   // stock 124, received 52
    DocumentService s(con(), rework(), op());
    // A new rework document has no warehouse until one is chosen.
    EXPECT_EQ(s.header(s.create(QDate(2026, 3, 14)))->storename, "");
    const QString key = goodsDocument(s, {{"T100", 4, "0000000005", 31}}, in);
    EXPECT_EQ(refusal([&] { s.checkPost(key, goodsBoxes("B01", "")); }), "没有选取仓库名,不能过帐！");

    // The whole stock (124) may go back; the stock, the receipt counters and the received
    // quantity fall, the workshop's rows take the consumption back.
    post(s, key, in);
    EXPECT_TRUE(rowHolds(con(), "inbacklist", "intno=:k", {{"k", key}},
                         {{"customerintno", "B01"}, {"customername", "注塑车间"}, {"storename", "成品仓"}, {"hjjs", 4},
                          {"hjsl", 124}, {"djh", ""}, {"pass", true}, {"cancel", false}}));
    EXPECT_TRUE(rowHolds(con(), "inbackdetail", "mainintno=:k", {{"k", key}},
                         {{"sphh", "T100"}, {"js", 4}, {"sl_j", 31}, {"sl", 124}, {"djh", "0000000005"}, {"billtype", "06"},
                          {"billname", "产品返工单"}, {"customerintno", "B01"}, {"billdate", QDate(2026, 3, 14)},
                          {"pass", true}}));
    EXPECT_EQ(productStock("T100"), "0.0|-95.0|-50.0|2.0|20.0");
    EXPECT_EQ(progress("0000000005"), "-72.0|0.0|");
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|-300.0|-30.0|02|", "B01|0000000002|0.0|0.0|-50.0|0.0|02|"}));

    // One piece more than the stock is refused with the product's name, before anything is written.
    const QString more = goodsDocument(s, {{"T100", 1, "", 1}}, in);
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { s.checkPost(more, in); }), "小熊的库存数量不足,不能过帐！");
    EXPECT_EQ(refusal([&] { s.post(more, in); }), "小熊的库存数量不足,不能过帐！");
    EXPECT_EQ(fingerprint(), before);

    // A workshop that never had the materials gets no rows from rework.
    const QString other = goodsDocument(s, {{"T200", 0, ""}}, goodsBoxes("B02"));
    con().exec("UPDATE product SET sl=10 WHERE sphh='T200'");
    con().exec("UPDATE inbackdetail SET js=1 WHERE mainintno=:p1", {{"p1", other}});
    productFormula("0000000002", "0000000001", "C1", "塑料粒子", 1, 10);
    post(s, other, goodsBoxes("B02"));
    EXPECT_EQ(wip().size(), 2);
    EXPECT_EQ(productStock("T200"), "0.0|-10.0|-10.0|0.0|0.0");

    // The reversal puts the stock back without a check and gives back what the post moved.
    reverse(s, key);
    EXPECT_EQ(productStock("T100"), "124.0|29.0|74.0|2.0|20.0");
    EXPECT_EQ(progress("0000000005"), "52.0|0.0|");
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|72.0|7.2|02|", "B01|0000000002|0.0|0.0|12.0|0.0|02|"}));
}

// The status stays true to the figures: a receipt or rework never overwrites "已完成发货" while the
// shipped quantity reaches the ordered one, and a reversal keeps a status that still holds.
TEST_F(GoodsTest, StatusTrueToTheFigures) {
    DocumentService g(con(), goodsIn(), op());
    DocumentService r(con(), rework(), op());
    const HeaderInput in = goodsBoxes();
    const QString first = goodsDocument(g, {{"T200", 5, "0000000006"}}, in);
    post(g, first, in);
    EXPECT_EQ(progress("0000000006"), "50.0|0.0|已完成生产");
    const QString extra = goodsDocument(g, {{"T200", 1, "0000000006"}}, in);
    post(g, extra, in);
    reverse(g, extra);   // 50 received still reach the 50 ordered
    EXPECT_EQ(progress("0000000006"), "50.0|0.0|已完成生产");

    con().execRaw("UPDATE plandetail SET sl_out=50, djh='已完成发货' WHERE intno='0000000006'");
    const QString more = goodsDocument(g, {{"T200", 2, "0000000006"}}, in);
    post(g, more, in);
    EXPECT_EQ(progress("0000000006"), "70.0|50.0|已完成发货");
    const QString back = goodsDocument(r, {{"T200", 4, "0000000006"}}, in);
    post(r, back, in);
    EXPECT_EQ(progress("0000000006"), "30.0|50.0|已完成发货");
    con().execRaw("UPDATE product SET sl=100 WHERE sphh='T200'");
    reverse(g, first);
    EXPECT_EQ(progress("0000000006"), "-20.0|50.0|已完成发货");
}

TEST_F(GoodsTest, ScrapLinesFromProductionAndCustomerOrders) {
    DocumentService s(con(), scrap(), op());
    const QString key = s.create(QDate(2026, 3, 14));
    EXPECT_EQ(s.header(key)->storename, "成品仓");
    const QString line = s.lines(key).first().intno;
    // The number as the box pads it: 100 ordered, 28 received, 24 per carton: 72 pieces, 3 cartons.
    EXPECT_EQ(production::paddedOrderNumber(" 5 "), "0000000005");
    production::fillFromProductionOrder(s, key, line, production::paddedOrderNumber("5"));
    EXPECT_TRUE(rowHolds(con(), "bhdetail", "intno=:k", {{"k", line}},
                         {{"djh", "0000000005"}, {"spintno", "0000000001"}, {"sphh", "T100"}, {"spmc", "小熊"}, {"sl_j", 24},
                          {"sl", 72}, {"js", 3}, {"dj_n", 0}, {"dj_w", 0}}));
    // Without pieces per carton the open quantity is written and the cartons stay; the next
    // refresh makes the quantity cartons times 0.
    con().exec("UPDATE bhdetail SET js=2 WHERE intno=:k", {{"k", line}});
    production::fillFromProductionOrder(s, key, line, "0000000007");
    EXPECT_TRUE(rowHolds(con(), "bhdetail", "intno=:k", {{"k", line}}, {{"djh", "0000000007"}, {"sl", 30}, {"js", 2}, {"sl_j", 0}}));
    s.refresh(key, goodsBoxes());
    EXPECT_DOUBLE_EQ(s.lines(key).first().sl, 0);
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { production::fillFromProductionOrder(s, key, line, "0000000099"); }), "查无此生产单号！");
    EXPECT_EQ(refusal([&] { production::fillFromCustomerOrder(s, key, line, "2603J00009"); }), "查无该订单流水号！");
    EXPECT_EQ(fingerprint(), before);

    // A customer order of three production orders fills the last line and appends two.
    con().exec("UPDATE bhdetail SET ss=7 WHERE intno=:k", {{"k", line}});
    EXPECT_EQ(production::fillFromCustomerOrder(s, key, line, "2603J00001"), 3);
    const QVector<Line> ls = s.lines(key);
    ASSERT_EQ(ls.size(), 3);
    QStringList got;
    for (const Line& l : ls)
        got << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(l.djh, l.sphh).arg(l.sl).arg(l.js).arg(l.sl_j).arg(l.ss);
    EXPECT_EQ(got, (QStringList{"0000000005 T100 72 3 24 0", "0000000006 T200 50 5 10 0", "0000000007 T100 30 0 0 0"}));
}

// A rework line taken from a production order proposes what was produced of it, which is
// what may come back: all of a fully produced order, none of an order not yet produced or
// taken below 0 by a reversal. Reworking the whole of it leaves the order unproduced.
TEST_F(GoodsTest, ReworkLinesTakeTheProducedQuantity) {
    DocumentService s(con(), rework(), op());
    struct Case {
        const char* order;
        double produced;
        double sl, js;   // js: 0 when the order has no pieces per carton (the line keeps its own)
    };
    for (const Case& c : {Case{"0000000006", 50, 50, 5}, Case{"0000000005", 48, 48, 2}, Case{"0000000007", 0, 0, 0},
                          Case{"0000000005", -20, 0, 0}}) {
        SCOPED_TRACE(std::string(c.order) + " " + std::to_string(c.produced));
        con().exec("UPDATE plandetail SET sl_in=:p2 WHERE intno=:p1", {{"p1", c.order}, {"p2", c.produced}});
        const QString key = s.create(QDate(2026, 3, 14));
        const QString line = s.lines(key).first().intno;
        production::reworkFromProductionOrder(s, key, line, c.order);
        EXPECT_TRUE(rowHolds(con(), "inbackdetail", "intno=:k", {{"k", line}},
                             {{"djh", c.order}, {"sl", c.sl}, {"js", c.js}, {"dj_n", 0}, {"dj_w", 0}}));
    }
    const QString key = s.create(QDate(2026, 3, 14));
    const QString line = s.lines(key).first().intno;
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { production::reworkFromProductionOrder(s, key, line, "0000000099"); }), "查无此生产单号！");
    EXPECT_EQ(fingerprint(), before);

    // The fully produced 小狗 order (50 of 50, "已完成生产") sent back whole.
    con().execRaw("UPDATE plandetail SET sl_in=50, djh='已完成生产' WHERE intno='0000000006'");
    con().execRaw("UPDATE product SET sl=50 WHERE sphh='T200'");
    production::reworkFromProductionOrder(s, key, line, "0000000006");
    EXPECT_TRUE(rowHolds(con(), "inbackdetail", "intno=:k", {{"k", line}},
                         {{"spintno", "0000000002"}, {"sphh", "T200"}, {"spmc", "小狗"}, {"sl_j", 10}, {"sl", 50}, {"js", 5}}));
    const HeaderInput in = goodsBoxes();
    s.refresh(key, in);
    post(s, key, in);
    EXPECT_EQ(progress("0000000006"), "0.0|0.0|");
    EXPECT_EQ(productStock("T200"), "0.0|-50.0|-50.0|0.0|0.0");
}

TEST_F(GoodsTest, ScrapConsumesWorkInProgressOnly) {
    DocumentService s(con(), scrap(), op());
    HeaderInput in = goodsBoxes("B02");
    in.extra = {{"djh", "0000000005"}};
    const QString key = s.create(QDate(2026, 3, 14));
    production::fillFromProductionOrder(s, key, s.lines(key).first().intno, "0000000005");
    s.refresh(key, in);
    const QString stock = productStock("T100"), order = progress("0000000005");
    post(s, key, in);
    EXPECT_TRUE(rowHolds(con(), "bhlist", "intno=:k", {{"k", key}},
                         {{"customerintno", "B02"}, {"customername", "装配车间"}, {"djh", "0000000005"}, {"storename", "成品仓"},
                          {"hjjs", 3}, {"hjsl", 72}, {"pass", true}}));
    EXPECT_TRUE(rowHolds(con(), "bhdetail", "mainintno=:k", {{"k", key}},
                         {{"billtype", "36"}, {"billname", "产品报废单"}, {"customerintno", "B02"}, {"pass", true}}));
    // A workshop that never received the materials: rows of the scrap's type, negative balances.
    EXPECT_EQ(wip(), (QStringList{"B02|0000000001|0.0|0.0|216.0|21.6|36|", "B02|0000000002|0.0|0.0|36.0|0.0|36|"}));
    EXPECT_EQ(productStock("T100"), stock);
    EXPECT_EQ(progress("0000000005"), order);
    reverse(s, key);
    EXPECT_EQ(wip(), (QStringList{"B02|0000000001|0.0|0.0|0.0|0.0|36|", "B02|0000000002|0.0|0.0|0.0|0.0|36|"}));
    EXPECT_EQ(productStock("T100"), stock);
    EXPECT_EQ(progress("0000000005"), order);
    EXPECT_EQ(moves(), 0);
}

TEST_F(GoodsTest, FailureInTheMiddleOfAPostLeavesNothing) {
    DocumentService s(con(), goodsIn(), op());
    const HeaderInput in = goodsBoxes();
    const QString key = goodsDocument(s, {{"T100", 2, "0000000005"}}, in);
    // The second formula row's work in progress cannot be written: progress, stock and the first
    // row are already changed inside the post.
    con().execRaw("CREATE TRIGGER fail_second AFTER INSERT ON custtotalb WHEN NEW.spintno='0000000002' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString before = fingerprint();
    EXPECT_ANY_THROW(s.post(key, in));
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(GoodsTest, RefusalsOfPostAndReversal) {
    DocumentService s(con(), goodsIn(), op());
    const HeaderInput in = goodsBoxes();
    const QString key = goodsDocument(s, {{"T100", 5, ""}}, in);
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { s.checkPost(key, goodsBoxes("")); }), "没有选取部门,不能过帐！");
    EXPECT_EQ(refusal([&] { s.checkPost(key, goodsBoxes("B01", "")); }), "没有选取仓库名,不能过帐！");
    EXPECT_EQ(refusal([&] { s.post(key, goodsBoxes("B09")); }), "查无此部门,不能过帐！");
    EXPECT_EQ(fingerprint(), before);
    post(s, key, in);
    EXPECT_EQ(refusal([&] { s.post(key, in); }), "该单据已过帐,不能再过帐！");

    // 120 received, 220 in stock; when only 100 are left the reversal is refused.
    con().execRaw("UPDATE product SET sl=100 WHERE sphh='T100'");
    const QString kept = fingerprint();
    EXPECT_EQ(refusal([&] { s.checkReverse(key); }), "小熊的库存数量不足,不能冲数！");
    EXPECT_EQ(refusal([&] { s.reverse(key); }), "小熊的库存数量不足,不能冲数！");
    con().execRaw("UPDATE product SET sl=120 WHERE sphh='T100'");
    con().execRaw("UPDATE branch SET id='B11' WHERE id='B01'");
    EXPECT_EQ(refusal([&] { s.reverse(key); }), "查无此部门号,不能冲数！");
    con().execRaw("UPDATE branch SET id='B01' WHERE id='B11'");
    con().execRaw("UPDATE product SET sl=100 WHERE sphh='T100'");
    EXPECT_EQ(fingerprint(), kept);
    con().execRaw("UPDATE product SET sl=120 WHERE sphh='T100'");
    reverse(s, key);
    EXPECT_EQ(productStock("T100"), "0.0|5.0|50.0|2.0|20.0");
    EXPECT_EQ(refusal([&] { s.reverse(key); }), "该单据已冲数,不能再冲数！");
}

TEST_F(GoodsTest, HistoryCopyTakesProductOrderAndCartons) {
    DocumentService s(con(), goodsIn(), op());
    const HeaderInput in = goodsBoxes();
    const QString source = goodsDocument(s, {{"T100", 2, "0000000005"}, {"T200", 1, "0000000006"}}, in);
    con().exec("UPDATE indetail SET ss=4, remark='旧' WHERE mainintno=:p1", {{"p1", source}});
    post(s, source, in);
    const QString key = s.create(QDate(2026, 3, 14));
    const QString last = s.lines(key).first().intno;
    EXPECT_EQ(s.copyHistory(key, last, source), 2);
    QStringList got;
    for (const Line& l : s.lines(key))
        got << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8").arg(l.spintno, l.djh, l.sphh, l.spmc).arg(l.js).arg(l.sl_j).arg(l.sl).arg(l.ss)
                   + "|" + l.remark;
    EXPECT_EQ(got, (QStringList{"0000000001 0000000005 T100 小熊 2 24 48 0|", "0000000002 0000000006 T200 小狗 1 10 10 0|"}));
}

} // namespace
