#pragma once
// The material requirements of customer orders (table plandetail3, one row per order and
// material key, mainid1 = the order number): the calculation that explodes an order's lines
// through their products' formulas, the statistics step that applies the loss percentage, and
// the purchase-plan step that turns the stock-after column into the shortfall. No widget here;
// the results window and the order windows call these.
//
// Each step runs in one write transaction: an error in the middle rolls the step back and the
// order's rows stay as the previous step left them. Quantities are pieces, weights jin;
// nothing is rounded. Where a row's pieces per jin (quantityp) is 0 its weights are not
// computed and keep their values.
#include "kit/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kit::db {
class Dataset;
}

namespace planning {

// One requirement row as stored.
struct Requirement {
    QString mainid1, materialid, materialid1, materialname, materialspec, unit, storename;
    double quantityd = 0, quantity0 = 0, quantity = 0, quantitys = 0, quantity_s = 0, quantityp = 0;
    double weight = 0, weights = 0, weight_s = 0;
};

class MaterialCalculation {
public:
    explicit MaterialCalculation(kit::db::Connection& con) : con_(con) {}

    // Whole-order calculation of an order that is not posted: the order's previous rows are
    // replaced. Every line's sl becomes js × sl_j; each formula row of the line's product
    // (directions, one level: a semi-finished part is a material like any other) adds
    // sl × its quantity to the order's row of that material, created by the first line that
    // needs it (quantityd is that formula row's quantity). Rows carry the material's code,
    // name, model, unit, warehouse, pieces per jin and stock; a material that does
    // not exist gives a row with only its keys and quantities. Then quantity0 := quantity,
    // quantity_s := quantitys − quantity and the weights. Returns the number of rows.
    int calculate(const QString& orderNo);

    // A posted order keeps its rows: only the stock-after figures and the weights of the rows
    // with pieces per jin are computed again from the stored requirement.
    void recomputePosted(const QString& orderNo);

    // Statistics step (统计): every row of the order starts again from quantity0; then, when
    // applyLoss (the order is not posted), the rows of the warehouse (all rows when it is
    // empty) get the loss percentage: quantity and weight × (loss + 100) / 100, the
    // stock-after figures from them. Running it twice gives the same figures.
    void statistics(const QString& orderNo, double lossPercent, const QString& warehouse, bool applyLoss);

    // Purchase-plan step (采购计划单), on the rows of this order only: quantity_s := the
    // shortfall quantity − quantitys, and the weights of the rows with pieces per jin.
    void purchasePlan(const QString& orderNo);

    // The order's loss percentage (planlist.ullage), kept by the results window's 返回.
    double storedLoss(const QString& orderNo) const;
    void saveLoss(const QString& orderNo, double lossPercent);

    // The rows of an order as stored, in table order.
    QVector<Requirement> rows(const QString& orderNo) const;

    // Points the requirement-row dataset (AQplandetail2) at the order's rows, of one warehouse
    // when it is not empty, and opens it.
    static void openRows(kit::db::Dataset& ds, const QString& orderNo, const QString& warehouse);
    // The same for the rows whose shortfall is positive (after the purchase-plan step).
    static void openShortfall(kit::db::Dataset& ds, const QString& orderNo, const QString& warehouse);

private:
    kit::db::Connection& con_;
};

} // namespace planning
