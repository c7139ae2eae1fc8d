/*
 * Turns a family's rights policy and an operator's rights row into access flags for the entry form
 * and the posted viewer, and reads those rights from the opcrl and config tables. readRights
 * builds a RightsInput, and entryAccess and viewerAccess fold it into flag sets that start fully
 * open and are only ever narrowed.
 */
#include "documents/engine/DocumentRights.h"

#include <QSqlQuery>

namespace documents {

namespace {
// Collects the grid columns whose kind is Quantity, in the order the family lists its columns.
QStringList quantityColumns(const Family& family) {
    QStringList out;
    for (const GridColumnSpec& c : family.form.columns)
        if (c.kind == GridColumnSpec::Quantity) out << c.field;
    return out;
}
// Appends each column that is not yet locked, so a column locked by both permit7 and the role rule
// is listed only once.
void lock(EntryAccess& a, const QStringList& columns) {
    for (const QString& c : columns)
        if (!a.lockedColumns.contains(c)) a.lockedColumns << c;
}
} // namespace

QStringList permit7Columns(const Family& family) {
    // An empty permit7Locks list falls back to every quantity column of the grid.
    return family.rights.permit7Locks.isEmpty() ? quantityColumns(family) : family.rights.permit7Locks;
}

EntryAccess entryAccess(const Family& family, const RightsInput& in) {
    EntryAccess a;
    // Admins are never bound. Policy Always binds every other operator, and WhenAccountingOff
    // binds them only while the accounting switch is off.
    const bool permitsBind = !in.admin && (family.rights.entry == RightsPolicy::Always ||
                                           (family.rights.entry == RightsPolicy::WhenAccountingOff && !in.accounting));
    if (permitsBind && !in.permit7) {
        a.changeLines = false;
        a.quantityEditable = false;
        lock(a, permit7Columns(family));
    }
    if (permitsBind && !in.permit8) {
        a.moneyColumns = a.moneyBoxes = a.moneyCaptions = a.accountBox = false;
        // With permit8MoneyOnly set, a missing permit8 hides money but still leaves posting and
        // printing allowed.
        if (!family.rights.permit8MoneyOnly) a.post = a.print = false;
    }
    // Without accounting no money is shown in documents of the policies that know it.
    if (!in.accounting && family.rights.entry != RightsPolicy::Never)
        a.moneyColumns = a.moneyBoxes = a.moneyCaptions = a.accountBox = false;
    // Role A keeps money but loses quantity editing. Any other role keeps quantities but loses the
    // money columns, the money boxes and the post button.
    if (family.rights.roleRule) {
        if (in.roleA) {
            a.quantityEditable = false;
            lock(a, quantityColumns(family));
        } else {
            a.moneyColumns = a.moneyBoxes = false;
            a.postVisible = a.post = false;
        }
    }
    return a;
}

ViewerAccess viewerAccess(const Family& family, const RightsInput& in) {
    ViewerAccess a;
    if (family.rights.viewerPermit8 && !in.admin && !in.permit8) {
        a.money = false;
        if (!family.rights.permit8MoneyOnly) a.print = a.reverse = false;
    }
    if (family.rights.viewerPermit8 && !in.accounting) a.money = false;
    return a;
}

bool accountingOn(kit::db::Connection& con) {
    QVariant v = con.scalar(QStringLiteral("SELECT zwbj FROM config ORDER BY rowid LIMIT 1"));
    // A missing config row gives an invalid value, which counts as accounting on.
    return !v.isValid() || v.toBool();
}

RightsInput readRights(kit::db::Connection& con, const Operator& op) {
    RightsInput in;
    in.admin = op.isAdmin();
    in.roleA = op.roleA();
    in.accounting = accountingOn(con);
    QSqlQuery q = con.exec(QStringLiteral("SELECT permit7, permit8, rh FROM opcrl WHERE bh=:p1 ORDER BY rowid LIMIT 1"),
                           {{QStringLiteral("p1"), op.no}});
    if (q.next()) {
        in.permit7 = q.value(0).toBool();
        in.permit8 = q.value(1).toBool();
        // The role code in the row overrides the one taken from the operator.
        in.roleA = q.value(2).toString() == QLatin1String("A");
    } else {
        in.permit7 = in.permit8 = false;
    }
    return in;
}

} // namespace documents
