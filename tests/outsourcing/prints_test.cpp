// The outsourcing prints read back from their PDF files: the issue and the scrap on the
// production-floor layout (the issue relabels its weight column), the receipt on the priced
// purchase layout and its quantity-only twin, in pieces and with the mould captions, and the
// processor stock.
#include "outsourcing_windows.h"

#include "kit/db/Dataset.h"
#include "production/WipWindows.h"

#include <QPushButton>

using documents::DocumentService;
using documents::EntryForm;
using documents::PostedViewer;
using fabtest::OutsourcingWindowTest;

namespace {

// Prints are read back by running pdftotext on the exported PDF, so each test needs that tool and
// the company row as the base SetUp left it.
class OutsourcingPrintTest : public OutsourcingWindowTest {
protected:
    void SetUp() override {
        OutsourcingWindowTest::SetUp();
        // Without pdftotext every printedText call would give "<failed>", so the whole test is
        // skipped instead.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
        // Reopening the company dataset rereads the row, so the name written by the base SetUp
        // reaches the print headers, as in "星光玩具厂外加工领料单".
        dm().ATcompany->close();
        dm().ATcompany->open();
    }
    // Whether every word is in the text (failures name the missing ones).
    static ::testing::AssertionResult holds(const QString& text, const QStringList& words) {
        // All absent words are gathered, so one failure names every missing word and shows the
        // whole text.
        QStringList missing;
        for (const QString& w : words)
            if (!text.contains(w)) missing << w;
        if (missing.isEmpty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "missing " << missing.join(", ").toStdString() << " in\n" << text.toStdString();
    }
};

TEST_F(OutsourcingPrintTest, IssueAndScrapOnTheFloorLayout) {
    const QStringList issue = postedIssue({{"C1", {{"ss", 2.5}, {"sl_s", 40}}}, {"C2", {{"sl", 40}}}});
    // postedIssue gives issue-line numbers; the document key is that line's mainintno.
    const QString issueKey = str("SELECT mainintno FROM out_wdetail WHERE intno=:p1", {{"p1", issue[0]}});
    PostedViewer* v = openPosted("M91", issueKey);
    ASSERT_NE(v, nullptr);
    v->tool("ToolButton5")->click();
    settle();
    // The preview handler appends each printed layout's name, so exactly one print went through
    // the issue layout.
    ASSERT_EQ(layouts, QStringList{"Tfrrout_mdetail"});
    QString text = printedText();
    EXPECT_TRUE(holds(text, {"星光玩具厂外加工领料单", "加工厂名: 宏达加工厂", "电话: 0769-555", "仓库名称: 五金仓", "单号: " + issueKey,
                             "共 1 页", "材料编号 材料名称 规格型号 单位 数量 重量 数量/斤 备注", "C1 塑料粒子 S 个 100 2.5 40",
                             "C2 螺丝 S 个 40", "合计数量: 140", "合计重量: 2.5", "附加说明: 外发", "制表人: 管理员"}));
    // The issue relabels its weight column, so the layout's own caption must not survive.
    EXPECT_FALSE(text.contains("重量(斤)"));
    // Closing the issue viewer lets openPosted find the scrap's viewer as the only top-level one.
    deleteOpenWindows(mainWindow_.get());

    // The scrap keeps the layout's "重量(斤)"; its lines name the issue line they settle.
    DocumentService sc(con(), outsourcing::scraps(), op());
    // An empty code with a serial enters the line through the issue line, so the scrap line takes
    // C1 from it.
    const QString scrap = makeDocument(sc, {{"", {{"sl", 30}, {"remark", "破损"}}, issue[0]}}, boxes());
    post(sc, scrap, boxes());
    v = openPosted("M93", scrap);
    ASSERT_NE(v, nullptr);
    v->tool("ToolButton5")->click();
    settle();
    text = printedText();
    EXPECT_TRUE(holds(text, {"星光玩具厂外加工报废单", "加工厂名: 宏达加工厂", "仓库名称: 半成品仓", "重量(斤) 数量/斤",
                             "C1 塑料粒子 S 个 30 40 破损", "合计数量: 30"}));
}

// The receipt from its entry form: priced with accounting on, in moulds while the check box is
// ticked; quantity-only with accounting off.
TEST_F(OutsourcingPrintTest, ReceiptInPiecesAndInMoulds) {
    DocumentService s(con(), outsourcing::receipts(), op());
    // M1 at 2 jin is 2 × 5 moulds = 10 moulds, 80 pieces, 10 × .3 = 3; C2 100 × .02 = 2; the total
    // is 5, and the balance is 500 + 5 − 1 − 2 = 502.
    const QString key = makeDocument(s, {{"M1", {{"ss", 2}, {"deduck", 1}}}, {"C2", {{"sl", 100}, {"dj_n", 0.02}, {"pay", 2}}}}, boxes());
    PostedViewer* v = nullptr;
    post(s, key, boxes());
    v = openPosted("M92", key);
    ASSERT_NE(v, nullptr);
    v->tool("ToolButton5")->click();
    settle();
    QString text = printedText();
    EXPECT_TRUE(holds(text, {"星光玩具厂外加工回收单", "加工厂名:宏达加工厂", "仓库名称:半成品仓", "数量 重量 数量/斤 单价 金额 备注",
                             "M1 自动机件 S 个 80 2 5 .3 3", "C2 螺丝 S 个 100 .02 2", "上期结余:500", "合计数量:180",
                             "合计重量:2", "合计金额:5", "扣除:1", "付款:2", "结余:502"}));
    EXPECT_FALSE(text.contains("模数"));

    // Ticking the box prints M1 in moulds, 80 / 8 = 10, and the captions switch to 模数.
    v->check("CheckBox1")->setChecked(true);
    v->tool("ToolButton5")->click();
    settle();
    text = printedText();
    EXPECT_TRUE(holds(text, {"模数 重量 模数/斤 元/模 金额", "M1 自动机件 S 个 10 2 5 .3 3", "C2 螺丝 S 个 .02 2", "合计模数10"}));
    EXPECT_FALSE(text.contains("合计数量"));

    // With accounting off, the next print takes the quantity-only layout, with no price, amount or
    // balance.
    con().execRaw("UPDATE config SET zwbj=0");
    v->tool("ToolButton5")->click();
    settle();
    text = printedText();
    EXPECT_EQ(layouts.last(), "Tfrrin_mdetail2");
    EXPECT_TRUE(holds(text, {"星光玩具厂外加工回收单", "模数 重量(斤) 模数/斤 备注", "M1 自动机件 S 个 10 2 5", "合计模数10"}));
    EXPECT_FALSE(text.contains("元/模"));
    EXPECT_FALSE(text.contains("结余"));
    // All three prints pass through the same preview caption.
    EXPECT_EQ(previews, (QStringList{"Tuvaro打印预览", "Tuvaro打印预览", "Tuvaro打印预览"}));
}

TEST_F(OutsourcingPrintTest, ProcessorStock) {
    // C1's 2.5 jin at 40 pieces per jin gives the 100 issued; with C2's 40 the total is 140.
    postedIssue({{"C1", {{"ss", 2.5}, {"sl_s", 40}}}, {"C2", {{"sl", 40}}}});
    postedIssue({{"C1", {{"sl", 7}}}}, "P02");
    // The processor's remark is printed as the "备注" line.
    con().execRaw("UPDATE provider SET remark='月结' WHERE id='P01'");
    QWidget* w = app::runOpener("M9C", mainWindow_.get());
    settle();
    auto* list = qobject_cast<production::HeldStockList*>(w);
    ASSERT_NE(list, nullptr);
    // Only P01 is asked for, so P02's issue and name must stay off the print.
    list->Edit9->setText("P01");
    list->report->click();
    settle();
    ASSERT_EQ(layouts, QStringList{"Tfrrcustotalw"});
    const QString text = printedText();
    EXPECT_TRUE(holds(text, {"星光玩具厂", "外加工库存", "外加工号P01", "外加工名宏达加工厂", "电话:0769-555", "打印日期:2026-03-21",
                             "编号 名称 单位 领料数量 领料重量 回收数量 回收重量 库存数量 库存重量", "C1 塑料粒子 个 100 2.5 100 2.5",
                             "C2 螺丝 个 40 40", "总计： 140.00 2.50 0.00 0.00 140.00 2.50", "备注: 月结"}));
    EXPECT_FALSE(text.contains("比较"));
    EXPECT_FALSE(text.contains("精工塑胶"));
}

} // namespace
