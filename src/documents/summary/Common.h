#pragma once
// What the summary and ledger windows share: the window over a period with its period boxes,
// its read-only grid on the data module's AQoutdetail, the money columns that rights hide,
// and what showing and closing do.
#include "documents/engine/Summary.h"
#include "kit/ui/DatasetModel.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLineEdit;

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

class PeriodBoxes;

// The accounting switch zwbj of the options row: the priced layouts print while it is on.
bool accountingOn(app::Tfrdm& dm);
// The management-mode switch probj ("生产管理模式"): without it the production commands of
// the documents (calculation, formula view and breakdown, calculation order) are hidden.
bool managementModeOn(app::Tfrdm& dm);
// Whether the money columns of a summary or ledger are hidden: accounting off, or an operator
// other than the administrator without permit8. The totals and the print stay.
bool moneyHidden(app::Tfrdm& dm);
// Whether the operator may see money: the administrator, or permit8.
bool moneyAllowed(app::Tfrdm& dm);
// Whether a print uses the priced layout: accounting on and, where the member says so
// (byRight), an operator who may see money.
bool pricedPrint(app::Tfrdm& dm, bool byRight);

class PeriodWindow : public QWidget {
    Q_OBJECT
public:
    PeriodBoxes* period;
    kit::ui::DbGrid* grid;   // read-only, on AQoutdetail

protected:
    PeriodWindow(app::Tfrdm& dm, const QString& windowClass, const QString& caption);

    // The grid with its columns; moneyRights: the money columns go while moneyHidden().
    kit::ui::DbGrid* makeGrid(const QString& name, const QVector<kit::ui::GridColumn>& columns, const QStringList& moneyColumns,
                              bool moneyRights);
    // The window's top row, starting with the period boxes and their labels.
    QHBoxLayout* topRow();
    // A box with its label (the label's buddy) added to a row.
    QLineEdit* addBox(QHBoxLayout* row, const char* name, const QString& caption);
    // AQoutdetail reopened on a result.
    void openListing(const Listing& rows);
    // The grid shows these columns, less the money columns while they are hidden.
    void showColumns(const QVector<kit::ui::GridColumn>& columns);
    // The partner lookup by code: `partners` on "SELECT * from <table> where <codeColumn>=:p1"
    // with the code as typed; its name into `nameBox`, or `notFound` shown. True when found.
    bool lookUpPartner(kit::db::Dataset& partners, const QString& table, const QString& codeColumn, const QString& code,
                       QLineEdit* nameBox, const QString& notFound);
    // The partner code box of a ledger or list: a double click runs `pick`; leaving the box for
    // another control of the window (not for a popup or another window) runs `leave`.
    void watchPartnerBox(QLineEdit* box, std::function<void()> pick, std::function<void()> leave);
    // The partner list `pickerWindow` opened over this window as a picker with caller code
    // `code`, its dataset first re-pointed to the whole table.
    void openPartnerPicker(const QString& pickerWindow, kit::db::Dataset& partners, const QString& table, int code);

    // Run once when the window first shows (errors reported).
    virtual void formShow() = 0;
    // Closing: pickerCaller := 0, the datasets closed, the connection and the company row
    // closed and opened again.
    virtual void closeDatasets();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    app::Tfrdm& dm_;

private:
    QVector<kit::ui::GridColumn> columns_;
    QStringList moneyColumns_;
    bool moneyRights_ = true;
    bool moneyHidden_ = false;
    bool shown_ = false;
    QLineEdit* partnerBox_ = nullptr;
    std::function<void()> pick_, leave_;
};

} // namespace documents
