#pragma once
// What the summary and ledger windows share besides their period boxes.
#include <QString>

namespace app {
class Tfrdm;
}

namespace documents {

// The accounting switch zwbj of the options row: the priced layouts print while it is on.
bool accountingOn(app::Tfrdm& dm);
// Whether the money columns of a summary or ledger are hidden: accounting off, or an operator
// other than the administrator without permit8. The totals and the print stay.
bool moneyHidden(app::Tfrdm& dm);
// What every summary and ledger window does when it closes: pickerCaller := 0, its datasets
// closed, the connection and the company row closed and opened again.
void closeSummaryDatasets(app::Tfrdm& dm);

} // namespace documents
