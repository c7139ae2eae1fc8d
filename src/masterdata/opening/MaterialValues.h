#pragma once
// What the material opening list and the material stocktaking share: the find options and the
// editor of a material's quantity and weight (opening entry, count).
#include "masterdata/frame/Search.h"
#include "masterdata/frame/ValueEdit.h"

namespace masterdata::opening {

// "编号", "名称", "仓库" (the text is the warehouse chosen) by LIKE, "初值非0" (the rows with an
// opening quantity, ordered by the name key, the Chinese order of names, and the key) whatever
// the text.
QList<SearchOption> materialFindOptions();

// One number box of the material editor: its label, column, and a second column that takes
// the same value when saved (empty: none).
struct MaterialValueBox {
    QString label;
    QString column;
    QString alsoColumn = {};
};

// Read-only "编号", "名称", "单位" and "数量/斤" (Edit2, Edit3, Edit4, Edit1), the quantity
// (Edit5) and the weight (Edit6) typed, the three numbers with two decimals; leaving the weight
// or the pieces per jin sets the quantity to weight x pieces per jin. The close button says "返回".
ValueEditorDef materialValueEditor(const QString& windowClass, const QString& caption, const MaterialValueBox& quantity,
                                   const MaterialValueBox& weight);

} // namespace masterdata::opening
