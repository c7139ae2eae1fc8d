#pragma once
// The master lists a document window opens as its pickers (picker protocol): the caller
// prepares the list's query, the list is created by the module that registered it with the
// main window's openers and shown with the caller disabled until it closes; its select
// writes into the caller (a code box or the current line of AQoutdetail).
#include <QString>

class QWidget;

namespace app {
class Tfrdm;
}
namespace documents {
struct Family;
}

namespace documents {

// The list of windowClass on the data module's query `dataset` with `sql` (a WHERE line
// binds :p1 to param when given), as the picker of caller code `code`. False when no module
// has registered that list (nothing is shown).
bool openListPicker(app::Tfrdm& dm, QWidget* caller, const QString& windowClass, const QString& dataset, const QString& sql,
                    int code, const QString& param = QString());

// The family's partner list into Edit2, the employee list into Edit16, the cash/bank
// account list into Edit10.
bool openPartnerPicker(app::Tfrdm& dm, QWidget* caller, const Family& family);
bool openEmployeePicker(app::Tfrdm& dm, QWidget* caller, const Family& family);
bool openAccountPicker(app::Tfrdm& dm, QWidget* caller, const Family& family);
// The material list into the current line, narrowed to the warehouse when it is not empty
// ("%" + warehouse + "%", its own "%" and "_" taken literally), ordered by name and code.
bool openMaterialPicker(app::Tfrdm& dm, QWidget* caller, const Family& family, const QString& warehouse);

} // namespace documents
