// Sales (销售单, "01") and sales returns (销售退货单, "05") through the document service: the
// refresh, every post effect column by column, the reversal by the document's own figures, the
// progress of production orders, the stock question and the return's stock guard, the rights,
// the refusals with their texts, numbers with "C", and lines taken from production orders.
#include "sales_fixture.h"

#include "app/Settings.h"
#include "documents/engine/Numbers.h"
#include "kit/db/Figures.h"

using documents::DocumentService;
using documents::Family;
using sales::returns;
using sales::shipments;

namespace {

class SalesServiceTest : public fabtest::SalesTest {
protected:
    // Two lines and a blank one: 2 cartons of 12 小熊 at 9.5 with a deduction of 3 and 50
    // received, against production order 0000000006; 1 carton of 6 小狗 at 2.
    QString typical(DocumentService& s, const documents::HeaderInput& in) {
        return makeDocument(s, {{"0000000001", 2, 0, 0, 3, 50, "0000000006"}, {"0000000002", 1}, {}}, in);
    }
    // A sale or return of `pieces` of 小熊 at 1 against a production order.
    QString pieces(DocumentService& s, double n, const QString& order = QString()) {
        return makeDocument(s, {{"0000000001", 1, n, 1, 0, 0, order}}, boxes());
    }
};

TEST_F(SalesServiceTest, RefreshComputesCartonsAmountsAndTheRunningBalanceOfEachFamily) {
    const struct {
        const Family& (*family)();
        const char* table;
        const char* lineTable;
        double rests[3];
    } cases[] = {
        // A sale raises the customer's balance by amount - deduction - payment ...
        {&shipments, "outlist", "outdetail", {1175, 1187, 1187}},
        // ... a return lowers it by all three.
        {&returns, "outbacklist", "outbackdetail", {719, 707, 707}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        DocumentService s = service(c.family());
        documents::HeaderInput in = boxes();
        in.extra = {{"djh", "2605J00001"}};   // 订货单号
        const QString key = typical(s, in);
        // The header: the boxes, the customer's balance, telephone and currency (not the box's),
        // the totals; no weight.
        EXPECT_TRUE(fabtest::rowHolds(con(), c.table, "intno=:k", {{"k", key}},
                                      {{"customerintno", "C01"}, {"customerid", "C01"}, {"customername", "王记玩具"},
                                       {"tel", "0769-1234"}, {"persondeal", "王先生"}, {"billdate", QDate(2026, 5, 20)},
                                       {"remark", "第一批"}, {"employeename", "李四"}, {"storename", "成品仓"},
                                       {"bankid", "101"}, {"hbzl", "HKD"}, {"djh", "2605J00001"}, {"balance", 1000},
                                       {"amount", 240}, {"deduck", 3}, {"pay", 50}, {"rest", c.rests[2]}, {"hjjs", 3},
                                       {"hjsl", 30}, {"hjss", 0}, {"pass", false}, {"cancel", false}}));
        // Lines: pieces = cartons x pieces per carton, amount = pieces x price, the running
        // balance, the account.
        const auto ls = s.lines(key);
        ASSERT_EQ(ls.size(), 3);
        const fabtest::StoredColumns lines[] = {
            {{"sl", 24}, {"amount", 228}, {"rest", c.rests[0]}, {"bankid", "101"}, {"djh", "0000000006"}, {"dj_w", 5}},
            {{"sl", 6}, {"amount", 12}, {"rest", c.rests[1]}, {"bankid", "101"}, {"djh", ""}, {"dj_w", 1}},
            {{"sl", 0}, {"amount", 0}, {"rest", c.rests[2]}, {"bankid", "101"}}};
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(fabtest::rowHolds(con(), c.lineTable, "intno=:k", {{"k", ls[i].intno}}, lines[i])) << i;
    }
}

TEST_F(SalesServiceTest, QuantityTypedIsReplacedAndAnUnknownCustomerLeavesTheBalanceWhereItStands) {
    DocumentService s = service(shipments());
    const QString key = makeDocument(s, {{"0000000001", 2, 0, 0, 0, 0}}, boxes());
    // 10 typed into 数量: the next refresh puts back cartons x pieces per carton.
    con().exec("UPDATE outdetail SET sl=10, amount=1 WHERE mainintno=:k", {{"k", key}});
    documents::HeaderInput in = boxes();
    s.refresh(key, in);
    EXPECT_DOUBLE_EQ(num("SELECT sl FROM outdetail WHERE mainintno=:k", {{"k", key}}), 24);
    // A customer code nobody has: the balance the header holds starts the running balance and
    // the currency is the box's.
    con().execRaw("UPDATE customer SET balance=7777 WHERE id='C01'");
    in.partnerCode = "C99";
    in.currency = "USD";
    s.refresh(key, in);
    EXPECT_TRUE(fabtest::rowHolds(con(), "outlist", "intno=:k", {{"k", key}},
                                  {{"customerintno", "C99"}, {"balance", 1000}, {"amount", 228}, {"rest", 1228}, {"hbzl", "USD"}}));
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM outdetail WHERE mainintno=:k", {{"k", key}}), 1228);
}

TEST_F(SalesServiceTest, PostAppliesEveryEffectOfEachFamily) {
    // Production order 0000000006: 60 ordered, 60 produced, 40 shipped.
    con().execRaw("UPDATE plandetail SET sl_out=40, djh='已完成生产' WHERE intno='0000000006'");
    const struct {
        const Family& (*family)();
        const char* table;
        const char* lineTable;
        fabtest::StoredColumns customer, product1, product2, order;
        const char* type;
        const char* typeName;
    } cases[] = {
        {&shipments, "outlist", "outdetail",
         {{"balance", 1187}, {"amount", 240}, {"amount_y", 240}, {"deduck", 3}, {"deduck_y", 3}, {"pay", 50}, {"pay_y", 50}},
         {{"sl", 76}, {"y_out", 24}, {"n_out", 24}, {"y_in", 0}, {"n_in", 0}},
         {{"sl", -3}, {"y_out", 6}, {"n_out", 6}, {"y_in", 0}, {"n_in", 0}},
         {{"sl_out", 64}, {"sl_in", 60}, {"djh", "已完成发货"}},
         "01", "销售单"},
        {&returns, "outbacklist", "outbackdetail",
         {{"balance", 707}, {"amount", -240}, {"amount_y", -240}, {"deduck", 3}, {"deduck_y", 3}, {"pay", 50}, {"pay_y", 50}},
         {{"sl", 124}, {"y_out", -24}, {"n_out", -24}, {"y_in", 0}, {"n_in", 0}},
         {{"sl", 9}, {"y_out", -6}, {"n_out", -6}, {"y_in", 0}, {"n_in", 0}},
         {{"sl_out", 16}, {"sl_in", 60}, {"djh", "已完成生产"}},
         "05", "销售退货单"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        con().execRaw("UPDATE customer SET balance=1000, amount=0, amount_y=0, deduck=0, deduck_y=0, pay=0, pay_y=0");
        con().execRaw("UPDATE bank SET balance=5000, amount=0, amount_y=0 WHERE id='101'");
        con().execRaw("UPDATE product SET sl=100, y_out=0, n_out=0 WHERE intno='0000000001'");
        con().execRaw("UPDATE product SET sl=3, y_out=0, n_out=0 WHERE intno='0000000002'");
        con().execRaw("UPDATE plandetail SET sl_out=40, djh='已完成生产' WHERE intno='0000000006'");
        DocumentService s = service(c.family());
        const QString key = typical(s, boxes());
        post(s, key, boxes());
        EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C01'", {}, c.customer));
        // The money received goes into the account of the header.
        EXPECT_TRUE(fabtest::rowHolds(con(), "bank", "id='101'", {},
                                      {{"balance", 5050}, {"amount", 50}, {"amount_y", 50}, {"pay", 0}, {"pay_y", 0}}));
        EXPECT_TRUE(fabtest::rowHolds(con(), "product", "intno='0000000001'", {}, c.product1));
        EXPECT_TRUE(fabtest::rowHolds(con(), "product", "intno='0000000002'", {}, c.product2));
        EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "intno='0000000006'", {}, c.order));
        EXPECT_TRUE(fabtest::rowHolds(con(), c.table, "intno=:k", {{"k", key}}, {{"pass", true}, {"cancel", false}}));
        // Every line stamped; the blank one is gone.
        const auto ls = s.lines(key);
        ASSERT_EQ(ls.size(), 2);
        for (const auto& l : ls)
            EXPECT_TRUE(fabtest::rowHolds(con(), c.lineTable, "intno=:k", {{"k", l.intno}},
                                          {{"billtype", c.type}, {"billname", c.typeName}, {"billdate", QDate(2026, 5, 20)},
                                           {"customerintno", "C01"}, {"customername", "王记玩具"}, {"hbzl", "HKD"},
                                           {"pass", true}, {"cancel", false}, {"bankid", "101"}}));
    }
}

TEST_F(SalesServiceTest, ReversalMovesEveryFigureBackByTheDocumentsOwnFigures) {
    const struct {
        const Family& (*family)();
        const char* table;
        const char* lineTable;
        double deduck, pay, balanceNow;
        fabtest::StoredColumns customer;
    } cases[] = {
        // A sale of 300 with 20 deducted and 100 received, for a customer now at 1000: 820.
        {&shipments, "outlist", "outdetail", 20, 100, 1000,
         {{"balance", 820}, {"amount", 0}, {"amount_y", 0}, {"deduck", 0}, {"deduck_y", 0}, {"pay", 0}, {"pay_y", 0}}},
        // A return of 300, nothing deducted or received, for a customer now at 500: 800.
        {&returns, "outbacklist", "outbackdetail", 0, 0, 500,
         {{"balance", 800}, {"amount", 0}, {"amount_y", 0}, {"deduck", 0}, {"deduck_y", 0}, {"pay", 0}, {"pay_y", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        con().execRaw("UPDATE bank SET balance=5000, amount=0, amount_y=0 WHERE id='101'");
        const QString stockBefore = stock("0000000001");
        DocumentService s = service(c.family());
        const QString key = makeDocument(s, {{"0000000001", 1, 30, 10, c.deduck, c.pay}}, boxes());
        post(s, key, boxes());
        const QString header = str(QString("SELECT balance || '|' || amount || '|' || rest FROM %1 WHERE intno=:k").arg(c.table),
                                   {{"k", key}});
        // Documents posted for the customer since then moved its balance.
        con().exec("UPDATE customer SET balance=:b WHERE id='C01'", {{"b", c.balanceNow}});
        reverse(s, key);
        EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C01'", {}, c.customer));
        EXPECT_TRUE(fabtest::rowHolds(con(), "bank", "id='101'", {}, {{"balance", 5000}, {"amount", 0}, {"amount_y", 0}}));
        EXPECT_EQ(stock("0000000001"), stockBefore);
        // The document keeps the figures of its post; header and lines are marked reversed.
        EXPECT_EQ(str(QString("SELECT balance || '|' || amount || '|' || rest FROM %1 WHERE intno=:k").arg(c.table), {{"k", key}}),
                  header);
        EXPECT_TRUE(fabtest::rowHolds(con(), c.table, "intno=:k", {{"k", key}}, {{"pass", true}, {"cancel", true}}));
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE mainintno=:k AND pass=1 AND cancel=1").arg(c.lineTable), {{"k", key}}),
                  1);
        EXPECT_EQ(refusal([&] { s.checkReverse(key); }), "该单据已冲数,不能再冲数！");
        EXPECT_EQ(refusal([&] { s.reverse(key); }), "该单据已冲数,不能再冲数！");
    }
}

TEST_F(SalesServiceTest, AComputedFigureBeyondWhatTheFileKeepsIsRefusedWithNothingWritten) {
    DocumentService s = service(shipments());
    const QString key = pieces(s, 5);
    // 1e9 cartons of 1e7 pieces: a quantity of 1e16, beyond the 15 digits the formats show.
    con().exec("UPDATE outdetail SET js=1e9, sl_j=1e7 WHERE mainintno=:k", {{"k", key}});
    const QString before = fingerprint();
    EXPECT_THROW(s.refresh(key, boxes()), kit::db::FigureError);
    EXPECT_EQ(fingerprint(), before);
    EXPECT_THROW(s.post(key, boxes()), kit::db::FigureError);
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(SalesServiceTest, ProductionOrdersFollowShipmentsReturnsAndTheirReversals) {
    // Steps: 's' posts a sale and 'r' a return of n pieces against the order; 'x' reverses the
    // document posted at step n.
    struct Step {
        char kind;
        double n;
    };
    const struct {
        const char* name;
        double sl, sl_in, sl_out;
        const char* status;
        QVector<Step> steps;
        double shipped;
        const char* after;
    } cases[] = {
        {"return of 10 from an order shipped in full", 100, 100, 100, "已完成发货", {{'r', 10}}, 90, "已完成生产"},
        {"the same with 80 produced", 100, 80, 100, "已完成发货", {{'r', 10}}, 90, ""},
        {"a sale shipping in full", 10, 10, 0, "已完成生产", {{'s', 10}}, 10, "已完成发货"},
        {"its reversal", 10, 10, 0, "已完成生产", {{'s', 10}, {'x', 0}}, 0, "已完成生产"},
        {"its reversal with 6 produced", 10, 6, 0, "", {{'s', 10}, {'x', 0}}, 0, ""},
        // Shipped twice: the other sale still ships the order in full.
        {"one of two sales reversed", 10, 10, 0, "已完成生产", {{'s', 10}, {'s', 10}, {'x', 0}}, 10, "已完成发货"},
        {"a return reversed", 10, 10, 10, "已完成发货", {{'r', 5}, {'x', 0}}, 10, "已完成出货"},
        {"a return reversed short of the order", 10, 10, 8, "已完成生产", {{'r', 5}, {'x', 0}}, 8, "已完成生产"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        con().execRaw("DELETE FROM plandetail WHERE intno='0000000009'");
        addOrderLine("0000000009", "2605J00003", "0000000001", c.sl, c.sl_in, c.sl_out, 1, 1, 1, c.status);
        con().execRaw("UPDATE product SET sl=1000");
        QVector<QPair<const Family*, QString>> posted;
        for (const Step& st : c.steps) {
            if (st.kind == 'x') {
                DocumentService s = service(*posted[int(st.n)].first);
                reverse(s, posted[int(st.n)].second);
                continue;
            }
            const Family& f = st.kind == 's' ? shipments() : returns();
            DocumentService s = service(f);
            const QString key = pieces(s, st.n, "0000000009");
            post(s, key, boxes());
            posted.append({&f, key});
        }
        EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail", "intno='0000000009'", {},
                                      {{"sl_out", c.shipped}, {"sl_in", c.sl_in}, {"djh", c.after}}));
    }
}

TEST_F(SalesServiceTest, LinesWithoutProductionOrderOrProductMoveNeitherOrdersNorStock) {
    DocumentService s = service(shipments());
    const QString key = makeDocument(s, {{"0000000001", 1, 5}, {"0000000002", 1, 5, 1, 0, 0, "0000000099"}}, boxes());
    con().execRaw("DELETE FROM product WHERE intno='0000000002'");   // deleted after it was picked
    const QString orders = rows("plandetail");
    post(s, key, boxes());
    EXPECT_EQ(rows("plandetail"), orders);
    EXPECT_EQ(stock("0000000001"), "95.0|0.0|0.0|5.0|5.0");
    EXPECT_EQ(count("SELECT count(*) FROM outdetail WHERE mainintno=:k AND pass=1", {{"k", key}}), 2);
}

TEST_F(SalesServiceTest, TheReturnsReversalRefusesWhenAProductsStockIsBelowTheLine) {
    DocumentService s = service(returns());
    const QString key = pieces(s, 5);
    post(s, key, boxes());
    con().exec("UPDATE outbackdetail SET spmc='小熊 ' WHERE mainintno=:k", {{"k", key}});
    con().execRaw("UPDATE product SET sl=3 WHERE intno='0000000001'");
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { s.checkReverse(key); }), "小熊的库存数量不足！");
    EXPECT_EQ(refusal([&] { s.reverse(key); }), "小熊的库存数量不足！");
    EXPECT_EQ(fingerprint(), before);
    // Exactly the line's quantity passes and leaves nothing.
    con().execRaw("UPDATE product SET sl=5 WHERE intno='0000000001'");
    EXPECT_TRUE(s.checkReverse(key).isEmpty());
    s.reverse(key);
    EXPECT_DOUBLE_EQ(num("SELECT sl FROM product WHERE intno='0000000001'"), 0);
}

TEST_F(SalesServiceTest, TheSaleAsksForEveryLineShortOfStockAndWritesNothingUntilThePost) {
    DocumentService s = service(shipments());
    // Two lines of one product, each within the stock of 100, together above it: no question.
    const QString within = makeDocument(s, {{"0000000001", 1, 60}, {"0000000001", 1, 60}}, boxes());
    EXPECT_TRUE(s.checkPost(within, boxes()).isEmpty());
    // Each short line asks once; a product that no longer exists asks nothing.
    addProduct("0000000003", "TY-003", "小猫", 0, 1, 1, 1);
    const QString shortLines =
        makeDocument(s, {{"0000000001", 1, 120}, {"0000000002", 1, 4}, {"0000000003", 1, 1}, {"0000000001", 1, 100}}, boxes());
    con().execRaw("DELETE FROM product WHERE intno='0000000003'");
    const QString before = fingerprint();
    EXPECT_EQ(s.checkPost(shortLines, boxes()), QStringList({"库存不足,是否要过帐?", "库存不足,是否要过帐?"}));
    EXPECT_EQ(fingerprint(), before);   // Cancel at a question leaves the file as it was
    // A return asks nothing, nor does the reversal of a sale when the stock is gone.
    DocumentService r = service(returns());
    con().execRaw("UPDATE product SET sl=0");
    EXPECT_TRUE(r.checkPost(makeDocument(r, {{"0000000001", 1, 5}}, boxes()), boxes()).isEmpty());
    post(s, within, boxes());
    con().execRaw("UPDATE product SET sl=0");
    EXPECT_TRUE(s.checkReverse(within).isEmpty());
}

TEST_F(SalesServiceTest, RefusalsOfPostAndReversalWriteNothing) {
    const struct {
        const char* name;
        std::function<void(documents::HeaderInput&)> change;
        const char* text;
    } posts[] = {
        {"no customer", [](documents::HeaderInput& in) { in.partnerCode = ""; }, "没有选取客户,不能过帐！"},
        {"no warehouse", [](documents::HeaderInput& in) { in.warehouse = " "; }, "没有选取仓库名,不能过帐！"},
        {"unknown customer", [](documents::HeaderInput& in) { in.partnerCode = "C99"; }, "查无此客户号,不能过帐！"},
        {"code in another case", [](documents::HeaderInput& in) { in.partnerCode = "c01"; }, "查无此客户号,不能过帐！"},
        {"unknown account", [](documents::HeaderInput& in) { in.account = "999"; }, "查无此银行编号,不能过帐！！"},
        {"no account", [](documents::HeaderInput& in) { in.account = ""; }, "查无此银行编号,不能过帐！！"},
    };
    for (const Family* f : {&shipments(), &returns()}) {
        DocumentService s = service(*f);
        for (const auto& p : posts) {
            SCOPED_TRACE(f->typeName.toStdString() + " " + p.name);
            const QString key = typical(s, boxes());
            documents::HeaderInput in = boxes();
            p.change(in);
            const QString before = fingerprint();
            EXPECT_EQ(refusal([&] { post(s, key, in); }), QString::fromUtf8(p.text));
            EXPECT_EQ(fingerprint(), before);
        }
        SCOPED_TRACE(f->typeName.toStdString());
        // The reversal: a customer deleted since, an account deleted since (the document took
        // no money), an empty account, a reversed document; each before anything is written.
        const QString key = pieces(s, 5);
        post(s, key, boxes());
        EXPECT_EQ(refusal([&] { post(s, key, boxes()); }), "该单据已过帐,不能再过帐！");
        const QString header = f->headerTable;
        const struct {
            std::function<void()> set, undo;
            const char* text;
        } reversals[] = {
            {[&] { con().execRaw("UPDATE customer SET id='C09' WHERE id='C01'"); },
             [&] { con().execRaw("UPDATE customer SET id='C01' WHERE id='C09'"); }, "查无此客户号,不能冲数！"},
            {[&] { con().execRaw("UPDATE bank SET id='109' WHERE id='101'"); },
             [&] { con().execRaw("UPDATE bank SET id='101' WHERE id='109'"); }, "查无此银行编号,不能冲数！！"},
            {[&] { con().exec(QString("UPDATE %1 SET bankid='' WHERE intno=:k").arg(header), {{"k", key}}); },
             [&] { con().exec(QString("UPDATE %1 SET bankid='101' WHERE intno=:k").arg(header), {{"k", key}}); },
             "查无此银行编号,不能冲数！！"},
        };
        for (const auto& r : reversals) {
            r.set();
            const QString before = fingerprint();
            EXPECT_EQ(refusal([&] { reverse(s, key); }), QString::fromUtf8(r.text));
            EXPECT_EQ(fingerprint(), before);
            r.undo();
        }
        reverse(s, key);
        EXPECT_EQ(refusal([&] { reverse(s, key); }), "该单据已冲数,不能再冲数！");
    }
}

TEST_F(SalesServiceTest, TheWarehouseRightBindsPostAndReversalAndTheAdministratorToo) {
    DocumentService s = service(shipments());
    const QString key = pieces(s, 5);
    const QString posted = pieces(s, 5);
    post(s, posted, boxes());
    con().execRaw("UPDATE configs SET szbj=0 WHERE name='成品仓'");
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { s.checkPost(key, boxes()); }), "该操作员无权操作其它仓库资料！");
    EXPECT_EQ(refusal([&] { s.post(key, boxes()); }), "该操作员无权操作其它仓库资料！");
    EXPECT_EQ(refusal([&] { s.checkReverseRight(posted); }), "该操作员无权操作其它仓库资料！");
    EXPECT_EQ(refusal([&] { s.reverse(posted); }), "该操作员无权操作其它仓库资料！");
    EXPECT_EQ(fingerprint(), before);
    // A warehouse no right row names is allowed.
    documents::HeaderInput in = boxes();
    in.warehouse = "样品仓";
    post(s, key, in);
}

TEST_F(SalesServiceTest, DataRightsAreCheckedByTheServiceNotOnlyByTheButtons) {
    DocumentService admin = service(shipments());
    const QString open = pieces(admin, 5);
    const QString posted = pieces(admin, 5);
    post(admin, posted, boxes());
    const QString line = admin.lines(open).first().intno;
    const QString refused = "该用户无权使用此功能！";

    // Without permit7: no line added, deleted, filled from orders, no void; refresh and post stay.
    addOperator("402", "B", false, true);
    login("402", "B");
    DocumentService noChange = service(shipments());
    EXPECT_EQ(refusal([&] { noChange.addLine(open); }), refused);
    EXPECT_EQ(refusal([&] { noChange.deleteLine(open, line); }), refused);
    EXPECT_EQ(refusal([&] { noChange.voidDocument(open, false); }), refused);
    EXPECT_EQ(refusal([&] { sales::enterProductionOrder(noChange, open, line, "5"); }), refused);
    EXPECT_EQ(refusal([&] { sales::enterCustomerOrder(noChange, open, line, "2605J00001"); }), refused);
    EXPECT_FALSE(noChange.entryAccess().quantityEditable);
    EXPECT_TRUE(noChange.entryAccess().moneyColumns);
    noChange.refresh(open, boxes());

    // Without permit8: no money, no post, print or reversal.
    addOperator("403", "B", true, false);
    login("403", "B");
    DocumentService noMoney = service(shipments());
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { noMoney.post(open, boxes()); }), refused);
    EXPECT_EQ(refusal([&] { noMoney.checkReverseRight(posted); }), refused);
    EXPECT_EQ(refusal([&] { noMoney.reverse(posted); }), refused);
    EXPECT_EQ(fingerprint(), before);
    EXPECT_FALSE(noMoney.entryAccess().print);
    EXPECT_FALSE(noMoney.entryAccess().moneyColumns);
    EXPECT_FALSE(noMoney.viewerAccess().print);
    EXPECT_FALSE(noMoney.viewerAccess().money);
    noMoney.addLine(open);

    // The operator without permit7 posts.
    login("402", "B");
    post(noChange, open, boxes());

    // The administrator is never bound by them; with accounting off everybody loses the money
    // but the post, print and reversal stay, and the post still wants the account.
    con().execRaw("UPDATE opcrl SET permit7=0, permit8=0 WHERE bh='652'");
    loginAs(app::Settings::adminNo(), "管理员");
    setAccounting(false);
    DocumentService adminAgain = service(shipments());
    EXPECT_TRUE(adminAgain.entryAccess().changeLines);
    EXPECT_TRUE(adminAgain.entryAccess().post);
    EXPECT_FALSE(adminAgain.entryAccess().moneyColumns);
    EXPECT_FALSE(adminAgain.viewerAccess().money);
    EXPECT_TRUE(adminAgain.viewerAccess().reverse);
    const QString third = pieces(adminAgain, 5);
    documents::HeaderInput in = boxes();
    in.account = "888";
    EXPECT_EQ(refusal([&] { post(adminAgain, third, in); }), "查无此银行编号,不能过帐！！");
    reverse(adminAgain, posted);
}

TEST_F(SalesServiceTest, NumbersCarryCInTheirFifthPlaceAndAVoidedNewOneIsGivenBack) {
    for (const Family* f : {&shipments(), &returns()}) {
        SCOPED_TRACE(f->typeName.toStdString());
        con().exec("UPDATE nextno SET intno='2605000007' WHERE tablename=:t", {{"t", f->headerTable}});
        DocumentService s = service(*f);
        const QString key = s.create(QDate(2026, 5, 20));
        EXPECT_EQ(key, "2605C00007");
        EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename=:t", {{"t", f->headerTable}}), "2605000008");
        EXPECT_TRUE(fabtest::rowHolds(con(), f->headerTable, "intno=:k", {{"k", key}},
                                      {{"pass", false}, {"billdate", QDate(2026, 5, 20)}, {"storename", "成品仓"}}));
        EXPECT_EQ(s.lines(key).size(), 1);
        s.voidDocument(key, true);
        EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename=:t", {{"t", f->headerTable}}), "2605000007");
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1").arg(f->lineTable)), 0);
        // Leaving a new document whose only line was deleted deletes it; its number stays taken.
        const QString again = s.create(QDate(2026, 5, 20));
        EXPECT_EQ(again, key);
        s.deleteLine(again, s.lines(again).first().intno);
        EXPECT_FALSE(s.leave(again, boxes()));
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1").arg(f->headerTable)), 0);
        EXPECT_EQ(s.create(QDate(2026, 5, 20)), "2605C00008");
    }
}

TEST_F(SalesServiceTest, LinesTakenFromProductionOrders) {
    con().execRaw("UPDATE plandetail SET sl_out=40 WHERE intno='0000000006'");
    const struct {
        const Family& (*family)();
        const char* lineTable;
        double pieces5, cartons5, pieces6, cartons6;
        const char* noOrder;
    } cases[] = {
        // A sale ships what is not yet shipped ...
        {&shipments, "outdetail", 100, 10, 20, 20.0 / 6, "查无该订货单！"},
        // ... a return takes back what was shipped.
        {&returns, "outbackdetail", 0, 0, 40, 40.0 / 6, "查无该订单流水号！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineTable);
        DocumentService s = service(c.family());
        const QString key = s.create(QDate(2026, 5, 20));
        const QString line = s.lines(key).first().intno;
        // The number as typed is padded to ten digits.
        sales::enterProductionOrder(s, key, line, " 5");
        EXPECT_TRUE(fabtest::rowHolds(con(), c.lineTable, "intno=:k", {{"k", line}},
                                      {{"djh", "0000000005"}, {"spintno", "0000000001"}, {"sphh", "TY-001"}, {"spmc", "小熊"},
                                       {"sl_j", 10}, {"sl", c.pieces5}, {"js", c.cartons5}, {"dj_n", 9}, {"dj_w", 5}}));
        EXPECT_EQ(refusal([&] { sales::enterProductionOrder(s, key, line, "99"); }), "查无此生产单号！");
        // A customer order: its production orders from the line on, further lines appended.
        EXPECT_EQ(sales::enterCustomerOrder(s, key, line, "2605J00001"), 2);
        const auto ls = s.lines(key);
        ASSERT_EQ(ls.size(), 2);
        EXPECT_EQ(ls[0].djh, "0000000005");
        EXPECT_TRUE(fabtest::rowHolds(con(), c.lineTable, "intno=:k", {{"k", ls[1].intno}},
                                      {{"djh", "0000000006"}, {"mainintno", key}, {"spintno", "0000000002"}, {"sl_j", 6},
                                       {"sl", c.pieces6}, {"js", c.cartons6}, {"dj_n", 2.5}, {"dj_w", 1}}));
        const QString before = fingerprint();
        EXPECT_EQ(refusal([&] { sales::enterCustomerOrder(s, key, line, "2605J00002"); }), QString::fromUtf8(c.noOrder));
        EXPECT_EQ(fingerprint(), before);
        // The refresh prices them.
        s.refresh(key, boxes());
        EXPECT_DOUBLE_EQ(num(QString("SELECT amount FROM %1 WHERE intno=:k").arg(c.lineTable), {{"k", ls[1].intno}}),
                         c.pieces6 * 2.5);
        // Posting one of them moves that production order.
        post(s, key, boxes());
        EXPECT_DOUBLE_EQ(num("SELECT sl_out FROM plandetail WHERE intno='0000000006'"),
                         c.family == &shipments ? 40 + c.pieces6 : 40 - c.pieces6);
        con().execRaw("UPDATE plandetail SET sl_out=40 WHERE intno='0000000006'");
        con().execRaw("UPDATE plandetail SET sl_out=0 WHERE intno='0000000005'");
    }
}

} // namespace
