// The supplier ledger over purchase receipts, purchase returns and payments: the figures of a
// month worked out by hand, the opening row's place, the rows left out, and its prints.
#include "documents/summary/LedgerWindow.h"
#include "documents/summary/PeriodBoxes.h"
#include "fixture.h"
#include "kit/db/Dataset.h"
#include "kit/ui/ScriptedPrompter.h"
#include "purchasing/PurchaseSummaries.h"

#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>

namespace {

const documents::Period kMarch{QDate(2009, 3, 1), QDate(2009, 3, 31)};

class SupplierLedgerTest : public fabtest::PurchaseReportsTest {
protected:
    // Rows as "date type item | sl ss sl_j js | amount deduck pay | rest".
    static QStringList rows(kit::db::Connection& c, const documents::Listing& l) {
        QSqlQuery q = c.exec(l.sql, l.params);
        QStringList out;
        auto n = [&](const char* f) { return QString::number(q.value(QString::fromLatin1(f)).toDouble()); };
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 | %5 %6 %7 %8 | %9 %10 %11 | %12")
                       .arg(q.value("billdate").toString(), q.value("billtype").toString(), q.value("sphh").toString(),
                            q.value("spmc").toString(), n("sl"), n("ss"), n("sl_j"), n("js"), n("amount"))
                       .arg(n("deduck"), n("pay"), n("rest"));
        return out;
    }
    documents::LedgerWindow* openWindow() {
        auto* w = new documents::LedgerWindow(dm(), purchasing::supplierLedger());
        window = w;
        w->show();
        w->period->setPeriod(kMarch);
        w->Edit9->setText("P01");
        return w;
    }
    void TearDown() override {
        if (window) window->close();
        PurchaseReportsTest::TearDown();
    }
    QPointer<documents::LedgerWindow> window;
    kit::ui::ScriptedPrompter prompts;
};

// Opening balance 1000; before March a receipt of 500 with a payment of 100 (1400) and a payment
// of 300 (1100). In March: the opening row 1100; a receipt of 200 less 10 deduction (1290); on
// the 5th a receipt of 60 (1350), a return of 100 (1250) and a payment of 500 with 5 deduction
// (745), the payment's carried-forward line changing nothing and shown nowhere.
TEST_F(SupplierLedgerTest, MonthWorkedOutByHand) {
    load("supplier_ledger");
    documents::Ledger ledger(con(), purchasing::supplierLedgerSpec());
    const auto opening = ledger.openingBalance("P01");
    ASSERT_TRUE(opening);
    EXPECT_EQ(*opening, 1000);
    const documents::Listing l = ledger.build({kMarch, "P01", opening});
    EXPECT_EQ(rows(con(), l), (QStringList{
                                  "2009-03-01   上期结余 | 0 0 0 0 | 0 0 0 | 1100",
                                  "2009-03-01 03 M2 塑料粒子 | 50 0 0 0 | 200 10 0 | 1290",
                                  "2009-03-05 03 M3 纸箱 | 6 0 0 0 | 60 0 0 | 1350",
                                  "2009-03-05 07 M1 螺丝 | 0 0 20 2 | 100 0 0 | 1250",
                                  "2009-03-05 28 101 现金 | 0 0 0 0 | 0 5 500 | 745",
                              }));
    // The April receipt counts after the period; the other supplier's and the reversed and
    // unposted lines are nowhere.
    EXPECT_DOUBLE_EQ(num("SELECT rest FROM custtotal1 WHERE billdate='2009-04-02'"), 1744);
    EXPECT_EQ(num("SELECT count(*) FROM custtotal1"), 10);
    EXPECT_EQ(num("SELECT count(*) FROM custtotal1 WHERE amount IN (9999, 70, 888)"), 0);
}

TEST_F(SupplierLedgerTest, ReadsOneSuppliersLinesByIndex) {
    documents::Ledger ledger(con(), purchasing::supplierLedgerSpec());
    documents::ensureScratchTables(con());
    QSqlQuery q = con().exec("EXPLAIN QUERY PLAN " + ledger.buildSql(),
                             {{"p1", QDate(2009, 3, 1)}, {"partner", "P01"}, {"openrow", ""}, {"m0", "07"}, {"m1", "28"},
                              {"opening", 0.0}, {"carried", ""}, {"r0", "03"}});
    QStringList plan;
    while (q.next()) plan << q.value(3).toString();
    for (const char* index : {"ix_in_mdetail_partner", "ix_in_mbackdetail_partner", "ix_putdetail_partner"})
        EXPECT_TRUE(plan.join('\n').contains(QString("USING INDEX %1 ").arg(index))) << index << "\n" << plan.join('\n').toStdString();
}

TEST_F(SupplierLedgerTest, OpeningRowAndEmptyPeriods) {
    load("supplier_ledger");
    documents::Ledger ledger(con(), purchasing::supplierLedgerSpec());
    // A period starting after everything: the opening row carries the whole balance.
    EXPECT_EQ(rows(con(), ledger.build({{QDate(2009, 5, 1), QDate(2009, 5, 31)}, "P01", 1000.0})),
              (QStringList{"2009-05-01   上期结余 | 0 0 0 0 | 0 0 0 | 1744"}));
    // A period starting on the day of a payment: the opening row files before that day's rows.
    const QStringList fifth = rows(con(), ledger.build({{QDate(2009, 3, 5), QDate(2009, 3, 5)}, "P01", 1000.0}));
    ASSERT_EQ(fifth.size(), 4);
    EXPECT_EQ(fifth.first(), "2009-03-05   上期结余 | 0 0 0 0 | 0 0 0 | 1290");
    // Start after end: nothing shown.
    EXPECT_TRUE(rows(con(), ledger.build({{QDate(2009, 3, 31), QDate(2009, 3, 1)}, "P01", 1000.0})).isEmpty());
}

TEST_F(SupplierLedgerTest, WindowShowsTheRowsAndPrintsBothLayouts) {
    fabtest::GoldenCase c = load("supplier_ledger");
    documents::LedgerWindow* w = openWindow();
    EXPECT_EQ(w->windowTitle(), "供应商汇总帐");
    w->refreshClick();
    EXPECT_EQ(w->Edit10->text(), "宏达塑胶有限公司");
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 5);
    EXPECT_TRUE(prompts.records.isEmpty());

    w->reportClick();
    ASSERT_TRUE(printed);
    EXPECT_EQ(previewCaption, "Tuvaro打印预览");
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "priced.txt")) << c.difference().toStdString();
    setAccounting(false);
    w->reportClick();
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "quantity.txt")) << c.difference().toStdString();
}

TEST_F(SupplierLedgerTest, UnknownSupplierIsToldTwiceAndTheLedgerStartsFromZero) {
    load("supplier_ledger");
    documents::LedgerWindow* w = openWindow();
    w->Edit9->setText("P0");
    w->refreshClick();
    EXPECT_EQ(prompts.texts(), (QStringList{"查无此供应商号！", "查无此供应商号！"}));
    ASSERT_EQ(dm().AQoutdetail->recordCount(), 1);
    EXPECT_EQ(dm().AQoutdetail->fieldByName("spmc").asString(), "上期结余");
    EXPECT_EQ(dm().AQoutdetail->fieldByName("rest").asFloat(), 0);
}

// An empty ledger prints sums of 0.00 and no closing balance; a long one repeats its headers on
// every page, numbers every footer and prints the sums once, after the last row.
TEST_F(SupplierLedgerTest, EmptyAndLongLedgerPrints) {
    load("supplier_ledger");
    documents::LedgerWindow* w = openWindow();
    w->period->setPeriod({QDate(2009, 3, 31), QDate(2009, 3, 1)});
    w->reportClick();
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->pageCount(), 1);
    QStringList texts = printed->texts(0);
    const int total = int(texts.indexOf("总计："));
    ASSERT_GE(total, 0);
    EXPECT_EQ(texts.mid(total + 1, 8), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", ""}));

    for (int i = 1; i <= 70; ++i)
        addLine({.date = "2009-03-20", .sphh = QString("N%1").arg(i, 3, 10, QChar('0')), .spmc = "螺母", .sl = 1, .amount = 1});
    w->period->setPeriod(kMarch);
    w->reportClick();
    ASSERT_GE(printed->pageCount(), 2);
    for (int p = 0; p < printed->pageCount(); ++p) {
        texts = printed->texts(p);
        EXPECT_TRUE(texts.contains("供应商流水帐")) << p;
        EXPECT_TRUE(texts.contains("累计结余")) << p;
        EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{"第", QString::number(p + 1), "页"})) << p;
        EXPECT_EQ(texts.contains("总计："), p == printed->pageCount() - 1) << p;
    }
    texts = printed->texts(printed->pageCount() - 1);
    EXPECT_EQ(texts.mid(int(texts.indexOf("总计：")) + 1, 8),
              (QStringList{"126.00", "0.00", "20.00", "2.00", "430.00", "15.00", "500.00", "815.00"}));
}

} // namespace
