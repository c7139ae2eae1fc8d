/*
 * Builds the one material stock layout and runs its four variants. A Run record per kind holds the
 * WHERE clause, the title and the four movement fields. prepareStockReport re-selects AQmaterial
 * with that clause, builds the report through companyReport, retitles it and rebinds columns 5 to
 * 8 to the kind's fields. runStockReport checks the material print right except for the day
 * report, shows the preview, releases the report and lets afterStockReport decide whether the list
 * returns to every material.
 */
#include "masterdata/reports/StockReports.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "masterdata/reports/CompanyReport.h"
#include "masterdata/reports/PreviewHook.h"

namespace masterdata::reports {

using namespace kit::report;

namespace {
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
const QString kMat = QStringLiteral("AQmaterial");

// Per-kind settings: condition is appended to the base SELECT, and in, inWeight, out and outWeight
// are bound to QRDBText5 through QRDBText8.
struct Run {
    const char* condition;
    const char* title;
    const char* in;
    const char* inWeight;
    const char* out;
    const char* outWeight;
};

// Month and Year keep materials with movement, sorted by storenamekey; Marked keeps the szbj rows
// in table order with the monthly columns; Day takes every material with the daily _r fields.
Run runOf(StockReport kind) {
    switch (kind) {
    case StockReport::Month:
        return {"WHERE quantity_in<>0 or quantity_out<>0 order by storenamekey", "材料库存月报表", "quantity_in", "zl_in_y",
                "quantity_out", "zl_out_y"};
    case StockReport::Year:
        return {"WHERE quantityn_in<>0 or quantityn_out<>0 order by storenamekey", "材料库存年报表", "quantityn_in", "zl_in_n",
                "quantityn_out", "zl_out_n"};
    case StockReport::Marked:
        return {"WHERE szbj=true", "材料库存情况表", "quantity_in", "zl_in_y", "quantity_out", "zl_out_y"};
    case StockReport::Day:
        return {"order by storenamekey", "材料库存日报表", "sl_in_r", "zl_in_r", "sl_out_r", "zl_out_r"};
    }
    return {};
}
} // namespace

Layout stockLayout() {
    Layout l(QStringLiteral("Tfrrmaterial"));
    l.detailDataset = kMat;
    l.band(BandKind::PageHeader, 26)
        .label(QStringLiteral("QRLabel1"), u("材料库存情况表"), 0, 1).across().center().font(16, true)
        .field(QStringLiteral("ATcompany"), QStringLiteral("addr"), 0, 9).across().center()
        .field(QStringLiteral("ATcompany"), QStringLiteral("tel"), 0, 14).across().center()
        .label(QStringLiteral("QRLabel2"), u("仓库名称:"), 1, 20)
        .label(QStringLiteral("QRLabel3"), u("打印日期:"), 118, 20)
        .sysData(SysData::Date).name(QStringLiteral("QRSysData1"))
        .text(u("第"), 168, 20).pageNumber().name(QStringLiteral("QRSysData2")).text(u("页"));
    // Each entry yields a header label and a detail field at the same x and width, so the headings
    // line up with the values.
    struct Col {
        const char* label;
        const char* caption;
        const char* field;
        const char* name;
        double x, w;
        bool right;
    };
    // The movement columns start on the monthly fields; prepareStockReport rebinds them for each
    // kind.
    const Col cols[] = {
        {"QRLabel11", "编号", "id", "QRDBText1", 0, 22, false},
        {"QRLabel12", "名称", "name", "QRDBText2", 23, 45, false},
        {"QRLabel13", "库存数量", "quantity", "QRDBText3", 69, 18, false},
        {"QRLabel14", "库存重量", "weight", "QRDBText4", 88, 18, false},
        {"QRLabel15", "入库数量", "quantity_in", "QRDBText5", 107, 18, true},
        {"QRLabel16", "入库重量", "zl_in_y", "QRDBText6", 126, 18, true},
        {"QRLabel17", "出库数量", "quantity_out", "QRDBText7", 145, 18, true},
        {"QRLabel18", "出库重量", "zl_out_y", "QRDBText8", 166, 20, false},
    };
    // The header band is ruled above and below; the detail band holds one row per material.
    Band& h = l.band(BandKind::ColumnHeader, 7).setBorders(TopSide | BottomSide);
    Band& d = l.band(BandKind::Detail, 6);
    for (const Col& c : cols) {
        h.label(QString::fromLatin1(c.label), u(c.caption), c.x, 1).w(c.w);
        // right() applies to the element just added, aligning that column's label and, below, its
        // field.
        if (c.right) h.right();
        d.field(kMat, QString::fromLatin1(c.field), c.x, 0.5, c.w).name(QString::fromLatin1(c.name));
        if (c.right) d.right();
    }
    return l;
}

bool mayPrintMaterials(app::Tfrdm& dm) {
    // The administrator passes without a query.
    if (app::isAdmin()) return true;
    // Reads permit3 for the current operator number; with no matching row the value is invalid and
    // printing is refused.
    QVariant v = dm.ADOCon.scalar(QStringLiteral("SELECT permit3 from opcrl where bh=:p1"),
                                  {{QStringLiteral("p1"), app::state().operatorNo}});
    return v.isValid() && v.toBool();
}

std::unique_ptr<Report> prepareStockReport(app::Tfrdm& dm, StockReport kind, const QString& warehouse) {
    kit::db::Dataset& m = *dm.AQmaterial;
    // The pending edit is posted first, so the report and the re-selection see it.
    if (m.isOpen() && m.isEditing()) m.post();
    const Run run = runOf(kind);
    // The trailing space keeps the appended condition apart: SELECT * from material WHERE
    // szbj=true.
    m.setSql(QStringLiteral("SELECT * from material "));
    m.addSql(QString::fromLatin1(run.condition));
    m.open();
    // companyReport opens ATcompany when needed and attaches both datasets.
    auto r = companyReport(dm, stockLayout(), m);
    const QString company = dm.ATcompany->isEmpty() ? QString() : dm.ATcompany->fieldByName(QStringLiteral("name")).asString();
    // The trimmed company name followed by the kind's title; with no company row, the title alone.
    r->setText(QStringLiteral("QRLabel1"), company.trimmed() + u(run.title));
    // Only the marked report names the warehouse from the search box; the other runs clear the
    // label.
    r->setText(QStringLiteral("QRLabel2"), kind == StockReport::Marked ? u("仓库名称:") + warehouse : QString());
    r->bind(QStringLiteral("QRDBText5"), QString::fromLatin1(run.in));
    r->bind(QStringLiteral("QRDBText6"), QString::fromLatin1(run.inWeight));
    r->bind(QStringLiteral("QRDBText7"), QString::fromLatin1(run.out));
    r->bind(QStringLiteral("QRDBText8"), QString::fromLatin1(run.outWeight));
    return r;
}

void afterStockReport(app::Tfrdm& dm, StockReport kind) {
    // Year and Day leave AQmaterial on the report's selection.
    if (kind != StockReport::Month && kind != StockReport::Marked) return;
    kit::db::Dataset& m = *dm.AQmaterial;
    m.setSql(kind == StockReport::Month ? QStringLiteral("SELECT * from material") : QStringLiteral("SELECT * from material "));
    m.open();
}

bool runStockReport(app::Tfrdm& dm, StockReport kind, const QString& warehouse, QWidget* parent) {
    // The day report is open to every operator.
    if (kind != StockReport::Day && !mayPrintMaterials(dm)) return false;
    auto r = prepareStockReport(dm, kind, warehouse);
    showPreview(*r, parent);
    r.reset();
    afterStockReport(dm, kind);
    return true;
}

} // namespace masterdata::reports
