#include "app/maintenance/CentredWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace app::maintenance {

CentredWindow::CentredWindow(const QString& name, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
}

void CentredWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    firstShown();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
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
