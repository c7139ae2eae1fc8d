/*
 * Shows a waiting notice on the GUI thread while a database statement waits for a lock.
 * installLockWaitView hands showLockWait to the database layer as its wait hook, and each call
 * reaches one shared LockWaitView. After kShowAfterMs that view sets the busy cursor, shows a
 * tool-tip label, updates the seconds shown, and pumps events with user input and timers excluded.
 * A zero-interval timer, started on first show, fires on the first event-loop turn outside the
 * wait and removes the label and cursor once insideLockWait reports false.
 */
#include "kit/ui/LockWaitView.h"

#include "kit/db/LockWait.h"
#include "kit/ui/Windows.h"

#include <QApplication>
#include <QBasicTimer>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>

namespace kit::ui {

namespace {

// Waits shorter than this stay unseen.
constexpr int kShowAfterMs = 400;

class LockWaitView : public QObject {
public:
    void onWait(int waitedMs) {
        // Calls from other threads, and waits of under 400 ms, change nothing.
        if (QThread::currentThread() != qApp->thread() || waitedMs < kShowAfterMs) return;
        if (!shown_) begin();
        if (label_) {
            label_->setText(lockWaitText(waitedMs));
            label_->adjustSize();
        }
        // Paint, lay out, answer the window system; no input, no timers (they wait for the end).
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    }
    bool shown() const { return shown_; }

protected:
    // The first turn of an event loop outside the wait: the statement has ended.
    void timerEvent(QTimerEvent* e) override {
        // Other timers are ignored. While a wait is still running, the timer stays active and
        // fires again on a later turn.
        if (e->timerId() != end_.timerId() || kit::db::insideLockWait()) return;
        finish();
    }

private:
    void begin() {
        shown_ = true;
        // One override cursor is pushed here and popped once in finish, paired through shown_.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QWidget* over = askingWindow();
        label_ = new QLabel;
        label_->setObjectName(QStringLiteral("LockWait"));
        // A frameless tool-tip window that takes no focus, so keyboard focus stays in the window
        // the operator was using.
        label_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        label_->setAttribute(Qt::WA_ShowWithoutActivating);
        // The label deletes itself when closed; the QPointer then reads null.
        label_->setAttribute(Qt::WA_DeleteOnClose);
        label_->setMargin(12);
        label_->setStyleSheet(QStringLiteral("QLabel { background: #fff8dc; border: 1px solid #806000; }"));
        // The first text shows the threshold time, since that is the earliest a wait can be shown.
        label_->setText(lockWaitText(kShowAfterMs));
        label_->adjustSize();
        centreOn(label_, over);
        label_->show();
        // A zero-interval timer fires only when an event loop runs timers, and processEvents above
        // excludes them.
        end_.start(0, this);
    }
    void finish() {
        end_.stop();
        if (label_) label_->close();
        label_ = nullptr;
        // The cursor is restored only if begin pushed one.
        if (shown_) QApplication::restoreOverrideCursor();
        shown_ = false;
    }

    bool shown_ = false;
    QPointer<QLabel> label_;
    QBasicTimer end_;
};

LockWaitView* view() {
    // Created on first use, has no parent and is never freed.
    static LockWaitView* v = new LockWaitView;
    return v;
}

} // namespace

QString lockWaitText(int waitedMs) {
    // Seconds are truncated: 1999 ms shows 1.
    return QStringLiteral("数据库正被其他电脑使用,正在等待…… %1 秒").arg(waitedMs / 1000);
}

bool lockWaitShown() { return view()->shown(); }

void showLockWait(int waitedMs) { view()->onWait(waitedMs); }

void installLockWaitView() { kit::db::setWaitHook(&showLockWait); }

} // namespace kit::ui
