// The three outsourcing families through the document service, column by column: the issue
// (stock out by the weight model, the status into its lines, the processor's stock by the
// issue look-up) and its reversal; the receipt (mould, weight and piece lines, the running
// payable, the processor's account and the paying account, goods into stock, mould lines
// blended by their pieces per jin) and its reversal; the scrap; the issue-line credit of
// receipts and scraps; the processor's stock of assembly lines and formulas, found or
// appended, and given back exactly after a formula edit.
#include "outsourcing_fixture.h"
#include "storedrow.h"

#include "outsourcing/ProcessorStock.h"
#include "production/Breakdown.h"

using documents::DocumentService;
using documents::HeaderInput;
using fabtest::OutsourcingTest;
using fabtest::rowHolds;
using outsourcing::issues;
using outsourcing::receipts;
using outsourcing::scraps;

namespace {

TEST_F(OutsourcingTest, IssuePostStampsMovesStockAndAppendsProcessorStock) {
    DocumentService s(con(), issues(), op());
    const HeaderInput in = boxes("P01", "");
    // 2.5 jin at 40 pieces per jin (100 pieces), then 40 screws.
    const QString key = makeDocument(s, {{"C1", {{"ss", 2.5}, {"sl_s", 40}}}, {"C2", {{"sl", 40}}}}, in);
    EXPECT_TRUE(s.checkPost(key, in).isEmpty());
    s.post(key, in);

    // The header: the processor looked up, the warehouse of the last line, no money.
    EXPECT_TRUE(rowHolds(con(), "out_wlist", "intno=:k", {{"k", key}},
                         {{"customerintno", "P01"}, {"customerid", "P01"}, {"customername", "宏达加工厂"}, {"tel", "0769-555"},
                          {"persondeal", "张三"}, {"billdate", QDate(2026, 3, 14)}, {"djh", "正常领料"}, {"remark", "外发"},
                          {"employeename", "王五"}, {"storename", "五金仓"}, {"hjsl", 140}, {"hjss", 2.5}, {"amount", 0},
                          {"deduck", 0}, {"rest", 0}, {"balance", 0}, {"pass", true}, {"cancel", false}}));
    // Every line stamped; its djh now holds the status, not the warehouse.
    const auto ls = s.lines(key);
    ASSERT_EQ(ls.size(), 2);
    EXPECT_TRUE(rowHolds(con(), "out_wdetail", "intno=:k", {{"k", ls[0].intno}},
                         {{"mainintno", key}, {"spintno", "0000000001"}, {"sphh", "C1"}, {"spmc", "塑料粒子"}, {"spec", "S"},
                          {"unit", "个"}, {"djh", "正常领料"}, {"sl", 100}, {"ss", 2.5}, {"sl_s", 40}, {"sl_j", 0}, {"js", 0},
                          {"dj_n", 0.5}, {"remark", ""}, {"billdate", QDate(2026, 3, 14)}, {"customerintno", "P01"},
                          {"customername", "宏达加工厂"}, {"billtype", "18"}, {"billname", "加工领料单"}, {"pass", true},
                          {"cancel", false}, {"tvunion", ""}}));
    // 1000 pieces at 20 jin, 50 a jin, less 100 pieces of 2.5 jin at 40: (50*20 - 2.5*40) / 17.5.
    EXPECT_TRUE(rowHolds(con(), "material", "id='C1'", {},
                         {{"quantity", 900}, {"weight", 17.5}, {"quantityp", 900 / 17.5}, {"quantity_out", 100},
                          {"quantityn_out", 100}, {"quantity_in", 0}}));
    EXPECT_TRUE(rowHolds(con(), "material", "id='C2'", {},
                         {{"quantity", 460}, {"weight", 0}, {"quantityp", 0}, {"quantity_out", 40}, {"quantityn_out", 40}}));
    // The first issue of a material to a processor appends its row, marked "比较".
    EXPECT_EQ(stockRows(), (QStringList{"P01|0000000001|100.0|2.5|0.0|0.0|18|比较", "P01|0000000002|40.0|0.0|0.0|0.0|18|比较"}));
    EXPECT_TRUE(rowHolds(con(), "custtotalw", "spintno='0000000001'", {},
                         {{"intno", "0000000001"}, {"customername", "宏达加工厂"}, {"sphh", "C1"}, {"spmc", "塑料粒子"}, {"unit", "个"},
                          {"sl_s", 40}, {"billname", "加工领料单"}, {"dj_n", 0}, {"amount", 0}}));

    // The next issue of that material to that processor adds to the same row; the reversal
    // takes it off again and puts the stock back.
    const QString next = makeDocument(s, {{"C1", {{"sl", 10}}}}, in);
    post(s, next, in);
    EXPECT_EQ(stockRows()[0], "P01|0000000001|110.0|2.5|0.0|0.0|18|比较");
    reverse(s, next);
    reverse(s, key);
    EXPECT_EQ(stockRows(), (QStringList{"P01|0000000001|0.0|0.0|0.0|0.0|18|比较", "P01|0000000002|0.0|0.0|0.0|0.0|18|比较"}));
    EXPECT_TRUE(rowHolds(con(), "material", "id='C1'", {},
                         {{"quantity", 1000}, {"weight", 20}, {"quantityp", 50}, {"quantity_out", 0}, {"quantityn_out", 0}}));
    EXPECT_TRUE(rowHolds(con(), "out_wlist", "intno=:k", {{"k", key}}, {{"pass", true}, {"cancel", true}}));
    EXPECT_EQ(count("SELECT count(*) FROM out_wdetail WHERE mainintno=:p1 AND pass=1 AND cancel=1 AND djh='正常领料'", {{"p1", key}}), 2);
    EXPECT_EQ(count("SELECT count(*) FROM linemove"), 0);
}

// The three kinds of receipt line, and the running payable from the processor's balance.
TEST_F(OutsourcingTest, ReceiptLinesByMouldWeightAndPiece) {
    DocumentService s(con(), receipts(), op());
    const HeaderInput in = boxes();
    const QString key = makeDocument(s,
                                     {{"M1", {{"ss", 2}, {"dj_n", 0.3}}},                          // 8 per mould, 5 moulds a jin
                                      {"C1", {{"ss", 2}, {"sl_s", 40}, {"dj_n", 1.5}}},            // by weight
                                      {"C2", {{"sl", 100}, {"dj_n", 0.02}}},                       // by pieces
                                      {"C2", {{"ss", 3}, {"sl_s", 0}, {"sl", 10}, {"dj_n", 0.5}}}}, // weight without pieces per jin
                                     in);
    const auto ls = s.lines(key);
    ASSERT_EQ(ls.size(), 4);
    const fabtest::StoredColumns expected[] = {
        {{"sl_j", 8}, {"sl_s", 5}, {"js", 10}, {"sl", 80}, {"amount", 3}, {"rest", 503}},
        {{"sl_j", 0}, {"sl_s", 40}, {"js", 0}, {"sl", 80}, {"amount", 3}, {"rest", 506}},
        {{"sl_j", 0}, {"js", 0}, {"sl", 100}, {"amount", 2}, {"rest", 508}},
        {{"sl_j", 0}, {"js", 0}, {"sl", 10}, {"amount", 5}, {"rest", 513}, {"bankid", "101"}},
    };
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(rowHolds(con(), "in_wdetail", "intno=:k", {{"k", ls[i].intno}}, expected[i])) << i;
    EXPECT_TRUE(rowHolds(con(), "in_wlist", "intno=:k", {{"k", key}},
                         {{"balance", 500}, {"amount", 13}, {"rest", 513}, {"hjsl", 270}, {"hjss", 7}, {"hjjs", 10},
                          {"storename", "半成品仓"}, {"bankid", "101"}, {"customerid", "P01"}}));
    // A code no processor has: the running balance starts again from the balance of the last lookup.
    HeaderInput unknown = in;
    unknown.partnerCode = "P09";
    s.refresh(key, unknown);
    EXPECT_TRUE(rowHolds(con(), "in_wlist", "intno=:k", {{"k", key}}, {{"balance", 500}, {"rest", 513}, {"customerid", "P09"}}));
}

TEST_F(OutsourcingTest, ReceiptPostMovesTheProcessorTheAccountAndTheStock) {
    DocumentService s(con(), receipts(), op());
    const HeaderInput in = boxes();
    const QString key = makeDocument(s,
                                     {{"C2", {{"sl", 100}, {"dj_n", 1}, {"deduck", 10}}},
                                      {"C2", {{"sl", 50}, {"dj_n", 1}, {"pay", 120}}},
                                      {"M1", {{"ss", 2}, {"dj_n", 0}}}},
                                     in);
    const auto ls = s.lines(key);
    EXPECT_DOUBLE_EQ(ls[0].rest, 590);
    EXPECT_DOUBLE_EQ(ls[1].rest, 520);
    EXPECT_TRUE(s.checkPost(key, in).isEmpty());   // stock only rises: no question
    s.post(key, in);
    EXPECT_TRUE(rowHolds(con(), "in_wlist", "intno=:k", {{"k", key}},
                         {{"balance", 500}, {"amount", 150}, {"deduck", 10}, {"pay", 120}, {"rest", 520}, {"hjsl", 230},
                          {"hjss", 2}, {"hjjs", 10}, {"pass", true}, {"cancel", false}, {"remark", "外发"}, {"employeename", "王五"},
                          {"persondeal", "张三"}, {"tel", "0769-555"}}));
    EXPECT_TRUE(rowHolds(con(), "in_wdetail", "intno=:k", {{"k", ls[1].intno}},
                         {{"billtype", "19"}, {"billname", "加工回收单"}, {"billdate", QDate(2026, 3, 14)}, {"customerintno", "P01"},
                          {"customername", "宏达加工厂"}, {"pass", true}, {"bankid", "101"}, {"pay", 120}, {"djh", "五金仓"}}));
    EXPECT_EQ(account("provider", "P01"), "520.0|150.0|150.0|10.0|10.0|120.0|120.0");
    EXPECT_EQ(account("bank", "101"), "9880.0|0.0|0.0|0.0|0.0|120.0|120.0");
    EXPECT_TRUE(rowHolds(con(), "material", "id='C2'", {}, {{"quantity", 650}, {"quantity_in", 150}, {"quantityn_in", 150}}));
    // The mould line blends its own pieces per jin, 80 pieces / 2 jin = 40, not its 5 moulds
    // a jin: (10*10 + 2*40) / 12 = 15 a jin, 180 pieces, 12 jin.
    EXPECT_TRUE(rowHolds(con(), "material", "id='M1'", {}, {{"quantity", 180}, {"quantityp", 15}, {"weight", 12}, {"quantity_in", 80}}));
    // Nothing marked for assembly, no formula: no processor stock.
    EXPECT_TRUE(stockRows().isEmpty());

    // The reversal moves every figure back by the document's own.
    con().execRaw("UPDATE provider SET balance=balance+1000 WHERE id='P01'");   // a payment posted meanwhile
    EXPECT_TRUE(s.checkReverse(key).isEmpty());
    s.reverse(key);
    EXPECT_EQ(account("provider", "P01"), "1500.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(account("bank", "101"), "10000.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_TRUE(rowHolds(con(), "material", "id='M1'", {}, {{"quantity", 100}, {"quantityp", 10}, {"weight", 10}, {"quantity_in", 0}}));
    EXPECT_TRUE(rowHolds(con(), "material", "id='C2'", {}, {{"quantity", 500}, {"quantity_in", 0}, {"quantityn_in", 0}}));
    EXPECT_EQ(count("SELECT count(*) FROM in_wdetail WHERE mainintno=:p1 AND cancel=1 AND pass=1", {{"p1", key}}), 3);
}

// Own part by the assembly mark, formula by the remark, each independent; the rows the issue
// appended are found by the receipt, rows a receipt appended are not found by a later issue.
TEST_F(OutsourcingTest, ReceiptAndScrapKeepTheProcessorsStock) {
    postedIssue({{"C1", {{"sl", 500}, {"ss", 10}, {"sl_s", 0}}}});
    DocumentService s(con(), receipts(), op());
    const QString key = makeDocument(s,
                                     {{"P1", {{"sl", 10}, {"ss", 1}}},                              // both
                                      {"P1", {{"sl", 4}, {"remark", "组合件"}}},                     // own part only
                                      {"C2", {{"sl", 7}, {"tvunion", ""}}}},                         // neither
                                     boxes(), true);
    post(s, key, boxes());
    // P1: 10 + 4 pieces, 1 jin; 塑料粒子 found on the issue's row: 30 pieces, 3 jin (the line's weight
    // times 3); 螺丝 appended: 5 pieces, 0.5 jin.
    EXPECT_EQ(stockRows(), (QStringList{"P01|0000000001|500.0|10.0|30.0|3.0|18|比较", "P01|0000000003|0.0|0.0|14.0|1.0|19|",
                                        "P01|0000000002|0.0|0.0|5.0|0.5|19|"}));
    EXPECT_TRUE(rowHolds(con(), "custtotalw", "spintno='0000000002'", {},
                         {{"sphh", "C2"}, {"spmc", "螺丝"}, {"unit", "个"}, {"sl_s", 0}, {"billname", "加工回收单"},
                          {"customername", "宏达加工厂"}, {"djh", ""}}));

    // A scrap of one assembly part: the same consumption with the scrap's type.
    DocumentService sc(con(), scraps(), op());
    const QString scrap = makeDocument(sc, {{"P1", {{"sl", 5}, {"ss", 2}, {"sl_s", 0}}}}, boxes(), true);
    const QString before = stock("0000000003"), account = this->account("provider", "P01");
    post(sc, scrap, boxes());
    // A scrap moves no material stock and no money.
    EXPECT_EQ(stock("0000000003"), before);
    EXPECT_EQ(this->account("provider", "P01"), account);
    EXPECT_EQ(stockRows(), (QStringList{"P01|0000000001|500.0|10.0|45.0|9.0|18|比较", "P01|0000000003|0.0|0.0|19.0|3.0|19|",
                                        "P01|0000000002|0.0|0.0|7.5|1.5|19|"}));

    // An issue of 螺丝 now appends a second row of its own.
    postedIssue({{"C2", {{"sl", 3}}}});
    EXPECT_EQ(stockRows().last(), "P01|0000000002|3.0|0.0|0.0|0.0|18|比较");

    // The formula changes after the posts; the reversals give back exactly what each took.
    con().execRaw("UPDATE mdirections SET quantity=9 WHERE materialid='0000000001'");
    con().execRaw("DELETE FROM mdirections WHERE materialid='0000000002'");
    reverse(sc, scrap);
    reverse(s, key);
    EXPECT_EQ(stockRows(), (QStringList{"P01|0000000001|500.0|10.0|0.0|0.0|18|比较", "P01|0000000003|0.0|0.0|0.0|0.0|19|",
                                        "P01|0000000002|0.0|0.0|0.0|0.0|19|", "P01|0000000002|3.0|0.0|0.0|0.0|18|比较"}));
}

// A reversal whose processor-stock row was deleted changes no stock and makes no row.
TEST_F(OutsourcingTest, ReversalOfADeletedStockRowMakesNone) {
    DocumentService s(con(), scraps(), op());
    const QString key = makeDocument(s, {{"P1", {{"sl", 5}}}}, boxes());
    post(s, key, boxes());
    EXPECT_EQ(stockRows().size(), 2);
    con().execRaw("DELETE FROM custtotalw WHERE spintno='0000000001'");
    reverse(s, key);
    EXPECT_EQ(stockRows(), QStringList{"P01|0000000002|0.0|0.0|0.0|0.0|20|"});
}

// Receipts and scraps settle the issue lines they name; their reversals take it back when the
// line falls below its issued quantity.
TEST_F(OutsourcingTest, IssueLinesSettledByReceiptsAndScraps) {
    const QStringList lines = postedIssue({{"C1", {{"sl", 100}}}, {"C1", {{"sl", 100}}}, {"C1", {{"sl", 100}}}, {"C1", {{"sl", 100}}}});
    DocumentService r(con(), receipts(), op());
    DocumentService sc(con(), scraps(), op());
    auto receive = [&](const QString& line, double sl) {
        const QString key = makeDocument(r, {{"", {{"sl", sl}}, line}}, boxes());
        post(r, key, boxes());
        return key;
    };
    auto scrap = [&](const QString& line, double sl) {
        const QString key = makeDocument(sc, {{"", {{"sl", sl}}, line}}, boxes());
        post(sc, key, boxes());
        return key;
    };
    // A line: 70 received, then 30 scrapped: settled.
    receive(lines[0], 70);
    EXPECT_EQ(issueLineState(lines[0]), "100.0|70.0|0.0|");
    scrap(lines[0], 30);
    EXPECT_EQ(issueLineState(lines[0]), "100.0|70.0|30.0|已完成回收");
    // Another: 20 scrapped leaves it open.
    scrap(lines[1], 20);
    EXPECT_EQ(issueLineState(lines[1]), "100.0|0.0|20.0|");
    // A third: 50 and 30 received, 20 scrapped; reversing the receipt of 30 opens it again.
    receive(lines[2], 50);
    const QString thirty = receive(lines[2], 30);
    scrap(lines[2], 20);
    EXPECT_EQ(issueLineState(lines[2]), "100.0|80.0|20.0|已完成回收");
    reverse(r, thirty);
    EXPECT_EQ(issueLineState(lines[2]), "100.0|50.0|20.0|");
    // A fourth: 100 and 20 received; reversing the 20 leaves exactly what was issued: settled.
    receive(lines[3], 100);
    const QString twenty = receive(lines[3], 20);
    EXPECT_EQ(issueLineState(lines[3]), "100.0|120.0|0.0|已完成回收");
    reverse(r, twenty);
    EXPECT_EQ(issueLineState(lines[3]), "100.0|100.0|0.0|已完成回收");
    // The receipt line took the issue line's material and its number as djh; the received
    // goods went into stock.
    EXPECT_TRUE(rowHolds(con(), "in_wdetail", "mainintno=:k", {{"k", thirty}},
                         {{"djh", lines[2]}, {"sphh", "C1"}, {"spmc", "塑料粒子"}, {"sl", 30}, {"sl_s", 50}, {"dj_n", 0.5},
                          {"cancel", true}}));
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='C1'"), 1000 - 400 + 70 + 50 + 100);
}

// The serial entry takes only a line of a posted, unreversed issue of the document's processor.
TEST_F(OutsourcingTest, SerialEntryAndItsRefusals) {
    const QStringList mine = postedIssue({{"C1", {{"sl", 100}}}});
    const QStringList theirs = postedIssue({{"C2", {{"sl", 10}}}}, "P02");
    DocumentService open(con(), issues(), op());
    const QString unposted = makeDocument(open, {{"C2", {{"sl", 1}}}}, boxes("P01", ""));
    for (const auto* f : {&receipts(), &scraps()}) {
        SCOPED_TRACE(f->typeCode.toStdString());
        DocumentService s(con(), *f, op());
        const QString key = makeDocument(s, {{}}, boxes());
        const QString line = s.lines(key).first().intno;
        const QString before = fingerprint();
        struct Case {
            QString serial;
            const char* text;
        };
        for (const Case& c : {Case{"0000009999", "查无此单号！"},
                              Case{open.lines(unposted).first().intno, "该领料流水号的领料单未过帐或已冲数,不能选取！"},
                              Case{theirs[0], "该领料流水号不是此外加工厂的领料,不能选取！"}}) {
            EXPECT_EQ(refusal([&] { outsourcing::enterIssueLine(s, key, line, c.serial, "P01"); }), QString::fromUtf8(c.text));
            EXPECT_EQ(fingerprint(), before);
        }
        // The serial as typed, padded; the material's warehouse comes back.
        EXPECT_EQ(outsourcing::paddedSerial(" " + QString::number(mine[0].toInt()) + " "), mine[0]);
        EXPECT_EQ(outsourcing::enterIssueLine(s, key, line, mine[0], "P01"), "五金仓");
        EXPECT_TRUE(rowHolds(con(), f->lineTable, "intno=:k", {{"k", line}},
                             {{"djh", mine[0]}, {"spintno", "0000000001"}, {"sphh", "C1"}, {"spmc", "塑料粒子"}, {"spec", "S"},
                              {"unit", "个"}, {"sl_s", 50}, {"dj_n", 0.5}, {"ss", 0}, {"js", 0}, {"sl", 1}}));
    }
}

// The post checks the named issue line again: an issue reversed meanwhile, or a processor
// changed after the entry, refuses it with nothing written.
TEST_F(OutsourcingTest, PostRefusesAnIssueLineItMayNotSettle) {
    const QStringList issue = postedIssue({{"C1", {{"sl", 100}}}});
    DocumentService r(con(), receipts(), op());
    const QString key = makeDocument(r, {{"", {{"sl", 10}}, issue[0]}}, boxes());
    HeaderInput other = boxes("P02");
    r.refresh(key, other);
    QString before = fingerprint();
    EXPECT_EQ(refusal([&] { post(r, key, other); }), "领料流水号" + issue[0] + "不是此外加工厂的领料,不能过帐！");
    EXPECT_EQ(fingerprint(), before);

    DocumentService i(con(), issues(), op());
    reverse(i, str("SELECT mainintno FROM out_wdetail WHERE intno=:p1", {{"p1", issue[0]}}));
    r.refresh(key, boxes());
    before = fingerprint();
    EXPECT_EQ(refusal([&] { post(r, key, boxes()); }), "领料流水号" + issue[0] + "的领料单未过帐或已冲数,不能过帐！");
    EXPECT_EQ(fingerprint(), before);
}

// An issue whose lines were received or scrapped is reversed only after those documents.
TEST_F(OutsourcingTest, IssueReversalWaitsForItsReceiptsAndScraps) {
    const QStringList issue = postedIssue({{"C1", {{"sl", 100}}}, {"C2", {{"sl", 10}}}});
    const QString key = str("SELECT mainintno FROM out_wdetail WHERE intno=:p1", {{"p1", issue[0]}});
    DocumentService i(con(), issues(), op());
    DocumentService sc(con(), scraps(), op());
    const QString scrap = makeDocument(sc, {{"", {{"sl", 4}}, issue[1]}}, boxes());
    post(sc, scrap, boxes());
    const QString text = "领料流水号" + issue[1] + "已有回收或报废数量,请先冲数其回收单或报废单！";
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { i.checkReverse(key); }), text);
    EXPECT_EQ(refusal([&] { i.reverse(key); }), text);
    EXPECT_EQ(fingerprint(), before);
    reverse(sc, scrap);
    reverse(i, key);
    EXPECT_TRUE(rowHolds(con(), "out_wlist", "intno=:k", {{"k", key}}, {{"cancel", true}}));
}

// The refusals of post and reversal, each before anything is written.
TEST_F(OutsourcingTest, RefusalsOfPostAndReversal) {
    struct PostCase {
        const documents::Family& (*family)();
        QString processor, warehouse, account;
        const char* text;
    };
    const PostCase posts[] = {
        {&issues, "", "", "101", "没有选取外加工厂,不能过帐！"},
        {&issues, "P09", "", "101", "查无此外加工厂号,不能过帐！"},
        {&receipts, "", "半成品仓", "101", "没有选取外加工厂,不能过帐！"},
        {&receipts, "P01", " ", "101", "没有选取仓库名,不能过帐！"},
        {&receipts, "P09", "半成品仓", "101", "查无此外加工厂号,不能过帐！"},
        {&receipts, "P01", "半成品仓", "109", "查无此银行编号,不能过帐！！"},
        {&scraps, "", "半成品仓", "", "没有选取外加工厂,不能过帐！"},
        {&scraps, "P01", "", "", "没有选取仓库名,不能过帐！"},
        {&scraps, "P09", "半成品仓", "", "查无此外加工厂号,不能过帐！"},
    };
    for (const PostCase& c : posts) {
        SCOPED_TRACE(std::string(c.text));
        DocumentService s(con(), c.family(), op());
        const QString key = makeDocument(s, {{"C2", {{"sl", 1}}}}, boxes());
        HeaderInput in = boxes(c.processor, c.warehouse);
        in.account = c.account;
        const QString before = fingerprint();
        EXPECT_EQ(refusal([&] { post(s, key, in); }), QString::fromUtf8(c.text));
        EXPECT_EQ(fingerprint(), before);
    }
    // The issue refuses no empty warehouse: it takes the last line's.
    DocumentService issue(con(), issues(), op());
    const QString posted = makeDocument(issue, {{"C2", {{"sl", 1}}}}, boxes("P01", ""));
    post(issue, posted, boxes("P01", ""));
    EXPECT_EQ(refusal([&] { post(issue, posted, boxes("P01", "")); }), "该单据已过帐,不能再过帐！");

    struct ReverseCase {
        const documents::Family& (*family)();
        const char* text;
    };
    for (const ReverseCase& c : {ReverseCase{&issues, "查无此外加工厂号,不能冲数！"}, ReverseCase{&receipts, "查无此外加工厂号,不能冲数！"},
                                 ReverseCase{&scraps, "查无此外加工号,不能冲数！"}}) {
        DocumentService s(con(), c.family(), op());
        const QString key = makeDocument(s, {{"C2", {{"sl", 1}}}}, boxes());
        post(s, key, boxes());
        con().execRaw("UPDATE provider SET id='P01X' WHERE id='P01'");
        const QString before = fingerprint();
        EXPECT_EQ(refusal([&] { s.reverse(key); }), QString::fromUtf8(c.text));
        EXPECT_EQ(fingerprint(), before);
        con().execRaw("UPDATE provider SET id='P01' WHERE id='P01X'");
        if (c.family == &receipts) {
            con().execRaw("UPDATE bank SET id='109' WHERE id='101'");
            EXPECT_EQ(refusal([&] { s.reverse(key); }), "查无此银行编号,不能冲数！！");
            con().execRaw("UPDATE bank SET id='101' WHERE id='109'");
        }
        reverse(s, key);
        EXPECT_EQ(refusal([&] { s.checkReverse(key); }), "该单据已冲数,不能再冲数！");
    }
}

// The warehouse right reads each line's material warehouse, whatever its djh holds (the issue's
// status after its post, an issue line's number on a receipt); the scrap's only its header's.
TEST_F(OutsourcingTest, WarehouseRightOfTheLinesMaterials) {
    // The issue's warehouse is its last line's (半成品仓); its first line's material is in 五金仓.
    const QStringList issue = postedIssue({{"C1", {{"sl", 100}}}, {"P1", {{"sl", 5}}}});
    addOperator("101", "", true, true);
    warehouseRight("101", "五金仓", false);
    login("101", "");
    DocumentService r(con(), receipts(), op());
    const QString key = makeDocument(r, {{"", {{"sl", 10}}, issue[0]}}, boxes());
    EXPECT_EQ(refusal([&] { r.checkPost(key, boxes()); }), "该操作员无权操作其它仓库资料！");
    DocumentService i(con(), issues(), op());
    const QString issueKey = str("SELECT mainintno FROM out_wdetail WHERE intno=:p1", {{"p1", issue[0]}});
    EXPECT_EQ(refusal([&] { i.checkReverseRight(issueKey); }), "该操作员无权操作其它仓库资料！");
    DocumentService sc(con(), scraps(), op());
    const QString scrap = makeDocument(sc, {{"", {{"sl", 10}}, issue[0]}}, boxes());
    post(sc, scrap, boxes());
    EXPECT_EQ(issueLineState(issue[0]), "100.0|0.0|10.0|");
}

// Stock short at the issue asks once per line; the receipt's reversal asks when its goods
// have left the stock meanwhile.
TEST_F(OutsourcingTest, StockQuestions) {
    DocumentService i(con(), issues(), op());
    const QString key = makeDocument(i, {{"C1", {{"sl", 1200}}}, {"C2", {{"sl", 500}}}, {"C2", {{"sl", 501}}}}, boxes("P01", ""));
    EXPECT_EQ(i.checkPost(key, boxes("P01", "")), (QStringList{"库存不足,是否要过帐?", "库存不足,是否要过帐?"}));
    DocumentService r(con(), receipts(), op());
    const QString receipt = makeDocument(r, {{"C2", {{"sl", 30}}}, {"C2", {{"sl", 40}}}}, boxes());
    post(r, receipt, boxes());
    con().execRaw("UPDATE material SET quantity=35 WHERE id='C2'");
    EXPECT_EQ(r.checkReverse(receipt), QStringList{"库存不足,是否要冲数?"});
    // A scrap moves no stock: its reversal asks nothing, whatever the stock.
    DocumentService sc(con(), scraps(), op());
    const QString scrap = makeDocument(sc, {{"C2", {{"sl", 400}}}}, boxes());
    post(sc, scrap, boxes());
    EXPECT_TRUE(sc.checkReverse(scrap).isEmpty());
}

// New documents: the issue's status and the others' warehouse, the assembly mark on the first
// line; the receipt's code entry takes a moulded material's figures, the issue's does not.
TEST_F(OutsourcingTest, NewDocumentsAndCodeEntry) {
    struct Case {
        const documents::Family* family;
        const char* status;
        const char* warehouse;
        double sl_j, sl_s;
    };
    for (const Case& c : {Case{&issues(), "正常领料", "", 0, 10}, Case{&receipts(), "", "半成品仓", 8, 5},
                          Case{&scraps(), "", "半成品仓", 0, 10}}) {
        SCOPED_TRACE(c.family->typeCode.toStdString());
        DocumentService s(con(), *c.family, op());
        const QString key = s.create(QDate(2026, 3, 14), true);
        EXPECT_EQ(s.header(key)->djh, QString::fromUtf8(c.status));
        EXPECT_EQ(s.header(key)->storename, QString::fromUtf8(c.warehouse));
        const QString line = s.lines(key).first().intno;
        EXPECT_EQ(s.lines(key).first().tvunion, "T");
        EXPECT_EQ(s.lines(s.create(QDate(2026, 3, 14), false)).first().tvunion, "");
        s.enterItem(key, line, "M1");
        EXPECT_TRUE(rowHolds(con(), c.family->lineTable, "intno=:k", {{"k", line}},
                             {{"sl_j", c.sl_j}, {"sl_s", c.sl_s}, {"djh", "半成品仓"}, {"dj_n", 0.3}, {"sl", 1}}));
    }
}

// The history copy of a receipt keeps the last line's mark, remark, deduction and payment.
TEST_F(OutsourcingTest, ReceiptHistoryCopy) {
    DocumentService s(con(), receipts(), op());
    const QString source = makeDocument(s, {{"M1", {{"ss", 2}, {"dj_n", 0.3}, {"remark", "旧"}}}, {"C2", {{"sl", 9}}}}, boxes());
    const QString key = s.create(QDate(2026, 3, 14), true);
    const QString last = s.lines(key).first().intno;
    con().exec("UPDATE in_wdetail SET remark='新', deduck=3, pay=4 WHERE intno=:p1", {{"p1", last}});
    EXPECT_EQ(s.copyHistory(key, last, source), 2);
    const auto ls = s.lines(key);
    ASSERT_EQ(ls.size(), 2);
    EXPECT_TRUE(rowHolds(con(), "in_wdetail", "intno=:k", {{"k", ls[0].intno}},
                         {{"sphh", "M1"}, {"sl_j", 8}, {"sl_s", 5}, {"ss", 2}, {"sl", 80}, {"js", 0}, {"dj_n", 0.3}, {"djh", "半成品仓"},
                          {"remark", "新"}, {"tvunion", "T"}, {"deduck", 3}, {"pay", 4}}));
    EXPECT_TRUE(rowHolds(con(), "in_wdetail", "intno=:k", {{"k", ls[1].intno}},
                         {{"sphh", "C2"}, {"sl", 9}, {"remark", ""}, {"tvunion", ""}}));
}

// "配方明细表" of a receipt: what its parts need of each component, with the stock.
TEST_F(OutsourcingTest, ReceiptFormulaBreakdown) {
    DocumentService s(con(), receipts(), op());
    const QString key = makeDocument(s, {{"P1", {{"sl", 10}}}, {"P1", {{"sl", 4}, {"remark", "组合件"}}}}, boxes());
    EXPECT_EQ(production::breakDown(con(), "in_wdetail", key), 2);
    EXPECT_TRUE(rowHolds(con(), "temp.mddetail", "materialid='0000000001'", {},
                         {{"mainid1", key}, {"materialid1", "C1"}, {"quantity", 42}, {"quantity0", 42}, {"quantityd", 3},
                          {"quantitys", 1000}, {"quantity_s", 1042}, {"quantityp", 50}, {"weight", 42.0 / 50},
                          {"weight_s", 1042.0 / 50}, {"storename", "五金仓"}}));
    EXPECT_TRUE(rowHolds(con(), "temp.mddetail", "materialid='0000000002'", {}, {{"quantity", 7}, {"quantity0", 0}}));
}

} // namespace
