/*
 * Builds the four summary-window members for the production floor's material documents from one
 * shared recipe. The public functions differ only in window class, caption, line table and print
 * title. The recipe maps header totals to line fields and groups sums on quantity and weight. It
 * also lays out a workshop-and-material grid with three total boxes, and attaches a print closure
 * that builds a summary report from the data module's datasets.
 */
#include "production/FloorSummaries.h"

#include "app/DataModule.h"
#include "kit/report/Report.h"
#include "production/layouts/FloorLayouts.h"

namespace production {

namespace {

// The title is captured by value into the print closure, so each member prints with its own; an
// empty title is passed on unchanged to summaryReport.
documents::SummaryMember floorSummary(const QString& windowClass, const QString& caption, const QString& table,
                                      const QString& title) {
    documents::SummaryMember m;
    m.windowClass = windowClass;
    m.caption = caption;
    m.spec.lineTable = table;
    // Each pair names a total and the line field it is taken from. The names hjsl, hjss and deduck
    // are the ones the total boxes below read.
    m.spec.totals = {{"hjsl", "sl"}, {"hjss", "ss"}, {"amount", "amount"}, {"deduck", "deduck"}, {"pay", "pay"}, {"rest", "rest"}};
    // Only quantity (sl) and weight (ss) are grouped sums; the other totals are not listed here.
    m.spec.groupedSums = {"sl", "ss"};
    m.partnerLabel = QStringLiteral("车间编号");
    m.itemLabel = QStringLiteral("材料号");
    m.gridName = QStringLiteral("DBGrid2");
    m.columns = {{"customerintno", QStringLiteral("车间号"), 8},
                 {"customername", QStringLiteral("车间名称"), 16},
                 {"billdate", QStringLiteral("日期"), 10},
                 {"sphh", QStringLiteral("编号"), 10},
                 {"spmc", QStringLiteral("名称"), 16},
                 {"unit", QStringLiteral("单位"), 6},
                 {"sl", QStringLiteral("数量"), 9},
                 {"ss", QStringLiteral("重量"), 8},
                 {"sl_s", QStringLiteral("重量/斤"), 8},
                 {"remark", QStringLiteral("备注"), 12}};
    m.moneyRights = false;
    // Edit10 reads deduck, which no grid column shows. It is the only box given a fifth value
    // (false); the other two leave that member unset.
    m.totals = {{"Edit9", QStringLiteral("合计数量"), "hjsl", 2},
                {"Edit11", QStringLiteral("合计重量"), "hjss", 2},
                {"Edit10", QStringLiteral("合计扣除"), "deduck", 2, false}};
    m.statusText = QStringLiteral("在车间号、货品号文本框输入车间号、货品号时，可按某车间或某货品进行汇总，"
                                  "当车间号和货品号为空时，对全部流水进行汇总。");
    // The datasets are read from dm when printing happens, not when the member is built. The bool
    // argument is ignored, and every one of the four members prints from AQoutdetail whatever its
    // line table.
    m.print = [title](app::Tfrdm& dm, bool, const QString& period) {
        layouts::PrintDatasets d;
        d.lines = dm.AQoutdetail;
        d.company = dm.ATcompany;
        d.totals = dm.AQtotallist;
        return layouts::summaryReport(d, title, period);
    };
    return m;
}

} // namespace

documents::SummaryMember issueSummary() {
    // Its print keeps the layout's own title.
    return floorSummary(QStringLiteral("Tfrout_mtotal"), QStringLiteral("生产领料汇总表"), QStringLiteral("out_mdetail"), QString());
}

documents::SummaryMember returnSummary() {
    // The print title ends in 统计单 while the window caption ends in 汇总表; the same holds for the two
    // members below.
    return floorSummary(QStringLiteral("Tfrout_mbacktotal"), QStringLiteral("生产退料汇总表"), QStringLiteral("out_mbackdetail"),
                        QStringLiteral("生产退料统计单"));
}

documents::SummaryMember semiFinishedInSummary() {
    return floorSummary(QStringLiteral("Tfrin_btotal"), QStringLiteral("半成品入库汇总表"), QStringLiteral("in_bdetail"),
                        QStringLiteral("半成品入库统计单"));
}

documents::SummaryMember semiFinishedScrapSummary() {
    return floorSummary(QStringLiteral("Tfrbh_btotal"), QStringLiteral("半成品报废汇总表"), QStringLiteral("bh_bdetail"),
                        QStringLiteral("半成品报废统计单"));
}

} // namespace production
