/*
 * Applies the material and product stock rules to stored rows. moveMaterial computes the new
 * figures in memory. moveMaterialRow reads the first material row with that intno, passes its
 * figures through moveMaterial, and writes the three figures back together with the counter pair
 * chosen by CounterPair. moveProductRow moves a product with a single UPDATE. The two stock
 * readers answer the first row's figure, or nullopt when there is no row.
 */
#include "documents/engine/StockMovement.h"

namespace documents {

MaterialStock moveMaterial(const MaterialStock& before, int d, double ss, double sl_s, double sl) {
    MaterialStock after = before;
    // Example: quantity 100, weight 10 and quantityp 10, moved with d=+1, ss=5, sl_s=12 and sl=60,
    // give weight 15 and quantityp (100+60)/15 ≈ 10.667. Quantity becomes 160, and the weight is
    // then 160/10.667 = 15. A weight that falls to 0 leaves quantityp as it was.
    const double weight = before.weight + d * ss;
    if (weight != 0) after.quantityp = (before.quantityp * before.weight + d * ss * sl_s) / weight;
    after.quantity = before.quantity + d * sl;
    // The weight comes from the new quantity and quantityp, not from the line's ss. When quantityp
    // is 0, the weight copied from before is kept.
    if (after.quantityp != 0) after.weight = after.quantity / after.quantityp;
    return after;
}

bool moveMaterialRow(Statements& sql, const QString& spintno, int d, CounterPair pair, double counterChange,
                     double ss, double sl_s, double sl) {
    // Found and written by statements bound by position: a post runs them for every line.
    kit::db::Statement& q = sql.prepared(QStringLiteral("SELECT rowid, quantity, weight, quantityp FROM material WHERE intno=?1 "
                                                        "ORDER BY rowid LIMIT 1"));
    q.bindText(0, spintno);
    if (!q.step()) {
        q.reset();
        return false;
    }
    // The values are read before reset, because reset discards the current row.
    const qint64 rowid = q.int64(0);
    const MaterialStock after = moveMaterial({q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()}, d, ss, sl_s, sl);
    q.reset();
    kit::db::Statement& u = sql.prepared(pair == CounterPair::In
        ? QStringLiteral("UPDATE material SET quantity=?1, weight=?2, quantityp=?3, quantity_in=quantity_in+?4, "
                         "quantityn_in=quantityn_in+?4 WHERE rowid=?5")
        : QStringLiteral("UPDATE material SET quantity=?1, weight=?2, quantityp=?3, quantity_out=quantity_out+?4, "
                         "quantityn_out=quantityn_out+?4 WHERE rowid=?5"));
    u.bindDouble(0, after.quantity);
    u.bindDouble(1, after.weight);
    u.bindDouble(2, after.quantityp);
    // Both counters of the pair share ?4, so they always move by the same amount.
    u.bindDouble(3, counterChange);
    u.bindInt64(4, rowid);
    u.run();
    return true;
}

bool moveProductRow(Statements& sql, const QString& spintno, double change, CounterPair pair, double counterChange) {
    // The first product of that intno, found and moved by one statement.
    kit::db::Statement& u = sql.prepared(pair == CounterPair::In
        ? QStringLiteral("UPDATE product SET sl=sl+?1, y_in=y_in+?2, n_in=n_in+?2 "
                         "WHERE rowid=(SELECT rowid FROM product WHERE intno=?3 ORDER BY rowid LIMIT 1)")
        : QStringLiteral("UPDATE product SET sl=sl+?1, y_out=y_out+?2, n_out=n_out+?2 "
                         "WHERE rowid=(SELECT rowid FROM product WHERE intno=?3 ORDER BY rowid LIMIT 1)"));
    u.bindDouble(0, change);
    u.bindDouble(1, counterChange);
    u.bindText(2, spintno);
    // When no product has that intno, the subquery yields NULL, no row matches and the call
    // answers false.
    return u.run() > 0;
}

std::optional<double> materialStock(Statements& sql, const QString& spintno) {
    QVariant v = sql.scalar(QStringLiteral("SELECT quantity FROM material WHERE intno=:p1 ORDER BY rowid LIMIT 1"),
                            {{QStringLiteral("p1"), spintno}});
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

std::optional<double> productStock(Statements& sql, const QString& spintno) {
    QVariant v = sql.scalar(QStringLiteral("SELECT sl FROM product WHERE intno=:p1 ORDER BY rowid LIMIT 1"),
                            {{QStringLiteral("p1"), spintno}});
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

} // namespace documents
