#pragma once
// The windows of stock held outside the warehouses, one design for two kinds: the list of one
// holder's rows with its refresh and print, and the administrator's correction window on the
// row the grid stands on. The workshop WIP is Tfrcustotalb ("车间在产库存", print Tfrrcustotalb,
// correction Tfrcustotalbedit "修改车间在产库存"); the outsourcing describes the stock at its
// processors the same way. The rules are WipList's; the windows show its results through the
// data module's AQoutdetail and the holder's dataset (AQbranch, AQprovider).
#include "documents/summary/Common.h"
#include "production/WipList.h"
#include "production/layouts/FloorLayouts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kit::ui {
class DbMemo;
}

namespace production {

// Where the windows of a kind differ.
struct HeldStockWindows {
    const HeldStock* kind = nullptr;
    QString windowClass, caption;          // "Tfrcustotalb", "车间在产库存"
    QString codeCaption, nameCaption;      // "部门编号", "部门名"
    QString codeHint;                      // "双击进入部门表"
    QString notFound;                      // leaving the code box: "查无此部门号！"
    QString notFoundAgain;                 // the refresh's second look-up ("查无此外加工号！"); empty: none
    QString modifyButton;                  // "Bedit"
    QVector<kit::ui::GridColumn> columns;  // DBGrid2
    QString holderDataset;                 // "AQbranch"
    QString holderSql;                     // the holder dataset's text when the window closes
    QString pickerWindow;                  // "TFrbranch"
    int pickerCaller = 0;                  // 33
    bool closeOpensHeader = true;          // closing opens AQoutlist again on "SELECT * from outlist"
    QString editClass, editCaption;        // "Tfrcustotalbedit", "修改车间在产库存"
    const layouts::HeldStockLayout* layout = nullptr;
};
const HeldStockWindows& workshopWindows();

class HeldStockList : public documents::PeriodWindow {
    Q_OBJECT
public:
    HeldStockList(app::Tfrdm& dm, const HeldStockWindows& spec);

    const HeldStockWindows& spec() const { return spec_; }

    QLineEdit* Edit9;          // the holder's code
    QLineEdit* Edit10;         // its name
    kit::ui::DbMemo* DBMemo1;  // its remark
    QPushButton* refresh;      // 刷新
    QPushButton* modify;       // 修改 (Bedit, Button1)
    QPushButton* report;       // 打印
    QPushButton* cancel;       // 返回

public slots:
    void refreshClick();
    void modifyClick();
    void reportClick();
    void Edit9DblClick();
    // Leaving Edit9: the holder by its code into its dataset, its name into Edit10, or the
    // kind's message. True when found.
    bool Edit9Exit();

protected:
    void formShow() override;
    void closeDatasets() override;

private:
    void build();
    kit::db::Dataset& holders() const;
    const HeldStockWindows& spec_;
};

// The workshop WIP list.
class Tfrcustotalb : public HeldStockList {
    Q_OBJECT
public:
    explicit Tfrcustotalb(app::Tfrdm& dm) : HeldStockList(dm, workshopWindows()) {}
};

class HeldStockEdit : public QDialog {
    Q_OBJECT
public:
    HeldStockEdit(app::Tfrdm& dm, const HeldStockWindows& spec, QWidget* parent = nullptr);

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
    const HeldStockWindows& spec_;
};

// Registers the list of a kind with the main window's openers (the WIP's by default).
void registerWipWindow(const HeldStockWindows& spec = workshopWindows());

} // namespace production
