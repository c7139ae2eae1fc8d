// The find modes of the sales, outsourcing and money lists are typed as well as chosen: per list
// a table of the texts typed into the mode combo (each of its modes, a text that is none of
// them, an empty one) and the rows "查找单据" then shows; typing empties the find box (the
// receipt list keeps it, and a date typed over a text that is none runs into the error window).
#include "document_driver.h"
#include "fixture.h"
#include "../kit/ui/reported.h"

#include "cashbank/CashBankWindows.h"
#include "kit/ui/ScriptedPrompter.h"
#include "outsourcing/OutsourcingWindows.h"
#include "sales/SalesWindows.h"

#include <QInputMethodEvent>

using documents::DocumentList;

namespace {

class FindModesTest : public fabtest::DocumentTest, public fabtest::DocumentDriver {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        for (const char* table : {"outlist", "outbacklist", "out_slist", "out_blist", "out_wlist", "in_wlist", "bh_wlist", "getlist",
                                  "putlist", "tranlist"})
            con().execRaw(QString("INSERT INTO %1 (intno, billdate, customerintno, customerid, customername, remark, pass, cancel) "
                                  "VALUES ('0000000012', '2026-05-20', 'C01', 'C01', '王记玩具', '月结', 0, 0), "
                                  "('0000000013', '2026-05-21', 'C02', 'C02', '大王玩具厂', '预付', 0, 0)")
                              .arg(table));
        uitest::g_reported.clear();
        kit::setErrorHandler(&uitest::record);
        showMainWindow([] {
            sales::registerSalesWindows();
            outsourcing::registerOutsourcingWindows();
            cashbank::registerCashBankWindows();
        });
    }
    void TearDown() override {
        closeMainWindow();
        kit::setErrorHandler(nullptr);
        DocumentTest::TearDown();
    }
    QStringList listed() { return numbersOf(*dm().AQoutlist); }
    // A mode typed into the combo over what it shows, as an input method commits it; an empty
    // one by deleting what it shows.
    static void typeMode(DocumentList* list, const QString& text) {
        QLineEdit* e = list->ComboBox1->lineEdit();
        e->setFocus();
        e->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(e, Qt::Key_Backspace);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(e, &commit);
        }
        settle();
    }
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(FindModesTest, TypedModesPerList) {
    const QStringList twelve = {"0000000012"}, thirteen = {"0000000013"};
    struct Mode {
        const char* mode;
        const char* text;
        QStringList rows;
    };
    struct List {
        const char* item;
        const char* codeMode;   // the mode that finds 0000000013 first
        QVector<Mode> modes;
        bool keepsText;         // the receipt list: typing keeps the find box
    };
    auto modes = [&](const char* code, const char* name, bool remark) {
        QVector<Mode> m = {{"单据号", "0000000012", twelve}, {"日期", "2026-05-20", twelve}, {code, "C01", twelve}, {name, "王记", twelve}};
        if (remark) m.append({"附加说明", "月", twelve});
        // None of the modes, and none at all: the rows stay.
        m.append({"供应商", "0000000012", thirteen});
        m.append({"", "0000000012", thirteen});
        return m;
    };
    const List lists[] = {
        {"M3G", "客户号", modes("客户号", "客户名", false), false},          {"M3H", "客户号", modes("客户号", "客户名", false), false},
        {"M3I", "客户号", modes("客户号", "客户名", false), false},          {"M3J", "客户号", modes("客户号", "客户名", false), false},
        {"M91", "供应商号", modes("供应商号", "供应商名", false), false},    {"M92", "供应商号", modes("供应商号", "供应商名", false), false},
        {"M93", "供应商号", modes("供应商号", "供应商名", false), false},    {"M3K", "客户号", modes("客户号", "客户名", false), true},
        {"M3L", "供应商号", modes("供应商号", "供应商名", true), false},     {"M3M", "转入银行号", modes("转入银行号", "转入银行名", true), false},
    };
    for (const List& l : lists) {
        DocumentList* list = openList(l.item);
        ASSERT_NE(list, nullptr) << l.item;
        EXPECT_TRUE(list->ComboBox1->isEditable()) << l.item;
        for (const Mode& m : l.modes) {
            SCOPED_TRACE(std::string(l.item) + " '" + m.mode + "'");
            findIn(list, QString::fromUtf8(l.codeMode), "C02");
            ASSERT_EQ(listed(), thirteen);
            typeMode(list, QString::fromUtf8(m.mode));
            EXPECT_EQ(list->ComboBox1->currentText(), QString::fromUtf8(m.mode));
            EXPECT_EQ(QApplication::focusWidget(), list->Edit12);
            EXPECT_EQ(list->Edit12->text(), l.keepsText ? "C02" : "");
            list->Edit12->setText(QString::fromUtf8(m.text));
            list->findbill->click();
            settle();
            EXPECT_EQ(listed(), m.rows);
        }
        // A mode chosen from the combo's list empties the box in every list.
        list->Edit12->setText("C02");
        list->ComboBox1->setFocus();
        QTest::keyClick(list->ComboBox1, Qt::Key_Up);
        EXPECT_EQ(list->Edit12->text(), "") << l.item;
        EXPECT_EQ(QApplication::focusWidget(), list->Edit12) << l.item;
        list->close();
        settle();
    }
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_TRUE(uitest::g_reported.isEmpty());
}

// The receipt list keeps its box as a mode is typed: "日期" typed over a customer code, the find
// that runs as the box is left lets the rows go, cannot convert the code and says so through
// the error window; the list shows no rows until the next find.
TEST_F(FindModesTest, ReceiptListDateTypedOverAText) {
    DocumentList* list = openList("M3K");
    ASSERT_NE(list, nullptr);
    findIn(list, "客户号", "C02");
    ASSERT_EQ(listed(), QStringList{"0000000013"});
    typeMode(list, "日期");
    EXPECT_EQ(list->Edit12->text(), "C02");
    EXPECT_EQ(QApplication::focusWidget(), list->Edit12);
    list->DBGrid1->setFocus();   // leaving the box runs the find
    settle();
    ASSERT_EQ(uitest::g_reported.size(), 1);
    EXPECT_EQ(uitest::g_reported[0].type, "ConvertError");
    EXPECT_EQ(uitest::g_reported[0].message, "'C02' 不是有效的日期");
    EXPECT_FALSE(dm().AQoutlist->isOpen());
    EXPECT_EQ(listed(), QStringList());
    // The next find shows rows again.
    findIn(list, "客户号", "C01");
    EXPECT_EQ(listed(), QStringList{"0000000012"});
    EXPECT_TRUE(prompts.texts().isEmpty());
}

} // namespace
