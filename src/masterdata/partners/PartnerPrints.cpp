/*
 * Builds and runs the partner prints: the month and year account tables of a PartnerTable, and the
 * department list. accountLayout and departmentLayout describe the bands and columns. The prepare
 * functions close the shared data-module dataset, give it a new query, open it at its first row
 * and hand layout and dataset to reports::companyReport. The run functions add the rights test
 * where there is one and show the preview. The month run reuses the year layout and rebinds its
 * first four money columns and sums by object name, so the names given in accountLayout and in
 * prepareAccountTable must stay in step.
 */
#include "masterdata/partners/PartnerPrints.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "masterdata/partners/PartnerBook.h"
#include "masterdata/reports/CompanyReport.h"
#include "masterdata/reports/PreviewHook.h"

namespace masterdata::partners {

using namespace kit::report;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
// The dataset the company fields of the page header read (name, addr, tel).
const QString kCompany = QStringLiteral("ATcompany");

// Where the columns of the account tables begin (mm from the left margin); the last runs to
// the right margin.
const double kAt[] = {0, 22, 62, 86, 107, 128, 149, 170};
// Right end of the last money column, used only to size the last sum in the summary band.
const double kRight = 190;

// The year columns as designed and the month columns the month table prints in their place.
const char* const kYearFields[] = {"rest", "amount_y", "deduck_y", "pay_y", "balance"};
// Index-aligned with kYearFields. The month run rebinds only the first four; balance is the same
// in both runs.
const char* const kMonthFields[] = {"rest0", "amount", "deduck", "pay", "balance"};

// Builds a report expression over the lowercased dataset name; for "Aqcustomer" and "rest" it
// gives formatnumeric('0.00',SUM(aqcustomer.rest)).
QString sumOf(const QString& dataset, const char* field) {
    return QStringLiteral("formatnumeric('0.00',SUM(%1.%2))").arg(dataset.toLower(), QString::fromLatin1(field));
}

// The page header every partner print shares: the company row centred, the title at the left,
// print date and page number at the right.
Band& companyHeader(Layout& l, const QString& title, double height) {
    // The title sits 8 mm above the band's bottom and the date and page row 7 mm above it, so with
    // height 28 they land at 20 and 21 mm, under the company rows at 1, 9 and 14.
    Band& h = l.band(BandKind::PageHeader, height);
    h.field(kCompany, QStringLiteral("name"), 0, 1).across().center().font(16, true)
        .field(kCompany, QStringLiteral("addr"), 0, 9).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 14).across().center()
        .label(QStringLiteral("QRLabel1"), title, 0, height - 8).font(12, true)
        .label(QStringLiteral("QRLabel2"), S("打印日期:"), 118, height - 7)
        .sysData(SysData::Date).name(QStringLiteral("QRSysData1"))
        .text(S("第"), 168, height - 7).pageNumber().name(QStringLiteral("QRSysData2")).text(S("页"));
    // Only the bottom edge is drawn, which rules the header off from the table below.
    h.setBorders(BottomSide);
    return h;
}

} // namespace

Layout accountLayout(const PartnerTable& table) {
    const AccountTables& a = table.accounts;
    const QString ds = table.list.dataset;
    Layout l(a.layout);
    l.detailDataset = ds;
    companyHeader(l, a.designTitle, 28);
    // The first three columns carry no caption label name; only the five money columns get QRLabel
    // names.
    QVector<Column> cols = {{S("编号"), QStringLiteral("id"), Align::Left, kAt[0], QString(), QStringLiteral("QRDBText1")},
                            {a.nameCaption, QStringLiteral("name"), Align::Left, kAt[1], QString(), QStringLiteral("QRDBText2")},
                            {S("电话"), QStringLiteral("tel"), Align::Left, kAt[2], QString(), QStringLiteral("QRDBText3")}};
    // moneyCaptions.value(i) yields an empty caption when fewer than five are given. The money
    // texts are QRDBText4 to QRDBText8, which prepareAccountTable rebinds by these names.
    for (int i = 0; i < 5; ++i)
        cols.append({a.moneyCaptions.value(i), QString::fromLatin1(kYearFields[i]), Align::Right, kAt[3 + i],
                     QStringLiteral("QRLabel%1").arg(11 + i), QStringLiteral("QRDBText%1").arg(4 + i)});
    l.table(ds, 7, 6, cols);
    Band& sum = l.band(BandKind::Summary, 7);
    // The summary frame gets vertical rules at the money column starts, so the sums line up under
    // the table's columns.
    sum.setBorders(LeftSide | RightSide | BottomSide).setRules({kAt[3], kAt[4], kAt[5], kAt[6], kAt[7]});
    sum.text(S("总计："), kAt[2] + 1, 0).vcenter();
    for (int i = 0; i < 5; ++i) {
        // For i = 0 the column spans 86 to 107, and the sum is placed at 87 with width 19; the
        // last one, i = 4, runs from 170 to kRight, at 171 with width 18. The expressions are
        // named QRExpr1 to QRExpr5.
        const double x = kAt[3 + i], right = i < 4 ? kAt[4 + i] : kRight;
        sum.expr(sumOf(ds, kYearFields[i]), x + 1, 0, right - x - 2).name(QStringLiteral("QRExpr%1").arg(i + 1)).right().vcenter();
    }
    return l;
}

bool mayPrintAccounts(app::Tfrdm& dm, const PartnerTable& table) {
    PartnerBook book(dm, table);
    // Tables that hide money under the accounting switch refuse printing while it is off;
    // otherwise the book's own print right decides.
    if (table.accountingHidesMoney && !book.accountingOn()) return false;
    return book.mayPrint();
}

std::unique_ptr<Report> prepareAccountTable(app::Tfrdm& dm, const PartnerTable& table, AccountRun run, const QDate& today) {
    const AccountTables& a = table.accounts;
    const QString& t = table.list.table;
    kit::db::Dataset& ds = PartnerBook(dm, table).list();
    // A pending edit is posted first, because the dataset is closed and re-queried below.
    if (ds.isOpen() && ds.isEditing()) ds.post();
    ds.close();
    if (run == AccountRun::Month) {
        // The balance at the start of the month is written before the table is read.
        dm.ADOCon.exec(QStringLiteral("update %1 set rest0=balance-amount+deduck+pay").arg(t));
        ds.setSql(QStringLiteral("SELECT * from ") + t);
        ds.addSql(QStringLiteral("WHERE balance<>0 or rest<>0 or amount<>0 or deduck<>0 or pay<>0 order by id"));
    } else {
        ds.setSql(QStringLiteral("SELECT * from ") + t);
        // With an empty condition the year query has no WHERE and no ORDER BY, as for the cash and
        // bank accounts.
        if (!a.yearCondition.isEmpty()) ds.addSql(a.yearCondition);
    }
    ds.open();
    ds.first();
    // rest0 prints in the place of rest, in the money format of the list.
    if (kit::db::Field* start = ds.findField(QStringLiteral("rest0")))
        start->setDisplayFormat(ds.fieldByName(QStringLiteral("rest")).displayFormat());
    auto r = reports::companyReport(dm, accountLayout(table), ds);
    // The month is not zero-padded; in month 5 the month title reads <year>年5月客户月结表 for customers.
    const QString period = QString::number(today.year()) + S("年") + QString::number(today.month());
    r->setText(QStringLiteral("QRLabel1"), period + (run == AccountRun::Month ? a.monthTitle : a.yearTitle));
    if (run == AccountRun::Month) {
        // Rebinds QRDBText4 to QRDBText7 and the sums QRExpr1 to QRExpr4. QRDBText8 and QRExpr5
        // stay on balance, which both runs share.
        for (int i = 0; i < 4; ++i) {
            r->bind(QStringLiteral("QRDBText%1").arg(4 + i), QString::fromLatin1(kMonthFields[i]));
            r->setText(QStringLiteral("QRExpr%1").arg(1 + i), sumOf(table.list.dataset, kMonthFields[i]));
        }
    }
    return r;
}

bool runAccountTable(app::Tfrdm& dm, const PartnerTable& table, AccountRun run, QWidget* parent) {
    // The rights test comes before prepareAccountTable, so a refused run neither writes rest0 nor
    // changes the dataset's query.
    if (!mayPrintAccounts(dm, table)) return false;
    auto r = prepareAccountTable(dm, table, run);
    reports::showPreview(*r, parent);
    return true;
}

Layout departmentLayout() {
    const QString ds = QStringLiteral("AQbranch");
    Layout l(QStringLiteral("Tfrrbranch"));
    // Differs from the account tables: only this layout sets 10 mm margins.
    l.setMargins(10);
    l.detailDataset = ds;
    companyHeader(l, S("部门资料"), 28);
    l.table(ds, 7, 6,
            {{S("编号"), QStringLiteral("id"), Align::Left, 0, QString(), QStringLiteral("QRDBText1")},
             {S("部门名称"), QStringLiteral("name"), Align::Left, 25, QString(), QStringLiteral("QRDBText2")},
             {S("电话"), QStringLiteral("tel"), Align::Left, 75, QString(), QStringLiteral("QRDBText3")},
             {S("地址"), QStringLiteral("addr"), Align::Left, 105, QString(), QStringLiteral("QRDBText4")},
             {S("联系人"), QStringLiteral("persondeal"), Align::Left, 160, QString(), QStringLiteral("QRDBText5")}});
    return l;
}

std::unique_ptr<Report> prepareDepartmentList(app::Tfrdm& dm) {
    // The data module's AQbranch is the same dataset the department list uses, so the list is left
    // showing this unordered selection.
    kit::db::Dataset& ds = *dm.AQbranch;
    ds.close();
    ds.setSql(QStringLiteral("SELECT * from branch"));
    ds.open();
    ds.first();
    return reports::companyReport(dm, departmentLayout(), ds);
}

// No rights test; the department list always prints.
void runDepartmentList(app::Tfrdm& dm, QWidget* parent) {
    auto r = prepareDepartmentList(dm);
    reports::showPreview(*r, parent);
}

} // namespace masterdata::partners
