/*
 * Hands the current row of a list to an edit window through the shared state. Both functions do
 * nothing on a closed or empty list.
 */
#include "app/admin/ListRows.h"

#include "app/State.h"
#include "kit/db/Dataset.h"

namespace app::admin {

bool editCurrentRow(kit::db::Dataset* list) {
    if (!list->isOpen() || list->isEmpty()) return false;
    state().recordEditMode = QStringLiteral("F");
    state().recordKey = list->fieldByName(QStringLiteral("intno")).asString();
    return true;
}

bool stepRow(kit::db::Dataset* list, int step) {
    if (!list->isOpen() || list->isEmpty()) return false;
    if (step < 0)
        list->prior();
    else
        list->next();
    // After moving, the new row's intno becomes recordKey.
    return editCurrentRow(list);
}

} // namespace app::admin
