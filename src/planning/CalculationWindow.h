#pragma once
// The calculation results window TFrpmaterial ("生产算料单"): the requirement rows of one
// customer order (AQplandetail2), its loss percentage and a warehouse filter, and the four
// material lists. Shown modally by the order windows' "生产算料单" after the calculation; the
// order header stays current in AQplanlist and the order lines in Aqplandetail.
#include "planning/MaterialLists.h"
#include "planning/Requirements.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace kit::ui {
class DbGrid;
}
namespace app {
class Tfrdm;
}

namespace planning {

// The up-down arrows beside the loss box: whole numbers from 0 to 100 in steps of 1.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QLineEdit* associate, QWidget* parent = nullptr);
    QToolButton* up() const { return up_; }
    QToolButton* down() const { return down_; }
public slots:
    void stepUp() { step(1); }
    void stepDown() { step(-1); }
private:
    void step(int by);
    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
};

class TFrpmaterial : public QWidget {
    Q_OBJECT
public:
    // orderNo: the order whose rows AQplandetail2 shows; posted: its loss can no longer change.
    TFrpmaterial(app::Tfrdm& dm, const QString& orderNo, bool posted, QWidget* parent = nullptr);

    QToolBar* ToolBar1;
    QToolButton* ToolButton3;    // " 统计 "
    QToolButton* ToolButton7;    // "库存情况表"
    QToolButton* ToolButton1;    // "采购计划单"
    QToolButton* ToolButton2;    // "生产用料单"
    QToolButton* ToolButton6;    // "生产发料单"
    QToolButton* ToolButton15;   // "返回"
    QLineEdit* Edit5;            // 定货单号
    QLineEdit* Edit1;            // 经验损耗(%)
    UpDown* UpDown1;
    QComboBox* ComboBox1;        // 仓库
    QCheckBox* CheckBox1;        // 重量格式
    kit::ui::DbGrid* DBGrid1;

    // The loss box read as a number; kit::ConvertError when it holds none.
    double loss() const;

public slots:
    void FormShow();
    void ToolButton3Click();     // statistics step
    void printList(planning::MaterialList list);
    void ToolButton15Click();    // 返回: keeps the loss of an order that is not posted

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString warehouse() const;
    app::Tfrdm& dm_;
    MaterialCalculation calc_;
    QString order_;
    bool posted_;
    bool shown_ = false;
};

// The material calculation of an order ("生产算料单" of the order windows): an order that is
// not posted is calculated again from its lines, a posted one keeps its rows and has only its
// stock-after figures computed; then AQplandetail2 shows the order's rows, pickerCaller is 31
// and the results window is shown modally over opener.
void openMaterialCalculation(app::Tfrdm& dm, QWidget* opener, const QString& orderNo, bool posted);

} // namespace planning
