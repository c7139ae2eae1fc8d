// Purchase receipts (采购入料单, "03") through the document service: every post effect column
// by column, the supplier price list, the line stamps, the reversal back to every figure, the
// refusals with their texts, and the faults of shared workstations.
#include "purchase_fixture.h"
#include "storedrow.h"

#include "documents/engine/Numbers.h"
#include "kit/db/Transaction.h"

using documents::DocumentService;

namespace {

class ReceiptTest : public fabtest::PurchaseTest {
protected:
    DocumentService service() { return DocumentService(con(), purchasing::receipts(), op()); }
    // Two lines: 10 jin of M1 at 20 pieces per jin and 3 per jin, deduction 2, payment 5;
    // 10 pieces of M2 at 0.35; and a blank line that the post purges.
    QString typical(DocumentService& s) {
        return makeDocument(s, {{"M1", 0, 10, 20, 3, 2, 5}, {"M2", 10, 0, 0, 0.35}, {}}, boxes());
    }
};

TEST_F(ReceiptTest, RefreshComputesLinesRunningBalanceAndHeader) {
    DocumentService s = service();
    documents::HeaderInput in = boxes();
    in.date = QDate(2026, 3, 16);   // the date box changed after the document was opened
    const QString key = makeDocument(s, {{"M1", 0, 10, 20, 3, 2, 5}, {"M2", 10, 0, 0, 0.35}, {}}, in);
    // The header: the boxes, the supplier's balance and telephone, the totals. The warehouse is
    // the last line's: the blank line has none.
    EXPECT_TRUE(fabtest::rowHolds(con(), "in_mlist", "intno=:k", {{"k", key}},
                                  {{"customerintno", "P01"}, {"customerid", "P01"}, {"customername", "宏达五金"},
                                   {"tel", "555"}, {"persondeal", "张三"}, {"billdate", QDate(2026, 3, 16)},
                                   {"remark", "到货"}, {"employeename", "王五"}, {"storename", ""}, {"bankid", "101"},
                                   {"balance", 1000}, {"amount", 33.5}, {"deduck", 2}, {"pay", 5}, {"rest", 1026.5},
                                   {"hjsl", 210}, {"hjss", 10}, {"hjjs", 0}, {"pass", false}}));
    // The lines: 10 jin x 20 = 200 pieces at 3 a jin, then 10 pieces at 0.35; the running
    // balance from the supplier's 1000; the paying account on every line.
    const auto ls = s.lines(key);
    ASSERT_EQ(ls.size(), 3);
    const fabtest::StoredColumns lines[] = {{{"sl", 200}, {"amount", 30}, {"rest", 1023}, {"bankid", "101"}},
                                            {{"sl", 10}, {"amount", 3.5}, {"rest", 1026.5}, {"bankid", "101"}, {"djh", "五金仓"}},
                                            {{"sl", 0}, {"amount", 0}, {"rest", 1026.5}, {"bankid", "101"}}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fabtest::rowHolds(con(), "in_mdetail", "intno=:k", {{"k", ls[i].intno}}, lines[i])) << i;
}

TEST_F(ReceiptTest, PostAppliesEveryEffect) {
    DocumentService s = service();
    const QString key = makeDocument(s, {{"M1", 0, 10, 20, 3, 2, 5}, {"M2", 10, 0, 0, 0.35}}, boxes());
    post(s, key, boxes());

    // Supplier: balance by amount - deduction - payment; month and year columns by the sums.
    EXPECT_EQ(account("provider", "P01"), "1026.5|33.5|33.5|2.0|2.0|5.0|5.0");
    // The paying account: balance down by the payment, pay and pay_y up.
    EXPECT_EQ(account("bank", "101"), "4995.0|0.0|0.0|0.0|0.0|5.0|5.0");
    // M1: 1000 pieces at 100 jin plus 200 pieces at 10 jin: (10*100 + 10*20) / 110 pieces per jin.
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='M1'"), 1200);
    EXPECT_DOUBLE_EQ(num("SELECT quantityp FROM material WHERE id='M1'"), 1200.0 / 110);
    EXPECT_DOUBLE_EQ(num("SELECT weight FROM material WHERE id='M1'"), 110);
    EXPECT_DOUBLE_EQ(num("SELECT quantity_in FROM material WHERE id='M1'"), 200);
    EXPECT_DOUBLE_EQ(num("SELECT quantityn_in FROM material WHERE id='M1'"), 200);
    // M2 had no weight and no pieces per jin: quantity only.
    EXPECT_EQ(stock("0000000002"), "60.0|0.0|0.0|10.0|10.0|0.0|0.0");
    // Header and line stamps.
    EXPECT_EQ(count("SELECT pass FROM in_mlist WHERE intno=:p1", {{"p1", key}}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM in_mdetail WHERE mainintno=:p1 AND billtype='03' AND billname='采购入料单' "
                    "AND billdate='2026-03-14' AND customerintno='P01' AND customername='宏达五金' AND pass=1",
                    {{"p1", key}}),
              2);
}

TEST_F(ReceiptTest, PostPurgesOnlyItsOwnBlankLines) {
    DocumentService s = service();
    const QString other = s.create(QDate(2026, 3, 14));   // another workstation's new document, its blank line
    const QString key = typical(s);
    post(s, key, boxes());
    EXPECT_EQ(count("SELECT count(*) FROM in_mdetail WHERE mainintno=:p1", {{"p1", key}}), 2);
    EXPECT_EQ(count("SELECT count(*) FROM in_mdetail WHERE mainintno=:p1", {{"p1", other}}), 1);
}

TEST_F(ReceiptTest, SupplierPriceListKeepsTheLastPriceAndTheSums) {
    DocumentService s = service();
    post(s, makeDocument(s, {{"M2", 10, 0, 0, 0.35}, {"M1", 0, 10, 20, 3}}, boxes()), boxes());
    EXPECT_EQ(str("SELECT intno || '|' || pvintno || '|' || pvname || '|' || price || '|' || quantity || '|' || quantityp || '|' || "
                  "weight FROM pvmaterial WHERE spintno='0000000002'"),
              "0000000001|P01|宏达五金|0.35|10|0|0");
    post(s, makeDocument(s, {{"M2", 0, 2.5, 40, 0.45}}, boxes()), boxes());
    post(s, makeDocument(s, {{"M2", 4, 0, 0, 2}}, boxes("P02", "五金仓")), boxes("P02", "五金仓"));
    // One row per material and supplier; the price and pieces per jin of the last receipt keep
    // their decimals, quantity and weight are the sums.
    EXPECT_EQ(count("SELECT count(*) FROM pvmaterial"), 3);
    EXPECT_EQ(str("SELECT price || '|' || quantity || '|' || quantityp || '|' || weight FROM pvmaterial "
                  "WHERE spintno='0000000002' AND pvintno='P01'"),
              "0.45|110|40|2.5");
    EXPECT_EQ(str("SELECT intno || '|' || pvname FROM pvmaterial WHERE pvintno='P02'"), "0000000003|永利");
}

TEST_F(ReceiptTest, ReversalRestoresEveryFigure) {
    DocumentService s = service();
    const QString providerBefore = account("provider", "P01");
    const QString bankBefore = account("bank", "101");
    const QString m2Before = stock("0000000002");
    const QString key = makeDocument(s, {{"M1", 0, 10, 20, 3, 2, 5}, {"M2", 10, 0, 0, 0.35}}, boxes());
    post(s, key, boxes());
    const QString prices = str("SELECT group_concat(price || '/' || quantity) FROM pvmaterial");
    reverse(s, key);
    EXPECT_EQ(account("provider", "P01"), providerBefore);
    EXPECT_EQ(account("bank", "101"), bankBefore);
    EXPECT_EQ(stock("0000000002"), m2Before);
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='M1'"), 1000);
    EXPECT_DOUBLE_EQ(num("SELECT quantity_in FROM material WHERE id='M1'"), 0);
    EXPECT_DOUBLE_EQ(num("SELECT quantityn_in FROM material WHERE id='M1'"), 0);
    EXPECT_DOUBLE_EQ(num("SELECT weight FROM material WHERE id='M1'"), 100);
    EXPECT_DOUBLE_EQ(num("SELECT quantityp FROM material WHERE id='M1'"), 10);
    // The price list keeps what the post wrote; the document stays posted and is reversed.
    EXPECT_EQ(str("SELECT group_concat(price || '/' || quantity) FROM pvmaterial"), prices);
    EXPECT_EQ(str("SELECT pass || cancel FROM in_mlist WHERE intno=:p1", {{"p1", key}}), "11");
    EXPECT_EQ(count("SELECT count(*) FROM in_mdetail WHERE mainintno=:p1 AND pass=1 AND cancel=1", {{"p1", key}}), 2);
    EXPECT_EQ(refusal([&] { s.checkReverse(key); }), "该单据已冲数,不能再冲数！");
    EXPECT_EQ(refusal([&] { s.reverse(key); }), "该单据已冲数,不能再冲数！");
}

TEST_F(ReceiptTest, ReversalAsksWhenStockIsShortAndCancelWritesNothing) {
    DocumentService s = service();
    const QString key = makeDocument(s, {{"M2", 30, 0, 0, 1}, {"M1", 5, 0, 0, 1}, {"M2", 40, 0, 0, 1}}, boxes());
    post(s, key, boxes());
    con().execRaw("UPDATE material SET quantity=35 WHERE id='M2'");   // issued meanwhile: 35 left of 80
    const QString before = fingerprint();
    // Each short line is compared with the whole stock on its own: 30 is covered, 40 is not.
    EXPECT_EQ(s.checkReverse(key), QStringList{"库存不足,是否要冲数?"});
    con().execRaw("UPDATE material SET quantity=20 WHERE id='M2'");
    EXPECT_EQ(s.checkReverse(key), QStringList({"库存不足,是否要冲数?", "库存不足,是否要冲数?"}));
    con().execRaw("UPDATE material SET quantity=35 WHERE id='M2'");
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(ReceiptTest, RefusalsOfThePost) {
    DocumentService s = service();
    const QString key = typical(s);
    struct Case {
        const char* what;
        std::function<void(documents::HeaderInput&)> change;
        const char* text;
    };
    const Case cases[] = {
        {"no supplier", [](auto& in) { in.partnerCode = ""; }, "没有选取供应商,不能过帐！"},
        {"no warehouse", [](auto& in) { in.warehouse = ""; }, "没有选取仓库名,不能过帐！"},
        {"unknown supplier", [](auto& in) { in.partnerCode = "P99"; }, "查无此供应商,不能过帐！"},
        {"supplier code in another letter case", [](auto& in) { in.partnerCode = "p01"; }, "查无此供应商,不能过帐！"},
        {"unknown account", [](auto& in) { in.account = "999"; }, "查无此银行编号,不能过帐！！"},
    };
    const QString before = fingerprint();
    for (const Case& c : cases) {
        documents::HeaderInput in = boxes();
        c.change(in);
        EXPECT_EQ(refusal([&] { post(s, key, in); }), QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(fingerprint(), before) << c.what;
    }
    post(s, key, boxes());
    EXPECT_EQ(refusal([&] { s.checkPost(key, boxes()); }), "该单据已过帐,不能再过帐！");
    EXPECT_EQ(refusal([&] { s.post(key, boxes()); }), "该单据已过帐,不能再过帐！");
}

TEST_F(ReceiptTest, WarehouseRightOfTheHeaderAndOfEveryLine) {
    addOperator("101", "B", true, true);
    warehouseRight("101", "五金仓", false);
    warehouseRight("101", "原料仓", true);
    login("101", "B");
    DocumentService s = service();
    // The last line's warehouse is allowed; a line of 五金仓 above it is not.
    const QString key = makeDocument(s, {{"M2", 1, 0, 0, 1}, {"M1", 1, 0, 0, 1}}, boxes());
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { s.checkPost(key, boxes()); }), "该操作员无权操作其它仓库资料！");
    EXPECT_EQ(refusal([&] { s.post(key, boxes()); }), "该操作员无权操作其它仓库资料！");
    EXPECT_EQ(fingerprint(), before);
    // Without a row for a warehouse the operator may move it; the administrator's rows bind him too.
    con().execRaw("DELETE FROM configs WHERE bh='101' AND name='五金仓'");
    post(s, key, boxes());
    con().execRaw("UPDATE configs SET szbj=0 WHERE bh='101'");
    EXPECT_EQ(refusal([&] { s.checkReverseRight(key); }), "该操作员无权操作其它仓库资料！");
    loginAs(app::Settings::adminNo(), "管理员");
    warehouseRight(app::Settings::adminNo(), "  原料仓 ", false);
    DocumentService admin = service();
    EXPECT_EQ(refusal([&] { admin.reverse(key); }), "该操作员无权操作其它仓库资料！");
}

TEST_F(ReceiptTest, RightsBindOnlyWithAccountingOff) {
    addOperator("102", "B", false, false);
    login("102", "B");
    DocumentService s = service();
    const QString key = typical(s);
    post(s, key, boxes());   // accounting on: every operator may post a receipt
    setAccounting(false);
    const QString second = s.create(QDate(2026, 3, 14));
    EXPECT_EQ(refusal([&] { s.checkPost(second, boxes()); }), "该用户无权使用此功能！");
    EXPECT_EQ(refusal([&] { s.post(second, boxes()); }), "该用户无权使用此功能！");
    EXPECT_EQ(refusal([&] { s.addLine(second); }), "该用户无权使用此功能！");
    EXPECT_EQ(refusal([&] { s.voidDocument(second, true); }), "该用户无权使用此功能！");
    // The viewer applies permit8 whatever the switch.
    setAccounting(true);
    EXPECT_EQ(refusal([&] { s.reverse(key); }), "该用户无权使用此功能！");
}

TEST_F(ReceiptTest, AccountingOffStillNeedsTheAccount) {
    setAccounting(false);
    DocumentService s = service();
    const QString key = makeDocument(s, {{"M1", 5, 0, 0, 1}}, boxes());
    documents::HeaderInput in = boxes();
    in.account = "102";
    EXPECT_EQ(refusal([&] { post(s, key, in); }), "查无此银行编号,不能过帐！！");
    post(s, key, boxes());
    EXPECT_EQ(account("bank", "101"), "5000.0|0.0|0.0|0.0|0.0|0.0|0.0");
}

TEST_F(ReceiptTest, TwoWorkstationsPostTheSameDocument) {
    kit::db::Connection other;
    other.open(con().path());
    DocumentService mine = service();
    DocumentService theirs(other, purchasing::receipts(), op());
    const QString key = makeDocument(mine, {{"M1", 5, 0, 0, 2}}, boxes());
    // Both forms are open and both have asked their questions.
    EXPECT_TRUE(mine.checkPost(key, boxes()).isEmpty());
    EXPECT_TRUE(theirs.checkPost(key, boxes()).isEmpty());
    theirs.post(key, boxes());
    EXPECT_EQ(refusal([&] { mine.post(key, boxes()); }), "该单据已过帐,不能再过帐！");
    EXPECT_EQ(account("provider", "P01"), "1010.0|10.0|10.0|0.0|0.0|0.0|0.0");
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='M1'"), 1005);
    EXPECT_EQ(count("SELECT count(*) FROM pvmaterial"), 1);
    // The same for the reversal.
    theirs.reverse(key);
    EXPECT_EQ(refusal([&] { mine.reverse(key); }), "该单据已冲数,不能再冲数！");
    EXPECT_EQ(account("provider", "P01"), "1000.0|0.0|0.0|0.0|0.0|0.0|0.0");
}

TEST_F(ReceiptTest, PostsForOneSupplierAtTwoWorkstationsKeepBothChanges) {
    kit::db::Connection other;
    other.open(con().path());
    DocumentService mine = service();
    DocumentService theirs(other, purchasing::receipts(), op());
    const QString a = makeDocument(mine, {{"M1", 5, 0, 0, 2}}, boxes());
    const QString b = makeDocument(theirs, {{"M2", 1, 0, 0, 7}}, boxes());
    // Both were refreshed from a balance of 1000; each post counts from the balance it finds.
    theirs.post(b, boxes());
    mine.post(a, boxes());
    EXPECT_DOUBLE_EQ(num("SELECT balance FROM provider WHERE id='P01'"), 1017);
    EXPECT_DOUBLE_EQ(num("SELECT balance FROM in_mlist WHERE intno=:p1", {{"p1", a}}), 1007);
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM in_mlist WHERE intno=:p1", {{"p1", a}}), 1017);
}

TEST_F(ReceiptTest, FailureInTheMiddleOfThePostLeavesTheFileAsItWas) {
    DocumentService s = service();
    const QString key = makeDocument(s, {{"M1", 5, 0, 0, 2}, {"M2", 1, 0, 0, 7}, {"M1", 3, 0, 0, 2}, {"M2", 2, 0, 0, 7}}, boxes());
    const QString third = s.lines(key)[2].intno;
    con().exec(QString("CREATE TRIGGER fail_third BEFORE UPDATE OF pass ON in_mdetail WHEN NEW.intno='%1' "
                       "BEGIN SELECT RAISE(ABORT, 'disk failure'); END").arg(third));
    const QString before = fingerprint();
    EXPECT_THROW(post(s, key, boxes()), kit::DatabaseError);
    EXPECT_EQ(fingerprint(), before);
    con().execRaw("DROP TRIGGER fail_third");
    post(s, key, boxes());
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='M1'"), 1008);
}

TEST_F(ReceiptTest, NewVoidAndLeave) {
    con().execRaw("UPDATE nextno SET intno='2603000007' WHERE tablename='in_mlist'");
    DocumentService s = service();
    const QString key = s.create(QDate(2026, 3, 14));
    EXPECT_EQ(key, "2603000007");
    const documents::Header h = *s.header(key);
    EXPECT_FALSE(h.pass);
    EXPECT_EQ(h.billdate, QDate(2026, 3, 14));
    ASSERT_EQ(s.lines(key).size(), 1);
    EXPECT_EQ(s.lines(key).first().spmc, "");
    // Void of a new document gives its number back.
    s.voidDocument(key, true);
    EXPECT_FALSE(s.header(key));
    EXPECT_EQ(count("SELECT count(*) FROM in_mdetail WHERE mainintno=:p1", {{"p1", key}}), 0);
    EXPECT_EQ(s.create(QDate(2026, 3, 14)), key);
    // Leaving a document without lines deletes it and keeps the counter.
    con().exec("DELETE FROM in_mdetail WHERE mainintno=:p1", {{"p1", key}});
    EXPECT_FALSE(s.leave(key, boxes()));
    EXPECT_FALSE(s.header(key));
    EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename='in_mlist'"), "2603000008");
    // Leaving one with lines writes the boxes into its header.
    const QString next = makeDocument(s, {{"M1", 1, 0, 0, 1}}, boxes());
    documents::HeaderInput in = boxes();
    in.remark = "改";
    in.warehouse = "五金仓";
    EXPECT_TRUE(s.leave(next, in));
    EXPECT_EQ(s.header(next)->remark, "改");
    EXPECT_EQ(s.header(next)->storename, "五金仓");
}

TEST_F(ReceiptTest, GiveBackAfterAnotherWorkstationTookTheNextNumberLeavesAGap) {
    kit::db::Connection other;
    other.open(con().path());
    DocumentService mine = service();
    DocumentService theirs(other, purchasing::receipts(), op());
    const QString a = mine.create(QDate(2026, 3, 14));
    const QString b = theirs.create(QDate(2026, 3, 14));
    mine.voidDocument(a, true);
    const QString c = mine.create(QDate(2026, 3, 14));
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(count("SELECT count(*) FROM in_mlist WHERE intno=:p1", {{"p1", b}}), 1);
    EXPECT_EQ(documents::parseCounter(c, "in_mlist"), documents::parseCounter(b, "in_mlist") + 1);
}

TEST_F(ReceiptTest, CloseDeletesOnlyThisDocumentsEmptyLines) {
    DocumentService s = service();
    const QString mine = makeDocument(s, {{"M1", 1, 0, 0, 1}, {}}, boxes());
    const QString other = s.create(QDate(2026, 3, 14));   // being filled at another workstation
    s.close(mine);
    EXPECT_EQ(count("SELECT count(*) FROM in_mdetail WHERE mainintno=:p1", {{"p1", mine}}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM in_mdetail WHERE mainintno=:p1 AND spmc=''", {{"p1", other}}), 1);
}

TEST_F(ReceiptTest, CodeEntryAndHistoryCopy) {
    DocumentService s = service();
    const QString source = makeDocument(s, {{"M1", 0, 2, 50, 1.5}, {"M2", 7, 0, 0, 0.35}}, boxes());
    const QString key = s.create(QDate(2026, 3, 14));
    const QString first = s.lines(key).first().intno;
    EXPECT_EQ(refusal([&] { s.enterItem(key, first, "m1"); }), "查无此材料编号！");
    s.enterItem(key, first, "M2");
    auto l = s.lines(key).first();
    EXPECT_EQ(l.spintno, "0000000002");
    EXPECT_EQ(l.spmc, "弹簧");
    EXPECT_EQ(l.djh, "五金仓");
    EXPECT_DOUBLE_EQ(l.dj_n, 2);
    EXPECT_DOUBLE_EQ(l.sl, 1);

    EXPECT_EQ(refusal([&] { s.copyHistory(key, first, "NOPE"); }), "查无该历史单号！");
    EXPECT_EQ(s.copyHistory(key, first, source), 2);
    const auto ls = s.lines(key);
    ASSERT_EQ(ls.size(), 2);
    // The first copy overwrites the last line; amounts are left to the next refresh.
    EXPECT_EQ(ls[0].intno, first);
    EXPECT_EQ(ls[0].sphh, "M1");
    EXPECT_DOUBLE_EQ(ls[0].ss, 2);
    EXPECT_DOUBLE_EQ(ls[0].sl, 100);
    EXPECT_DOUBLE_EQ(ls[0].amount, 0);
    EXPECT_EQ(ls[1].sphh, "M2");
    EXPECT_EQ(ls[1].mainintno, key);
    EXPECT_GT(ls[1].intno, first);
}

} // namespace

#include "masterdata/pricing/SupplierPrices.h"

namespace {

TEST_F(ReceiptTest, SupplierPricePickBringsThePostedDecimals) {
    DocumentService s = service();
    post(s, makeDocument(s, {{"M2", 0, 2.5, 12.5, 0.35}}, boxes()), boxes());
    // A new receipt picks the material at that supplier's price.
    const QString key = s.create(QDate(2026, 3, 15));
    dm().AQoutdetail->setSql("select * from in_mdetail where mainintno=:p1");
    dm().AQoutdetail->setParam("p1", key);
    dm().AQoutdetail->open();
    dm().AQmaterial->setSql("SELECT * from material");
    dm().AQmaterial->open();
    ASSERT_TRUE(dm().AQmaterial->locate("id", "M2"));
    masterdata::pricing::openPrices(dm());
    app::state().pickerCaller = 3;
    EXPECT_EQ(masterdata::pricing::pickSupplierPrice(dm()), masterdata::pricing::PricePick::CloseWindowAndList);
    const auto l = s.lines(key).first();
    EXPECT_DOUBLE_EQ(l.dj_n, 0.35);
    EXPECT_DOUBLE_EQ(l.sl_s, 12.5);
}

} // namespace
