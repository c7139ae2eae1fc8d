#pragma once
// Registers the windows of the production floor's goods side with the main window's openers:
// the finished-goods receipt, rework and product scrap lists (M3D, M3E, M3F), their summaries
// (M69, M6A, M6B), the department ledger (M64), and the document print Tfrrindetail.
namespace production {

void registerGoodsWindows();

} // namespace production
