#pragma once
// What the window manager makes of the program's windows, read from the X server: whether a
// window manager runs, its stacking list (bottom to top), the actions it allows on a window
// (the buttons of its title bar and its keys: _NET_WM_ACTION_CLOSE is the close box and
// Alt+F4) and the close request it sends for the close box; and the mouse as the operator
// moves and presses it, given to the X server (its XTEST extension), which passes it on to the
// program as from a real mouse. Tests that read them run under
// xvfb-run with openbox (tests/CMakeLists.txt) and skip themselves elsewhere.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace fabtest::wm {

inline xcb_connection_t* x11() {
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    free(r);
    return a;
}

inline xcb_window_t root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The 32-bit values of a property of a window.
inline QVector<quint32> property(xcb_window_t w, const char* name, xcb_atom_t type) {
    xcb_connection_t* c = x11();
    QVector<quint32> out;
    if (!c) return out;
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom(c, name), type, 0, 1024), nullptr);
    if (!r) return out;
    const auto* v = static_cast<const quint32*>(xcb_get_property_value(r));
    for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) out << v[i];
    free(r);
    return out;
}

// Whether a window manager runs (it names its check window on the root window).
inline bool running() {
    xcb_connection_t* c = x11();
    return c && !property(root(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty();
}

// The client windows as the window manager stacks them, bottom first.
inline QVector<quint32> stack() {
    xcb_connection_t* c = x11();
    return c ? property(root(c), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW) : QVector<quint32>();
}

// Whether `upper` stands above `lower` in the window manager's stack (both must be in it).
inline bool standsAbove(const QWidget* upper, const QWidget* lower) {
    const QVector<quint32> s = stack();
    const qsizetype u = s.indexOf(quint32(upper->winId())), l = s.indexOf(quint32(lower->winId()));
    return u >= 0 && l >= 0 && u > l;
}

// The actions the window manager allows on a window, by name ("_NET_WM_ACTION_CLOSE", ...).
inline QStringList allowedActions(const QWidget* w) {
    xcb_connection_t* c = x11();
    QStringList out;
    if (!c) return out;
    for (quint32 a : property(xcb_window_t(w->winId()), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM)) {
        xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
        if (!r) continue;
        out << QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
        free(r);
    }
    return out;
}

// The name the window manager gives itself ("Openbox").
inline QString name() {
    xcb_connection_t* c = x11();
    if (!c) return QString();
    const QVector<quint32> check = property(root(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.isEmpty()) return QString();
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, check.first(), atom(c, "_NET_WM_NAME"), XCB_ATOM_ANY, 0, 256), nullptr);
    if (!r) return QString();
    const QString n = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    free(r);
    return n;
}

// What a window asks of the window manager's title bar (_MOTIF_WM_HINTS, as the window manager
// reads it): whether it limits the functions at all, and which functions and decorations.
struct TitleRequest {
    bool present = false;          // the window sets the hints
    bool limitsFunctions = false;  // it names its functions (otherwise: all of them)
    bool close = false, maximise = false, minimise = false;   // functions asked for
    bool title = false, menu = false, maximiseBox = false;    // decorations asked for
};
inline TitleRequest titleRequest(const QWidget* w) {
    const QVector<quint32> v = property(xcb_window_t(w->winId()), "_MOTIF_WM_HINTS", XCB_ATOM_ANY);
    TitleRequest t;
    if (v.size() < 3) return t;
    t.present = true;
    const bool functions = v[0] & 1, decorations = v[0] & 2;
    t.limitsFunctions = functions && !(v[1] & 1);
    t.close = !t.limitsFunctions || (v[1] & 32);
    t.maximise = !t.limitsFunctions || (v[1] & 16);
    t.minimise = !t.limitsFunctions || (v[1] & 8);
    const bool all = !decorations || (v[2] & 1);
    t.title = all || (v[2] & 8);
    t.menu = all || (v[2] & 16);
    t.maximiseBox = all || (v[2] & 64);
    return t;
}

// What the close box (and Alt+F4) asks: the window manager is asked to close the window, as a
// pager or task bar asks it (_NET_CLOSE_WINDOW); it passes the request on only when it
// allows closing.
inline void requestClose(const QWidget* w) {
    xcb_connection_t* c = x11();
    if (!c) return;
    xcb_client_message_event_t e;
    memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w->winId());
    e.type = atom(c, "_NET_CLOSE_WINDOW");
    e.data.data32[0] = XCB_CURRENT_TIME;
    e.data.data32[1] = 2;   // from a pager: the operator's own request
    xcb_send_event(c, 0, root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// Lets events through for a while (the window manager answers in its own time).
inline void wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Lets events through until `done` holds or `ms` have passed; answers `done`.
inline bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The mouse moved over the middle of a widget, its left button pressed, released: real input,
// which the program reads from the window system in its own time (let events through after).
inline void fakeInput(uint8_t type, uint8_t detail, int x = 0, int y = 0) {
    xcb_connection_t* c = x11();
    if (!c) return;
    xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root(c) : XCB_NONE, int16_t(x), int16_t(y), 0);
    xcb_flush(c);
}
inline void moveOnto(const QWidget* w) {
    const QPoint p = w->mapToGlobal(w->rect().center());
    fakeInput(XCB_MOTION_NOTIFY, 0, p.x(), p.y());
}
inline void pressMouse() { fakeInput(XCB_BUTTON_PRESS, 1); }
inline void releaseMouse() { fakeInput(XCB_BUTTON_RELEASE, 1); }

} // namespace fabtest::wm
