#pragma once
// Stocktaking of materials and of finished goods: the ticked rows are counted, the differences
// between count and stock and the value of the stock are worked out, and the administrator
// replaces the stock by the count. The report figures of each row (differences, stock value)
// have columns of their own (material deduck, deduck_w, amount_s; product deduck, amount_s),
// never the opening value rest that the closings and the initialisation use. No widget here;
// the stocktaking windows call these.
#include "masterdata/frame/Search.h"

#include <QString>
#include <optional>

namespace kit::db {
class Dataset;
}
namespace app {
class Tfrdm;
}

namespace masterdata::stocktaking {

// The modes of the two windows, passed in pickerCaller by the menu.
constexpr int kMaterialCount = 22;        // "材料盘点录入"
constexpr int kMaterialProfitLoss = 23;   // "材料盘点盈亏表"
constexpr int kMaterialStockValue = 24;   // "材料库存资产表"
constexpr int kProductCount = 5;          // "成品盘点录入", "更新成品库存量"
constexpr int kProductStockValue = 6;     // "成品库存资产表"
constexpr int kProductProfitLoss = 7;     // "成品盘点盈亏表"

// The refusal of the two stock updates: "该用户无此权限,请用" + administrator number + "登录！".
QString stockUpdateRefusal();

class MaterialStocktaking {
public:
    explicit MaterialStocktaking(app::Tfrdm& dm);
    kit::db::Dataset& list() const;   // AQmaterial

    // The find: at most 500 materials, by the option ("编号", "名称", "仓库" with the warehouse
    // chosen, "初值非0") in the Chinese order of names (namekey), then code (key for "初值非0").
    static std::optional<SearchStatement> statement(const QString& option, const QString& text);
    void find(const QString& option, const QString& text);

    // Profit and loss: for every ticked material deduck := quantity_r - quantity and
    // deduck_w := weight_r - weight; the others keep the figures of an earlier run.
    void computeDifferences();
    // Stock value: for every material amount_s := quantity x price; totallist gets one row with
    // hjsl = sum of quantity, hjss = sum of weight, rest = sum of the values; AQtotallist reopened.
    void computeStockValue();
    // What the menu item does before the window of the mode opens.
    void prepare(int mode);

    // "更新材料库存量": the administrator only (stockUpdateRefusal), the question
    // "确实要更新库存量吗?", then applyStockUpdate and every material listed. False when refused
    // or cancelled.
    bool updateStock();
    // The update itself, in one transaction: quantity := quantity_r and weight := weight_r for
    // the ticked materials, then weight := quantity / quantityp for every material with pieces
    // per jin. All or nothing. Refused (false, with the refusal shown) for any operator but the
    // administrator.
    bool applyStockUpdate();

private:
    app::Tfrdm& dm_;
};

// The per-operator rights of the finished-goods window (oprhto, table "product").
struct ProductRights {
    bool countEntry = true;    // w: "盘点录入" usable
    bool costVisible = true;   // z: cost price and value columns (and their print) shown
};

class ProductStocktaking {
public:
    explicit ProductStocktaking(app::Tfrdm& dm);
    kit::db::Dataset& list() const;   // Aqproduct

    // The find: "货号" or "产品名称" from the beginning ("精确", exact) or anywhere (fuzzy);
    // "库存非零" the products in stock whatever the text; order by code.
    static std::optional<SearchStatement> statement(const QString& option, const QString& text, bool exact);
    void find(const QString& option, const QString& text, bool exact);

    // Profit and loss: for every product (ticked or not) deduck := sl_f - sl.
    void computeDifferences();
    // Stock value: for every product amount_s := dj_j x sl; totallist gets one row with
    // hjjs = sum of js, hjsl = sum of sl, rest = sum of the values; AQtotallist reopened.
    void computeStockValue();
    void prepare(int mode);

    // The oprhto row of the logged-in operator for "product"; the administrator and an
    // operator without a row are not restricted.
    ProductRights rights() const;

    // The gates of "更新成品库存量", in order: the operator's password ("请输入操作员密码:          ";
    // wrong or empty: "输入操作员密码错误,请重新操作！"), then the administrator (stockUpdateRefusal).
    bool passUpdateGates();
    // The ticked products listed ("where szbj=true").
    void showTicked();
    // The question "确实要更新所选定产品库存量吗?", applyStockUpdate, the ticked products listed
    // again. False when cancelled or refused.
    bool updateStock();
    // sl := sl_f, js := js_f, msl := msl_f for the ticked products, in one transaction; refused
    // (false, shown) for any operator but the administrator.
    bool applyStockUpdate();

    // "清除选择标记" and "选择所有商品": every mark, then the list read again with its query.
    void clearMarks();
    void markAll();
    // "显示所选商品": the ticked products by code.
    void showMarked();

private:
    app::Tfrdm& dm_;
};

} // namespace masterdata::stocktaking
