/*
 * Describes the five opening-balance members (bank, material, product, supplier, customer) as
 * static OpeningMember records. Each record holds a list table, search options, grid columns and a
 * value editor. OpeningBook runs finds and list commands on the member's dataset through the data
 * module, posting any pending edit before it requeries or closes. findStatement chooses between
 * the option box and, for members with an editable option, a find by the clicked grid column. The
 * material member reuses the Materials commands and the shared material editor.
 */
#include "masterdata/opening/OpeningBooks.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "masterdata/materials/Materials.h"
#include "masterdata/opening/MaterialValues.h"

namespace masterdata::opening {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

kit::ui::GridColumn col(const char* field, const char* caption) { return listColumn(field, caption); }

// A member with its menu item and the head of its list.
OpeningMember head(Member m, const char* item, const char* table, const char* ds, const char* cls, const char* caption) {
    OpeningMember o;
    o.member = m;
    o.menuItem = QString::fromLatin1(item);
    o.list = listTable(table, ds, cls, S(caption));
    return o;
}

SearchOption option(const char* label, const char* column, Match match) {
    // No extra condition and no own order, so the list's orderBy applies.
    return {S(label), QString::fromLatin1(column), match, QString(), QString()};
}

// The contact options of the partner members: 编号, 名称, 电话, 传真, 手机, 联系人.
QList<SearchOption> contactOptions(Match match) {
    return {option("编号", "id", match),    option("名称", "name", match),    option("电话", "tel", match),
            option("传真", "fax", match),   option("手机", "movetel", match), option("联系人", "persondeal", match)};
}

// The editor of the partner and product members: code, name and a third box shown, the opening
// value typed (digits, "-" and ".": payables with decimals and receivables in credit alike).
ValueEditorDef valueEditor(const char* cls, const char* caption, std::initializer_list<ValueBox> shown) {
    // The "期初值" box on rest is appended after the shown boxes, so it is always Edit5. The enter
    // order expects the shown boxes to be Edit2 to Edit4.
    ValueEditorDef d;
    d.windowClass = QString::fromLatin1(cls);
    d.caption = S(caption);
    d.boxes = shown;
    ValueBox value{QStringLiteral("Edit5"), S("期初值"), QStringLiteral("rest"), true, BoxKeys::Number};
    value.saved = true;
    d.boxes.append(value);
    d.enterOrder = {QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit4"), QStringLiteral("Edit5")};
    d.focusBox = QStringLiteral("Edit5");
    return d;
}

ValueBox shown(const char* name, const char* label, const char* column) {
    return {QString::fromLatin1(name), S(label), QString::fromLatin1(column)};
}

OpeningMember partner(Member m, const char* item, const char* table, const char* ds, const char* cls, const char* caption,
                      const char* nameCaption, const char* editCls, const char* editCaption) {
    // Supplier and customer differ only in their names, windows and captions; both are found by
    // contact columns and ordered by code.
    OpeningMember o = head(m, item, table, ds, cls, caption);
    o.list.searchOptions = contactOptions(Match::Contains);
    o.list.defaultOption = S("编号");
    o.list.orderBy = QStringLiteral("id");
    o.list.columns = {col("id", "编号"),         col("name", nameCaption),       col("tel", "电话"),
                      col("fax", "传真"),        col("movetel", "手机"),         col("persondeal", "联系人"),
                      col("rest", "期初结转")};
    o.editor = valueEditor(editCls, editCaption,
                           {shown("Edit2", "编号", "id"), shown("Edit3", "名称", "name"), shown("Edit4", "电话", "tel")});
    o.removesKeyless = true;
    return o;
}

OpeningMember makeBank() {
    OpeningMember o = head(Member::Bank, "M50", "bank", "AQbank", "TFrbank_b", "现金银行帐_期初建帐");
    // Codes and names are found as typed, from their beginning (the delivered account "101"
    // by typing 101).
    o.list.searchOptions = contactOptions(Match::Begins);
    o.list.columns = {col("id", "编号"), col("name", "名称"), col("accno", "帐号"), col("rest", "期初结余"),
                      col("remark", "备注")};
    o.list.optionEditable = true;
    // These column finds use Contains while the option box uses Begins. findStatement uses them
    // only when the option text is blank.
    o.columnFinds = {{0, option("编号", "id", Match::Contains)}, {1, option("名称", "name", Match::Contains)}};
    // Code and name stay with the account's own edit window and its duplicate checks.
    ValueBox accno{QStringLiteral("Edit4"), S("帐号"), QStringLiteral("accno"), true, BoxKeys::DigitsDash};
    // The account number is the one shown box here that can be typed into (digits and dashes) and
    // is saved.
    accno.saved = true;
    o.editor = valueEditor("Tfrbankedit_b", "修改现金银行期初值",
                           {shown("Edit2", "编号", "id"), shown("Edit3", "名称", "name"), accno});
    o.removesKeyless = true;
    return o;
}

OpeningMember makeProduct() {
    OpeningMember o = head(Member::Product, "M52", "product", "Aqproduct", "TFrproduct_b", "产品资料_期初建帐");
    SearchOption nonZero = option("初值非0", "rest", Match::Contains);
    // Rows with a nonzero opening value are found whatever the text.
    nonZero.condition = QStringLiteral("rest<>0.0 ");
    o.list.searchOptions = {option("货号", "sphh", Match::Begins), option("品名", "spmc", Match::Begins), nonZero};
    o.list.defaultOption = S("货号");
    o.list.orderBy = QStringLiteral("sphh");
    o.list.columns = {col("sphh", "货号"), col("spmc", "品名"), col("spnh", "内盒"), col("spgg", "规格"),
                      col("spmz", "毛重"), col("spzz", "净重"), col("rest", "期初数")};
    o.list.optionEditable = true;
    o.columnFinds = {{0, option("货号", "sphh", Match::Contains)}, {1, option("品名", "spmc", Match::Contains)}};
    o.editor = valueEditor("Tfrproductedit_b", "修改商品期初值",
                           {shown("Edit2", "货号", "sphh"), shown("Edit3", "名称", "spmc"), shown("Edit4", "规格", "spgg")});
    o.exitCaption = S("  返回  ");
    o.findOnShow = true;
    o.removesKeyless = true;
    return o;
}

OpeningMember makeMaterial() {
    OpeningMember o = head(Member::Material, "M51", "material", "AQmaterial", "TFrmaterial_b", "材料配件_期初建帐");
    o.list.statusText = S("右击表格可进行库存盘点处理－输入盘点后实际库存及更新库存量。");
    o.list.searchOptions = materialFindOptions();
    o.list.defaultOption = S("编号");
    // Same order as the material master list: name key, then code.
    o.list.orderBy = QStringLiteral("namekey,id");
    o.list.columns = {markGridColumn(),
                      col("storename", "仓库"),
                      col("id", "编号"),
                      col("name", "名称"),
                      col("spec", "规格型号"),
                      col("unit", "计量单位"),
                      col("quantityp", "数量/斤"),
                      col("quantity", "库存量"),
                      col("quantity_b", "期初数量"),
                      col("weight", "库存重量"),
                      col("weight_b", "期初重量")};
    // The opening quantity is also the rest that the initialisation restores the stock from.
    o.editor = materialValueEditor(QStringLiteral("Tfrmaterialedit_b"), S("修改材料期初值"),
                                   {S("期初数量"), QStringLiteral("quantity_b"), QStringLiteral("rest")},
                                   {S("期初重量"), QStringLiteral("weight_b")});
    // The mark column is index 0, matching markGridColumn at the head of the columns.
    o.list.markColumn = 0;
    o.list.markStamp = QStringLiteral("stime");
    o.findCaption = S("  查找  ");
    o.findOnShow = true;
    return o;
}

} // namespace

const OpeningMember& member(Member m) {
    // All five members are built together on the first call and shared afterwards.
    static const OpeningMember bank = makeBank();
    static const OpeningMember material = makeMaterial();
    static const OpeningMember product = makeProduct();
    static const OpeningMember supplier =
        partner(Member::Supplier, "M53", "provider", "AQprovider", "TFrprovider_b", "供应商_期初建帐", "名称",
                "Tfrprovideredit_b", "修改供应商应付期初值");
    static const OpeningMember customer =
        partner(Member::Customer, "M54", "customer", "Aqcustomer", "TFrcustomer_b", "客户_期初建帐", "客户名",
                "Tfrcustomeredit_b", "修改客户应付期初值");
    switch (m) {
    case Member::Bank: return bank;
    case Member::Material: return material;
    case Member::Product: return product;
    case Member::Supplier: return supplier;
    case Member::Customer: return customer;
    }
    // Reached only for a value outside the five enumerators.
    return customer;
}

const QList<Member>& members() {
    static const QList<Member> all = {Member::Bank, Member::Material, Member::Product, Member::Supplier, Member::Customer};
    return all;
}

std::optional<SearchStatement> findStatement(const OpeningMember& m, const QString& option, const QString& text,
                                             int gridColumn) {
    // With a blank option, only the bank and product members, which have an editable option, find
    // by grid column. For example, product column 1 finds spmc by Contains; any other member or
    // column gives no statement.
    if (option.trimmed().isEmpty()) {
        if (!m.list.optionEditable || !m.columnFinds.contains(gridColumn)) return std::nullopt;
        const SearchOption byColumn = m.columnFinds.value(gridColumn);
        // Passing the option's own label makes buildSearch select the single column option.
        return buildSearch(m.list.table, {byColumn}, byColumn.label, text, m.list.orderBy);
    }
    return buildSearch(m.list.table, m.list.searchOptions, option, text, m.list.orderBy);
}

OpeningBook::OpeningBook(app::Tfrdm& dm, const OpeningMember& m) : dm_(dm), m_(m) {}

kit::db::Dataset& OpeningBook::list() const { return *dm_.dataset(m_.list.dataset); }

bool OpeningBook::find(const QString& option, const QString& text, int gridColumn) {
    std::optional<SearchStatement> s = findStatement(m_, option, text, gridColumn);
    // Without a statement, the list is neither posted nor requeried.
    if (!s) return false;
    kit::db::Dataset& ds = list();
    if (ds.isOpen() && ds.isEditing()) ds.post();
    applyStatement(ds, *s);
    return true;
}

bool OpeningBook::removeKeylessRow() {
    kit::db::Dataset& ds = list();
    // Supplier, customer, bank and product remove keyless rows; the material member never does.
    if (!m_.removesKeyless || !ds.isOpen() || ds.isEmpty()) return false;
    // Only a row whose intno is blank is deleted.
    if (!ds.fieldByName(QStringLiteral("intno")).asString().trimmed().isEmpty()) return false;
    ds.remove();
    return true;
}

// A temporary Materials over the same data module recomputes the material weights and reloads
// AQmaterial.
void OpeningBook::refreshWeights() { Materials(dm_).refreshWeights(); }

void OpeningBook::showMarked() {
    kit::db::Dataset& ds = list();
    if (ds.isOpen() && ds.isEditing()) ds.post();
    Materials(dm_).showMarked();
}

void OpeningBook::closeList() {
    kit::db::Dataset& ds = list();
    if (ds.isOpen() && ds.isEditing()) ds.post();
    ds.close();
    // The picker caller is reset only for the material member, whose list also serves as the
    // material picker.
    if (m_.member == Member::Material) app::state().pickerCaller = 0;
}

} // namespace masterdata::opening
