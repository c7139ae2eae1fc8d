// The formula breakdown of a semi-finished document into mddetail against hand-worked figures,
// two connections breaking down at once, and the calculation-order fill of a material issue.
#include "production_fixture.h"

#include "app/Database.h"
#include "production/Breakdown.h"
#include "production/CalculationFill.h"

using namespace documents;
using fabtest::FloorTest;

namespace {

QStringList requirementRows(kit::db::Connection& con, const QString& document) {
    QStringList out;
    QSqlQuery q = con.exec("SELECT mainid || '|' || mainid1 || '|' || materialid || '|' || materialid1 || '|' || materialname || '|' || "
                           "materialspec || '|' || unit || '|' || storename || '|' || quantityd || '|' || quantity || '|' || "
                           "quantity0 || '|' || quantitys || '|' || quantity_s || '|' || quantityp || '|' || weight || '|' || "
                           "weights || '|' || weight_s FROM mddetail WHERE mainid1=:p1 ORDER BY rowid",
                           {{"p1", document}});
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Two lines of the part (120 pieces) and a line of a material without formula: one row per
// component, the summed quantity and the first line's per-piece quantity; a component without
// pieces per jin gets no quantity after, no copy and no weights. The weight after the receipt
// is the quantity after it (1,000 + 360) divided by the pieces per jin.
TEST_F(FloorTest, BreakdownAgainstHandWorkedFigures) {
    DocumentService s(con(), production::semiFinishedIn(), op());
    const QString key = makeDocument(s, {{"P1", 100}, {"P1", 20}, {"C1", 5}}, boxes("B01", "半成品仓"));
    EXPECT_EQ(production::breakDown(con(), "in_bdetail", key), 2);
    const QString k = key + '|' + key + '|';
    EXPECT_EQ(requirementRows(con(), key),
              (QStringList{k + "0000000001|C1|塑料粒子|S|个|五金仓|3.0|360.0|360.0|1000.0|1360.0|10.0|36.0|100.0|136.0",
                           k + "0000000002|C2|螺丝|S|个|五金仓|0.5|60.0|0.0|500.0|0.0|0.0|0.0|0.0|0.0"}));

    // A breakdown of another document empties the table first.
    const QString other = makeDocument(s, {{"P1", 1}}, boxes("B01", "半成品仓"));
    EXPECT_EQ(production::breakDown(con(), "in_bdetail", other), 2);
    EXPECT_TRUE(requirementRows(con(), key).isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM mddetail"), 2);
    // The rows are this connection's: the file's own table stays empty.
    EXPECT_EQ(count("SELECT count(*) FROM main.mddetail"), 0);
}

TEST_F(FloorTest, TwoConnectionsBreakDownAtOnceAndKeepTheirRows) {
    DocumentService s(con(), production::semiFinishedScrap(), op());
    const QString mine = makeDocument(s, {{"P1", 10}}, boxes("B01", "半成品仓"));
    const QString theirs = makeDocument(s, {{"P1", 4}}, boxes("B01", "半成品仓"));
    kit::db::Connection other;
    other.open(app::databasePath());
    EXPECT_EQ(production::breakDown(con(), "bh_bdetail", mine), 2);
    EXPECT_EQ(production::breakDown(other, "bh_bdetail", theirs), 2);
    EXPECT_EQ(con().scalar("SELECT group_concat(quantity, ',') FROM mddetail").toString(), "30.0,5.0");
    EXPECT_EQ(other.scalar("SELECT group_concat(quantity, ',') FROM mddetail").toString(), "12.0,2.0");
    other.close();
}

class FillTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        auto row = [&](const char* order, const char* store, const char* material, const char* code, const char* name, double qp,
                       double weight, double quantity) {
            con().exec("INSERT INTO plandetail3 (mainid1, storename, materialid, materialid1, materialname, materialspec, unit, "
                       "quantityp, weight, quantity) VALUES (:p1, :p2, :p3, :p4, :p5, 'S2', '包', :p6, :p7, :p8)",
                       {{"p1", order}, {"p2", QString::fromUtf8(store)}, {"p3", material}, {"p4", code},
                        {"p5", QString::fromUtf8(name)}, {"p6", qp}, {"p7", weight}, {"p8", quantity}});
        };
        row("0000000123", "五金仓", "0000000001", "C1", "塑料粒子", 10, 12, 120);
        row("0000000123", "原料仓", "0000000009", "X9", "胶水", 0, 0, 9);
        row("0000000123", "五金仓", "0000000002", "C2", "螺丝", 0, 0, 30);
        row("0000000124", "五金仓", "0000000002", "C2", "螺丝", 0, 0, 7);
    }
    QStringList lines(DocumentService& s, const QString& key) {
        QStringList out;
        for (const Line& l : s.lines(key))
            out << QStringList{l.spintno, l.sphh, l.spmc, l.spec, l.unit, l.djh, QString::number(l.sl_s), QString::number(l.ss),
                               QString::number(l.sl), QString::number(l.js), l.remark, l.tvunion}
                       .join('|');
        return out;
    }
};

TEST_F(FillTest, RowsOfTheWarehouseOverwriteTheLastLineAndAppend) {
    EXPECT_EQ(production::paddedOrderNumber(" 123 "), "0000000123");
    EXPECT_EQ(production::paddedOrderNumber("123456789012"), "3456789012");
    DocumentService s(con(), production::materialIssues(), op());
    const QString key = makeDocument(s, {{"C2", 5, 0, 0, "留", ""}, {"P1", 1, 0, 0, "旧", "T"}}, boxes());
    const QString last = s.lines(key).last().intno;
    EXPECT_EQ(production::fillFromCalculation(s, key, last, "123", " 五金仓 "), 2);
    const QString c1 = "0000000001|C1|塑料粒子|S2|包|五金仓|10|12|120|0";
    const QString c2 = "0000000002|C2|螺丝|S2|包|五金仓|0|0|30|0";
    EXPECT_EQ(lines(s, key), (QStringList{"0000000002|C2|螺丝|S|个|五金仓|0|0|5|0|留|", c1 + "|旧|T", c2 + "||"}));
    // Filling again overwrites the new last line and appends again: nothing merges.
    EXPECT_EQ(production::fillFromCalculation(s, key, s.lines(key).last().intno, "0000000123", "五金仓"), 2);
    EXPECT_EQ(lines(s, key).mid(2), (QStringList{c1 + "||", c2 + "||"}));
}

TEST_F(FillTest, Refusals) {
    DocumentService s(con(), production::materialIssues(), op());
    const QString key = makeDocument(s, {{"C2", 5}}, boxes());
    const QString last = s.lines(key).last().intno;
    const QString before = fingerprint();
    EXPECT_EQ(refusal([&] { production::fillFromCalculation(s, key, last, "123", " "); }),
              "没有选取仓库名,不能取算料单内容！");
    EXPECT_EQ(refusal([&] { production::fillFromCalculation(s, key, last, "999", "五金仓"); }), "查无该算料定单号！");
    EXPECT_EQ(refusal([&] { production::fillFromCalculation(s, key, last, "124", "原料仓"); }), "查无该算料定单号！");
    EXPECT_EQ(refusal([&] { production::fillFromCalculation(s, key, QString(), "123", "五金仓"); }),
              "明细表中的没有记录,请先按新增！");
    EXPECT_EQ(fingerprint(), before);
}

} // namespace
