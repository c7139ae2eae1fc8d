#pragma once
// Driving the document frame's windows as an operator does: a family's list opened from the
// main window's opener, the rows a list shows, and what a form shows of its grid and boxes.
#include "../common/window_driver.h"

#include "app/Openers.h"
#include "documents/DocumentForm.h"
#include "documents/DocumentList.h"
#include "documents/EntryForm.h"
#include "documents/PostedViewer.h"
#include "kit/db/Dataset.h"
#include "kit/ui/DbGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace fabtest {

struct DocumentDriver : WindowDriver {
    // The list of a menu item, opened as the main window opens it, and active.
    documents::DocumentList* openList(const QString& item) {
        auto* list = openItem<documents::DocumentList>(item);
        if (list) activate(list);
        return list;
    }
    // A new document of the list of a menu item ("新开单"), its entry form active.
    documents::EntryForm* newDocument(const QString& item) {
        documents::DocumentList* list = openList(item);
        if (!list) return nullptr;
        return openedBy<documents::EntryForm>(list->ToolButton5);
    }
    // The posted viewer of a document opened from the list of a menu item ("明细单").
    documents::PostedViewer* openPosted(const QString& item, const QString& key) {
        documents::DocumentList* list = openList(item);
        if (!list || !list->DBGrid1->dataset()->locate("intno", key)) return nullptr;
        return openedBy<documents::PostedViewer>(list->detail);
    }
    // The captions of the grid's shown columns, in order.
    static QStringList shownCaptions(kit::ui::DbGrid* grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) out << grid->datasetModel()->column(c).caption;
        return out;
    }
    // The numbers (intno) of a dataset's rows, in order.
    static QStringList numbersOf(kit::db::Dataset& ds) {
        QStringList out;
        if (!ds.isOpen()) return out;
        ds.fetchAll();
        for (int r = 0; r < ds.fetchedCount(); ++r) out << ds.valueAt(r, ds.fieldByName("intno").index()).toString();
        return out;
    }
    // A find of the list by a kind and a text, as the operator types them and presses "查找单据".
    static void findIn(documents::DocumentList* list, const QString& kind, const QString& text) {
        list->ComboBox1->setCurrentText(kind);
        list->Edit12->setText(text);
        list->findbillClick();
        settle();
    }
    // The captions of a window's menu of that name, in order (empty when it has none).
    static QStringList menuCaptions(QWidget* window, const QString& name) {
        QStringList out;
        if (auto* menu = window->findChild<QMenu*>(name))
            for (QAction* a : menu->actions()) out << a->text();
        return out;
    }
    // The shown columns of a grid: field=caption, "*" when editable.
    static QStringList columnsOf(kit::ui::DbGrid* g) {
        QStringList out;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                out << g->datasetModel()->column(c).field + "=" + g->datasetModel()->column(c).caption +
                           (g->datasetModel()->column(c).readOnly ? "" : "*");
        return out;
    }
    // The boxes of a form shown, with their labels: name=label.
    static QStringList shownBoxes(documents::DocumentForm* f, const QStringList& names) {
        QStringList out;
        for (const QString& n : names)
            if (f->box(n) && !f->box(n)->isHidden()) out << n + "=" + f->labelOf(f->box(n))->text();
        return out;
    }
};

} // namespace fabtest
