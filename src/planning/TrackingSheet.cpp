/*
 * Reads the data of one tracking sheet from three tables and writes the sheet's header values
 * back. load takes the first planlist row whose intno is the order number, then the first
 * plandetail row of the line number, then the product named by that line's spintno. A missing
 * order or line gives nullopt, while a missing product only leaves the product fields at their
 * defaults. save rewrites the mark columns and outdate of the planlist rows with that intno inside
 * one transaction.
 */
#include "planning/TrackingSheet.h"

#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace planning {

namespace {
// Null, blank or unparsable stored text all give no date, never an invalid QDate.
std::optional<QDate> dateOf(const QVariant& v) {
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    const QDate d = kit::db::Formats::dateFromStorage(v.toString());
    if (!d.isValid()) return std::nullopt;
    return d;
}
// Example: fixed(2.5, 2) gives "2.50".
QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }
} // namespace

QString SheetData::sizeText() const {
    // Example: l 40, w 30, h 25.5 give "40.0×30.0×25.5".
    return fixed(l, 1) + QStringLiteral("×") + fixed(w, 1) + QStringLiteral("×") + fixed(h, 1);
}
QString SheetData::grossText() const { return QStringLiteral("毛:") + fixed(spmz, 2); }
QString SheetData::netText() const { return QStringLiteral("净:") + fixed(spzz, 2); }

std::optional<SheetData> TrackingSheets::load(const QString& orderNo, const QString& lineNo) const {
    SheetData d;
    {
        // ORDER BY rowid LIMIT 1 makes duplicate order numbers resolve to the earliest row.
        QSqlQuery q = con_.exec(QStringLiteral("SELECT * FROM planlist WHERE intno=:p1 ORDER BY rowid LIMIT 1"),
                                {{QStringLiteral("p1"), orderNo}});
        if (!q.next()) return std::nullopt;
        auto s = [&](const char* c) { return q.value(QString::fromLatin1(c)).toString(); };
        d.orderNo = s("intno");
        d.ownNo = s("djh");
        d.customerName = s("customername");
        d.employee = s("employeename");
        d.billdate = dateOf(q.value(QStringLiteral("billdate")));
        d.outdate = dateOf(q.value(QStringLiteral("outdate")));
        d.marks.mark = s("mark");
        d.marks.remark1 = s("remark1");
        d.marks.rmark = s("rmark");
        // The column is Lmark with a capital L, as the UPDATE in save also writes it.
        d.marks.lmark = s("Lmark");
        d.marks.rmark5 = s("rmark5");
        d.marks.nmark = s("nmark");
        // The paths are trimmed on load, matching the trimmed paths the window saves.
        d.marks.rpicpath = s("rpicpath").trimmed();
        d.marks.npicpath = s("npicpath").trimmed();
        // The marks carry the header's delivery date, so a save without an edit writes the same
        // date back.
        d.marks.outdate = d.outdate;
    }
    {
        QSqlQuery q = con_.exec(QStringLiteral("SELECT intno, mainintno, spintno, js, sl_j, sl FROM plandetail "
                                               "WHERE intno=:p1 ORDER BY rowid LIMIT 1"),
                                {{QStringLiteral("p1"), lineNo}});
        if (!q.next()) return std::nullopt;
        // Positional indexes follow the SELECT column order.
        d.lineNo = q.value(0).toString();
        d.mainNo = q.value(1).toString();
        d.spintno = q.value(2).toString();
        d.js = q.value(3).toDouble();
        d.sl_j = q.value(4).toDouble();
        d.sl = q.value(5).toDouble();
    }
    QSqlQuery q = con_.exec(QStringLiteral("SELECT sphh, spmc, spbzxh, l, w, h, spnh, spds, spmz, spzz FROM product "
                                           "WHERE intno=:p1 ORDER BY rowid LIMIT 1"),
                            {{QStringLiteral("p1"), d.spintno}});
    // No product row leaves the texts empty and the figures 0.
    if (q.next()) {
        d.sphh = q.value(0).toString();
        d.spmc = q.value(1).toString();
        d.spbzxh = q.value(2).toString();
        d.l = q.value(3).toDouble();
        d.w = q.value(4).toDouble();
        d.h = q.value(5).toDouble();
        d.spnh = q.value(6).toDouble();
        d.spds = q.value(7).toDouble();
        d.spmz = q.value(8).toDouble();
        d.spzz = q.value(9).toDouble();
    }
    return d;
}

void TrackingSheets::save(const QString& orderNo, const SheetMarks& m) {
    kit::db::Transaction tx(con_);
    // Every planlist row with this intno is updated. An empty outdate is bound as a null QVariant,
    // which clears the column.
    con_.exec(QStringLiteral("UPDATE planlist SET mark=:mark, remark1=:remark1, rmark=:rmark, rmark5=:rmark5, "
                             "Lmark=:lmark, nmark=:nmark, outdate=:outdate, rpicpath=:rpic, npicpath=:npic "
                             "WHERE intno=:p1"),
              {{QStringLiteral("p1"), orderNo},
               {QStringLiteral("mark"), m.mark},
               {QStringLiteral("remark1"), m.remark1},
               {QStringLiteral("rmark"), m.rmark},
               {QStringLiteral("rmark5"), m.rmark5},
               {QStringLiteral("lmark"), m.lmark},
               {QStringLiteral("nmark"), m.nmark},
               {QStringLiteral("outdate"), m.outdate ? QVariant(*m.outdate) : QVariant()},
               {QStringLiteral("rpic"), m.rpicpath},
               {QStringLiteral("npic"), m.npicpath}});
    // Reached only when the update returned without throwing.
    tx.commit();
}

} // namespace planning
