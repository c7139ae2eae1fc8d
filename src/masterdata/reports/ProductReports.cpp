/*
 * Defines the three product layouts and runs the four product prints. prepareProductReport posts a
 * pending row edit, re-selects Aqproduct with the report's statement, picks the layout (month and
 * year share one), attaches Aqproduct and ATcompany, and for the stock reports retitles and
 * rebinds elements by name. runProductReport checks mayPrintProducts, shows the preview, releases
 * the report and only then resets the list through afterProductReport. Element names such as
 * QRLabel15 or QRDBText5 are the keys that setText and bind look up, so renaming one in a layout
 * breaks the run-time edits.
 */
#include "masterdata/reports/ProductReports.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/report/Report.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/Rights.h"
#include "masterdata/reports/PreviewHook.h"

namespace masterdata::reports {

using namespace kit::report;

namespace {

// The literals are UTF-8, so the Chinese captions need the explicit conversion to reach QString
// intact.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
// Dataset names used as element sources and as the detail dataset; they match the two datasets
// attached in prepareProductReport.
const QString kProduct = QStringLiteral("Aqproduct");
const QString kCompany = QStringLiteral("ATcompany");

// The print date and the page number, on one line from x.
void dateAndPage(Band& b, double dateX, double pageX, double y) {
    // The label and the date share y with the page group, so date and page number print side by
    // side; dateX and pageX only set where each group starts.
    b.text(u("打印日期:"), dateX, y).sysData(SysData::Date).name(QStringLiteral("QRSysData1"));
    // The page number sits between the literals 第 and 页, so page 3 prints as 第3页.
    b.text(u("第"), pageX, y).pageNumber().name(QStringLiteral("QRSysData2")).text(u("页"));
}

// The caption is UTF-8 while field and element names are plain ASCII, hence Latin-1; text columns
// default to left alignment.
Column col(const char* caption, const char* field, double at, const char* name, Align align = Align::Left) {
    Column c;
    c.caption = u(caption);
    c.field = QString::fromLatin1(field);
    c.at = at;
    c.align = align;
    c.fieldName = QString::fromLatin1(name);
    return c;
}

} // namespace

// Company name, title and telephone centred across the page header, ten columns from sphh to bz,
// and the page number only in a last-page footer.
Layout quotationLayout() {
    Layout l(QStringLiteral("Tfrrproduct"));
    l.detailDataset = kProduct;
    l.band(BandKind::PageHeader, 28)
        .field(kCompany, QStringLiteral("name"), 0, 2).across().center().font(16, true).name(QStringLiteral("QRDBText11"))
        .label(QStringLiteral("QRLabel1"), u("报价单"), 0, 12).across().center().font(14, true)
        .field(kCompany, QStringLiteral("tel"), 0, 20).across().center().name(QStringLiteral("QRDBText12"));
    l.table(kProduct, 8, 7,
            QVector<Column>{col("产品货号", "sphh", 0, "QRDBText1"), col("产品名称", "spmc", 26, "QRDBText2"),
                            col("数量/件", "sl_j", 66, "QRDBText3", Align::Right), col("包装", "spbzxh", 82, "QRDBText4"),
                            col("内盒", "spnh", 102, "QRDBText5", Align::Right),
                            col("销售价", "dj_n", 114, "QRDBText6", Align::Right),
                            col("毛重", "spmz", 130, "QRDBText7", Align::Right), col("净重", "spzz", 144, "QRDBText8", Align::Right),
                            col("体积", "sptj", 158, "QRDBText9", Align::Right), col("备   注", "bz", 172, "QRDBText10")});
    // setLastPageOnly keeps this footer off every page but the last, so a three-page quotation
    // prints 第3页 once, at its end.
    l.band(BandKind::PageFooter, 8).setLastPageOnly().text(u("第"), 88, 2).pageNumber().name(QStringLiteral("QRSysData1")).text(u("页"));
    return l;
}

// Company name, address and telephone over the title, date and page at y 28, and thirteen columns
// including the dimensions l, w and h.
Layout volumeQuotationLayout() {
    Layout l(QStringLiteral("Tfrrproductc"));
    l.detailDataset = kProduct;
    Band& h = l.band(BandKind::PageHeader, 34)
                  .field(kCompany, QStringLiteral("name"), 0, 1).across().center().font(16, true)
                  .field(kCompany, QStringLiteral("addr"), 0, 9).across().center()
                  .field(kCompany, QStringLiteral("tel"), 0, 14).across().center()
                  .label(QStringLiteral("QRLabel1"), u("产品报价单"), 0, 20).across().center().font(14, true);
    dateAndPage(h, 0, 166, 28);
    l.table(kProduct, 8, 7,
            QVector<Column>{col("货号", "sphh", 0, "QRDBText1"), col("品名", "spmc", 20, "QRDBText2"),
                            col("包装", "spbzxh", 52, "QRDBText3"), col("单价", "dj_w", 68, "QRDBText4", Align::Right),
                            col("打数", "spds", 82, "QRDBText5", Align::Right),
                            col("装箱量", "sl_sw", 92, "QRDBText6", Align::Right),
                            col("内盒", "spnh", 106, "QRDBText7", Align::Right), col("长", "l", 116, "QRDBText8", Align::Right),
                            col("宽", "w", 126, "QRDBText9", Align::Right), col("高", "h", 136, "QRDBText10", Align::Right),
                            col("材积", "sptj", 146, "QRExpr1", Align::Right),
                            col("毛重", "spmz", 162, "QRDBText11", Align::Right),
                            col("净重", "spzz", 176, "QRDBText12", Align::Right)});
    // 材积: the stored volume in cubic feet, printed with the volume's display format.
    Element* e = l.findElement(QStringLiteral("QRExpr1"));
    // Turning the column into an expression and clearing its dataset and field detaches it from
    // sptj, so only the expression is evaluated: sptj 0.06 prints as 2.1192.
    e->kind = ElementKind::Expression;
    e->text = QStringLiteral("Aqproduct.sptj*35.32");
    e->dataset.clear();
    e->field.clear();
    return l;
}

// Shared by month and year: QRLabel15 and QRLabel23 hold placeholder titles that
// prepareProductReport replaces, and QRDBText5 and QRDBText6 start on the monthly fields y_in and
// y_out.
Layout productStockLayout() {
    Layout l(QStringLiteral("Tfrrproduct1"));
    l.detailDataset = kProduct;
    Band& h = l.band(BandKind::PageHeader, 27)
                  .label(QStringLiteral("QRLabel15"), u("产品库存月报表"), 0, 1).across().center().font(16, true)
                  .field(kCompany, QStringLiteral("addr"), 0, 9).across().center()
                  .field(kCompany, QStringLiteral("tel"), 0, 14).across().center()
                  .label(QStringLiteral("QRLabel23"), u("产品情况表"), 0, 21);
    dateAndPage(h, 110, 166, 21);
    l.table(kProduct, 8, 7,
            QVector<Column>{col("货  号", "sphh", 0, "QRDBText1"), col("品    名", "spmc", 28, "QRDBText2"),
                            col("包装方式", "spbzxh", 80, "QRDBText3"), col("库存数", "sl", 108, "QRDBText4", Align::Right),
                            col("入库数量", "y_in", 128, "QRDBText5", Align::Right),
                            col("出库数量", "y_out", 148, "QRDBText6", Align::Right), col("备注", "bz", 168, "QRDBText7")});
    return l;
}

// The volume quotation returns before any permission lookup; the other three read the operator's
// permits and use the entry at index 5.
bool mayPrintProducts(app::Tfrdm& dm, ProductReport kind) {
    if (kind == ProductReport::VolumeQuotation) return true;
    return operatorPermits(dm.ADOCon)[5];
}

std::unique_ptr<Report> prepareProductReport(app::Tfrdm& dm, ProductReport kind) {
    kit::db::Dataset& p = *dm.Aqproduct;
    // The pending row is posted so its values are in the table before the report's statement
    // re-reads it and before the quotation's UPDATE runs over it.
    if (p.isOpen() && p.isEditing()) p.post();
    SearchStatement s;
    switch (kind) {
    case ProductReport::Quotation: {
        // The volume of a marked product follows its dimensions; with a dimension of 0 it keeps
        // the stored one.
        kit::db::Transaction tx(dm.ADOCon);
        // Example: l 50, w 40, h 30 gives 50*40*30/1000000 = 0.06; a marked product with h 0 is
        // skipped and keeps its old sptj.
        dm.ADOCon.exec(QStringLiteral("UPDATE product SET sptj=l*w*h/1000000 WHERE szbj=true AND l<>0 AND w<>0 AND h<>0"));
        // Committed before the SELECT below, so the report reads the new volumes.
        tx.commit();
        s.lines = QStringList{QStringLiteral("SELECT * from product"), QStringLiteral("WHERE szbj=true")};
        break;
    }
    case ProductReport::VolumeQuotation:
        // The same marked products, but sptj is not recomputed; the layout prints the stored
        // volume.
        s.lines = QStringList{QStringLiteral("SELECT * from product"), QStringLiteral("WHERE szbj=true")};
        break;
    case ProductReport::Month:
        // Only products that moved this month (y_in or y_out not 0), sorted by product code; the
        // year report filters on the n_ fields instead.
        s.lines = QStringList{QStringLiteral("SELECT * from product "), QStringLiteral("WHERE y_in<>0 or y_out<>0 order by sphh")};
        break;
    case ProductReport::Year:
        s.lines = QStringList{QStringLiteral("SELECT * from product "), QStringLiteral("WHERE n_in<>0 or n_out<>0 order by sphh")};
        break;
    }
    // Aqproduct is the list's own dataset, so the list shows the report's selection until
    // afterProductReport resets it.
    applyStatement(p, s);
    // Opened here because the page header fields read ATcompany.
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();

    std::unique_ptr<Report> r;
    switch (kind) {
    case ProductReport::Quotation: r = std::make_unique<Report>(quotationLayout()); break;
    case ProductReport::VolumeQuotation: r = std::make_unique<Report>(volumeQuotationLayout()); break;
    case ProductReport::Month:
    // Month and Year share one layout; their differences are applied below by element name.
    case ProductReport::Year: r = std::make_unique<Report>(productStockLayout()); break;
    }
    r->setDataset(p);
    r->setDataset(*dm.ATcompany);
    if (kind == ProductReport::Month || kind == ProductReport::Year) {
        // An empty company table gives an empty prefix, so the title is the report name alone.
        const QString company =
            dm.ATcompany->isEmpty() ? QString() : dm.ATcompany->fieldByName(QStringLiteral("name")).asString().trimmed();
        // The second heading is cleared and the company name leads the main title: a company name
        // X gives X产品库存月报表.
        r->setText(QStringLiteral("QRLabel23"), QString());
        r->setText(QStringLiteral("QRLabel15"), company + (kind == ProductReport::Month ? u("产品库存月报表") : u("产品库存年报表")));
        if (kind == ProductReport::Year) {
            // The in and out columns move from the monthly y_in and y_out to the yearly n_in and
            // n_out; their captions 入库数量 and 出库数量 stay.
            r->bind(QStringLiteral("QRDBText5"), QStringLiteral("n_in"));
            r->bind(QStringLiteral("QRDBText6"), QStringLiteral("n_out"));
        }
    }
    return r;
}

// The full product list in table order, with neither the marks filter nor sorting.
void afterProductReport(app::Tfrdm& dm) { applyStatement(*dm.Aqproduct, {{QStringLiteral("SELECT * from product")}, {}}); }

bool runProductReport(app::Tfrdm& dm, ProductReport kind, QWidget* parent) {
    // A refused run changes nothing: no post, no UPDATE and no re-selection.
    if (!mayPrintProducts(dm, kind)) return false;
    auto r = prepareProductReport(dm, kind);
    showPreview(*r, parent);
    // The report is released before the list is re-selected, so the dataset changes only after the
    // report reading it is gone.
    r.reset();
    afterProductReport(dm);
    return true;
}

} // namespace masterdata::reports
