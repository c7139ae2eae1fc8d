/*
 * Computes and maintains an order's material requirements in plandetail3. calculate rebuilds them
 * in one transaction: it deletes the order's rows, sets each line's sl to js × sl_j, and explodes
 * each line through its product's directions rows. It then sums per material, fills in material
 * details and inserts one row per material. recomputePosted, statistics and purchasePlan rewrite
 * the derived columns of existing rows in place: quantity_s and the weights, which are quantities
 * divided by quantityp. The loss percent is stored on planlist, and rows, openRows and
 * openShortfall read the rows back, the datasets optionally for one warehouse.
 */
#include "planning/Requirements.h"

#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace planning {

namespace {

using kit::db::Params;

Params orderParam(const QString& orderNo) { return {{QStringLiteral("p1"), orderNo}}; }

// The weights of a row from its quantities, where it has pieces per jin.
void weigh(Requirement& r) {
    // With quantityp 0 the weights are left as they are instead of dividing by zero. For example,
    // quantity 300, quantitys 100 and quantity_s −200 with quantityp 50 give weight 6, weights 2
    // and weight_s −4.
    if (r.quantityp == 0) return;
    r.weight = r.quantity / r.quantityp;
    r.weights = r.quantitys / r.quantityp;
    r.weight_s = r.quantity_s / r.quantityp;
}

// Every formula row of every line of the order: the lines in table order, a line's formula
// rows in theirs, each with the line's quantity js × sl_j.
const char* kExplosion =
    "SELECT l.js*l.sl_j, d.materialid, d.quantity FROM plandetail l JOIN directions d ON d.productid=l.spintno "
    "WHERE l.mainintno=:p1 ORDER BY l.rowid, d.rowid";

// Every material row whose intno is used by the order's formula rows, in table order; duplicate
// keys are handled when reading.
const char* kMaterials =
    "SELECT intno, id, name, spec, unit, storename, quantityp, quantity FROM material WHERE intno IN "
    "(SELECT d.materialid FROM plandetail l JOIN directions d ON d.productid=l.spintno WHERE l.mainintno=:p1) "
    "ORDER BY rowid";

// Both mainid and mainid1 receive the order number.
const char* kInsert =
    "INSERT INTO plandetail3 (mainid, mainid1, materialid, materialid1, materialname, materialspec, unit, storename, "
    "quantityd, quantity0, quantity, quantitys, quantity_s, quantityp, weight, weights, weight_s) VALUES "
    "(:mainid, :mainid1, :materialid, :materialid1, :materialname, :materialspec, :unit, :storename, :quantityd, "
    ":quantity0, :quantity, :quantitys, :quantity_s, :quantityp, :weight, :weights, :weight_s)";

} // namespace

int MaterialCalculation::calculate(const QString& orderNo) {
    // Everything up to commit runs in one transaction, so the delete, the sl update and the
    // inserts are committed together.
    kit::db::Transaction tx(con_);
    const Params order = orderParam(orderNo);
    con_.exec(QStringLiteral("DELETE FROM plandetail3 WHERE mainid1=:p1"), order);
    // sl is rewritten as js × sl_j for every line, matching the l.js*l.sl_j the explosion
    // multiplies by.
    con_.exec(QStringLiteral("UPDATE plandetail SET sl=js*sl_j WHERE mainintno=:p1"), order);

    // One row per material key, in the order the lines first need them.
    QVector<Requirement> rows;
    // byMaterial maps a material key to its index in rows, so rows keep the order in which
    // materials are first needed.
    QHash<QString, int> byMaterial;
    {
        QSqlQuery q = con_.exec(QString::fromLatin1(kExplosion), order);
        while (q.next()) {
            const double sl = q.value(0).toDouble();
            const QString material = q.value(1).toString();
            const double perPiece = q.value(2).toDouble();
            auto it = byMaterial.constFind(material);
            if (it != byMaterial.constEnd()) {
                // Lines of 100 and 50 pieces that each need 0.2 of a material give 20, then 30.
                // quantityd stays the per-piece amount of the first formula row.
                rows[*it].quantity += sl * perPiece;
                continue;
            }
            Requirement r;
            r.mainid1 = orderNo;
            r.materialid = material;
            r.quantity = sl * perPiece;
            r.quantityd = perPiece;
            byMaterial.insert(material, rows.size());
            rows.push_back(r);
        }
    }
    {
        // A key held by several material rows reads the first of them.
        QSqlQuery q = con_.exec(QString::fromLatin1(kMaterials), order);
        // done keeps only the first material row per key, so later rows with the same key are
        // skipped.
        QSet<int> done;
        while (q.next()) {
            auto it = byMaterial.constFind(q.value(0).toString());
            if (it == byMaterial.constEnd() || done.contains(*it)) continue;
            done.insert(*it);
            Requirement& r = rows[*it];
            r.materialid1 = q.value(1).toString();
            r.materialname = q.value(2).toString();
            r.materialspec = q.value(3).toString();
            r.unit = q.value(4).toString();
            r.storename = q.value(5).toString();
            r.quantityp = q.value(6).toDouble();
            r.quantitys = q.value(7).toDouble();
        }
    }
    for (Requirement& r : rows) {
        // quantity0 keeps the requirement before loss, and statistics resets quantity to it.
        r.quantity0 = r.quantity;
        // quantitys 100 with quantity 30 gives quantity_s 70.
        r.quantity_s = r.quantitys - r.quantity;
        weigh(r);
        con_.exec(QString::fromLatin1(kInsert),
                  {{QStringLiteral("mainid"), orderNo},
                   {QStringLiteral("mainid1"), orderNo},
                   {QStringLiteral("materialid"), r.materialid},
                   {QStringLiteral("materialid1"), r.materialid1},
                   {QStringLiteral("materialname"), r.materialname},
                   {QStringLiteral("materialspec"), r.materialspec},
                   {QStringLiteral("unit"), r.unit},
                   {QStringLiteral("storename"), r.storename},
                   {QStringLiteral("quantityd"), r.quantityd},
                   {QStringLiteral("quantity0"), r.quantity0},
                   {QStringLiteral("quantity"), r.quantity},
                   {QStringLiteral("quantitys"), r.quantitys},
                   {QStringLiteral("quantity_s"), r.quantity_s},
                   {QStringLiteral("quantityp"), r.quantityp},
                   {QStringLiteral("weight"), r.weight},
                   {QStringLiteral("weights"), r.weights},
                   {QStringLiteral("weight_s"), r.weight_s}});
    }
    tx.commit();
    // The count of material rows inserted; it is 0 when no line of the order has formula rows.
    return rows.size();
}

void MaterialCalculation::recomputePosted(const QString& orderNo) {
    kit::db::Transaction tx(con_);
    // Only rows with quantityp ≠ 0 change, and quantity itself is untouched; other rows keep their
    // stored values.
    con_.exec(QStringLiteral("UPDATE plandetail3 SET quantity_s=quantitys-quantity, weight=quantity/quantityp, "
                             "weights=quantitys/quantityp, weight_s=(quantitys-quantity)/quantityp "
                             "WHERE mainid1=:p1 AND quantityp<>0"),
              orderParam(orderNo));
    tx.commit();
}

void MaterialCalculation::statistics(const QString& orderNo, double lossPercent, const QString& warehouse, bool applyLoss) {
    kit::db::Transaction tx(con_);
    // Every row of the order back to its requirement before loss.
    con_.exec(QStringLiteral("UPDATE plandetail3 SET quantity=quantity0, quantity_s=quantitys-quantity0, "
                             "weight=CASE WHEN quantityp<>0 THEN quantity0/quantityp ELSE weight END, "
                             "weights=CASE WHEN quantityp<>0 THEN quantitys/quantityp ELSE weights END, "
                             "weight_s=CASE WHEN quantityp<>0 THEN (quantitys-quantity0)/quantityp ELSE weight_s END "
                             "WHERE mainid1=:p1"),
              orderParam(orderNo));
    if (applyLoss) {
        // The right-hand sides read the row as the reset left it.
        Params p = orderParam(orderNo);
        // lossPercent 5 gives f 1.05, so quantity0 200 becomes 210 and quantity_s becomes
        // quantitys − 210.
        p.insert(QStringLiteral("f"), (lossPercent + 100) / 100);
        QString sql = QStringLiteral("UPDATE plandetail3 SET quantity=quantity*:f, weight=weight*:f, "
                                     "quantity_s=quantitys-quantity*:f, weight_s=weights-weight*:f WHERE mainid1=:p1");
        const QString w = warehouse.trimmed();
        // A blank warehouse applies the loss to every row of the order. Otherwise only rows of
        // that storename get it, and the rest keep the reset values.
        if (!w.isEmpty()) {
            sql += QStringLiteral(" AND storename=:p2");
            p.insert(QStringLiteral("p2"), w);
        }
        con_.exec(sql, p);
    }
    tx.commit();
}

void MaterialCalculation::purchasePlan(const QString& orderNo) {
    kit::db::Transaction tx(con_);
    // The sign here is the opposite of the other forms: quantity 210 and quantitys 100 give
    // quantity_s 110, where statistics would give −110.
    con_.exec(QStringLiteral("UPDATE plandetail3 SET quantity_s=quantity-quantitys, "
                             "weight=CASE WHEN quantityp<>0 THEN quantity/quantityp ELSE weight END, "
                             "weights=CASE WHEN quantityp<>0 THEN quantitys/quantityp ELSE weights END, "
                             "weight_s=CASE WHEN quantityp<>0 THEN (quantity-quantitys)/quantityp ELSE weight_s END "
                             "WHERE mainid1=:p1"),
              orderParam(orderNo));
    tx.commit();
}

double MaterialCalculation::storedLoss(const QString& orderNo) const {
    // The first planlist row with that intno is read; with no row, the invalid value converts to
    // 0.
    return con_.scalar(QStringLiteral("SELECT ullage FROM planlist WHERE intno=:p1 ORDER BY rowid LIMIT 1"), orderParam(orderNo))
        .toDouble();
}

void MaterialCalculation::saveLoss(const QString& orderNo, double lossPercent) {
    kit::db::Transaction tx(con_);
    // Every planlist row with that intno gets the new loss.
    con_.exec(QStringLiteral("UPDATE planlist SET ullage=:p2 WHERE intno=:p1"),
              {{QStringLiteral("p1"), orderNo}, {QStringLiteral("p2"), lossPercent}});
    tx.commit();
}

QVector<Requirement> MaterialCalculation::rows(const QString& orderNo) const {
    QVector<Requirement> out;
    // The selected column order fixes the indices read below.
    QSqlQuery q = con_.exec(QStringLiteral("SELECT mainid1, materialid, materialid1, materialname, materialspec, unit, "
                                           "storename, quantityd, quantity0, quantity, quantitys, quantity_s, quantityp, "
                                           "weight, weights, weight_s FROM plandetail3 WHERE mainid1=:p1 ORDER BY rowid"),
                            orderParam(orderNo));
    while (q.next()) {
        Requirement r;
        r.mainid1 = q.value(0).toString();
        r.materialid = q.value(1).toString();
        r.materialid1 = q.value(2).toString();
        r.materialname = q.value(3).toString();
        r.materialspec = q.value(4).toString();
        r.unit = q.value(5).toString();
        r.storename = q.value(6).toString();
        r.quantityd = q.value(7).toDouble();
        r.quantity0 = q.value(8).toDouble();
        r.quantity = q.value(9).toDouble();
        r.quantitys = q.value(10).toDouble();
        r.quantity_s = q.value(11).toDouble();
        r.quantityp = q.value(12).toDouble();
        r.weight = q.value(13).toDouble();
        r.weights = q.value(14).toDouble();
        r.weight_s = q.value(15).toDouble();
        out.push_back(r);
    }
    return out;
}

void MaterialCalculation::openRows(kit::db::Dataset& ds, const QString& orderNo, const QString& warehouse) {
    ds.close();
    // The warehouse condition and :p2 are added only for a non-blank warehouse.
    ds.setSql(QStringLiteral("select * from plandetail3 "));
    ds.addSql(QStringLiteral("where (mainid1=:p1)"));
    ds.setParam(QStringLiteral("p1"), orderNo);
    const QString w = warehouse.trimmed();
    if (!w.isEmpty()) {
        ds.addSql(QStringLiteral("and (storename=:p2)"));
        ds.setParam(QStringLiteral("p2"), w);
    }
    ds.open();
}

void MaterialCalculation::openShortfall(kit::db::Dataset& ds, const QString& orderNo, const QString& warehouse) {
    ds.close();
    // Only rows with positive quantity_s are kept; the parameters here are p0 and p1, not
    // openRows' p1 and p2.
    ds.setSql(QStringLiteral("select * from plandetail3 WHERE (Quantity_s>0)"));
    ds.addSql(QStringLiteral("and (mainid1=:p0)"));
    ds.setParam(QStringLiteral("p0"), orderNo);
    const QString w = warehouse.trimmed();
    if (!w.isEmpty()) {
        ds.addSql(QStringLiteral(" and (storename=:p1)"));
        ds.setParam(QStringLiteral("p1"), w);
    }
    ds.open();
}

} // namespace planning
