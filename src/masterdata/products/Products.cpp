/*
 * Holds the product list's table description and the list actions that need no widgets: marking,
 * deleting with checks, clearing the product and directions tables, and writing a picked product
 * into a document or order line. A pick first reads Aqproduct's current row into a ProductPick.
 * The caller code then decides whether AQoutdetail or Aqplandetail receives it, and both paths
 * share writeCommon before posting the line.
 */
#include "masterdata/frame/Columns.h"
#include "masterdata/products/Products.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "kit/db/Dataset.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Records.h"

namespace masterdata {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
const QString kAll = QStringLiteral("SELECT * from product");
} // namespace

bool isProductLineCaller(int code) {
    switch (code) {
    // These codes write into AQoutdetail; kOrderLineCaller is handled separately in writePick.
    case 1: case 2: case 5: case 6: case 29: case 36: return true;
    default: return false;
    }
}

ProductPick ProductPick::fromCurrent(const kit::db::Dataset& ds) {
    ProductPick p;
    p.intno = textOf(ds, "intno");
    p.sphh = textOf(ds, "sphh");
    p.spmc = textOf(ds, "spmc");
    p.sl_sw = numberOf(ds, "sl_sw");
    p.dj_j = numberOf(ds, "dj_j");
    p.dj_w = numberOf(ds, "dj_w");
    p.spnh = numberOf(ds, "spnh");
    return p;
}

namespace {

// The columns every product pick writes: the product's key, code and name, the pieces per
// outer carton, the cost price as dj_w and the export price as the unit price dj_n, one carton
// and no quantity.
void writeCommon(kit::db::Dataset& line, const ProductPick& p) {
    // The columns cross over: sl_sw goes to sl_j, dj_j to dj_w, and dj_w to dj_n. js is set to 1
    // and sl to 0.
    setColumns(line, {{"spintno", p.intno}, {"sphh", p.sphh}, {"spmc", p.spmc}, {"sl_j", p.sl_sw}, {"dj_w", p.dj_j},
                      {"dj_n", p.dj_w}, {"js", 1.0}, {"sl", 0.0}});
}

} // namespace

bool writeProductToLine(kit::db::Dataset& line, const ProductPick& p, int code) {
    // A pick edits the existing current line and never appends one, so an empty line dataset gets
    // nothing.
    if (!line.isOpen() || line.isEmpty()) return false;
    line.edit();
    writeCommon(line, p);
    setColumns(line, {{"ss", 0.0}});
    // For the samples caller this runs after writeCommon and overrides its sl_j and js with 0.
    if (code == kSamplesCaller) setColumns(line, {{"sl_j", 0.0}, {"js", 0.0}});
    line.post();
    return true;
}

bool writeProductToOrderLine(kit::db::Dataset& line, const ProductPick& p) {
    if (!line.isOpen() || line.isEmpty()) return false;
    line.edit();
    writeCommon(line, p);
    // Order lines also get the inner box count, and their ss is left untouched.
    setColumns(line, {{"spnh", p.spnh}});
    line.post();
    return true;
}

Products::Products(app::Tfrdm& dm) : dm_(dm) {}

const MasterTable& Products::table() {
    // Built once, on the first call, and shared by the list window and by marks().
    static const MasterTable t = [] {
        MasterTable m;
        m.table = QStringLiteral("product");
        m.dataset = QStringLiteral("Aqproduct");
        m.windowClass = QStringLiteral("TFrproduct");
        m.caption = S("产品资料");
        m.statusText = S("双击“选择”列中的某行,可改变打印标记。") + QStringLiteral("        ") +
                       S("若要选取产品资料到某单据，单击“选中”或双击某行即可。");
        m.gridHint = S("要模糊查找,先点击查找列");
        m.searchOptions = {{S("货号"), QStringLiteral("sphh"), Match::Contains},
                           {S("品名"), QStringLiteral("spmc"), Match::Contains},
                           {S("类别"), QStringLiteral("spgg"), Match::Contains}};
        m.defaultOption = S("货号");
        m.orderBy = QStringLiteral("sphh");
        m.optionEditable = true;
        // Indices 1 and 2 are the sphh and spmc grid columns; index 0 is the mark column.
        m.columnOptions = {{1, S("货号")}, {2, S("品名")}};
        m.markColumn = 0;
        // Column 3 is sl, the stock quantity.
        m.alertColumn = 3;
        m.wheelStepsRows = true;
        m.columns = {markGridColumn(),
                     listColumn("sphh", "货号"),
                     listColumn("spmc", "品名"),
                     listColumn("sl", "库存量"),
                     listColumn("y_in", "月入库量"),
                     listColumn("y_out", "月出库量"),
                     listColumn("dj_w", "外销价"),
                     listColumn("dj_n", "内销价"),
                     listColumn("spds", "打数"),
                     listColumn("sl_sw", "数量/箱(外)"),
                     listColumn("spbzxh", "包装方式"),
                     listColumn("spnh", "内盒"),
                     listColumn("l", "长"),
                     listColumn("w", "宽"),
                     listColumn("h", "高"),
                     listColumn("sl_s", "数量/箱(内)"),
                     listColumn("spgg", "产品尺寸"),
                     listColumn("sl_j", "数量/件"),
                     listColumn("spmz", "毛重"),
                     listColumn("spzz", "净重"),
                     listColumn("sptj", "体积"),
                     listColumn("dj_j", "成本价"),
                     listColumn("bz", "备注")};
        return m;
    }();
    return t;
}

kit::db::Dataset& Products::list() const { return *dm_.Aqproduct; }

Marks Products::marks() const { return Marks(dm_.ADOCon, table().table, table().markStamp); }

void Products::showAll() {
    kit::db::Dataset& ds = list();
    // A pending edit is posted before the statement is reapplied, so the change is not lost.
    if (ds.isOpen() && ds.isEditing()) ds.post();
    applyStatement(ds, {{kAll}, {}});
}

void Products::markAll() { marks().markAll(list()); }

void Products::clearMarks() {
    if (list().isOpen() && list().isEditing()) list().post();
    // Once the marks are cleared, showAll reloads the rows so the mark column shows the change.
    marks().clearAll();
    showAll();
}

bool Products::removeCurrent() {
    kit::db::Dataset& ds = list();
    // The checks run in order: admin right, a current row, a confirmation when stock is not 0, the
    // operator password, and a final confirmation. Any refusal returns false and nothing is
    // deleted.
    if (!app::requireAdmin(S("该用户无此权限！"))) return false;
    if (!ds.isOpen() || ds.isEmpty()) return false;
    if (!confirmWhenNotZero(ds, QStringLiteral("sl"), S("该商品的库存量不为0,是否要删除?"))) return false;
    if (!app::confirmOperatorPassword(dm_.ADOCon)) return false;
    if (!kit::ui::confirm(S("确实要删除该产品及配方单吗?"), askCaption())) return false;
    // The statement deleting the product's directions rows is passed in with the row removal.
    return removeCurrentWith(dm_.ADOCon, ds, {QStringLiteral("delete from directions\nwhere productid=:p1 ")});
}

bool Products::clearAll() {
    // The directions rows are deleted before the product rows, and the list is then reopened with
    // kAll.
    return clearAllRecords(dm_.ADOCon, list(), {QStringLiteral("delete from directions"), QStringLiteral("delete from product")},
                           kAll);
}

bool Products::writePick(int code) {
    kit::db::Dataset& ds = list();
    if (!ds.isOpen() || ds.isEmpty()) return false;
    const ProductPick p = ProductPick::fromCurrent(ds);
    // Document-line callers are tried first, then the order-line caller. Any other code writes
    // nothing and returns false.
    if (isProductLineCaller(code)) return writeProductToLine(*dm_.AQoutdetail, p, code);
    if (code == kOrderLineCaller) return writeProductToOrderLine(*dm_.Aqplandetail, p);
    return false;
}

QString Products::formulaCaption() const {
    kit::db::Dataset& ds = list();
    if (!ds.isOpen() || ds.isEmpty()) return QString();
    // phbj true gives "有配方"; false gives "无配方".
    return ds.fieldByName(QStringLiteral("phbj")).asBoolean() ? S("有配方") : S("无配方");
}

} // namespace masterdata
