/*
 * Builds the column layouts (name, type, width, caption, display format) for the document, summary
 * and system tables from four small helpers, one per field type. documentHeader and totallist
 * share one column list and differ only in remark width and captions. headerTables and lineTables
 * list the document families as two parallel lists.
 */
#include "app/Layouts.h"

namespace app::layouts {

using kit::db::FieldDef;
using kit::db::FieldType;

namespace {
// Any double column given no format of its own takes this one; sprate passes an empty QString and
// so has no format.
const QString A = QStringLiteral("#.##");  // replaced by the options' formats at start-up

// Field order is name, type, width, caption, format; only text columns carry a width, the others
// pass 0.
FieldDef T(const char* n, int w, const char* cap = "") { return {QString::fromUtf8(n), FieldType::Text, w, QString::fromUtf8(cap), {}}; }
FieldDef D(const char* n, const char* cap = "", const QString& fmt = A) { return {QString::fromUtf8(n), FieldType::Double, 0, QString::fromUtf8(cap), fmt}; }
FieldDef Dt(const char* n, const char* cap = "") { return {QString::fromUtf8(n), FieldType::Date, 0, QString::fromUtf8(cap), {}}; }
FieldDef B(const char* n) { return {QString::fromUtf8(n), FieldType::Bool, 0, {}, {}}; }

// Builds the 28 header columns. Example: documentHeader gives remark width 60 with captions,
// totallist gives remark width 20 with every caption cleared.
QVector<FieldDef> header(int remarkWidth, bool captions) {
    QVector<FieldDef> v = {
        T("intno", 10, "单号"), Dt("billdate", "日期"), T("customerintno", 10, "客户号"), T("customerid", 10, "客户号"),
        T("customername", 40, "客户名"), T("tel", 30), T("persondeal", 8, "联系人"), D("balance", "上期结转"),
        D("amount", "本次金额"), D("pay", "付款金额"), D("deduck", "扣除金额"), D("rest", "结余金额"), B("pass"), B("cancel"),
        T("djh", 10), T("employeename", 10), T("remark", remarkWidth, "备注"), Dt("outdate"), T("storename", 20),
        D("hjss"), D("hjjs"), D("hjsl"), T("bankid", 10), D("sprate", "", QString()), T("hbzl", 12),
        T("opno1", 3), T("opno2", 3), T("opno3", 3)};
    // Only captions are cleared here; display formats stay, unlike documentLine, which clears
    // both.
    if (!captions)
        for (FieldDef& f : v) f.caption.clear();
    return v;
}
} // namespace

QVector<FieldDef> documentHeader() { return header(60, true); }
QVector<FieldDef> totallist() { return header(20, false); }

// Builds the 31 line columns; several doubles carry their own precision, such as six decimals for
// sl_s and five for the unit prices.
QVector<FieldDef> documentLine(bool withCaptions) {
    QVector<FieldDef> v = {
        T("intno", 10), T("mainintno", 10), T("spintno", 10), T("sphh", 15, "货号"), T("spmc", 40, "品名"),
        T("spec", 20, "规格型号"), T("unit", 6, "计量单位"), D("ss"), D("sl_s", "", QStringLiteral("#.######")),
        D("js", "箱数"), D("sl_j", "数量/箱"), D("sl", "数量"), D("dj_w", "", QStringLiteral("#.#####")),
        D("rebate", "", QStringLiteral("0.##")), D("dj_n", "单价", QStringLiteral("#.#####")), D("amount", "金额"),
        D("deduck", "扣除金额"), D("pay", "付款金额"), D("rest", "累计结余"), T("remark", 20, "备注"),
        T("billtype", 2), T("billname", 10), Dt("billdate", "日期"), T("customerintno", 10), T("customername", 40),
        T("djh", 10), B("pass"), B("cancel"), T("bankid", 10), T("tvunion", 1, "组合件"), T("hbzl", 12, "币种")};
    // Without captions the columns also lose their display formats, leaving name, type and width.
    if (!withCaptions)
        for (FieldDef& f : v) {
            f.caption.clear();
            f.displayFormat.clear();
        }
    return v;
}

QVector<FieldDef> dateconfig() { return {Dt("ksdate"), Dt("jsdate"), B("bz")}; }

QVector<FieldDef> nextno() {
    return {T("tablename", 12), T("intno", 12), T("fieldx1", 10), T("fieldx2", 10), T("fieldx3", 10), T("fieldx4", 10), T("fieldx5", 10)};
}

QVector<FieldDef> opcrl() {
    QVector<FieldDef> v = {T("bh", 3, "编号"), T("xm", 10, "用户名"), T("pw", 128, "密码"), T("rh", 12, "权限")};
    // Adds permit1 to permit8 as booleans, giving 12 columns in all; B copies the name while the
    // temporary UTF-8 bytes still exist.
    for (int i = 1; i <= 8; ++i) v.push_back(B(QStringLiteral("permit%1").arg(i).toUtf8().constData()));
    return v;
}

QVector<FieldDef> company() {
    // doc is the only Memo column and the only one written without a helper.
    return {{QStringLiteral("doc"), FieldType::Memo, 0, {}, {}}, T("name", 100), T("tel", 100), T("addr", 100)};
}

const QStringList& headerTables() {
    // Built once on first call. The two lists hold 20 names each in the same order, so the i-th
    // header table pairs with the i-th line table, for example outlist with outdetail and tranlist
    // with trandetail.
    static const QStringList t = {"outlist", "inlist", "in_mlist", "out_mlist", "outbacklist", "inbacklist", "in_mbacklist",
                                  "out_mbacklist", "in_blist", "out_blist", "dh_mlist", "out_wlist", "in_wlist", "bh_wlist",
                                  "getlist", "putlist", "out_slist", "bh_blist", "bhlist", "tranlist"};
    return t;
}

const QStringList& lineTables() {
    static const QStringList t = {"outdetail", "indetail", "in_mdetail", "out_mdetail", "outbackdetail", "inbackdetail",
                                  "in_mbackdetail", "out_mbackdetail", "in_bdetail", "out_bdetail", "dh_mdetail", "out_wdetail",
                                  "in_wdetail", "bh_wdetail", "getdetail", "putdetail", "out_sdetail", "bh_bdetail", "bhdetail",
                                  "trandetail"};
    return t;
}

} // namespace app::layouts
