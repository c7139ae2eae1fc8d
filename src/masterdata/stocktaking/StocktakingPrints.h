#pragma once
// The prints of the stocktaking windows: the material count sheet Tfrrmaterialp and the
// finished-goods count sheet Tfrrproductp, each laid out once and changed per mode (count
// entry, profit and loss, stock value), and the blank material count sheet.
#include "kit/report/Layout.h"

#include <QString>
#include <memory>

class QWidget;

namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace masterdata::stocktaking {

// A4 portrait over AQmaterial: title "材料库存盘点数", warehouse label, date label, page;
// 编号, 名称, 规格型号, 库存数量, 盘点数量, 库存重量, 盘点重量, 盈亏数量 (deduck), 盈亏重量 (deduck_w);
// summary "合计:" with hjsl, hjss and rest of totallist under 库存数量, 库存重量 and the last column.
kit::report::Layout materialCountLayout();
// A4 portrait over Aqproduct: title "成品仓库存盘点数", date label, page; 货号, 品名, 数量/件,
// 库存件数, 盘点件数, 库存数量, 盘点数量, 盈亏件数 (empty), 盈亏数量 (deduck); summary "合计:" with
// hjjs, hjsl and rest of totallist under 库存件数, 库存数量 and the last column.
kit::report::Layout productCountLayout();

// The material print of a mode over the rows the list shows: title company name + "材料库存盘点表"
// (stock value: "材料库存资产表"), date label "盘点日期" ("打印日期" for stock value), warehouse label
// "仓库名称:" + warehouse; count entry prints 备注 in place of the differences and no totals;
// profit and loss no totals; stock value 成本单价 and 库存金额 with the totals.
std::unique_ptr<kit::report::Report> prepareMaterialPrint(app::Tfrdm& dm, int mode, const QString& warehouse);
// The blank count sheet: the layout as designed with the counted, difference and total fields empty.
std::unique_ptr<kit::report::Report> prepareBlankMaterialSheet(app::Tfrdm& dm);
// The finished-goods print of a mode; costVisible false (the operator's oprhto right) leaves
// the cost price, the stock value and their total out of the stock-value print.
std::unique_ptr<kit::report::Report> prepareProductPrint(app::Tfrdm& dm, int mode, bool costVisible);

void runMaterialPrint(app::Tfrdm& dm, int mode, const QString& warehouse, QWidget* parent);
void runBlankMaterialSheet(app::Tfrdm& dm, QWidget* parent);
void runProductPrint(app::Tfrdm& dm, int mode, bool costVisible, QWidget* parent);

} // namespace masterdata::stocktaking
