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

} // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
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
