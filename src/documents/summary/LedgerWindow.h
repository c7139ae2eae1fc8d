#pragma once
// The partner-ledger window: one partner and a period, the ledger rows of the period with
// their running balance, the partner's remark and the print. Configured by a member
// description (the supplier ledger first; the carton, department, processor, customer and
// cash/bank ledgers are further members); the rows are computed by the engine's
// documents::Ledger and shown through the data module's AQoutdetail.
#include "documents/engine/Ledger.h"
#include "documents/summary/Common.h"
#include "kit/ui/DatasetModel.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kit::report {
class Report;
}
namespace kit::db {
class Dataset;
}
namespace kit::ui {
class DbGrid;
class DbMemo;
}
namespace app {
class Tfrdm;
}

namespace documents {

// The member's print over the rows the window shows (AQoutdetail), its partner dataset and
// the company row; priced: accounting is on.
using LedgerPrinter = std::function<std::unique_ptr<kit::report::Report>(app::Tfrdm& dm, bool priced, const QString& period)>;

struct LedgerMember {
    QString windowClass;                  // "Tfrprovtotal"
    QString caption;                      // "供应商汇总帐"
    LedgerSpec spec;                      // sources, opening row, moves, balance
    QString codeLabel;                    // label of Edit9 ("供应商号")
    QString nameLabel;                    // label of Edit10 ("供应商名")
    QString codeHint;                     // tool tip of Edit9
    QString codeBox = QStringLiteral("Edit9");     // the object names of the code and name boxes
    QString nameBox = QStringLiteral("Edit10");
    QString initialCode = QStringLiteral("1");     // the code box when the window opens
    bool refreshOnShow = false;           // the window refreshes when it opens
    bool remarkMemo = true;               // the partner's remark below the grid (DBMemo1)
    bool pickButton = false;              // a button "…" (SpeedButton1) opens the picker too
    QString emptyCodeText;                // a refresh with a blank code box says this and stops (the
                                          // lookup then passes over it); empty: the code is looked up
    QString partnerDataset;               // data module query of the partner ("AQprovider")
    QString notFound;                     // the lookup's text ("查无此供应商号！")
    QString openingNotFound;              // the opening-balance step's text
    bool stopWhenNotFound = false;        // the refresh stops at the opening-balance step
    bool matchByName = false;             // the sources match the name box (else the code box)
    bool monthButton = true;              // "本月"
    bool checkDatesOnLeave = true;        // "是无效日期!" when a date box is left
    bool moneyRights = true;              // permit8 / accounting hide the money columns
    QStringList moneyColumns;
    QString gridName = QStringLiteral("DBGrid1");
    QVector<kit::ui::GridColumn> columns;
    int pickerCode = 0;                   // pickerCaller of the partner list (double click on Edit9)
    QString pickerWindow;                 // the partner list's window class ("TFrprovider")
    LedgerPrinter print;
    bool printRefreshes = true;           // the print builds the ledger first; false: it prints the rows shown
    bool printByRight = false;            // the priced print also needs an operator who may see money
};

// Registers the window of a member with the main window's openers, as registerSummaryWindow.
void registerLedgerWindow(LedgerMember (*member)());

class LedgerWindow : public PeriodWindow {
    Q_OBJECT
public:
    LedgerWindow(app::Tfrdm& dm, LedgerMember member);

    const LedgerMember& member() const { return member_; }
    kit::db::Dataset& partner() const;

    QPushButton* Button1;       // "本月" (members without it: nullptr)
    QLineEdit* Edit9;           // partner code (named as the member says)
    QLineEdit* Edit10;          // partner name
    QPushButton* SpeedButton1;  // "…": the partner list (members with it; else nullptr)
    QPushButton* refresh;       // "刷新"
    QPushButton* report;        // "打印"
    QPushButton* cancel;        // "返回"
    kit::ui::DbMemo* DBMemo1;   // the partner's remark (members without it: nullptr)

public slots:
    void Button1Click();        // 本月
    void refreshClick();        // 刷新
    void reportClick();         // 打印
    void Edit9DblClick();       // the partner list as a picker

    // The partner lookup (leaving Edit9): the partner dataset on that code; its name into
    // Edit10, or the member's text when there is none. True when found.
    bool lookUp();
    // The refresh without reporting its errors (throws).
    void build();

protected:
    void formShow() override;
    void closeDatasets() override;

private:
    LedgerMember member_;
};

} // namespace documents
