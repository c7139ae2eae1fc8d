// The carton ledger (纸箱汇总表): one supplier's posted carton receipts and payments, chosen by
// the supplier's name, with a running balance from its opening balance and the first row of
// the period relabelled "上期结余" (there is no opening row) — against a table worked out by
// hand; its window and its print.
#include "carton_fixture.h"

#include "documents/summary/LedgerWindow.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/report/Report.h"
#include "masterdata/reports/PreviewHook.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/partners/PartnerWindows.h"
#include "purchasing/PurchaseSummaries.h"

#include <QSqlQuery>

namespace {

const documents::Period kMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

class CartonLedgerTest : public fabtest::CartonTest {
protected:
    // A posted payment to a supplier: its carried-forward line and one line of money.
    void addPayment(const QDate& date, double amount, double deduck, const QString& name = "宏达五金") {
        const QString key = QString("P%1").arg(++payments_);
        for (bool carried : {true, false})
            con().exec("INSERT INTO putdetail (intno, mainintno, sphh, spmc, amount, deduck, billdate, billtype, billname, "
                       "customerintno, customername, pass, cancel) VALUES (:p0, :p1, :p2, :p3, :p4, :p5, :p6, '28', '付款单', "
                       "'P01', :p7, 1, 0)",
                       {{"p0", key + (carried ? "a" : "b")}, {"p1", key}, {"p2", carried ? "" : "101"},
                        {"p3", carried ? "上期结转" : "现金"}, {"p4", carried ? 0.0 : amount}, {"p5", carried ? 0.0 : deduck},
                        {"p6", date}, {"p7", name}});
    }
    // Opening balance 500. Before March: a receipt of 200 (700) and a payment of 100 (600). In
    // March: a receipt of 300 on the 1st (900), a receipt of 50 (950) and a payment of 200 less
    // 10 deduction (740) on the 5th; a reversed receipt, another supplier's and an unposted one
    // count nowhere. In April a receipt of 80 (820).
    void plant() {
        postedReceipt({"", 200, 1, 200, "P01", QDate(2026, 2, 20)});
        addPayment(QDate(2026, 2, 25), 100, 0);
        postedReceipt({"", 300, 1, 300, "P01", QDate(2026, 3, 1)});
        postedReceipt({"", 50, 1, 50, "P01", QDate(2026, 3, 5)});
        addPayment(QDate(2026, 3, 5), 200, 10);
        receipts().reverse(postedReceipt({"", 999, 1, 999, "P01", QDate(2026, 3, 8)}));
        postedReceipt({"", 888, 1, 888, "P02", QDate(2026, 3, 8)});
        makeReceipt({"", 777, 1, 777, "P01", QDate(2026, 3, 9)});
        postedReceipt({"", 80, 1, 80, "P01", QDate(2026, 4, 2)});
    }
    // Rows as "date type name item label | sl | amount deduck pay | rest".
    QStringList rows(const documents::Listing& l) {
        QSqlQuery q = con().exec(l.sql, l.params);
        QStringList out;
        auto n = [&](const char* f) { return QString::number(q.value(QString::fromLatin1(f)).toDouble()); };
        while (q.next())
            out << QString("%1 %2 %3 %4 %5 | %6 | %7 %8 %9 | %10")
                       .arg(q.value("billdate").toString(), q.value("billtype").toString(), q.value("billname").toString(),
                            q.value("sphh").toString(), q.value("spmc").toString(), n("sl"), n("amount"), n("deduck"), n("pay"))
                       .arg(n("rest"));
        return out;
    }
    documents::Listing build(const documents::Period& p, const QString& name = "宏达五金") {
        documents::Ledger ledger(con(), purchasing::cartonLedgerSpec());
        return ledger.build({p, name, ledger.openingBalance("P01")});
    }
    int payments_ = 0;
};

TEST_F(CartonLedgerTest, MonthWorkedOutByHand) {
    plant();
    EXPECT_EQ(rows(build(kMarch)), (QStringList{
                                       "2026-03-01 25 纸箱收货单 TY-001 上期结余 | 300 | 300 0 0 | 900",
                                       "2026-03-05 25 纸箱收货单 TY-001 纸箱收货单 | 50 | 50 0 0 | 950",
                                       "2026-03-05 28 付款单 101 现金 | 0 | 200 10 0 | 740",
                                   }));
    // The April receipt counts after the period; the carried-forward lines leave the balance.
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM custtotal1 WHERE billdate='2026-04-02'"), 820);
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM custtotal1 WHERE billdate='2026-03-05' AND spmc='上期结转'"), 950);
    EXPECT_EQ(count("SELECT count(*) FROM custtotal1"), 8);
    EXPECT_EQ(count("SELECT count(*) FROM custtotal1 WHERE amount IN (999, 888, 777)"), 0);
}

TEST_F(CartonLedgerTest, FirstRowOfThePeriodIsRelabelledWhateverItIs) {
    plant();
    // A period that starts with a payment's carried-forward line: relabelled and shown, with the
    // balance before the payment.
    EXPECT_EQ(rows(build({QDate(2026, 2, 25), QDate(2026, 2, 28)})),
              (QStringList{"2026-02-25 28 付款单  上期结余 | 0 | 0 0 0 | 700", "2026-02-25 28 付款单 101 现金 | 0 | 100 0 0 | 600"}));
    // A period without rows shows nothing.
    EXPECT_TRUE(rows(build({QDate(2026, 5, 1), QDate(2026, 5, 31)})).isEmpty());
    // The rows are the name's: renamed, the supplier's earlier receipts are found under the old name only.
    con().execRaw("UPDATE provider SET name='宏达纸品' WHERE id='P01'");
    EXPECT_TRUE(rows(build(kMarch, "宏达纸品")).isEmpty());
    EXPECT_EQ(rows(build(kMarch, " 宏达五金 ")).size(), 3);
}

TEST_F(CartonLedgerTest, ReadsOneSuppliersLinesByIndex) {
    documents::Ledger ledger(con(), purchasing::cartonLedgerSpec());
    documents::ensureScratchTables(con());
    QSqlQuery q = con().exec("EXPLAIN QUERY PLAN " + ledger.buildSql(),
                             {{"p1", QDate(2026, 3, 1)}, {"partner", "宏达五金"}, {"t0_6", "25"}, {"opening", 0.0},
                              {"carried", "上期结转"}, {"r0", "25"}});
    QStringList plan;
    while (q.next()) plan << q.value(3).toString();
    for (const char* index : {"ix_boxindetail_partner", "ix_putdetail_partnername"})
        EXPECT_TRUE(plan.join('\n').contains(QString("USING INDEX %1 ").arg(index))) << index << "\n" << plan.join('\n').toStdString();
}

TEST_F(CartonLedgerTest, WindowShowsThePeriodAndPrintsThePricedLedger) {
    plant();
    purchasing::registerSummaryWindows();
    QStringList texts;
    QString layout;
    masterdata::reports::setPreviewHandler([&](kit::report::Report& r, const QString& caption, QWidget*) {
        EXPECT_EQ(caption, "Tuvaro打印预览");
        r.prepare();
        layout = r.document()->name;
        texts = r.document()->texts(0);
    });
    auto* w = qobject_cast<documents::LedgerWindow*>(app::runOpener("M3P", mainWindow_.get()));
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(w->objectName(), "Tfrpboxtotal");
    EXPECT_EQ(w->windowTitle(), "纸箱汇总表");
    EXPECT_EQ(w->Button1, nullptr);   // no "本月"
    EXPECT_EQ(w->Edit9->text(), "1");
    w->period->setPeriod(kMarch);
    w->Edit9->setText("P01");
    w->refreshClick();
    EXPECT_EQ(w->Edit10->text(), "宏达五金");
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 3);
    EXPECT_TRUE(prompts.records.isEmpty());
    // Accounting off changes nothing: the money stays and the priced layout prints.
    setAccounting(false);
    w->refreshClick();
    auto* grid = w->findChild<kit::ui::DbGrid*>("DBGrid2");
    ASSERT_NE(grid, nullptr);
    for (int c = 0; c < grid->model()->columnCount(); ++c) EXPECT_FALSE(grid->isColumnHidden(c)) << c;
    w->reportClick();
    EXPECT_EQ(layout, "Tfrrprovtotal");
    for (const char* t : {"纸箱汇总表", "汇总日期：", "领料数量", "回收重量", "上期结余", "宏达五金", "740", "总计："})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << ": " << texts.join(' ').toStdString();
    masterdata::reports::setPreviewHandler(nullptr);
    w->close();
}

// A double click on the code box opens the supplier list (caller code 27); its pick writes the
// code box.
TEST_F(CartonLedgerTest, SupplierListPicksIntoTheCodeBox) {
    purchasing::registerSummaryWindows();
    masterdata::partners::registerPartnerWindows();
    auto* w = qobject_cast<documents::LedgerWindow*>(app::runOpener("M3P", mainWindow_.get()));
    ASSERT_NE(w, nullptr);
    settle();
    w->Edit9DblClick();
    settle();
    auto* picker = topLevel<masterdata::MasterList>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(app::state().pickerCaller, 27);
    ASSERT_TRUE(picker->dataset()->locate("id", "P02"));
    picker->select();
    settle();
    EXPECT_EQ(w->Edit9->text(), "P02");
    w->close();
}

} // namespace
