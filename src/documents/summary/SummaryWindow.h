#pragma once
// The summary-window frame: one window for every family's summary, configured by its member
// description. It totals and lists the family's posted, not reversed lines of a period, for
// every partner and item or for one of each: the journal ("流水帐") lists the lines by date,
// the grouped summary ("分类汇总") one summed row per item; the totals show in boxes and the
// print carries the period. The computation is the engine's (documents::Summary); the window
// shows its results through the data module's AQoutdetail and AQtotallist.
#include "documents/engine/Summary.h"
#include "documents/summary/Common.h"
#include "kit/ui/DatasetModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kit::report {
class Report;
}
namespace kit::ui {
class DbGrid;
}
namespace app {
class Tfrdm;
}

namespace documents {

// A total box: its name, its label, the totallist field it shows and its decimals.
struct TotalBox {
    QString box;           // "Edit1"
    QString label;         // "合计数量"
    QString field;         // "hjsl"
    int decimals = 2;
    bool visible = true;
    bool money = false;    // hidden with its label for an operator who may not see money (moneyRightBindsTotals)
};

// The member's print: the report over the rows the window shows (AQoutdetail), the totals
// row (AQtotallist) and the company row, with the period text; priced: accounting is on.
using SummaryPrinter = std::function<std::unique_ptr<kit::report::Report>(app::Tfrdm& dm, bool priced, const QString& period)>;

// One row of the member table of the summary frame.
struct SummaryMember {
    QString windowClass;                 // "Tfrin_mtotal"
    QString caption;                     // "采购入库汇总表"
    SummarySpec spec;                    // line table, sums, grouping, filter columns
    QString partnerLabel;                // label of the partner filter Edit2 ("供应商号")
    QString itemLabel;                   // label of the item filter Edit3 ("材料号")
    QString gridName = QStringLiteral("DBGrid1");
    QVector<kit::ui::GridColumn> columns;
    QStringList moneyColumns;            // hidden without permit8 or with accounting off
    bool moneyRights = true;             // false: showing reads no rights and hides nothing
    QVector<TotalBox> totals;
    QString statusText;
    SummaryPrinter print;
    // A currency filter ComboBox1 with this label, filled with the currency names (its text
    // empty: every currency); empty: none.
    QString currencyLabel;
    // Leaving the partner box sets the currency filter to the currency of the partner of this
    // table with exactly that code, or says `partnerNotFound`; empty: nothing.
    QString currencyPartner;
    QString partnerNotFound;
    // Without permit8 (an operator other than the administrator) the money totals go too and
    // the print uses the quantity-only layout whatever the accounting switch.
    bool moneyRightBindsTotals = false;
    bool printsJournal = false;          // the print runs the journal summary first
    QString headerTable;                 // AQoutlist is set back to it when the window closes; empty: left
};

// Registers the window of a member with the main window's openers: the opener of its menu item
// shows a new summary window of the member's description.
void registerSummaryWindow(SummaryMember (*member)());

class SummaryWindow : public PeriodWindow {
    Q_OBJECT
public:
    SummaryWindow(app::Tfrdm& dm, SummaryMember member);

    const SummaryMember& member() const { return member_; }

    QLineEdit* Edit2;                    // partner filter
    QLineEdit* Edit3;                    // item filter
    QComboBox* ComboBox1 = nullptr;      // currency filter (members with one)
    QHash<QString, QLineEdit*> totalBoxes;
    QPushButton* refresh;                // "流水帐"
    QPushButton* Button1;                // "分类汇总"
    QPushButton* report;                 // "打印"
    QPushButton* cancel;                 // "返回"
    QLabel* StatusBar1;

    // The filters and period as typed (kit::ConvertError for a box without a date).
    SummaryQuery query() const;

public slots:
    void refreshClick();   // 流水帐
    void Button1Click();   // 分类汇总
    void reportClick();    // 打印
    // Leaving the partner box: the partner's currency into the currency filter.
    void Edit2Exit();

protected:
    void formShow() override;
    void closeDatasets() override;

private:
    void showRows(const Listing& rows);
    SummaryMember member_;
    QHash<QString, QLabel*> totalLabels_;
};

} // namespace documents
