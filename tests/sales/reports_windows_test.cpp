// The sales summary windows and the customer statement window as an operator works them:
// opened from the main window's menu items, the customer box's currency, the totals and their
// decimals, the money totals and the print layout by the operator's right, the print after a
// grouped summary and the return summary's journal print; the statement of a customer, an
// unknown code, the landscape print; the prints read back from their PDF.
#include "sales_windows.h"

#include "documents/summary/LedgerWindow.h"
#include "documents/summary/PeriodBoxes.h"
#include "documents/summary/SummaryWindow.h"
#include "kit/ui/DbControls.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class SalesReportWindowTest : public fabtest::SalesWindowTest {
protected:
    void SetUp() override {
        SalesWindowTest::SetUp();
        documents::savePeriod(con(), {QDate(2026, 5, 1), QDate(2026, 5, 31)});
        // Posted sale and return lines of May (and a return line of April).
        for (const char* table : {"outdetail", "outbackdetail"}) {
            const QString t = QString::fromLatin1(table);
            const QString type = t == "outdetail" ? "01" : "05";
            line(t, "2026-05-02", type, "C01", "TY-001", "小熊", 2, 12, 24, 10, 6, 240, 4, 100, "HKD");
            line(t, "2026-05-10", type, "C02", "TY-002", "小狗", 1, 6, 6, 3, 1, 18, 0, 0, "RMB");
            line(t, "2026-05-31", type, "C01", "TY-002", "小狗", 3, 6, 18, 2.5, 1, 45, 1, 20, "HKD");
        }
    }
    void line(const QString& table, const QString& date, const QString& type, const QString& customer, const QString& sphh,
              const QString& spmc, double js, double slj, double sl, double djn, double djw, double amount, double deduck, double pay,
              const QString& currency) {
        con().exec(QString("INSERT INTO %1 (billdate, billtype, customerintno, customername, spintno, sphh, spmc, unit, js, sl_j, sl, "
                           "dj_n, dj_w, amount, deduck, pay, hbzl, pass) VALUES (:d, :t, :c, :cn, :h, :h, :m, '个', :js, :slj, :sl, "
                           ":djn, :djw, :a, :de, :p, :hb, 1)")
                       .arg(table),
                   {{"d", date}, {"t", type}, {"c", customer}, {"cn", customer == "C01" ? "王记玩具" : "张三商行"}, {"h", sphh},
                    {"m", spmc}, {"js", js}, {"slj", slj}, {"sl", sl}, {"djn", djn}, {"djw", djw}, {"a", amount}, {"de", deduck},
                    {"p", pay}, {"hb", currency}});
    }
    QStringList totalsShown(documents::SummaryWindow* w) {
        QStringList out;
        for (const documents::TotalBox& t : w->member().totals) {
            QLineEdit* e = w->totalBoxes.value(t.box);
            if (!e->isHidden()) out << t.label + "=" + e->text();
        }
        return out;
    }
    static QString labelFor(QWidget* window, QWidget* box) {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy() == box) return l->text();
        return QString();
    }
    // Leaving the customer box for the item box, as the operator tabs on.
    void leaveCustomer(documents::SummaryWindow* w, const QString& text) {
        activate(w);
        w->Edit2->setFocus();
        w->Edit2->setText(text);
        w->Edit3->setFocus();
        settle();
    }
};

TEST_F(SalesReportWindowTest, TheSaleSummaryItsCurrencyTotalsAndPrints) {
    auto* w = openItem<documents::SummaryWindow>("M6E");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(w->objectName(), "Tfrouttotal");
    EXPECT_EQ(w->windowTitle(), "销售汇总表");
    ASSERT_NE(w->ComboBox1, nullptr);
    EXPECT_EQ(w->ComboBox1->count(), 2);
    EXPECT_EQ(w->ComboBox1->currentText(), "");
    EXPECT_EQ(columnsOf(w->grid), QStringList({"customerintno=客户号*", "customername=客户名*", "billdate=日期*", "sphh=货号*", "spmc=品名*",
                                               "js=箱数*", "sl_j=数量/箱*", "sl=数量*", "remark=备注*"}));
    // The first run covers every currency.
    EXPECT_EQ(totalsShown(w), QStringList({"合计箱数=6", "合计数量=48", "合计金额=303.00", "合计扣除=5.00", "合计收款=120.00",
                                           "合计毛利=135.00"}));
    // Leaving the customer box: the customer's currency, or the message (also for an empty box
    // and for a code with blanks, as typed), the currency staying.
    prompts.clear();
    leaveCustomer(w, "C01");
    EXPECT_EQ(w->ComboBox1->currentText(), "HKD");
    leaveCustomer(w, "");
    leaveCustomer(w, " C02");
    EXPECT_EQ(prompts.texts(), QStringList({"查无此客户号！", "查无此客户号！"}));
    EXPECT_EQ(w->ComboBox1->currentText(), "HKD");
    // The run filters by the trimmed code and the currency.
    w->refreshClick();
    EXPECT_EQ(totalsShown(w), QStringList({"合计箱数=0", "合计数量=0", "合计金额=0.00", "合计扣除=0.00", "合计收款=0.00", "合计毛利=0.00"}));
    w->Edit2->setText(" C01 ");
    w->refreshClick();
    EXPECT_EQ(totalsShown(w).mid(0, 3), QStringList({"合计箱数=5", "合计数量=42", "合计金额=285.00"}));

    // The grouped summary prints one row per item, with the member's title and the period.
    w->Edit2->clear();
    w->ComboBox1->setEditText("");
    w->Button1Click();
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 2);
    screenshot(w, "sale_summary_grouped");
    w->reportClick();
    ASSERT_EQ(layouts.size(), 1) << reported().join("\n").toStdString();
    EXPECT_EQ(layouts.last(), "Tfrrouttotal");
    EXPECT_EQ(captions.last(), "Tuvaro打印预览");
    expectPrinted({"星光玩具厂", "汇总日期从2026-05-01到2026-05-31", "客户出货统计单", "日期 客户名 货号 品 名 箱数 数量 单价 金额 扣除金额 收款金额",
                   "TY-001 小熊 2 24 0.00 240.00 4.00 100.00", "TY-002 小狗 4 24 0.00 63.00 1.00 20.00", "合计： 6 48 303.00 5.00 120.00", "第1页"});
    w->close();

    // An operator without permit8: no money totals, the quantity layout whatever the switch.
    addOperator("101", "B", true, false);
    login("101", "B");
    w = openItem<documents::SummaryWindow>("M6E");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(totalsShown(w), QStringList({"合计箱数=6", "合计数量=48"}));
    w->reportClick();
    EXPECT_EQ(layouts.last(), "Tfrrouttotal2");
    expectPrinted({"日期 客户名 货号 品 名 单位 箱数 数量/箱 数量 备注", "合计： 6 48"}, {"303.00"});
    w->close();
    EXPECT_TRUE(reported().isEmpty()) << reported().join("\n").toStdString();
}

TEST_F(SalesReportWindowTest, TheReturnSummaryShowsTwoDecimalsAndPrintsItsJournal) {
    auto* w = openItem<documents::SummaryWindow>("M6F");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(w->objectName(), "Tfroutbacktotal");
    EXPECT_EQ(w->windowTitle(), "销售退货汇表");
    EXPECT_EQ(totalsShown(w), QStringList({"合计箱数=6.00", "合计数量=48.00", "合计金额=303.00"}));
    // After a grouped summary the print still runs and prints the journal.
    w->Button1Click();
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 2);
    w->reportClick();
    ASSERT_EQ(layouts.size(), 1) << reported().join("\n").toStdString();
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 3);
    expectPrinted({"客户退货统计单", "2026-05-02 王记玩具 TY-001 小熊 2 24 10.00 240.00", "2026-05-10 张三商行 TY-002 小狗 1 6 3.00 18.00"});
    // Accounting off: the money column goes, the totals stay; the quantity layout.
    setAccounting(false);
    w->close();
    w = openItem<documents::SummaryWindow>("M6F");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_FALSE(columnsOf(w->grid).contains("amount=金额*"));
    EXPECT_EQ(totalsShown(w), QStringList({"合计箱数=6.00", "合计数量=48.00", "合计金额=303.00"}));
    w->reportClick();
    EXPECT_EQ(layouts.last(), "Tfrrouttotal2");
    w->close();
    EXPECT_TRUE(reported().isEmpty()) << reported().join("\n").toStdString();
}

TEST_F(SalesReportWindowTest, TheOtherSummariesOpenWithTheirMembers) {
    const struct {
        const char* item;
        const char* cls;
        const char* caption;
        const char* itemLabel;
        bool currency;
    } members[] = {{"M6G", "Tfrout_stotal", "送样汇总表", "产品货号", false}, {"M6H", "Tfrout_btotal", "客户补样汇总表", "半成品号", false}};
    for (const auto& m : members) {
        SCOPED_TRACE(m.item);
        auto* w = openItem<documents::SummaryWindow>(m.item);
        ASSERT_NE(w, nullptr);
        settle();
        EXPECT_EQ(w->objectName(), m.cls);
        EXPECT_EQ(w->windowTitle(), m.caption);
        EXPECT_EQ(labelFor(w, w->Edit3), m.itemLabel);
        EXPECT_EQ(w->ComboBox1 != nullptr, m.currency);
        // Closing sets the header dataset back to the member's header table.
        w->close();
        settle();
        EXPECT_FALSE(dm().AQoutlist->isOpen());
        EXPECT_EQ(dm().AQoutlist->sql(), QString("SELECT * from ") + (QString(m.cls) == "Tfrout_stotal" ? "out_slist" : "out_blist"));
    }
}

// The statement of 王记玩具 (opening balance 1000) for May: its sales and a receipt of 200 with
// 10 deducted; an unknown code stops the refresh; the landscape print of the rows shown.
TEST_F(SalesReportWindowTest, TheCustomerStatementWindowAndItsPrint) {
    con().execRaw("DELETE FROM outbackdetail");
    con().execRaw("UPDATE customer SET rest=1000, remark='月结' WHERE id='C01'");
    con().execRaw("INSERT INTO getdetail (billdate, billtype, billname, customerintno, sphh, spmc, amount, deduck, pass, mainintno, intno) "
                  "VALUES ('2026-05-12', '24', '收款单', 'C01', '101', '现金', 200, 10, 1, '0000000001', '0000000001')");
    auto* w = openItem<documents::LedgerWindow>("M6D");
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(w->objectName(), "Tfrcusttotal");
    EXPECT_EQ(w->windowTitle(), "客户汇总表");
    EXPECT_EQ(w->Edit9->text(), "1");
    EXPECT_EQ(labelFor(w, w->Edit9), "客户编号");
    EXPECT_EQ(dm().AQoutdetail->isOpen(), false);   // empty until the first refresh
    // An unknown code: said twice, nothing built.
    prompts.clear();
    w->Edit9->setText("C99");
    w->refreshClick();
    EXPECT_EQ(prompts.texts(), QStringList({"查无此客户号！", "查无此客户号！"}));
    EXPECT_EQ(con().scalar("SELECT count(*) FROM custtotal1").toInt(), 0);
    w->Edit9->setText("C01");
    w->refreshClick();
    EXPECT_EQ(w->Edit10->text(), "王记玩具");
    EXPECT_EQ(w->DBMemo1->toPlainText(), "月结");
    EXPECT_EQ(columnsOf(w->grid), QStringList({"billdate=日期*", "billname=单据名*", "sphh=货号*", "spmc=名称*", "js=发货箱数*",
                                               "sl=发货数量*", "ss=退货箱数*", "sl_j=退货数量*", "dj_n=单价*", "amount=金额*",
                                               "deduck=扣除金额*", "pay=收款金额*", "rest=累计结余*", "remark=备注*"}));
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 4);   // the opening row, two sales, the receipt
    screenshot(w, "customer_statement");
    w->reportClick();
    ASSERT_EQ(layouts.size(), 1) << reported().join("\n").toStdString();
    EXPECT_EQ(layouts.last(), "Tfrrcusttotal landscape");
    expectPrinted({"星光玩具厂", "汇总日期从2026-05-01到2026-05-31", "客户汇总表", "客户号:C01", "客户名称:王记玩具", "电话:0769-1234",
                   "日期 单据名 编 号 名 称 出货箱数 出货数量 退货箱数 退货数量 单价 金额 扣除金额 收款金额 累计结余",
                   "2026-05-01 上期结余", "TY-001 小熊 2 24", "101 现金", "总计： 5 42 0 0 285.00 15.00 320.00 950.00", "备注： 月结"});
    // Without the right to see money: the quantity layout, in portrait.
    addOperator("101", "B", true, false);
    login("101", "B");
    w->reportClick();
    EXPECT_EQ(layouts.last(), "Tfrrcusttotal2");
    expectPrinted({"总计： 5 42 0 0"}, {"285.00"});
    // Closing sets the customer query back to every customer.
    w->close();
    settle();
    EXPECT_EQ(dm().Aqcustomer->sql(), "SELECT * from customer");
    EXPECT_TRUE(reported().isEmpty()) << reported().join("\n").toStdString();
}

} // namespace
