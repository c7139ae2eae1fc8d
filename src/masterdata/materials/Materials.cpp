/*
 * Serves the material master list: a static description of its window, searches and list commands
 * run on table material through the data module's connection, deleting a material together with
 * its formula rows, and copying the current material into a document line or a formula row when
 * the list acts as a picker. MaterialPick carries the copied fields out of AQmaterial's current
 * row, and writePick picks the target dataset by caller code. importMarkedIntoFormula reloads the
 * list with the marked rows only and writes each of them into AQdirections inside one transaction,
 * appending a fresh row after each one.
 */
#include "masterdata/frame/Columns.h"
#include "masterdata/materials/Materials.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Settings.h"
#include "app/State.h"
#include "app/core/WarehouseRights.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Keys.h"
#include "masterdata/frame/Records.h"
#include "masterdata/frame/Rights.h"

#include <QSqlQuery>

namespace masterdata {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
} // namespace

// Code 9 (kFormulaCaller) is not in this set, so the order of the two checks in writePick does not
// matter.
bool isMaterialLineCaller(int code) {
    switch (code) {
    case 3: case 4: case 7: case 8: case 13: case 14: case 17: case 18: case 19: case 20: case 35: return true;
    default: return false;
    }
}

MaterialPick MaterialPick::fromCurrent(const kit::db::Dataset& ds) {
    // The braces follow the member order of MaterialPick: six text columns, then quantityp, price,
    // sl_j, sl_s.
    return {textOf(ds, "intno"),       textOf(ds, "id"),         textOf(ds, "name"),
            textOf(ds, "spec"),        textOf(ds, "unit"),       textOf(ds, "storename"),
            numberOf(ds, "quantityp"), numberOf(ds, "price"),    numberOf(ds, "sl_j"),
            numberOf(ds, "sl_s")};
}

bool writeMaterialToLine(kit::db::Dataset& line, const MaterialPick& m, int code) {
    // Returns before edit() is called, so an empty or closed line dataset is left untouched.
    if (!line.isOpen() || line.isEmpty()) return false;
    line.edit();
    // sl_s always gets the material's quantityp here; dj_w, ss and js are zeroed and sl starts at
    // 1.
    setColumns(line, {{"spintno", m.intno}, {"sphh", m.id}, {"spmc", m.name}, {"spec", m.spec}, {"unit", m.unit},
                      {"djh", m.storename}, {"sl_s", m.quantityp}, {"dj_n", m.price}, {"dj_w", 0.0}, {"ss", 0.0},
                      {"js", 0.0}, {"sl", 1.0}});
    // Outsourcing receipts count moulds: pieces per mould and moulds per jin.
    if (code == 19 && m.sl_j != 0) setColumns(line, {{"sl_j", m.sl_j}, {"sl_s", m.sl_s}});
    // A single post covers both setColumns calls. For code 19 with quantityp 12, sl_j 3 and sl_s
    // 4, sl_s ends as 4 and sl_j as 3; for code 3 the line keeps sl_s 12 and its sl_j is not
    // touched.
    line.post();
    return true;
}

bool writeMaterialToFormulaRow(kit::db::Dataset& formula, kit::db::Dataset* product, const MaterialPick& m) {
    if (!formula.isOpen() || formula.isEmpty()) return false;
    formula.edit();
    setColumns(formula, {{"materialid", m.intno}, {"id", m.id}, {"materialname", m.name}, {"spec", m.spec},
                         {"unit", m.unit}, {"price", m.price}, {"storename", m.storename}, {"quantityp", m.quantityp},
                         {"quantity", 1.0}});
    formula.post();
    // The product flag is set only when a product dataset is passed and has a current row. With a
    // null product, only the formula row is written and the result is still true.
    if (product && product->isOpen() && !product->isEmpty()) {
        product->edit();
        product->fieldByName(QStringLiteral("phbj")).setValue(true);
        product->post();
    }
    return true;
}

Materials::Materials(app::Tfrdm& dm) : dm_(dm) {}

const MasterTable& Materials::table() {
    // The function-local static is built once, on the first call, and every later call shares it.
    static const MasterTable t = [] {
        MasterTable m;
        m.table = QStringLiteral("material");
        m.dataset = QStringLiteral("AQmaterial");
        m.windowClass = QStringLiteral("TFrmaterial");
        m.caption = S("材料配件库");
        m.statusText = S("若要选取原料信息到某单据，单击“选中”或双击某行即可。");
        m.gridHint = S("要模糊查找,先点击查找列");
        m.searchOptions = {{S("编号"), QStringLiteral("id"), Match::Contains},
                           {S("名称"), QStringLiteral("name"), Match::Contains},
                           {S("仓库"), QStringLiteral("storename"), Match::Contains}};
        m.defaultOption = S("编号");
        m.orderBy = QStringLiteral("namekey,id");   // the Chinese order of names, then codes
        m.markColumn = 0;
        m.markStamp = QStringLiteral("stime");
        // Column index 5 of the list below is "quantity", because index 0 is the mark column, then
        // storename, id, name, price.
        m.alertColumn = 5;
        m.wheelStepsRows = true;
        m.columns = {markGridColumn(),
                     listColumn("storename", "仓库"),
                     listColumn("id", "材料编号"),
                     listColumn("name", "材料名称"),
                     listColumn("price", "单价"),
                     listColumn("quantity", "库存数量"),
                     listColumn("weight", "库存重量"),
                     listColumn("quantity_in", "月进货量"),
                     listColumn("quantity_out", "月出货量"),
                     listColumn("fitsl", "正常存量"),
                     listColumn("spec", "规格型号"),
                     listColumn("unit", "计量单位"),
                     listColumn("rest", "期初数量"),
                     listColumn("quantityn_in", "年进货量"),
                     listColumn("quantityn_out", "年出货量"),
                     listColumn("quantity_r", "实际库存量"),
                     listColumn("quantityp", "数量/斤"),
                     listColumn("remark", "备注")};
        return m;
    }();
    return t;
}

kit::db::Dataset& Materials::list() const { return *dm_.AQmaterial; }

std::optional<SearchStatement> Materials::statement(const QString& option, const QString& text, const QString& storeText,
                                                    kit::db::Connection* con) {
    // Only the "仓库" option searches with the warehouse box text; every other option uses the typed
    // text.
    const QString t = option == S("仓库") ? storeText : text;
    return buildSearch(table().table, table().searchOptions, option, t, table().orderBy, con);
}

void Materials::search(const QString& option, const QString& text, const QString& storeText) {
    // When no statement can be built, the list keeps its current rows.
    if (auto s = statement(option, text, storeText, &dm_.ADOCon)) applyStatement(list(), *s);
}

// A new Marks is built on every call over table material with the stime stamp, so no mark state is
// kept in this object.
Marks Materials::marks() const { return Marks(dm_.ADOCon, table().table, table().markStamp); }

bool Materials::toggleMark(const QDateTime& now) { return marks().toggle(list(), now); }

void Materials::markAll() { marks().markAll(list()); }

void Materials::clearMarks() { marks().clearAll(); }

void Materials::showMarked() {
    applyStatement(list(), {{QStringLiteral("SELECT * from material "), QStringLiteral("WHERE szbj=true")}, {}});
}

void Materials::refreshWeights() {
    // Rows with quantityp 0 keep their old weight, which avoids a division by zero. For example,
    // quantity 120 with quantityp 12 gives weight 10. The reload below then shows every material
    // and drops any search filter.
    dm_.ADOCon.exec(QStringLiteral("update material set weight=quantity/quantityp where quantityp<>0"));
    applyStatement(list(), {{QStringLiteral("SELECT * from material")}, {}});
}

void Materials::showBelowNormal() {
    applyStatement(list(), {{QStringLiteral("SELECT * from material "), QStringLiteral("WHERE quantity<fitsl"),
                             QStringLiteral("ORDER BY id")},
                            {}});
}

bool Materials::clearAll() {
    return clearAllRecords(dm_.ADOCon, list(), {QStringLiteral("delete from material")},
                           QStringLiteral("SELECT * from material"));
}

bool Materials::removeCurrent() {
    kit::db::Dataset& ds = list();
    // The password is asked before anything else, even when the list is empty.
    if (!app::confirmOperatorPassword(dm_.ADOCon)) return false;
    const bool empty = !ds.isOpen() || ds.isEmpty();
    // An empty list passes an empty warehouse name to the warehouse right check.
    const QString store = empty ? QString() : ds.fieldByName(QStringLiteral("storename")).asString().trimmed();
    if (!checkWarehouse(dm_.ADOCon, store)) return false;
    if (!confirmWhenNotZero(ds, QStringLiteral("quantity"), S("该材料的库存量不为0,是否要删除?"))) return false;
    // On an empty list the password, warehouse and stock prompts all still run before this
    // refusal.
    if (empty) return false;
    const QString no = app::state().operatorNo;
    const bool admin = app::isAdmin();
    // Only these two warehouses need an administrator or the operator number set for that
    // warehouse; deletes in other warehouses skip this check.
    if ((store == S("五金仓") && !admin && no != app::Settings::hardwareOperatorNo()) ||
        (store == S("半成品仓") && !admin && no != app::Settings::semiOperatorNo())) {
        kit::ui::warning(app::warehouseRefusal());
        return false;
    }
    if (!kit::ui::confirm(S("确实要删除该材料及配方单吗?"), askCaption())) return false;
    // The three statements, all keyed by :p1, clear the mdirections rows where this material is
    // the product, and the directions and mdirections rows that use it as a material.
    return removeCurrentWith(dm_.ADOCon, ds,
                             {QStringLiteral("delete from mdirections\nwhere productid=:p1 "),
                              QStringLiteral("delete from directions\nwhere materialid=:p1 "),
                              QStringLiteral("delete from mdirections\nwhere materialid=:p1 ")});
}

bool Materials::writePick(int code) {
    kit::db::Dataset& ds = list();
    // Fails before the caller code is looked at when the list has no current material.
    if (!ds.isOpen() || ds.isEmpty()) return false;
    const MaterialPick m = MaterialPick::fromCurrent(ds);
    if (isMaterialLineCaller(code)) return writeMaterialToLine(*dm_.AQoutdetail, m, code);
    if (code == kFormulaCaller) return writeMaterialToFormulaRow(*dm_.AQdirections, dm_.Aqproduct, m);
    return false;
}

QStringList Materials::storeNames() const {
    QStringList out;
    // Without ORDER BY, the names come back in the order the database returns them.
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT name from store"));
    while (q.next()) out << q.value(0).toString().trimmed();
    return out;
}

} // namespace masterdata

namespace masterdata {

namespace {
// Appends an empty formula row of the product being edited, keyed by the table-wide sequence.
void appendFormulaRow(app::Tfrdm& dm) {
    kit::db::Dataset& f = *dm.AQdirections;
    // Takes the next key from the sequence of table directions before the row is appended.
    const QString key = nextKey(dm.ADOCon, QStringLiteral("directions"), 10);
    f.append();
    f.fieldByName(QStringLiteral("intno")).setValue(key);
    f.fieldByName(QStringLiteral("productid")).setValue(app::state().currentKey);
    f.post();
    // Refreshing reloads the dataset, so the new row is located again by its key to make it the
    // current row.
    f.refresh();
    f.locate(QStringLiteral("intno"), key);
}
} // namespace

bool importMarkedIntoFormula(app::Tfrdm& dm) {
    kit::db::Dataset& f = *dm.AQdirections;
    if (!f.isOpen()) {
        kit::ui::warning(S("配方单没有打开,不能导入配方单!"));
        return false;
    }
    kit::db::Dataset& list = *dm.AQmaterial;
    // A pending mark edit is posted first, so the reload below includes it.
    if (list.isOpen() && list.isEditing()) list.post();
    // Up to 5000 marked rows are loaded in mark-time order, and anything over 200 is then refused.
    applyStatement(list, {{QStringLiteral("select * from material"), QStringLiteral("where szbj=true order by stime limit 5000")}, {}});
    if (list.recordCount() > 200) {
        kit::ui::warning(S("选择导入记录太多,不能导入!"));
        return false;
    }
    // Opened for another caller the list imports nothing, and closes all the same.
    if (app::state().pickerCaller != kFormulaCaller) return true;
    // Every row write and row append below goes through this one transaction, committed after the
    // loop.
    kit::db::Transaction tx(dm.ADOCon);
    // The first material goes into the current formula row, whatever it held; an empty
    // formula has no current row, so the import starts on a new one.
    if (f.isEmpty()) appendFormulaRow(dm);
    for (list.first(); !list.eof(); list.next()) {
        // The key of the row about to be written is kept so the cursor can return to it after the
        // refresh. With three marked materials and current row A: A gets the first material, new
        // rows B and C get the others, and an empty row D is left at the end.
        const QString at = f.fieldByName(QStringLiteral("intno")).asString();
        writeMaterialToFormulaRow(f, dm.Aqproduct, MaterialPick::fromCurrent(list));
        f.refresh();
        f.locate(QStringLiteral("intno"), at);
        appendFormulaRow(dm);
    }
    tx.commit();
    return true;
}

} // namespace masterdata
