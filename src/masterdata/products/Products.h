#pragma once
// The product master (table product) as the product list works on it: the list's description
// (search, marks, columns), the marks' commands, the delete and "清空所有资料" with their rules,
// and the picker write-back into document lines and order lines. No widget here; the list
// window calls these.
#include "masterdata/frame/MasterList.h"

#include <QString>

namespace kit::db {
class Dataset;
}
namespace app {
class Tfrdm;
}

namespace masterdata {

// The caller codes whose product pick goes into the current line of AQoutdetail: sale 1,
// finished goods in 2, sales return 5, rework 6, samples 29, product scrap 36.
bool isProductLineCaller(int code);
// The customer order and the calculation sheet: the pick goes into the current order line.
constexpr int kOrderLineCaller = 10;
// Samples: the line keeps no pieces per carton and no cartons.
constexpr int kSamplesCaller = 29;

// What a pick copies of a product.
struct ProductPick {
    QString intno, sphh, spmc;
    double sl_sw = 0;   // pieces per outer carton
    double dj_j = 0;    // cost price
    double dj_w = 0;    // export price
    double spnh = 0;    // inner boxes
    // The current row of a product dataset (Aqproduct).
    static ProductPick fromCurrent(const kit::db::Dataset& ds);
};

// Edits and posts the current document line (AQoutdetail) with a product for caller code:
// spintno, sphh, spmc, sl_j := pieces per outer carton, dj_w := the cost price, dj_n := the
// export price, ss 0, js 1, sl 0; samples (29) then sl_j 0 and js 0. False (nothing written)
// when the dataset has no current line.
bool writeProductToLine(kit::db::Dataset& line, const ProductPick& p, int code);
// Edits and posts the current order line (Aqplandetail): spintno, sphh (the whole code, also
// when it is longer than the order line's 10 characters), spmc, spnh, sl_j, dj_w := the cost
// price, dj_n := the export price, js 1, sl 0. False when there is no current order line.
bool writeProductToOrderLine(kit::db::Dataset& line, const ProductPick& p);

class Products {
public:
    explicit Products(app::Tfrdm& dm);

    // The description of the product list "产品资料".
    static const MasterTable& table();
    kit::db::Dataset& list() const;   // Aqproduct

    // Every product, in table order ("SELECT * from product"), from the first row.
    void showAll();
    // "选择所有商品": every product marked; the list is read again with its query.
    void markAll();
    // "清除标记" / "清空所有选择": every mark cleared; the list shows every product from the first row.
    void clearMarks();

    // "删除": only the administrator ("该用户无此权限！"); with stock, "该商品的库存量不为0,是否要删除?";
    // the operator's password; "确实要删除该产品及配方单吗?"; then the product's formula rows and
    // the product in one transaction. Document and order lines that name it stay.
    bool removeCurrent();
    // "清空所有资料": administrator, password, question; every product formula row and every product.
    bool clearAll();

    // The select of a picker: writes the current product for the caller code. False when the
    // code has no target here or the target has no current row.
    bool writePick(int code);

    // The caption of 产品配方 for the current product: "有配方" or "无配方".
    QString formulaCaption() const;

private:
    Marks marks() const;
    app::Tfrdm& dm_;
};

} // namespace masterdata
