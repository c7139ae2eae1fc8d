/*
 * Serves the held-stock list: finding a holder, refreshing one holder's rows, and the
 * administrator's correction of a single row. The refresh runs in one transaction. It saves the
 * period, writes the balance columns dj_n and amount from sl, sl_j, ss and js, and gives every
 * unkeyed row an intno. It then returns the listing SQL for the caller to open. The correction
 * matches a row by both its rowid and its intno and refuses unless exactly one row changes.
 */
#include "production/WipList.h"

#include "documents/engine/DocumentService.h"
#include "documents/engine/Numbers.h"
#include "documents/engine/Records.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Dataset.h"
#include "kit/db/Statement.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"

#include <cmath>

namespace production {

using documents::checkedName;

// Built once on first use. The workshop kind matches codes as the table compares them and stops
// the refresh for an unknown department.
const HeldStock& workshopStock() {
    static const HeldStock k{QStringLiteral("custtotalb"), QStringLiteral("branch"), WipList::confirmText(), false, false};
    return k;
}

WipList::WipList(kit::db::Connection& con, documents::Operator op, const HeldStock& kind)
    : con_(con), op_(std::move(op)), kind_(kind) {
    checkedName(kind_.table);
    checkedName(kind_.holderTable);
}

QString WipList::confirmText() { return QStringLiteral("确实要修改车间在产库存吗?"); }

// The query already filters on id, so the exactCode check only drops rows that the table's
// comparison matched but whose text differs. The statement is reset before returning the first
// kept row.
std::optional<Holder> WipList::holder(const QString& code) const {
    kit::db::Statement q(con_, QStringLiteral("SELECT id, name, tel, remark FROM %1 WHERE id=:p1 ORDER BY rowid").arg(kind_.holderTable));
    q.bindText(0, code);
    while (q.step()) {
        if (kind_.exactCode && q.value(0).toString() != code) continue;
        Holder h{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        q.reset();
        return h;
    }
    return std::nullopt;
}

std::optional<documents::Listing> WipList::refresh(const QString& code, const documents::Period& period) {
    // An invalid date throws before the transaction opens, so not even the period is saved.
    if (!period.start.isValid() || !period.end.isValid()) throw kit::ConvertError(QStringLiteral("汇总日期不是有效日期"));
    kit::db::Transaction tx(con_);
    documents::savePeriod(con_, period);
    // For an unknown holder the commit keeps the saved period, and no balance or key is written.
    if (!holder(code) && !kind_.listsUnknown) {
        tx.commit();
        return std::nullopt;
    }
    const QString& t = kind_.table;
    const QString who = code.trimmed();
    // Both sides are trimmed and the match ignores letter case, so " d01" lists the rows stored
    // under "D01 ". Balance example: sl 10 and sl_j 4 give dj_n 6.
    const kit::db::Params p{{QStringLiteral("p1"), who}};
    // Rows whose balances already stand are not written again.
    con_.execCount(QStringLiteral("UPDATE %1 SET dj_n=sl-sl_j, amount=ss-js WHERE trim(customerintno) COLLATE NOCASE=:p1 "
                                  "AND (dj_n<>sl-sl_j OR amount<>ss-js)").arg(t), p);
    // Rows from before the rows had keys get theirs, so that a correction names exactly one.
    QVector<qint64> unkeyed;
    // The rowids are collected before any update, and each update draws its own number from
    // nextLineNumber. That way every unkeyed row gets a distinct key.
    kit::db::Statement q(con_, QStringLiteral("SELECT rowid FROM %1 WHERE trim(customerintno) COLLATE NOCASE=:p1 AND intno='' "
                                              "ORDER BY rowid").arg(t));
    q.bindText(0, who);
    while (q.step()) unkeyed << q.int64(0);
    for (qint64 r : unkeyed)
        con_.execCount(QStringLiteral("UPDATE %1 SET intno=:k WHERE rowid=:r").arg(t),
                       {{QStringLiteral("k"), documents::nextLineNumber(con_, t)}, {QStringLiteral("r"), r}});
    tx.commit();
    // Only the SQL text and its parameters are returned. The caller runs them, and the rows come
    // out in rowid order.
    return documents::Listing{QStringLiteral("select * from %1 where trim(customerintno) COLLATE NOCASE=:p1 order by rowid").arg(t), p};
}

void WipList::correct(qint64 rowid, const QString& key, const WipCorrection& v) {
    // The right and the numbers are checked before the transaction, so a refusal writes nothing.
    if (!op_.isAdmin()) throw documents::Refusal(documents::DocumentService::noRightText());
    for (double x : {v.sl, v.ss, v.sl_j, v.js})
        if (!std::isfinite(x)) throw kit::ConvertError(QStringLiteral("不是有效的数值"));
    kit::db::Transaction tx(con_);
    // The values overwrite the row as given. The balances dj_n and amount are not touched here and
    // change only at the next refresh.
    const int n = con_.execCount(QStringLiteral("UPDATE %1 SET sphh=:sphh, spmc=:spmc, unit=:unit, sl=:sl, ss=:ss, "
                                                "sl_j=:slj, js=:js WHERE rowid=:r AND intno=:k").arg(kind_.table),
                                 {{QStringLiteral("sphh"), v.sphh},
                                  {QStringLiteral("spmc"), v.spmc},
                                  {QStringLiteral("unit"), v.unit},
                                  {QStringLiteral("sl"), v.sl},
                                  {QStringLiteral("ss"), v.ss},
                                  {QStringLiteral("slj"), v.sl_j},
                                  {QStringLiteral("js"), v.js},
                                  {QStringLiteral("r"), rowid},
                                  {QStringLiteral("k"), key}});
    // Zero rows means the rowid is gone or its intno changed. The throw skips the commit.
    if (n != 1) throw documents::Refusal(kit::db::StaleRowError::postText());
    tx.commit();
}

} // namespace production
