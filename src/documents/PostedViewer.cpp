/*
 * Shows a posted document read-only and offers the reversal, print and leave commands, built from
 * the family's viewer tool list. The constructor wires the buttons, the grid's optional menu and a
 * listener on DocumentEvents. The first show defers FormShow to the event loop, where access
 * rights set the columns, money display and buttons, and the key is then taken from the app state
 * before the document is read. Every command runs through runCommand; when it fails in FormShow,
 * the window closes.
 */
#include "documents/PostedViewer.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "documents/Commands.h"
#include "documents/DocumentPrint.h"
#include "documents/engine/DocumentEvents.h"
#include "documents/engine/Refusal.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Prompts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace documents {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}

PostedViewer::PostedViewer(app::Tfrdm& dm, const Family& family, QWidget* parent) : DocumentForm(dm, family, true, parent) {
    // The callback maps each tool's command to its slot, whatever button the family's viewerTools
    // give it.
    buildTools(family.form.viewerTools,
               {{QStringLiteral("ToolButton6"), S("   冲数   "), S("抹帐"), Command::Reverse, {}, {}, {}},
                {QStringLiteral("ToolButton5"), S("打印"), QString(), Command::Print, {}, {}, {}},
                {QStringLiteral("ToolButton7"), S("退回"), QString(), Command::Leave, {}, {}, {}}},
               [this](Command c) {
                   if (c == Command::Reverse) ToolButton6Click();
                   else if (c == Command::Print) ToolButton5Click();
                   else if (c == Command::Leave) ToolButton7Click();
               });
    SpeedButton1->hide();
    StatusBar1->hide();
    Edit6->installEventFilter(this);
    DBGrid1->setDataset(&lineDataset());
    DBGrid1->setReadOnly(true);
    if (family.form.viewerPopup) {
        // The entry form's grid menu; in the viewer only printing and leaving do something.
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PopupMenu1"));
        const QList<QPair<const char*, const char*>> items = {{"新增", ""}, {"删除", ""}, {"刷新", ""},
                                                              {"过帐", ""}, {"打印", "ToolButton5"}, {"退回", "ToolButton7"}};
        // Captions with an empty button name get an action that does nothing; only 打印 and 退回 are
        // connected.
        for (const auto& [caption, button] : items) {
            QAction* a = menu->addAction(S(caption));
            const QString name = QString::fromLatin1(button);
            if (name.isEmpty()) continue;
            a->setObjectName(QStringLiteral("N_") + name);
            connect(a, &QAction::triggered, this, [this, name] {
                // Clicking the tool button, and only when toolUsable allows it, keeps the menu
                // bound by the same enabling rules as the tool bar.
                if (toolUsable(name)) tool(name)->click();
            });
        }
        DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGrid1, &QWidget::customContextMenuRequested, this,
                [this, menu](const QPoint& at) { menu->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    }
    connect(&DocumentEvents::instance(), &DocumentEvents::changed, this, [this](const QString& table, const QString& key) {
        // Rereads only for this family's header table and this window's key, and never while
        // closing; runCommand lets a failed reread be handled like any command.
        if (table == this->family().headerTable && key == key_ && !closing_) runCommand([this] { readDocument(); }, objectName());
    });
}

void PostedViewer::showEvent(QShowEvent* e) {
    DocumentForm::showEvent(e);
    // shown_ keeps a later show, such as a restore, from running FormShow again; the single shot
    // runs it after the show event has returned.
    if (shown_) return;
    shown_ = true;
    QTimer::singleShot(0, this, &PostedViewer::FormShow);
}

void PostedViewer::FormShow() {
    const bool ok = runCommand(
        [this] {
            const ViewerAccess a = service_.viewerAccess();
            const QVector<GridColumnSpec>& cols =
                family().form.viewerColumns.isEmpty() ? family().form.columns : family().form.viewerColumns;
            applyColumns(cols, false, {}, a.money);
            showMoney(a.money, a.money, a.money);
            if (QToolButton* b = toolFor(Command::Print)) b->setEnabled(a.print);
            if (QToolButton* b = toolFor(Command::Reverse)) b->setEnabled(a.reverse);
            applyToolRules();
            // key_ has to be set before readDocument, which reads through it.
            key_ = app::state().currentKey;
            readDocument();
        },
        objectName());
    if (!ok) closeByCommand();   // no document to show
}

void PostedViewer::readDocument() {
    auto h = service_.header(key_);
    // A missing header refuses, which makes FormShow close the window.
    if (!h) throw Refusal(S("查无单据不能进入明细表!"));
    showHeader(*h);
    showExtras(key_);
    readLines(currentLineNo());
}

void PostedViewer::ToolButton6Click() {
    runCommand(
        [this] {
            // The right is checked before the question is asked, the checkReverse answers are
            // asked next, and reverse runs last; the line dataset is closed before the window
            // closes.
            service_.checkReverseRight(key_);
            if (family().reverseAsks) ask(S("确实要冲数该单据吗?"));
            askAll(service_.checkReverse(key_));
            service_.reverse(key_);
            lineDataset().close();
            closeByCommand();
        },
        objectName());
}

void PostedViewer::ToolButton5Click() {
    runCommand(
        [this] {
            // The print right is checked again at click time, not only through the button state
            // set in FormShow.
            if (!service_.viewerAccess().print) throw Refusal(DocumentService::noRightText());
            printDocument(dm_, family(), key_, service_.op(), this);
        },
        objectName());
}

void PostedViewer::ToolButton7Click() {
    // With the lines open and empty, the family's warning is shown, but the window closes either
    // way.
    if (!family().form.emptyLeaveText.isEmpty() && lineDataset().isOpen() && lineDataset().isEmpty())
        kit::ui::warning(family().form.emptyLeaveText);
    closeByCommand();
}

bool PostedViewer::eventFilter(QObject* o, QEvent* e) {
    // Enter in the date box moves to the remark box.
    if (o == Edit6 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit9->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return DocumentForm::eventFilter(o, e);
}

// Closing the window closes the line dataset.
void PostedViewer::closed() { lineDataset().close(); }

} // namespace documents
