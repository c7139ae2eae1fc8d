// The money entry forms and viewers as an operator works them: a receipt into two accounts
// with the customer picked on a single click and the accounts from the account list, its post,
// print and reversal; the receipt's guard message after a refusal and a cancelled void; a
// transfer at a rate; the prints read back from their PDF.
#include "money_windows.h"

#include "../masterdata/fixture.h"
#include "app/State.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/reports/PreviewHook.h"

#include <QLabel>
#include <QMenu>
#include <QStandardPaths>

using documents::DocumentList;
using documents::EntryForm;
using documents::PostedViewer;

namespace {

class MoneyFormTest : public fabtest::MoneyWindowTest {
protected:
    void SetUp() override {
        MoneyWindowTest::SetUp();
        dm().applyDisplayFormats();
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        con().execRaw("UPDATE company SET name=' 星光玩具厂 '");
        masterdata::reports::setPreviewHandler([this](kit::report::Report& r, const QString& caption, QWidget*) {
            captions << caption;
            r.prepare();
            if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return;
            const QString pdf = path(QString("print%1.pdf").arg(printed.size()));
            r.exportPdf(pdf);
            QString flat;
            for (const QStringList& w : fabtest::wordLines(fabtest::pdfText(pdf))) flat += w.join(' ') + '\n';
            printed << flat;
        });
    }
    void TearDown() override {
        masterdata::reports::setPreviewHandler(nullptr);
        kit::report::setPrinterPaperSource(nullptr);
        MoneyWindowTest::TearDown();
    }
    EntryForm* newDocument(DocumentList* list) {
        EntryForm* f = openedBy<EntryForm>(list->ToolButton5);
        settle();
        return f;
    }
    // The picker the last command opened, its row chosen.
    void pick(const QString& listClass, int caller, const QString& code) {
        settle();
        auto* picker = topLevel<masterdata::MasterList>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), listClass);
        EXPECT_EQ(app::state().pickerCaller, caller);
        ASSERT_TRUE(picker->dataset()->locate("id", code));
        picker->select();
        settle();
        if (auto* form = topLevel<EntryForm>()) activate(form);
    }
    void onLine(EntryForm* form, int row) {
        dm().AQoutdetail->moveTo(row);
        settle();
        Q_UNUSED(form);
    }
    static bool havePdf() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }
    void expectPrinted(const QStringList& present, const QStringList& absent = {}) {
        if (!havePdf()) return;
        ASSERT_FALSE(printed.isEmpty());
        for (const QString& p : present) EXPECT_TRUE(printed.last().contains(p)) << p.toStdString() << "\n" << printed.last().toStdString();
        for (const QString& a : absent) EXPECT_FALSE(printed.last().contains(a)) << a.toStdString();
    }
    QStringList captions, printed;
};

TEST_F(MoneyFormTest, AReceiptIntoTwoAccountsPostedPrintedAndReversed) {
    DocumentList* list = openList("M3K");
    ASSERT_NE(list, nullptr);
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrgetdetail");
    EXPECT_EQ(form->windowTitle(), "收款明细单");
    // A new receipt opens on customer "1", which this plant has not.
    EXPECT_EQ(prompts.texts(), QStringList{"查无此客户号！"});
    EXPECT_EQ(form->Edit1->text(), "0000000001");
    EXPECT_EQ(form->Edit2->toolTip(), "单击进入客户表选取");
    EXPECT_FALSE(form->SpeedButton1->isVisible());
    EXPECT_FALSE(form->box("Edit10")->isVisible());
    EXPECT_TRUE(form->StatusBar1->text().startsWith("收款明细表中的第一行为上期结转行"));
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 2);

    // A single click on the customer box opens the customer list.
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    pick("TFrcustomer", 24, "C01");
    EXPECT_EQ(form->Edit2->text(), "C01");
    form->Edit2Exit();
    settle();
    EXPECT_EQ(form->Edit3->text(), "王记玩具");
    EXPECT_EQ(form->Edit4->text(), "王先生");
    EXPECT_EQ(form->ComboBox2->currentText(), "HKD");
    EXPECT_EQ(form->box("Edit7")->text(), "500.00");

    // The carried-forward line takes no account.
    prompts.clear();
    onLine(form, 0);
    form->DBGrid1DblClick();
    form->ToolButton2Click();
    EXPECT_EQ(prompts.texts(), QStringList({"明细表中的第一行为上期结转行,不能删除或修改", "明细表中的第一行为上期结转行,不能删除或修改"}));
    // The accounts from the account list, the amounts typed.
    onLine(form, 1);
    form->DBGrid1DblClick();
    pick("TFrbank", 24, "A01");
    typeInCell(form->DBGrid1, "amount", "100");
    form->ToolButton1Click();
    settle();
    form->DBGrid1DblClick();
    pick("TFrbank", 24, "B01");
    typeInCell(form->DBGrid1, "amount", "50");
    typeInCell(form->DBGrid1, "deduck", "10");
    form->ToolButton3Click();
    settle();
    EXPECT_EQ(form->box("Edit5")->text(), "150.00");
    EXPECT_EQ(form->box("Edit15")->text(), "10.00");
    EXPECT_EQ(form->box("Edit8")->text(), "340.00");

    form->ToolButton5Click();
    EXPECT_EQ(captions, QStringList{"Tuvaro打印预览"});
    expectPrinted({"星光玩具厂收款单", "单号:0000000001", "客户名称:王记玩具", "联系电话:0769-1234", "共 1 页",
                   "银行编号 银行名称 金额 扣除金额 累计结余 备注", "上期结转 0.00 0.00 500.00", "A01 工商银行 100.00 0.00 400.00",
                   "B01 建设银行 50.00 10.00 340.00", "上期余额:500.00", "收款金额:150.00", "扣除金额:10.00", "结余:340.00",
                   "收款人："});

    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    EXPECT_FALSE(topLevel<EntryForm>());
    EXPECT_EQ(account("customer", "C01"), "340.0|0.0|0.0|10.0|10.0|150.0|150.0");
    EXPECT_EQ(account("bank", "A01"), "100.0|100.0|100.0|0.0|0.0|0.0|0.0");

    // The list opens the posted receipt in the viewer, which prints and reverses it.
    activate(list);
    PostedViewer* viewer = openedBy<PostedViewer>(list->detail);
    ASSERT_NE(viewer, nullptr);
    settle();
    EXPECT_EQ(viewer->windowTitle(), "收款明细单(已过帐)");
    EXPECT_EQ(viewer->box("Edit17")->text(), "HKD");
    EXPECT_EQ(viewer->box("Edit8")->text(), "340.00");
    EXPECT_EQ(toolCaptions(viewer->ToolBar1), QStringList({"ToolButton6=   冲数   ", "ToolButton5=打印", "ToolButton7=退回"}));
    // The grid's menu of the viewer: only printing and leaving do something.
    EXPECT_EQ(menuCaptions(viewer, "PopupMenu1"), QStringList({"新增", "删除", "刷新", "过帐", "打印", "退回"}));
    viewer->findChild<QAction*>("N_ToolButton5")->trigger();
    EXPECT_EQ(captions.size(), 2);
    expectPrinted({"星光玩具厂收款单", "上期结转 0.00 0.00 500.00", "B01 建设银行 50.00 10.00 340.00"});
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    viewer->ToolButton6Click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要冲数该单据吗?"});
    EXPECT_EQ(account("customer", "C01"), "500.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(account("bank", "A01"), "0.0|0.0|0.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(account("bank", "B01"), "0.0|0.0|0.0|0.0|0.0|0.0|0.0");
}

TEST_F(MoneyFormTest, TheReceiptsGuardMessageAfterARefusalAndACancelledVoid) {
    DocumentList* list = openList("M3K");
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    prompts.clear();
    // A cancelled post confirmation ends silently.
    prompts.answer(kit::ui::Button::Cancel);
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    // A refused post: its refusal, then the guard's message.
    const QString before = fingerprint();
    prompts.clear();
    form->Edit2->setText("0000000000");
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "没有选取客户,不能过帐！", "该功能暂时不能执行，请重新操作！"}));
    // A customer that does not exist: the refresh's lookup, the refusal, the guard.
    prompts.clear();
    form->Edit2->setText("C99");
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "查无此客户号！", "查无此客户号！", "该功能暂时不能执行，请重新操作！"}));
    EXPECT_EQ(fingerprint(), before);
    // A cancelled void shows the guard's message and changes nothing.
    prompts.clear();
    prompts.answer(kit::ui::Button::Cancel);
    form->ToolButton6Click();
    EXPECT_EQ(prompts.texts(), QStringList({"单据确实要废弃吗?", "该功能暂时不能执行，请重新操作！"}));
    EXPECT_EQ(fingerprint(), before);
    EXPECT_TRUE(form->isVisible());
    // The payment shows its refusal alone.
    form->ToolButton6Click();
    settle();
    list->close();
    settle();
    list = openList("M3L");
    form = newDocument(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Edit2->text(), "");
    EXPECT_FALSE(form->Edit4->isVisible());
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要过帐吗?", "没有选取供应商,不能过帐！"}));
    prompts.clear();
    prompts.answer(kit::ui::Button::Cancel);
    form->ToolButton6Click();
    EXPECT_EQ(prompts.texts(), QStringList{"单据确实要废弃吗?"});
}

TEST_F(MoneyFormTest, ATransferAtARate) {
    DocumentList* list = openList("M3M");
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrtrandetail");
    EXPECT_TRUE(prompts.texts().isEmpty());   // no lookup when it opens
    // The receiving account from the account list (a double click), its currency from it.
    QTest::mouseDClick(form->Edit2, Qt::LeftButton);
    pick("TFrbank", 37, "R01");
    form->Edit2Exit();
    settle();
    EXPECT_EQ(form->Edit3->text(), "农业银行");
    EXPECT_EQ(form->ComboBox2->currentText(), "RMB");
    EXPECT_EQ(form->box("Edit7")->text(), "1000.00");
    // The paying account from the same list, as a payment's line.
    onLine(form, 1);
    form->DBGrid1DblClick();
    pick("TFrbank", 28, "U01");
    typeInCell(form->DBGrid1, "amount", "500");
    typeInCell(form->DBGrid1, "rebate", "7");
    form->ToolButton3Click();
    settle();
    EXPECT_EQ(form->box("Edit5")->text(), "3500.00");
    EXPECT_EQ(form->box("Edit8")->text(), "4500.00");
    EXPECT_EQ(dm().AQoutdetail->fieldByName("hbzl").asString(), "RMB");
    form->ToolButton5Click();
    expectPrinted({"星光玩具厂转帐单", "转入银行:农业银行", "转出银行编号: 转出银行名称: 转出金额: 转入金额: 累计结余 汇率:",
                   "U01 美元户 500.00 3,500.00 4,500.00 7", "转入金额:3,500.00", "收款人："},
                  {"收款金额:"});
    prompts.clear();
    prompts.answer(kit::ui::Button::Ok);
    form->ToolButton4Click();
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"确实要过帐吗?"});
    EXPECT_EQ(account("bank", "R01"), "4500.0|3500.0|3500.0|0.0|0.0|0.0|0.0");
    EXPECT_EQ(account("bank", "U01"), "-500.0|0.0|0.0|0.0|0.0|500.0|500.0");
}

TEST_F(MoneyFormTest, ThePrintedPayment) {
    DocumentList* list = openList("M3L");
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    form->Edit2->setText("P01");
    form->Edit2Exit();
    onLine(form, 1);
    form->DBGrid1DblClick();
    pick("TFrbank", 28, "A01");
    typeInCell(form->DBGrid1, "amount", "300");
    form->ToolButton5Click();
    expectPrinted({"星光玩具厂付款单", "供应商名:宏达五金", "A01 工商银行 300.00 0.00 700.00", "付款金额:300.00", "上期余额:1,000.00",
                   "结余:700.00", "收款人："},
                  {"客户名称:", "收款金额:"});
}

TEST_F(MoneyFormTest, EnterMovesThroughTheBoxesAndTheGrid) {
    DocumentList* list = openList("M3L");
    EntryForm* form = newDocument(list);
    ASSERT_NE(form, nullptr);
    form->ToolButton1Click();
    settle();
    // Enter in the supplier box: one line down, into the deduction column.
    dm().AQoutdetail->moveTo(0);
    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    settle();
    EXPECT_EQ(dm().AQoutdetail->current(), 1);
    EXPECT_EQ(currentField(form->DBGrid1), "deduck");
    // The header boxes skip the hidden contact box.
    form->Edit3->setFocus();
    QTest::keyClick(form->Edit3, Qt::Key_Return);
    EXPECT_TRUE(form->Edit6->hasFocus());
    // In the grid: amount to deduction, deduction to the next line's amount; the last line adds none.
    typeInCell(form->DBGrid1, "amount", "5");
    EXPECT_EQ(currentField(form->DBGrid1), "deduck");
    typeInCell(form->DBGrid1, "deduck", "1");
    EXPECT_EQ(dm().AQoutdetail->current(), 2);
    EXPECT_EQ(currentField(form->DBGrid1), "amount");
    typeInCell(form->DBGrid1, "deduck", "2");
    EXPECT_EQ(dm().AQoutdetail->current(), 2);
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 3);
}

} // namespace
