#include "kit/ui/Windows.h"

#include "kit/ui/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace kit::ui {

namespace {

bool isCandidate(const QWidget* w) {
    if (!w || !w->isWindow() || !w->isVisible() || !w->isEnabled()) return false;
    const Qt::WindowType t = w->windowType();
    return t != Qt::Popup && t != Qt::ToolTip && t != Qt::SplashScreen && t != Qt::Desktop;
}

QScreen* screenOf(const QWidget* w) {
    if (w && w->screen()) return w->screen();
    return QGuiApplication::primaryScreen();
}

// On X11 the buttons of a title bar are the window manager's. Qt tells it which decorations
// a window wants but leaves its functions open (the close box stays); the window's own
// _MOTIF_WM_HINTS list both, each time before the window is mapped.
class TitleHints : public QObject {
public:
    TitleHints(QWidget* window, TitleButtons buttons) : QObject(window), buttons_(buttons) {
        window->installEventFilter(this);
    }
    void setButtons(TitleButtons b) { buttons_ = b; }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !e->spontaneous()) write(static_cast<QWidget*>(o));
        return false;
    }

private:
    void write(QWidget* w) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection() || !w->isWindow()) return;
        xcb_connection_t* c = x11->connection();
        static const char kName[] = "_MOTIF_WM_HINTS";
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
        if (!r) return;
        const xcb_atom_t atom = r->atom;
        free(r);
        enum : uint32_t { Functions = 1, Decorations = 2 };
        enum : uint32_t { FuncResize = 2, FuncMove = 4, FuncMaximise = 16, FuncClose = 32 };
        enum : uint32_t { DecBorder = 2, DecResize = 4, DecTitle = 8, DecMenu = 16, DecMaximise = 64 };
        const bool resizable = w->minimumSize() != w->maximumSize();
        uint32_t functions = FuncMove | (resizable ? uint32_t(FuncResize) : 0u);
        uint32_t decorations = DecBorder | DecTitle | (resizable ? uint32_t(DecResize) : 0u);
        if (buttons_ == TitleButtons::SystemMenu) {
            functions |= FuncClose;
            decorations |= DecMenu;
        } else if (buttons_ == TitleButtons::Maximise && resizable) {
            functions |= FuncMaximise;
            decorations |= DecMaximise;
        }
        const uint32_t hints[5] = {Functions | Decorations, functions, decorations, 0, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), atom, atom, 32, 5, hints);
        xcb_flush(c);
    }
    TitleButtons buttons_;
};

} // namespace

// The window a disabled window has opened and waits for (a list's entry form), the newest
// first: it is the one that asks, also before the window system has made it active.
QWidget* openedFrom(QWidget* held) {
    const QWindow* h = held ? held->windowHandle() : nullptr;
    if (!h) return nullptr;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
        QWidget* w = *it;
        if (w == held || !isCandidate(w) || !w->windowHandle() || w->windowHandle()->transientParent() != h) continue;
        if (QWidget* deeper = w->isEnabled() ? nullptr : openedFrom(w)) return deeper;
        return w;
    }
    return nullptr;
}

QWidget* askingWindow() {
    if (QWidget* p = promptParent()) return p->window();
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* a = QApplication::activeWindow(); a && a->isVisible()) {
        // A window held disabled by one it opened (a list under its form) does not ask: the
        // form, shown but not yet made active by the window system, does.
        if (!a->isEnabled())
            if (QWidget* opened = openedFrom(a)) return opened;
        return a;
    }
    // The window system has not said which window is active (yet): the one the operator can
    // use is the enabled one; a window kept on top wins over the others.
    QWidget* any = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!isCandidate(w)) continue;
        if (staysOnTop(w)) return w;
        if (!any) any = w;
    }
    return any;
}

bool staysOnTop(const QWidget* window) {
    if (!window) return false;
    const QWidget* top = window->window();
    if (top->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    // A window standing above a window kept on top.
    const QWindow* h = top->windowHandle();
    for (const QWindow* p = h ? h->transientParent() : nullptr; p; p = p->transientParent())
        if (p->flags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

void placeAbove(QWidget* window, QWidget* over) {
    if (!window) return;
    QWidget* top = over ? over->window() : nullptr;
    if (!top || top == window) return;
    if (staysOnTop(top) && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (visible) window->show();
    }
    if (QWindow* parentHandle = top->windowHandle()) {
        window->winId();   // creates the native window
        if (QWindow* h = window->windowHandle()) h->setTransientParent(parentHandle);
    }
}

int execAbove(QDialog& dialog, QWidget* over) {
    QWidget* asking = over ? over : askingWindow();
    placeAbove(&dialog, asking);
    // Once it is on the screen the dialog asks again to stand on top and have the focus: a
    // window manager that did not hand it the focus as it appeared (its rules against windows
    // taking the focus, a raise of the asking window still on its way) may otherwise have put
    // it under the window it belongs to, and the operator sees a program that does not answer.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (!dialog.isVisible()) return;
        dialog.raise();
        dialog.activateWindow();
    });
    const int r = dialog.exec();
    // The window that asked stays where it stood, above the window that opened it (a window
    // manager may hand the focus to another window once the dialog goes).
    if (QWidget* top = asking ? asking->window() : nullptr; top && top->isVisible() && top != &dialog) {
        top->raise();
        top->activateWindow();
    }
    return r;
}

void centreOn(QWidget* window, QWidget* over) {
    if (!window) return;
    QWidget* top = over ? over->window() : nullptr;
    if (top == window) top = nullptr;
    QScreen* screen = screenOf(top ? top : window);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    // The frame is known only once the window shows; before that the client area stands in.
    // move() places the frame's corner.
    const QRect frame = window->isVisible() ? window->frameGeometry() : window->geometry();
    QRect r(QPoint(0, 0), frame.size());
    r.moveCenter(top && top->isVisible() ? top->frameGeometry().center() : area.center());
    // Inside the free area of the screen, its title bar never above the top.
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    window->move(r.topLeft());
}

void setTitleButtons(QWidget* window, TitleButtons buttons) {
    Qt::WindowFlags f = window->windowFlags();
    f &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
           Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint);
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == TitleButtons::SystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    else if (buttons == TitleButtons::Maximise) f |= Qt::WindowMaximizeButtonHint;
    const bool visible = window->isVisible();
    window->setWindowFlags(f);
    if (auto* hints = window->findChild<TitleHints*>(QString(), Qt::FindDirectChildrenOnly)) hints->setButtons(buttons);
    else new TitleHints(window, buttons);
    if (visible) window->show();
}

} // namespace kit::ui
