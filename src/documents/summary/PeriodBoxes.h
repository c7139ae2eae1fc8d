#pragma once
// The period boxes of the summary and ledger windows: "日期从" (MaskEdit1) and "到" (MaskEdit2),
// masked year-month-day boxes (digits only); a double click opens the date picker on the box's
// date (today when empty) and writes the picked date back on OK.
#include "documents/engine/Period.h"
#include "masterdata/partners/PartnerWindows.h"

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace documents {

class PeriodBoxes : public QObject {
    Q_OBJECT
public:
    explicit PeriodBoxes(QWidget* window);

    QLabel* startLabel;
    masterdata::partners::DateBox* MaskEdit1;
    QLabel* endLabel;
    masterdata::partners::DateBox* MaskEdit2;

    // Shows a period in the short date format (an invalid date leaves its box empty).
    void setPeriod(const Period& period);
    // The period typed; a box that holds no date throws kit::ConvertError.
    Period period() const;
    // "汇总日期从" + start box text + "到" + end box text.
    QString printedPeriod() const;
    // Leaving a box that holds no date shows its text followed by "是无效日期!" and puts the
    // focus back (the ledgers).
    void checkOnLeave();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool checking_ = false;
};

} // namespace documents
