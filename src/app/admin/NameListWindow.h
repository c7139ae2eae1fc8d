#pragma once
// The list and edit windows of a short list of numbered names (the menu catalogue and the code
// lists). The list window opens its edit window to add a row (recordEditMode "T") or to modify
// the current one ("F", recordKey its intno); the edit window moves along the same dataset.
#include "kit/ui/DbGrid.h"

#include <QWidget>

class QFormLayout;
class QLineEdit;
class QToolButton;

namespace kit::db {
class Dataset;
}

namespace app {
class Tfrdm;
}

namespace app::admin {

class NameListWindow : public QWidget {
    Q_OBJECT
public:
    kit::ui::DbGrid* DBGrid1;
    QToolButton *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton15;   // 添加, 修改, 删除, 退出

    // Opens the edit window for a new row.
    QWidget* ToolButton1Click();
    // Opens the edit window on the current row; nothing on an empty list.
    virtual QWidget* ToolButton2Click();
    // Deletes the current row.
    void ToolButton3Click() { removeCurrent(); }

protected:
    NameListWindow(Tfrdm& dm, kit::db::Dataset* list, const QString& name, const QString& title,
                   const QVector<kit::ui::GridColumn>& columns, QWidget* parent);
    virtual QWidget* newEditWindow() = 0;
    virtual void removeCurrent() = 0;
    QWidget* openEdit();
    void closeEvent(QCloseEvent* e) override;

    Tfrdm& dm_;
    kit::db::Dataset* list_;
};

class NameEditWindow : public QWidget {
    Q_OBJECT
public:
    QLineEdit* Edit2;   // 序号
    QLineEdit* Edit3;   // 名称
    // 添加, 保存, 上一条, 下一条, 返回
    QToolButton *ToolButton13, *ToolButton2, *ToolButton1, *ToolButton3, *ToolButton15;

    // Shows the current row, or empty boxes for a new one.
    virtual void FormShow() = 0;
    // Starts a new row.
    virtual void ToolButton13Click() = 0;
    // Saves the boxes.
    virtual void ToolButton2Click() = 0;
    // Moves to the previous (step < 0) or next row and shows it.
    void move(int step);

protected:
    // Subclasses finish the boxes and call FormShow().
    NameEditWindow(Tfrdm& dm, kit::db::Dataset* list, const QString& name, const QString& title, int height,
                   const QString& quitText, QWidget* parent);

    Tfrdm& dm_;
    kit::db::Dataset* list_;
    QFormLayout* form_;
};

} // namespace app::admin
