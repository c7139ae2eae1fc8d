/*
 * Builds purchasing's three print layouts, each as a priced form and a quantity-only twin, and
 * makes ready reports from them. documentLayout, summaryLayout and ledgerLayout describe bands,
 * ruled tables and named elements. documentReport, summaryReport and ledgerReport each build one
 * of these layouts, bind the caller's five datasets through bindDatasets, and then change named
 * labels and unbind money fields at run time. twin() derives both column sets of the document and
 * summary tables from one list, so a column added there appears in both layouts unless one of its
 * positions is negative.
 */
#include "purchasing/layouts/PurchaseLayouts.h"

#include "app/State.h"
#include "documents/DocumentPrint.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"

#include <algorithm>

namespace purchasing::layouts {

using namespace kit::report;

namespace {

using namespace documents::printdata;
// The name of the dataset that the ledger header's supplier fields and remark box bind to; the
// other dataset names come from documents::printdata.
const QString kPartner = QStringLiteral("AQprovider");

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// A column of a ruled table.
Column col(const QString& caption, const char* field, Align align, double at, const char* captionName = "",
           const char* fieldName = "", double captionSize = 0) {
    // Caption, field and element names are carried over as given; an empty name leaves that
    // caption or field unnamed, so run-time code cannot reach it.
    return Column{caption,         QString::fromLatin1(field),     align, at, QString::fromLatin1(captionName),
                  QString::fromLatin1(fieldName), captionSize};
}

// A column of a priced layout and its quantity-only twin: captions, field, alignment, left
// boundaries in each (-1: the layout has no such column), and the names callers reach it by.
struct TwinColumn {
    const char* caption;
    const char* twinCaption;
    const char* field;
    Align align;
    // priced and twin are the column's left boundary in each layout; twin() drops the column from
    // a layout whose boundary is negative, so its caption for that layout can be empty.
    double priced;
    double twin;
    // The names given to the caption and to the field; documentReport and the adjust hooks reach
    // elements by these names.
    const char* captionName = "";
    const char* fieldName = "";
    double captionSize = 0;
};

// The columns of one of the twins, left to right.
QVector<Column> twin(bool priced, std::initializer_list<TwinColumn> columns) {
    QVector<Column> out;
    for (const TwinColumn& c : columns) {
        // Each layout picks its own boundary, so one entry can sit at different places in the two
        // twins, for example 单位 at 84.7 priced and at 90.5 in the quantity-only document.
        const double at = priced ? c.priced : c.twin;
        if (at < 0) continue;
        out.append(col(u(priced ? c.caption : c.twinCaption), c.field, c.align, at, c.captionName, c.fieldName, c.captionSize));
    }
    // The list order need not be the left-to-right order of a twin. In the summary's quantity-only
    // twin, 数量/斤 at 110.3 comes after 重量 at 125.1 in the list; the sort puts it before.
    std::sort(out.begin(), out.end(), [](const Column& a, const Column& b) { return a.at < b.at; });
    return out;
}

// The page header of both document layouts.
void documentHeader(Layout& l) {
    // QRLabel15 holds a placeholder title that documentReport replaces with the company name
    // followed by the document name; QRLabel8's caption is replaced by the partner caption; the
    // empty QRLabel25 receives the page count once the report is prepared.
    l.band(BandKind::PageHeader, 29.1).setBorders(BottomSide)
        .label(QStringLiteral("QRLabel15"), u("材料入库单"), 0, 1.6).across().center().font(16, true)
        .field(kCompany, QStringLiteral("addr"), 0, 8.5).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 14.3).across().center()
        .text(u("仓库名称:"), 1.3, 19.3).field(kHeader, QStringLiteral("storename")).until(140)
        .text(u("单号:"), 141, 19.3).field(kHeader, QStringLiteral("intno")).until(171)
        .text(u("第"), 172, 19.3).pageNumber().text(u("页"))
        .label(QStringLiteral("QRLabel8"), u("客户名称:"), 1.3, 24).field(kHeader, QStringLiteral("customername")).until(51)
        .text(u("电话:"), 52, 24).field(kHeader, QStringLiteral("tel")).until(140)
        .text(u("日期:"), 141, 24).field(kHeader, QStringLiteral("billdate")).until(171)
        .label(QStringLiteral("QRLabel25"), QString(), 172, 24);
}

// The page header of both summary layouts.
void summaryHeader(Layout& l) {
    // QRLabel17 and QRLabel15 keep these texts unless summaryReport is given a period or a title.
    l.band(BandKind::PageHeader, 28.3).setBorders(BottomSide)
        .field(kCompany, QStringLiteral("name"), 0, 3.2).across().center().font(u("楷体_GB2312"), 18, true)
        .field(kCompany, QStringLiteral("addr"), 0, 11.6).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 18.0).across().center()
        .label(QStringLiteral("QRLabel17"), u("汇总日期："), 2.1, 23.5)
        .label(QStringLiteral("QRLabel15"), u("采购入料统计单"), 81.8, 23.5)
        .text(u("打印日期:"), 123.3, 23.5).sysData(SysData::Date)
        .text(u("第"), 170.4, 23.5).pageNumber().text(u("页"));
}

// All five names are bound on every report, the null ones included; each layout reads only the
// datasets its elements name.
void bindDatasets(Report& r, const PrintDatasets& d) {
    r.setDataset(kLines, d.lines);
    r.setDataset(kHeader, d.header);
    r.setDataset(kCompany, d.company);
    r.setDataset(kTotals, d.totals);
    r.setDataset(kPartner, d.partner);
}

} // namespace

Layout documentLayout(bool priced) {
    Layout l(priced ? QStringLiteral("Tfrrin_mdetail") : QStringLiteral("Tfrrin_mdetail2"));
    l.setPrinterPaper();   // the printer's default paper, laid out to A4's dimensions
    l.detailDataset = kLines;
    documentHeader(l);
    // The quantity-only twin drops the 单价 and 金额 columns and spreads the rest wider, for example
    // 数量 moves from 93.1 to 100.3.
    l.table(kLines, 6.6, 6.3,
            twin(priced, {
                             {"材料编号", "材料编号", "sphh", Align::Left, 0, 0},
                             {"材料名称", "材料名称", "spmc", Align::Left, 28.3, 28.3},
                             {"规格型号", "规格型号", "spec", Align::Left, 68.8, 68.8},
                             {"单位", "单位", "unit", Align::Left, 84.7, 90.5},
                             {"数量", "数量", "sl", Align::Right, 93.1, 100.3, "QRLabel18", "QRDBText17"},
                             {"重量", "重量(斤)", "ss", Align::Right, 106.6, 115.4, "QRLabel30", "QRDBT8"},
                             {"数量/斤", "数量/斤", "sl_s", Align::Right, 118.8, 132.0, "QRLabel31", "QRDBT9", 9},
                             {"单价", "", "dj_n", Align::Right, 130.7, -1, "QRLabel19", "QRDBT6"},
                             {"金额", "", "amount", Align::Right, 146.1, -1, "QRLabel6", "QRDBT7"},
                             {"备注", "备注", "remark", Align::Left, 163.2, 151.3},
                         }));
    Band& s = l.band(BandKind::Summary, 18);
    // The priced summary names its money elements: QRLab1 to QRLab4 with QRDBT1 to QRDBT4 are the
    // balance, deduction, payment and closing balance that documentReport blanks for NoBalance,
    // and QRDBT5 is the total amount. Together with the price and amount columns, QRDBT6 and
    // QRDBT7, they form the seven fields unbound for RoleA.
    if (priced) {
        s.label(QStringLiteral("QRLab1"), u("上期结余:"), 0.5, 1.3).field(kHeader, QStringLiteral("balance")).name(QStringLiteral("QRDBT1")).until(34.2)
            .label(QStringLiteral("QRLabel22"), u("合计数量:"), 34.7, 1.3).field(kHeader, QStringLiteral("hjsl")).name(QStringLiteral("QRDBText24")).until(64.9)
            .label(QStringLiteral("QRLab10"), u("合计重量:"), 65.4, 1.3).field(kHeader, QStringLiteral("hjss")).name(QStringLiteral("QRDBT10")).until(99.2)
            .text(u("合计金额:"), 99.7, 1.3).field(kHeader, QStringLiteral("amount")).name(QStringLiteral("QRDBT5")).until(134.4)
            .label(QStringLiteral("QRLab2"), u("扣除:"), 134.9, 1.3).field(kHeader, QStringLiteral("deduck")).name(QStringLiteral("QRDBT2")).until(162)
            .label(QStringLiteral("QRLab3"), u("付款:"), 162.5, 1.3).field(kHeader, QStringLiteral("pay")).name(QStringLiteral("QRDBT3"))
            .label(QStringLiteral("QRLab4"), u("结余:"), 160.9, 7.4).field(kHeader, QStringLiteral("rest")).name(QStringLiteral("QRDBT4"));
    } else {
        // The quantity-only band has only the two quantity totals, moved right to 73.8, so none of
        // the QRDBT money names exist in this twin.
        s.label(QStringLiteral("QRLabel22"), u("合计数量:"), 73.8, 1.3).field(kHeader, QStringLiteral("hjsl")).name(QStringLiteral("QRDBText24")).until(104)
            .label(QStringLiteral("QRLab10"), u("合计重量:"), 104.5, 1.3).field(kHeader, QStringLiteral("hjss")).name(QStringLiteral("QRDBT10"));
    }
    // The empty QRLabel28 after 制表人 is where documentReport writes the operator's name.
    s.text(u("附加说明:"), 0.5, 6.3).field(kHeader, QStringLiteral("remark")).w(142)
        .text(u("制表人:"), 4.0, 10.8).label(QStringLiteral("QRLabel28"), QString())
        .text(u("记帐人："), 46.0, 10.8)
        .text(u("领料人："), 79.9, 10.8);
    return l;
}

Layout summaryLayout(bool priced) {
    Layout l(priced ? QStringLiteral("Tfrrin_mtotal") : QStringLiteral("Tfrrin_mtotal2"));
    l.detailDataset = kLines;
    summaryHeader(l);
    // The priced twin adds price, amount, deduction and payment columns. The quantity-only twin
    // swaps the price for 数量/斤 and moves 重量 right, from 110.3 to 125.1.
    const QVector<Column> cols = twin(priced, {
                                                  {"供应商名", "供应商名", "customername", Align::Center, 0, 0, "QRLabel13"},
                                                  {"日期", "日期", "billdate", Align::Left, 21.2, 21.2},
                                                  {"编号", "编号", "sphh", Align::Center, 42.3, 42.3},
                                                  {"名称", "名称", "spmc", Align::Center, 59.3, 59.3},
                                                  {"单位", "单位", "unit", Align::Center, 84.7, 84.7},
                                                  {"数量", "数量", "sl", Align::Right, 93.4, 93.4, "QRLabel1", "QRDBText4"},
                                                  {"重量", "重量", "ss", Align::Right, 110.3, 125.1},
                                                  {"单价", "", "dj_n", Align::Right, 125.1, -1, "QRLabel3"},
                                                  {"", "数量/斤", "sl_s", Align::Right, -1, 110.3, "QRLabel3"},
                                                  {"金额", "", "amount", Align::Right, 136.3, -1},
                                                  {"扣除", "", "deduck", Align::Right, 150.3, -1},
                                                  {"付款", "", "pay", Align::Right, 162.2, -1},
                                                  {"备注", "备注", "remark", Align::Center, 174.6, 146.8},
                                              });
    l.table(kLines, 6.6, 6.3, cols);
    Band& s = l.band(BandKind::Summary, 7.4);
    s.text(u("合计："), 8.5, 1.3);
    // The totals of the summary's row of sums, right-aligned under their columns.
    const struct {
        const char* under;
        const char* field;
        const char* name;
        bool quantity;
    } totals[] = {{"sl", "hjsl", "QRDBText20", true}, {"ss", "hjss", "", true}, {"amount", "amount", "", false},
                  {"deduck", "deduck", "", false},    {"pay", "pay", "", false}};
    for (const auto& t : totals) {
        // Money totals are skipped in the quantity-only twin because it has no amount, deduck or
        // pay column to stand under.
        if (!priced && !t.quantity) continue;
        s.field(kTotals, QString::fromLatin1(t.field), 0, 1.3).under(l.column(QString::fromLatin1(t.under))).name(QString::fromLatin1(t.name));
    }
    return l;
}

Layout ledgerLayout(bool priced) {
    // The priced ledger takes the wider, landscape page to fit its five extra money columns.
    Layout l(priced ? QStringLiteral("Tfrrprovtotal") : QStringLiteral("Tfrrprovtotal2"), Paper::A4, priced);
    l.detailDataset = kLines;
    // The header is laid over 270 mm (landscape) or 183.4 mm (portrait).
    const double over = priced ? 270 : 183.4;
    // In portrait the title, print date and page number move left by about 86, the same as the
    // header width (270 minus 183.4 is 86.6). This keeps them at the same distance from the right
    // edge.
    const double title = priced ? 253.2 : 167.2;
    const double printed = priced ? 222.2 : 136.3;
    const double page = priced ? 259.3 : 173.3;
    l.band(BandKind::PageHeader, 31.8).setBorders(BottomSide)
        .field(kCompany, QStringLiteral("name"), 0, 1.1, over).center().font(u("楷体_GB2312"), 18, true)
        .field(kCompany, QStringLiteral("addr"), 0, 9.5, over).center()
        .field(kCompany, QStringLiteral("tel"), 0, 15.9, over).center()
        .label(QStringLiteral("QRLabel23"), u("供应商流水帐"), title, 21.4)
        .label(QStringLiteral("QRLabel17"), u("汇总日期："), 1.6, 22.0)
        .label(QStringLiteral("QRLabel7"), u("供应商号:"), 1.3, 26.5).field(kPartner, QStringLiteral("id")).until(41.8)
        .label(QStringLiteral("QRLabel8"), u("供应商名:"), 42.3, 26.5).field(kPartner, QStringLiteral("name")).until(82)
        .text(u("电话:"), 82.5, 26.5).field(kPartner, QStringLiteral("tel")).until(printed - 0.5)
        .text(u("打印日期:"), printed, 26.5).sysData(SysData::Date)
        .text(u("第"), page, 26.5).pageNumber().text(u("页"));
    // The ledger's columns do not go through twin(): the quantity columns stand at the same places
    // in both forms, and the priced form only adds money columns from 183.6 on.
    QVector<Column> cols = {
        col(u("日期"), "billdate", Align::Center, 0),
        col(u("单据名"), "billname", Align::Center, 21.2),
        col(u("编号"), "sphh", Align::Center, 40.2),
        col(u("名称"), "spmc", Align::Center, 61.1),
        col(u("单位"), "unit", Align::Center, 94.5),
        col(u("领料数量"), "sl", Align::Right, 106.1, "QRLabel1"),
        col(u("领料重量"), "ss", Align::Right, 123.3, "QRLabel24"),
        col(u("回收数量"), "sl_j", Align::Right, 143.9, "QRLabel25"),
        col(u("回收重量"), "js", Align::Right, 163.8, "QRLabel26"),
    };
    // Each summed name is both a line field and a column field, so the same string picks the value
    // to sum and the column to put it under.
    QStringList summed = {"sl", "ss", "sl_j", "js"};
    if (priced) {
        cols += QVector<Column>{
            col(u("单价"), "dj_n", Align::Right, 183.6),
            col(u("金额"), "amount", Align::Right, 198.7),
            col(u("扣除金额"), "deduck", Align::Right, 217.5),
            col(u("付款金额"), "pay", Align::Right, 234.2),
            col(u("累计结余"), "rest", Align::Right, 252.9),
        };
        summed += QStringList{"amount", "deduck", "pay"};
    }
    l.table(kLines, 6.6, 6.3, cols);
    Band& s = l.band(BandKind::Summary, 23.3);
    s.text(u("总计："), 3.7, 1.3);
    // The sum is an expression over the lines dataset, formatted to two decimals, unlike the
    // summary layout, which reads its sums from a totals dataset.
    for (const QString& f : summed)
        s.expr(QStringLiteral("formatnumeric('0.00',SUM(aqoutdetail.%1))").arg(f), 0, 1.3).under(l.column(f));
    // The closing balance: the rest of the last row printed, not a sum.
    if (priced) s.field(kLines, QStringLiteral("rest"), 0, 1.3).under(l.column(QStringLiteral("rest")));
    // The supplier's remark is framed 12 to the right of its caption, and its width is reduced by
    // a further 15 in the priced ledger.
    s.text(u("备注:"), 1.3, 6.6)
        .memoField(kPartner, QStringLiteral("remark"), 12, 6.6, l.printableWidth() - 12 - (priced ? 15 : 0), 15.9)
        .frame(AllSides)
        .fixedHeight();
    // Only the ledger repeats the page number in a page footer, in addition to the one in the
    // header.
    l.band(BandKind::PageFooter, 6.1).text(u("第"), 0, 1).pageNumber().text(u("页"));
    return l;
}

const QStringList& documentMoneyFields() {
    // These are the priced document layout's names for the balance, deduction, payment, closing
    // balance, total amount, price and amount, in that order.
    static const QStringList f = {"QRDBT1", "QRDBT2", "QRDBT3", "QRDBT4", "QRDBT5", "QRDBT6", "QRDBT7"};
    return f;
}

QString periodText(const QString& start, const QString& end) { return u("汇总日期从") + start + u("到") + end; }

std::unique_ptr<Report> documentReport(const PrintDatasets& d, const DocumentPrint& p) {
    // A caller-supplied layout must use the same element names, because every text and unbind
    // below is addressed by name.
    auto r = std::make_unique<Report>(p.layout ? p.layout(p.priced) : documentLayout(p.priced));
    bindDatasets(*r, d);
    r->setText(QStringLiteral("QRLabel8"), p.partnerCaption);
    r->setText(QStringLiteral("QRLabel28"), p.operatorName);
    // The company name is trimmed before the document name is appended, for example a company name
    // padded with spaces followed by 采购入料单.
    r->setText(QStringLiteral("QRLabel15"), documents::companyName(d.company).trimmed() + p.documentName);
    // Only the role code exactly "A" after trimming keeps the money; an empty role, "a" or "B"
    // unbind all seven fields. The quantity-only layout is never touched.
    if (p.priced && p.money == MoneyOnPrint::RoleA && p.operatorRights.trimmed() != QLatin1String("A"))
        for (const QString& n : documentMoneyFields()) r->unbind(n);
    // NoBalance blanks the four captions and unbinds the four matching fields, while the total
    // amount, price and amount columns still print.
    if (p.priced && p.money == MoneyOnPrint::NoBalance)
        for (int i = 1; i <= 4; ++i) {
            r->setText(QStringLiteral("QRLab%1").arg(i), QString());
            r->unbind(QStringLiteral("QRDBT%1").arg(i));
        }
    // The caller's changes are applied before prepare, so the page count reflects them.
    if (p.adjust) p.adjust(*r);
    // The count exists only after prepare, so it is stored in the application state and then
    // written into QRLabel25; for 3 pages the label reads "共  3 页".
    const int pages = r->prepare();
    app::state().reportPageCount = pages;
    r->setText(QStringLiteral("QRLabel25"), u("共  ") + QString::number(pages) + u(" 页"));
    return r;
}

std::unique_ptr<Report> summaryReport(const PrintDatasets& d, const SummaryPrint& p) {
    auto r = std::make_unique<Report>(summaryLayout(p.priced));
    bindDatasets(*r, d);
    // An empty title or period keeps the text as laid out.
    if (!p.title.isEmpty()) r->setText(QStringLiteral("QRLabel15"), p.title);
    if (!p.period.isEmpty()) r->setText(QStringLiteral("QRLabel17"), p.period);
    if (p.adjust) p.adjust(*r);
    return r;
}

std::unique_ptr<Report> ledgerReport(const PrintDatasets& d, const LedgerPrint& p) {
    auto r = std::make_unique<Report>(ledgerLayout(p.priced));
    bindDatasets(*r, d);
    if (!p.title.isEmpty()) r->setText(QStringLiteral("QRLabel23"), p.title);
    if (!p.period.isEmpty()) r->setText(QStringLiteral("QRLabel17"), p.period);
    // quantityCaptions replace the four quantity column captions from left to right; entries past
    // the fourth are ignored, and a shorter list leaves the remaining captions as laid out.
    static const char* captions[] = {"QRLabel1", "QRLabel24", "QRLabel25", "QRLabel26"};
    for (int i = 0; i < p.quantityCaptions.size() && i < 4; ++i)
        r->setText(QString::fromLatin1(captions[i]), p.quantityCaptions[i]);
    if (!p.partnerCodeCaption.isEmpty()) r->setText(QStringLiteral("QRLabel7"), p.partnerCodeCaption);
    if (!p.partnerNameCaption.isEmpty()) r->setText(QStringLiteral("QRLabel8"), p.partnerNameCaption);
    // The adjust hook runs after every run-time text is set, so it can override any of them.
    if (p.adjust) p.adjust(*r);
    return r;
}

} // namespace purchasing::layouts
