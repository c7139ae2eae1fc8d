#pragma once
// What the master edit windows share without their widgets: the numbers typed into their boxes
// and the outcome of a save.
#include <QString>

namespace masterdata {

// A box's text as a number for the save: a text that is no number throws kit::ConvertError
// (the error window reports it and nothing is written).
double boxNumber(const QString& text);
// A box's value for a derived figure: an unreadable text counts as 0 there (the save reports it).
double boxValue(const QString& text);
// An empty (or blank) box becomes "0".
void zeroIfEmpty(QString& box);

// The box a refused save puts the focus on.
enum class SaveBox { None, Code, Name };

struct SaveResult {
    bool saved = false;
    SaveBox focus = SaveBox::None;   // the box at fault when refused
    bool pictureFailed = false;
};

} // namespace masterdata
