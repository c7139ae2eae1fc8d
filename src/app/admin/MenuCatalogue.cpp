/*
 * Keeps the configm menu catalogue through AQconfigm. The list and edit windows call
 * MenuCatalogue, which checks administrator rights and writes through ADOCon inside transactions.
 * The shared recordEditMode decides whether a save inserts a row or rewrites the current one.
 */
#include "app/admin/MenuCatalogue.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Settings.h"
#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "app/admin/ListRows.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"

#include <QLineEdit>


namespace app {

QString MenuCatalogue::refusal() {
    // The administrator number from Settings is placed between the two fixed parts of the message.
    return QStringLiteral("该用户无此权限,请用") + Settings::adminNo() + QStringLiteral("登录系统！");
}

bool MenuCatalogue::save(const QString& intno, const QString& name) {
    if (!requireAdmin(refusal())) return false;
    kit::db::Dataset* q = dm_.AQconfigm;
    // The list is opened if needed so that, in modify mode, the current row's id can be read.
    if (!q->isOpen()) q->open();
    kit::db::Connection& con = dm_.ADOCon;
    if (state().recordEditMode == QLatin1String("T")) {
        kit::db::Transaction tx(con);
        con.exec(QStringLiteral("INSERT INTO configm (intno, name) VALUES (:p1, :p2)"),
                 {{QStringLiteral("p1"), intno}, {QStringLiteral("p2"), name}});
        tx.commit();
    } else {
        // In modify mode an empty list gives false, and nothing is written.
        if (q->isEmpty()) return false;
        QVariant id = q->fieldByName(QStringLiteral("id")).value();
        kit::db::Transaction tx(con);
        con.exec(QStringLiteral("UPDATE configm SET intno=:p1, name=:p2 where id=:p3"),
                 {{QStringLiteral("p1"), intno}, {QStringLiteral("p2"), name}, {QStringLiteral("p3"), id}});
        tx.commit();
    }
    // refresh() re-reads the list so the grid shows the new or changed row.
    q->refresh();
    return true;
}

bool MenuCatalogue::removeCurrent() {
    if (!requireAdmin(refusal())) return false;
    kit::db::Dataset* q = dm_.AQconfigm;
    if (!q->isOpen() || q->isEmpty()) return false;
    // The row is removed through the dataset itself, with no confirmation and no transaction of
    // its own.
    q->remove();
    return true;
}

QStringList MenuCatalogue::currentTexts() {
    kit::db::Dataset* q = dm_.AQconfigm;
    if (!q->isOpen() || q->isEmpty()) return {};
    return {q->fieldByName(QStringLiteral("intno")).asString(), q->fieldByName(QStringLiteral("name")).asString()};
}

namespace admin {

TFrtvmenu::TFrtvmenu(Tfrdm& dm, QWidget* parent)
    : NameListWindow(dm, dm.AQconfigm, QStringLiteral("TFrtvmenu"), QStringLiteral("菜单配置"),
                     {{QStringLiteral("intno"), QStringLiteral("编号"), 10}, {QStringLiteral("name"), QStringLiteral("名称"), 22}},
                     parent) {
    resize(480, 560);
}

QWidget* TFrtvmenu::ToolButton2Click() {
    // Even when the list has no current row the mode is forced to "F", so the edit window opens in
    // modify mode with empty boxes.
    if (!editCurrentRow(list_)) state().recordEditMode = QStringLiteral("F");
    return openEdit();
}

QWidget* TFrtvmenu::newEditWindow() { return new Tfrtvmenuedit(dm_); }

void TFrtvmenu::removeCurrent() { MenuCatalogue(dm_).removeCurrent(); }

Tfrtvmenuedit::Tfrtvmenuedit(Tfrdm& dm, QWidget* parent)
    : NameEditWindow(dm, dm.AQconfigm, QStringLiteral("Tfrtvmenuedit"), QStringLiteral("编辑菜单"), 140,
                     QStringLiteral("返回"), parent) {
    // Each box is limited to the width of its configm column.
    kit::ui::limitToColumns(dm_.ADOCon, QStringLiteral("configm"), {{Edit2, "intno"}, {Edit3, "name"}});
    enterOrder({Edit2, Edit3});
    // FormShow is called here, because a virtual call made from the base constructor would not
    // reach this override.
    FormShow();
}

void Tfrtvmenuedit::FormShow() {
    if (state().recordEditMode == QLatin1String("T")) {
        Edit2->clear();
        Edit3->clear();
        return;
    }
    QStringList t = MenuCatalogue(dm_).currentTexts();
    Edit2->setText(t.value(0));
    Edit3->setText(t.value(1));
}

void Tfrtvmenuedit::ToolButton13Click() {
    // Switching to "T" makes the next save insert a new row instead of rewriting the current one.
    state().recordEditMode = QStringLiteral("T");
    Edit2->clear();
    Edit3->clear();
    Edit2->setFocus();
}

void Tfrtvmenuedit::ToolButton2Click() { MenuCatalogue(dm_).save(Edit2->text(), Edit3->text()); }

} // namespace admin
} // namespace app
