/*
 * Builds the formula print in two steps: formulaLayout fixes the bands and names their elements,
 * and formulaReport attaches the data module's datasets and, in SemiMode only, rewrites the header
 * captions and rebinds the two header fields by element name.
 */
#include "masterdata/formula/FormulaPrint.h"

#include "app/DataModule.h"
#include "kit/report/Report.h"
#include "masterdata/formula/Formulas.h"

namespace masterdata::formula {

using namespace kit::report;

Layout formulaLayout() {
    Layout l(QStringLiteral("Tfrrdirections"));
    l.detailDataset = QStringLiteral("AQdirections");
    // QRLabel1 to QRLabel3, QRDBText1 and QRDBText2 are the names formulaReport looks up to change
    // captions and bindings; renaming one here means formulaReport no longer reaches it.
    l.band(BandKind::PageHeader, 24)
        .label(QStringLiteral("QRLabel1"), QString::fromUtf8("产品-材料配方单"), 0, 2).across().center().font(16, true)
        .label(QStringLiteral("QRLabel2"), QString::fromUtf8("产品货号:"), 1, 14)
        .field(QStringLiteral("Aqproduct"), QStringLiteral("sphh")).name(QStringLiteral("QRDBText1")).w(40)
        .label(QStringLiteral("QRLabel3"), QString::fromUtf8("产品名称:"), 62, 14)
        .field(QStringLiteral("Aqproduct"), QStringLiteral("spmc")).name(QStringLiteral("QRDBText2")).w(68)
        .label(QStringLiteral("QRLabel4"), QString::fromUtf8("打印日期:"), 148, 14)
        .sysData(SysData::Date);
    // Each caption's x matches the x of its detail field, and each field ends before the next
    // column starts: materialid at 1, width 24, ends at 25 before 名称 at 26; quantity at 138, width
    // 22, ends at 160 before the remark column at 166.
    l.band(BandKind::ColumnHeader, 8).setBorders(TopSide | BottomSide)
        .text(QString::fromUtf8("编号"), 1, 2)
        .text(QString::fromUtf8("名称"), 26, 2)
        .text(QString::fromUtf8("规格型号"), 86, 2)
        .text(QString::fromUtf8("单位"), 121, 2)
        .text(QString::fromUtf8("数量"), 138, 2).w(22).right()
        .text(QString::fromUtf8("备注"), 166, 2);
    l.band(BandKind::Detail, 7)
        .field(QStringLiteral("AQdirections"), QStringLiteral("materialid"), 1, 1, 24)
        .field(QStringLiteral("AQdirections"), QStringLiteral("materialname"), 26, 1, 59)
        .field(QStringLiteral("AQdirections"), QStringLiteral("spec"), 86, 1, 34)
        .field(QStringLiteral("AQdirections"), QStringLiteral("unit"), 121, 1, 16)
        .field(QStringLiteral("AQdirections"), QStringLiteral("quantity"), 138, 1, 22).right()
        .label(QStringLiteral("QRLabel5"), QString(), 166, 1);   // the formula row has no remark
    return l;
}

std::unique_ptr<Report> formulaReport(app::Tfrdm& dm, int mode) {
    auto r = std::make_unique<Report>(formulaLayout());
    r->setDataset(*dm.AQdirections);
    // Every mode other than SemiMode keeps the product captions and binds the header to Aqproduct.
    if (mode == SemiMode) {
        r->setDataset(*dm.AQmaterial);
        r->setText(QStringLiteral("QRLabel1"), QString::fromUtf8("半成品-材料配方单"));
        r->setText(QStringLiteral("QRLabel2"), QString::fromUtf8("半成品号:"));
        r->setText(QStringLiteral("QRLabel3"), QString::fromUtf8("半成品名:"));
        r->bind(QStringLiteral("QRDBText1"), QStringLiteral("AQmaterial"), QStringLiteral("id"));
        r->bind(QStringLiteral("QRDBText2"), QStringLiteral("AQmaterial"), QStringLiteral("name"));
    } else {
        r->setDataset(*dm.Aqproduct);
    }
    return r;
}

} // namespace masterdata::formula
