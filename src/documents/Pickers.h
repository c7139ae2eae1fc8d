#pragma once
// The master lists a document window opens as its pickers (picker protocol): the caller
// prepares the list's query, the list shows with the caller held until it closes (the
// employee list leaves its caller usable), and its select writes into the caller: a code
// into a box of the caller, or a material into the current line of AQoutdetail.
#include <QString>

class QWidget;

namespace app {
class Tfrdm;
}
namespace documents {
struct Family;
}

namespace documents {

// The family's partner list into Edit2 (suppliers, customers, departments by the family's
// partner table); false when the family has none.
bool openPartnerPicker(app::Tfrdm& dm, QWidget* caller, const Family& family);
// The employee list into Edit16, the cash/bank account list into Edit10.
void openEmployeePicker(app::Tfrdm& dm, QWidget* caller, const Family& family);
void openAccountPicker(app::Tfrdm& dm, QWidget* caller, const Family& family);
// The cash/bank account list into the current line (receipts, payments and transfers: code,
// name and currency of the account), with the family's line caller code.
void openAccountLinePicker(app::Tfrdm& dm, QWidget* caller, const Family& family);
// The material list into the current line, narrowed to the warehouse when it is not empty
// ("%" + warehouse + "%", its own "%" and "_" taken literally), in the list's order.
// The product list into the current line of the family's line dataset (caller code of the family).
void openProductPicker(app::Tfrdm& dm, QWidget* caller, const Family& family);
void openMaterialPicker(app::Tfrdm& dm, QWidget* caller, const Family& family, const QString& warehouse);

} // namespace documents
