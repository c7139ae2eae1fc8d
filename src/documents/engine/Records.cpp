#include "documents/engine/Records.h"

#include "kit/sys/Errors.h"

#include <QSqlQuery>

namespace documents {

QString carriedForwardText() { return QStringLiteral("上期结转"); }

bool Line::carriedForward() const { return spmc.trimmed() == carriedForwardText(); }

const QString& checkedName(const QString& name) {
    bool ok = !name.isEmpty();
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) ok = false;
    if (!ok) throw kit::Error(QStringLiteral("无效的表名或列名: %1").arg(name));
    return name;
}

namespace {
const char* kHeaderCols =
    "rowid, intno, billdate, customerintno, customerid, customername, tel, persondeal, balance, amount, pay, deduck, rest, "
    "pass, cancel, djh, employeename, remark, storename, hjss, hjjs, hjsl, bankid";
const char* kLineCols =
    "rowid, intno, mainintno, spintno, sphh, spmc, spec, unit, ss, sl_s, js, sl_j, sl, dj_w, dj_n, amount, deduck, pay, rest, "
    "remark, billtype, billname, billdate, customerintno, customername, djh, pass, cancel, bankid, tvunion";

QDate date(const QVariant& v) {
    const QString s = v.toString();
    return s.isEmpty() ? QDate() : QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}
} // namespace

std::optional<Header> readHeader(kit::db::Connection& con, const QString& table, const QString& key) {
    QSqlQuery q = con.exec(QStringLiteral("SELECT %1 FROM %2 WHERE intno=:k ORDER BY rowid LIMIT 1")
                               .arg(QLatin1String(kHeaderCols), checkedName(table)),
                           {{QStringLiteral("k"), key}});
    if (!q.next()) return std::nullopt;
    Header h;
    int i = 0;
    h.rowid = q.value(i++).toLongLong();
    h.intno = q.value(i++).toString();
    h.billdate = date(q.value(i++));
    h.customerintno = q.value(i++).toString();
    h.customerid = q.value(i++).toString();
    h.customername = q.value(i++).toString();
    h.tel = q.value(i++).toString();
    h.persondeal = q.value(i++).toString();
    h.balance = q.value(i++).toDouble();
    h.amount = q.value(i++).toDouble();
    h.pay = q.value(i++).toDouble();
    h.deduck = q.value(i++).toDouble();
    h.rest = q.value(i++).toDouble();
    h.pass = q.value(i++).toBool();
    h.cancel = q.value(i++).toBool();
    h.djh = q.value(i++).toString();
    h.employeename = q.value(i++).toString();
    h.remark = q.value(i++).toString();
    h.storename = q.value(i++).toString();
    h.hjss = q.value(i++).toDouble();
    h.hjjs = q.value(i++).toDouble();
    h.hjsl = q.value(i++).toDouble();
    h.bankid = q.value(i++).toString();
    return h;
}

QVector<Line> readLines(kit::db::Connection& con, const QString& table, const QString& key) {
    QSqlQuery q = con.exec(QStringLiteral("SELECT %1 FROM %2 WHERE mainintno=:k ORDER BY rowid")
                               .arg(QLatin1String(kLineCols), checkedName(table)),
                           {{QStringLiteral("k"), key}});
    QVector<Line> out;
    while (q.next()) {
        Line l;
        int i = 0;
        l.rowid = q.value(i++).toLongLong();
        l.intno = q.value(i++).toString();
        l.mainintno = q.value(i++).toString();
        l.spintno = q.value(i++).toString();
        l.sphh = q.value(i++).toString();
        l.spmc = q.value(i++).toString();
        l.spec = q.value(i++).toString();
        l.unit = q.value(i++).toString();
        l.ss = q.value(i++).toDouble();
        l.sl_s = q.value(i++).toDouble();
        l.js = q.value(i++).toDouble();
        l.sl_j = q.value(i++).toDouble();
        l.sl = q.value(i++).toDouble();
        l.dj_w = q.value(i++).toDouble();
        l.dj_n = q.value(i++).toDouble();
        l.amount = q.value(i++).toDouble();
        l.deduck = q.value(i++).toDouble();
        l.pay = q.value(i++).toDouble();
        l.rest = q.value(i++).toDouble();
        l.remark = q.value(i++).toString();
        l.billtype = q.value(i++).toString();
        l.billname = q.value(i++).toString();
        l.billdate = date(q.value(i++));
        l.customerintno = q.value(i++).toString();
        l.customername = q.value(i++).toString();
        l.djh = q.value(i++).toString();
        l.pass = q.value(i++).toBool();
        l.cancel = q.value(i++).toBool();
        l.bankid = q.value(i++).toString();
        l.tvunion = q.value(i++).toString();
        out.push_back(l);
    }
    return out;
}

std::optional<Partner> findPartner(kit::db::Connection& con, const QString& table, const QString& code, bool withBalance) {
    // The code column compares without regard to letter case; the box's code must match exactly.
    QSqlQuery q = con.exec(QStringLiteral("SELECT rowid, id, name, persondeal, tel, %1 FROM %2 WHERE id=:p1 ORDER BY rowid")
                               .arg(withBalance ? QStringLiteral("balance") : QStringLiteral("0"), checkedName(table)),
                           {{QStringLiteral("p1"), code}});
    while (q.next()) {
        if (q.value(1).toString() != code) continue;
        Partner p;
        p.rowid = q.value(0).toLongLong();
        p.id = q.value(1).toString();
        p.name = q.value(2).toString();
        p.persondeal = q.value(3).toString();
        p.tel = q.value(4).toString();
        p.balance = q.value(5).toDouble();
        return p;
    }
    return std::nullopt;
}

} // namespace documents
