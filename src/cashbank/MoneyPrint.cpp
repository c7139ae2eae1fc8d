/*
 * Builds the print layouts and reports of the money documents, their summaries and the cash
 * journal. Each layout function describes bands, a lines table and named labels. Each matching
 * report function opens the company dataset if needed, attaches the datasets by key, then rewrites
 * named labels and rebinds named fields. The receipt layout serves all three families: moneyReport
 * relabels it for payments (type 28) and transfers (type 37) and rebinds columns for transfers, so
 * those element names must stay the same in moneyLayout and moneyReport.
 */
#include "cashbank/MoneyPrint.h"

#include "app/State.h"
#include "documents/engine/Family.h"
#include "documents/DocumentPrint.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"

namespace cashbank {

using namespace kit::report;

namespace {
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
using namespace documents::printdata;

// The caption name and field name are what the report functions later address through setText and
// bind.
Column col(const char* caption, const char* field, Align align, double at, const char* captionName, const char* fieldName = "") {
    return Column{u(caption), QString::fromLatin1(field), align, at, QString::fromLatin1(captionName), QString::fromLatin1(fieldName), 0};
}
} // namespace

Layout moneyLayout() {
    Layout l(QStringLiteral("Tfrrgetdetail"));
    l.setPrinterPaper();   // the printer's default paper, laid out to A4's dimensions
    l.detailDataset = kLines;
    // QRLabel15 starts empty and later receives the company name plus the title suffix, and
    // QRLabel22 receives the page total. Each header field runs until the position of the text
    // after it; for example, intno runs from after 单号: to 171, just before 第 at 172.
    l.band(BandKind::PageHeader, 27).setBorders(BottomSide)
        .label(QStringLiteral("QRLabel15"), QString(), 0, 1.6).across().center().font(u("楷体_GB2312"), 16, true)
        .text(u("单号:"), 141, 11).field(kHeader, QStringLiteral("intno")).until(171)
        .text(u("第"), 172, 11).pageNumber().text(u("页"))
        .label(QStringLiteral("QRLabel26"), u("客户名称:"), 1.3, 16.5).field(kHeader, QStringLiteral("customername")).until(80)
        .text(u("联系电话:"), 81, 16.5).field(kHeader, QStringLiteral("tel")).until(140)
        .text(u("结帐编号:"), 141, 16.5).field(kHeader, QStringLiteral("djh"))
        .text(u("日期:"), 141, 21.5).field(kHeader, QStringLiteral("billdate")).until(171)
        .label(QStringLiteral("QRLabel22"), QString(), 172, 21.5);
    // In the lines table, QRDBText17 (deduck) and QRDBText4 (remark) are the fields a transfer
    // rebinds to pay and rebate.
    l.table(kLines, 6.6, 6.3,
            QVector<Column>{col("银行编号", "sphh", Align::Left, 0, "QRLabel4"),
                            col("银行名称", "spmc", Align::Left, 28, "QRLabel5"),
                            col("金额", "amount", Align::Right, 75, "QRLabel6"),
                            col("扣除金额", "deduck", Align::Right, 102, "QRLabel16", "QRDBText17"),
                            col("累计结余", "rest", Align::Right, 127, "QRLabel17"),
                            col("备注", "remark", Align::Center, 154, "QRLabel18", "QRDBText4")});
    // QRDBText12 is the header amount that a transfer swaps for pay; QRLabel25 later takes the
    // operator's name.
    l.band(BandKind::Summary, 19)
        .text(u("上期余额:"), 0.5, 1.3).field(kHeader, QStringLiteral("balance")).until(47)
        .label(QStringLiteral("QRLabel13"), u("收款金额:"), 47.5, 1.3).field(kHeader, QStringLiteral("amount")).name(QStringLiteral("QRDBText12")).until(94)
        .text(u("扣除金额:"), 94.5, 1.3).field(kHeader, QStringLiteral("deduck")).until(141)
        .text(u("结余:"), 141.5, 1.3).field(kHeader, QStringLiteral("rest"))
        .text(u("附加说明:"), 0.5, 6.8).field(kHeader, QStringLiteral("remark")).w(150)
        .text(u("制表人:"), 4.0, 12.3).label(QStringLiteral("QRLabel25"), QString())
        .text(u("收款人："), 94.5, 12.3);
    return l;
}

std::unique_ptr<Report> moneyReport(const documents::Family& family, kit::db::Dataset& lines, kit::db::Dataset& header,
                                    kit::db::Dataset& company, const QString& operatorName) {
    // The company dataset is opened here because the report reads its name for the title below.
    if (!company.isOpen()) company.open();
    auto r = std::make_unique<Report>(moneyLayout());
    r->setDataset(kLines, &lines);
    r->setDataset(kHeader, &header);
    r->setDataset(kCompany, &company);
    // The page total exists only after prepare; it is kept in the app state and shown as 共  N 页,
    // for example 共  3 页.
    const int pages = r->prepare();
    app::state().reportPageCount = pages;
    r->setText(QStringLiteral("QRLabel22"), u("共  ") + QString::number(pages) + u(" 页"));
    r->setText(QStringLiteral("QRLabel25"), operatorName);
    // The payment and the transfer relabel the receipt's layout.
    if (!family.print.partnerCaption.isEmpty()) r->setText(QStringLiteral("QRLabel26"), family.print.partnerCaption);
    if (family.typeCode == QLatin1String("28")) r->setText(QStringLiteral("QRLabel13"), u("付款金额:"));
    // For a transfer, the deduction column shows the received amount (pay), the remark column
    // shows the rate (rebate), and the summary's received total replaces the header amount.
    if (family.typeCode == QLatin1String("37")) {
        r->setText(QStringLiteral("QRLabel4"), u("转出银行编号:"));
        r->setText(QStringLiteral("QRLabel5"), u("转出银行名称:"));
        r->setText(QStringLiteral("QRLabel6"), u("转出金额:"));
        r->setText(QStringLiteral("QRLabel16"), u("转入金额:"));
        r->setText(QStringLiteral("QRLabel18"), u("汇率:"));
        r->bind(QStringLiteral("QRDBText17"), QStringLiteral("pay"));
        r->bind(QStringLiteral("QRDBText4"), QStringLiteral("rebate"));
        r->bind(QStringLiteral("QRDBText12"), QStringLiteral("pay"));
        r->setText(QStringLiteral("QRLabel13"), u("转入金额:"));
    }
    // An empty company dataset gives an empty name, so the title is the suffix alone, for example
    // 收款单 for a receipt.
    const QString name = company.isEmpty() ? QString() : company.fieldByName(QStringLiteral("name")).asString();
    r->setText(QStringLiteral("QRLabel15"), name.trimmed() + family.print.titleSuffix);
    return r;
}

Layout moneySummaryLayout() {
    Layout l(QStringLiteral("Tfrrgettotal"));
    l.detailDataset = kLines;
    // QRLabel7 and QRLabel15 hold placeholder texts: moneySummaryReport replaces the first with
    // the title and clears the second.
    l.band(BandKind::PageHeader, 21).setBorders(BottomSide)
        .label(QStringLiteral("QRLabel7"), u("销售单"), 0, 1.6).across().center().font(u("楷体_GB2312"), 16, true)
        .label(QStringLiteral("QRLabel8"), u("汇总日期："), 1.3, 13.5)
        .label(QStringLiteral("QRLabel15"), u("付款统计单"), 82, 13.5)
        .text(u("打印日期:"), 136, 13.5).sysData(SysData::Date);
    l.table(kLines, 6.6, 6.3,
            QVector<Column>{col("日期", "billdate", Align::Left, 0, ""),
                            col("客户名称", "customername", Align::Left, 21, "QRLabel1"),
                            col("银行编号", "sphh", Align::Left, 62, ""),
                            col("银行名称", "spmc", Align::Left, 82, ""),
                            col("付款金额", "amount", Align::Right, 112, "QRLabel6"),
                            col("扣除金额", "deduck", Align::Right, 136, ""),
                            col("备注", "remark", Align::Left, 157, "")});
    Band& s = l.band(BandKind::Summary, 7.4);
    s.text(u("合计："), 1.3, 1.3);
    // Each total sits under its own column, with amount and deduck read from the totals dataset.
    for (const char* f : {"amount", "deduck"})
        s.field(kTotals, QString::fromLatin1(f), 0, 1.3).under(l.column(QString::fromLatin1(f)));
    l.band(BandKind::PageFooter, 6.1).text(u("第"), 88, 1).pageNumber().text(u("页"));
    return l;
}

// The journal reads the company's name and address plus each line's date, type, partner, account,
// in, out and running balance; it has no totals dataset.
Layout journalLayout() {
    Layout l(QStringLiteral("Tfrrbanktotal"));
    l.detailDataset = kLines;
    l.band(BandKind::PageHeader, 26).setBorders(BottomSide)
        .field(kCompany, QStringLiteral("name"), 0, 1.3).across().center().font(u("楷体_GB2312"), 18, true)
        .field(kCompany, QStringLiteral("addr"), 0, 10).across().center()
        .text(u("现金流水帐"), 1.3, 18.5).font(12, true)
        .text(u("打印日期:"), 120, 18.5).sysData(SysData::Date)
        .text(u("第"), 172, 18.5).pageNumber().text(u("页"));
    l.table(kLines, 6.6, 6.3,
            QVector<Column>{col("日期", "billdate", Align::Left, 0, ""),
                            col("单据类型", "billname", Align::Left, 20, ""),
                            col("客户/供应商名", "customername", Align::Left, 40, ""),
                            col("银行名称", "spmc", Align::Left, 74, ""),
                            col("收款金额", "amount", Align::Right, 98, ""),
                            col("付款金额", "pay", Align::Right, 119, ""),
                            col("累计余额", "rest", Align::Right, 140, ""),
                            col("备注", "remark", Align::Left, 163, "")});
    // The balance after the last row printed, under the running balance.
    l.band(BandKind::Summary, 7.4).field(kLines, QStringLiteral("rest"), 0, 1.3).under(l.column(QStringLiteral("rest")));
    return l;
}

std::unique_ptr<Report> moneySummaryReport(kit::db::Dataset& lines, kit::db::Dataset& totals, kit::db::Dataset& company,
                                           const MoneySummaryPrint& p) {
    if (!company.isOpen()) company.open();
    auto r = std::make_unique<Report>(moneySummaryLayout());
    r->setDataset(kLines, &lines);
    r->setDataset(kTotals, &totals);
    r->setDataset(kCompany, &company);
    // The amount and partner captions keep the layout's 付款金额 and 客户名称 unless the print data
    // supplies other texts.
    r->setText(QStringLiteral("QRLabel15"), QString());
    r->setText(QStringLiteral("QRLabel8"), p.period);
    r->setText(QStringLiteral("QRLabel7"), p.title);
    if (!p.amountCaption.isEmpty()) r->setText(QStringLiteral("QRLabel6"), p.amountCaption);
    if (!p.partnerCaption.isEmpty()) r->setText(QStringLiteral("QRLabel1"), p.partnerCaption);
    return r;
}

// Only lines and company are needed; the closing balance in the summary comes from the lines
// dataset itself.
std::unique_ptr<Report> journalReport(kit::db::Dataset& lines, kit::db::Dataset& company) {
    if (!company.isOpen()) company.open();
    auto r = std::make_unique<Report>(journalLayout());
    r->setDataset(kLines, &lines);
    r->setDataset(kCompany, &company);
    return r;
}

} // namespace cashbank
