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

class QHBoxLayout;
class QLineEdit;

namespace kit::ui {
class DbGrid;
}
namespace app {
class Tfrdm;
}

namespace documents {

class PeriodBoxes;

// The accounting switch zwbj of the options row: the priced layouts print while it is on.
bool accountingOn(app::Tfrdm& dm);
// Whether the money columns of a summary or ledger are hidden: accounting off, or an operator
// other than the administrator without permit8. The totals and the print stay.
bool moneyHidden(app::Tfrdm& dm);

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

    // Run once when the window first shows (errors reported).
    virtual void formShow() = 0;
    // Closing: pickerCaller := 0, the datasets closed, the connection and the company row
    // closed and opened again.
    virtual void closeDatasets();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    app::Tfrdm& dm_;

private:
    QVector<kit::ui::GridColumn> columns_;
    QStringList moneyColumns_;
    bool moneyRights_ = true;
    bool shown_ = false;
};

} // namespace documents
