#pragma once
// Formulas: the materials one piece of an item consumes, one level deep. Product formulas
// live in `directions` (owner: a product), semi-finished formulas in `mdirections` (owner: a
// material). This is the editor's business side, free of widgets: the left material search
// and its marks, adding rows, entering a material by code or name, deleting a row, importing
// the marked materials and the clean-up when the editor closes.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kit::db {
class Dataset;
class Connection;
} // namespace kit::db

namespace app {
class Tfrdm;
}

namespace masterdata::formula {

// formulaMode values.
constexpr int ProductMode = 7;   // product formula (directions), owner row in Aqproduct
constexpr int SemiMode = 8;      // semi-finished formula (mdirections), owner row in AQmaterial

// The formula table of a mode ("directions" or "mdirections").
QString formulaTable(int mode);
// The owner table of a mode ("product" or "material").
QString ownerTable(int mode);
// Whether the logged-in operator edits formulas (role code "A", blanks ignored).
bool mayEditFormulas();

// The material data a formula row copies.
struct MaterialData {
    QString intno, id, name, spec, unit, storename;
    double price = 0;
    double quantityp = 0;
};
// The current row of a material dataset.
MaterialData materialOf(const kit::db::Dataset& material);

// Writes a material into the current row of a formula dataset (quantity 1) and posts it.
void fillFormulaRow(kit::db::Dataset& formula, const MaterialData& m);

// The next key of a formula table: its highest intno plus one, zero-padded to 10 digits
// ("0000000001" for an empty table). Run it inside the transaction that inserts the row.
QString nextFormulaKey(kit::db::Connection& con, const QString& table);

// Sets the owner's phbj. When the owner dataset stands on the owner it is edited and posted
// there (the list shows the change); otherwise the row is updated by its key.
void setOwnerFlag(kit::db::Connection& con, kit::db::Dataset* ownerRows, const QString& ownerTable, const QString& ownerKey, bool on);

// The search options of the left material grid and of the material list.
const QStringList& searchOptions();   // "编号", "名称", "仓库"

class FormulaEditor {
public:
    // The mode and the owner key come from the main window's state (formulaMode, currentKey).
    // Only role "A" edits formulas: anyone else gets "该用户无权使用此功能！" and kit::Abort.
    explicit FormulaEditor(app::Tfrdm& dm);

    int mode() const { return mode_; }
    QString table() const { return formulaTable(mode_); }
    QString ownerKey() const { return ownerKey_; }
    kit::db::Dataset& rows() const;        // AQdirections
    kit::db::Dataset& materials() const;   // AQmaterial1 (left grid)
    kit::db::Dataset& owner() const;       // Aqproduct (mode 7) or AQmaterial (mode 8)

    // Showing the editor: clears every mark, lists every material, opens the formula.
    void start();
    // "产品:" + code + name + "的配方库(左表为材料配件表,右表为配方表)", or "半成品:" ...
    QString caption() const;

    // The left search: option "编号", "名称" or "仓库" and its text.
    void search(const QString& option, const QString& text);
    // Toggles the mark of the left grid's current material (stime := now) and posts it.
    void toggleMark(const QDateTime& now = QDateTime::currentDateTime());

    // 添加: appends an empty row with the next key; it becomes the current row.
    void add();
    // Enter in the code or name box: writes the material into the current row. False when
    // refused (the message was shown and nothing changed).
    bool enterByCode(const QString& typed);
    bool enterByName(const QString& typed);
    // 删除: deletes the current row at once; nothing on an empty formula.
    void removeRow();
    // Import of the marked materials, in mark-time order; false when refused.
    bool importMarked();
    // Closing: removes the unfinished rows of this formula, clears the owner's phbj when the
    // formula is empty, formulaMode := 0, closes the formula.
    void finish();

private:
    bool enter(const QString& column, const QString& typed, const QString& refusal);
    void reopen(const QString& locateKey = QString());
    app::Tfrdm& dm_;
    int mode_;
    QString ownerKey_;
};

} // namespace masterdata::formula
