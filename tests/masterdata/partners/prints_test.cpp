// The month and year tables of customers, suppliers and accounts, and the department list:
// selections, titles, the month columns, rest0 written before the print, the right to print,
// and one month table as a PDF.
#include "partners_fixture.h"

#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "masterdata/partners/PartnerPrints.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/reports/PreviewHook.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>

using namespace masterdata::partners;

namespace {

// The figures are chosen so that month and year selections differ, and the preview handler
// captures each print as text instead of showing it.
class PrintsTest : public fabtest::PartnerTest {
protected:
    void SetUp() override {
        PartnerTest::SetUp();
        // Without the display formats the lines would lack the grouped "1,000.00" form that the
        // cases expect.
        dm().applyDisplayFormats();   // as at start: money in the amount format of the options
        con().execRaw("UPDATE company SET name='东莞市长安玩具厂', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234'");
        // id, name, rest, amount, deduck, pay, balance, amount_y, deduck_y, pay_y
        account("customer", "000001", "C1", "王记", 100, 300, 10, 50, 340, 900, 20, 400);
        // All zeros: left out of the month table but, per the cases below, kept in the customer
        // year table.
        account("customer", "000002", "C2", "李氏", 0, 0, 0, 0, 0, 0, 0, 0);            // nothing: not in the month table
        // Balance -60 = rest 0 + amount 0 - deduck 0 - pay 60.
        account("customer", "000003", "C3", "老张", 0, 0, 0, 60, -60, 0, 0, 60);          // a payment this month
        account("provider", "0000000001", "P1", "五金行", 0, 80, 0, 0, 80, 80, 0, 0);
        // Year figures only, with rest and balance 0; the supplier year table below leaves it out.
        account("provider", "0000000002", "P2", "胶袋厂", 0, 0, 0, 0, 0, 500, 0, 500);   // balance and opening 0
        account("provider", "0000000003", "P3", "纸箱厂", 40, 0, 0, 0, 40, 0, 0, 0);
        // Only the two accounts below remain; 102 is inserted first with the higher intno, so the
        // year table shows table order, not intno order.
        con().execRaw("DELETE FROM bank");
        account("bank", "0000000002", "102", "工行", 0, 0, 0, 0, 0, 0, 0, 0);
        account("bank", "0000000001", "101", "现金", 1000, 500, 0, 200, 1300, 800, 0, 300);
        // Fixes the print time at 2026-03-09 09:00 so the printed text is stable, renders it to
        // text, and takes a snapshot of the customer rest0 column while printing.
        masterdata::reports::setPreviewHandler([this](kit::report::Report& r, const QString& caption, QWidget*) {
            captions << caption;
            r.setPrintTime(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
            r.prepare();
            printed << kit::report::toText(*r.document());
            if (dm().Aqcustomer->isOpen()) rest0AtPrint = column(*dm().Aqcustomer, "rest0");
        });
    }
    void TearDown() override {
        // Cleared because the handler captures this fixture, which later tests must not call into.
        masterdata::reports::setPreviewHandler(nullptr);
        PartnerTest::TearDown();
    }
    void account(const char* table, const char* intno, const char* id, const char* name, double rest, double amount,
                 double deduck, double pay, double balance, double amountY, double deduckY, double payY) {
        // rest0 starts at 999 in every row, a marker that shows whether a print run rewrote it.
        con().exec(QString("INSERT INTO %1 (intno, id, name, rest, amount, deduck, pay, balance, amount_y, deduck_y, pay_y, rest0) "
                           "VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11, 999)")
                       .arg(table),
                   {{"p1", intno}, {"p2", id}, {"p3", name}, {"p4", rest}, {"p5", amount}, {"p6", deduck}, {"p7", pay},
                    {"p8", balance}, {"p9", amountY}, {"p10", deduckY}, {"p11", payY}});
    }
    // Builds the report without going through the preview handler, with the same fixed print time,
    // for tests that read the report directly.
    std::unique_ptr<kit::report::Report> prepare(const PartnerTable& t, AccountRun run) {
        auto r = prepareAccountTable(dm(), t, run, QDate(2026, 3, 9));
        r->setPrintTime(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
        return r;
    }
    QStringList captions, printed, rest0AtPrint;
};

TEST_F(PrintsTest, SelectionsTitlesAndColumnsOfEachTable) {
    struct Case {
        const PartnerTable& table;
        AccountRun run;
        const char* title;
        QStringList ids;
        QStringList lines;   // printed lines (regular expressions)
        const char* total;
    };
    // Customer month total: pay 50 + 60 = 110 and balance 340 + (-60) = 280; the total row expects
    // 1000.00 with no grouping, while account lines expect 1,000.00.
    const Case cases[] = {
        {customers(), AccountRun::Month, "2026年3月客户月结表", {"C1", "C3"},
         {"C1\\t王记\\t100\\.00\\t300\\.00\\t10\\.00\\t50\\.00\\t340\\.00", "C3\\t老张\\t0\\.00\\t0\\.00\\t0\\.00\\t60\\.00\\t-60\\.00"},
         "总计：\\t100\\.00\\t300\\.00\\t10\\.00\\t110\\.00\\t280\\.00"},
        {customers(), AccountRun::Year, "2026年3月客户年结表", {"C1", "C2", "C3"},
         {"C1\\t王记\\t100\\.00\\t900\\.00\\t20\\.00\\t400\\.00\\t340\\.00"},
         "总计：\\t100\\.00\\t900\\.00\\t20\\.00\\t460\\.00\\t280\\.00"},
        {suppliers(), AccountRun::Month, "2026年3月供应商月结表", {"P1", "P3"},
         {"P1\\t五金行\\t0\\.00\\t80\\.00\\t0\\.00\\t0\\.00\\t80\\.00", "P3\\t纸箱厂\\t40\\.00\\t0\\.00"},
         "总计：\\t40\\.00\\t80\\.00\\t0\\.00\\t0\\.00\\t120\\.00"},
        {suppliers(), AccountRun::Year, "2026年3月供应商年结表", {"P1", "P3"},   // P2: no balance, no opening
         {"P1\\t五金行\\t0\\.00\\t80\\.00\\t0\\.00\\t0\\.00\\t80\\.00"},
         "总计：\\t40\\.00\\t80\\.00\\t0\\.00\\t0\\.00\\t120\\.00"},
        {accounts(), AccountRun::Month, "2026年3月现金银行月结表", {"101"},
         {"101\\t现金\\t1,000\\.00\\t500\\.00\\t0\\.00\\t200\\.00\\t1,300\\.00"},
         "总计：\\t1000\\.00\\t500\\.00\\t0\\.00\\t200\\.00\\t1300\\.00"},
        {accounts(), AccountRun::Year, "2026年3月现金银行年结表", {"102", "101"},   // every account, table order
         {"101\\t现金\\t1,000\\.00\\t800\\.00\\t0\\.00\\t300\\.00\\t1,300\\.00", "102\\t工行\\t0\\.00"},
         "总计：\\t1000\\.00\\t800\\.00\\t0\\.00\\t300\\.00\\t1300\\.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto r = prepare(c.table, c.run);
        // The list's dataset must hold exactly the rows that are printed.
        EXPECT_EQ(column(*dm().dataset(c.table.list.dataset), "id"), c.ids);   // the list shows the table's rows
        // The title label is already set before the report is prepared.
        EXPECT_EQ(r->layout().findElement("QRLabel1")->text, QString::fromUtf8(c.title));
        r->prepare();
        const QString text = kit::report::toText(*r->document());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
        for (const QString& l : c.lines) EXPECT_TRUE(text.contains(QRegularExpression(l))) << l.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(c.total)))) << text.toStdString();
    }
}

TEST_F(PrintsTest, MonthTableWritesRest0BeforeItPrintsAndTheListKeepsItsRows) {
    TFrcustomer list(dm());
    // Kept alive after a close, since the object lives on the stack.
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.search();
    list.tool("ToolButton4")->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(captions, QStringList({"Tuvaro打印预览"}));
    // rest0 = balance - amount + deduck + pay, for every customer, already when the table prints.
    EXPECT_EQ(rest0AtPrint, QStringList({"100", "0"}));
    // C2 is not in the month table, yet its rest0 is still rewritten: 0 - 0 + 0 + 0 = 0.
    EXPECT_DOUBLE_EQ(con().scalar("SELECT rest0 FROM customer WHERE id='C2'").toDouble(), 0);
    EXPECT_TRUE(printed[0].contains(QRegularExpression("C1\\t王记\\t100\\.00\\t300\\.00\\t10\\.00\\t50\\.00\\t340\\.00"))) << printed[0].toStdString();
    // The month table keeps the year captions over the month figures.
    EXPECT_TRUE(printed[0].contains(QRegularExpression("编号\\t客户名称\\t电话\\t期初应收\\t货款累计\\t扣除累计\\t收款累计\\t应收累计")))
        << printed[0].toStdString();
    EXPECT_EQ(column(*dm().Aqcustomer, "id"), QStringList({"C1", "C3"}));
    // Suppliers and accounts write theirs too.
    for (const char* t : {"provider", "bank"}) EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE rest0=999").arg(t)), 3 - (QString(t) == "bank")) << t;
    runAccountTable(dm(), suppliers(), AccountRun::Month, nullptr);
    runAccountTable(dm(), accounts(), AccountRun::Month, nullptr);
    // P1: 80 - 80 = 0, P2: 0, P3: 40, so none keeps the marker.
    EXPECT_EQ(count("SELECT count(*) FROM provider WHERE rest0=999"), 0);
    // Account 101: 1300 - 500 + 0 + 200 = 1000.
    EXPECT_DOUBLE_EQ(con().scalar("SELECT rest0 FROM bank WHERE id='101'").toDouble(), 1000);
}

TEST_F(PrintsTest, PrintingNeedsTheMoneyRightAndForCustomersAndSuppliersTheAccountingSwitch) {
    // Operator 201 gets the permit digits 110110, with permit3 and permit6 at 0.
    addOperator("201", "110110");
    struct Case {
        const PartnerTable& table;
        const char* op;
        bool zwbj;
        bool prints;
    };
    // With the switch off, operator 652 can print only the account table; with it on, the customer
    // table prints too, while 201 is refused in every case.
    const Case cases[] = {{customers(), "201", true, false}, {suppliers(), "201", true, false}, {accounts(), "201", true, false},
                          {customers(), "652", false, false}, {suppliers(), "652", false, false}, {accounts(), "652", false, true},
                          {customers(), "652", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.table.list.table, c.op).arg(c.zwbj).toStdString());
        printed.clear();
        setAccounting(c.zwbj);
        loginAs(c.op);
        // The return value tells whether a print happened, and the printed count confirms it.
        EXPECT_EQ(runAccountTable(dm(), c.table, AccountRun::Year, nullptr), c.prints);
        EXPECT_EQ(printed.size(), c.prints ? 1 : 0);
    }
    // Nothing is written without the right.
    loginAs("201");
    setAccounting(true);
    runAccountTable(dm(), customers(), AccountRun::Month, nullptr);
    // All three customers keep the 999 marker when the run is refused.
    EXPECT_EQ(count("SELECT count(*) FROM customer WHERE rest0=999"), 3);
}

TEST_F(PrintsTest, DepartmentListPrintsEveryDepartmentAfterASearch) {
    con().execRaw("INSERT INTO branch (intno, id, name, tel, addr, persondeal) VALUES "
                  "('0000000002', '20', '装配车间', '0769-2', '二楼', '李'), ('0000000001', '10', '注塑车间', '0769-1', '一楼', '王')");
    TFrbranch list(dm());
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    // The name search on "注塑" narrows the dataset to department 10 before the print.
    list.ComboBox1->setCurrentText("名称");
    list.Edit1->setText("注塑");
    list.search();
    EXPECT_EQ(column(*dm().AQbranch, "id"), QStringList({"10"}));
    list.tool("ToolButton5")->click();
    ASSERT_EQ(printed.size(), 1);
    const QString& text = printed[0];
    EXPECT_TRUE(text.contains("部门资料")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("编号\\t部门名称\\t电话\\t地址\\t联系人"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("20\\t装配车间\\t0769-2\\t二楼\\t李"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("10\\t注塑车间\\t0769-1\\t一楼\\t王"))) << text.toStdString();
    // Department 20 comes first because it was inserted first, although its intno is higher.
    EXPECT_LT(text.indexOf("装配车间"), text.indexOf("注塑车间"));   // table order
    EXPECT_EQ(column(*dm().AQbranch, "id"), QStringList({"20", "10"}));   // the search stays dropped
}

TEST_F(PrintsTest, CustomerMonthTablePdf) {
    // The text of the PDF is read with the external pdftotext, so without it the test cannot run.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    auto r = prepare(customers(), AccountRun::Month);
    const QString pdf = path("customers.pdf");
    r->exportPdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = fabtest::pdfText(pdf);
    // Lines are compared as whole word lists, so a header or data row must match from its first
    // word to its last.
    const QVector<QStringList> lines = fabtest::wordLines(text);
    auto has = [&](const QStringList& words) { return lines.contains(words); };
    EXPECT_TRUE(has({"东莞市长安玩具厂"})) << text.toStdString();
    EXPECT_TRUE(has({"广东省东莞市长安镇振安路18号"})) << text.toStdString();
    EXPECT_TRUE(has({"0769-85551234"})) << text.toStdString();
    // The title, print date and page number must share one line.
    EXPECT_TRUE(text.contains(QRegularExpression("2026年3月客户月结表 +打印日期:\\s*2026-03-09 +第\\s*1\\s*页"))) << text.toStdString();
    EXPECT_TRUE(has({"编号", "客户名称", "电话", "期初应收", "货款累计", "扣除累计", "收款累计", "应收累计"})) << text.toStdString();
    EXPECT_TRUE(has({"C1", "王记", "100.00", "300.00", "10.00", "50.00", "340.00"})) << text.toStdString();
    EXPECT_TRUE(has({"C3", "老张", "0.00", "0.00", "0.00", "60.00", "-60.00"})) << text.toStdString();
    EXPECT_TRUE(has({"总计：", "100.00", "300.00", "10.00", "110.00", "280.00"})) << text.toStdString();
    // C2 has nothing this month, so its name must not appear anywhere in the PDF.
    EXPECT_FALSE(text.contains("李氏")) << text.toStdString();
}

} // namespace
