/*
 * Shared steps of the master lists' delete, clear and save. A save runs in order: refuseTaken()
 * checks the code and the name, writeRecord() writes the row in one transaction and sets
 * recordKey, then finishSave() copies the picture and sets recordEditMode to "F". The delete and
 * clear steps work on the list's dataset and run their statements on the same connection, each in
 * one transaction.
 */
#include "masterdata/frame/Records.h"

#include "app/Gates.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "app/State.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Keys.h"
#include "masterdata/frame/Pictures.h"
#include "masterdata/frame/MasterList.h"

namespace masterdata {

QString askCaption() { return QStringLiteral("提示！"); }

bool confirmWhenNotZero(kit::db::Dataset& ds, const QString& field, const QString& question) {
    // A closed or empty dataset asks nothing and lets the action go on.
    if (!ds.isOpen() || ds.isEmpty() || ds.fieldByName(field).asFloat() == 0) return true;
    return kit::ui::confirm(question, askCaption());
}

bool removeCurrentWith(kit::db::Connection& con, kit::db::Dataset& ds, const QStringList& dependants) {
    if (!ds.isOpen() || ds.isEmpty()) return false;
    // The key is read before ds.remove(), after which the row is gone.
    const QString key = ds.fieldByName(QStringLiteral("intno")).asString();
    kit::db::Transaction tx(con);
    for (const QString& sql : dependants) con.exec(sql, {{QStringLiteral("p1"), key}});
    ds.remove();
    tx.commit();
    return true;
}

bool clearAllRecords(kit::db::Connection& con, kit::db::Dataset& ds, const QStringList& statements,
                     const QString& reopenSql) {
    if (!app::requireAdmin(QStringLiteral("该用户无权使用此功能！"))) return false;
    if (!app::confirmOperatorPassword(con)) return false;
    if (!kit::ui::confirm(QStringLiteral("请再次确认要清空所有资料吗?"), askCaption())) return false;
    // The dataset is closed before the statements run and is opened again afterwards through
    // applyStatement with no parameters.
    ds.close();
    {
        kit::db::Transaction tx(con);
        for (const QString& sql : statements) con.exec(sql);
        tx.commit();
    }
    applyStatement(ds, {{reopenSql}, {}});
    return true;
}

SaveBox refuseTaken(kit::db::Connection& con, const QString& table, const QString& codeColumn, const QString& code,
                    const QString& codeRefusal, const QString& nameColumn, const QString& name,
                    const QString& nameQuestion, const QString& except) {
    // A taken code refuses outright; a taken name only asks, so the operator can still save a
    // duplicate name.
    if (valueTaken(con, table, codeColumn, code, except)) {
        kit::ui::warning(codeRefusal);
        return SaveBox::Code;
    }
    if (valueTaken(con, table, nameColumn, name, except) && !kit::ui::confirm(nameQuestion, askCaption()))
        return SaveBox::Name;
    return SaveBox::None;
}

SaveResult finishSave(const QString& pictureSource, const QString& folder, const QString& code) {
    SaveResult r;
    // A failed copy still returns saved = true with pictureFailed set.
    if (!pictureSource.isEmpty() && !pictures::copyPictureFile(pictureSource, folder, code)) {
        kit::ui::warning(pictures::copyFailedText());
        r.pictureFailed = true;
    }
    app::state().recordEditMode = QStringLiteral("F");
    kit::ui::info(QStringLiteral("数据保存完毕！ "));
    r.saved = true;
    return r;
}

void writeRecord(kit::db::Connection& con, kit::db::Dataset& ds, const QString& table, bool add,
                 const std::function<void()>& fill, const std::function<void()>& after) {
    app::MainState& st = app::state();
    kit::db::Transaction tx(con);
    if (add) {
        const QString key = nextKey(con, table, 10);
        // The dataset is opened again on the whole table so that the new row is appended there,
        // whatever search the list had applied.
        ds.close();
        ds.setSql(QStringLiteral("SELECT * from %1 ").arg(table));
        ds.open();
        ds.append();
        ds.fieldByName(QStringLiteral("intno")).setValue(key);
        st.recordKey = key;
    } else {
        if (!ds.isOpen()) ds.open();
        // The current row is used when it already is recordKey; otherwise locate() moves to it,
        // and a missing row throws before fill() writes anything.
        if ((ds.isEmpty() || ds.fieldByName(QStringLiteral("intno")).asString() != st.recordKey) &&
            !ds.locate(QStringLiteral("intno"), st.recordKey))
            throw kit::DatabaseError(QStringLiteral("%1: 找不到记录 %2").arg(ds.name(), st.recordKey));
        ds.edit();
    }
    fill();
    ds.post();
    if (after) after();
    tx.commit();
}

} // namespace masterdata
