// The outsourcing summaries through their windows: the receipt summary's journal and grouped
// runs of a month worked out by hand, with the processor, material and 规格 (size) filters;
// the mould mode in the grid and the print; the money an operator without permit8 does not
// see; the issue and scrap summaries' quantities; the menu items that open the summaries.
#include "reports_fixture.h"

#include "../common/window_driver.h"
#include "../documents/printed_pdf.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/report/Export.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using fabtest::OutLine;

class OutsourcingSummaryTest : public fabtest::OutsourcingReportsTest, public fabtest::WindowDriver {
protected:
    void SetUp() override {
        OutsourcingReportsTest::SetUp();
        setUpPrints(printed);
        showMainWindow([] { outsourcing::registerOutsourcingSummaries(); });
    }
    void TearDown() override {
        closeMainWindow();
        printsDone();
        OutsourcingReportsTest::TearDown();
    }

    // The receipts of May, as their posts leave them:
    //   05-03 P01 C1 红  30 pieces 1.2 jin, 3 moulds of 10, fee 90 less 5, 20 paid
    //   05-08 P01 C1 蓝  10 pieces 0.3 jin, 1 mould, fee 10          (document 2605W00009)
    //   05-08 P02 C2     20 pieces 1 jin, fee 40 less 2              (document 2605W00002, listed first)
    //   05-12 P01 C1 红   5 pieces 0.2 jin, 1 mould, fee 15
    // and lines that never count: a reversed one, an unposted one, a carried-forward line, one of
    // April.
    void month() {
        outLine({.table = "in_wdetail", .date = "2026-05-03", .code = "C1", .name = "塑料粒子", .spec = "红", .sl = 30, .ss = 1.2,
                 .amount = 90, .deduck = 5, .pay = 20, .sl_j = 10, .js = 3, .sl_s = 25, .dj_n = 3});
        outLine({.table = "in_wdetail", .date = "2026-05-08", .code = "C1", .name = "塑料粒子", .spec = "蓝", .sl = 10, .ss = 0.3,
                 .amount = 10, .sl_j = 10, .js = 1, .dj_n = 1, .document = "2605W00009"});
        outLine({.table = "in_wdetail", .date = "2026-05-08", .processor = "P02", .code = "C2", .name = "螺丝", .sl = 20, .ss = 1,
                 .amount = 40, .deduck = 2, .dj_n = 2, .document = "2605W00002"});
        outLine({.table = "in_wdetail", .date = "2026-05-12", .code = "C1", .name = "塑料粒子", .spec = "红", .sl = 5, .ss = 0.2,
                 .amount = 15, .sl_j = 5, .js = 1, .dj_n = 3});
        outLine({.table = "in_wdetail", .date = "2026-05-10", .code = "C1", .name = "塑料粒子", .sl = 999, .amount = 999, .cancel = true});
        outLine({.table = "in_wdetail", .date = "2026-05-10", .code = "C1", .name = "塑料粒子", .sl = 888, .amount = 888, .pass = false});
        outLine({.table = "in_wdetail", .date = "2026-05-10", .name = "上期结转", .sl = 777, .amount = 777});
        outLine({.table = "in_wdetail", .date = "2026-04-30", .code = "C1", .name = "塑料粒子", .sl = 666, .amount = 666});
    }
    documents::SummaryWindow* openSummary(const char* item) {
        auto* w = openItem<documents::SummaryWindow>(item);
        if (w) activate(w);
        return w;
    }
    QStringList totals(documents::SummaryWindow* w, std::initializer_list<const char*> boxes) {
        QStringList out;
        for (const char* b : boxes) out << w->totalBoxes.value(b)->text();
        return out;
    }
    // The rows shown as "processor date code spec sl".
    QStringList shown() {
        kit::db::Dataset& d = *dm().AQoutdetail;
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << QString("%1 %2 %3 %4 %5")
                       .arg(d.fieldByName("customerintno").asString(), d.fieldByName("billdate").asString().left(10),
                            d.fieldByName("sphh").asString(), d.fieldByName("spec").asString())
                       .arg(d.fieldByName("sl").asFloat());
        return out;
    }
    static QStringList captions(kit::ui::DbGrid* g) {
        QStringList out;
        for (int i = 0; i < g->datasetModel()->columnCount(); ++i) out << g->datasetModel()->column(i).caption;
        return out;
    }
    fabtest::PrintedPdf printed;
};

const std::initializer_list<const char*> kReceiptTotals = {"Edit6", "Edit1", "Edit4", "Edit9", "Edit10", "Edit11"};

TEST_F(OutsourcingSummaryTest, ReceiptJournalGroupedAndFilters) {
    month();
    documents::SummaryWindow* w = openSummary("M99");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "Tfrin_wtotal");
    EXPECT_EQ(w->windowTitle(), "外加工回收汇总表");
    EXPECT_EQ(w->Edit2->objectName(), "Edit2");
    EXPECT_EQ(w->Edit3->objectName(), "Edit3");
    ASSERT_TRUE(w->filterBoxes.value("Edit5"));
    EXPECT_EQ(labelText(w->filterBoxes.value("Edit5")), "规格型号");
    // Showing runs the journal: the period's lines by date, one date's lines by document number.
    EXPECT_EQ(totals(w, kReceiptTotals), (QStringList{"5", "65", "2.70", "155.00", "7.00", "20.00"}));
    EXPECT_EQ(shown(), (QStringList{"P01 2026-05-03 C1 红 30", "P02 2026-05-08 C2  20", "P01 2026-05-08 C1 蓝 10",
                                    "P01 2026-05-12 C1 红 5"}));
    // The 规格 (size) filter, then the processor and the material.
    w->filterBoxes.value("Edit5")->setText(" 红 ");
    w->refreshClick();
    EXPECT_EQ(totals(w, kReceiptTotals), (QStringList{"4", "35", "1.40", "105.00", "5.00", "20.00"}));
    EXPECT_EQ(shown(), (QStringList{"P01 2026-05-03 C1 红 30", "P01 2026-05-12 C1 红 5"}));
    w->filterBoxes.value("Edit5")->clear();
    w->Edit2->setText("P01");
    w->Edit3->setText("C1");
    // Grouped: one row per material and 规格 (size); the totals of the same filter.
    w->Button1Click();
    EXPECT_EQ(totals(w, kReceiptTotals), (QStringList{"5", "45", "1.70", "115.00", "5.00", "20.00"}));
    EXPECT_EQ(shown(), (QStringList{"  C1 红 35", "  C1 蓝 10"}));
    EXPECT_EQ(num("SELECT js FROM custtotal WHERE spec='红'"), 4);
    EXPECT_EQ(num("SELECT amount FROM custtotal WHERE spec='红'"), 105);
    // A filter that matches nothing.
    w->Edit2->setText("P09");
    w->refreshClick();
    EXPECT_EQ(totals(w, kReceiptTotals), (QStringList{"0", "0", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 0);
}

TEST_F(OutsourcingSummaryTest, MouldModeInTheGridAndThePrint) {
    month();
    documents::SummaryWindow* w = openSummary("M99");
    ASSERT_TRUE(w && w->checkBox);
    EXPECT_EQ(w->checkBox->objectName(), "CheckBox1");
    EXPECT_EQ(w->checkBox->text(), "自动机回收");
    EXPECT_FALSE(w->checkBox->isChecked());
    EXPECT_EQ(captions(w->grid), (QStringList{"外加工厂号", "外加工厂名", "日期", "编号", "名称", "单位", "数量", "重量", "数量/斤",
                                              "单价", "金额", "扣除金额", "付款金额", "规格型号", "备注"}));
    w->reportClick();
    if (fabtest::PrintedPdf::available()) {
        const QString page = printed.last();
        for (const char* text : {"外加工回收统计单", "汇总日期从2026-05-01到2026-05-31", "加工厂名 日期 编号 名称 单位 数量 重量 单价 金额 扣除 付款 备注",
                                 "合计： 65 3 155.00 7.00 20.00"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    }
    w->checkBox->setChecked(true);
    EXPECT_EQ(captions(w->grid), (QStringList{"外加工厂号", "外加工厂名", "日期", "编号", "名称", "单位", "数量", "重量", "模数/斤", "模数",
                                              "数量/模", "元/模", "金额", "扣除金额", "付款金额", "规格型号", "备注"}));
    w->reportClick();
    ASSERT_EQ(printed.captions, (QStringList{"Tuvaro打印预览", "Tuvaro打印预览"}));
    if (fabtest::PrintedPdf::available()) {
        const QString page = printed.last();
        for (const char* text : {"加工厂名 日期 编号 名称 单位 模数 重量 元/模 金额 扣除 付款 备注", "2026-05-03 C1 塑料粒子 个 3 1.20 3.00 90.00",
                                 "合计： 5 3 155.00 7.00 20.00"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    }
}

// An operator without permit8 sees no money in the receipt summary: neither the grid columns,
// the money total boxes with their labels, nor the print.
TEST_F(OutsourcingSummaryTest, NoMoneyForAnOperatorWithoutPermit8) {
    month();
    con().execRaw("INSERT INTO opcrl (bh, xm, pw, rh, permit8) VALUES ('101', '王芳', '', 'B', 0)");
    loginAs("101", "王芳");
    documents::SummaryWindow* w = openSummary("M99");
    ASSERT_TRUE(w);
    EXPECT_EQ(captions(w->grid),
              (QStringList{"外加工厂号", "外加工厂名", "日期", "编号", "名称", "单位", "数量", "重量", "数量/斤", "规格型号", "备注"}));
    w->checkBox->setChecked(true);
    EXPECT_EQ(captions(w->grid), (QStringList{"外加工厂号", "外加工厂名", "日期", "编号", "名称", "单位", "数量", "重量", "模数/斤", "模数",
                                              "数量/模", "规格型号", "备注"}));
    for (const char* box : {"Edit9", "Edit10", "Edit11"}) {
        EXPECT_FALSE(w->totalBoxes.value(box)->isVisible()) << box;
        EXPECT_EQ(labelText(w->totalBoxes.value(box)), "<hidden>") << box;
    }
    EXPECT_TRUE(w->totalBoxes.value("Edit6")->isVisible());
    w->reportClick();
    if (fabtest::PrintedPdf::available()) {
        const QString page = printed.last();
        EXPECT_TRUE(page.contains("加工厂名 日期 编号 名称 单位 模数 数量/斤 重量 备注")) << page.toStdString();
        EXPECT_FALSE(page.contains("155.00")) << page.toStdString();
        EXPECT_TRUE(page.contains("合计： 5 3\n")) << page.toStdString();
    }
}

// The issue and scrap summaries: quantities only, their own 规格 (size) box Edit1 (the
// quantity total then in Edit5), the scrap's weight per jin, always the quantity print.
TEST_F(OutsourcingSummaryTest, IssueAndScrapSummariesShowQuantities) {
    outLine({.table = "out_wdetail", .date = "2026-05-03", .code = "C1", .name = "塑料粒子", .spec = "红", .sl = 50, .ss = 2, .amount = 25});
    outLine({.table = "out_wdetail", .date = "2026-05-04", .code = "C1", .name = "塑料粒子", .spec = "蓝", .sl = 20, .ss = 1});
    outLine({.table = "bh_wdetail", .date = "2026-05-09", .code = "C1", .name = "塑料粒子", .spec = "红", .sl = 5, .ss = 0.2});
    struct Case {
        const char* item;
        const char* window;
        const char* caption;
        const char* perJin;
        QStringList totals;
        const char* title;
    };
    for (const Case& c : {Case{"M98", "Tfrout_wtotal", "外加工领料汇总表", "数量/斤", {"70", "3.00"}, "外加工领料统计单"},
                          Case{"M9A", "Tfrbh_wtotal", "外加工报废汇总表", "重量/斤", {"5", "0.20"}, "外加工报废统计单"}}) {
        documents::SummaryWindow* w = openSummary(c.item);
        ASSERT_TRUE(w) << c.item;
        EXPECT_EQ(w->objectName(), c.window);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_FALSE(w->checkBox);
        EXPECT_EQ(w->totalBoxes.keys().size(), 2);
        EXPECT_EQ(totals(w, {"Edit5", "Edit4"}), c.totals) << c.item;
        EXPECT_EQ(captions(w->grid), (QStringList{"外加工厂号", "外加工厂名", "日期", "编号", "名称", "单位", "数量", "重量", c.perJin,
                                                  "规格型号", "备注"}));
        ASSERT_TRUE(w->filterBoxes.value("Edit1"));
        w->filterBoxes.value("Edit1")->setText("红");
        w->Button1Click();
        EXPECT_EQ(dm().AQoutdetail->recordCount(), 1) << c.item;
        w->reportClick();
        if (fabtest::PrintedPdf::available()) {
            const QString page = printed.last();
            EXPECT_TRUE(page.contains(QString::fromUtf8(c.title))) << page.toStdString();
            EXPECT_TRUE(page.contains("加工厂名 日期 编号 名称 单位 数量 数量/斤 重量 备注")) << page.toStdString();
        }
        w->close();
        settle();
        EXPECT_TRUE(mainWindow_->isEnabled());
        EXPECT_EQ(dm().AQoutlist->sql(), QString("SELECT * from %1").arg(c.window == QString("Tfrout_wtotal") ? "out_wlist" : "bh_wlist"));
    }
}

// Enter in a filter box runs the journal; from the processor box the focus goes on to the
// material box, the material and 规格 (size) boxes keep it. In each of the three summaries.
TEST_F(OutsourcingSummaryTest, EnterInTheFiltersRunsTheJournal) {
    for (const char* table : {"out_wdetail", "in_wdetail", "bh_wdetail"}) {
        outLine({.table = table, .date = "2026-05-03", .code = "C1", .name = "塑料粒子", .spec = "红", .sl = 10});
        outLine({.table = table, .date = "2026-05-04", .code = "C1", .name = "塑料粒子", .spec = "蓝", .sl = 20});
        outLine({.table = table, .date = "2026-05-05", .code = "C2", .name = "螺丝", .spec = "红", .sl = 30});
        outLine({.table = table, .date = "2026-05-06", .processor = "P02", .code = "C2", .name = "螺丝", .spec = "红", .sl = 40});
    }
    struct Case {
        const char* item;
        const char* specBox;
        const char* quantityBox;
    };
    for (const Case& c : {Case{"M98", "Edit1", "Edit5"}, Case{"M99", "Edit5", "Edit1"}, Case{"M9A", "Edit1", "Edit5"}}) {
        SCOPED_TRACE(c.item);
        documents::SummaryWindow* w = openSummary(c.item);
        ASSERT_TRUE(w);
        QLineEdit* spec = w->filterBoxes.value(c.specBox);
        ASSERT_TRUE(spec);
        QLineEdit* quantity = w->totalBoxes.value(c.quantityBox);
        ASSERT_TRUE(quantity);
        EXPECT_EQ(quantity->text(), "100");
        struct Step {
            QLineEdit* box;
            const char* text;
            const char* total;
            QWidget* focus;
        };
        for (const Step& s : {Step{w->Edit2, "P01", "60", w->Edit3}, Step{w->Edit3, "C1", "30", w->Edit3}, Step{spec, "红", "10", spec}}) {
            s.box->setFocus();
            s.box->setText(QString::fromUtf8(s.text));
            QTest::keyClick(s.box, Qt::Key_Return);
            EXPECT_EQ(quantity->text(), s.total) << s.text;
            EXPECT_EQ(QApplication::focusWidget(), s.focus) << s.text;
        }
        w->close();
        settle();
    }
}

} // namespace
