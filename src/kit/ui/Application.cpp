#include "kit/ui/Application.h"

#include "kit/db/LockWait.h"
#include "kit/sys/Errors.h"
#include "kit/ui/LockWaitView.h"
#include "kit/ui/Opener.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QLibraryInfo>
#include <QTranslator>

namespace kit::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { installLockWaitView(); }

QString senderNameOf(const QObject* receiver) {
    if (!receiver) return QString();
    return QString::fromLatin1(receiver->metaObject()->className());
}

namespace {

// Enter or Return, alone or from the keypad.
bool isEnter(const QKeyEvent* k) {
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A focused button that Qt itself would not press on Enter (a push button presses itself only
// as a dialog's default button): the button to press, else nullptr.
QAbstractButton* buttonForEnter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return nullptr;
    auto* k = static_cast<QKeyEvent*>(event);
    if (!isEnter(k) || k->isAutoRepeat()) return nullptr;
    QAbstractButton* b = nullptr;
    if (auto* p = qobject_cast<QPushButton*>(receiver)) {
        if (!p->autoDefault() && !p->isDefault()) b = p;
    } else if (auto* t = qobject_cast<QToolButton*>(receiver)) {
        b = t;
    }
    if (!b || !b->isEnabled() || !b->isVisible()) return nullptr;
    return b;
}

// While a statement waits for a lock the windows paint, but nothing may change hands: the
// window system's close requests and the focus moves of a change of active window wait too.
bool heldDuringLockWait(QEvent* event) {
    switch (event->type()) {
    case QEvent::Close: return event->spontaneous();
    case QEvent::FocusIn:
    case QEvent::FocusOut: return static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: return true;
    default: return false;
    }
}

// A button that takes the focus when the mouse presses it (not one that opens its menu on the
// press, nor a tool button, which leaves the focus where it is).
QAbstractButton* focusTakingButton(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !event->spontaneous()) return nullptr;
    auto* b = qobject_cast<QAbstractButton*>(receiver);
    if (!b || !b->isEnabled() || b->hasFocus() || !(b->focusPolicy() & Qt::ClickFocus)) return nullptr;
    if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu()) return nullptr;
    return b;
}

// Events before which a held leave is told: any further input to a widget (the window system
// hands input to the window first, which passes it on to its widget), the focus moving on
// within the program (not a window's activation, which the window system may deliver late),
// the button's window losing the focus, the box or the button going.
bool endsHeldLeave(const QObject* receiver, const QEvent* event, const QWidget* box, const QWidget* button) {
    if (!receiver->isWidgetType()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
        return static_cast<const QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason;
    case QEvent::WindowDeactivate: return !button || receiver == button->window();
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::DeferredDelete:
        return !button || receiver == box || receiver == button || receiver == box->window() || receiver == button->window();
    default: return false;
    }
}

} // namespace

void Application::tellHeldLeave() {
    QObject::disconnect(heldRelease_);
    QPointer<QWidget> box = heldBox_;
    heldBox_ = nullptr;
    heldFor_ = nullptr;
    if (!box) return;
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    notify(box, &out);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    if (heldBox_ && !kit::db::insideLockWait()) {
        if (event->type() == QEvent::MouseButtonRelease && receiver == heldFor_) {
            // The button tells the leave as it is released (its `released` comes before its
            // click); a release off the button tells it after.
            QPointer<QAbstractButton> button = heldFor_;
            const QPointer<QAbstractButton> outer = releasing_;   // a release inside the leave's message
            releasing_ = button;
            const bool r = dispatch(receiver, event);
            releasing_ = outer;
            if (heldBox_) tellHeldLeave();
            if (withheld_ && button) button->blockSignals(false);
            withheld_ = false;
            return r;
        }
        // The button's own focus-in and press belong to the press that holds the leave.
        const bool samePress = pressing_ && receiver == pressing_ &&
                               (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress);
        if (!samePress && endsHeldLeave(receiver, event, heldBox_, heldFor_)) tellHeldLeave();
    }
    if (event->type() == QEvent::FocusOut && pressing_ && !heldBox_ && focusWidget() == pressing_ &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason && receiver->isWidgetType() &&
        receiver != pressing_ && !kit::db::insideLockWait()) {
        heldBox_ = static_cast<QWidget*>(receiver);
        heldFor_ = pressing_;
        heldRelease_ = QObject::connect(
            pressing_.data(), &QAbstractButton::released, this,
            [this, button = QPointer<QAbstractButton>(pressing_)] {
                tellHeldLeave();
                // A leave that closed the button's window, hid or disabled the button (a
                // refusal, a document gone) takes the command with it: the click that follows
                // this release is not heard. The signals are let go once the release is through.
                if (button && button == releasing_ && !button->signalsBlocked() &&
                    (!button->isEnabled() || !button->isVisible())) {
                    button->blockSignals(true);
                    withheld_ = true;
                }
            },
            Qt::DirectConnection);
        return true;
    }
    if (QAbstractButton* b = focusTakingButton(receiver, event)) {
        QPointer<QAbstractButton> outer = pressing_;
        pressing_ = b;
        const bool r = dispatch(receiver, event);
        pressing_ = outer;
        return r;
    }
    return dispatch(receiver, event);
}

bool Application::dispatch(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::Close && event->spontaneous()) {
        if (auto* w = qobject_cast<QWidget*>(receiver); w && w->isWindow() && isHeldDisabled(w)) {
            event->ignore();
            return true;
        }
    }
    if (kit::db::insideLockWait() && heldDuringLockWait(event)) {
        event->ignore();
        return true;
    }
    try {
        if (QAbstractButton* b = buttonForEnter(receiver, event)) {
            event->accept();
            b->click();
            return true;
        }
        return QApplication::notify(receiver, event);
    } catch (const kit::Abort&) {
        return false;
    } catch (const std::exception& e) {
        kit::reportError(e, senderNameOf(receiver));
        return false;
    } catch (...) {
        kit::reportError(std::runtime_error("unknown error"), senderNameOf(receiver));
        return false;
    }
}

QTranslator* installChineseUi() {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei")});
    QApplication::setFont(font);
    auto* tr = new QTranslator(QCoreApplication::instance());
    if (!tr->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tr;
        return nullptr;
    }
    QCoreApplication::installTranslator(tr);
    return tr;
}

} // namespace kit::ui
