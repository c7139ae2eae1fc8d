/*
 * Builds the three finished-goods summary members from one recipe that differs only in window
 * class, caption and line table. Unlike the floor recipe, it totals and groups on cartons (js)
 * instead of weight. Its grid shows cartons and pieces per carton, and it attaches no print
 * closure.
 */
#include "production/GoodsSummaries.h"

namespace production {

namespace {

documents::SummaryMember goodsSummary(const QString& windowClass, const QString& caption, const QString& table) {
    documents::SummaryMember m;
    m.windowClass = windowClass;
    m.caption = caption;
    m.spec.lineTable = table;
    // Pairs a total name with its line field. hjjs comes from js, which the carton total box below
    // reads.
    m.spec.totals = {{"hjsl", "sl"}, {"hjjs", "js"}, {"amount", "amount"}, {"deduck", "deduck"}, {"pay", "pay"}, {"rest", "rest"}};
    m.spec.groupedSums = {"sl", "js"};
    m.partnerLabel = QStringLiteral("车间编号");
    m.itemLabel = QStringLiteral("货号");
    m.gridName = QStringLiteral("DBGrid2");
    m.columns = {{"customerintno", QStringLiteral("车间号"), 8},
                 {"customername", QStringLiteral("车间名称"), 16},
                 {"billdate", QStringLiteral("日期"), 10},
                 {"sphh", QStringLiteral("货号"), 10},
                 {"spmc", QStringLiteral("品名"), 16},
                 {"js", QStringLiteral("箱数"), 8},
                 {"sl_j", QStringLiteral("数量/箱"), 8},
                 {"sl", QStringLiteral("数量"), 9},
                 {"remark", QStringLiteral("备注"), 12}};
    m.moneyRights = false;
    // Edit11 reads rest, which no grid column shows, and only it carries the extra false value.
    m.totals = {{"Edit9", QStringLiteral("合计数量"), "hjsl", 2},
                {"Edit10", QStringLiteral("合计箱数"), "hjjs", 2},
                {"Edit11", QStringLiteral("合计余额"), "rest", 2, false}};
    m.statusText = QStringLiteral("在车间号、货品号文本框输入车间号、货品号时，可按某车间或某货品进行汇总，"
                                  "当车间号和货品号为空时，对全部流水进行汇总。");
    return m;
}

} // namespace

// The window class and the line table must match, since the summary frame reads lines from
// indetail.
documents::SummaryMember goodsInSummary() {
    return goodsSummary(QStringLiteral("Tfrintotal"), QStringLiteral("产品入库汇总表"), QStringLiteral("indetail"));
}

documents::SummaryMember reworkSummary() {
    return goodsSummary(QStringLiteral("Tfrinbacktotal"), QStringLiteral("产品返工汇总表"), QStringLiteral("inbackdetail"));
}

documents::SummaryMember goodsScrapSummary() {
    return goodsSummary(QStringLiteral("Tfrbhtotal"), QStringLiteral("产品报废汇总表"), QStringLiteral("bhdetail"));
}

} // namespace production
