#pragma once
// Supplier prices of a material (pvmaterial, written by the purchase receipt post) and the
// products whose formula uses a material: the business side of the two small windows that
// the material list opens for its current material.
#include <QList>
#include <QString>
#include <optional>

namespace app {
class Tfrdm;
}

namespace masterdata::pricing {

// The caller codes whose document lines take a supplier-price pick: 3, 4, 7, 8, 13, 17, 18,
// 19 and 20.
bool isPriceCaller(int code);

// AQpvmaterial := the price rows of AQmaterial's current material, opened.
void openPrices(app::Tfrdm& dm);

enum class PricePick {
    Nothing,             // no picker, or no price row: everything stays
    CloseWindow,         // a caller that takes no price: nothing written, the price window closes
    CloseWindowAndList,  // written into the line; pickerCaller := 0; both windows close
};

// The double click on the price grid: writes the material (AQmaterial's current row) at the
// price row's price and pieces per jin (AQpvmaterial's current row) into the current line of
// AQoutdetail and posts it. djh, dj_w, js and sl_j of the line stay as they were.
PricePick pickSupplierPrice(app::Tfrdm& dm);

struct MaterialUse {
    QString sphh;   // product code; empty when the product no longer exists
    QString spmc;
};

// "用到该材料的产品" for AQmaterial's current material: one entry per product formula row
// that uses it, in table order. Only the administrator (any operator on an empty list);
// nullopt after the refusal "该操作员无权操作此项功能！".
std::optional<QList<MaterialUse>> materialUses(app::Tfrdm& dm);

} // namespace masterdata::pricing
