/*
 * Prints the opening lists of the five members and puts the product list back afterwards.
 * prepareOpeningPrint re-queries the member's own list dataset and builds the report over it.
 * Customers, suppliers and accounts use their partner account layouts, and products and materials
 * use the two layouts here. runOpeningPrint runs prepare, the modal preview and afterOpeningPrint
 * in that order. The narrowed product query therefore lasts only while the preview is shown. The
 * partner lists keep their narrowed selection after the print.
 */
#include "masterdata/opening/OpeningPrints.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/report/Report.h"
#include "masterdata/partners/PartnerPrints.h"
#include "masterdata/partners/PartnerTables.h"
#include "masterdata/reports/CompanyReport.h"
#include "masterdata/reports/PreviewHook.h"

namespace masterdata::opening {

using namespace kit::report;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
// Dataset names that the layout fields read from: the company row fills the product print's
// header, and the other two are the detail datasets of the two layouts.
const QString kCompany = QStringLiteral("ATcompany");
const QString kProduct = QStringLiteral("Aqproduct");
const QString kMaterial = QStringLiteral("AQmaterial");

// Customer and Supplier get their own tables, and every other member falls to the account table,
// so Bank prints with the account layout.
const partners::PartnerTable& accountsOf(Member m) {
    switch (m) {
    case Member::Customer: return partners::customers();
    case Member::Supplier: return partners::suppliers();
    default: return partners::accounts();
    }
}

// Swaps a dataset's query. Any row still in edit is posted first, so its changes reach the table
// before the new query reads it. The cursor then sits on the first row for the report.
void select(kit::db::Dataset& ds, const QString& sql, const QString& condition) {
    if (ds.isOpen() && ds.isEditing()) ds.post();
    ds.close();
    ds.setSql(sql);
    // The condition is appended as its own piece, e.g. "SELECT * from product" then "WHERE
    // rest<>0.0 "; an empty condition leaves the plain select.
    if (!condition.isEmpty()) ds.addSql(condition);
    ds.open();
    ds.first();
}

} // namespace

// The header items are chained on one band at growing vertical offsets. Each column entry gives
// caption, field, alignment, horizontal offset and the names of its label and data text, left to
// right from 0 to 166.
Layout productOpeningLayout() {
    Layout l(QStringLiteral("Tfrrproduct_b"));
    l.detailDataset = kProduct;
    Band& h = l.band(BandKind::PageHeader, 30);
    h.field(kCompany, QStringLiteral("name"), 0, 1).across().center().font(16, true)
        .field(kCompany, QStringLiteral("tel"), 0, 9).across().center()
        .field(kCompany, QStringLiteral("addr"), 0, 14).across().center()
        .label(QStringLiteral("QRLabel1"), S("产品期初情况表"), 0, 22).font(12, true)
        .label(QStringLiteral("QRLabel2"), S("打印日期:"), 118, 23)
        .sysData(SysData::Date).name(QStringLiteral("QRSysData1"))
        .text(S("第"), 168, 23).pageNumber().name(QStringLiteral("QRSysData2")).text(S("页"));
    l.table(kProduct, 7, 6,
            {{S("货号"), QStringLiteral("sphh"), Align::Left, 0, QStringLiteral("QRLabel11"), QStringLiteral("QRDBText1")},
             {S("品名"), QStringLiteral("spmc"), Align::Left, 20, QStringLiteral("QRLabel12"), QStringLiteral("QRDBText2")},
             {S("包装"), QStringLiteral("spbzxh"), Align::Left, 50, QStringLiteral("QRLabel13"), QStringLiteral("QRDBText3")},
             {S("单价"), QStringLiteral("dj_w"), Align::Right, 68, QStringLiteral("QRLabel14"), QStringLiteral("QRDBText4")},
             {S("打数"), QStringLiteral("spds"), Align::Right, 82, QStringLiteral("QRLabel15"), QStringLiteral("QRDBText5")},
             {S("数量/箱"), QStringLiteral("sl_sw"), Align::Right, 94, QStringLiteral("QRLabel16"), QStringLiteral("QRDBText6")},
             {S("内盒"), QStringLiteral("spnh"), Align::Right, 108, QStringLiteral("QRLabel17"), QStringLiteral("QRDBText7")},
             {S("规格"), QStringLiteral("spgg"), Align::Left, 120, QStringLiteral("QRLabel18"), QStringLiteral("QRDBText8")},
             {S("材尺"), QStringLiteral("sptj"), Align::Right, 138, QStringLiteral("QRLabel19"), QStringLiteral("QRDBText9")},
             {S("毛重"), QStringLiteral("spmz"), Align::Right, 152, QStringLiteral("QRLabel20"), QStringLiteral("QRDBText10")},
             {S("期初数"), QStringLiteral("rest"), Align::Right, 166, QStringLiteral("QRLabel21"), QStringLiteral("QRDBText11")}});
    return l;
}

Layout materialOpeningLayout() {
    Layout l(QStringLiteral("Tfrrmaterial_b"));
    l.detailDataset = kMaterial;
    Band& h = l.band(BandKind::PageHeader, 20);
    // QRLabel2 holds only the prefix here. prepareOpeningPrint finds it by that name and replaces
    // its text with prefix plus warehouse, so the name must stay.
    h.label(QStringLiteral("QRLabel1"), S("材料库存期初数"), 0, 1).across().center().font(16, true)
        .label(QStringLiteral("QRLabel2"), S("仓库名称:"), 0, 12)
        .label(QStringLiteral("QRLabel3"), S("打印日期:"), 118, 12)
        .sysData(SysData::Date).name(QStringLiteral("QRSysData1"))
        .text(S("第"), 168, 12).pageNumber().name(QStringLiteral("QRSysData2")).text(S("页"));
    l.table(kMaterial, 7, 6,
            {{S("编号"), QStringLiteral("id"), Align::Left, 0, QStringLiteral("QRLabel11"), QStringLiteral("QRDBText1")},
             {S("名称"), QStringLiteral("name"), Align::Left, 20, QStringLiteral("QRLabel12"), QStringLiteral("QRDBText2")},
             {S("规格型号"), QStringLiteral("spec"), Align::Left, 60, QStringLiteral("QRLabel13"), QStringLiteral("QRDBText3")},
             {S("单位"), QStringLiteral("unit"), Align::Left, 82, QStringLiteral("QRLabel14"), QStringLiteral("QRDBText4")},
             {S("库存数量"), QStringLiteral("quantity"), Align::Right, 94, QStringLiteral("QRLabel15"), QStringLiteral("QRDBText5")},
             {S("期初数量"), QStringLiteral("quantity_b"), Align::Right, 118, QStringLiteral("QRLabel16"), QStringLiteral("QRDBText6")},
             {S("库存重量"), QStringLiteral("weight"), Align::Right, 142, QStringLiteral("QRLabel17"), QStringLiteral("QRDBText7")},
             {S("期初重量"), QStringLiteral("weight_b"), Align::Right, 166, QStringLiteral("QRLabel18"), QStringLiteral("QRDBText8")}});
    return l;
}

std::unique_ptr<Report> prepareOpeningPrint(app::Tfrdm& dm, const OpeningMember& m, const QString& warehouse) {
    // The print reuses the member's own list dataset, so whatever the print selects is also what
    // the open list window shows.
    kit::db::Dataset& ds = *dm.dataset(m.list.dataset);
    switch (m.member) {
    case Member::Customer:
    case Member::Supplier:
    case Member::Bank: {
        const partners::PartnerTable& t = accountsOf(m.member);
        // Only rows with a non-zero balance or opening value are kept. The list is left on this
        // selection after the print.
        select(ds, QStringLiteral("SELECT * from ") + m.list.table, QStringLiteral("WHERE balance<>0 or rest<>0"));
        return reports::companyReport(dm, partners::accountLayout(t), ds);
    }
    case Member::Product: {
        // A pending product edit is posted before the volume update, so the update sees it.
        if (ds.isOpen() && ds.isEditing()) ds.post();
        {
            // The volume update commits in its own scope before the select, so the reopened list
            // and the print read the new sptj values.
            kit::db::Transaction tx(dm.ADOCon);
            // Example: l=50, w=40, h=30 gives 60000/1000000 = 0.06. Rows with any dimension 0 keep
            // their old sptj, and so does every product without opening stock.
            dm.ADOCon.exec(QStringLiteral("update product set sptj=l*w*h/1000000 "
                                          "where rest<>0.0 and l<>0 and w<>0 and h<>0"));
            tx.commit();
        }
        select(ds, QStringLiteral("SELECT * from product"), QStringLiteral("WHERE rest<>0.0 "));
        return reports::companyReport(dm, productOpeningLayout(), ds);
    }
    case Member::Material: {
        if (ds.isOpen() && ds.isEditing()) ds.post();
        // Materials are printed as the list currently selects them, with no new query; the dataset
        // is only opened if it was closed.
        if (!ds.isOpen()) ds.open();
        auto r = reports::companyReport(dm, materialOpeningLayout(), ds);
        // With an empty warehouse the label shows only its prefix.
        r->setText(QStringLiteral("QRLabel2"), S("仓库名称:") + warehouse);
        return r;
    }
    }
    // Reached only for a Member value outside the five cases.
    return nullptr;
}

void afterOpeningPrint(app::Tfrdm& dm, const OpeningMember& m) {
    // Only the product print changes its list's query for the print alone, so only products are
    // restored here.
    if (m.member != Member::Product) return;
    kit::db::Dataset& ds = *dm.Aqproduct;
    ds.close();
    ds.setSql(QStringLiteral("SELECT * from product"));
    ds.open();
}

void runOpeningPrint(app::Tfrdm& dm, const OpeningMember& m, const QString& warehouse, QWidget* parent) {
    auto r = prepareOpeningPrint(dm, m, warehouse);
    reports::showPreview(*r, parent);
    // The report is released before the product dataset is closed and reopened, so it no longer
    // exists over that dataset during the re-query.
    r.reset();
    afterOpeningPrint(dm, m);
}

} // namespace masterdata::opening
