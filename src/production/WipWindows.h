#pragma once
// The workshop WIP windows: the list of one department's work in progress (Tfrcustotalb
// "车间在产库存") with its refresh, print (Tfrrcustotalb) and the administrator's correction
// window (Tfrcustotalbedit "修改车间在产库存") on the row the grid stands on. The rules are
// WipList's; the windows show its results through the data module's AQoutdetail and AQbranch.
#include "documents/summary/Common.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kit::ui {
class DbMemo;
}

namespace production {

class Tfrcustotalb : public documents::PeriodWindow {
    Q_OBJECT
public:
    explicit Tfrcustotalb(app::Tfrdm& dm);

    QLineEdit* Edit9;          // 部门编号
    QLineEdit* Edit10;         // 部门名
    kit::ui::DbMemo* DBMemo1;  // the department's remark
    QPushButton* refresh;      // 刷新
    QPushButton* Bedit;        // 修改
    QPushButton* report;       // 打印
    QPushButton* cancel;       // 返回

public slots:
    void refreshClick();
    void BeditClick();
    void reportClick();
    void Edit9DblClick();
    // Leaving Edit9: the department by its code into AQbranch, its name into Edit10, or
    // "查无此部门号！". True when found.
    bool Edit9Exit();

protected:
    void formShow() override;
    void closeDatasets() override;

private:
    void build();
};

class Tfrcustotalbedit : public QDialog {
    Q_OBJECT
public:
    Tfrcustotalbedit(app::Tfrdm& dm, QWidget* parent = nullptr);

    QLineEdit* Edit2;   // 编号
    QLineEdit* Edit3;   // 名称
    QLineEdit* Edit4;   // 单位
    QLineEdit* Edit5;   // 领料数量
    QLineEdit* Edit6;   // 领料重量
    QLineEdit* Edit1;   // 转产数量
    QLineEdit* Edit7;   // 转产重量
    QPushButton* Button1;   // 保存
    QPushButton* Button3;   // 上一条
    QPushButton* Button4;   // 下一条
    QPushButton* Button2;   // 返回

public slots:
    void FormShow();       // the boxes from the grid's current row
    void Button1Click();   // save
    void Button3Click();   // previous row
    void Button4Click();   // next row

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    app::Tfrdm& dm_;
};

// Registers the WIP list with the main window's openers.
void registerWipWindow();

} // namespace production
