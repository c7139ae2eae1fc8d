/*
 * Implements the operator administration over the table opcrl and the two rights tables configo
 * (function rights) and configs (warehouse rights), all through the connection dm_.ADOCon. Each
 * public operation first runs its gate (requireAdmin or mayEdit) and its input checks, each of
 * which shows a message and returns early. It then writes inside a kit::db::Transaction and, where
 * the list may show the change, refreshes ATopcrl only if that dataset is open. The rights grids
 * are fed by the anonymous helpers: openRights tops up the missing rows and reopens the given
 * dataset on one operator's rows, and flipRight and removeFunctionRight then act on that dataset's
 * current row.
 */
#include "app/admin/Operators.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Passwords.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/db/Transaction.h"
#include "kit/ui/Prompts.h"

namespace app {

namespace {

// Shared refusal for every rights operation: function, warehouse and data rights.
const QString kNoRights = QStringLiteral("该用户无权设置用户权限！");

// Accepts null and leaves a closed dataset closed, so a refresh never opens a list that no window
// shows.
void refreshIfOpen(kit::db::Dataset* ds) {
    if (ds && ds->isOpen()) ds->refresh();
}

// A number counts as taken when at least one opcrl row has it as bh.
bool operatorExists(kit::db::Connection& con, const QString& no) {
    return con.scalar(QStringLiteral("SELECT count(*) from opcrl where bh=:p1"), {{QStringLiteral("p1"), no}}).toInt() > 0;
}

// Adds the rights rows an operator lacks: one per row of the source (catalogue or warehouses),
// matched by intno, unticked. Existing rows are left as they are.
void topUp(kit::db::Connection& con, const QString& no, const QString& sourceSql, const QString& rightsTable) {
    // rightsTable is one of the two fixed names configo / configs.
    kit::db::Transaction tx(con);
    // sourceSql must yield the columns intno and name, since each row is read by those names.
    QSqlQuery src = con.exec(sourceSql);
    while (src.next()) {
        QString intno = src.value(QStringLiteral("intno")).toString();
        QString name = src.value(QStringLiteral("name")).toString();
        // One probe per source row. Example: the catalogue has intno 1..5 and the operator has
        // rows for 1..3, so only 4 and 5 are inserted, with szbj 0.
        int have = con.scalar(QStringLiteral("SELECT count(*) from %1 where bh=:p1 and intno=:p2").arg(rightsTable),
                              {{QStringLiteral("p1"), no}, {QStringLiteral("p2"), intno}})
                       .toInt();
        if (have == 0)
            con.exec(QStringLiteral("INSERT INTO %1 (bh, intno, name, szbj) VALUES (:p1, :p2, :p3, 0)").arg(rightsTable),
                     {{QStringLiteral("p1"), no}, {QStringLiteral("p2"), intno}, {QStringLiteral("p3"), name}});
    }
    // All the inserted rows are committed together.
    tx.commit();
}

// Tops up the operator's rows of a rights table and opens them, in intno order, in `rights`.
void openRights(kit::db::Connection& con, kit::db::Dataset* rights, const QString& no, const QString& sourceSql,
                const QString& rightsTable) {
    // Topping up first makes the grid show a row for every source item, including items added
    // after the operator was created.
    topUp(con, no, sourceSql, rightsTable);
    // The dataset is closed before setSql and setParam so that the new statement and parameter
    // take effect on open.
    rights->close();
    rights->setSql(QStringLiteral("select * from %1 where bh=:p1 ORDER BY INTNO").arg(rightsTable));
    rights->setParam(QStringLiteral("p1"), no);
    rights->open();
}

} // namespace

// Both texts are trimmed before comparing, so " abc" and "abc " pass as the same password, and a
// whitespace-only entry fails as empty.
bool Operators::passwordPairValid(const QString& password, const QString& confirm) {
    QString p = password.trimmed();
    QString c = confirm.trimmed();
    return !p.isEmpty() && !c.isEmpty() && p == c;
}

OperatorBox Operators::add(const NewOperator& in) {
    // A refused administrator check points the window to the number box.
    if (!requireAdmin(QStringLiteral("该用户无权增加操作员！"))) return OperatorBox::Number;
    // The password pair is checked before the number and name, so when both are wrong only the
    // password warning shows.
    if (!passwordPairValid(in.password, in.confirm)) {
        kit::ui::warning(QStringLiteral("密码输入不合法!"));
        return OperatorBox::Password;
    }
    QString no = in.no.trimmed();
    QString name = in.name.trimmed();
    if (no.isEmpty() || name.isEmpty()) {
        kit::ui::warning(QStringLiteral("编号或姓名为空,请重新输入!"));
        return OperatorBox::Number;
    }
    kit::db::Connection& con = dm_.ADOCon;
    // This early check gives the warning before any hashing or transaction is done.
    if (operatorExists(con, no)) {
        kit::ui::warning(QStringLiteral("该编号已存在,请重新输入编号!"));
        return OperatorBox::Number;
    }
    // The hash is taken over the trimmed text, the same text that passwordPairValid compared.
    QString hash = hashPassword(in.password.trimmed());
    {
        kit::db::Transaction tx(con);
        // Checked again inside the transaction: another workstation may have taken the number.
        if (operatorExists(con, no)) {
            // The transaction is rolled back explicitly before the early return.
            tx.rollback();
            kit::ui::warning(QStringLiteral("该编号已存在,请重新输入编号!"));
            return OperatorBox::Number;
        }
        con.exec(QStringLiteral("INSERT INTO opcrl (bh, xm, pw, rh) VALUES (:p1, :p2, :p3, :p4)"),
                 {{QStringLiteral("p1"), no}, {QStringLiteral("p2"), name}, {QStringLiteral("p3"), hash},
                  {QStringLiteral("p4"), in.role.trimmed()}});
        // The rows of a new operator: one per catalogue item and one per warehouse, in key
        // order, nothing granted.
        con.exec(QStringLiteral("INSERT INTO configo (bh, intno, name, szbj) "
                                "SELECT :p1, intno, name, 0 FROM configm ORDER BY intno"),
                 {{QStringLiteral("p1"), no}});
        // Only the function and warehouse rows are made here. The permit columns are not set by
        // this insert.
        con.exec(QStringLiteral("INSERT INTO configs (bh, intno, name, szbj) "
                                "SELECT :p1, intno, name, 0 FROM store ORDER BY intno"),
                 {{QStringLiteral("p1"), no}});
        tx.commit();
    }
    // The list is refreshed and moved to the new operator's row only if it is open.
    if (dm_.ATopcrl->isOpen()) {
        dm_.ATopcrl->refresh();
        dm_.ATopcrl->locate(QStringLiteral("bh"), no);
    }
    return OperatorBox::None;
}

bool Operators::remove(const QString& no) {
    if (!requireAdmin(QStringLiteral("该用户无权删除操作员！"))) return false;
    // The administrator guard compares the trimmed number. The deletes below bind no as given.
    if (no.trimmed() == Settings::adminNo()) {
        kit::ui::warning(QStringLiteral("不能删除管理员！"));
        return false;
    }
    // The question comes after both checks. Cancelling returns false and writes nothing.
    if (!kit::ui::confirm(QStringLiteral("确实要删除该操作员吗?"), QStringLiteral("提示！"))) return false;
    kit::db::Connection& con = dm_.ADOCon;
    // The rights rows and then the opcrl row are deleted under one transaction.
    kit::db::Transaction tx(con);
    const kit::db::Params p{{QStringLiteral("p1"), no}};
    con.exec(QStringLiteral("delete from configo where bh=:p1 "), p);
    // The warehouse rows go too, so a later operator under the same number starts clean.
    con.exec(QStringLiteral("delete from configs where bh=:p1 "), p);
    con.exec(QStringLiteral("delete from opcrl where bh=:p1 "), p);
    tx.commit();
    refreshIfOpen(dm_.ATopcrl);
    return true;
}

bool Operators::mayEdit(const QString& no) {
    // Only the logged-in operator's own row passes. An empty number (an empty list) or anyone
    // else's number is refused.
    if (no.isEmpty() || no != state().operatorNo) {
        kit::ui::warning(QStringLiteral("不能修改他人密码！"));
        return false;
    }
    return true;
}

OperatorBox Operators::changeOwn(const QString& no, const OperatorChange& in) {
    // A refused edit points the window to the name box.
    if (!mayEdit(no)) return OperatorBox::Name;
    QString name = in.name.trimmed();
    if (name.isEmpty()) {
        kit::ui::warning(QStringLiteral("操作员姓名不能为空!"));
        return OperatorBox::Name;
    }
    kit::db::Connection& con = dm_.ADOCon;
    // With no row the QVariant is invalid, and that is treated as a wrong old password.
    QVariant stored = con.scalar(QStringLiteral("SELECT pw from opcrl where bh=:p1"), {{QStringLiteral("p1"), no}});
    if (!stored.isValid() || !verifyPassword(stored.toString(), in.oldPassword.trimmed())) {
        kit::ui::warning(QStringLiteral("输入操作员密码错误！"));
        return OperatorBox::OldPassword;
    }
    if (!passwordPairValid(in.password, in.confirm)) {
        kit::ui::warning(QStringLiteral("密码输入不合法!"));
        return OperatorBox::Password;
    }
    QString hash = hashPassword(in.password.trimmed());
    kit::db::Transaction tx(con);
    // Only an administrator writes rh. For anyone else in.role is ignored and the stored role
    // stays.
    if (isAdmin())
        con.exec(QStringLiteral("UPDATE opcrl SET pw=:p2, xm=:p3, rh=:p4 where bh=:p1"),
                 {{QStringLiteral("p1"), no}, {QStringLiteral("p2"), hash}, {QStringLiteral("p3"), name},
                  {QStringLiteral("p4"), in.role.trimmed()}});
    else
        con.exec(QStringLiteral("UPDATE opcrl SET pw=:p2, xm=:p3 where bh=:p1"),
                 {{QStringLiteral("p1"), no}, {QStringLiteral("p2"), hash}, {QStringLiteral("p3"), name}});
    tx.commit();
    // Keeps the session's operator name in step with the saved row.
    state().operatorName = name;
    refreshIfOpen(dm_.ATopcrl);
    return OperatorBox::None;
}

bool Operators::resetPassword(const QString& no, const QString& password, const QString& confirm) {
    if (!requireAdmin()) return false;
    if (!passwordPairValid(password, confirm)) {
        kit::ui::warning(QStringLiteral("密码输入不合法!"));
        return false;
    }
    kit::db::Connection& con = dm_.ADOCon;
    // An unknown number returns false without any message.
    if (!operatorExists(con, no)) return false;
    QString hash = hashPassword(password.trimmed());
    kit::db::Transaction tx(con);
    con.exec(QStringLiteral("UPDATE opcrl SET pw=:p2 where bh=:p1"), {{QStringLiteral("p1"), no}, {QStringLiteral("p2"), hash}});
    tx.commit();
    kit::ui::info(QStringLiteral("密码已重新设置！"));
    return true;
}

// Stores the trimmed role and answers true once the update is committed.
bool Operators::setRole(const QString& no, const QString& role) {
    if (!requireAdmin()) return false;
    kit::db::Transaction tx(dm_.ADOCon);
    dm_.ADOCon.exec(QStringLiteral("UPDATE opcrl SET rh=:p2 where bh=:p1"),
                    {{QStringLiteral("p1"), no}, {QStringLiteral("p2"), role.trimmed()}});
    tx.commit();
    return true;
}

bool Operators::openFunctionRights(const QString& no) {
    if (!requireAdmin(kNoRights)) return false;
    openRights(dm_.ADOCon, dm_.AQconfigo, no, QStringLiteral("SELECT * from configm order by intno"), QStringLiteral("configo"));
    return true;
}

bool Operators::openWarehouseRights(const QString& no) {
    if (!requireAdmin(kNoRights)) return false;
    openRights(dm_.ADOCon, dm_.AQconfigs, no, QStringLiteral("SELECT * from store order by intno"), QStringLiteral("configs"));
    return true;
}

// Toggles szbj of whichever dataset is passed, using the dataset's own edit and post rather than a
// Transaction.
bool Operators::flipRight(kit::db::Dataset& rights) {
    if (!requireAdmin(kNoRights)) return false;
    if (!rights.isOpen() || rights.isEmpty()) return false;
    rights.edit();
    kit::db::Field& f = rights.fieldByName(QStringLiteral("szbj"));
    f.setValue(!f.asBoolean());
    rights.post();
    return true;
}

// Works only on AQconfigo, so it acts on the function-rights grid's current row.
bool Operators::removeFunctionRight() {
    if (!requireAdmin(kNoRights)) return false;
    kit::db::Dataset* q = dm_.AQconfigo;
    if (!q->isOpen() || q->isEmpty()) return false;
    if (!kit::ui::confirm(QStringLiteral("确实要删除记录吗?"), QStringLiteral("提示！"))) return false;
    q->remove();
    return true;
}

// Not gated by requireAdmin. An unknown operator yields all eight rights false.
DataRights Operators::dataRights(const QString& no) {
    DataRights r{};
    QSqlQuery q = dm_.ADOCon.exec(
        QStringLiteral("SELECT permit1, permit2, permit3, permit4, permit5, permit6, permit7, permit8 from opcrl where bh=:p1"),
        {{QStringLiteral("p1"), no}});
    // Columns are read by position, so value(0)..value(7) map to permit1..permit8.
    if (q.next())
        for (int i = 0; i < 8; ++i) r[i] = q.value(i).toInt() != 0;
    return r;
}

bool Operators::setDataRights(const QString& no, const DataRights& rights) {
    if (!requireAdmin(kNoRights)) return false;
    kit::db::Params p{{QStringLiteral("p1"), no}};
    // Right i is bound to p(i+2): rights[0] goes to p2 and permit1, and rights[7] goes to p9 and
    // permit8.
    for (int i = 0; i < 8; ++i) p.insert(QStringLiteral("p%1").arg(i + 2), rights[i]);
    kit::db::Transaction tx(dm_.ADOCon);
    dm_.ADOCon.exec(QStringLiteral("UPDATE opcrl SET permit1=:p2, permit2=:p3, permit3=:p4, permit4=:p5, permit5=:p6, "
                                   "permit6=:p7, permit7=:p8, permit8=:p9 where bh=:p1"),
                    p);
    tx.commit();
    // Refreshes the list, if open, so it shows the new permit values.
    refreshIfOpen(dm_.ATopcrl);
    return true;
}

} // namespace app
