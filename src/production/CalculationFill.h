#pragma once
// The calculation-order fill of the material issue (算料定单号): the requirement rows that the
// material calculation left for an order number (plandetail3) in one warehouse become the
// issue's lines. The first row overwrites the document's last line, whatever it holds; each
// further row goes into a new line. Nothing merges equal materials and no refresh runs.
#include "documents/engine/DocumentService.h"

#include <QString>

namespace production {

// The number as the box shows it after Enter: the rightmost 10 characters of "0000000000"
// followed by the trimmed text.
QString paddedOrderNumber(const QString& typed);

// Texts of the fill's refusals.
QString fillWithoutWarehouseText();   // "没有选取仓库名,不能取算料单内容！"
QString fillNotFoundText();           // "查无该算料定单号！"

// Fills the document `key` of the family from the requirement rows of `number` (padded) in
// `warehouse` (trimmed), in one transaction, over the last line `lastLine`. Refuses an empty
// warehouse, a missing or carried-forward line and a number without rows in that warehouse
// (documents::Refusal). Returns the number of rows taken.
int fillFromCalculation(documents::DocumentService& service, const QString& key, const QString& lastLine, const QString& number,
                        const QString& warehouse);

} // namespace production
