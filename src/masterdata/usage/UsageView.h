#pragma once
// The semi-finished usage view TFrmddetail ("半成品配方明细表"): the components that the lines
// of one semi-finished or outsourcing document consume by their semi-finished formulas, as
// the document computed them into mddetail, and their print "半成品用料单" (Tfrrmddetail).
#include "kit/report/Layout.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace kit::report {
class Report;
}
namespace kit::ui {
class DbGrid;
}
namespace app {
class Tfrdm;
}

namespace masterdata::usage {

// Letter portrait: page number at the right of every page; a title band with the company,
// the document header and one document line; column header and one line per usage row.
kit::report::Layout usageLayout();

// The print of the usage rows (AQplandetail2) for the document of AQoutlist: AQoutdetail is
// moved to the document's first line and then one on (the line the title band prints);
// mould: the captions of "自动机半成品回收".
std::unique_ptr<kit::report::Report> usageReport(app::Tfrdm& dm, bool mould);

class TFrmddetail : public QWidget {
    Q_OBJECT
public:
    explicit TFrmddetail(app::Tfrdm& dm, QWidget* parent = nullptr);

    QToolButton* ToolButton2;   // "半成品用料单"
    QToolButton* ToolButton15;  // "返回"
    QList<QToolButton*> hiddenButtons;   // " 统计 ", "库存情况表", "采购计划单", "生产发料单", "过帐", "冲数"
    QLineEdit* Edit5;           // 单号
    QCheckBox* CheckBox1;       // "自动机半成品回收"
    kit::ui::DbGrid* DBGrid1;   // AQplandetail2

public slots:
    void ToolButton2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    app::Tfrdm& dm_;
};

// The columns of a grid over AQplandetail2 (the requirement rows of formulas): material, use
// per piece, the quantity and weight moved (captioned "<moved>数量"/"<moved>重量"), the stock
// and what stock holds after the move ("<after>数量"/"<after>重量").
void setRequirementColumns(kit::ui::DbGrid* grid, const QString& moved, const QString& after);

// The opening by a document window: AQplandetail2 := the mddetail rows of the document,
// then the view modal over opener.
void openUsageView(app::Tfrdm& dm, QWidget* opener, const QString& documentNo);
// The same preparation without showing (the view reads it as it is).
void prepareUsageRows(app::Tfrdm& dm, const QString& documentNo);

} // namespace masterdata::usage
