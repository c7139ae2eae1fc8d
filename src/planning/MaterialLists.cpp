/*
 * Builds the three print layouts of an order's material lists and the report that fills them.
 * materialListLayout puts the shared title band (titleBand) over one of three column tables, each
 * reading AQplandetail2. materialListReport then binds the data module's four datasets and sets
 * the captions that depend on the list and the warehouse. layoutFor, listTitle and
 * stockAfterCaption pick, per list, the layout, the title suffix and the caption to rename. The
 * report needs the title band's label names (QRLabel5, 6, 7, 10) and the table's numbered caption
 * names to stay as the layouts create them.
 */
#include "planning/MaterialLists.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"

namespace planning {

using namespace kit::report;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
const QString kRows = QStringLiteral("AQplandetail2");
const QString kLine = QStringLiteral("Aqplandetail");
const QString kHead = QStringLiteral("AQplanlist");
const QString kCompany = QStringLiteral("ATcompany");

struct Col {
    const char* caption;
    const char* field;   // "": a column left empty (for handwriting)
    double at;
    bool right;
};

// Columns are named by position from 31 upward, so the caption of column i is QRLabel(31+i). In
// the quantity layout the seventh column (i = 6) is QRLabel37 and in the weight layout the sixth
// (i = 5) is QRLabel36, which is what stockAfterCaption relies on; reordering or inserting columns
// shifts these names.
QVector<Column> columnsOf(std::initializer_list<Col> cols) {
    QVector<Column> out;
    int i = 0;
    for (const Col& c : cols) {
        Column k;
        k.caption = u(c.caption);
        k.field = QString::fromLatin1(c.field);
        k.align = c.right ? Align::Right : Align::Left;
        k.at = c.at;
        k.captionName = QStringLiteral("QRLabel%1").arg(31 + i);
        k.fieldName = QStringLiteral("QRDBText%1").arg(31 + i);
        out.push_back(k);
        ++i;
    }
    return out;
}

// The title band all three layouts share.
void titleBand(Layout& l) {
    // A page header 7 high that prints the page number between two text pieces, and below it a
    // title band 44 high.
    l.band(BandKind::PageHeader, 7).text(u("第"), 176, 1).pageNumber().name(QStringLiteral("QRSysData1")).text(u("页"));
    Band& t = l.band(BandKind::Title, 44);
    // The company's address and telephone lines are centred across the page. QRLabel10 starts
    // without text and is filled with the company name and list title when the report is built.
    // QRLabel5 likewise gets the warehouse then.
    t.field(kCompany, QStringLiteral("addr"), 0, 0).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 5).across().center()
        .label(QStringLiteral("QRLabel10"), QString(), 0, 10).across().center().font(16, true)
        .label(QStringLiteral("QRLabel9"), u("定货单号:"), 0, 19)
        .field(kLine, QStringLiteral("mainintno")).name(QStringLiteral("QRDBText9")).w(30)
        .label(QStringLiteral("QRLabel6"), u("货号:"), 60, 19)
        .field(kLine, QStringLiteral("sphh")).name(QStringLiteral("QRDBText6")).w(30)
        .label(QStringLiteral("QRLabel11"), u("日期:"), 140, 19)
        .field(kLine, QStringLiteral("billdate")).name(QStringLiteral("QRDBText11")).w(30)
        .label(QStringLiteral("QRLabel5"), u("仓库:"), 0, 25).w(55)
        .label(QStringLiteral("QRLabel7"), u("算料单号:"), 60, 25)
        .field(kHead, QStringLiteral("intno")).name(QStringLiteral("QRDBText7")).w(30)
        .label(QStringLiteral("QRLabel8"), u("客户名:"), 110, 25)
        .field(kHead, QStringLiteral("customername")).name(QStringLiteral("QRDBText8")).w(70);
    // The first order line under its captions (its price prints no value).
    struct Cap {
        const char* caption;
        const char* field;
        double x, w;
        bool right;
    };
    // Seven captions at y 32 over the first order line's values at y 38. Each pair shares x and
    // width.
    const Cap caps[] = {
        {"货号", "sphh", 0, 28, false},  {"品名", "spmc", 29, 55, false}, {"箱数", "js", 85, 18, true},
        {"数量/箱", "sl_j", 104, 18, true}, {"数量", "sl", 123, 20, true},   {"单价", "", 144, 18, true},
        {"备注", "remark", 163, 32, false},
    };
    int i = 0;
    // Captions and values are numbered from 12 (QRLabel12..18, QRDBText12..18). When c.right is
    // set, right() follows both the caption and the value.
    for (const Cap& c : caps) {
        t.label(QStringLiteral("QRLabel%1").arg(12 + i), u(c.caption), c.x, 32).w(c.w);
        if (c.right) t.right();
        t.field(kLine, QString::fromLatin1(c.field), c.x, 38, c.w).name(QStringLiteral("QRDBText%1").arg(12 + i));
        if (c.right) t.right();
        ++i;
    }
}

} // namespace

ListLayout layoutFor(MaterialList list, bool weightFormat) {
    // The issue list ignores weightFormat; only the other three lists switch between the quantity
    // and weight layouts.
    if (list == MaterialList::Issue) return ListLayout::Issue;
    return weightFormat ? ListLayout::Weight : ListLayout::Quantity;
}

QString listTitle(MaterialList list) {
    switch (list) {
    case MaterialList::Stock: return u("库存情况表");
    case MaterialList::Purchase: return u("采购计划单");
    case MaterialList::Usage: return u("生产用料单");
    case MaterialList::Issue: return u("生产发料单");
    }
    // Reached only for a value outside the four enumerators.
    return QString();
}

QString stockAfterCaption(ListLayout layout) {
    // The seventh column of the quantity layout, the sixth of the weight layout.
    switch (layout) {
    case ListLayout::Quantity: return QStringLiteral("QRLabel37");
    case ListLayout::Weight: return QStringLiteral("QRLabel36");
    // The issue layout has no stock-after column, so it gets no name; no list that renames the
    // caption uses this layout.
    case ListLayout::Issue: break;
    }
    return QString();
}

Layout materialListLayout(ListLayout kind) {
    switch (kind) {
    case ListLayout::Quantity: {
        Layout l(QStringLiteral("Tfrrplandetail2"), Paper::Letter);
        l.detailDataset = kRows;
        titleBand(l);
        l.table(kRows, 7, 6,
                columnsOf({{"编号", "materialid1", 0, false},
                           {"名称", "materialname", 22, false},
                           {"规格", "materialspec", 62, false},
                           {"用量", "quantityd", 88, true},
                           {"用料数量", "quantity", 104, true},
                           {"库存数量", "quantitys", 124, true},
                           {"布产后数量", "quantity_s", 144, true},
                           {"用料重量", "weight", 164, true},
                           {"数量/斤", "quantityp", 181, true}}));
        return l;
    }
    case ListLayout::Weight: {
        Layout l(QStringLiteral("Tfrrplandetailw"), Paper::Letter);
        l.detailDataset = kRows;
        titleBand(l);
        l.table(kRows, 7, 6,
                columnsOf({{"编号", "materialid1", 0, false},
                           {"名称", "materialname", 22, false},
                           {"单位", "", 66, false},
                           {"用料重量", "weight", 80, true},
                           {"库存重量", "weights", 100, true},
                           {"布产后重量", "weight_s", 120, true},
                           {"数量/斤", "quantityp", 142, true},
                           {"备注", "", 160, false}}));
        return l;
    }
    case ListLayout::Issue: break;
    }
    // The issue layout, reached through the break in the switch.
    Layout l(QStringLiteral("Tfrrplandetail3"), Paper::Letter);
    l.detailDataset = kRows;
    titleBand(l);
    l.table(kRows, 7, 7,
            columnsOf({{"编号", "materialid1", 0, false},
                       {"物料名称", "materialname", 22, false},
                       {"规格", "materialspec", 62, false},
                       {"用量", "quantityd", 86, true},
                       {"需求量", "quantity", 102, true},
                       {"需求重量", "weight", 122, true},
                       {"实发数量", "", 142, false},
                       {"实发重量", "", 160, false},
                       {"备注", "", 178, false}}));
    return l;
}

std::unique_ptr<Report> materialListReport(app::Tfrdm& dm, MaterialList list, bool weightFormat, const QString& warehouse) {
    kit::db::Dataset& lines = *dm.Aqplandetail;
    // The title band prints the first order line, so the line dataset is moved to its first row; a
    // closed dataset is left as it is.
    if (lines.isOpen()) lines.first();
    // Only the company and requirement datasets are opened here; AQplanlist and Aqplandetail are
    // printed as the caller left them.
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();
    if (!dm.AQplandetail2->isOpen()) dm.AQplandetail2->open();
    const ListLayout kind = layoutFor(list, weightFormat);
    auto r = std::make_unique<Report>(materialListLayout(kind));
    r->setDataset(*dm.AQplandetail2);
    r->setDataset(lines);
    r->setDataset(*dm.AQplanlist);
    r->setDataset(*dm.ATcompany);
    // With no company row, the title is just the list name.
    const QString company = dm.ATcompany->isEmpty() ? QString() : dm.ATcompany->fieldByName(QStringLiteral("name")).asString();
    r->setText(QStringLiteral("QRLabel10"), company.trimmed() + listTitle(list));
    r->setText(QStringLiteral("QRLabel5"), u("仓库:") + warehouse);
    // The product code and the calculation number print empty.
    r->setText(QStringLiteral("QRLabel6"), QString());
    r->unbind(QStringLiteral("QRDBText6"));
    r->setText(QStringLiteral("QRLabel7"), QString());
    r->unbind(QStringLiteral("QRDBText7"));
    // Only the purchase plan renames the stock-after column. Its layout is quantity or weight,
    // both of which have a name for that caption.
    if (list == MaterialList::Purchase) r->setText(stockAfterCaption(kind), u("计划采购量"));
    return r;
}

} // namespace planning
