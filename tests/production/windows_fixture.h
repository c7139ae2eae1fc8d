#pragma once
// The production floor's windows as an operator opens them: the floor's windows, the material,
// product and partner lists registered with a main window; a document list opened by its menu
// item and a new document from it; a modal window handled once it shows; a box typed into.
#include "../common/window_driver.h"

#include "app/Openers.h"
#include "documents/DocumentList.h"
#include "documents/EntryForm.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/products/ProductWindows.h"
#include "production/ProductionWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace fabtest {

template <class Base>
class FloorWindows : public Base, public WindowDriver {
protected:
    void SetUp() override {
        Base::SetUp();
        showMainWindow([] {
            production::registerProductionWindows();
            masterdata::registerMaterialWindows();
            masterdata::registerProductWindows();
            masterdata::partners::registerPartnerWindows();
        });
    }
    void TearDown() override {
        closeMainWindow();
        Base::TearDown();
    }
    documents::DocumentList* openList(const QString& item) { return openItem<documents::DocumentList>(item); }
    documents::EntryForm* newDocument(const QString& item) {
        documents::DocumentList* list = openList(item);
        if (!list) return nullptr;
        list->ToolButton5->click();
        settle();
        documents::EntryForm* f = topLevel<documents::EntryForm>();
        if (f) activate(f);
        return f;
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
    static QString labelText(QWidget* w) {
        for (QLabel* l : w->window()->findChildren<QLabel*>())
            if (l->buddy() == w) return l->isHidden() ? "<hidden>" : l->text();
        return "<none>";
    }
    static void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }
    kit::ui::ScriptedPrompter prompts;
};

} // namespace fabtest
