/*
 * Checks the opener helpers through a shown main window with one button, made before each test and
 * deleted after it. openModeless shows a window with no Qt parent and disables its target (by
 * default the opener's top-level window) until that window closes, hides or is freed. The tests
 * also check that its transient parent is that window and that it frees itself on close. openModal
 * runs a dialog or plain widget as the active modal widget and returns the dialog's result.
 * Deletions on close are deferred, so tests call flush before checking that a window is gone.
 */
#include "kit/ui/Opener.h"
#include "testenv.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace {

using namespace kit::ui;

class OpenerTest : public fabtest::ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        main_ = std::make_unique<QWidget>();
        main_->setObjectName("Tfrmain");
        button_ = new QPushButton("open", main_.get());
        main_->show();
    }
    void TearDown() override {
        // The main window goes first so that any deletes its destruction posts are run by flush
        // before the base teardown.
        main_.reset();
        flush();
        ProgramDirTest::TearDown();
    }
    // Runs the pending deferred deletes.
    static void flush() {
        // Deferred deletes are sent explicitly, since processEvents alone leaves deleteLater work
        // queued while no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QWidget> main_;
    QPushButton* button_ = nullptr;
};

TEST_F(OpenerTest, OpenerDisabledWhileOpenEnabledAndWindowFreedAfterClose) {
    // A QPointer turns null when the widget is deleted, which is how the test sees that the window
    // freed itself.
    QPointer<QWidget> w = new QWidget;
    QLineEdit* edit = new QLineEdit(w);
    EXPECT_EQ(openModeless(button_, w), w.data());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(main_->isEnabled());
    EXPECT_FALSE(button_->isEnabled());
    // The opened window is no Qt child of what it disables, so it stays usable.
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    ASSERT_NE(w->windowHandle(), nullptr);
    // The opener is the button, yet the transient parent is the main window's handle, its
    // top-level window.
    EXPECT_EQ(w->windowHandle()->transientParent(), main_->windowHandle());

    EXPECT_TRUE(w->close());
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_TRUE(button_->isEnabled());
    // Closing re-enables at once, but the deletion is deferred and only happens once flush runs
    // it.
    flush();
    EXPECT_TRUE(w.isNull()) << "the window frees itself on close";
}

TEST_F(OpenerTest, OpenerDeletedFirstLeavesTheWindowWorking) {
    QPointer<QWidget> w = openModeless(main_.get(), new QWidget);
    main_.reset();
    flush();
    // The main window's deletion must not take the opened window with it, since that window has no
    // Qt parent.
    ASSERT_FALSE(w.isNull()) << "the opened window is not owned by its opener";
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->close());
    flush();
    EXPECT_TRUE(w.isNull());
}

TEST_F(OpenerTest, PickerOpenedFromAFormEnablesThatForm) {
    QPointer<QWidget> form = openModeless(main_.get(), new QWidget);
    // A window opened from an opened window disables that window and no further, so the main
    // window stays held by the form alone.
    QPointer<QWidget> picker = openModeless(form, new QWidget);
    EXPECT_FALSE(main_->isEnabled());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(picker->isEnabled());
    picker->close();
    flush();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(main_->isEnabled()) << "the form still holds the main window";
    form->close();
    // No flush here: the hold is released when the form closes, not when it is deleted.
    EXPECT_TRUE(main_->isEnabled());
}

TEST_F(OpenerTest, ExplicitTargetAndOwnedWindow) {
    QWidget form;
    form.show();
    // Opened from a button of the main window, but it is the form that waits for it.
    QPointer<QWidget> w = openModeless(button_, new QWidget, &form);
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_FALSE(form.isEnabled());
    w->close();
    EXPECT_TRUE(form.isEnabled());
    // An owned window disables nothing.
    QPointer<QWidget> owned = openModeless(&form, new QWidget, nullptr);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(owned->isVisible());
    owned->close();
    flush();
    EXPECT_TRUE(owned.isNull());
}

TEST_F(OpenerTest, TwoWindowsHoldingOneTarget) {
    QPointer<QWidget> a = new QWidget;
    QPointer<QWidget> b = new QWidget;
    a->show();
    b->show();
    disableWhileOpen(main_.get(), a);
    disableWhileOpen(main_.get(), b);
    EXPECT_FALSE(main_->isEnabled());
    a->close();
    EXPECT_FALSE(main_->isEnabled());
    // Deleting a window without closing it also releases its hold, so the last hold goes with b.
    delete b;   // freed without closing first
    EXPECT_TRUE(main_->isEnabled());
    // delete on a null QPointer does nothing, so this is harmless if a was already freed.
    delete a;
}

TEST_F(OpenerTest, WindowHiddenAndShownAgainHoldsItsTargetAgain) {
    QWidget* w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<QWidget> keep(w);
    openModeless(main_.get(), w);
    // Turned off again after openModeless, because that call makes the window free itself on
    // close; the unique_ptr keeps ownership.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Hiding releases the hold and showing again takes it back.
    w->hide();
    EXPECT_TRUE(main_->isEnabled());
    w->show();
    EXPECT_FALSE(main_->isEnabled());
    keep.reset();
    EXPECT_TRUE(main_->isEnabled());
}

TEST_F(OpenerTest, WindowWithAParentIsDetached) {
    QWidget* w = new QWidget(main_.get());
    openModeless(main_.get(), w);
    // A window given a Qt parent is taken off it and made its own top-level window, so disabling
    // the main window does not disable it.
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isEnabled());
    w->close();
    EXPECT_TRUE(main_->isEnabled());
}

TEST_F(OpenerTest, ModalDialogReturnsItsResult) {
    auto* dlg = new QDialog;
    std::unique_ptr<QDialog> keep(dlg);
    bool sawModal = false;
    // The single-shot timer fires inside the nested event loop that openModal runs, so it sees the
    // dialog while it is modal and ends it.
    QTimer::singleShot(0, dlg, [&] {
        sawModal = dlg->isModal() && QApplication::activeModalWidget() == dlg;
        dlg->accept();
    });
    EXPECT_EQ(openModal(button_, dlg), int(QDialog::Accepted));
    EXPECT_TRUE(sawModal);
    // The dialog is shown modal without being given a Qt parent.
    EXPECT_EQ(dlg->parentWidget(), nullptr);
    EXPECT_TRUE(main_->isEnabled());
}

TEST_F(OpenerTest, ModalPlainWindowWaitsUntilClosed) {
    QPointer<QWidget> w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose);
    bool wasModal = false;
    // A plain widget has no accept, so closing it is what ends openModal's wait.
    QTimer::singleShot(0, w, [&] {
        wasModal = QApplication::activeModalWidget() == w.data();
        w->close();
    });
    openModal(main_.get(), w);
    EXPECT_TRUE(wasModal);
    flush();
    EXPECT_TRUE(w.isNull());
}

} // namespace
