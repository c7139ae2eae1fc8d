#pragma once
// The material master (table material) as the material list works on it: the search, the
// selection marks, the list commands, the delete with its rules and the picker write-back.
// No widget here; the list window calls these.
#include "masterdata/frame/MasterList.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kit::db {
class Dataset;
}
namespace app {
class Tfrdm;
}

namespace masterdata {

// The caller codes of the material documents: their pick goes into the current line of AQoutdetail.
bool isMaterialLineCaller(int code);
// The product formula editor: its pick goes into the current formula row.
constexpr int kFormulaCaller = 9;

// What a pick copies of a material.
struct MaterialPick {
    QString intno, id, name, spec, unit, storename;
    double quantityp = 0, price = 0, sl_j = 0, sl_s = 0;
    // The current row of a material dataset (AQmaterial).
    static MaterialPick fromCurrent(const kit::db::Dataset& ds);
};

// Edits and posts the current line of a document line dataset (AQoutdetail) with a material
// for caller code: spintno, sphh, spmc, spec, unit, djh (warehouse), sl_s (pieces per jin; for
// the outsourcing receipt 19 with moulds, sl_j and moulds per jin), dj_n, dj_w 0, ss 0, js 0,
// sl 1. False (nothing written) when the dataset has no current line.
bool writeMaterialToLine(kit::db::Dataset& line, const MaterialPick& m, int code);
// Edits and posts the current formula row (AQdirections) with a material, quantity 1, and sets
// phbj of the current product (Aqproduct). False when there is no current formula row.
bool writeMaterialToFormulaRow(kit::db::Dataset& formula, kit::db::Dataset* product, const MaterialPick& m);

class Materials {
public:
    explicit Materials(app::Tfrdm& dm);

    // The description of the material list.
    static const MasterTable& table();
    kit::db::Dataset& list() const;   // AQmaterial

    // The search statement: "仓库" compares with the warehouse box's text, the others with the
    // search text; order by the name key (the Chinese order of names) and code. With a
    // connection, the search index serves it where it can.
    static std::optional<SearchStatement> statement(const QString& option, const QString& text, const QString& storeText,
                                                    kit::db::Connection* con = nullptr);
    void search(const QString& option, const QString& text, const QString& storeText);

    // Flips szbj of the current row, stamps stime with now, posts. False on an empty list.
    bool toggleMark(const QDateTime& now = QDateTime::currentDateTime());
    void markAll();            // "选择所有材料"
    void clearMarks();         // "清除选中标记" (the window then searches again)
    void showMarked();         // "显示选择材料"
    void refreshWeights();     // "刷新"
    void showBelowNormal();    // "显示低于正常存量的材料"
    // "清空所有资料": administrator, password, question, then every material deleted.
    bool clearAll();
    // Deletes the current material after the password, the warehouse right, the stock question,
    // the "五金仓"/"半成品仓" operators and the question; with its own formula and the formula
    // rows that use it, in one transaction.
    bool removeCurrent();

    // The select of a picker: writes the current material for the caller code. False when the
    // code has no target here or the target has no current row.
    bool writePick(int code);

    // Trimmed names of every warehouse, in table order.
    QStringList storeNames() const;

private:
    Marks marks() const;
    app::Tfrdm& dm_;
};

} // namespace masterdata

namespace masterdata {

// "将选择导入配方库" of the material list serving the product formula editor: the marked
// materials (at most 200, in mark-time order), the first into the current formula row (a filled
// row is overwritten; an empty formula gets a new row first), each further one into a new row of
// the product being edited (currentKey), ending with one empty row. Refusals (false): "配方单没有
// 打开,不能导入配方单!", "选择导入记录太多,不能导入!". True when the list is done: then it resets
// pickerCaller and closes, also when it was opened for another caller and imported nothing.
bool importMarkedIntoFormula(app::Tfrdm& dm);

} // namespace masterdata
