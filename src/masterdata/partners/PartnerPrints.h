#pragma once
// The prints of the partner lists: the month and year tables of customers, suppliers and cash
// and bank accounts through one layout per table (Tfrrcustomer, Tfrrprovider, Tfrrbank; the
// opening-balance lists print through them too), and the department list (Tfrrbranch).
#include "kit/report/Layout.h"
#include "masterdata/partners/PartnerTables.h"

#include <QDate>
#include <memory>

class QWidget;

namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace masterdata::partners {

enum class AccountRun { Month, Year };

// A4 portrait over the table's dataset: company name, address and telephone, the title, print
// date and page number; code, name, telephone and five money columns; "总计：" with the sums.
// Printed also when empty.
kit::report::Layout accountLayout(const PartnerTable& table);

// Whether the operator may print the tables: the money right, and for customers and suppliers
// the accounting switch.
bool mayPrintAccounts(app::Tfrdm& dm, const PartnerTable& table);

// The month table first writes every row's balance at the start of the month
// (rest0 := balance - amount + deduck + pay), then selects the rows with a balance, an opening
// value or a month figure and prints rest0 and the month's figures under the year captions. The
// year table selects the rows as the table says and prints the layout as designed. The list's
// dataset keeps the selection. The title: year, "年", month and the table's title of the run.
std::unique_ptr<kit::report::Report> prepareAccountTable(app::Tfrdm& dm, const PartnerTable& table, AccountRun run,
                                                         const QDate& today = QDate::currentDate());
// The whole command with the modal preview; false when the operator may not print it.
bool runAccountTable(app::Tfrdm& dm, const PartnerTable& table, AccountRun run, QWidget* parent);

// The department list (A4 portrait, 10 mm margins): company heading, "部门资料", print date and
// page; code, name, telephone, address and contact, framed and ruled; no sums.
kit::report::Layout departmentLayout();
// Every department in table order (AQbranch keeps that selection).
std::unique_ptr<kit::report::Report> prepareDepartmentList(app::Tfrdm& dm);
void runDepartmentList(app::Tfrdm& dm, QWidget* parent);

} // namespace masterdata::partners
