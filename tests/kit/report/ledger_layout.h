#pragma once
// A priced partner ledger laid out like the supplier ledger: A4 landscape, a page header
// with the company and the partner, fourteen ruled columns, column sums and the closing
// balance, a remark box and a page footer with the page number. Used by the report tests
// and the report benchmark.
#include "kit/report/Layout.h"

namespace fabtest {

inline kit::report::Layout ledgerLayout() {
    using namespace kit::report;
    Layout l("Tfrrprovtotal", Paper::A4, true);
    l.detailDataset = "AQoutdetail";
    l.band(BandKind::PageHeader, 31.8).setBorders(BottomSide)
        .field("ATcompany", "name", 0, 1.1, 270).center().font("楷体_GB2312", 18, true)
        .field("ATcompany", "addr", 0, 9.5, 270).center()
        .field("ATcompany", "tel", 0, 15.9, 270).center()
        .label("QRLabel23", "供应商流水帐", 253.2, 21.4)
        .label("QRLabel17", "汇总日期：", 1.6, 22.0)
        .label("QRLabel7", "供应商号:", 1.3, 26.5).field("AQprovider", "id")
        .label("QRLabel8", "供应商名:", 42.3, 26.5).field("AQprovider", "name").until(81.5)
        .text("电话:", 82.5, 26.5).field("AQprovider", "tel")
        .text("打印日期:", 222.2, 26.5).sysData(SysData::Date)
        .text("第", 259.3, 26.5).pageNumber().text("页");
    l.table("AQoutdetail", 6.6, 6.3,
            {
                {"日期", "billdate", Align::Center, 0},
                {"单据名", "billname", Align::Center, 21.2},
                {"编号", "sphh", Align::Center, 40.2},
                {"名称", "spmc", Align::Center, 61.1},
                {"单位", "unit", Align::Center, 94.5},
                {"领料数量", "sl", Align::Right, 106.1, "QRLabel1"},
                {"领料重量", "ss", Align::Right, 123.3, "QRLabel24"},
                {"回收数量", "sl_j", Align::Right, 143.9, "QRLabel25"},
                {"回收重量", "js", Align::Right, 163.8, "QRLabel26"},
                {"单价", "dj_n", Align::Right, 183.6},
                {"金额", "amount", Align::Right, 198.7},
                {"扣除金额", "deduck", Align::Right, 217.5},
                {"付款金额", "pay", Align::Right, 234.2},
                {"累计结余", "rest", Align::Right, 252.9},
            });
    Band& s = l.band(BandKind::Summary, 23.3);
    s.text("总计：", 3.7, 1.3);
    for (const char* field : {"sl", "ss", "sl_j", "js", "amount", "deduck", "pay"})
        s.expr(QString("formatnumeric('0.00',SUM(aqoutdetail.%1))").arg(field), 0, 1.3).under(l.column(field));
    s.field("AQoutdetail", "rest", 0, 1.3).under(l.column("rest"));
    s.text("备注:", 1.3, 6.6).memoField("AQprovider", "remark", 12, 6.6, 250, 15.9).frame(AllSides).fixedHeight();
    l.band(BandKind::PageFooter, 6.1).text("第", 0, 1).pageNumber().text("页");
    return l;
}

} // namespace fabtest
