/*
 * Provides the operator administration windows. Tfropcrl lists the operators in ATopcrl and opens
 * separate windows to add an operator, edit one, set function or warehouse rights through
 * AQconfigo or AQconfigs, and set data rights. The windows collect input and react to results. The
 * checks and writes are made by Operators, whose returned OperatorBox tells a form which box to
 * clear and focus.
 */
#include "app/admin/OperatorWindows.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "app/admin/Operators.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::admin {

namespace {

// Limits a password box to six masked digits.
void passwordBox(QLineEdit* e) {
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(6);
    allowOnly(e, digits());
}

// The operator name used in rights window titles. It is empty when the list is closed or empty.
QString currentName(Tfrdm& dm) {
    kit::db::Dataset* t = dm.ATopcrl;
    if (!t->isOpen() || t->isEmpty()) return QString();
    return t->fieldByName(QStringLiteral("xm")).asString().trimmed();
}

// Puts 保存 (Button1) and 取消 (Button2) under the boxes of an operator form; Enter walks the
// boxes to 保存 and the first box takes the focus.
template <class W>
void saveCancelForm(W* w, QFormLayout* form, const QList<QWidget*>& boxes) {
    // W must have Button1, Button2 and Button1Click(). boxes must not be empty, because its first
    // element takes the focus.
    w->Button1 = button(w, "Button1", QStringLiteral("保存"));
    w->Button2 = button(w, "Button2", QStringLiteral("取消"));
    auto* lay = new QVBoxLayout(w);
    lay->addLayout(form);
    lay->addLayout(buttonRow({w->Button1, w->Button2}));
    enterOrder(boxes + QList<QWidget*>{w->Button1});
    onClick(w, w->Button1, [w] { w->Button1Click(); });
    QObject::connect(w->Button2, &QPushButton::clicked, w, &QWidget::close);
    boxes.first()->setFocus();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The operator list.

Tfropcrl::Tfropcrl(Tfrdm& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setUpWindow(this, QStringLiteral("Tfropcrl"), QStringLiteral("操作员管理"));
    resize(560, 420);

    auto* bar = toolBar(this);
    ToolButton1 = toolButton(bar, "ToolButton1", QStringLiteral("新增"));
    ToolButton2 = toolButton(bar, "ToolButton2", QStringLiteral("删除"));
    ToolButton3 = toolButton(bar, "ToolButton3", QStringLiteral("修改资料"), QStringLiteral("修改密码"));
    ToolButton4 = toolButton(bar, "ToolButton4", QStringLiteral("功能权限"));
    ToolButton5 = toolButton(bar, "ToolButton5", QStringLiteral("仓库权限"));
    ToolButton6 = toolButton(bar, "ToolButton6", QStringLiteral("数据权限"));
    ToolButton8 = toolButton(bar, "ToolButton8", QStringLiteral("重设密码"), QStringLiteral("为忘记密码的操作员设置新密码"));
    ToolButton7 = toolButton(bar, "ToolButton7", QStringLiteral("退回"));

    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("bh"), QStringLiteral("编号"), 8, 0, true},
                         {QStringLiteral("xm"), QStringLiteral("用户名"), 14, 0, true},
                         {QStringLiteral("rh"), QStringLiteral("权限"), 12, 0, !isAdmin()}});

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(bar);
    lay->addWidget(DBGrid1);

    // Wraps a member function in kit::guarded with this window's object name, so errors from the
    // handler are caught there. Any window pointer the handler returns is discarded.
    auto guard = [this](auto f) { return [this, f] { kit::guarded([&] { (this->*f)(); }, objectName()); }; };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1->addAction(QStringLiteral("新增")), &QAction::triggered, this, guard(&Tfropcrl::addClick));
    connect(PopupMenu1->addAction(QStringLiteral("删除")), &QAction::triggered, this, guard(&Tfropcrl::deleteClick));
    connect(PopupMenu1->addAction(QStringLiteral("修改")), &QAction::triggered, this, guard(&Tfropcrl::editClick));
    connect(PopupMenu1->addAction(QStringLiteral("退回")), &QAction::triggered, this, &QWidget::close);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu's position comes from the viewport, because the request's point is given in
    // viewport coordinates.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    connect(ToolButton1, &QToolButton::clicked, this, guard(&Tfropcrl::addClick));
    connect(ToolButton2, &QToolButton::clicked, this, guard(&Tfropcrl::deleteClick));
    connect(ToolButton3, &QToolButton::clicked, this, guard(&Tfropcrl::editClick));
    connect(ToolButton4, &QToolButton::clicked, this, guard(&Tfropcrl::functionRightsClick));
    connect(ToolButton5, &QToolButton::clicked, this, guard(&Tfropcrl::warehouseRightsClick));
    connect(ToolButton6, &QToolButton::clicked, this, guard(&Tfropcrl::dataRightsClick));
    connect(ToolButton8, &QToolButton::clicked, this, guard(&Tfropcrl::resetPasswordClick));
    connect(ToolButton7, &QToolButton::clicked, this, &QWidget::close);
    connect(DBGrid1, &kit::ui::DbGrid::gridDoubleClicked, this, guard(&Tfropcrl::editClick));

    // The operator table is opened only after the columns are set, and is bound to the grid after
    // that.
    dm_.ATopcrl->open();
    DBGrid1->setDataset(dm_.ATopcrl);
}

Tfropcrl::~Tfropcrl() = default;

// The trimmed number (bh) of the current operator. It is empty when the list is closed or empty,
// and the handlers below treat that as nothing to do.
QString Tfropcrl::currentNo() const {
    kit::db::Dataset* t = dm_.ATopcrl;
    if (!t->isOpen() || t->isEmpty()) return QString();
    return t->fieldByName(QStringLiteral("bh")).asString().trimmed();
}

QWidget* Tfropcrl::addClick() {
    if (!requireAdmin(QStringLiteral("该用户无权增加操作员！"))) return nullptr;
    return kit::ui::openModeless(this, new TFropadd(dm_));
}

void Tfropcrl::deleteClick() {
    QString no = currentNo();
    // The rights check comes before the empty-list check, so a non-administrator is warned even on
    // an empty list.
    if (!isAdmin()) {
        kit::ui::warning(QStringLiteral("该用户无权删除操作员！"));
        return;
    }
    if (no.isEmpty()) return;
    Operators(dm_).remove(no);
}

QWidget* Tfropcrl::editClick() {
    QString no = currentNo();
    // The number is passed even when it is empty, and Operators::mayEdit decides whether the
    // window opens.
    if (!Operators::mayEdit(no)) return nullptr;
    return kit::ui::openModeless(this, new Tfropedit(dm_, no));
}

QWidget* Tfropcrl::functionRightsClick() { return openRights(false); }

QWidget* Tfropcrl::warehouseRightsClick() { return openRights(true); }

QWidget* Tfropcrl::openRights(bool warehouses) {
    QString no = currentNo();
    if (!isAdmin()) {
        kit::ui::warning(QStringLiteral("该用户无权设置用户权限！"));
        return nullptr;
    }
    if (no.isEmpty()) return nullptr;
    Operators ops(dm_);
    // The rights window opens only when the matching rights dataset could be prepared for this
    // operator.
    if (!(warehouses ? ops.openWarehouseRights(no) : ops.openFunctionRights(no))) return nullptr;
    return kit::ui::openModeless(this, new TFropright(dm_, warehouses, currentName(dm_)));
}

QWidget* Tfropcrl::dataRightsClick() {
    // Unlike openRights, the rights check here happens before the current number is read.
    if (!requireAdmin(QStringLiteral("该用户无权设置用户权限！"))) return nullptr;
    QString no = currentNo();
    if (no.isEmpty()) return nullptr;
    return kit::ui::openModeless(this, new TFrpermit(dm_, no, currentName(dm_)));
}

void Tfropcrl::resetPasswordClick() {
    if (!requireAdmin()) return;
    QString no = currentNo();
    if (no.isEmpty()) return;
    const QString caption = QStringLiteral("重设密码");
    auto pw = kit::ui::prompter().password(caption, QStringLiteral("请输入操作员") + no + QStringLiteral("的新密码:"), QString());
    // Cancelling either prompt stops without a change. Both entries are passed to resetPassword as
    // they were typed.
    if (!pw) return;
    auto again = kit::ui::prompter().password(caption, QStringLiteral("请再输入一次新密码:"), QString());
    if (!again) return;
    Operators(dm_).resetPassword(no, *pw, *again);
}

void Tfropcrl::closeEvent(QCloseEvent* e) {
    DBGrid1->setDataset(nullptr);
    // ATopcrl is closed when the list goes away and is opened again by the next list window's
    // constructor.
    dm_.ATopcrl->close();
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// New operator.

TFropadd::TFropadd(Tfrdm& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setUpWindow(this, QStringLiteral("TFropadd"), QStringLiteral("新增操作员"), StaysOnTop);
    auto* form = new QFormLayout;
    Edit3 = formEdit(form, this, "Edit3", QStringLiteral("编号"));
    Edit4 = formEdit(form, this, "Edit4", QStringLiteral("姓名"));
    Edit1 = formEdit(form, this, "Edit1", QStringLiteral("密码"));
    Edit2 = formEdit(form, this, "Edit2", QStringLiteral("确认密码"));
    Edit5 = formEdit(form, this, "Edit5", QStringLiteral("权限"));
    // The number, name and rights boxes take the widths of their opcrl columns. The password boxes
    // are limited by passwordBox instead.
    kit::ui::limitToColumns(dm_.ADOCon, QStringLiteral("opcrl"), {{Edit3, "bh"}, {Edit4, "xm"}, {Edit5, "rh"}});
    allowOnly(Edit3, digits());
    passwordBox(Edit1);
    passwordBox(Edit2);
    Edit1->setToolTip(QStringLiteral("密码不能为空"));
    saveCancelForm(this, form, {Edit3, Edit4, Edit1, Edit2, Edit5});
}

void TFropadd::Button1Click() {
    // None closes the window. Password clears only the password box. Any other box clears the
    // number box and refocuses it, keeping the rest of the input.
    switch (Operators(dm_).add({Edit3->text(), Edit4->text(), Edit1->text(), Edit2->text(), Edit5->text()})) {
    case OperatorBox::None:
        close();
        return;
    case OperatorBox::Password:
        Edit1->clear();
        Edit1->setFocus();
        return;
    default:
        Edit3->clear();
        Edit3->setFocus();
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The operator's own data.

Tfropedit::Tfropedit(Tfrdm& dm, const QString& no, QWidget* parent) : QWidget(parent), dm_(dm), no_(no) {
    setUpWindow(this, QStringLiteral("Tfropedit"), QStringLiteral("修改操作员资料"), StaysOnTop);
    auto* form = new QFormLayout;
    Edit3 = formEdit(form, this, "Edit3", QStringLiteral("姓名"));
    EditOld = formEdit(form, this, "EditOld", QStringLiteral("原密码"));
    Edit1 = formEdit(form, this, "Edit1", QStringLiteral("密码"));
    Edit2 = formEdit(form, this, "Edit2", QStringLiteral("重输密码"));
    Edit4 = formEdit(form, this, "Edit4", QStringLiteral("权限"));
    // The name and rights boxes take their opcrl column widths. The old-password box is only
    // masked, without the six-digit limit.
    kit::ui::limitToColumns(dm_.ADOCon, QStringLiteral("opcrl"), {{Edit3, "xm"}, {Edit4, "rh"}});
    EditOld->setEchoMode(QLineEdit::Password);
    passwordBox(Edit1);
    passwordBox(Edit2);
    // Only an administrator may change the rights text.
    Edit4->setReadOnly(!isAdmin());
    // The operator's name and rights are loaded by number. When no row matches, both boxes stay
    // empty.
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT xm, rh from opcrl where bh=:p1"), {{QStringLiteral("p1"), no}});
    if (q.next()) {
        Edit3->setText(q.value(0).toString());
        Edit4->setText(q.value(1).toString());
    }
    saveCancelForm(this, form, {Edit3, EditOld, Edit1, Edit2, Edit4});
}

void Tfropedit::Button1Click() {
    switch (Operators(dm_).changeOwn(no_, {EditOld->text(), Edit3->text(), Edit1->text(), Edit2->text(), Edit4->text()})) {
    case OperatorBox::None:
        close();
        return;
    case OperatorBox::OldPassword:
        EditOld->clear();
        EditOld->setFocus();
        return;
    case OperatorBox::Password:
        Edit1->clear();
        Edit1->setFocus();
        return;
    default:
        // For any other box the focus goes back to the name box, and nothing is cleared.
        Edit3->setFocus();
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Function and warehouse rights.

TFropright::TFropright(Tfrdm& dm, bool warehouses, const QString& operatorName, QWidget* parent)
    : QWidget(parent), dm_(dm), ds_(warehouses ? dm.AQconfigs : dm.AQconfigo) {
    setUpWindow(this, warehouses ? QStringLiteral("TFroprights") : QStringLiteral("TFropright"),
                operatorName + QStringLiteral("权限设置"), StaysOnTop);
    resize(420, 520);
    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    kit::ui::GridColumn tick{QStringLiteral("szbj"), QStringLiteral("权限"), 6, 0, true, true};
    DBGrid1->setColumns({tick, {QStringLiteral("bh"), QStringLiteral("编号"), 6, 0, true},
                         {QStringLiteral("name"), warehouses ? QStringLiteral("仓库名称") : QStringLiteral("功能菜单"), 22, 0, true}});
    DBGrid1->setReadOnly(true);
    kit::ui::DatasetModel* model = DBGrid1->datasetModel();
    // A row whose intno has exactly two characters, such as "01", is red whatever its tick. Any
    // other row is blue when szbj is set and uncoloured otherwise.
    DBGrid1->setRowColor([model](int row) {
        if (model->valueAt(row, QStringLiteral("intno")).toString().size() == 2) return QColor(Qt::red);
        if (model->valueAt(row, QStringLiteral("szbj")).toBool()) return QColor(Qt::blue);
        return QColor();
    });
    DBGrid1->setDataset(ds_);
    // Clicks are sent through kit::guarded, so a failing toggle is reported under this window's
    // name.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        kit::guarded([&] { gridClicked(i.row(), i.column()); }, objectName());
    });
    Button1 = button(this, "Button1", QStringLiteral("确定"));
    Button2 = button(this, "Button2", QStringLiteral("删除"));
    // Deleting a right applies only to function rights, so the button is hidden for warehouses.
    Button2->setVisible(!warehouses);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
    lay->addLayout(buttonRow({Button2, Button1}));
    // 确定 only closes the window. Each toggle has already been handed to Operators when clicked.
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    onClick(this, Button2, [this] { Button2Click(); });
}

TFropright::~TFropright() = default;

void TFropright::closeEvent(QCloseEvent* e) {
    DBGrid1->setDataset(nullptr);
    // Closing the rights dataset here means the next rights window must prepare it again through
    // Operators.
    ds_->close();
    QWidget::closeEvent(e);
}

void TFropright::gridClicked(int row, int column) {
    // Only clicks in the tick column (column 0) change a right. The dataset is moved to the
    // clicked row first, so flipRight acts on that row.
    if (column != 0 || !ds_->isOpen() || ds_->isEmpty()) return;
    ds_->moveTo(row);
    Operators(dm_).flipRight(*ds_);
}

void TFropright::Button2Click() { Operators(dm_).removeFunctionRight(); }

// ---------------------------------------------------------------------------------------------
// Data rights.

TFrpermit::TFrpermit(Tfrdm& dm, const QString& no, const QString& operatorName, QWidget* parent)
    : QWidget(parent), dm_(dm), no_(no) {
    setUpWindow(this, QStringLiteral("TFrpermit"), QStringLiteral("用户权限设置"), StaysOnTop);
    // The order of these texts is the order of the data-rights flags: CheckBox[i] shows r[i], and
    // its object name is CheckBox1 to CheckBox8.
    static const char* const texts[8] = {
        "供应商、材料配件资料查询", "供应商、材料配件资料增加、删除、修改", "供应商、材料配件资料查帐、打印",
        "客户资料、银行帐户、产品资料的查询", "客户资料、银行帐户、产品资料增加、删除、修改",
        "客户资料、银行帐户、产品资料的查帐、打印", "单据增加、删除、修改", "单据的单价金额查帐、过帐、冲数、打印"};
    auto* lay = new QVBoxLayout(this);
    Label1 = new QLabel(operatorName + QStringLiteral(":权限设置"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    lay->addWidget(Label1);
    // The current flags are read once, when the window is built.
    DataRights r = Operators(dm_).dataRights(no);
    for (int i = 0; i < 8; ++i) {
        CheckBox[i] = new QCheckBox(QString::fromUtf8(texts[i]), this);
        CheckBox[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBox[i]->setChecked(r[i]);
        lay->addWidget(CheckBox[i]);
    }
    Button1 = button(this, "Button1", QStringLiteral("确定"));
    lay->addLayout(buttonRow({Button1}));
    onClick(this, Button1, [this] { Button1Click(); });
}

void TFrpermit::Button1Click() {
    DataRights r{};
    for (int i = 0; i < 8; ++i) r[i] = CheckBox[i]->isChecked();
    // The window stays open when setDataRights returns false, so the ticks can be changed and
    // saved again.
    if (Operators(dm_).setDataRights(no_, r)) close();
}

} // namespace app::admin
