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

class QCheckBox;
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
namespace kit::db {
class Dataset;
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

// A further filter box: its text filters SummarySpec::filterColumns at the same place.
struct FilterBox {
    QString box;           // "Edit5"
    QString label;         // "规格型号"
};

// A check box that switches the grid and the print (the mould mode of outsourcing receipts).
struct SummarySwitch {
    QString box;                          // "CheckBox1"; empty: none
    QString caption;                      // "自动机回收"
    QHash<QString, QString> captionsOn;   // grid column captions while ticked
    QStringList shownOn;                  // grid columns shown only while ticked
    SummaryPrinter printOn;               // the print while ticked
};

// The partner's name box beside the code box (the money summaries): leaving the code box looks
// the code up in `dataset` and writes the name; a double click on it opens the partner list.
// The totals and the lines filter through different boxes.
struct PartnerLookup {
    QString dataset;                      // "Aqcustomer"; empty: no name box
    QString table;                        // "customer", looked up by id
    QString nameBox = QStringLiteral("Edit2");
    QString nameLabel;                    // "客户名称"
    QString notFound;                     // "查无此客户编号！"
    int pickerCode = 0;                   // 0: the double click does nothing
    QString pickerWindow;                 // "TFrprovider"
    QString codeHint;                     // tool tip of the code box
    bool totalsByName = false;            // totals by the name box, lines by the code box (else the reverse)
};

// One row of the member table of the summary frame.
struct SummaryMember {
    QString windowClass;                 // "Tfrin_mtotal"
    QString caption;                     // "采购入库汇总表"
    SummarySpec spec;                    // line table, sums, grouping, filter columns
    QString partnerLabel;                // label of the partner filter Edit2 ("供应商号")
    QString itemLabel;                   // label of the item filter Edit3 ("材料号"); empty: no item box
    QString partnerBox = QStringLiteral("Edit2");   // the object names of the two filter boxes
    QString itemBox = QStringLiteral("Edit3");
    QVector<FilterBox> filters;          // further filter boxes, after the item box
    bool enterRuns = false;              // Enter in a filter box runs the journal (the partner box's moves on to the item box)
    QString refreshCaption = QStringLiteral("流水帐");
    bool groupedButton = true;           // "分类汇总"
    SummarySwitch check;
    PartnerLookup lookup;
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

    QLineEdit* Edit2;                    // partner filter (named as the member says)
    QComboBox* ComboBox1 = nullptr;      // currency filter (members with one)
    QLineEdit* Edit3;                    // item filter (members without it: nullptr)
    QLineEdit* partnerName;              // the partner's name box (members with a lookup; else nullptr)
    QHash<QString, QLineEdit*> filterBoxes;
    QCheckBox* checkBox;                 // the member's switch (else nullptr)
    QHash<QString, QLineEdit*> totalBoxes;
    QPushButton* refresh;                // "流水帐"
    QPushButton* Button1;                // "分类汇总" (members without it: nullptr)
    QPushButton* report;                 // "打印" (members without a print: nullptr)
    QPushButton* cancel;                 // "返回"
    QLabel* StatusBar1;

    // The filters and period as typed (kit::ConvertError for a box without a date).
    SummaryQuery query() const;

public slots:
    void refreshClick();   // 流水帐
    void Button1Click();   // 分类汇总
    void reportClick();    // 打印
    // The partner lookup (leaving the code box of a member with a name box). True when found.
    bool lookUp();
    void Edit1DblClick();  // the partner list as a picker
    // Leaving the partner box: the partner's currency into the currency filter.
    void Edit2Exit();

protected:
    void formShow() override;
    void closeDatasets() override;

private:
    void showRows(const Listing& rows);
    void switchColumns();
    kit::db::Dataset& lookupDataset() const;
    SummaryMember member_;
    QHash<QString, QLabel*> totalLabels_;
};

} // namespace documents
