#pragma once
// Driving the document windows as an operator does: the list opened from the main window's
// opener, the entry form and the viewer it opens, keys typed into boxes and grid cells.
#include "../purchasing/purchase_fixture.h"

#include "app/Openers.h"
#include "documents/DocumentList.h"
#include "documents/EntryForm.h"
#include "documents/PostedViewer.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/materials/MaterialWindows.h"
#include "purchasing/PurchaseWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace fabtest {

class WindowTest : public PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        app::OpenerRegistry::clear();
        purchasing::registerPurchaseWindows();
        masterdata::registerMaterialWindows();
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->show();
    }
    void TearDown() override {
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mainWindow_.get() && !w->parentWidget() && w->testAttribute(Qt::WA_DeleteOnClose)) open << w;
        for (const QPointer<QWidget>& w : open) delete w.data();
        mainWindow_.reset();
        app::OpenerRegistry::clear();
        PurchaseTest::TearDown();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // The list of a menu item, opened as the main window opens it.
    documents::DocumentList* openList(const QString& item) {
        QWidget* w = app::runOpener(item, mainWindow_.get());
        settle();
        return qobject_cast<documents::DocumentList*>(w);
    }
    template <class T>
    T* topLevel() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }
    void activate(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        settle();
    }
    // Types text into a grid cell and presses Enter, as at the keyboard.
    void typeInCell(kit::ui::DbGrid* grid, const QString& field, const QString& text) {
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
    QString currentField(kit::ui::DbGrid* grid) {
        const kit::db::Field* f = grid->currentField();
        return f ? f->name() : QString();
    }
    // Names and captions of the tool buttons as the tool bar shows them.
    static QStringList toolCaptions(QToolBar* bar) {
        QStringList out;
        for (QAction* a : bar->actions())
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)); b && a->isVisible())
                out << b->objectName() + "=" + b->text();
        return out;
    }
    kit::ui::ScriptedPrompter prompts;
    std::unique_ptr<QWidget> mainWindow_;
};

} // namespace fabtest
