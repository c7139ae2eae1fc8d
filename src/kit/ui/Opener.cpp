/*
 * Opens windows from other windows. Modeless opening detaches the window, sets its native
 * transient parent to the opener's top-level window, and attaches a DisableLink that keeps a
 * target disabled while the window shows. A count in a dynamic property lets several windows
 * disable one target, which is enabled again only when the count drops to zero. Modal opening runs
 * QDialog::exec, or for other widgets an application-modal nested event loop that ends when the
 * window hides itself or is destroyed. Windows whose code has not placed them are centred over
 * their opener.
 */
#include "kit/ui/Opener.h"

#include "kit/ui/Windows.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace kit::ui {

namespace {

const char* const kDisableCount = "_kit_disable_count";

void holdDisabled(QWidget* target) {
    // A target without the property reads as 0.
    int n = target->property(kDisableCount).toInt();
    target->setProperty(kDisableCount, n + 1);
    target->setEnabled(false);
}

void releaseDisabled(QWidget* target) {
    int n = target->property(kDisableCount).toInt() - 1;
    // At zero the property is removed (an invalid QVariant), so isHeldDisabled reads 0 again; a
    // count that would drop below zero is cleared the same way.
    target->setProperty(kDisableCount, n > 0 ? n : QVariant());
    if (n <= 0) target->setEnabled(true);
}

// Lives as a child of the opened window and keeps its target disabled while the window is open.
class DisableLink : public QObject {
public:
    // As a child of the window, the link is freed with it, and its destructor releases the target.
    DisableLink(QWidget* window, QWidget* target) : QObject(window), window_(window), target_(target) {
        window->installEventFilter(this);
        holdDisabled(target);
        held_ = true;
    }
    ~DisableLink() override { drop(); }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == window_) {
            // A window that hides itself (close) lets its target go; shown again, it holds it
            // again. Hides from the window system (minimising) do not count.
            if (e->type() == QEvent::Hide && !e->spontaneous() && window_->isHidden()) drop();
            else if (e->type() == QEvent::Show && !e->spontaneous() && !held_ && target_) {
                holdDisabled(target_);
                held_ = true;
            }
        }
        return false;
    }

private:
    // held_ makes the release happen once, even when a self-hide is followed by destruction.
    void drop() {
        if (!held_) return;
        held_ = false;
        if (target_) releaseDisabled(target_);
    }

    QWidget* window_;
    // If the target is freed first, this reads null and nothing is released.
    QPointer<QWidget> target_;
    bool held_ = false;
};

} // namespace

bool isHeldDisabled(const QWidget* target) { return target && target->property(kDisableCount).toInt() > 0; }

namespace {

void detach(QWidget* window) {
    // Reparents to no parent while keeping the flags plus Qt::Window. A parentless top-level
    // window is not disabled with its opener.
    if (window->parentWidget() || !window->isWindow())
        window->setParent(nullptr, window->windowFlags() | Qt::Window);
}

// A window that its code neither placed nor maximised opens centred over its opener (the
// window system would put it in a corner).
void placeNew(QWidget* window, QWidget* opener) {
    // A window already showing, or moved by its code, keeps its position.
    if (window->isVisible() || window->testAttribute(Qt::WA_Moved)) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    centreOn(window, opener);
}

} // namespace

void stackOver(QWidget* window, QWidget* opener) {
    detach(window);
    if (!opener) return;
    QWidget* top = opener->window();
    QWindow* parentHandle = top->windowHandle();
    if (!parentHandle) return;   // the opener has never been shown: nothing to stack over
    window->winId();             // creates the native window
    // The transient parent makes the native window stack over the opener's window without any Qt
    // parent-child link.
    if (QWindow* h = window->windowHandle()) h->setTransientParent(parentHandle);
}

void disableWhileOpen(QWidget* target, QWidget* window) {
    if (!target || !window) return;
    // The link is owned by window, so nothing here frees it.
    new DisableLink(window, target);
}

QWidget* openModeless(QWidget* opener, QWidget* window, QWidget* disabled) {
    if (!window) return nullptr;
    stackOver(window, opener);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The target is disabled before show, so it cannot take input while the new window appears.
    if (disabled) disableWhileOpen(disabled, window);
    // Placement happens before show, because placeNew leaves visible windows alone.
    placeNew(window, opener);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* openModeless(QWidget* opener, QWidget* window) {
    // By default the opener's own top-level window is the one disabled.
    return openModeless(opener, window, opener ? opener->window() : nullptr);
}

int openModal(QWidget* opener, QWidget* window) {
    if (!window) return 0;
    stackOver(window, opener);
    // Without an opener, the window is placed relative to askingWindow().
    placeAbove(window, opener ? opener : askingWindow());
    placeNew(window, opener ? opener : askingWindow());
    // A dialog runs its own modal loop, and its result code is returned.
    if (auto* dlg = qobject_cast<QDialog*>(window)) return dlg->exec();
    // The guard detects a window that frees itself during show or in the loop.
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (guard && guard->isVisible()) {
        QEventLoop loop;
        struct Watcher : QObject {
            QEventLoop* loop;
            QWidget* w;
            bool eventFilter(QObject* o, QEvent* e) override {
                // Only a hide the window does itself ends the loop; minimising does not.
                if (o == w && e->type() == QEvent::Hide && !e->spontaneous() && w->isHidden()) loop->quit();
                return false;
            }
        } watcher;
        watcher.loop = &loop;
        watcher.w = window;
        window->installEventFilter(&watcher);
        // Destruction also ends the loop, in case the window is freed without a hide being seen.
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
        // After the loop the window may already be freed, so the filter is removed only through
        // the guard.
        if (guard) guard->removeEventFilter(&watcher);
    }
    return 0;
}

void maximize(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // The geometry is set first, so the window fills the free area even where maximising has no
    // effect.
    if (screen) window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

} // namespace kit::ui
