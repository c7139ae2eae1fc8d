#pragma once
// The main window's state fields: how windows hand each other the logged-in operator, the
// caller of a picker, the mode of an editor and the key of the record to work on.
#include <QString>

namespace app {

struct MainState {
    int pickerCaller = 0;        // caller code of the window that opened a picker; 0 from the menu
    QString operatorNo;          // bh of the logged-in operator
    QString operatorName;        // xm of the logged-in operator
    QString operatorRights;      // rh (role code); only "A" has a meaning
    QString newDocFlag;          // "T": an entry form creates a new document; "F": opens the current one
    QString currentKey;          // intno of the document / product / material worked on
    QString assemblyMode;        // "T": opened from a "-组合件" entry
    QString recordEditMode;      // "T": an editor adds a record; "F": modifies one
    QString recordKey;           // intno of the record an editor modifies
    int reportPageCount = 0;     // page count of the report just prepared
    QString imeName;             // input method of the Chinese-text boxes
    int formulaMode = 0;         // 7 product formula, 8 semi-finished formula, 0 otherwise

    // Forgets the operator (before a login).
    void clearOperator() { operatorNo.clear(); operatorName.clear(); operatorRights.clear(); }
};

// The one state of this program run (the fields of the main window).
MainState& state();

} // namespace app
