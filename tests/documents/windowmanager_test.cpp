// The document windows under a real window manager (ctest runs these through xvfb-run and
// openbox, tests/CMakeLists.txt; skipped without one): entry forms and posted viewers ask for a
// title with a maximise box and no close box, and a close request (Alt+F4, or the close box a
// window manager keeps of its own) leaves them open, while their lists keep their close box;
// and the partner picker as the operator uses it, the window manager handing the focus back.
#include "partner_fixture.h"
#include "window_manager.h"

#include "app/State.h"

#include <QApplication>

using documents::DocumentList;
using documents::EntryForm;
using documents::PostedViewer;
using fabtest::PartnerPlantTest;
namespace wm = fabtest::wm;

namespace {

class WindowManagerTest : public PartnerPlantTest {
protected:
    void SetUp() override {
        if (!wm::running()) GTEST_SKIP() << "no display with a window manager";
        PartnerPlantTest::SetUp();
    }
    void TearDown() override {
        if (!wm::running()) return;
        PartnerPlantTest::TearDown();
    }
    // The window that is active once the window manager has settled, or null.
    template <class T>
    static T* activeOnce(int ms = 3000) {
        T* w = nullptr;
        wm::waitFor([&w] { return (w = qobject_cast<T*>(QApplication::activeWindow())) != nullptr; }, ms);
        return w;
    }
};

TEST_F(WindowManagerTest, EntryFormsAndPostedViewersHaveNoCloseBoxTheirListsHaveOne) {
    const QString close = "_NET_WM_ACTION_CLOSE", maximise = "_NET_WM_ACTION_MAXIMIZE_HORZ";
    // Openbox keeps a close box on every window with a title bar, whatever the window asks
    // (its own rule); window managers that follow the window's request show none.
    const bool closeBoxAsAsked = wm::name() != "Openbox";
    // A form or viewer: it asks for a title with a maximise box and neither close box nor
    // system menu; the window manager lets it be maximised; its close request (the close box
    // where the window manager keeps one, Alt+F4) leaves it open.
    auto expectNoCloseBox = [&](QWidget* w, DocumentList* list) {
        const wm::TitleRequest asked = wm::titleRequest(w);
        EXPECT_TRUE(asked.present);
        EXPECT_TRUE(asked.limitsFunctions);
        EXPECT_FALSE(asked.close);
        EXPECT_FALSE(asked.menu);
        EXPECT_FALSE(asked.minimise);
        EXPECT_TRUE(asked.title);
        EXPECT_TRUE(asked.maximise);
        EXPECT_TRUE(asked.maximiseBox);
        const QStringList actions = wm::allowedActions(w);
        EXPECT_TRUE(actions.contains(maximise)) << actions.join(' ').toStdString();
        if (closeBoxAsAsked) {
            EXPECT_FALSE(actions.contains(close)) << actions.join(' ').toStdString();
        }
        wm::requestClose(w);
        wm::wait(500);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(list->isEnabled());
    };
    const QList<QPair<const char*, const char*>> families = {
        {"M33", "in_mlist"},    // purchase receipt
        {"M35", "out_mlist"},   // material issue
        {"M3G", "outlist"},     // sale
        {"M91", "out_wlist"},   // outsourcing issue
        {"M93", "bh_wlist"},    // outsourcing scrap
        {"M3K", "getlist"},     // receipt
    };
    for (const auto& [item, headerTable] : families) {
        SCOPED_TRACE(item);
        con().exec(QString("INSERT INTO %1 (intno, billdate, customerintno, customerid, pass) "
                           "VALUES ('0000000090', '2026-03-14', 'X', 'X', 1)").arg(headerTable));
        DocumentList* list = openList(item);
        ASSERT_NE(list, nullptr);
        wm::wait(300);
        EXPECT_TRUE(wm::titleRequest(list).close);
        EXPECT_TRUE(wm::allowedActions(list).contains(close));

        list->ToolButton5->click();
        EntryForm* form = activeOnce<EntryForm>();
        ASSERT_NE(form, nullptr);
        wm::wait(200);
        expectNoCloseBox(form, list);
        prompts.answer(kit::ui::Button::Ok);
        form->ToolButton6Click();   // 作废: the form goes
        wm::wait(300);

        ASSERT_TRUE(list->DBGrid1->dataset()->locate("intno", "0000000090"));
        list->detail->click();
        PostedViewer* viewer = activeOnce<PostedViewer>();
        ASSERT_NE(viewer, nullptr);
        wm::wait(200);
        expectNoCloseBox(viewer, list);
        viewer->tool("ToolButton7")->click();   // 退回
        wm::wait(300);
        EXPECT_TRUE(list->isEnabled());
        list->close();
        wm::wait(300);
    }
}

TEST_F(WindowManagerTest, APartnerPickedThenTheCodeBoxLeftLooksThePartnerUp) {
    using O = Opens;
    const PartnerCase cases[] = {
        {"M3G", O::Button, "TFrcustomer", 1, "C02", "星河玩具", "陈小姐", "350.00", false},    // sale
        {"M3K", O::Click, "TFrcustomer", 24, "C02", "星河玩具", "陈小姐", "350.00", true},     // receipt
        {"M91", O::Button, "TFrprovider", 18, "P02", "永利加工", "张先生", nullptr, false},    // outsourcing issue
    };
    for (const PartnerCase& c : cases) {
        SCOPED_TRACE(c.item);
        DocumentList* list = openList(c.item);
        ASSERT_NE(list, nullptr);
        wm::wait(300);
        list->ToolButton5->click();
        EntryForm* form = activeOnce<EntryForm>();
        ASSERT_NE(form, nullptr);
        const QString key = form->key();
        wm::wait(300);
        prompts.clear();

        openPartnerList(form, c.opens);
        auto* picker = activeOnce<masterdata::MasterList>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), c.list);
        wm::wait(300);
        ASSERT_TRUE(picker->dataset()->locate("id", c.code));
        picker->select();   // "选中"
        // The window manager hands the focus back to the form, into its code box.
        ASSERT_EQ(activeOnce<EntryForm>(), form);
        wm::wait(300);
        EXPECT_EQ(form->Edit2->text(), c.code);
        EXPECT_EQ(QApplication::focusWidget(), form->Edit2);

        QTest::mouseClick(form->Edit9, Qt::LeftButton);
        wm::waitFor([&] { return form->Edit3->text() == c.name; }, 2000);
        EXPECT_EQ(prompts.texts(), QStringList());
        EXPECT_EQ(form->Edit3->text(), c.name);
        EXPECT_EQ(form->Edit4->text(), c.contact);
        if (c.balance) {
            EXPECT_EQ(form->box("Edit7")->text(), c.balance);
        }
        const QVector<documents::Line> lines = form->service().lines(key);
        ASSERT_FALSE(lines.isEmpty());
        if (c.firstLineRest) {
            EXPECT_EQ(lines.first().spmc, "上期结转");
            EXPECT_EQ(QString::number(lines.first().rest, 'f', 2), c.balance);
        }

        form->ToolButton7Click();
        wm::wait(300);
        list->close();
        wm::wait(300);
    }
}

} // namespace
