#include "app/admin/MenuCatalogue.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Settings.h"
#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

QString MenuCatalogue::refusal() {
    return QStringLiteral("该用户无此权限,请用") + Settings::adminNo() + QStringLiteral("登录系统！");
}

bool MenuCatalogue::save(const QString& intno, const QString& name) {
    if (!requireAdmin(refusal())) return false;
    kit::db::Dataset* q = dm_.AQconfigm;
    if (!q->isOpen()) q->open();
    kit::db::Connection& con = dm_.ADOCon;
    if (state().recordEditMode == QLatin1String("T")) {
        kit::db::Transaction tx(con);
        con.exec(QStringLiteral("INSERT INTO configm (intno, name) VALUES (:p1, :p2)"),
                 {{QStringLiteral("p1"), intno}, {QStringLiteral("p2"), name}});
        tx.commit();
    } else {
        if (q->isEmpty()) return false;
        QVariant id = q->fieldByName(QStringLiteral("id")).value();
        kit::db::Transaction tx(con);
        con.exec(QStringLiteral("UPDATE configm SET intno=:p1, name=:p2 where id=:p3"),
                 {{QStringLiteral("p1"), intno}, {QStringLiteral("p2"), name}, {QStringLiteral("p3"), id}});
        tx.commit();
    }
    q->refresh();
    return true;
}

bool MenuCatalogue::removeCurrent() {
    if (!requireAdmin(refusal())) return false;
    kit::db::Dataset* q = dm_.AQconfigm;
    if (!q->isOpen() || q->isEmpty()) return false;
    q->remove();
    return true;
}

QStringList MenuCatalogue::currentTexts() {
    kit::db::Dataset* q = dm_.AQconfigm;
    if (!q->isOpen() || q->isEmpty()) return {};
    return {q->fieldByName(QStringLiteral("intno")).asString(), q->fieldByName(QStringLiteral("name")).asString()};
}

QStringList MenuCatalogue::move(int step) {
    kit::db::Dataset* q = dm_.AQconfigm;
    if (!q->isOpen() || q->isEmpty()) return {};
    if (step < 0)
        q->prior();
    else
        q->next();
    state().recordEditMode = QStringLiteral("F");
    state().recordKey = q->fieldByName(QStringLiteral("intno")).asString();
    return currentTexts();
}

namespace admin {

TFrtvmenu::TFrtvmenu(Tfrdm& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setObjectName(QStringLiteral("TFrtvmenu"));
    setWindowTitle(QStringLiteral("菜单配置"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(480, 560);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton1 = toolButton(bar, "ToolButton1", QStringLiteral("  添加  "));
    ToolButton2 = toolButton(bar, "ToolButton2", QStringLiteral("修改"));
    ToolButton3 = toolButton(bar, "ToolButton3", QStringLiteral("删除"));
    ToolButton15 = toolButton(bar, "ToolButton15", QStringLiteral("退出"));
    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("intno"), QStringLiteral("编号"), 10}, {QStringLiteral("name"), QStringLiteral("名称"), 22}});
    DBGrid1->setDataset(dm_.AQconfigm);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(bar);
    lay->addWidget(DBGrid1, 1);
    auto guard = [this](auto f) { return [this, f] { kit::guarded(f, objectName()); }; };
    connect(ToolButton1, &QToolButton::clicked, this, guard([this] { ToolButton1Click(); }));
    connect(ToolButton2, &QToolButton::clicked, this, guard([this] { ToolButton2Click(); }));
    connect(ToolButton3, &QToolButton::clicked, this, guard([this] { ToolButton3Click(); }));
    connect(ToolButton15, &QToolButton::clicked, this, &QWidget::close);
}

QWidget* TFrtvmenu::ToolButton1Click() {
    state().recordEditMode = QStringLiteral("T");
    auto* w = new Tfrtvmenuedit(dm_);
    kit::ui::openModeless(this, w);
    return w;
}

QWidget* TFrtvmenu::ToolButton2Click() {
    kit::db::Dataset* q = dm_.AQconfigm;
    state().recordEditMode = QStringLiteral("F");
    if (q->isOpen() && !q->isEmpty()) state().recordKey = q->fieldByName(QStringLiteral("intno")).asString();
    auto* w = new Tfrtvmenuedit(dm_);
    kit::ui::openModeless(this, w);
    return w;
}

void TFrtvmenu::ToolButton3Click() { MenuCatalogue(dm_).removeCurrent(); }

void TFrtvmenu::closeEvent(QCloseEvent* e) {
    DBGrid1->setDataset(nullptr);
    dm_.AQconfigm->close();
    QWidget::closeEvent(e);
}

Tfrtvmenuedit::Tfrtvmenuedit(Tfrdm& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setObjectName(QStringLiteral("Tfrtvmenuedit"));
    setWindowTitle(QStringLiteral("编辑菜单"));
    resize(360, 140);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton13 = toolButton(bar, "ToolButton13", QStringLiteral("   添加  "));
    ToolButton2 = toolButton(bar, "ToolButton2", QStringLiteral("保存"));
    ToolButton1 = toolButton(bar, "ToolButton1", QStringLiteral("上一条"));
    ToolButton3 = toolButton(bar, "ToolButton3", QStringLiteral("下一条"));
    ToolButton15 = toolButton(bar, "ToolButton15", QStringLiteral("返回"));
    auto* form = new QFormLayout;
    Edit2 = formEdit(form, this, "Edit2", QStringLiteral("序号"));
    Edit3 = formEdit(form, this, "Edit3", QStringLiteral("名称"));
    Edit2->setMaxLength(10);
    Edit3->setMaxLength(20);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(bar);
    lay->addLayout(form);
    enterOrder({Edit2, Edit3});
    arrowOrder({Edit2, Edit3});
    auto guard = [this](auto f) { return [this, f] { kit::guarded(f, objectName()); }; };
    connect(ToolButton13, &QToolButton::clicked, this, guard([this] { ToolButton13Click(); }));
    connect(ToolButton2, &QToolButton::clicked, this, guard([this] { ToolButton2Click(); }));
    connect(ToolButton1, &QToolButton::clicked, this, guard([this] { move(-1); }));
    connect(ToolButton3, &QToolButton::clicked, this, guard([this] { move(1); }));
    connect(ToolButton15, &QToolButton::clicked, this, &QWidget::close);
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
    state().recordEditMode = QStringLiteral("T");
    Edit2->clear();
    Edit3->clear();
    Edit2->setFocus();
}

void Tfrtvmenuedit::ToolButton2Click() { MenuCatalogue(dm_).save(Edit2->text(), Edit3->text()); }

void Tfrtvmenuedit::move(int step) {
    QStringList t = MenuCatalogue(dm_).move(step);
    if (t.isEmpty()) return;
    Edit2->setText(t.value(0));
    Edit3->setText(t.value(1));
}

} // namespace admin
} // namespace app
