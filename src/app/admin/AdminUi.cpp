/*
 * Builds the shared widgets of the administration windows and two key filters installed on them.
 * CharFilter drops typed characters outside a set. OrderFilter moves the focus through an ordered
 * list on Enter or on the arrow keys. Each filter is a QObject child of a widget it filters, so it
 * is deleted with that widget.
 */
#include "app/admin/AdminUi.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace app::admin {

namespace {

// Filters the keys typed into a box.
class CharFilter : public QObject {
public:
    CharFilter(QObject* parent, QString allowed) : QObject(parent), allowed_(std::move(allowed)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            // Only single printable characters are judged; control keys, shortcuts and empty text
            // pass through.
            if (t.size() == 1 && t[0].isPrint() && !allowed_.contains(t[0])) return true;
        }
        return QObject::eventFilter(o, e);
    }
private:
    QString allowed_;
};

// Moves the focus along a list on Enter (or the arrows).
class OrderFilter : public QObject {
public:
    OrderFilter(QObject* parent, const QList<QWidget*>& order, bool arrows) : QObject(parent), arrows_(arrows) {
        // Kept as QPointer, so a deleted widget turns null and is never focused.
        for (QWidget* w : order) order_.append(w);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        int at = -1;
        for (int i = 0; i < order_.size(); ++i)
            if (order_[i] == o) at = i;
        // Events of widgets outside the list pass through unchanged.
        if (at < 0) return false;
        int step = 0;
        if (!arrows_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) step = 1;
        if (arrows_ && k->key() == Qt::Key_Down) step = 1;
        if (arrows_ && k->key() == Qt::Key_Up) step = -1;
        if (step == 0) return false;
        int next = at + step;
        // At either end of the list, or when the next widget is gone, the key is swallowed and the
        // focus stays.
        if (next < 0 || next >= order_.size() || !order_[next]) return true;
        // TabFocusReason makes a line edit select its text, as on Tab.
        order_[next]->setFocus(Qt::TabFocusReason);
        return true;
    }
private:
    QList<QPointer<QWidget>> order_;
    bool arrows_;
};

void installOrder(const QList<QWidget*>& order, bool arrows) {
    if (order.isEmpty()) return;
    // Parented to the first widget, so the filter lives until that widget is deleted.
    auto* f = new OrderFilter(order.first(), order, arrows);
    for (QWidget* w : order)
        if (!qobject_cast<QPushButton*>(w) || arrows) w->installEventFilter(f);
}

} // namespace

void setUpWindow(QWidget* w, const QString& objectName, const QString& title, WindowPlace place) {
    w->setObjectName(objectName);
    w->setWindowTitle(title);
    // The window frees itself on close, so callers must not keep its pointer after closing it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (place == StaysOnTop) w->setWindowFlag(Qt::WindowStaysOnTopHint);
}

QToolBar* toolBar(QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    return bar;
}

QToolButton* toolButton(QToolBar* bar, const char* objectName, const QString& text, const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (!hint.isEmpty()) b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

void setToolButtonVisible(QToolButton* b, bool visible) {
    if (auto* bar = qobject_cast<QToolBar*>(b->parentWidget())) {
        // A widget in a tool bar is shown through its action, so that action's visibility is set
        // instead.
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == b) {
                a->setVisible(visible);
                return;
            }
    }
    // Fallback for a button that is not inside a tool bar.
    b->setVisible(visible);
}

QPushButton* button(QWidget* parent, const char* objectName, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    // autoDefault makes Enter press the button while it has focus.
    b->setAutoDefault(true);
    return b;
}

QHBoxLayout* buttonRow(const QList<QWidget*>& buttons) {
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right.
    row->addStretch();
    for (QWidget* b : buttons) row->addWidget(b);
    return row;
}

QLineEdit* formEdit(QFormLayout* form, QWidget* parent, const char* objectName, const QString& label) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    auto* l = new QLabel(label, parent);
    l->setBuddy(e);
    form->addRow(l, e);
    return e;
}

void allowOnly(QLineEdit* edit, const QString& allowed) { edit->installEventFilter(new CharFilter(edit, allowed)); }

void enterOrder(const QList<QWidget*>& order) { installOrder(order, false); }

void arrowOrder(const QList<QWidget*>& order) { installOrder(order, true); }

} // namespace app::admin
