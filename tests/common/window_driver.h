#pragma once
// Driving windows as an operator does: events let through, the visible top-level window of a
// class, keys typed into grid cells, the tool bar's captions.
#include "app/Openers.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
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
    // Whether a window a command closed is gone: hidden, or (a window that frees itself) deleted,
    // given the time a loaded machine needs. Watched through a pointer taken before the command.
    template <class T>
    static bool gone(const QPointer<T>& w) {
        for (int i = 0; i < 100 && w && w->isVisible(); ++i) QTest::qWait(10);
        return !w || !w->isVisible();
    }
    // Makes a window the active one, where the focus and the keys go. Under a window manager it
    // becomes active in the window manager's own time: waited for (a loaded machine is slow).
    static void activate(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        settle();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 10000)) << "the window manager never made the window active";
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
    // Runs `inside` on the modal window of class T once it shows (it must close it).
    template <class T>
    void whenShown(std::function<void(T*)> inside) {
        auto* timer = new QTimer(mainWindow_.get());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, inside] {
            if (T* w = topLevel<T>()) {
                timer->stop();
                timer->deleteLater();
                inside(w);
            }
        });
        timer->start();
    }
    // Leaves a box for another as the Tab key does. The box hears that it was left also while
    // the window system has not yet made its window the active one (focus moves there only
    // note where the focus will be, without telling anyone).
    static void leaveFor(QWidget* from, QWidget* to) {
        const bool told = from->hasFocus();
        to->setFocus(Qt::TabFocusReason);
        if (told && !from->hasFocus()) return;   // the move told it
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(from, &out);
    }
    // The caption of a control's label ("<hidden>" when the label is hidden, "<none>" without one).
    static QString labelText(QWidget* w) {
        for (QLabel* l : w->window()->findChildren<QLabel*>())
            if (l->buddy() == w) return l->isHidden() ? "<hidden>" : l->text();
        return "<none>";
    }
    // Text typed into a box, then Enter.
    static void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }
    // A screenshot of a window for a person to look at (FAB_SCREENSHOTS names the folder).
    static void screenshot(QWidget* w, const QString& name) {
        const QString dir = qEnvironmentVariable("FAB_SCREENSHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        w->grab().save(dir + "/" + name + ".png");
    }
    // A printed PDF kept beside the screenshots as name.pdf.
    static void keepPrint(const QString& pdf, const QString& name) {
        const QString dir = qEnvironmentVariable("FAB_SCREENSHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        QFile::remove(dir + "/" + name + ".pdf");
        QFile::copy(pdf, dir + "/" + name + ".pdf");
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
