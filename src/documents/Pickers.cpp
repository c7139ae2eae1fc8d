/*
 * Opens the master lists that document windows use as pickers, each after setting that list's
 * query on its dataset in the data module. Each function except openProductPicker first calls
 * prepare, which applies a SELECT to the list's dataset, with :p1 bound when a parameter is given,
 * and then opens the list with the caller widget and a caller code taken from the family. Where
 * the family has its own code for a list (employeeCaller, pickerCaller), a nonzero value wins over
 * partner.caller.
 */
#include "documents/Pickers.h"

#include "app/DataModule.h"
#include "documents/engine/Family.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/Search.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/materials/Materials.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/products/ProductWindows.h"

namespace documents {

namespace {
// The list's query as the caller leaves it for the list.
void prepare(kit::db::Dataset* ds, const QString& sql, const QString& param = QString()) {
    masterdata::SearchStatement s{{sql}, {}};
    // p1 is bound only when a parameter was passed: the default null QString leaves the statement
    // without parameters, while a non-null string is bound.
    if (!param.isNull()) s.params.insert(QStringLiteral("p1"), param);
    masterdata::applyStatement(*ds, s);
}
} // namespace

bool openPartnerPicker(app::Tfrdm& dm, QWidget* caller, const Family& family) {
    using namespace masterdata::partners;
    const QString& t = family.partner.table;
    const int code = family.partner.caller;
    // The family's partner table picks the list; any table name not listed here opens nothing and
    // returns false.
    if (t == QLatin1String("provider")) {
        prepare(dm.AQprovider, QStringLiteral("SELECT * from provider"));
        TFrprovider::openPicker(dm, caller, code);
    } else if (t == QLatin1String("customer")) {
        prepare(dm.Aqcustomer, QStringLiteral("SELECT * from customer"));
        TFrcustomer::openPicker(dm, caller, code);
    } else if (t == QLatin1String("bank")) {
        prepare(dm.AQbank, QStringLiteral("SELECT * from bank"));
        TFrbank::openPicker(dm, caller, code);
    } else if (t == QLatin1String("branch")) {
        prepare(dm.AQbranch, QStringLiteral("SELECT * from branch order by id"));
        TFrbranch::openPicker(dm, caller, code);
    } else {
        return false;
    }
    return true;
}

void openEmployeePicker(app::Tfrdm& dm, QWidget* caller, const Family& family) {
    prepare(dm.AQemployee, QStringLiteral("SELECT * from employee"));
    // An employeeCaller of zero falls back to the partner caller code.
    masterdata::partners::TFremployee::openPicker(dm, caller, family.form.employeeCaller ? family.form.employeeCaller : family.partner.caller);
}

void openAccountPicker(app::Tfrdm& dm, QWidget* caller, const Family& family) {
    prepare(dm.AQbank, QStringLiteral("SELECT * from bank"));
    masterdata::partners::TFrbank::openPicker(dm, caller, family.partner.caller);
}

void openAccountLinePicker(app::Tfrdm& dm, QWidget* caller, const Family& family) {
    prepare(dm.AQbank, QStringLiteral("SELECT * from bank"));
    // A pickerCaller of zero falls back to the partner caller code.
    masterdata::partners::TFrbank::openPicker(dm, caller, family.item.pickerCaller ? family.item.pickerCaller : family.partner.caller);
}

void openProductPicker(app::Tfrdm& dm, QWidget* caller, const Family& family) {
    // No query is prepared here for the product list.
    masterdata::TFrproduct::openPicker(dm, caller, family.partner.caller);
}

void openMaterialPicker(app::Tfrdm& dm, QWidget* caller, const Family& family, const QString& warehouse) {
    const QString w = warehouse.trimmed();
    // In the material list's own order: names as Chinese sorts them, then codes.
    const QString order = QStringLiteral("order by ") + masterdata::Materials::table().orderBy;
    // The list is narrowed only when the family asks for it and the trimmed warehouse has text: a
    // warehouse " A1 " gives the pattern "%A1%" on storename.
    if (family.item.narrowPicker && !w.isEmpty())
        prepare(dm.AQmaterial, QStringLiteral("SELECT * from material\nWHERE (storename like :p1)\n") + order,
                QLatin1Char('%') + w + QLatin1Char('%'));
    else
        prepare(dm.AQmaterial, QStringLiteral("SELECT * from material\n") + order);
    masterdata::TFrmaterial::openPicker(dm, caller, family.partner.caller);
}

} // namespace documents
