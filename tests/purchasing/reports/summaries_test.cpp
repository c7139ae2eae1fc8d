// The purchase summaries through their window: the journal and grouped runs of a month, their
// totals and prints (the return summary with its own title), and the openers of the menu.
#include "app/Openers.h"
#include "documents/summary/PeriodBoxes.h"
#include "documents/summary/SummaryWindow.h"
#include "fixture.h"
#include "kit/db/Dataset.h"
#include "kit/ui/ScriptedPrompter.h"
#include "purchasing/PurchaseSummaries.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// Tests of the purchase summary windows; totals() may be called only after open() has set the
// window.
class PurchaseSummaryTest : public fabtest::PurchaseReportsTest {
protected:
    // Reads the five total boxes in the fixed order Edit1, Edit4, Edit9, Edit10, Edit11, so each
    // expected list follows that order.
    QStringList totals() {
        QStringList out;
        for (const char* b : {"Edit1", "Edit4", "Edit9", "Edit10", "Edit11"}) out << window->totalBoxes.value(b)->text();
        return out;
    }
    // Keeps the prompts raised during a test, so a test can require that none came.
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(PurchaseSummaryTest, ReceiptSummaryJournalAndGroupedPrints) {
    fabtest::GoldenCase c = load("receipt_summary");
    documents::SummaryWindow* w = open(purchasing::receiptSummary());
    EXPECT_EQ(w->windowTitle(), "采购入库汇总表");
    // Showing runs the journal of the saved period.
    EXPECT_EQ(w->period->MaskEdit1->text(), "2009-03-01");
    // The journal of March has three detail rows.
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 3);
    EXPECT_EQ(totals(), (QStringList{"1700", "20.00", "102.50", "2.00", "10.00"}));
    w->reportClick();
    ASSERT_TRUE(printed);
    EXPECT_EQ(previewCaption, "Tuvaro打印预览");
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "journal.txt")) << c.difference().toStdString();

    w->Button1Click();
    // The grouped run merges the journal's three rows into two and leaves every total as it was.
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 2);
    EXPECT_EQ(totals(), (QStringList{"1700", "20.00", "102.50", "2.00", "10.00"}));
    // With accounting turned off in config, the next print must match the quantity-only golden
    // page model.
    setAccounting(false);
    w->reportClick();
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "grouped_quantity.txt")) << c.difference().toStdString();

    // One supplier and one material.
    w->Edit2->setText("P01");
    w->Edit3->setText("M2");
    w->refreshClick();
    EXPECT_EQ(totals(), (QStringList{"700", "17.50", "52.50", "0.00", "10.00"}));
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(PurchaseSummaryTest, ReturnSummaryPrintsItsTitle) {
    fabtest::GoldenCase c = load("return_summary");
    documents::SummaryWindow* w = open(purchasing::returnSummary());
    EXPECT_EQ(w->windowTitle(), "采购退料汇总表");
    // The totals are filled at once, because showing the window runs the journal of the saved
    // period.
    EXPECT_EQ(totals(), (QStringList{"140", "1.00", "8.00", "0.50", "0.00"}));
    w->reportClick();
    ASSERT_TRUE(printed);
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "journal.txt")) << c.difference().toStdString();
}

TEST_F(PurchaseSummaryTest, MenuItemsOpenTheSummariesAndTheLedger) {
    // The registry is cleared before and after, so openers registered here do not reach other
    // tests.
    app::OpenerRegistry::clear();
    purchasing::registerSummaryWindows();
    struct Case {
        const char* item;
        const char* window;
        const char* caption;
    };
    for (const Case& k : {Case{"M62", "Tfrin_mtotal", "采购入库汇总表"}, Case{"M63", "Tfrin_mbacktotal", "采购退料汇总表"},
                          Case{"M61", "Tfrprovtotal", "供应商汇总帐"}}) {
        QWidget main;
        QPointer<QWidget> w = app::runOpener(k.item, &main);
        ASSERT_TRUE(w) << k.item;
        EXPECT_EQ(w->objectName(), k.window);
        EXPECT_EQ(w->windowTitle(), k.caption);
        // An opened window keeps main disabled until it is closed.
        EXPECT_FALSE(main.isEnabled());
        w->close();
        EXPECT_TRUE(main.isEnabled());
        EXPECT_EQ(app::state().pickerCaller, 0);
    }
    app::OpenerRegistry::clear();
}

} // namespace
