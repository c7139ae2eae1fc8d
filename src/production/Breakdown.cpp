/*
 * Builds the formula breakdown in the connection's TEMP copy of mddetail inside one transaction,
 * and returns the document's row count. It reads the document's lines, then for each line reads
 * its part's formula rows. Each component's row is found or inserted, its quantity is raised, and
 * its material fields are copied in. One final UPDATE then derives the weights. Worked example:
 * quantity 7, quantitys 20 and quantityp 2 give weight 3.5, weights 10 and weight_s 13.5.
 */
#include "production/Breakdown.h"

#include "documents/engine/Records.h"
#include "documents/engine/Statements.h"
#include "kit/db/Schema.h"
#include "kit/db/Transaction.h"

namespace production {

int breakDown(kit::db::Connection& con, const QString& lineTable, const QString& documentNo, const QString& formulaTable) {
    // Both table names are spliced into the SQL with arg() rather than bound, so each goes through
    // checkedName first.
    documents::checkedName(lineTable);
    documents::checkedName(formulaTable);
    // The TEMP shadow is created only when this connection's sqlite_temp_master does not list it
    // yet, so later breakdowns on the same connection reuse it.
    if (!con.scalar(QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type='table' AND name='mddetail'")).isValid())
        kit::db::createTempShadows(con, {QStringLiteral("mddetail")});
    kit::db::Transaction tx(con);
    documents::Statements sql(con);
    // This removes every row of the TEMP table, not only this document's, so only the current
    // document's rows are left after the run.
    sql.count(QStringLiteral("DELETE FROM temp.mddetail"));

    struct LineRow {
        QString item;
        double sl;
    };
    // The lines are collected completely before the loop, which then issues its own queries
    // through the same Statements object.
    QVector<LineRow> lines;
    kit::db::Statement& l = sql.query(QStringLiteral("SELECT spintno, sl FROM %1 WHERE mainintno=:k ORDER BY rowid").arg(lineTable),
                                      {{QStringLiteral("k"), documentNo}});
    while (l.step()) lines.push_back({l.value(0).toString(), l.value(1).toDouble()});

    // Example: line A has sl 10 and line B has sl 4, and both parts need component C at 0.5 per
    // piece. C's row is inserted with 5 and quantityd 0.5, then raised to 7; quantityd keeps the
    // 0.5 of its first formula row.
    for (const LineRow& line : lines) {
        QVector<QPair<QString, double>> formula;
        kit::db::Statement& f = sql.query(QStringLiteral("SELECT materialid, quantity FROM %1 WHERE productid=:p1 ORDER BY rowid")
                                              .arg(formulaTable),
                                          {{QStringLiteral("p1"), line.item}});
        while (f.step()) formula.append({f.value(0).toString(), f.value(1).toDouble()});
        for (const auto& [component, perPiece] : formula) {
            // The table was emptied above, so a match can only come from an earlier line or
            // formula row of this run; a component repeated in one formula therefore adds up.
            const QVariant found = sql.scalar(QStringLiteral("SELECT rowid FROM temp.mddetail WHERE materialid=:p1 AND mainid1=:p2"),
                                              {{QStringLiteral("p1"), component}, {QStringLiteral("p2"), documentNo}});
            qint64 row;
            if (found.isValid()) {
                row = found.toLongLong();
                sql.count(QStringLiteral("UPDATE temp.mddetail SET quantity=quantity+:q WHERE rowid=:r"),
                          {{QStringLiteral("q"), line.sl * perPiece}, {QStringLiteral("r"), row}});
            } else {
                // :k is bound once and fills both mainid and mainid1 with the document number.
                row = sql.insert(QStringLiteral("INSERT INTO temp.mddetail (mainid, mainid1, materialid, quantity, quantityd) "
                                                "VALUES (:k, :k, :m, :q, :d)"),
                                 {{QStringLiteral("k"), documentNo},
                                  {QStringLiteral("m"), component},
                                  {QStringLiteral("q"), line.sl * perPiece},
                                  {QStringLiteral("d"), perPiece}});
            }
            // Only the first material row by rowid is used. It is read again each time the
            // component reappears and overwrites the same fields.
            kit::db::Statement& m = sql.query(QStringLiteral("SELECT quantity, id, name, unit, spec, storename, quantityp FROM material "
                                                             "WHERE intno=:p1 ORDER BY rowid LIMIT 1"),
                                              {{QStringLiteral("p1"), component}});
            // Without a material row the requirement row keeps its quantity but leaves quantityp
            // unset. The final UPDATE's quantityp<>0.0 test is then not true, so that row gets no
            // weights.
            if (!m.step()) continue;
            const kit::db::Params p{{QStringLiteral("s"), m.value(0).toDouble()}, {QStringLiteral("id"), m.value(1)},
                                    {QStringLiteral("n"), m.value(2)},            {QStringLiteral("u"), m.value(3)},
                                    {QStringLiteral("sp"), m.value(4)},           {QStringLiteral("st"), m.value(5)},
                                    {QStringLiteral("qp"), m.value(6).toDouble()}, {QStringLiteral("r"), row}};
            // The material values are copied into p first, so the SELECT can be reset before the
            // UPDATE runs.
            m.reset();
            sql.count(QStringLiteral("UPDATE temp.mddetail SET quantitys=:s, materialid1=:id, materialname=:n, unit=:u, "
                                     "materialspec=:sp, storename=:st, quantityp=:qp WHERE rowid=:r"),
                      p);
        }
    }
    // The weight after the receipt from the quantity after it, as the rows hold it once this
    // statement has run (the statement's values are all taken from the row before it).
    sql.count(QStringLiteral("UPDATE temp.mddetail SET quantity0=quantity, quantity_s=quantitys+quantity, weight=quantity/quantityp, "
                             "weights=quantitys/quantityp, weight_s=(quantitys+quantity)/quantityp "
                             "WHERE quantityp<>0.0 AND (mainid1=:p1)"),
              {{QStringLiteral("p1"), documentNo}});
    // The count includes rows without material data or weights.
    const int rows = sql.scalar(QStringLiteral("SELECT count(*) FROM temp.mddetail WHERE mainid1=:p1"),
                                {{QStringLiteral("p1"), documentNo}})
                         .toInt();
    tx.commit();
    return rows;
}

} // namespace production
