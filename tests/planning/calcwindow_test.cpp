// The calculation results window: opening over an unposted and a posted order, the loss box,
// the warehouse filter, the purchase plan and the four material lists as printed.
#include "planning_fixture.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "planning/CalculationWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using planning::TFrpmaterial;

using fabtest::kOrder;
using fabtest::kOther;

namespace {

// Fixture for the results-window tests. Each test starts with the toy data and with print capture
// on, so print buttons fill `printed` and `captions` instead of reaching a printer.
class CalcWindowTest : public fabtest::PlanningTest {
protected:
    void SetUp() override {
        PlanningTest::SetUp();
        addToys();
        capturePrints();
    }
    // A results window over kOrder as the calculation leaves it, shown without blocking.
    TFrpmaterial* window(bool posted = false) {
        // Chooses between the posted and unposted calculation paths with the same flag that is
        // later passed to the window. This lets a test build either kind of window with one call.
        planning::MaterialCalculation calc(con());
        if (posted) calc.recomputePosted(kOrder);
        else calc.calculate(kOrder);
        openOrder(kOrder);
        auto* w = new TFrpmaterial(dm(), kOrder, posted);
        w->show();
        // Windows are held through QPointer. A window that deletes itself on close leaves a null
        // entry, and deleting null in TearDown does nothing.
        windows << w;
        return w;
    }
    void TearDown() override {
        // Runs before the base TearDown, so the windows are gone before the fixture's own cleanup.
        for (QPointer<QWidget>& w : windows) delete w.data();
        flush();
        PlanningTest::TearDown();
    }
    // Reads one field from the grid's dataset for the row whose materialid1 matches the code. If
    // the code is missing, it records a failure and returns 0 so the test goes on.
    double shown(const char* field, const QString& code) {
        kit::db::Dataset& d = *dm().AQplandetail2;
        // Fetches every row first, so rows not yet loaded are searched too.
        d.fetchAll();
        for (d.first(); !d.eof(); d.next())
            if (d.fieldByName("materialid1").asString() == code) return d.fieldByName(field).asFloat();
        ADD_FAILURE() << "no row " << code.toStdString();
        return 0;
    }
    QList<QPointer<QWidget>> windows;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(CalcWindowTest, UnpostedOrderShowsItsStoredLossAndKeepsTheNewOne) {
    con().execRaw("UPDATE planlist SET ullage=3 WHERE intno='2612J00001'");
    openOrder(kOrder);
    bool looked = false;
    // openMaterialCalculation below shows the window modally and blocks, so every check on the
    // open window runs inside this callback.
    whenModalShows(
        [&](QWidget* w) {
            auto* win = qobject_cast<TFrpmaterial*>(w);
            ASSERT_TRUE(win);
            looked = true;
            EXPECT_EQ(win->windowTitle(), "生产算料单");
            // The picker caller is 31 while the window is up and goes back to 0 once it closes, as
            // checked after the call.
            EXPECT_EQ(app::state().pickerCaller, 31);
            EXPECT_EQ(win->Edit1->text(), "3.0");
            EXPECT_EQ(win->Edit5->text(), kOrder);
            EXPECT_EQ(win->DBGrid1->model()->rowCount(), 4);
            EXPECT_EQ(win->DBGrid1->model()->headerData(6, Qt::Horizontal).toString(), "布产后数量");
            // With a loss of 3, M-01 shows 400 × 1.03 = 412, while quantity0 keeps the bare 400.
            EXPECT_DOUBLE_EQ(shown("quantity", "M-01"), 412);   // 3 % above 400
            EXPECT_DOUBLE_EQ(shown("quantity0", "M-01"), 400);
            win->Edit1->setText("5");
            // ToolButton15 closes the window and stores the typed 5 as the order's ullage.
            QTest::mouseClick(win->ToolButton15, Qt::LeftButton);
        },
        false);
    planning::openMaterialCalculation(dm(), nullptr, kOrder, false);
    flush();
    EXPECT_TRUE(looked);
    EXPECT_DOUBLE_EQ(num("select ullage from planlist where intno='2612J00001'"), 5);
    EXPECT_EQ(app::state().pickerCaller, 0);
    // The rows keep the figures of the last statistics step (what the material issue reads).
    EXPECT_DOUBLE_EQ(num("select quantity from plandetail3 where materialid1='M-01'"), 412);
}

TEST_F(CalcWindowTest, PostedOrderShowsItsRequirementAndKeepsItsLoss) {
    planning::MaterialCalculation(con()).calculate(kOrder);
    con().execRaw("UPDATE planlist SET ullage=3, pass=1 WHERE intno='2612J00001'");
    con().execRaw("UPDATE plandetail SET pass=1 WHERE mainintno='2612J00001'");
    // With directions empty, a rebuild could produce no rows. Four rows in the grid therefore show
    // that the stored rows are read as they stand.
    con().execRaw("DELETE FROM directions");   // the rows are not built again
    openOrder(kOrder);
    whenModalShows(
        [&](QWidget* w) {
            auto* win = qobject_cast<TFrpmaterial*>(w);
            ASSERT_TRUE(win);
            EXPECT_EQ(win->Edit1->text(), "3.0");
            EXPECT_EQ(win->DBGrid1->model()->rowCount(), 4);
            // The stored loss of 3 is shown in the box but not applied to the quantity.
            EXPECT_DOUBLE_EQ(shown("quantity", "M-01"), 400);   // no loss on a posted order
            win->Edit1->setText("7");
            // On a posted order the typed 7 is not written; ullage stays 3.
            win->ToolButton15Click();
        },
        false);
    planning::openMaterialCalculation(dm(), nullptr, kOrder, true);
    flush();
    EXPECT_DOUBLE_EQ(num("select ullage from planlist where intno='2612J00001'"), 3);
}

TEST_F(CalcWindowTest, ClosingByTheCloseBoxKeepsTheStoredLoss) {
    TFrpmaterial* w = window();
    w->Edit1->setText("9");
    // Closing by the close box stores nothing, so the fixture's ullage of 0 remains.
    w->close();
    EXPECT_DOUBLE_EQ(num("select ullage from planlist where intno='2612J00001'"), 0);
}

TEST_F(CalcWindowTest, LossBoxWithoutANumberFailsTheCommandAndTheWindowStays) {
    TFrpmaterial* w = window();
    w->Edit1->setText(".");
    // ToolButton3 (the statistics step) fails on "." with a number-conversion message. An empty
    // box fails the same way and adds a second report.
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    EXPECT_EQ(reported(), QStringList{"'.' 不是有效的数值"});
    w->Edit1->setText("");
    QTest::mouseClick(w->ToolButton15, Qt::LeftButton);
    EXPECT_EQ(reported().size(), 2);
    EXPECT_TRUE(w->isVisible());
    EXPECT_DOUBLE_EQ(num("select ullage from planlist where intno='2612J00001'"), 0);
    // Only digits and "." can be typed; an empty box becomes "0" when left.
    w->Edit1->setFocus();
    // Letters and "-" are dropped as they are typed, so "1a-2.5" ends as "12.5".
    QTest::keyClicks(w->Edit1, "1a-2.5");
    EXPECT_EQ(w->Edit1->text(), "12.5");
    w->Edit1->clear();
    // clear() does not move focus, so a FocusOut event is sent by hand to trigger the empty-to-"0"
    // rule.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->Edit1, &out);
    EXPECT_EQ(w->Edit1->text(), "0");
}

// The box starts as "0.0", but steps write whole numbers. For example, 3.7 steps up to 4, 100
// stays at the top and 0 stays at the bottom.
TEST_F(CalcWindowTest, UpDownStepsWholeNumbersFrom0To100) {
    TFrpmaterial* w = window();
    EXPECT_EQ(w->Edit1->text(), "0.0");
    QTest::mouseClick(w->UpDown1->up(), Qt::LeftButton);
    EXPECT_EQ(w->Edit1->text(), "1");
    w->Edit1->setText("3.7");
    w->UpDown1->stepUp();
    EXPECT_EQ(w->Edit1->text(), "4");
    w->Edit1->setText("100");
    w->UpDown1->stepUp();
    EXPECT_EQ(w->Edit1->text(), "100");
    w->Edit1->setText("0");
    QTest::mouseClick(w->UpDown1->down(), Qt::LeftButton);
    EXPECT_EQ(w->Edit1->text(), "0");
}

TEST_F(CalcWindowTest, WarehouseFilterNarrowsTheGridAndTheLists) {
    TFrpmaterial* w = window();
    QStringList stores;
    // The combo lists the three warehouses and starts empty, which means no filter.
    for (int i = 0; i < w->ComboBox1->count(); ++i) stores << w->ComboBox1->itemText(i);
    EXPECT_EQ(stores, (QStringList{"成品仓", "半成品仓", "五金仓"}));
    EXPECT_EQ(w->ComboBox1->currentText(), "");
    w->ComboBox1->setCurrentText("五金仓");
    // The hardware-store filter with a loss of 10 keeps only M-01, at 400 × 1.10 = 440.
    w->Edit1->setText("10");
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    EXPECT_EQ(fabtest::columnOf(*dm().AQplandetail2, "materialid1"), QStringList{"M-01"});
    EXPECT_DOUBLE_EQ(shown("quantity", "M-01"), 440);
    QTest::mouseClick(w->ToolButton7, Qt::LeftButton);
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 2);
    for (const QString& text : printed) {
        EXPECT_TRUE(text.contains("仓库:五金仓")) << text.toStdString();
        EXPECT_TRUE(text.contains("M-01")) << text.toStdString();
        EXPECT_FALSE(text.contains("M-02")) << text.toStdString();
    }
    EXPECT_TRUE(printed[0].contains("东莞市长安玩具厂库存情况表"));
    EXPECT_TRUE(printed[1].contains("东莞市长安玩具厂生产用料单"));
    // Both prints go through the preview with the same caption.
    EXPECT_EQ(captions, (QStringList{"Tuvaro打印预览", "Tuvaro打印预览"}));
    // A filter that names no warehouse: an empty grid.
    w->ComboBox1->setCurrentText("无此仓库");
    // A filter that matches no warehouse empties the grid rather than showing every row.
    w->ToolButton3Click();
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
}

TEST_F(CalcWindowTest, PurchasePlanOfACoveredOrderPrintsNoRows) {
    // With every stock at 10000, each existing material is covered, so only a row whose material
    // is missing comes out short.
    con().execRaw("UPDATE material SET quantity=10000");
    TFrpmaterial* w = window();
    QTest::mouseClick(w->ToolButton1, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 1);   // only the material that no longer exists is short
    EXPECT_TRUE(printed[0].contains("计划采购量")) << printed[0].toStdString();
    EXPECT_FALSE(printed[0].contains("布产后数量")) << printed[0].toStdString();
    EXPECT_FALSE(printed[0].contains("M-01"));
    // Removing that row leaves nothing short, so the purchase plan shows an empty grid.
    con().execRaw("DELETE FROM plandetail3 WHERE materialid='0000000099'");
    w->ToolButton1->click();
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
    // 统计 shows every row again with the stock after the requirement.
    w->ToolButton3->click();
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 3);
    // M-01's stock after the requirement is 10000 − 400 = 9600.
    EXPECT_DOUBLE_EQ(shown("quantity_s", "M-01"), 9600);
}

TEST_F(CalcWindowTest, TheThreeLayoutsReadBackFromPdf) {
    if (!havePdfText()) GTEST_SKIP() << "pdftotext is not installed";
    TFrpmaterial* w = window();
    struct Case {
        QToolButton* button;
        bool weight;
        QStringList expect;
        QStringList absent;
    };
    // In the stock layout, "after production" is stock minus use. For M-01 that is 150 − 400 =
    // −250; for B-01 it is 500 − 150 = 350.
    const QList<Case> cases = {
        {w->ToolButton7, false,
         {"东莞市长安玩具厂库存情况表", "定货单号:2612J00001", "客户名:王记玩具", "仓库:",
          "编号 名称 规格 用量 用料数量 库存数量 布产后数量 用料重量 数量/斤",
          "M-01 螺丝 M3 2 400 150 -250 20 20", "B-01 手臂 3 150 500 350 0 0"},
         {"算料单号:", "货号:"}},
        {w->ToolButton2, true,
         {"东莞市长安玩具厂生产用料单", "编号 名称 单位 用料重量 库存重量 布产后重量 数量/斤 备注",
          "M-01 螺丝 20 7.5 -12.5 20", "M-02 塑料粒子 1 0.6 -0.4 50"},
         {"用料数量"}},
        {w->ToolButton6, true,
         {"东莞市长安玩具厂生产发料单", "编号 物料名称 规格 用量 需求量 需求重量 实发数量 实发重量 备注",
          "M-01 螺丝 M3 2 400 20"},
         {"库存数量"}},
        {w->ToolButton1, false,
         {"东莞市长安玩具厂采购计划单", "用料数量 库存数量 计划采购量 用料重量", "M-01 螺丝 M3 2 400 150 250 20 20"},
         {"布产后数量", "B-01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect.first().toStdString());
        // CheckBox1 is set for each case before its button is clicked, so each layout prints with
        // its own setting.
        w->CheckBox1->setChecked(c.weight);
        pdfPath = path("list.pdf");
        // Removing the old file keeps a print that did not happen from passing on the previous
        // case's text.
        QFile::remove(pdfPath);
        c.button->click();
        const QString text = fabtest::pdfText(pdfPath);
        QString flat;
        // Each line's words are rejoined with single spaces, so the expectations match whatever
        // column spacing the PDF text has.
        for (const QStringList& words : fabtest::wordLines(text)) flat += words.join(' ') + '\n';
        for (const QString& e : c.expect) EXPECT_TRUE(flat.contains(e)) << e.toStdString() << "\n" << flat.toStdString();
        for (const QString& a : c.absent) EXPECT_FALSE(flat.contains(a)) << a.toStdString();
        // The title band prints the order's first line under its captions.
        EXPECT_TRUE(flat.contains("货号 品名 箱数 数量/箱 数量 单价 备注")) << flat.toStdString();
        EXPECT_TRUE(flat.contains("TY-001 小熊 10 10 100")) << flat.toStdString();
        // The regex allows an optional space after the colon, however the date is spaced.
        EXPECT_TRUE(flat.contains(QRegularExpression("日期: ?2026-12-03"))) << flat.toStdString();
    }
}

} // namespace
