/*
 * Builds the two count-sheet layouts in code and turns each one into a report for a window mode.
 * countTable gives the n-th column the header QRLabel(10+n) and the field QRDBText n, and totals
 * gives the three sums the names QRDBText20 to 22. applySheet and the prepare functions find
 * elements only by these names, so adding or reordering columns shifts what they change. newReport
 * posts and opens the list and the totals before the report is made. The run functions only
 * prepare and then preview.
 */
#include "masterdata/stocktaking/StocktakingPrints.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "masterdata/reports/CompanyReport.h"
#include "masterdata/reports/PreviewHook.h"
#include "masterdata/stocktaking/Stocktaking.h"

namespace masterdata::stocktaking {

using namespace kit::report;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
const QString kMaterial = QStringLiteral("AQmaterial");
const QString kProduct = QStringLiteral("Aqproduct");
const QString kTotals = QStringLiteral("AQtotallist");

struct Col {
    const char* caption;
    const char* field;   // empty: the column prints nothing as designed
    Align align;
    // The horizontal position handed to the table for this column.
    double at;
};

// Title, warehouse label (materials), date label with the date and the page number.
void pageHeader(Layout& l, const QString& title, bool warehouse) {
    Band& h = l.band(BandKind::PageHeader, 20);
    h.label(QStringLiteral("QRLabel1"), title, 0, 1).across().center().font(16, true);
    if (warehouse) h.label(QStringLiteral("QRLabel2"), S("仓库名称:"), 0, 12);
    // The date and page number follow the label in one chain. The prepare functions later change
    // only the label's text, by its name QRLabel3.
    h.label(QStringLiteral("QRLabel3"), S("打印日期:"), 112, 12)
        .sysData(SysData::Date).name(QStringLiteral("QRSysData1")).gap(1.5)
        .text(S("第"), 168, 12).pageNumber().name(QStringLiteral("QRSysData2")).text(S("页"));
}

void countTable(Layout& l, const QString& ds, std::initializer_list<Col> cols) {
    QVector<Column> columns;
    int i = 0;
    // i counts from 1. The first column gets QRLabel11 and QRDBText1, the eighth QRLabel18 and
    // QRDBText8, and the ninth QRLabel19 and QRDBText9, which are the two that applySheet
    // rewrites.
    for (const Col& c : cols) {
        ++i;
        columns.append({S(c.caption), QString::fromLatin1(c.field), c.align, c.at, QStringLiteral("QRLabel%1").arg(10 + i),
                        QStringLiteral("QRDBText%1").arg(i)});
    }
    l.table(ds, 7, 6, columns);
}

// "合计:" with three sums of totallist, each under its column. A weight sum is an expression
// that the print gives the weight format (the sums row shows every total as a quantity).
void totals(Layout& l, const char* a, const char* underA, const char* b, const char* underB, const char* underRest,
            bool bIsWeight = false) {
    Band& s = l.band(BandKind::Summary, 7);
    s.label(QStringLiteral("QRLabel20"), S("合计:"), 1, 1);
    s.field(kTotals, QString::fromLatin1(a), 0, 1).name(QStringLiteral("QRDBText20")).under(l.column(QString::fromLatin1(underA)));
    // For a weight sum the field is replaced by the expression aqtotallist.<b>.
    // prepareMaterialPrint then gives it the weight column's display format through its name
    // QRDBText21.
    if (bIsWeight) s.expr(kTotals.toLower() + QLatin1Char('.') + QString::fromLatin1(b), 0, 1);
    else s.field(kTotals, QString::fromLatin1(b), 0, 1);
    s.name(QStringLiteral("QRDBText21")).under(l.column(QString::fromLatin1(underB)));
    // rest sits under the last column, where the stock-value sheet prints 库存金额.
    // prepareProductPrint unbinds this QRDBText22 when cost is hidden.
    s.field(kTotals, QStringLiteral("rest"), 0, 1).name(QStringLiteral("QRDBText22")).under(l.column(QString::fromLatin1(underRest)));
}

void hideTotals(Report& r) {
    // The band is hidden, not removed. A layout without a summary band is left as it is.
    if (Band* b = r.layout().findBand(BandKind::Summary)) b->visible = false;
}

QString companyName(app::Tfrdm& dm) {
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();
    // Empty when the company table has no row, so the title is then just the sheet name.
    return dm.ATcompany->isEmpty() ? QString() : dm.ATcompany->fieldByName(QStringLiteral("name")).asString().trimmed();
}

std::unique_ptr<Report> newReport(app::Tfrdm& dm, Layout layout, kit::db::Dataset& ds) {
    // A row still being edited in the grid is posted first, so its typed count is in the print.
    if (ds.isOpen() && ds.isEditing()) ds.post();
    if (!ds.isOpen()) ds.open();
    if (!dm.AQtotallist->isOpen()) dm.AQtotallist->open();
    auto r = reports::companyReport(dm, std::move(layout), ds);
    // The report's own dataset becomes the one-row AQtotallist that the summary reads. The listed
    // rows come through the layout's detailDataset.
    r->setDataset(*dm.AQtotallist);
    return r;
}

} // namespace

Layout materialCountLayout() {
    Layout l(QStringLiteral("Tfrrmaterialp"));
    l.detailDataset = kMaterial;
    pageHeader(l, S("材料库存盘点数"), true);
    countTable(l, kMaterial,
               {{"编号", "id", Align::Left, 0},
                {"名称", "name", Align::Left, 16},
                {"规格型号", "spec", Align::Left, 46},
                {"库存数量", "quantity", Align::Right, 64},
                {"盘点数量", "quantity_r", Align::Right, 82},
                {"库存重量", "weight", Align::Right, 100},
                {"盘点重量", "weight_r", Align::Right, 118},
                {"盈亏数量", "deduck", Align::Right, 136},
                {"盈亏重量", "deduck_w", Align::Right, 160}});
    // The material sums are hjsl under 库存数量, hjss (weight, as an expression) under 库存重量, and rest
    // under the ninth column deduck_w.
    totals(l, "hjsl", "quantity", "hjss", "weight", "deduck_w", true);
    return l;
}

Layout productCountLayout() {
    Layout l(QStringLiteral("Tfrrproductp"));
    l.detailDataset = kProduct;
    pageHeader(l, S("成品仓库存盘点数"), false);
    countTable(l, kProduct,
               {{"货号", "sphh", Align::Left, 0},
                {"品名", "spmc", Align::Left, 22},
                {"数量/件", "sl_s", Align::Right, 58},
                {"库存件数", "js", Align::Right, 74},
                {"盘点件数", "js_f", Align::Right, 90},
                {"库存数量", "sl", Align::Right, 106},
                {"盘点数量", "sl_f", Align::Right, 124},
                {"盈亏件数", "", Align::Right, 142},
                {"盈亏数量", "deduck", Align::Right, 162}});
    // No weight sum here, so the middle sum hjsl is a plain field.
    totals(l, "hjjs", "js", "hjsl", "sl", "deduck");
    return l;
}

namespace {

enum class Sheet { Count, ProfitLoss, StockValue };

// What the two count sheets change by mode: the count sheet prints the remark in place of the
// differences and no totals, profit and loss no totals, the stock value the cost price and the
// value under the value title, with the totals.
void applySheet(app::Tfrdm& dm, Report& r, Sheet sheet, const char* remark, const char* cost, const char* valueTitle) {
    switch (sheet) {
    case Sheet::Count:
        // On the count sheet the eighth column becomes the remark column (remark or bz), and the
        // ninth is emptied, both header and field.
        r.setText(QStringLiteral("QRLabel18"), S("备注"));
        r.bind(QStringLiteral("QRDBText8"), QString::fromLatin1(remark));
        r.setText(QStringLiteral("QRLabel19"), QString());
        r.unbind(QStringLiteral("QRDBText9"));
        hideTotals(r);
        break;
    case Sheet::ProfitLoss:
        // Profit and loss keeps the designed difference columns and only drops the totals.
        hideTotals(r);
        break;
    case Sheet::StockValue:
        // Only the stock value replaces the title. The summary stays, so rest prints under the
        // value column.
        r.setText(QStringLiteral("QRLabel1"), companyName(dm) + S(valueTitle));
        r.setText(QStringLiteral("QRLabel3"), S("打印日期"));
        r.setText(QStringLiteral("QRLabel18"), S("成本单价"));
        r.bind(QStringLiteral("QRDBText8"), QString::fromLatin1(cost));
        r.setText(QStringLiteral("QRLabel19"), S("库存金额"));
        r.bind(QStringLiteral("QRDBText9"), QStringLiteral("amount_s"));
        break;
    }
}

} // namespace

std::unique_ptr<Report> prepareMaterialPrint(app::Tfrdm& dm, int mode, const QString& warehouse) {
    auto r = newReport(dm, materialCountLayout(), *dm.AQmaterial);
    r->element(QStringLiteral("QRDBText21")).format = dm.AQmaterial->fieldByName(QStringLiteral("weight")).displayFormat();
    // Set for every mode. The stock-value branch of applySheet overwrites both this title and the
    // date label.
    r->setText(QStringLiteral("QRLabel1"), companyName(dm) + S("材料库存盘点表"));
    r->setText(QStringLiteral("QRLabel3"), S("盘点日期"));
    // With no warehouse chosen, the label keeps its designed text 仓库名称: alone.
    if (!warehouse.isEmpty()) r->setText(QStringLiteral("QRLabel2"), S("仓库名称:") + warehouse);
    // 22 gives the count sheet and 23 profit and loss. Any other mode, 24 included, gives the
    // stock value.
    const Sheet sheet = mode == kMaterialCount ? Sheet::Count : mode == kMaterialProfitLoss ? Sheet::ProfitLoss : Sheet::StockValue;
    applySheet(dm, *r, sheet, "remark", "price", "材料库存资产表");
    return r;
}

std::unique_ptr<Report> prepareBlankMaterialSheet(app::Tfrdm& dm) {
    auto r = newReport(dm, materialCountLayout(), *dm.AQmaterial);
    // QRDBText5 and 7 are the counted quantity and weight, and 8 and 9 the two differences. Only
    // the stock and identity columns print, leaving room to write the count by hand.
    for (const char* f : {"QRDBText5", "QRDBText7", "QRDBText8", "QRDBText9"}) r->unbind(QString::fromLatin1(f));
    hideTotals(*r);
    return r;
}

std::unique_ptr<Report> prepareProductPrint(app::Tfrdm& dm, int mode, bool costVisible) {
    auto r = newReport(dm, productCountLayout(), *dm.Aqproduct);
    // 5 gives the count sheet, 7 profit and loss, and any other mode the stock value. No company
    // title is set here, so the count and profit-and-loss sheets keep 成品仓库存盘点数.
    const Sheet sheet = mode == kProductCount ? Sheet::Count : mode == kProductProfitLoss ? Sheet::ProfitLoss : Sheet::StockValue;
    applySheet(dm, *r, sheet, "bz", "dj_j", "成品仓库存资产表");
    // For an operator without the cost right, the stock-value sheet unbinds QRDBText8 (dj_j),
    // QRDBText9 (amount_s) and the rest total QRDBText22.
    if (sheet == Sheet::StockValue && !costVisible)
        for (const char* f : {"QRDBText8", "QRDBText9", "QRDBText22"}) r->unbind(QString::fromLatin1(f));
    return r;
}

void runMaterialPrint(app::Tfrdm& dm, int mode, const QString& warehouse, QWidget* parent) {
    // The report is owned here and destroyed when this function returns after showPreview.
    auto r = prepareMaterialPrint(dm, mode, warehouse);
    reports::showPreview(*r, parent);
}

void runBlankMaterialSheet(app::Tfrdm& dm, QWidget* parent) {
    auto r = prepareBlankMaterialSheet(dm);
    reports::showPreview(*r, parent);
}

void runProductPrint(app::Tfrdm& dm, int mode, bool costVisible, QWidget* parent) {
    auto r = prepareProductPrint(dm, mode, costVisible);
    reports::showPreview(*r, parent);
}

} // namespace masterdata::stocktaking
