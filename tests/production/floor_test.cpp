// The production floor's material documents through the document service: material issue,
// material return, semi-finished receipt and scrap, each posted and reversed column by column
// (stock, counters, work-in-progress rows appended or found by each look-up, own-part and
// formula consumption), the reversal after a formula edit, a failure in the middle of a post,
// and the refusals with their texts.
#include "production_fixture.h"

#include "production/WipEffects.h"

using namespace documents;
using fabtest::FloorTest;

namespace {

const Family& issues() { return production::materialIssues(); }
const Family& returns() { return production::materialReturns(); }
const Family& receipts() { return production::semiFinishedIn(); }
const Family& scrap() { return production::semiFinishedScrap(); }

// The columns of one row as "column=value", for reading back every column a post writes.
QStringList row(kit::db::Connection& con, const QString& table, const QString& where, const QStringList& columns,
                const kit::db::Params& p = {}) {
    QSqlQuery q = con.exec(QString("SELECT %1 FROM %2 WHERE %3").arg(columns.join(','), table, where), p);
    QStringList out;
    if (!q.next()) return out;
    for (int i = 0; i < columns.size(); ++i) out << columns[i] + '=' + q.value(i).toString();
    return out;
}

QStringList expected(std::initializer_list<std::pair<const char*, const char*>> cells) {
    QStringList out;
    for (const auto& [c, v] : cells) out << QString::fromUtf8(c) + '=' + QString::fromUtf8(v);
    return out;
}

TEST_F(FloorTest, MaterialIssuePostAndReversal) {
    DocumentService s(con(), issues(), op());
    HeaderInput in = boxes();
    in.extra = {{"bankid", "0000000123"}};
    const QString key = makeDocument(s, {{"C1", 7, 10, 10}, {"C2", 40}}, in);
    EXPECT_TRUE(s.checkPost(key, in).isEmpty());
    s.post(key, in);

    EXPECT_EQ(row(con(), "out_mlist", "intno=:k",
                  {"customerintno", "customerid", "customername", "tel", "persondeal", "billdate", "djh", "remark", "employeename",
                   "storename", "bankid", "hjsl", "hjss", "amount", "deduck", "rest", "pass", "cancel"},
                  {{"k", key}}),
              expected({{"customerintno", "B01"}, {"customerid", "B01"}, {"customername", "注塑车间"}, {"tel", "555"},
                        {"persondeal", "李四"}, {"billdate", "2026-03-14"}, {"djh", "正常领料"}, {"remark", "早班"},
                        {"employeename", "王五"}, {"storename", "五金仓"}, {"bankid", "0000000123"}, {"hjsl", "140"},
                        {"hjss", "10"}, {"amount", "0"}, {"deduck", "0"}, {"rest", "0"}, {"pass", "1"}, {"cancel", "0"}}));
    const QString first = s.lines(key)[0].intno;
    EXPECT_EQ(row(con(), "out_mdetail", "intno=:k",
                  {"mainintno", "spintno", "sphh", "spmc", "spec", "unit", "djh", "sl", "ss", "sl_s", "js", "dj_n", "billdate",
                   "customerintno", "customername", "billtype", "billname", "pass", "cancel"},
                  {{"k", first}}),
              expected({{"mainintno", key.toUtf8().constData()}, {"spintno", "0000000001"}, {"sphh", "C1"}, {"spmc", "塑料粒子"},
                        {"spec", "S"}, {"unit", "个"}, {"djh", "五金仓"}, {"sl", "100"}, {"ss", "10"}, {"sl_s", "10"},
                        {"js", "0"}, {"dj_n", "0.5"}, {"billdate", "2026-03-14"}, {"customerintno", "B01"},
                        {"customername", "注塑车间"}, {"billtype", "04"}, {"billname", "生产领料单"}, {"pass", "1"},
                        {"cancel", "0"}}));
    // Stock out: 100 pieces of 10 jin at 10 pieces per jin, 40 pieces without weight.
    EXPECT_EQ(stock("0000000001"), "900.0|90.0|10.0|0.0|0.0|100.0|100.0");
    EXPECT_EQ(stock("0000000002"), "460.0|0.0|0.0|0.0|0.0|40.0|40.0");
    // The first issue of a material to a department appends its row, marked "比较".
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|100.0|10.0|0.0|0.0|04|比较", "B01|0000000002|40.0|0.0|0.0|0.0|04|比较"}));
    EXPECT_EQ(row(con(), "custtotalb", "spintno='0000000001'",
                  {"intno", "customername", "sphh", "spmc", "unit", "sl_s", "billname", "dj_n", "amount", "mainintno"}),
              expected({{"intno", "0000000001"}, {"customername", "注塑车间"}, {"sphh", "C1"}, {"spmc", "塑料粒子"}, {"unit", "个"},
                        {"sl_s", "10"}, {"billname", "生产领料单"}, {"dj_n", "0"}, {"amount", "0"}, {"mainintno", ""}}));

    // The next issue of that material to that department adds to the same row.
    const QString second = makeDocument(s, {{"C1", 10}}, boxes());
    post(s, second, boxes());
    EXPECT_EQ(wip()[0], "B01|0000000001|110.0|10.0|0.0|0.0|04|比较");

    // The reversal puts the stock back and takes the issue off the row; cancel on header and
    // lines, pass stays; the record of the reversed lines goes.
    EXPECT_EQ(moves(), 4);
    reverse(s, key);
    EXPECT_EQ(stock("0000000001"), "990.0|99.0|10.0|0.0|0.0|10.0|10.0");
    EXPECT_EQ(stock("0000000002"), "500.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|10.0|0.0|0.0|0.0|04|比较", "B01|0000000002|0.0|0.0|0.0|0.0|04|比较"}));
    EXPECT_EQ(str("SELECT pass || cancel FROM out_mlist WHERE intno=:p1", {{"p1", key}}), "11");
    EXPECT_EQ(count("SELECT count(*) FROM out_mdetail WHERE mainintno=:p1 AND cancel=1 AND pass=1", {{"p1", key}}), 2);
    EXPECT_EQ(moves(), 1);
}

// A row appended by a consumption carries another type code: the issue look-up misses it and
// appends a second row; the return (item look-up) changes the oldest of the two.
TEST_F(FloorTest, OneDepartmentAndMaterialOwnTwoRows) {
    DocumentService sc(con(), scrap(), op());
    const QString scrapped = makeDocument(sc, {{"P1", 10}}, boxes("B01", "半成品仓"));
    post(sc, scrapped, boxes("B01", "半成品仓"));
    DocumentService si(con(), issues(), op());
    const QString issue = makeDocument(si, {{"C1", 50, 5, 10}}, boxes());
    post(si, issue, boxes());
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|30.0|0.0|35|", "B01|0000000002|0.0|0.0|5.0|0.0|35|",
                                  "B01|0000000001|50.0|5.0|0.0|0.0|04|比较"}));
    DocumentService sr(con(), returns(), op());
    const HeaderInput back = boxes("B01", "五金仓", "正常退料");
    const QString ret = makeDocument(sr, {{"C1", 4}}, back);
    post(sr, ret, back);
    EXPECT_EQ(wip()[0], "B01|0000000001|-4.0|0.0|30.0|0.0|35|");
    EXPECT_EQ(wip()[2], "B01|0000000001|50.0|5.0|0.0|0.0|04|比较");
    // The issue's reversal goes back to its own row, the return's to the oldest.
    reverse(si, issue);
    reverse(sr, ret);
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|30.0|0.0|35|", "B01|0000000002|0.0|0.0|5.0|0.0|35|",
                                  "B01|0000000001|0.0|0.0|0.0|0.0|04|比较"}));
}

TEST_F(FloorTest, MaterialReturnPostAndReversal) {
    DocumentService si(con(), issues(), op());
    post(si, makeDocument(si, {{"C1", 0, 10, 10}}, boxes()), boxes());
    DocumentService s(con(), returns(), op());
    const HeaderInput in = boxes("B01", "五金仓", "正常退料");
    const QString key = makeDocument(s, {{"C1", 0, 2, 10}, {"C2", 5}}, in);
    EXPECT_TRUE(s.checkPost(key, in).isEmpty());   // a return adds stock: no question
    s.post(key, in);
    EXPECT_EQ(row(con(), "out_mbacklist", "intno=:k", {"djh", "storename", "bankid", "hjsl", "hjss", "pass"}, {{"k", key}}),
              expected({{"djh", "正常退料"}, {"storename", "五金仓"}, {"bankid", ""}, {"hjsl", "25"}, {"hjss", "2"}, {"pass", "1"}}));
    EXPECT_EQ(str("SELECT group_concat(billtype || billname || customerintno, ',') FROM out_mbackdetail WHERE mainintno=:p1",
                  {{"p1", key}}),
              "08生产退料单B01,08生产退料单B01");
    // The issue counters go down, the receipt counters stay.
    EXPECT_EQ(stock("0000000001"), "920.0|92.0|10.0|0.0|0.0|80.0|80.0");
    EXPECT_EQ(stock("0000000002"), "505.0|0.0|0.0|0.0|0.0|-5.0|-5.0");
    // The department never received 螺丝: its WIP stays, no row is appended.
    EXPECT_EQ(wip(), QStringList{"B01|0000000001|80.0|8.0|0.0|0.0|04|比较"});

    // The reversal takes the returned stock out again: a short material asks.
    con().execRaw("UPDATE material SET quantity=3 WHERE id='C2'");
    EXPECT_EQ(s.checkReverse(key), QStringList{"库存不足,是否要冲数?"});
    s.reverse(key);
    EXPECT_EQ(str("SELECT quantity || '|' || quantity_out FROM material WHERE id='C2'"), "-2.0|0.0");
    EXPECT_EQ(stock("0000000001"), "900.0|90.0|10.0|0.0|0.0|100.0|100.0");
    EXPECT_EQ(wip(), QStringList{"B01|0000000001|100.0|10.0|0.0|0.0|04|比较"});
}

// Own part by the assembly mark, formula by the remark, each independent; the reversal after
// the formula changed gives back exactly what the post took.
TEST_F(FloorTest, SemiFinishedReceiptConsumesOwnPartAndFormula) {
    DocumentService s(con(), receipts(), op());
    const HeaderInput in = boxes("B01", "半成品仓");
    const QString key = makeDocument(s,
                                     {{"P1", 1, 2, 50, "", ""},           // 100 pieces of 2 jin: formula only
                                      {"P1", 0, 1, 10, "组合件", "T"},     // own part only
                                      {"P1", 7, 0, 0, " 组合件 ", ""},     // neither: the remark is compared trimmed
                                      {"P1", 2, 0, 0, "组合件A", "T"}},    // both: the remark only begins with the word
                                     in);
    EXPECT_DOUBLE_EQ(s.lines(key)[0].sl, 100);   // ss 2 × 50 pieces per jin, whatever was typed
    EXPECT_TRUE(s.checkPost(key, in).isEmpty());
    s.post(key, in);
    // 300 and 6 jin of 塑料粒子 (3 per piece), 50 and 1 jin of 螺丝 (0.5 per piece) for the first line;
    // the fourth adds 6 and 1; the part's own row 10 + 2 pieces and 1 jin. Appended with the
    // receipt's type code and nothing issued.
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|306.0|6.0|13|", "B01|0000000002|0.0|0.0|51.0|1.0|13|",
                                  "B01|0000000003|0.0|0.0|12.0|1.0|13|"}));
    EXPECT_EQ(row(con(), "custtotalb", "spintno='0000000001'", {"sphh", "spmc", "unit", "sl_s", "billname", "customername"}),
              expected({{"sphh", "C1"}, {"spmc", "塑料粒子"}, {"unit", "个"}, {"sl_s", "10"}, {"billname", "半成品入库单"},
                        {"customername", "注塑车间"}}));
    // Every line's part goes into stock, the receipt counters count it.
    EXPECT_EQ(str("SELECT quantity || '|' || quantity_in || '|' || quantityn_in || '|' || quantity_out FROM material WHERE id='P1'"),
              "139.0|119.0|119.0|0.0");
    EXPECT_DOUBLE_EQ(num("SELECT quantityp FROM material WHERE id='P1'"), 26);
    EXPECT_DOUBLE_EQ(num("SELECT weight FROM material WHERE id='P1'"), 139.0 / 26);

    // The formula changes after the post; the reversal still gives back what the post took.
    con().execRaw("UPDATE mdirections SET quantity=5 WHERE materialid='0000000001'");
    con().execRaw("DELETE FROM mdirections WHERE materialid='0000000002'");
    EXPECT_TRUE(s.checkReverse(key).isEmpty());
    s.reverse(key);
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|0.0|0.0|13|", "B01|0000000002|0.0|0.0|0.0|0.0|13|",
                                  "B01|0000000003|0.0|0.0|0.0|0.0|13|"}));
    EXPECT_EQ(str("SELECT quantity || '|' || quantity_in || '|' || quantityn_in FROM material WHERE id='P1'"), "20.0|0.0|0.0");
    EXPECT_EQ(moves(), 0);
}

TEST_F(FloorTest, SemiFinishedReceiptReversalAsksWhenStockIsShort) {
    DocumentService s(con(), receipts(), op());
    const HeaderInput in = boxes("B01", "半成品仓");
    const QString key = makeDocument(s, {{"P1", 30}, {"P1", 40}}, in);
    post(s, key, in);
    con().execRaw("UPDATE material SET quantity=35 WHERE id='P1'");
    EXPECT_EQ(s.checkReverse(key), QStringList{"库存不足,是否要冲数?"});   // 35 < 40 only
    s.reverse(key);
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='P1'"), -35);
}

// A formula listing one component twice consumes it twice.
TEST_F(FloorTest, FormulaRowsConsumeOneByOne) {
    formulaRow("0000000003", "0000000001", "C1", "塑料粒子", 1, 10);
    DocumentService s(con(), receipts(), op());
    const HeaderInput in = boxes("B01", "半成品仓");
    post(s, makeDocument(s, {{"P1", 10, 1}}, in), in);
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|40.0|4.0|13|", "B01|0000000002|0.0|0.0|5.0|0.5|13|"}));
}

TEST_F(FloorTest, SemiFinishedScrapConsumesWithoutStock) {
    DocumentService s(con(), scrap(), op());
    const HeaderInput in = boxes("B01", "半成品仓");
    const QString before = stock("0000000003");
    const QString key = makeDocument(s, {{"P1", 10}}, in);
    EXPECT_TRUE(s.checkPost(key, in).isEmpty());
    s.post(key, in);
    EXPECT_EQ(stock("0000000003"), before);
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|30.0|0.0|35|", "B01|0000000002|0.0|0.0|5.0|0.0|35|"}));
    EXPECT_EQ(str("SELECT group_concat(billname, ',') FROM custtotalb"), "半成品报废单,半成品报废单");
    EXPECT_EQ(str("SELECT billtype || billname || pass FROM bh_bdetail WHERE mainintno=:p1", {{"p1", key}}), "35半成品报废单1");
    // Whatever the part's stock, the reversal asks nothing and moves no stock.
    con().execRaw("UPDATE material SET quantity=0 WHERE id='P1'");
    EXPECT_TRUE(s.checkReverse(key).isEmpty());
    s.reverse(key);
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='P1'"), 0);
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|0.0|0.0|35|", "B01|0000000002|0.0|0.0|0.0|0.0|35|"}));
}

// A failure in the middle of a post (the second component's row cannot be written) leaves the
// file as it was: no stock, no WIP, no mark, no record.
TEST_F(FloorTest, FailureInTheMiddleOfAPostLeavesNothing) {
    DocumentService s(con(), receipts(), op());
    const HeaderInput in = boxes("B01", "半成品仓");
    const QString key = makeDocument(s, {{"P1", 10, 1}}, in);
    con().execRaw("CREATE TRIGGER fail_second AFTER INSERT ON custtotalb WHEN NEW.spintno='0000000002' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString before = fingerprint();
    EXPECT_THROW(s.post(key, in), kit::Error);
    EXPECT_EQ(fingerprint(), before);
    con().execRaw("DROP TRIGGER fail_second");
    s.post(key, in);
    EXPECT_EQ(wip().size(), 2);
}

// The refusals of post and reversal, each before anything is written.
TEST_F(FloorTest, RefusalsOfPostAndReversal) {
    for (const Family* f : {&issues(), &returns(), &receipts(), &scrap()}) {
        SCOPED_TRACE(f->typeCode.toStdString());
        DocumentService s(con(), *f, op());
        const QString key = makeDocument(s, {{"C1", 1}}, boxes());
        const QString before = fingerprint();
        struct Case {
            HeaderInput in;
            const char* text;
        };
        HeaderInput noStatus = boxes(), noDepartment = boxes(), noWarehouse = boxes(), unknown = boxes("B09");
        noStatus.status = " ";
        noDepartment.partnerCode.clear();
        noWarehouse.warehouse.clear();
        for (const Case& c : {Case{noDepartment, "没有选取部门,不能过帐！"}, Case{noWarehouse, "没有选取仓库名,不能过帐！"},
                              Case{noStatus, "没有选取领料状态,不能过帐！"}, Case{unknown, "查无此部门,不能过帐！"}}) {
            EXPECT_EQ(refusal([&] { s.post(key, c.in); }), QString::fromUtf8(c.text));
            EXPECT_EQ(fingerprint(), before);
        }
        post(s, key, boxes());
        EXPECT_EQ(refusal([&] { s.post(key, boxes()); }), "该单据已过帐,不能再过帐！");
        con().execRaw("UPDATE branch SET id='B01X' WHERE id='B01'");
        EXPECT_EQ(refusal([&] { s.reverse(key); }), "查无此部门号,不能冲数！");
        con().execRaw("UPDATE branch SET id='B01' WHERE id='B01X'");
        reverse(s, key);
        EXPECT_EQ(refusal([&] { s.checkReverse(key); }), "该单据已冲数,不能再冲数！");
        EXPECT_EQ(refusal([&] { s.reverse(key); }), "该单据已冲数,不能再冲数！");
    }
}

TEST_F(FloorTest, IssueAsksOncePerShortLine) {
    DocumentService s(con(), issues(), op());
    const QString key = makeDocument(s, {{"C1", 1200}, {"C2", 500}, {"C2", 501}}, boxes());
    EXPECT_EQ(s.checkPost(key, boxes()), (QStringList{"库存不足,是否要过帐?", "库存不足,是否要过帐?"}));
    s.post(key, boxes());
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material WHERE id='C1'"), -200);
}

// New documents: the family's status preset, the warehouse preset of the semi-finished ones,
// the assembly mark on the first line in assembly mode.
TEST_F(FloorTest, NewDocumentsStartWithTheirPresets) {
    struct Case {
        const Family* family;
        const char* status;
        const char* warehouse;
    };
    for (const Case& c : {Case{&issues(), "正常领料", ""}, Case{&returns(), "正常退料", ""}, Case{&receipts(), "正常领料", "半成品仓"},
                          Case{&scrap(), "正常领料", "半成品仓"}}) {
        DocumentService s(con(), *c.family, op());
        const QString key = s.create(QDate(2026, 3, 14), true);
        EXPECT_EQ(s.header(key)->djh, QString::fromUtf8(c.status));
        EXPECT_EQ(s.header(key)->storename, QString::fromUtf8(c.warehouse));
        EXPECT_EQ(s.lines(key).first().tvunion, "T");
        EXPECT_EQ(s.lines(s.create(QDate(2026, 3, 14), false)).first().tvunion, "");
    }
}

// The history copy of a semi-finished receipt: the first source line into the last line,
// which keeps its remark and mark; the others appended without mark; no price, remark or mark.
TEST_F(FloorTest, HistoryCopyKeepsTheLastLinesMark) {
    DocumentService s(con(), receipts(), op());
    const QString source = makeDocument(s, {{"P1", 5, 1, 5, "旧", "T"}, {"C1", 9, 0, 0, "旧", "T"}}, boxes("B01", "半成品仓"));
    const QString key = s.create(QDate(2026, 3, 14), true);
    const QString last = s.lines(key).first().intno;
    con().exec("UPDATE in_bdetail SET remark='新' WHERE intno=:p1", {{"p1", last}});
    EXPECT_EQ(s.copyHistory(key, last, source), 2);
    const QVector<Line> ls = s.lines(key);
    ASSERT_EQ(ls.size(), 2);
    EXPECT_EQ(QStringList({ls[0].sphh, ls[0].remark, ls[0].tvunion, QString::number(ls[0].sl), QString::number(ls[0].ss),
                           QString::number(ls[0].dj_n)}),
              QStringList({"P1", "新", "T", "5", "1", "0"}));
    EXPECT_EQ(QStringList({ls[1].sphh, ls[1].remark, ls[1].tvunion, ls[1].djh}), QStringList({"C1", "", "", "五金仓"}));
    EXPECT_EQ(refusal([&] { s.copyHistory(key, ls[1].intno, "0000009999"); }), "查无该历史单号！");
}

// The consumption rule as the finished goods will use it: weight by the formula row's pieces per
// jin, and a consumption taken back (rework) that appends nothing.
TEST_F(FloorTest, ConsumptionByPiecesPerJinAndTakenBack) {
    Family f = receipts();
    production::Consumption byJin;
    byJin.ownPart = false;
    byJin.weight = production::Consumption::Weight::PiecesPerJin;
    f.effects = {std::make_shared<production::WipConsumption>(byJin)};
    DocumentService s(con(), f, op());
    const HeaderInput in = boxes("B01", "半成品仓");
    post(s, makeDocument(s, {{"P1", 100, 7, 0, "", "T"}}, in), in);
    // 300 pieces of 塑料粒子 at 10 per jin; 螺丝 has no pieces per jin.
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|300.0|30.0|13|", "B01|0000000002|0.0|0.0|50.0|0.0|13|"}));

    production::Consumption back;
    back.sign = -1;
    back.append = false;
    f.effects = {std::make_shared<production::WipConsumption>(back)};
    DocumentService r(con(), f, op());
    post(r, makeDocument(r, {{"P1", 10, 1, 0, "", "T"}}, in), in);
    EXPECT_EQ(wip(), (QStringList{"B01|0000000001|0.0|0.0|270.0|27.0|13|", "B01|0000000002|0.0|0.0|45.0|-0.5|13|"}));
}

} // namespace
