/*
 * Runs stocktaking for materials (AQmaterial) and finished goods (Aqproduct) on the shared data
 * module. Each side searches its list, prepares a mode by computing count differences or stock
 * value in SQL, and writes counted figures into stock through updateStock, which checks the
 * administrator, asks, applies and re-selects. Every write goes through runAll, so the statements
 * of one step commit together in one transaction. The product side adds per-operator rights from
 * oprhto, a gate of password then administrator, and mark helpers over the product table.
 */
#include "masterdata/stocktaking/Stocktaking.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Marks.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/opening/MaterialValues.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace masterdata::stocktaking {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
const QString kAsk = QStringLiteral("提示！");

// The list on a statement, a row still in edit posted first.
void select(kit::db::Dataset& ds, const SearchStatement& s) {
    // A row still in edit reaches the table before the list is read again.
    if (ds.isOpen() && ds.isEditing()) ds.post();
    applyStatement(ds, s);
}
void select(kit::db::Dataset& ds, const QStringList& lines) { select(ds, SearchStatement{lines, {}}); }

// The statements one after the other in one transaction: all or nothing.
void runAll(app::Tfrdm& dm, const QStringList& statements) {
    // The commit comes only after every statement has run, so stockValue's delete and insert of
    // totallist go in together.
    kit::db::Transaction tx(dm.ADOCon);
    for (const QString& sql : statements) dm.ADOCon.exec(sql);
    tx.commit();
}

// The value of every row, then the one row of sums of the report in this workstation's own
// totallist, read again through AQtotallist.
void stockValue(app::Tfrdm& dm, const QString& values, const QString& totals) {
    // Order matters: the values are updated first so the sums include them, and the old totals row
    // is deleted before the insert so totallist holds one row.
    runAll(dm, {values, QStringLiteral("delete from totallist"), totals});
    // Closed and reopened so the dataset reads the new row.
    dm.AQtotallist->close();
    dm.AQtotallist->open();
}

bool requireAdministrator() { return app::requireAdmin(stockUpdateRefusal()); }

} // namespace

// The refusal names the administrator number from settings: number A gives 该用户无此权限,请用A登录！
QString stockUpdateRefusal() { return S("该用户无此权限,请用") + app::Settings::adminNo() + S("登录！"); }

// ---------------------------------------------------------------- materials

MaterialStocktaking::MaterialStocktaking(app::Tfrdm& dm) : dm_(dm) {}

kit::db::Dataset& MaterialStocktaking::list() const { return *dm_.AQmaterial; }

std::optional<SearchStatement> MaterialStocktaking::statement(const QString& option, const QString& text) {
    // Searches the material table with the opening module's find options, sorted by namekey then
    // id; when buildSearch yields nothing, find leaves the list as it is.
    std::optional<SearchStatement> s =
        buildSearch(QStringLiteral("material"), opening::materialFindOptions(), option, text, QStringLiteral("namekey,id"));
    // A count covers at most 500 materials at a time.
    if (s) s->lines << QStringLiteral("limit 500");
    return s;
}

void MaterialStocktaking::find(const QString& option, const QString& text) {
    if (std::optional<SearchStatement> s = statement(option, text)) select(list(), *s);
}

void MaterialStocktaking::computeDifferences() {
    // Only marked materials get differences, counted minus book: quantity_r 12 and quantity 10
    // give deduck 2, and a shortfall is negative.
    runAll(dm_, {QStringLiteral("update material set deduck=quantity_r-quantity,deduck_w=weight_r-weight where szbj=true")});
}

void MaterialStocktaking::computeStockValue() {
    // amount_s is computed for every material, marked or not; coalesce makes the sums 0 rather
    // than null on an empty table.
    stockValue(dm_, QStringLiteral("update material set amount_s=quantity*price"),
               QStringLiteral("insert into totallist(hjsl,hjss,rest) "
                              "select coalesce(sum(quantity),0),coalesce(sum(weight),0),coalesce(sum(amount_s),0) from material"));
}

void MaterialStocktaking::prepare(int mode) {
    // Any other mode does nothing, leaving the list and the totals as they are.
    if (mode == kMaterialProfitLoss) computeDifferences();
    else if (mode == kMaterialStockValue) computeStockValue();
}

bool MaterialStocktaking::updateStock() {
    // Checked here for the early refusal; applyStockUpdate checks again because it can also be
    // called on its own.
    if (!requireAdministrator()) return false;
    if (!kit::ui::confirm(S("确实要更新库存量吗?"), kAsk)) return false;
    if (!applyStockUpdate()) return false;
    // Afterwards the list shows every material in table order.
    select(list(), {QStringLiteral("SELECT * from material")});
    return true;
}

bool MaterialStocktaking::applyStockUpdate() {
    if (!requireAdministrator()) return false;
    kit::db::Dataset& ds = list();
    if (ds.isOpen() && ds.isEditing()) ds.post();
    // The counted weight stays only where there are no pieces per jin to derive it from.
    runAll(dm_, {QStringLiteral("update material set quantity=quantity_r,weight=weight_r where szbj=true"),
                 QStringLiteral("update material set weight=quantity/quantityp where quantityp<>0")});
    return true;
}

// ---------------------------------------------------------------- finished goods

ProductStocktaking::ProductStocktaking(app::Tfrdm& dm) : dm_(dm) {}

kit::db::Dataset& ProductStocktaking::list() const { return *dm_.Aqproduct; }

std::optional<SearchStatement> ProductStocktaking::statement(const QString& option, const QString& text, bool exact) {
    // With exact the typed text must match at the start; otherwise it may match anywhere.
    const Match m = exact ? Match::Prefix : Match::Contains;
    // This option carries the fixed condition sl<>0.0 for products with stock.
    SearchOption inStock{S("库存非零"), QStringLiteral("sl"), m, QStringLiteral("sl<>0.0 "), QString()};
    const QList<SearchOption> options = {{S("货号"), QStringLiteral("sphh"), m, {}, {}},
                                         {S("产品名称"), QStringLiteral("spmc"), m, {}, {}},
                                         inStock};
    return buildSearch(QStringLiteral("product"), options, option, text, QStringLiteral("sphh"));
}

void ProductStocktaking::find(const QString& option, const QString& text, bool exact) {
    if (std::optional<SearchStatement> s = statement(option, text, exact)) select(list(), *s);
}

// Unlike the material side this covers every product, marked or not: sl_f 8 and sl 10 give deduck
// -2.
void ProductStocktaking::computeDifferences() { runAll(dm_, {QStringLiteral("update product set deduck=sl_f-sl")}); }

void ProductStocktaking::computeStockValue() {
    // amount_s is cost price times stock, so dj_j 2.5 and sl 40 give 100; the totals sum js, sl
    // and amount_s over every product.
    stockValue(dm_, QStringLiteral("update product set amount_s=dj_j*sl"),
               QStringLiteral("insert into totallist(hjjs,hjsl,rest) "
                              "select coalesce(sum(js),0),coalesce(sum(sl),0),coalesce(sum(amount_s),0) from product"));
}

void ProductStocktaking::prepare(int mode) {
    if (mode == kProductProfitLoss) computeDifferences();
    else if (mode == kProductStockValue) computeStockValue();
}

ProductRights ProductStocktaking::rights() const {
    ProductRights r;
    // The administrator gets a default-constructed ProductRights without a lookup.
    if (app::isAdmin()) return r;
    // The rights row for this operator on table product; rtrim on both columns lets padded values
    // match.
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT * from oprhto where (rtrim(opno)=:p1) and (rtrim(tablename)='product')"),
                                  {{QStringLiteral("p1"), app::state().operatorNo}});
    // With no row the defaults stay; w not 0 enables count entry and z not 0 shows the cost.
    if (q.next()) {
        r.countEntry = q.record().value(QStringLiteral("w")).toInt() != 0;
        r.costVisible = q.record().value(QStringLiteral("z")).toInt() != 0;
    }
    return r;
}

bool ProductStocktaking::passUpdateGates() {
    // Password first, then administrator; a cancelled prompt counts as an empty password.
    const std::optional<QString> answer =
        kit::ui::prompter().password(S("提示信息"), S("请输入操作员密码:          "), QString());
    if (!app::checkOperatorPassword(dm_.ADOCon, answer.value_or(QString()).trimmed())) {
        kit::ui::warning(S("输入操作员密码错误,请重新操作！"));
        return false;
    }
    return requireAdministrator();
}

void ProductStocktaking::showTicked() {
    select(list(), {QStringLiteral("SELECT * from product"), QStringLiteral("where szbj=true")});
}

bool ProductStocktaking::updateStock() {
    if (!requireAdministrator()) return false;
    if (!kit::ui::confirm(S("确实要更新所选定产品库存量吗?"), kAsk)) return false;
    if (!applyStockUpdate()) return false;
    // Afterwards only the marked products are listed, the ones just updated, in table order.
    showTicked();
    return true;
}

bool ProductStocktaking::applyStockUpdate() {
    if (!requireAdministrator()) return false;
    kit::db::Dataset& ds = list();
    if (ds.isOpen() && ds.isEditing()) ds.post();
    // Stock, pieces and msl take their counted values, for marked rows only.
    runAll(dm_, {QStringLiteral("update product set sl=sl_f,js=js_f,msl=msl_f where szbj=true")});
    return true;
}

void ProductStocktaking::clearMarks() {
    // Clears the marks on the whole product table, then refresh reads the list again so the
    // cleared marks show.
    Marks(dm_.ADOCon, QStringLiteral("product")).clearAll();
    list().refresh();
}

void ProductStocktaking::markAll() { Marks(dm_.ADOCon, QStringLiteral("product")).markAll(list()); }

void ProductStocktaking::showMarked() {
    // The same selection as showTicked, but sorted by product code.
    select(list(), {QStringLiteral("SELECT * from product"), QStringLiteral("where szbj=true"), QStringLiteral("order by sphh")});
}

} // namespace masterdata::stocktaking
