// The material calculation of customer orders: the explosion through the formulas against
// figures worked out by hand, the loss percentage step, the purchase plan, posted orders, and
// steps that fail in the middle.
#include "planning_fixture.h"
#include "storedrow.h"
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
    // The figures stored in the order's row of each material key.
    void expectRows(const QString& order, const QVector<std::pair<QString, fabtest::StoredColumns>>& rows) {
        for (const auto& [material, columns] : rows)
            EXPECT_TRUE(fabtest::rowHolds(con(), "plandetail3", "mainid1=:o AND materialid=:m", {{"o", order}, {"m", material}},
                                          columns));
    }
    static QStringList keys(const QVector<Requirement>& rows) {
        QStringList out;
        for (const Requirement& r : rows) out << r.materialid;
        return out;
    }
};

TEST_F(CalculationTest, ExplodesTheLinesThroughTheirFormulas) {
    EXPECT_EQ(calc().calculate(kOrder), 4);
    // In the order the lines first need them; the product without formula adds nothing.
    EXPECT_EQ(keys(calc().rows(kOrder)), (QStringList{"0000000001", "0000000002", "0000000003", "0000000099"}));

    expectRows(kOrder, {
        // 螺丝: 100 × 2 + 50 × 4 = 400 (the first line's 2 per piece), stock 150, 20 per jin.
        {"0000000001", {{"mainid", kOrder}, {"mainid1", kOrder}, {"materialid1", "M-01"}, {"materialname", "螺丝"},
                        {"materialspec", "M3"}, {"unit", "个"}, {"storename", "五金仓"}, {"quantityd", 2},
                        {"quantity0", 400}, {"quantity", 400}, {"quantitys", 150}, {"quantity_s", -250},
                        {"quantityp", 20}, {"weight", 20}, {"weights", 7.5}, {"weight_s", -12.5}}},
        // 塑料粒子: 100 × 0.5 = 50, stock 30, 50 per jin.
        {"0000000002", {{"mainid", kOrder}, {"mainid1", kOrder}, {"materialid1", "M-02"}, {"materialname", "塑料粒子"},
                        {"materialspec", "PP"}, {"unit", "斤"}, {"storename", "原料仓"}, {"quantityd", 0.5},
                        {"quantity0", 50}, {"quantity", 50}, {"quantitys", 30}, {"quantity_s", -20},
                        {"quantityp", 50}, {"weight", 1}, {"weights", 0.6}, {"weight_s", -0.4}}},
        // 手臂 (a semi-finished part, a material like any other): 50 × 3 = 150; no pieces per jin, no weights.
        {"0000000003", {{"mainid", kOrder}, {"mainid1", kOrder}, {"materialid1", "B-01"}, {"materialname", "手臂"},
                        {"materialspec", ""}, {"unit", "只"}, {"storename", "半成品仓"}, {"quantityd", 3},
                        {"quantity0", 150}, {"quantity", 150}, {"quantitys", 500}, {"quantity_s", 350},
                        {"quantityp", 0}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
        // A formula row whose material is gone: only keys and quantities, stock 0.
        {"0000000099", {{"mainid", kOrder}, {"mainid1", kOrder}, {"materialid1", ""}, {"materialname", ""},
                        {"materialspec", ""}, {"unit", ""}, {"storename", ""}, {"quantityd", 1},
                        {"quantity0", 50}, {"quantity", 50}, {"quantitys", 0}, {"quantity_s", -50},
                        {"quantityp", 0}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
    });

    // The lines' totals follow their cartons; the other order is not touched.
    EXPECT_DOUBLE_EQ(num("select sl from plandetail where intno='0000000001'"), 100);
    EXPECT_DOUBLE_EQ(num("select sl from plandetail where intno='0000000003'"), 12);
    EXPECT_DOUBLE_EQ(num("select sl from plandetail where intno='0000000004'"), 3);
    EXPECT_TRUE(calc().rows(kOther).isEmpty());
}

TEST_F(CalculationTest, LossPercentageStartsAgainFromTheRequirement) {
    calc().calculate(kOrder);
    using Rows = QVector<std::pair<QString, fabtest::StoredColumns>>;
    // 5 %: 螺丝 400 → 420, 21 jin, stock after 150 − 420 and 7.5 − 21 jin; 塑料粒子 50 → 52.5,
    // 1.05 jin, 0.6 − 1.05 jin after; 手臂 150 → 157.5 without weights; the material that is
    // gone 50 → 52.5.
    const Rows withLoss = {
        {"0000000001", {{"quantity", 420}, {"quantity0", 400}, {"quantity_s", -270}, {"weight", 21}, {"weights", 7.5}, {"weight_s", -13.5}}},
        {"0000000002", {{"quantity", 52.5}, {"quantity0", 50}, {"quantity_s", -22.5}, {"weight", 1.05}, {"weights", 0.6}, {"weight_s", -0.45}}},
        {"0000000003", {{"quantity", 157.5}, {"quantity0", 150}, {"quantity_s", 342.5}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
        {"0000000099", {{"quantity", 52.5}, {"quantity0", 50}, {"quantity_s", -52.5}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
    };
    const Rows withoutLoss = {
        {"0000000001", {{"quantity", 400}, {"quantity0", 400}, {"quantity_s", -250}, {"weight", 20}, {"weights", 7.5}, {"weight_s", -12.5}}},
        {"0000000002", {{"quantity", 50}, {"quantity0", 50}, {"quantity_s", -20}, {"weight", 1}, {"weights", 0.6}, {"weight_s", -0.4}}},
        {"0000000003", {{"quantity", 150}, {"quantity0", 150}, {"quantity_s", 350}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
        {"0000000099", {{"quantity", 50}, {"quantity0", 50}, {"quantity_s", -50}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
    };
    const std::pair<double, const Rows*> cases[] = {{5, &withLoss}, {5, &withLoss} /* again: the same */, {0, &withoutLoss}};
    for (const auto& [loss, rows] : cases) {
        SCOPED_TRACE(loss);
        calc().statistics(kOrder, loss, QString(), true);
        expectRows(kOrder, *rows);
    }
    // A posted order shows its requirement before loss.
    calc().statistics(kOrder, 5, QString(), true);
    calc().statistics(kOrder, 5, QString(), false);
    expectRows(kOrder, withoutLoss);
}

TEST_F(CalculationTest, WarehouseFilterTakesTheLossOnItsRowsOnly) {
    calc().calculate(kOrder);
    calc().statistics(kOrder, 10, "五金仓", true);
    // 螺丝 400 × 1.1 = 440, 22 jin; the rows of the other warehouses keep their requirement.
    expectRows(kOrder, {
        {"0000000001", {{"quantity", 440}, {"quantity_s", -290}, {"weight", 22}, {"weight_s", -14.5}}},
        {"0000000002", {{"quantity", 50}, {"quantity_s", -20}, {"weight", 1}, {"weight_s", -0.4}}},
        {"0000000003", {{"quantity", 150}, {"quantity_s", 350}}},
    });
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
    // The requirement less the stock: 400 − 150, 50 − 30, 150 − 500, 50 − 0.
    expectRows(kOrder, {
        {"0000000001", {{"quantity", 400}, {"quantity_s", 250}, {"weight", 20}, {"weights", 7.5}, {"weight_s", 12.5}}},
        {"0000000002", {{"quantity", 50}, {"quantity_s", 20}, {"weight", 1}, {"weights", 0.6}, {"weight_s", 0.4}}},
        {"0000000003", {{"quantity", 150}, {"quantity_s", -350}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
        {"0000000099", {{"quantity", 50}, {"quantity_s", 50}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
    });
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

TEST_F(CalculationTest, PurchasePlanAfterALossBuysTheRequirementWithItsLoss) {
    calc().calculate(kOrder);
    calc().statistics(kOrder, 5, QString(), true);
    calc().purchasePlan(kOrder);
    // The requirement with 5 % loss less the stock:
    //   螺丝 400 × 1.05 = 420, 420 − 150 = 270; 20 per jin: 21, 7.5 and 270 / 20 = 13.5 jin.
    //   塑料粒子 50 × 1.05 = 52.5, 52.5 − 30 = 22.5; 50 per jin: 1.05, 0.6 and 22.5 / 50 = 0.45 jin.
    //   手臂 150 × 1.05 = 157.5, 157.5 − 500 = −342.5; no weights.
    //   the material that is gone: 50 × 1.05 = 52.5 with no stock, 52.5.
    expectRows(kOrder, {
        {"0000000001", {{"quantity0", 400}, {"quantity", 420}, {"quantity_s", 270}, {"weight", 21}, {"weights", 7.5}, {"weight_s", 13.5}}},
        {"0000000002", {{"quantity0", 50}, {"quantity", 52.5}, {"quantity_s", 22.5}, {"weight", 1.05}, {"weights", 0.6}, {"weight_s", 0.45}}},
        {"0000000003", {{"quantity0", 150}, {"quantity", 157.5}, {"quantity_s", -342.5}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
        {"0000000099", {{"quantity0", 50}, {"quantity", 52.5}, {"quantity_s", 52.5}, {"weight", 0}, {"weights", 0}, {"weight_s", 0}}},
    });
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
    ASSERT_EQ(calc().rows(kOrder).size(), 4);
    // Figures of the last calculation: the stored requirement against the stock it saw. Rows
    // without pieces per jin keep their stock-after figures.
    expectRows(kOrder, {
        {"0000000001", {{"quantity", 420}, {"quantity0", 400}, {"quantitys", 150}, {"quantity_s", -270}, {"weight", 21},
                        {"weights", 7.5}, {"weight_s", -13.5}}},
        {"0000000002", {{"quantity", 52.5}, {"quantity0", 50}, {"quantitys", 30}, {"quantity_s", -22.5}, {"weight", 1.05},
                        {"weights", 0.6}, {"weight_s", -0.45}}},
        {"0000000003", {{"quantity", 157.5}, {"quantity0", 150}, {"quantity_s", 999}, {"weight_s", 999}}},
    });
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
