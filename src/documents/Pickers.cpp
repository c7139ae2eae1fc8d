#include "documents/Pickers.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "documents/engine/Family.h"
#include "kit/sys/Errors.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/Search.h"

namespace documents {

bool openListPicker(app::Tfrdm& dm, QWidget* caller, const QString& windowClass, const QString& dataset, const QString& sql,
                    int code, const QString& param) {
    if (!app::OpenerRegistry::hasWindow(windowClass)) return false;
    kit::db::Dataset* ds = dm.dataset(dataset);
    if (!ds) throw kit::DatabaseError(QStringLiteral("%1: 没有这个数据集").arg(dataset));
    QWidget* w = app::OpenerRegistry::createWindow(windowClass, caller);
    auto* list = qobject_cast<masterdata::MasterList*>(w);
    if (!list) {
        delete w;
        return false;
    }
    try {
        masterdata::SearchStatement s{{sql}, {}};
        if (!param.isNull()) s.params.insert(QStringLiteral("p1"), param);
        masterdata::applyStatement(*ds, s);
    } catch (...) {
        delete list;
        throw;
    }
    masterdata::MasterList::openPicker(caller, list, code);
    return true;
}

bool openPartnerPicker(app::Tfrdm& dm, QWidget* caller, const Family& family) {
    if (family.partner.pickerWindow.isEmpty()) return false;
    return openListPicker(dm, caller, family.partner.pickerWindow, family.partner.pickerDataset,
                          QStringLiteral("SELECT * from ") + family.partner.table, family.partner.caller);
}

bool openEmployeePicker(app::Tfrdm& dm, QWidget* caller, const Family& family) {
    return openListPicker(dm, caller, QStringLiteral("TFremployee"), QStringLiteral("AQemployee"),
                          QStringLiteral("SELECT * from employee"), family.partner.caller);
}

bool openAccountPicker(app::Tfrdm& dm, QWidget* caller, const Family& family) {
    return openListPicker(dm, caller, QStringLiteral("TFrbank"), QStringLiteral("AQbank"), QStringLiteral("SELECT * from bank"),
                          family.partner.caller);
}

bool openMaterialPicker(app::Tfrdm& dm, QWidget* caller, const Family& family, const QString& warehouse) {
    const QString w = warehouse.trimmed();
    if (family.item.narrowPicker && !w.isEmpty())
        return openListPicker(dm, caller, QStringLiteral("TFrmaterial"), QStringLiteral("AQmaterial"),
                              QStringLiteral("SELECT * from material\nWHERE (storename like :p1 ESCAPE '\\')\norder by name,id"),
                              family.partner.caller, QLatin1Char('%') + masterdata::escapeLike(w) + QLatin1Char('%'));
    return openListPicker(dm, caller, QStringLiteral("TFrmaterial"), QStringLiteral("AQmaterial"),
                          QStringLiteral("SELECT * from material\norder by name,id"), family.partner.caller);
}

} // namespace documents
