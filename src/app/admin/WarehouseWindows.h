#pragma once
// The warehouse list "仓库设置" with its edit window, and the list and edit windows of the five
// code lists (one class each, named per member).
#include "app/admin/NameListWindow.h"
#include "app/admin/Warehouses.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace kit::ui {
class DbGrid;
}

namespace app::admin {

class TFrstore : public QWidget {
    Q_OBJECT
public:
    explicit TFrstore(Tfrdm& dm, QWidget* parent = nullptr);
    kit::ui::DbGrid* DBGrid1;
    QToolButton *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton7, *ToolButton6, *ToolButton5, *ToolButton15;
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QStatusBar* StatusBar1;

    QWidget* ToolButton1Click();   // 添加
    QWidget* ToolButton2Click();   // 修改
    void ToolButton3Click();       // 删除
    void ToolButton7Click() {}     // 选中: the warehouse list serves no picker
    void ToolButton6Click();       // 查找

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* openEdit();
    Tfrdm& dm_;
};

class Tfrstoreedit : public QWidget {
    Q_OBJECT
public:
    explicit Tfrstoreedit(Tfrdm& dm, QWidget* parent = nullptr);
    QLineEdit *Edit2, *Edit3, *Edit1, *Edit5, *Edit4, *Edit6, *Edit7, *Edit8;
    QPushButton *Button1, *Button2, *Button5;             // 保存, 新增, 返回
    QPushButton *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn2;   // 首记录, 上一条, 下一条, 末记录
    QCheckBox* CheckBox2;                                  // 新增时复制上一记录内容

    void FormShow();
    void Button1Click();
    void Button2Click();
    void BitBtn3Click();
    void BitBtn4Click();

private:
    QList<QLineEdit*> boxes() const { return {Edit2, Edit3, Edit1, Edit5, Edit4, Edit6, Edit7, Edit8}; }
    Tfrdm& dm_;
};

// A code list window (TFrspec, TFrunits, TFrptype, TFrpackage, TFrcolor).
class TFrcodelist : public NameListWindow {
    Q_OBJECT
public:
    TFrcodelist(Tfrdm& dm, CodeList::Member member, QWidget* parent = nullptr);
    CodeList::Member member() const { return member_; }

protected:
    QWidget* newEditWindow() override;
    void removeCurrent() override;

private:
    CodeList::Member member_;
};

// Its edit window (Tfrspecedit, Tfrunitsedit, Tfrptypeedit, Tfrpackedit, Tfrcoloredit); Edit2
// is the hidden code box.
class TFrcodeedit : public NameEditWindow {
    Q_OBJECT
public:
    TFrcodeedit(Tfrdm& dm, CodeList::Member member, QWidget* parent = nullptr);
    void FormShow() override;
    void ToolButton13Click() override;
    void ToolButton2Click() override;

private:
    CodeList::Member member_;
};

// Class names and captions of the code list windows.
struct CodeListNames {
    const char* list;
    const char* listCaption;
    const char* edit;
    const char* editCaption;
};
const CodeListNames& codeListNames(CodeList::Member member);

} // namespace app::admin
