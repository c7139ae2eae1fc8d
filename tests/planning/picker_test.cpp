// The production-order picker: the rows of each find mode, what a pick writes into the
// caller's document line, and a pick after the caller has closed.
#include "planning_fixture.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "planning/OrderPicker.h"
#include "planning/ProductionOrders.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using planning::TFrcustprod;

namespace {

// Fixture for the picker: three orders (plain, posted, posted and reversed), four production-order
// lines under them, and one product scrap line in bhdetail that a pick writes into. The caller is
// a plain widget carrying the object name Tfrbhdetail.
class PickerTest : public fabtest::PlanningTest {
protected:
    void SetUp() override {
        PlanningTest::SetUp();
        addOrder({"2612J00001"});
        // In Order field order: number, customer, customer name, order date, posted. The next
        // order is also reversed.
        addOrder({"2612J00002", "王01", "王记", QDate(2026, 12, 5), true});
        addOrder({"2612J00003", "C01", "王记玩具", QDate(2026, 12, 3), true, true});
        // 100 ordered, 24 per carton, 28 produced.
        addLine({"0000000001", "2612J00001", "0000000001", "TY-001", "小熊", 4, 24, 100, 28, 0, false, false, "C01",
                 QDate(2026, 12, 3)});
        // Fully produced, partly shipped.
        addLine({"0000000002", "2612J00001", "0000000002", "TY-002", "小狗", 5, 10, 50, 50, 20, false, false, "C02",
                 QDate(2026, 12, 5), "已完成生产"});
        // A posted order's line without pieces per carton.
        addLine({"0000000123", "2612J00002", "0000000003", "TY-003", "小猫", 0, 0, 10, 0, 0, true, false, "王01",
                 QDate(2026, 12, 5)});
        // A reversed order's line never shows.
        addLine({"0000000004", "2612J00003", "0000000001", "TY-001", "小熊", 1, 10, 10, 0, 0, true, true, "C01",
                 QDate(2026, 12, 3)});
        // The caller: a product scrap document with one line.
        con().execRaw("INSERT INTO bhdetail (intno, mainintno, js, dj_n, dj_w) VALUES ('0000000001', 'B1', 7, 5, 4)");
        // The scrap document's lines (mainintno B1) are opened in AQoutdetail. That is the dataset
        // holding the row the pick tests read back from bhdetail.
        kit::db::Dataset& line = *dm().AQoutdetail;
        line.setSql("select * from bhdetail where mainintno=:p1");
        line.setParam("p1", "B1");
        line.open();
        // caller and picker are QPointers, so they turn null once their widget is deleted. The
        // pick and close tests check exactly that.
        caller = new QWidget;
        caller->setObjectName("Tfrbhdetail");
        caller->show();
    }
    void TearDown() override {
        // The picker goes before its caller. Deleting through a QPointer that is already null does
        // nothing, so tests that closed the picker still tear down.
        delete picker.data();
        delete caller.data();
        flush();
        PlanningTest::TearDown();
    }
    TFrcustprod* open() {
        // The picker is expected to hold this number in app::state().pickerCaller while it is
        // open, and 0 once it has closed.
        picker = TFrcustprod::openPicker(dm(), caller, 36);
        return picker;
    }
    // The listed rows are the intno column of Aqplandetail, the dataset the picker fills.
    QStringList rows() { return fabtest::columnOf(*dm().Aqplandetail, "intno"); }
    // bhdetail has a single row, so a plain select reads the caller's line.
    QString scrapLine(const char* field) { return str(QString("select %1 from bhdetail").arg(field)); }
    QPointer<QWidget> caller;
    QPointer<TFrcustprod> picker;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(PickerTest, ShowsEveryProductionOrderThatIsNotReversed) {
    TFrcustprod* p = open();
    EXPECT_EQ(p->windowTitle(), "选取生产单");
    EXPECT_TRUE(p->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(caller->isEnabled());
    EXPECT_EQ(app::state().pickerCaller, 36);
    EXPECT_EQ(p->ComboBox1->currentText(), "订货日期");
    QStringList modes;
    for (int i = 0; i < p->ComboBox1->count(); ++i) modes << p->ComboBox1->itemText(i);
    EXPECT_EQ(modes, (QStringList{"订货日期", "生产单号", "客户名", "未完成生产", "未完成发货"}));
    EXPECT_EQ(rows(), (QStringList{"0000000001", "0000000002", "0000000123"}));
    EXPECT_EQ(p->DBGrid1->model()->headerData(10, Qt::Horizontal).toString(), "生产状态跟踪");
}

// Each case picks a mode, types text and presses Return, then checks the rows and what the box
// shows afterwards. A number is padded to ten digits: "123" becomes 0000000123, and "" becomes
// 0000000000. The customer match is a prefix on the line's customer ("C0" finds C01 and C02), with
// "_" taken literally. 未完成生产 ignores the text and keeps lines whose produced quantity is below the
// ordered one (28<100, 0<10; 50=50 drops out). 未完成发货 compares shipped with ordered (0<100, 20<50,
// 0<10).
TEST_F(PickerTest, EachFindModeListsItsRows) {
    TFrcustprod* p = open();
    struct Case {
        const char* mode;
        const char* text;
        QStringList rows;
        const char* boxAfter;
    };
    const Case cases[] = {
        {"订货日期", "2026-12-05", {"0000000002", "0000000123"}, "2026-12-05"},
        {"订货日期", "", {"0000000001", "0000000002", "0000000123"}, ""},
        {"生产单号", "123", {"0000000123"}, "0000000123"},
        {"生产单号", "4", {}, "0000000004"},   // reversed
        {"生产单号", "", {"0000000001", "0000000002", "0000000123"}, "0000000000"},
        {"客户名", "C0", {"0000000001", "0000000002"}, "C0"},
        {"客户名", "王", {"0000000123"}, "王"},
        {"客户名", "C_", {}, "C_"},
        {"未完成生产", "任意", {"0000000001", "0000000123"}, "任意"},
        {"未完成发货", "", {"0000000001", "0000000002", "0000000123"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.text);
        p->ComboBox1->setCurrentText(c.mode);
        EXPECT_EQ(p->Edit12->text(), "");   // a change of mode clears the box
        p->Edit12->setText(c.text);
        QTest::keyClick(p->Edit12, Qt::Key_Return);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(p->Edit12->text(), c.boxAfter);
        // Stepping to another mode before the next case makes its setCurrentText a real change,
        // even when two cases share a mode, so the clearing checked above happens each time.
        p->ComboBox1->setCurrentIndex(p->ComboBox1->currentIndex() == 0 ? 1 : 0);
    }
    // No case raises a prompt, not even the empty, reversed or wildcard ones.
    EXPECT_TRUE(prompts.records.isEmpty());
}

TEST_F(PickerTest, AnInvalidDateStopsTheFind) {
    TFrcustprod* p = open();
    // Month 13 does not exist. The find stops with a prompt and the three rows listed at opening
    // stay.
    p->Edit12->setText("2026-13-01");
    p->Button1->click();
    EXPECT_EQ(prompts.texts(), QStringList{"2026-13-01是无效日期!"});
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(PickerTest, APickWritesTheOpenQuantityIntoTheCallersLine) {
    TFrcustprod* p = open();
    ASSERT_TRUE(dm().Aqplandetail->locate("intno", "0000000001"));
    p->Button2->click();
    flush();
    EXPECT_FALSE(picker);
    EXPECT_TRUE(caller->isEnabled());
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_FALSE(dm().Aqplandetail->isOpen());
    EXPECT_EQ(scrapLine("djh"), "0000000001");
    EXPECT_EQ(scrapLine("spintno"), "0000000001");
    EXPECT_EQ(scrapLine("sphh"), "TY-001");
    EXPECT_EQ(scrapLine("spmc"), "小熊");
    EXPECT_DOUBLE_EQ(num("select sl_j from bhdetail"), 24);
    EXPECT_DOUBLE_EQ(num("select sl from bhdetail"), 72);   // 100 − 28
    EXPECT_DOUBLE_EQ(num("select js from bhdetail"), 3);    // 72 / 24
    EXPECT_DOUBLE_EQ(num("select dj_n from bhdetail"), 5);  // prices untouched
    EXPECT_DOUBLE_EQ(num("select dj_w from bhdetail"), 4);
}

TEST_F(PickerTest, WithoutPiecesPerCartonTheCartonsStay) {
    TFrcustprod* p = open();
    ASSERT_TRUE(dm().Aqplandetail->locate("intno", "0000000123"));
    // Row index 2 is the third listed row, 0000000123 in the opening order.
    QTest::mouseDClick(p->DBGrid1->viewport(), Qt::LeftButton, {}, p->DBGrid1->visualRect(p->DBGrid1->model()->index(2, 0)).center());
    flush();
    EXPECT_EQ(scrapLine("djh"), "0000000123");
    EXPECT_DOUBLE_EQ(num("select sl from bhdetail"), 10);
    EXPECT_DOUBLE_EQ(num("select js from bhdetail"), 7);
}

// A hidden caller counts as closed. The pick removes the picker and writes nothing, and sl, never
// set, reads back as 0.
TEST_F(PickerTest, APickAfterTheCallerClosedWritesNothing) {
    TFrcustprod* p = open();
    caller->close();
    p->select();
    flush();
    EXPECT_FALSE(picker);
    EXPECT_EQ(scrapLine("djh"), "");
    EXPECT_DOUBLE_EQ(num("select sl from bhdetail"), 0);
    // A caller that goes away takes its picker with it.
    caller->show();
    open();
    // Deleting the caller outright also removes the open picker and resets pickerCaller.
    delete caller.data();
    flush();
    EXPECT_FALSE(picker);
    EXPECT_EQ(app::state().pickerCaller, 0);
}

// Button3 is the cancel: it undoes what opening did, without touching the scrap line.
TEST_F(PickerTest, CancelClosesWithoutWriting) {
    TFrcustprod* p = open();
    p->Button3->click();
    flush();
    EXPECT_FALSE(picker);
    EXPECT_TRUE(caller->isEnabled());
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_EQ(scrapLine("djh"), "");
}

} // namespace
