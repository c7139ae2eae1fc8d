#pragma once
// Two workstations on one carton order or receipt. B opens it from the list (the cursor in
// 供应商号); A posts it, posts and reverses it, or voids it; B then presses a button of the
// form with the mouse, which takes the focus from 供应商号: the box's leave (the supplier
// look-up), then the button's command. A supplier code left as the form showed it has nothing
// to look up on a document posted meanwhile: the command alone decides. B is told at most one
// thing of it, nothing is written, and a form whose document is gone closes without running
// the command. The cases run with the mouse given to the widgets (offscreen) and through the X
// server under a window manager.
#include "carton_fixture.h"

#include <functional>

namespace fabtest {

// The operator's mouse and what he is told, as a test gives and reads them.
struct Hands {
    std::function<void(QWidget*)> press, release;   // the left mouse button on a widget
    std::function<void(QWidget* form)> listen;      // from now on: what `form` tells (a question answered OK)
    std::function<QStringList()> told;              // the messages since `listen`, in order
    std::function<void()> settle;                   // the events through, until nothing more shows
    std::function<QStringList()> errors;            // errors that reached the error window
};

class CartonMeanwhileTest : public CartonTest {
protected:
    void pressedAfterElsewhere(const Hands& hands) {
        kit::db::Connection other;
        other.open(con().path());
        const QString ord = postedOrder();
        const QString posted = "该单据已过帐,不能再过帐！";
        const QString voided = "该单据已被其他工作站作废或删除,不能再修改。\n本窗口将关闭。";
        enum class Elsewhere { Posts, PostsAndReverses, Voids };
        enum class After { Closed, ShownPosted };   // the form closed; open, showing the document as posted
        struct Case {
            const char* name;
            Elsewhere elsewhere;
            const char* button;     // 返回 Button3, 保存 Button4, 过帐 Button1, 作废/废弃 Button6
            QString supplier;       // typed into 供应商号 before the press ("": left as shown)
            bool otherBoxChanged;   // 负责人/验收人 changed first, then the cursor back in 供应商号
            QStringList told;
            After after;
        };
        const QString ask = "确实要过帐吗?";
        const Case cases[] = {
            {"posted, untouched, 返回", Elsewhere::Posts, "Button3", "", false, {}, After::Closed},
            {"posted, untouched, 保存", Elsewhere::Posts, "Button4", "", false, {posted}, After::ShownPosted},
            {"posted, untouched, 过帐", Elsewhere::Posts, "Button1", "", false, {ask, posted}, After::ShownPosted},
            {"posted, another box changed, 返回", Elsewhere::Posts, "Button3", "", true, {posted}, After::ShownPosted},
            {"posted, the supplier changed, 返回", Elsewhere::Posts, "Button3", "P02", false, {posted}, After::Closed},
            {"posted, the supplier changed, 保存", Elsewhere::Posts, "Button4", "P02", false, {posted}, After::ShownPosted},
            {"posted and reversed, untouched, 返回", Elsewhere::PostsAndReverses, "Button3", "", false, {}, After::Closed},
            {"posted and reversed, untouched, 保存", Elsewhere::PostsAndReverses, "Button4", "", false, {posted}, After::ShownPosted},
            {"voided, untouched, 返回", Elsewhere::Voids, "Button3", "", false, {voided}, After::Closed},
            {"voided, untouched, 保存", Elsewhere::Voids, "Button4", "", false, {voided}, After::Closed},
            {"voided, untouched, 作废", Elsewhere::Voids, "Button6", "", false, {voided}, After::Closed},
            // Leaving 供应商号 for the other box closes the form already.
            {"voided, another box clicked", Elsewhere::Voids, "Button3", "", true, {voided}, After::Closed},
        };
        struct Form {
            const char* item;
            bool orders;
        };
        auto click = [&hands](QWidget* w) {
            hands.press(w);
            hands.release(w);
            hands.settle();
        };
        for (const Form& form : {Form{"M3N", true}, Form{"M3O", false}}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(QString("%1: %2").arg(form.item, c.name).toStdString());
                // The list the form is opened from goes with the case: the main window opens
                // one list at a time.
                struct ListsClosed {
                    ~ListsClosed() {
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (qobject_cast<documents::DocumentList*>(w) && w->isVisible()) w->close();
                        settle();
                    }
                } listsClosed;
                const QString key = form.orders ? makeOrder() : makeReceipt({ord, 400, 1.5, 600});
                documents::RecordForm* f =
                    form.orders ? static_cast<documents::RecordForm*>(openForm<purchasing::CartonOrderForm>(form.item, key))
                                : static_cast<documents::RecordForm*>(openForm<purchasing::CartonReceiptForm>(form.item, key));
                ASSERT_NE(f, nullptr);
                QPointer<QWidget> alive(f);
                QLineEdit* supplier = f->edit("Edit1");
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == supplier; }, 3000))
                    << "the form opens with the cursor in 供应商号";
                ASSERT_EQ(supplier->text(), "P01");

                documents::DocumentService elsewhere(other, form.orders ? purchasing::cartonOrders() : purchasing::cartonReceipts(), op());
                if (c.elsewhere == Elsewhere::Voids) {
                    elsewhere.voidDocument(key, false);
                } else {
                    elsewhere.post(key, input("P01"));
                    if (c.elsewhere == Elsewhere::PostsAndReverses) elsewhere.reverse(key);
                }
                const QString afterElsewhere = fingerprint();
                hands.listen(f);

                if (c.otherBoxChanged) {
                    QLineEdit* person = f->edit("Edit17");
                    click(person);
                    if (alive && alive->isVisible()) {
                        ASSERT_EQ(QApplication::focusWidget(), person);
                        QTest::keyClicks(person, "Zhao");
                        click(supplier);
                        ASSERT_EQ(QApplication::focusWidget(), supplier);
                    }
                }
                if (!c.supplier.isEmpty()) {
                    supplier->selectAll();
                    QTest::keyClicks(supplier, c.supplier);
                }
                if (alive && alive->isVisible()) {
                    QPushButton* button = f->button(c.button);
                    ASSERT_NE(button, nullptr);
                    hands.press(button);
                    hands.settle();
                    EXPECT_EQ(hands.told(), QStringList()) << "told while the mouse is still down";
                    hands.release(button);
                    hands.settle();
                }
                EXPECT_EQ(hands.told(), c.told);
                EXPECT_EQ(fingerprint(), afterElsewhere);
                EXPECT_EQ(hands.errors(), QStringList());
                if (c.after == After::Closed) {
                    EXPECT_TRUE(gone(alive));
                    continue;
                }
                ASSERT_TRUE(alive && alive->isVisible());
                EXPECT_TRUE(f->edit("Edit17")->isReadOnly());
                EXPECT_FALSE(f->button("Button1")->isEnabled());   // 过帐
                EXPECT_FALSE(f->button("Button4")->isEnabled());   // 保存
                // The next 返回 closes it without a word, writing nothing.
                hands.listen(f);
                click(f->button("Button3"));
                EXPECT_EQ(hands.told(), QStringList());
                EXPECT_TRUE(gone(alive));
                EXPECT_EQ(fingerprint(), afterElsewhere);
            }
        }
    }
};

} // namespace fabtest
