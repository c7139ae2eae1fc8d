// The four floor summaries through their window: the journal and grouped runs of a month with
// hand-worked totals, the filters, the prints on Tfrrout_mtotal with each member's title, nothing
// hidden for an operator without money rights, and the menu items that open them.
#include "fixture.h"

#include "documents/summary/PeriodBoxes.h"
#include "documents/summary/SummaryWindow.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "production/FloorSummaries.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// Each test works through the window the base fixture keeps in window; totals and rows read that
// window's boxes and the AQoutdetail dataset as they stand after the last refresh.
class FloorSummaryTest : public fabtest::FloorReportsTest {
protected:
    // Quantity box Edit9 and weight box Edit11, as the window formats them with two decimals;
    // Edit10 is left out because the issue summary hides it.
    QStringList totals() { return {window->totalBoxes.value("Edit9")->text(), window->totalBoxes.value("Edit11")->text()}; }
    // Walks AQoutdetail from the first record to eof and gives one string per record, the named
    // columns joined by '|'; the dataset's cursor is left at the end.
    QStringList rows(const QStringList& columns) {
        QStringList out;
        kit::db::Dataset& ds = *dm().AQoutdetail;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& c : columns) cells << ds.fieldByName(c).asString();
            out << cells.join('|');
        }
        return out;
    }
    // Finds an input box's caption by searching every QLabel of its top-level window for the one
    // whose buddy is that box; an empty string when no label points at it.
    static QString labelOf(QWidget* box) {
        for (QLabel* l : box->window()->findChildren<QLabel*>())
            if (l->buddy() == box) return l->text();
        return QString();
    }
    // The tests check that its records stay empty, so no message was raised by a refresh or a
    // print.
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(FloorSummaryTest, IssueSummaryJournalGroupedFiltersAndPrints) {
    // Loads the floor_summary rows and reopens the company table before the window is opened.
    fabtest::GoldenCase c = floorCase("floor_summary");
    documents::SummaryWindow* w = open(production::issueSummary());
    EXPECT_EQ(w->windowTitle(), "生产领料汇总表");
    // March's posted, not reversed lines: 500 + 1000 + 200 + 40 pieces, 12.5 + 2.5 + 5 + 1 jin.
    EXPECT_EQ(totals(), (QStringList{"1740.00", "21.00"}));
    EXPECT_FALSE(w->totalBoxes.value("Edit10")->isVisible());
    EXPECT_EQ(rows({"billdate", "customerintno", "sphh", "sl"}),
              (QStringList{"2009-03-02|B01|C1|500", "2009-03-09|B02|C2|1000", "2009-03-20|B01|C1|200", "2009-03-20|B02|C1|40"}));
    EXPECT_EQ(dm().AQtotallist->fieldByName("rest").asFloat(), 0);
    // printed is the caught report that stands in place of the preview; its page model is compared
    // with the case's journal file.
    w->reportClick();
    ASSERT_TRUE(printed);
    EXPECT_EQ(previewCaption, "Tuvaro打印预览");
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "journal.txt")) << c.difference().toStdString();

    // One row per material, name and unit: the other name of 0000000001 is a row of its own.
    w->Button1Click();
    // Grouped by material, name and unit: C1 塑料粒子 is 500 + 200 = 700 pieces and 12.5 + 5 = 17.5,
    // while the 40 under the name 粒子 stays apart; the sums still come to 700 + 40 + 1000 = 1740
    // and 17.5 + 1 + 2.5 = 21.
    EXPECT_EQ(rows({"spintno", "sphh", "spmc", "unit", "sl", "ss"}),
              (QStringList{"0000000001|C1|塑料粒子|公斤|700|17.5", "0000000001|C1|粒子|公斤|40|1",
                           "0000000002|C2|螺丝|个|1000|2.5"}));
    EXPECT_EQ(totals(), (QStringList{"1740.00", "21.00"}));
    w->reportClick();
    EXPECT_TRUE(c.matches(fabtest::pageModelText(*printed), "grouped.txt")) << c.difference().toStdString();

    // Workshop B01 alone: 500 + 200 = 700 pieces and 12.5 + 5 = 17.5.
    w->Edit2->setText("B01");
    w->refreshClick();
    EXPECT_EQ(totals(), (QStringList{"700.00", "17.50"}));
    w->Edit2->clear();
    // Edit2 was cleared first, so only the material filter applies: C2's single line, 1000 and
    // 2.5.
    w->Edit3->setText("C2");
    w->refreshClick();
    EXPECT_EQ(totals(), (QStringList{"1000.00", "2.50"}));
    EXPECT_TRUE(prompts.records.isEmpty());
}

// The four members: their windows, line tables and print titles; an operator without money
// rights sees every column.
TEST_F(FloorSummaryTest, MembersAndTheirTitles) {
    floorCase("floor_summary");
    con().execRaw("INSERT INTO opcrl (bh, xm, permit8) VALUES ('101', '张三', 0)");
    loginAs("101", "张三");
    struct Case {
        // A pointer to the member's factory, called once per case so each window gets its own
        // member.
        documents::SummaryMember (*member)();
        const char* window;
        const char* caption;
        const char* table;
        const char* title;
    };
    for (const Case& k : {Case{&production::issueSummary, "Tfrout_mtotal", "生产领料汇总表", "out_mdetail", "生产领料统计单"},
                          Case{&production::returnSummary, "Tfrout_mbacktotal", "生产退料汇总表", "out_mbackdetail", "生产退料统计单"},
                          Case{&production::semiFinishedInSummary, "Tfrin_btotal", "半成品入库汇总表", "in_bdetail", "半成品入库统计单"},
                          Case{&production::semiFinishedScrapSummary, "Tfrbh_btotal", "半成品报废汇总表", "bh_bdetail", "半成品报废统计单"}}) {
        SCOPED_TRACE(k.window);
        documents::SummaryWindow* w = open(k.member());
        EXPECT_EQ(w->objectName(), k.window);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(k.caption));
        EXPECT_EQ(w->member().spec.lineTable, k.table);
        EXPECT_EQ(w->grid->objectName(), "DBGrid2");
        // The same ten grid columns for every member, with the operator logged in above.
        EXPECT_EQ(w->grid->model()->columnCount(), 10);
        EXPECT_EQ(labelOf(w->Edit2), "车间编号");
        EXPECT_EQ(labelOf(w->Edit3), "材料号");
        w->reportClick();
        ASSERT_TRUE(printed);
        const kit::report::Item* title = printed->find(0, "QRLabel15");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text, QString::fromUtf8(k.title));
        EXPECT_EQ(printed->find(0, "QRLabel17")->text, "汇总日期从2009-03-01到2009-03-31");
        w->close();
    }
}

// Every menu code must be registered and must open its window under a throwaway parent; pairs such
// as M35 and M39 open the same window class.
TEST_F(FloorSummaryTest, MenuItemsOpenTheFloorWindows) {
    struct Case {
        const char* item;
        const char* window;
    };
    for (const Case& k : {Case{"M65", "Tfrout_mtotal"}, Case{"M66", "Tfrout_mbacktotal"}, Case{"M67", "Tfrin_btotal"},
                          Case{"M68", "Tfrbh_btotal"}, Case{"M6C", "Tfrcustotalb"}, Case{"M35", "Tfrout_mlist"},
                          Case{"M39", "Tfrout_mlist"}, Case{"M36", "Tfrout_mbacklist"}, Case{"M3A", "Tfrout_mbacklist"},
                          Case{"M37", "Tfrin_blist"}, Case{"M3B", "Tfrin_blist"}, Case{"M38", "Tfrbh_blist"}, Case{"M3C", "Tfrbh_blist"}}) {
        SCOPED_TRACE(k.item);
        EXPECT_TRUE(app::OpenerRegistry::available(k.item));
        QWidget* main = new QWidget;
        main->setAttribute(Qt::WA_DeleteOnClose);
        QWidget* w = app::runOpener(k.item, main);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), k.window);
        w->close();
        // The events queued by closing the window are handled before main, which deletes itself on
        // close, is closed.
        QCoreApplication::processEvents();
        main->close();
    }
}

} // namespace
