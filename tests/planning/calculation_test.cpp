// The material calculation of customer orders: the explosion through the formulas against
// figures worked out by hand, the loss percentage step, the purchase plan, posted orders, and
// steps that fail in the middle.
#include "planning_fixture.h"
#include "kit/sys/Errors.h"
#include "planning/Requirements.h"

#include <QRegularExpression>

using planning::MaterialCalculation;
using planning::Requirement;

using fabtest::kOrder;
using fabtest::kOther;

namespace {

class CalculationTest : public fabtest::PlanningTest {
protected:
    void SetUp() override {
        PlanningTest::SetUp();
        addToys();
    }
    MaterialCalculation calc() { return MaterialCalculation(con()); }
    QHash<QString, Requirement> byMaterial(const QString& order) {
        QHash<QString, Requirement> out;
        for (const Requirement& r : calc().rows(order)) out.insert(r.materialid, r);
        return out;
    }
    static QStringList keys(const QVector<Requirement>& rows) {
        QStringList out;
        for (const Requirement& r : rows) out << r.materialid;
        return out;
    }
};

TEST_F(CalculationTest, ExplodesTheLinesThroughTheirFormulas) {
    EXPECT_EQ(calc().calculate(kOrder), 4);
    const QVector<Requirement> rows = calc().rows(kOrder);
    // In the order the lines first need them; the product without formula adds nothing.
    EXPECT_EQ(keys(rows), (QStringList{"0000000001", "0000000002", "0000000003", "0000000099"}));

    // 螺丝: 100 × 2 + 50 × 4 = 400 (the first line's 2 per piece), stock 150, 20 per jin.
    const Requirement& m1 = rows[0];
    EXPECT_EQ(m1.mainid1, kOrder);
    EXPECT_EQ(m1.materialid1, "M-01");
    EXPECT_EQ(m1.materialname, "螺丝");
    EXPECT_EQ(m1.materialspec, "M3");
    EXPECT_EQ(m1.unit, "个");
    EXPECT_EQ(m1.storename, "五金仓");
    EXPECT_DOUBLE_EQ(m1.quantityd, 2);
    EXPECT_DOUBLE_EQ(m1.quantity0, 400);
    EXPECT_DOUBLE_EQ(m1.quantity, 400);
    EXPECT_DOUBLE_EQ(m1.quantitys, 150);
    EXPECT_DOUBLE_EQ(m1.quantity_s, -250);
    EXPECT_DOUBLE_EQ(m1.quantityp, 20);
    EXPECT_DOUBLE_EQ(m1.weight, 20);
    EXPECT_DOUBLE_EQ(m1.weights, 7.5);
    EXPECT_DOUBLE_EQ(m1.weight_s, -12.5);
    // 塑料粒子: 100 × 0.5 = 50, stock 30, 50 per jin.
    const Requirement& m2 = rows[1];
    EXPECT_DOUBLE_EQ(m2.quantityd, 0.5);
    EXPECT_DOUBLE_EQ(m2.quantity, 50);
    EXPECT_DOUBLE_EQ(m2.quantity_s, -20);
    EXPECT_DOUBLE_EQ(m2.weight, 1);
    EXPECT_DOUBLE_EQ(m2.weights, 0.6);
    EXPECT_DOUBLE_EQ(m2.weight_s, -0.4);
    // 手臂 (a semi-finished part, a material like any other): 50 × 3 = 150; no pieces per jin, no weights.
    const Requirement& m3 = rows[2];
    EXPECT_EQ(m3.materialid1, "B-01");
    EXPECT_DOUBLE_EQ(m3.quantityd, 3);
    EXPECT_DOUBLE_EQ(m3.quantity, 150);
    EXPECT_DOUBLE_EQ(m3.quantity_s, 350);
    EXPECT_DOUBLE_EQ(m3.weight, 0);
    EXPECT_DOUBLE_EQ(m3.weights, 0);
    EXPECT_DOUBLE_EQ(m3.weight_s, 0);
    // A formula row whose material is gone: only keys and quantities, stock 0.
    const Requirement& gone = rows[3];
    EXPECT_EQ(gone.materialid1, "");
    EXPECT_EQ(gone.materialname, "");
    EXPECT_EQ(gone.storename, "");
    EXPECT_DOUBLE_EQ(gone.quantity, 50);
    EXPECT_DOUBLE_EQ(gone.quantityd, 1);
    EXPECT_DOUBLE_EQ(gone.quantity_s, -50);
    EXPECT_EQ(str("select mainid from plandetail3 where materialid='0000000099'"), kOrder);

    // The lines' totals follow their cartons; the other order is not touched.
    EXPECT_DOUBLE_EQ(num("select sl from plandetail where intno='0000000001'"), 100);
    EXPECT_DOUBLE_EQ(num("select sl from plandetail where intno='0000000003'"), 12);
    EXPECT_DOUBLE_EQ(num("select sl from plandetail where intno='0000000004'"), 3);
    EXPECT_TRUE(calc().rows(kOther).isEmpty());
}

TEST_F(CalculationTest, LossPercentageStartsAgainFromTheRequirement) {
    calc().calculate(kOrder);
    struct Case {
        double loss;
        double m1, m1w, m1s, m1ws, m2, m2w, m2ws, m3;
    };
    // 5 %: 400 → 420, 21 jin, stock after 150 − 420; 50 → 52.5; 150 → 157.5 without weight.
    const Case cases[] = {{5, 420, 21, -270, -13.5, 52.5, 1.05, -0.45, 157.5},
                          {5, 420, 21, -270, -13.5, 52.5, 1.05, -0.45, 157.5},   // again: the same
                          {0, 400, 20, -250, -12.5, 50, 1, -0.4, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loss);
        calc().statistics(kOrder, c.loss, QString(), true);
        const auto r = byMaterial(kOrder);
        const Requirement& m1 = r["0000000001"];
        EXPECT_DOUBLE_EQ(m1.quantity, c.m1);
        EXPECT_DOUBLE_EQ(m1.quantity0, 400);
        EXPECT_DOUBLE_EQ(m1.weight, c.m1w);
        EXPECT_DOUBLE_EQ(m1.quantity_s, c.m1s);
        EXPECT_DOUBLE_EQ(m1.weights, 7.5);
        EXPECT_DOUBLE_EQ(m1.weight_s, c.m1ws);
        EXPECT_DOUBLE_EQ(r["0000000002"].quantity, c.m2);
        EXPECT_DOUBLE_EQ(r["0000000002"].weight, c.m2w);
        EXPECT_NEAR(r["0000000002"].weight_s, c.m2ws, 1e-12);
        EXPECT_DOUBLE_EQ(r["0000000003"].quantity, c.m3);
        EXPECT_DOUBLE_EQ(r["0000000003"].weight, 0);
    }
    // A posted order shows its requirement before loss.
    calc().statistics(kOrder, 5, QString(), false);
    EXPECT_DOUBLE_EQ(byMaterial(kOrder)["0000000001"].quantity, 400);
    EXPECT_DOUBLE_EQ(byMaterial(kOrder)["0000000001"].quantity_s, -250);
}

TEST_F(CalculationTest, WarehouseFilterTakesTheLossOnItsRowsOnly) {
    calc().calculate(kOrder);
    calc().statistics(kOrder, 10, "五金仓", true);
    const auto r = byMaterial(kOrder);
    EXPECT_DOUBLE_EQ(r["0000000001"].quantity, 440);
    EXPECT_DOUBLE_EQ(r["0000000002"].quantity, 50);
    EXPECT_DOUBLE_EQ(r["0000000003"].quantity, 150);
    // The rows the results window then shows.
    MaterialCalculation::openRows(*dm().AQplandetail2, kOrder, " 五金仓 ");
    EXPECT_EQ(fabtest::columnOf(*dm().AQplandetail2, "materialid1"), QStringList{"M-01"});
    MaterialCalculation::openRows(*dm().AQplandetail2, kOrder, "无此仓库");
    EXPECT_TRUE(dm().AQplandetail2->isEmpty());
    MaterialCalculation::openRows(*dm().AQplandetail2, kOrder, "");
    EXPECT_EQ(fabtest::columnOf(*dm().AQplandetail2, "materialid1"), (QStringList{"M-01", "M-02", "B-01", ""}));
}

TEST_F(CalculationTest, PurchasePlanShowsTheShortfallOfThisOrder) {
    calc().calculate(kOther);
    const QVector<Requirement> other = calc().rows(kOther);
    calc().calculate(kOrder);
    calc().purchasePlan(kOrder);
    const auto r = byMaterial(kOrder);
    EXPECT_DOUBLE_EQ(r["0000000001"].quantity_s, 250);
    EXPECT_DOUBLE_EQ(r["0000000001"].weight, 20);
    EXPECT_DOUBLE_EQ(r["0000000001"].weight_s, 12.5);
    EXPECT_DOUBLE_EQ(r["0000000002"].quantity_s, 20);
    EXPECT_DOUBLE_EQ(r["0000000003"].quantity_s, -350);
    EXPECT_DOUBLE_EQ(r["0000000099"].quantity_s, 50);
    MaterialCalculation::openShortfall(*dm().AQplandetail2, kOrder, QString());
    EXPECT_EQ(fabtest::columnOf(*dm().AQplandetail2, "materialid"), (QStringList{"0000000001", "0000000002", "0000000099"}));
    MaterialCalculation::openShortfall(*dm().AQplandetail2, kOrder, "原料仓");
    EXPECT_EQ(fabtest::columnOf(*dm().AQplandetail2, "materialid1"), QStringList{"M-02"});
    // The other order's rows keep their stock-after figures.
    const QVector<Requirement> otherAfter = calc().rows(kOther);
    ASSERT_EQ(otherAfter.size(), other.size());
    for (int i = 0; i < other.size(); ++i) EXPECT_DOUBLE_EQ(otherAfter[i].quantity_s, other[i].quantity_s);
    // The next statistics step turns the shortfall back into the stock after the requirement.
    calc().statistics(kOrder, 0, QString(), true);
    EXPECT_DOUBLE_EQ(byMaterial(kOrder)["0000000001"].quantity_s, -250);
}

TEST_F(CalculationTest, RecalculationReplacesTheRowsOfThatOrderOnly) {
    calc().calculate(kOther);
    calc().calculate(kOrder);
    con().execRaw("DELETE FROM plandetail WHERE intno='0000000002'");
    con().execRaw("UPDATE plandetail SET js=3 WHERE intno='0000000001'");
    EXPECT_EQ(calc().calculate(kOrder), 2);
    const auto r = byMaterial(kOrder);
    EXPECT_DOUBLE_EQ(r["0000000001"].quantity, 60);
    EXPECT_DOUBLE_EQ(r["0000000002"].quantity, 15);
    EXPECT_FALSE(r.contains("0000000003"));
    EXPECT_EQ(calc().rows(kOther).size(), 2);
    EXPECT_DOUBLE_EQ(byMaterial(kOther)["0000000001"].quantity, 6);
}

TEST_F(CalculationTest, PostedOrderKeepsItsRows) {
    calc().calculate(kOrder);
    calc().statistics(kOrder, 5, QString(), true);
    con().execRaw("UPDATE plandetail3 SET quantity_s=999, weight_s=999");
    con().execRaw("UPDATE material SET quantity=0");
    con().execRaw("DELETE FROM directions");
    calc().recomputePosted(kOrder);
    const auto r = byMaterial(kOrder);
    ASSERT_EQ(r.size(), 4);
    // Figures of the last calculation: the stored requirement against the stock it saw.
    EXPECT_DOUBLE_EQ(r["0000000001"].quantity, 420);
    EXPECT_DOUBLE_EQ(r["0000000001"].quantity0, 400);
    EXPECT_DOUBLE_EQ(r["0000000001"].quantity_s, -270);
    EXPECT_DOUBLE_EQ(r["0000000001"].weight_s, -13.5);
    // Rows without pieces per jin keep their stock-after figure.
    EXPECT_DOUBLE_EQ(r["0000000003"].quantity_s, 999);
}

TEST_F(CalculationTest, AFailureInTheMiddleLeavesThePreviousResults) {
    calc().calculate(kOrder);
    calc().statistics(kOrder, 5, QString(), true);
    const QVector<Requirement> before = calc().rows(kOrder);
    // The database refuses the third row of the next calculation and any change of that material's row.
    con().execRaw("CREATE TEMP TRIGGER refuse_insert BEFORE INSERT ON plandetail3 WHEN NEW.materialid='0000000003' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    con().execRaw("CREATE TEMP TRIGGER refuse_update BEFORE UPDATE ON plandetail3 WHEN NEW.materialid='0000000003' "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    con().execRaw("UPDATE plandetail SET js=20 WHERE intno='0000000001'");

    auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        const QVector<Requirement> now = calc().rows(kOrder);
        ASSERT_EQ(keys(now), keys(before));
        for (int i = 0; i < now.size(); ++i) {
            EXPECT_DOUBLE_EQ(now[i].quantity, before[i].quantity);
            EXPECT_DOUBLE_EQ(now[i].quantity_s, before[i].quantity_s);
            EXPECT_DOUBLE_EQ(now[i].weight, before[i].weight);
        }
    };
    EXPECT_THROW(calc().calculate(kOrder), kit::DatabaseError);
    same("calculation");
    EXPECT_DOUBLE_EQ(num("select sl from plandetail where intno='0000000001'"), 100);   // rolled back too
    EXPECT_THROW(calc().statistics(kOrder, 0, QString(), true), kit::DatabaseError);
    same("statistics");
    EXPECT_THROW(calc().purchasePlan(kOrder), kit::DatabaseError);
    same("purchase plan");
    EXPECT_FALSE(con().inTransaction());
}

TEST_F(CalculationTest, StoredLossOfTheOrder) {
    EXPECT_DOUBLE_EQ(calc().storedLoss(kOrder), 0);
    calc().saveLoss(kOrder, 3.5);
    EXPECT_DOUBLE_EQ(calc().storedLoss(kOrder), 3.5);
    EXPECT_DOUBLE_EQ(calc().storedLoss(kOther), 0);
}

} // namespace
