#pragma once
// How a list hands its current row to an edit window: recordEditMode "F" and recordKey the
// row's intno (see app::MainState).
namespace kit::db {
class Dataset;
}

namespace app::admin {

// Takes the current row of `list` for modifying. False, with nothing changed, on a closed or
// empty list.
bool editCurrentRow(kit::db::Dataset* list);
// Moves `list` one row back (step < 0) or on and takes that row for modifying. False, with
// nothing changed, on a closed or empty list.
bool stepRow(kit::db::Dataset* list, int step);

} // namespace app::admin
