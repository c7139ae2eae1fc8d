// Samples (送样单, "29") and replacement parts (客户补配件单, "14") through the document service:
// the code entry's fill, the refresh, every post effect column by column, the reversal by the
// document's own figures, the material weight model and its guards, the stock question, the
// warehouse right of every line's material, numbers with and without "C", the rights and the
// refusals with their texts.
#include "sales_fixture.h"

#include "app/Settings.h"

using documents::DocumentService;
using documents::Family;
using sales::replacementParts;
using sales::samples;

namespace {

class ChargedTest : public fabtest::SalesTest {
protected:
    // A line entered by its code, as the code entry leaves it (before any figure is typed).
    QString entered(DocumentService& s, const QString& key, const QString& code) {
        const QString no = s.lines(key).last().intno;
        s.enterItem(key, no, code);
        return no;
    }
};

TEST_F(ChargedTest, ASampleEnteredByCodeRefreshedPostedAndReversed) {
    DocumentService s = service(samples());
    const QString key = s.create(QDate(2026, 5, 20));
    // Products by code: the standard price, the cost price, no cartons and no quantity.
    const QString first = entered(s, key, "TY-001");
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_sdetail", "intno=:k", {{"k", first}},
                                  {{"spintno", "0000000001"}, {"sphh", "TY-001"}, {"spmc", "小熊"}, {"dj_w", 5}, {"dj_n", 9.5},
                                   {"sl_j", 0}, {"js", 0}, {"sl", 0}, {"ss", 0}, {"mainintno", key}}));
    const QString second = s.addLine(key);
    s.enterItem(key, second, "TY-002");
    EXPECT_EQ(refusal([&] { s.enterItem(key, second, "TY-999"); }), "查无此货号！");
    // 2 and 3 pieces at 10 for a customer at 100.
    con().exec("UPDATE out_sdetail SET sl=2, dj_n=10 WHERE intno=:k", {{"k", first}});
    con().exec("UPDATE out_sdetail SET sl=3, dj_n=10 WHERE intno=:k", {{"k", second}});
    documents::HeaderInput in = charged();
    s.refresh(key, in);
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_sdetail", "intno=:k", {{"k", first}}, {{"amount", 20}, {"rest", 120}, {"bankid", "101"}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_sdetail", "intno=:k", {{"k", second}}, {{"amount", 30}, {"rest", 150}, {"bankid", "101"}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_slist", "intno=:k", {{"k", key}},
                                  {{"customerintno", "C03"}, {"customerid", "C03"}, {"customername", "李四玩具"}, {"tel", "0769-1234"},
                                   {"persondeal", "王先生"}, {"billdate", QDate(2026, 5, 20)}, {"remark", "第一批"},
                                   {"employeename", "李四"}, {"storename", "成品仓"}, {"bankid", "101"}, {"balance", 100},
                                   {"amount", 50}, {"deduck", 0}, {"pay", 0}, {"rest", 150}, {"hjsl", 5}, {"hjjs", 0}, {"hjss", 0},
                                   {"hbzl", ""}, {"djh", ""}, {"pass", false}}));
    // A collection of 30 on the second line, into account "101".
    con().exec("UPDATE out_sdetail SET pay=30 WHERE intno=:k", {{"k", second}});
    con().execRaw("UPDATE bank SET balance=5000, amount=0, amount_y=0 WHERE id='101'");
    post(s, key, in);
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C03'", {},
                                  {{"balance", 120}, {"amount", 50}, {"amount_y", 50}, {"deduck", 0}, {"deduck_y", 0}, {"pay", 30},
                                   {"pay_y", 30}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "bank", "id='101'", {}, {{"balance", 5030}, {"amount", 30}, {"amount_y", 30}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_slist", "intno=:k", {{"k", key}}, {{"pass", true}, {"cancel", false}, {"rest", 120}, {"pay", 30}}));
    EXPECT_EQ(stock("0000000001"), "98.0|0.0|0.0|2.0|2.0");
    EXPECT_EQ(stock("0000000002"), "0.0|0.0|0.0|3.0|3.0");
    for (const QString& no : {first, second})
        EXPECT_TRUE(fabtest::rowHolds(con(), "out_sdetail", "intno=:k", {{"k", no}},
                                      {{"billtype", "29"}, {"billname", "送样单"}, {"billdate", QDate(2026, 5, 20)},
                                       {"customerintno", "C03"}, {"customername", "李四玩具"}, {"pass", true}, {"cancel", false},
                                       {"hbzl", ""}}));
    // A sample touches no production order.
    EXPECT_EQ(progress("0000000006"), "60.0|20.0|已完成生产");
    // The reversal moves everything back by the document's figures.
    con().execRaw("UPDATE customer SET balance=500 WHERE id='C03'");
    reverse(s, key);
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C03'", {},
                                  {{"balance", 480}, {"amount", 0}, {"amount_y", 0}, {"pay", 0}, {"pay_y", 0}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "bank", "id='101'", {}, {{"balance", 5000}, {"amount", 0}, {"amount_y", 0}}));
    EXPECT_EQ(stock("0000000001"), "100.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(count("SELECT count(*) FROM out_sdetail WHERE mainintno=:k AND cancel=1 AND pass=1", {{"k", key}}), 2);
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_slist", "intno=:k", {{"k", key}}, {{"pass", true}, {"cancel", true}, {"rest", 120}}));
}

TEST_F(ChargedTest, AReplacementPartEnteredByCodePostedAndReversed) {
    DocumentService s = service(replacementParts());
    const QString key = s.create(QDate(2026, 5, 20));
    EXPECT_EQ(str("SELECT djh FROM out_blist WHERE intno=:k", {{"k", key}}), "正常领料");
    // By code: quantity 1, both prices the material's price, its warehouse and pieces per jin.
    const QString no = entered(s, key, "M01");
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_bdetail", "intno=:k", {{"k", no}},
                                  {{"spintno", "0000000011"}, {"sphh", "M01"}, {"spmc", "螺丝"}, {"spec", "S"}, {"unit", "个"},
                                   {"djh", "原料仓"}, {"sl_s", 50}, {"dj_n", 10}, {"dj_w", 10}, {"ss", 0}, {"js", 0}, {"sl", 1}}));
    EXPECT_EQ(refusal([&] { s.enterItem(key, no, "M99"); }), "查无此材料编号！");
    con().exec("UPDATE out_bdetail SET sl=10, deduck=5, pay=20 WHERE intno=:k", {{"k", no}});
    const documents::HeaderInput in = charged();
    s.refresh(key, in);
    // The warehouse is the last line's material's; the status is the combo's.
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_blist", "intno=:k", {{"k", key}},
                                  {{"customerintno", "C03"}, {"customername", "李四玩具"}, {"storename", "原料仓"}, {"djh", "生产补料"},
                                   {"bankid", "101"}, {"balance", 100}, {"amount", 100}, {"deduck", 5}, {"pay", 20}, {"rest", 175},
                                   {"hjsl", 10}, {"hjjs", 0}, {"pass", false}}));
    con().execRaw("UPDATE bank SET balance=5000, amount=0, amount_y=0 WHERE id='101'");
    post(s, key, in);
    // 10 pieces of a material at 100 pieces, 50 per jin, 2 jin: 90, 50, 1.8.
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "intno='0000000011'", {},
                                  {{"quantity", 90}, {"quantityp", 50}, {"weight", 1.8}, {"quantity_out", 10}, {"quantityn_out", 10},
                                   {"quantity_in", 0}, {"quantityn_in", 0}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C03'", {},
                                  {{"balance", 175}, {"amount", 100}, {"amount_y", 100}, {"deduck", 5}, {"deduck_y", 5}, {"pay", 20},
                                   {"pay_y", 20}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "bank", "id='101'", {}, {{"balance", 5020}, {"amount", 20}, {"amount_y", 20}}));
    // Every line's djh now holds the issue status, no longer the warehouse.
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_bdetail", "intno=:k", {{"k", no}},
                                  {{"djh", "生产补料"}, {"billtype", "14"}, {"billname", "客户补配件单"}, {"billdate", QDate(2026, 5, 20)},
                                   {"customerintno", "C03"}, {"customername", "李四玩具"}, {"pass", true}, {"rest", 175}}));
    reverse(s, key);
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "intno='0000000011'", {},
                                  {{"quantity", 100}, {"quantityp", 50}, {"weight", 2}, {"quantity_out", 0}, {"quantityn_out", 0}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "id='C03'", {}, {{"balance", 100}, {"amount", 0}, {"deduck", 0}, {"pay", 0}}));
    EXPECT_TRUE(fabtest::rowHolds(con(), "bank", "id='101'", {}, {{"balance", 5000}, {"amount", 0}, {"amount_y", 0}}));
    // The lines keep what the post stamped.
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_bdetail", "intno=:k", {{"k", no}}, {{"djh", "生产补料"}, {"cancel", true}}));
}

TEST_F(ChargedTest, TheWeightModelOfAReplacementPartsPostAndItsReversal) {
    const struct {
        const char* name;
        double quantity, weight, quantityp;   // the material before the post
        double sl, ss;                         // the line (50 pieces per jin)
        double posted[3], reversed[3];         // quantity, weight, pieces per jin
    } cases[] = {
        {"no weight", 100, 2, 50, 10, 0, {90, 1.8, 50}, {100, 2, 50}},
        {"100 pieces of 2 jin", 1000, 20, 50, 100, 2, {900, 18, 50}, {1000, 20, 50}},
        // The weight the line takes is all the material has: the pieces per jin stay.
        {"weight minus line weight 0", 100, 2, 50, 10, 2, {90, 1.8, 50}, {100, 2, 50}},
        // No pieces per jin: the weight stays.
        {"no pieces per jin", 100, 2, 0, 10, 0, {90, 2, 0}, {100, 2, 0}},
        // More than the stock: quantity and weight below zero in proportion.
        {"short", 100, 2, 50, 150, 0, {-50, -1, 50}, {100, 2, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        con().exec("UPDATE material SET quantity=:q, weight=:w, quantityp=:p, quantity_out=0, quantityn_out=0 WHERE id='M01'",
                   {{"q", c.quantity}, {"w", c.weight}, {"p", c.quantityp}});
        DocumentService s = service(replacementParts());
        const QString key = typeDocument(s, {{"M01", {{"sl", c.sl}, {"ss", c.ss}, {"sl_s", 50}}}}, charged());
        post(s, key, charged());
        EXPECT_TRUE(fabtest::rowHolds(con(), "material", "id='M01'", {},
                                      {{"quantity", c.posted[0]}, {"weight", c.posted[1]}, {"quantityp", c.posted[2]},
                                       {"quantity_out", c.sl}, {"quantityn_out", c.sl}}));
        reverse(s, key);
        EXPECT_TRUE(fabtest::rowHolds(con(), "material", "id='M01'", {},
                                      {{"quantity", c.reversed[0]}, {"weight", c.reversed[1]}, {"quantityp", c.reversed[2]},
                                       {"quantity_out", 0}, {"quantityn_out", 0}}));
    }
    // The reversal on figures other documents changed since: a worked line of 100 pieces
    // with 2 jin, on a material now at 900 pieces, 50 per jin, 18 jin.
    DocumentService s = service(replacementParts());
    con().execRaw("UPDATE material SET quantity=1000, weight=20, quantityp=50 WHERE id='M01'");
    const QString key = typeDocument(s, {{"M01", {{"sl", 100}, {"ss", 2}, {"sl_s", 50}}}}, charged());
    post(s, key, charged());
    con().execRaw("UPDATE material SET quantity=900, weight=18, quantityp=50 WHERE id='M01'");
    reverse(s, key);
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "id='M01'", {}, {{"quantity", 1000}, {"weight", 20}, {"quantityp", 50}}));
    // A reversal whose weight plus the line's is 0 keeps the pieces per jin.
    const QString again = typeDocument(s, {{"M01", {{"sl", 10}, {"ss", 2}, {"sl_s", 40}}}}, charged());
    post(s, again, charged());
    con().execRaw("UPDATE material SET quantity=50, weight=-2, quantityp=25 WHERE id='M01'");
    reverse(s, again);
    EXPECT_TRUE(fabtest::rowHolds(con(), "material", "id='M01'", {}, {{"quantity", 60}, {"weight", 2.4}, {"quantityp", 25}}));
}

TEST_F(ChargedTest, TheStockQuestionIsAskedOncePerShortLine) {
    const struct {
        const Family& (*family)();
        const char* code;
        double stock;
    } cases[] = {{&samples, "TY-002", 3}, {&replacementParts, "M01", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        DocumentService s = service(c.family());
        // Equal to the stock, then above it, then a line without item.
        const QString key = typeDocument(s, {{c.code, {{"sl", c.stock}}}, {c.code, {{"sl", c.stock + 1}}}, {"", {}}}, charged());
        EXPECT_EQ(s.checkPost(key, charged()), QStringList{"库存不足,是否要过帐?"});
        // The reversal puts stock back: no question.
        post(s, key, charged());
        EXPECT_EQ(s.checkReverse(key), QStringList());
    }
}

TEST_F(ChargedTest, TheWarehouseRightOfEveryLinesMaterialWhateverItsPlace) {
    // The administrator may not use the hardware store (warehouse rights bind him too).
    con().execRaw("UPDATE configs SET szbj=0 WHERE name='五金仓'");
    const QStringList orders[] = {{"M01", "M02"}, {"M02", "M01"}};
    for (const QStringList& codes : orders) {
        SCOPED_TRACE(codes.join(',').toStdString());
        DocumentService s = service(replacementParts());
        const QString key = typeDocument(s, {{codes[0], {{"sl", 1}}}, {codes[1], {{"sl", 1}}}}, charged());
        // The header's warehouse is the last line's material's.
        EXPECT_EQ(str("SELECT storename FROM out_blist WHERE intno=:k", {{"k", key}}), codes[1] == "M01" ? "原料仓" : "五金仓");
        const QString before = fingerprint();
        EXPECT_EQ(refusal([&] { s.checkPost(key, charged()); }), "该操作员无权操作其它仓库资料！");
        EXPECT_EQ(refusal([&] { s.post(key, charged()); }), "该操作员无权操作其它仓库资料！");
        EXPECT_EQ(fingerprint(), before);
        // Posted while the right was granted, reversed after it was withdrawn.
        con().execRaw("UPDATE configs SET szbj=1 WHERE name='五金仓'");
        post(s, key, charged());
        con().execRaw("UPDATE configs SET szbj=0 WHERE name='五金仓'");
        const QString posted = fingerprint();
        EXPECT_EQ(refusal([&] { s.checkReverseRight(key); }), "该操作员无权操作其它仓库资料！");
        EXPECT_EQ(refusal([&] { s.reverse(key); }), "该操作员无权操作其它仓库资料！");
        EXPECT_EQ(fingerprint(), posted);
    }
}

TEST_F(ChargedTest, NumbersWithAndWithoutTheLetter) {
    const struct {
        const Family& (*family)();
        const char* numbers[2];
    } cases[] = {{&samples, {"2605C00007", "2605C00008"}}, {&replacementParts, {"2605000007", "2605000008"}}};
    for (const auto& c : cases) {
        const Family& f = c.family();
        SCOPED_TRACE(f.typeName.toStdString());
        con().exec("UPDATE nextno SET intno='2605000007' WHERE tablename=:t", {{"t", f.counterRow}});
        DocumentService s = service(f);
        const QString a = s.create(QDate(2026, 5, 20));
        EXPECT_EQ(a, c.numbers[0]);
        // Voided, the number comes back; left without lines, it stays used.
        s.voidDocument(a, true);
        EXPECT_EQ(str("SELECT intno FROM nextno WHERE tablename=:t", {{"t", f.counterRow}}), "2605000007");
        const QString b = s.create(QDate(2026, 5, 20));
        EXPECT_EQ(b, c.numbers[0]);
        con().exec(QString("DELETE FROM %1 WHERE mainintno=:k").arg(f.lineTable), {{"k", b}});
        EXPECT_FALSE(s.leave(b, charged()));
        EXPECT_EQ(s.create(QDate(2026, 5, 20)), c.numbers[1]);
    }
}

TEST_F(ChargedTest, RightsAndRefusals) {
    // Without permit7 samples lock the price, replacement parts the quantity.
    addOperator("101", "B", false, true);
    login("101", "B");
    EXPECT_EQ(service(samples()).entryAccess().lockedColumns, QStringList{"dj_n"});
    EXPECT_EQ(service(replacementParts()).entryAccess().lockedColumns, QStringList{"sl"});
    EXPECT_FALSE(service(samples()).entryAccess().changeLines);
    // Without permit8 neither posts.
    addOperator("102", "B", true, false);
    login("102", "B");
    for (const Family* f : {&samples(), &replacementParts()}) {
        DocumentService s = service(*f);
        const QString key = oneLine(s, 1);
        EXPECT_EQ(refusal([&] { s.checkPostStart(key, charged()); }), "该用户无权使用此功能！");
    }
    loginAs(app::Settings::adminNo(), "管理员");
    const struct {
        const Family& (*family)();
        std::function<void(documents::HeaderInput&)> change;
        const char* text;
    } refusals[] = {
        {&samples, [](documents::HeaderInput& in) { in.partnerCode.clear(); }, "没有选取客户,不能过帐！"},
        {&samples, [](documents::HeaderInput& in) { in.warehouse.clear(); }, "没有选取仓库名,不能过帐！"},
        {&samples, [](documents::HeaderInput& in) { in.partnerCode = "C99"; }, "查无此客户号,不能过帐！"},
        {&samples, [](documents::HeaderInput& in) { in.account = "999"; }, "查无此银行编号,不能过帐！！"},
        {&replacementParts, [](documents::HeaderInput& in) { in.partnerCode.clear(); }, "没有选取客户,不能过帐！"},
        {&replacementParts, [](documents::HeaderInput& in) { in.partnerCode = "C99"; }, "查无此客户号,不能过帐！"},
        {&replacementParts, [](documents::HeaderInput& in) { in.account = "999"; }, "查无此银行编号,不能过帐！！"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.text);
        DocumentService s = service(r.family());
        const QString key = oneLine(s, 1, 0, "C03");
        documents::HeaderInput in = charged();
        r.change(in);
        EXPECT_EQ(refusal([&] {
                      s.checkPost(key, in);
                      s.post(key, in);
                  }),
                  r.text);
        // Nothing is moved; a refusal after the refresh leaves what the refresh wrote.
        EXPECT_EQ(str("SELECT pass FROM " + s.family().headerTable + " WHERE intno=:k", {{"k", key}}), "0");
        EXPECT_EQ(account("customer", "C03"), "100.0|0.0|0.0|0.0|0.0|0.0|0.0");
    }
    // Replacement parts take no warehouse from the form: an empty one posts.
    DocumentService s = service(replacementParts());
    const QString key = oneLine(s, 1, 0, "C03");
    documents::HeaderInput in = charged();
    in.warehouse.clear();
    post(s, key, in);
    EXPECT_TRUE(fabtest::rowHolds(con(), "out_blist", "intno=:k", {{"k", key}}, {{"pass", true}, {"storename", "原料仓"}}));
}

} // namespace
