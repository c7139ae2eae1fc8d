/*
 * Describes the department ledger as data for the partner-ledger frame. departmentLedgerSpec lists
 * each source table with its column mapping, matching lines to departments through customerintno
 * against branch.id. departmentLedger wraps that spec with the window's captions, messages, grid
 * columns, picker and print callback. Each source's column list starts with the same seven
 * descriptive columns, followed by its own figures in the order given.
 */
#include "production/DepartmentLedger.h"

#include "app/DataModule.h"
#include "kit/report/Report.h"
#include "production/layouts/FloorLayouts.h"

namespace production {

using documents::LedgerColumn;

namespace {
// The target column and line column share one name; the third field is left empty.
LedgerColumn same(const char* column) { return {QString::fromLatin1(column), QString::fromLatin1(column), QString()}; }
LedgerColumn from(const char* target, const char* source) { return {QString::fromLatin1(target), QString::fromLatin1(source), QString()}; }
} // namespace

documents::LedgerSpec departmentLedgerSpec() {
    documents::LedgerSpec s;
    s.partnerTable = QStringLiteral("branch");
    s.partnerCode = QStringLiteral("id");
    s.openingColumn = QStringLiteral("rest");
    s.balance = false;
    // The figures of each source; amount, deduck and rest come from the line itself where the
    // source does not fill them with its quantity.
    const struct {
        const char* table;
        // Each pair is (ledger column, line column), for example bhdetail's {"rest", "sl"} puts
        // the line's sl into rest. The pairs are appended after the seven shared columns in this
        // order.
        std::initializer_list<std::pair<const char*, const char*>> figures;
    } sources[] = {
        {"indetail", {{"sl", "sl"}, {"amount", "amount"}, {"deduck", "deduck"}, {"rest", "rest"}}},
        {"bhdetail", {{"amount", "amount"}, {"deduck", "deduck"}, {"rest", "sl"}}},
        {"inbackdetail", {{"js", "sl"}, {"amount", "amount"}, {"deduck", "deduck"}, {"rest", "rest"}}},
        {"out_mdetail", {{"ss", "ss"}, {"sl_s", "sl"}, {"amount", "amount"}, {"deduck", "deduck"}, {"rest", "rest"}}},
        {"out_mbackdetail", {{"sl_j", "ss"}, {"dj_n", "sl"}, {"amount", "amount"}, {"deduck", "deduck"}, {"rest", "rest"}}},
        {"in_bdetail", {{"amount", "sl"}, {"deduck", "deduck"}, {"rest", "rest"}}},
        {"bh_bdetail", {{"amount", "amount"}, {"deduck", "sl"}, {"rest", "rest"}}},
    };
    for (const auto& src : sources) {
        QVector<LedgerColumn> cols = {same("sphh"),     same("spmc"),     same("unit"), same("billdate"),
                                      same("billtype"), same("billname"), same("djh")};
        for (const auto& [target, source] : src.figures) cols.append(from(target, source));
        // customerintno is the line column compared against partnerCode (branch.id) for every
        // source.
        s.sources.append({QString::fromLatin1(src.table), QStringLiteral("customerintno"), cols});
    }
    return s;
}

documents::LedgerMember departmentLedger() {
    documents::LedgerMember m;
    m.windowClass = QStringLiteral("Tfrbrantotal");
    m.caption = QStringLiteral("部门汇总帐");
    m.spec = departmentLedgerSpec();
    m.codeLabel = QStringLiteral("部门编号");
    m.nameLabel = QStringLiteral("部门名");
    m.codeHint = QStringLiteral("双击进入部门表");
    m.partnerDataset = QStringLiteral("AQbranch");
    m.notFound = QStringLiteral("查无此部门号！");
    // The refresh stops for a code that names no department: nothing is built.
    m.openingNotFound = QStringLiteral("查无此车间号！");
    m.stopWhenNotFound = true;
    m.monthButton = false;
    m.moneyRights = false;
    m.gridName = QStringLiteral("DBGrid2");
    // The third value is the column width. The grid's order here is the display order, independent
    // of the order of the sources.
    m.columns = {{"billdate", QStringLiteral("日期"), 10},
                 {"billname", QStringLiteral("单据类型"), 10},
                 {"sphh", QStringLiteral("编号"), 10},
                 {"spmc", QStringLiteral("名称"), 16},
                 {"unit", QStringLiteral("单位"), 6},
                 {"sl", QStringLiteral("入库数量"), 9},
                 {"js", QStringLiteral("返工数量"), 9},
                 {"ss", QStringLiteral("领料重量"), 9},
                 {"sl_s", QStringLiteral("领料数量"), 9},
                 {"sl_j", QStringLiteral("退料重量"), 9},
                 {"dj_n", QStringLiteral("退料数量"), 9},
                 {"amount", QStringLiteral("半成品入库数量"), 15},
                 {"deduck", QStringLiteral("半成品报废数量"), 15},
                 {"rest", QStringLiteral("产品报废数量"), 13}};
    m.pickerCode = 12;
    m.pickerWindow = QStringLiteral("TFrbranch");
    // The bool argument is ignored. The print reads its lines from AQoutdetail, the company from
    // ATcompany and the department from AQbranch, and passes the period through unchanged.
    m.print = [](app::Tfrdm& dm, bool, const QString& period) {
        layouts::PrintDatasets d;
        d.lines = dm.AQoutdetail;
        d.company = dm.ATcompany;
        d.holder = dm.AQbranch;
        return layouts::departmentLedgerReport(d, period);
    };
    return m;
}

} // namespace production
