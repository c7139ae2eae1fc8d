/*
 * Builds the shared list window and edit window for lists of numbered names. Subclasses supply the
 * edit window, deletion, display and saving. The list window sets recordEditMode before opening
 * its edit window, and both windows work on the same dataset pointer, so moving in the edit window
 * also moves the list's current row.
 */
#include "app/admin/NameListWindow.h"

#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "app/admin/ListRows.h"
#include "kit/db/Dataset.h"
#include "kit/ui/Opener.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::admin {

NameListWindow::NameListWindow(Tfrdm& dm, kit::db::Dataset* list, const QString& name, const QString& title,
                               const QVector<kit::ui::GridColumn>& columns, QWidget* parent)
    : QWidget(parent), dm_(dm), list_(list) {
    setUpWindow(this, name, title);
    auto* bar = toolBar(this);
    ToolButton1 = toolButton(bar, "ToolButton1", QStringLiteral("  添加  "));
    ToolButton2 = toolButton(bar, "ToolButton2", QStringLiteral("修改"));
    ToolButton3 = toolButton(bar, "ToolButton3", QStringLiteral("删除"));
    ToolButton15 = toolButton(bar, "ToolButton15", QStringLiteral("退出"));
    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns(columns);
    // The dataset is bound as it is. This constructor does not open it.
    DBGrid1->setDataset(list_);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(bar);
    lay->addWidget(DBGrid1, 1);
    onClick(this, ToolButton1, [this] { ToolButton1Click(); });
    onClick(this, ToolButton2, [this] { ToolButton2Click(); });
    onClick(this, ToolButton3, [this] { ToolButton3Click(); });
    connect(ToolButton15, &QToolButton::clicked, this, &QWidget::close);
}

// newEditWindow() is the subclass's factory. The window is shown modeless and returned to the
// caller, which may use the pointer.
QWidget* NameListWindow::openEdit() {
    QWidget* w = newEditWindow();
    kit::ui::openModeless(this, w);
    return w;
}

QWidget* NameListWindow::ToolButton1Click() {
    state().recordEditMode = QStringLiteral("T");
    return openEdit();
}

// editCurrentRow sets recordEditMode "F" and recordKey before the edit window is built. A closed
// or empty list opens nothing and returns nullptr.
QWidget* NameListWindow::ToolButton2Click() { return editCurrentRow(list_) ? openEdit() : nullptr; }

void NameListWindow::closeEvent(QCloseEvent* e) {
    // The grid is unbound before the dataset is closed, and the shared dataset stays closed after
    // this window goes.
    DBGrid1->setDataset(nullptr);
    list_->close();
    QWidget::closeEvent(e);
}

NameEditWindow::NameEditWindow(Tfrdm& dm, kit::db::Dataset* list, const QString& name, const QString& title,
                               int height, const QString& quitText, QWidget* parent)
    : QWidget(parent), dm_(dm), list_(list) {
    // StaysOnTop keeps the edit window above the list window it belongs to.
    setUpWindow(this, name, title, StaysOnTop);
    resize(360, height);
    auto* bar = toolBar(this);
    ToolButton13 = toolButton(bar, "ToolButton13", QStringLiteral("   添加  "));
    ToolButton2 = toolButton(bar, "ToolButton2", QStringLiteral("保存"));
    ToolButton1 = toolButton(bar, "ToolButton1", QStringLiteral("上一条"));
    ToolButton3 = toolButton(bar, "ToolButton3", QStringLiteral("下一条"));
    ToolButton15 = toolButton(bar, "ToolButton15", quitText);
    form_ = new QFormLayout;
    Edit2 = formEdit(form_, this, "Edit2", QStringLiteral("序号"));
    Edit3 = formEdit(form_, this, "Edit3", QStringLiteral("名称"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(bar);
    lay->addLayout(form_);
    // The arrow keys move between the two boxes in this order.
    arrowOrder({Edit2, Edit3});
    onClick(this, ToolButton13, [this] { ToolButton13Click(); });
    onClick(this, ToolButton2, [this] { ToolButton2Click(); });
    onClick(this, ToolButton1, [this] { move(-1); });
    onClick(this, ToolButton3, [this] { move(1); });
    connect(ToolButton15, &QToolButton::clicked, this, &QWidget::close);
}

void NameEditWindow::move(int step) {
    // FormShow runs only when stepRow moved to a row, that is, on an open, non-empty list, so the
    // boxes are not cleared at the list's end.
    if (stepRow(list_, step)) FormShow();
}

} // namespace app::admin
