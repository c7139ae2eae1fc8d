/*
 * Opens the supplier prices of the current material, writes a chosen price into the calling
 * document's line, and lists the products whose formulas use that material. All three work on
 * datasets of the shared data module. openPrices filters AQpvmaterial by AQmaterial's intno.
 * pickSupplierPrice then combines AQmaterial's current row with AQpvmaterial's current row and
 * posts the result into AQoutdetail's current row, using app::state().pickerCaller both as the
 * gate and as the flag it clears. materialUses queries directions through the connection instead
 * of a dataset.
 */
#include "masterdata/pricing/SupplierPrices.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/ui/Prompts.h"

namespace masterdata::pricing {

// Every code outside this set returns false, and pickSupplierPrice then only closes the price
// window.
bool isPriceCaller(int code) {
    switch (code) {
    case 3: case 4: case 7: case 8: case 13: case 17: case 18: case 19: case 20: return true;
    default: return false;
    }
}

void openPrices(app::Tfrdm& dm) {
    kit::db::Dataset& m = *dm.AQmaterial;
    // When AQmaterial is closed or has no current row, the query is still opened, bound to an
    // empty QString.
    const QString key = m.isOpen() && m.current() >= 0 ? m.fieldByName(QStringLiteral("intno")).asString() : QString();
    kit::db::Dataset& p = *dm.AQpvmaterial;
    p.setSql(QStringLiteral("SELECT * from pvmaterial"));
    p.addSql(QStringLiteral("WHERE (spintno=:p1)"));
    p.setParam(QStringLiteral("p1"), key);
    p.open();
}

PricePick pickSupplierPrice(app::Tfrdm& dm) {
    kit::db::Dataset& prices = *dm.AQpvmaterial;
    const int caller = app::state().pickerCaller;
    // A zero caller means no picker is waiting, so this test comes before the caller-code test and
    // Nothing wins over CloseWindow.
    if (caller == 0 || !prices.isOpen() || prices.isEmpty()) return PricePick::Nothing;
    if (!isPriceCaller(caller)) return PricePick::CloseWindow;
    kit::db::Dataset& m = *dm.AQmaterial;
    kit::db::Dataset& line = *dm.AQoutdetail;
    // The caller's line must still be there (its window may have closed meanwhile).
    if (!m.isOpen() || m.current() < 0 || !line.isOpen() || line.current() < 0) return PricePick::CloseWindow;
    auto mv = [&](const char* n) { return m.fieldByName(QString::fromLatin1(n)).value(); };
    // Each column below is set inside one edit, and post commits them together.
    line.edit();
    line[QStringLiteral("spintno")].setValue(mv("intno"));
    line[QStringLiteral("sphh")].setValue(mv("id"));
    line[QStringLiteral("spmc")].setValue(mv("name"));
    line[QStringLiteral("spec")].setValue(mv("spec"));
    line[QStringLiteral("unit")].setValue(mv("unit"));
    // From the price row, quantityp becomes sl_s and price becomes dj_n; ss is reset to 0 and sl
    // to 1.
    line[QStringLiteral("sl_s")].setValue(prices.fieldByName(QStringLiteral("quantityp")).asFloat());
    line[QStringLiteral("dj_n")].setValue(prices.fieldByName(QStringLiteral("price")).asFloat());
    line[QStringLiteral("ss")].setValue(0.0);
    line[QStringLiteral("sl")].setValue(1.0);
    line.post();
    // After the caller is cleared, a second double click on the grid returns Nothing at the first
    // check.
    app::state().pickerCaller = 0;
    return PricePick::CloseWindowAndList;
}

std::optional<QList<MaterialUse>> materialUses(app::Tfrdm& dm) {
    kit::db::Dataset& m = *dm.AQmaterial;
    QList<MaterialUse> out;
    // On a closed or empty material list the empty result comes back before the admin check, so
    // any operator gets it.
    if (!m.isOpen() || m.isEmpty()) return out;
    if (!app::isAdmin()) {
        kit::ui::warning(QString::fromUtf8("该操作员无权操作此项功能！"));
        return std::nullopt;
    }
    // The first product with the row's key, as a look-up by key finds it.
    QSqlQuery q = dm.ADOCon.exec(
        QStringLiteral("SELECT (select sphh from product p where p.intno=d.productid order by p.rowid limit 1), "
                       "(select spmc from product p where p.intno=d.productid order by p.rowid limit 1) "
                       "from directions d where d.materialid=:p1 order by d.rowid"),
        {{QStringLiteral("p1"), m.fieldByName(QStringLiteral("intno")).asString()}});
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

} // namespace masterdata::pricing
