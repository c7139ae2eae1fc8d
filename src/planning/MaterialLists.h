#pragma once
// The four material lists of a calculated order, printed from its requirement rows
// (AQplandetail2) through three Letter layouts: the quantity layout Tfrrplandetail2 and the
// weight layout Tfrrplandetailw (stock list, purchase plan, usage list) and the issue layout
// Tfrrplandetail3 (issue list, with empty columns for what is handed out). The title band
// prints the order number, the first order line (Aqplandetail) and the customer (AQplanlist).
#include "kit/report/Layout.h"

#include <QString>
#include <memory>

namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace planning {

enum class MaterialList {
    Stock,      // 库存情况表
    Purchase,   // 采购计划单: the stock-after column holds the shortfall
    Usage,      // 生产用料单
    Issue,      // 生产发料单
};

enum class ListLayout { Quantity, Weight, Issue };

// The layout a list prints with: the issue list always its own, the others the weight layout
// when weightFormat is ticked.
ListLayout layoutFor(MaterialList list, bool weightFormat);
kit::report::Layout materialListLayout(ListLayout layout);
// The title suffix after the company name.
QString listTitle(MaterialList list);
// The name of the stock-after column's caption in a layout.
QString stockAfterCaption(ListLayout layout);

// The report of a list over the data module's datasets as they stand: the order lines are
// moved to the first line, the warehouse caption reads "仓库:" + warehouse.
std::unique_ptr<kit::report::Report> materialListReport(app::Tfrdm& dm, MaterialList list, bool weightFormat,
                                                        const QString& warehouse);

} // namespace planning
