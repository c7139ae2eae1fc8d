#pragma once
// The prints of the opening lists: customers, suppliers and cash/bank accounts with an opening
// value or a balance through their account layouts as designed (Tfrrcustomer, Tfrrprovider,
// Tfrrbank), the products with an opening stock (Tfrrproduct_b, "产品期初情况表") and the
// materials as the list selects them (Tfrrmaterial_b, "材料库存期初数").
#include "kit/report/Layout.h"
#include "masterdata/opening/OpeningBooks.h"

#include <memory>

class QWidget;

namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace masterdata::opening {

// A4 portrait over Aqproduct: company name, telephone and address centred, "产品期初情况表",
// print date and page; 货号, 品名, 包装, 单价, 打数, 数量/箱, 内盒, 规格, 材尺, 毛重, 期初数.
kit::report::Layout productOpeningLayout();
// A4 portrait over AQmaterial: "材料库存期初数", the warehouse label, print date and page;
// 编号, 名称, 规格型号, 单位, 库存数量, 期初数量, 库存重量, 期初重量; no totals.
kit::report::Layout materialOpeningLayout();

// Selects what the member prints into its list and returns the report:
// - customers, suppliers, accounts: the rows whose balance or opening value is not 0, from the
//   first (the list keeps that selection);
// - products: the products with an opening stock; those with a length, width and height all
//   non-zero get their volume sptj := l x w x h / 1000000 first;
// - materials: the list's rows as they stand; warehouse (the chosen warehouse when the find
//   option is "仓库", else empty) fills the warehouse label.
std::unique_ptr<kit::report::Report> prepareOpeningPrint(app::Tfrdm& dm, const OpeningMember& m,
                                                         const QString& warehouse = QString());
// After the preview: the product list shows every product again.
void afterOpeningPrint(app::Tfrdm& dm, const OpeningMember& m);
// The whole print with the modal preview.
void runOpeningPrint(app::Tfrdm& dm, const OpeningMember& m, const QString& warehouse, QWidget* parent);

} // namespace masterdata::opening
