// The money lists: their captions and columns, and a table of searches per list (the number
// padded to 10, a longer text cut to its last 10, the partner name anywhere in receipts and at
// the start in payments and transfers, the remark, a typed "%" keeping its LIKE meaning, the
// invalid date), the receipt list's find on leaving its box and its date taken only from the
// picker, and the row colours.
#include "money_windows.h"

#include "app/Rights.h"

using documents::DocumentList;

namespace {

class MoneyListTest : public fabtest::MoneyWindowTest {
protected:
    void SetUp() override {
        MoneyWindowTest::SetUp();
        for (const char* table : {"getlist", "putlist", "tranlist"}) {
            con().exec(QString("INSERT INTO %1 (intno, billdate, customerintno, customerid, customername, persondeal, remark, "
                               "pass, cancel) VALUES "
                               "('0000000012', '2026-05-20', 'C01', 'C01', '王记玩具', '王先生', '月结货款', 1, 0), "
                               "('0000000013', '2026-05-21', 'C02', 'C02', '大王玩具厂', '', '预付', 1, 1), "
                               "('1234567890', '2026-05-21', 'C03', 'C03', '100%纯棉', '', '月底', 0, 0), "
                               "('0000000014', '2026-05-22', 'C04', 'C04', '1000家', '', '补_月', 0, 0)").arg(table));
        }
    }
    QStringList find(DocumentList* list, const QString& mode, const QString& text) {
        findIn(list, mode, text);
        return listed();
    }
};

TEST_F(MoneyListTest, CaptionsColumnsAndKinds) {
    const struct {
        const char* item;
        const char* caption;
        QStringList columns;
        QStringList kinds;
    } cases[] = {
        {"M3K", "收款单据", {"单号", "日期", "客户号", "客户名", "联系人", "上期结转", "本次金额", "结余金额"},
         {"单据号", "日期", "客户号", "客户名"}},
        {"M3L", "查询付款单", {"单号", "日期", "供应商号", "供应商名称", "备注", "上期结转", "本次金额", "结余金额"},
         {"单据号", "日期", "供应商号", "供应商名", "附加说明"}},
        {"M97", "查询付款单", {"单号", "日期", "供应商号", "供应商名称", "备注", "上期结转", "本次金额", "结余金额"},
         {"单据号", "日期", "供应商号", "供应商名", "附加说明"}},
        {"M3M", "查询银行转帐单", {"单号", "日期", "转入银行号", "转入银行名称", "备注", "上期结转", "本次金额", "结余金额"},
         {"单据号", "日期", "转入银行号", "转入银行名", "附加说明"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        DocumentList* list = openList(c.item);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.caption));
        QStringList cols;
        for (int i = 0; i < list->DBGrid1->model()->columnCount(); ++i)
            cols << list->DBGrid1->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(cols, c.columns);
        QStringList kinds;
        for (int i = 0; i < list->ComboBox1->count(); ++i) kinds << list->ComboBox1->itemText(i);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(list->ComboBox1->currentText(), "日期");
        EXPECT_EQ(listed().size(), 4);
        list->close();
        settle();
    }
}

TEST_F(MoneyListTest, OpenersOfTheMainWindowAndAccountingOff) {
    // "收款单", "付款单" and "外加工付款", "银行转帐单" open the lists; accounting off hides them.
    app::FunctionRights on, off;
    on.applyLogin(true, {}, true, true);
    off.applyLogin(true, {}, false, true);
    for (const char* item : {"M3K", "M3L", "M97", "M3M"}) {
        EXPECT_TRUE(app::OpenerRegistry::available(item)) << item;
        EXPECT_FALSE(off.itemVisible(item)) << item;
    }
    EXPECT_TRUE(on.itemVisible("M3K"));
    app::state().newDocFlag = "T";
    DocumentList* list = openList("M97");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrputlist");
    EXPECT_EQ(app::state().newDocFlag, "F");
    EXPECT_EQ(dm().AQoutlist->sql().trimmed(), "SELECT * from putlist");
}

TEST_F(MoneyListTest, SearchesOfEachList) {
    const struct {
        const char* item;
        const char* mode;
        const char* text;
        QStringList rows;
        const char* box;
    } cases[] = {
        {"M3K", "单据号", "12", {"0000000012"}, "0000000012"},
        {"M3L", "单据号", "12", {"0000000012"}, "0000000012"},
        {"M3M", "单据号", " 13 ", {"0000000013"}, "0000000013"},
        {"M3K", "单据号", "991234567890", {"1234567890"}, "1234567890"},
        {"M3L", "单据号", "", {"0000000012", "0000000013", "1234567890", "0000000014"}, "0000000000"},
        {"M3K", "日期", "2026-05-21", {"0000000013", "1234567890"}, "2026-05-21"},
        {"M3M", "日期", "2026-05-22", {"0000000014"}, "2026-05-22"},
        {"M3K", "客户号", "C02", {"0000000013"}, "C02"},
        {"M3L", "供应商号", "C01", {"0000000012"}, "C01"},
        {"M3M", "转入银行号", "C04", {"0000000014"}, "C04"},
        // The receipt list finds the name anywhere, the others at its start.
        {"M3K", "客户名", "王", {"0000000012", "0000000013"}, "王"},
        {"M3L", "供应商名", "王", {"0000000012"}, "王"},
        {"M3M", "转入银行名", "王", {"0000000012"}, "王"},
        {"M3K", "客户名", "玩具", {"0000000012", "0000000013"}, "玩具"},
        {"M3L", "供应商名", "玩具", {}, "玩具"},
        // A typed "%" or "_" keeps its LIKE meaning.
        {"M3K", "客户名", "100%", {"1234567890", "0000000014"}, "100%"},
        {"M3L", "供应商名", "100%", {"1234567890", "0000000014"}, "100%"},
        {"M3M", "转入银行名", "_王", {"0000000013"}, "_王"},
        // The remark at its start.
        {"M3L", "附加说明", "月", {"0000000012", "1234567890"}, "月"},
        {"M3M", "附加说明", "补_", {"0000000014"}, "补_"},
        {"M3M", "附加说明", "结", {}, "结"},
        // An empty box lists every document.
        {"M3K", "客户名", "", {"0000000012", "0000000013", "1234567890", "0000000014"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.mode + " " + c.text);
        DocumentList* list = openList(c.item);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(find(list, QString::fromUtf8(c.mode), QString::fromUtf8(c.text)), c.rows);
        EXPECT_EQ(list->Edit12->text(), QString::fromUtf8(c.box));
        list->close();
        settle();
    }
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_TRUE(reported().isEmpty());
}

TEST_F(MoneyListTest, InvalidDatesPerList) {
    for (const char* item : {"M3L", "M3M"}) {
        SCOPED_TRACE(item);
        DocumentList* list = openList(item);
        find(list, "客户号", "C01");
        find(list, "供应商号", "C01");
        find(list, "转入银行号", "C01");
        prompts.clear();
        EXPECT_EQ(find(list, "日期", "2026-13-01"), QStringList{"0000000012"});   // the rows shown stay
        EXPECT_EQ(prompts.texts(), QStringList{"2026-13-01是无效日期!"});
        list->close();
        settle();
    }
    // The receipt list refuses no date: its box takes dates from the picker only, and a text
    // that is none reaches the error window.
    DocumentList* list = openList("M3K");
    list->ComboBox1->setCurrentText("日期");
    list->Edit12->setFocus();
    QTest::keyClicks(list->Edit12, "2026");
    EXPECT_EQ(list->Edit12->text(), "");
    list->ComboBox1->setCurrentText("客户号");
    list->Edit12->setFocus();
    QTest::keyClicks(list->Edit12, "C02");
    EXPECT_EQ(list->Edit12->text(), "C02");
    prompts.clear();
    find(list, "日期", "2026-13-01");
    EXPECT_TRUE(prompts.texts().isEmpty());
    ASSERT_EQ(reported().size(), 1);
    EXPECT_TRUE(reported()[0].startsWith("ConvertError")) << reported()[0].toStdString();
}

TEST_F(MoneyListTest, TheReceiptListFindsWhenItsBoxIsLeft) {
    DocumentList* list = openList("M3K");
    list->ComboBox1->setCurrentText("客户号");
    list->Edit12->setFocus();
    QTest::keyClicks(list->Edit12, "C02");
    // Enter leaves the box for the grid, which runs the find; the focus stays in the grid.
    QTest::keyClick(list->Edit12, Qt::Key_Return);
    settle();
    EXPECT_EQ(listed(), QStringList{"0000000013"});
    EXPECT_TRUE(list->DBGrid1->hasFocus());
    // The payment list finds on Enter in its box.
    list->close();
    settle();
    list = openList("M3L");
    list->ComboBox1->setCurrentText("供应商号");
    list->Edit12->setFocus();
    QTest::keyClicks(list->Edit12, "C04");
    QTest::keyClick(list->Edit12, Qt::Key_Return);
    settle();
    EXPECT_EQ(listed(), QStringList{"0000000014"});
}

TEST_F(MoneyListTest, RowColoursAndTheNewDocumentDropsTheFind) {
    DocumentList* list = openList("M3L");
    kit::ui::DatasetModel* m = list->DBGrid1->datasetModel();
    QStringList colours;
    for (int r = 0; r < 4; ++r) colours << m->data(m->index(r, 0), Qt::ForegroundRole).value<QColor>().name();
    EXPECT_EQ(colours, QStringList({"#0000ff", "#ff0000", "#000000", "#000000"}));
    find(list, "供应商号", "C01");
    ASSERT_EQ(listed().size(), 1);
    list->ToolButton5->click();
    settle();
    // Behind the new payment every document of the family again, the new one with them (the
    // list reads again what the form wrote).
    EXPECT_EQ(listed().size(), 5);
    auto* form = topLevel<documents::EntryForm>();
    ASSERT_NE(form, nullptr);
    form->ToolButton7Click();
    settle();
    EXPECT_EQ(listed().size(), 5);
}

} // namespace
