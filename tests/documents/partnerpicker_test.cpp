// The partner picker of every entry form: the list opened from the code box (its "…" button, a
// double click, or the receipt's single click), a partner chosen, and then the focus back in
// the code box, so that leaving it for another box runs the look-up: name, contact, balance and
// the first line's running balance are the partner's.
#include "partner_fixture.h"

#include "app/State.h"

#include <QApplication>

using documents::EntryForm;
using fabtest::PartnerPlantTest;

namespace {

class PartnerPickTest : public PartnerPlantTest {};

TEST_F(PartnerPickTest, AfterAPickTheFocusIsBackInTheCodeBoxAndLeavingItLooksThePartnerUp) {
    using O = Opens;
    const PartnerCase cases[] = {
        {"M3G", O::Button, "TFrcustomer", 1, "C02", "星河玩具", "陈小姐", "350.00", false},       // sale
        {"M3H", O::Button, "TFrcustomer", 5, "C02", "星河玩具", "陈小姐", "350.00", false},       // sales return
        {"M3K", O::Click, "TFrcustomer", 24, "C02", "星河玩具", "陈小姐", "350.00", true},        // receipt
        {"M33", O::Button, "TFrprovider", 3, "P02", "永利加工", "张先生", "800.00", true},        // purchase receipt
        {"M3L", O::DoubleClick, "TFrprovider", 28, "P02", "永利加工", nullptr, "800.00", true},   // payment
        {"M91", O::Button, "TFrprovider", 18, "P02", "永利加工", "张先生", nullptr, false},       // outsourcing issue
        {"M92", O::Button, "TFrprovider", 19, "P02", "永利加工", "张先生", "800.00", false},       // outsourcing receipt
        {"M35", O::Button, "TFrbranch", 4, "D02", "装配车间", "刘主任", nullptr, false},          // material issue
        {"M3M", O::DoubleClick, "TFrbank", 37, "B02", "建设银行", nullptr, "1200.00", true},      // transfer
    };
    for (const PartnerCase& c : cases) {
        SCOPED_TRACE(c.item);
        documents::DocumentList* list = openList(c.item);
        ASSERT_NE(list, nullptr);
        EntryForm* form = openedBy<EntryForm>(list->ToolButton5);
        ASSERT_NE(form, nullptr);
        const QString key = form->key();
        prompts.clear();

        openPartnerList(form, c.opens);
        settle();
        auto* picker = topLevel<masterdata::MasterList>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), c.list);
        EXPECT_EQ(app::state().pickerCaller, c.caller);
        EXPECT_FALSE(form->isEnabled());
        ASSERT_TRUE(picker->dataset()->locate("id", c.code));
        picker->select();
        settle();
        activate(form);   // the window system gives the form back its focus
        EXPECT_EQ(topLevel<masterdata::MasterList>(), nullptr);
        EXPECT_EQ(form->Edit2->text(), c.code);
        EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
        EXPECT_EQ(form->Edit3->text(), "") << "a pick alone looks nothing up";

        // The operator clicks into the remark: leaving the code box looks the partner up.
        QTest::mouseClick(form->Edit9, Qt::LeftButton);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), form->Edit9);
        EXPECT_EQ(prompts.texts(), QStringList());
        EXPECT_EQ(form->Edit3->text(), c.name);
        if (c.contact) {
            EXPECT_EQ(form->Edit4->text(), c.contact);
        }
        const std::optional<documents::Header> h = form->service().open(key);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->customerintno, c.code);
        if (c.balance) {
            EXPECT_EQ(form->box("Edit7")->text(), c.balance);
            EXPECT_EQ(QString::number(h->balance, 'f', 2), c.balance);
        }
        const QVector<documents::Line> lines = form->service().lines(key);
        ASSERT_FALSE(lines.isEmpty());
        if (c.firstLineRest) {
            EXPECT_EQ(QString::number(lines.first().rest, 'f', 2), c.balance);
        } else {
            EXPECT_EQ(lines.first().rest, 0);
        }

        form->ToolButton7Click();
        settle();
        list->close();
        settle();
    }
}

TEST_F(PartnerPickTest, AListClosedWithoutAPickLeavesTheFocusInTheCodeBox) {
    documents::DocumentList* list = openList("M3G");
    ASSERT_NE(list, nullptr);
    EntryForm* form = openedBy<EntryForm>(list->ToolButton5);
    ASSERT_NE(form, nullptr);
    form->Edit9->setFocus();
    openPartnerList(form, Opens::Button);
    settle();
    auto* picker = topLevel<masterdata::MasterList>();
    ASSERT_NE(picker, nullptr);
    picker->close();
    settle();
    activate(form);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->Edit2->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
}

} // namespace
