/*
 * Gives a maintenance window its stay-on-top, delete-on-close, system-menu-only setup. It fixes
 * the window's size from its layout when the window is polished, centres it on the first showing
 * right after the firstShown hook, and emits closed on every close.
 */
#include "app/maintenance/CentredWindow.h"

#include "kit/ui/Windows.h"

#include <QCloseEvent>
#include <QLayout>
#include <QGuiApplication>
#include <QScreen>

namespace app::maintenance {

CentredWindow::CentredWindow(const QString& name, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    kit::ui::setTitleButtons(this, kit::ui::TitleButtons::SystemMenu);
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
}

bool CentredWindow::event(QEvent* e) {
    // Before the first showing the layout is complete: the window takes its size and keeps it.
    if (e->type() == QEvent::Polish && layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    return QWidget::event(e);
}

void CentredWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Later showings, such as after a hide, leave the window wherever it stands.
    if (shown_) return;
    shown_ = true;
    firstShown();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        // The frame geometry, title bar included, is what gets centred. With no primary screen the
        // window stays where it was placed.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void CentredWindow::closeEvent(QCloseEvent* e) {
    emit closed();
    e->accept();
}

} // namespace app::maintenance
