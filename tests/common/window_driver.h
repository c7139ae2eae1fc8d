#pragma once
// Driving windows as an operator does: events let through, the visible top-level window of a
// class, keys typed into grid cells, the tool bar's captions.
#include "app/Openers.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace fabtest {

struct WindowDriver {
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    template <class T>
    static T* topLevel() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }
    // Clicks a button and answers the window of class T it opened (active), or null.
    template <class T>
    static T* openedBy(QAbstractButton* button) {
        button->click();
        settle();
        T* w = topLevel<T>();
        if (w) activate(w);
        return w;
    }
    // Deletes every window a test left open but `keep`.
    static void deleteOpenWindows(QWidget* keep) {
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != keep && !w->parentWidget() && w->testAttribute(Qt::WA_DeleteOnClose)) open << w;
        for (const QPointer<QWidget>& w : open) delete w.data();
    }
    static void activate(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        settle();
    }
    // Types text into a grid cell and presses Enter, as at the keyboard.
    static void typeInCell(kit::ui::DbGrid* grid, const QString& field, const QString& text) {
        const int col = grid->datasetModel()->columnOf(field);
        ASSERT_GE(col, 0) << field.toStdString();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(grid->dataset()->current(), col));
        settle();
        QTest::keyClick(grid, text[0].toLatin1());
        settle();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid) << "no cell editor opened";
        if (text.size() > 1) QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    static QString currentField(kit::ui::DbGrid* grid) {
        const kit::db::Field* f = grid->currentField();
        return f ? f->name() : QString();
    }
    // The main window that menu items open their windows over, with the openers of the modules
    // a test registers (cleared before and after), and the windows a menu item opens from it.
    std::unique_ptr<QWidget> mainWindow_;
    void showMainWindow(const std::function<void()>& registerWindows) {
        app::OpenerRegistry::clear();
        registerWindows();
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->show();
    }
    void closeMainWindow() {
        deleteOpenWindows(mainWindow_.get());
        mainWindow_.reset();
        app::OpenerRegistry::clear();
    }
    template <class T>
    T* openItem(const QString& item) {
        QWidget* w = app::runOpener(item, mainWindow_.get());
        settle();
        return qobject_cast<T*>(w);
    }
    // Names and captions of the tool buttons as the tool bar shows them.
    static QStringList toolCaptions(QToolBar* bar) {
        QStringList out;
        for (QAction* a : bar->actions())
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)); b && a->isVisible())
                out << b->objectName() + "=" + b->text();
        return out;
    }
};

} // namespace fabtest
