#include "documents/PostedViewer.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "documents/Commands.h"
#include "documents/DocumentPrint.h"
#include "documents/engine/DocumentEvents.h"
#include "documents/engine/Refusal.h"
#include "kit/ui/DbGrid.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace documents {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}

PostedViewer::PostedViewer(app::Tfrdm& dm, const Family& family, QWidget* parent) : DocumentForm(dm, family, true, parent) {
    addTool(QStringLiteral("ToolButton6"), S("   冲数   "))->setToolTip(S("抹帐"));
    addTool(QStringLiteral("ToolButton5"), S("打印"));
    addTool(QStringLiteral("ToolButton7"), S("退回"));
    connect(tool(QStringLiteral("ToolButton6")), &QToolButton::clicked, this, &PostedViewer::ToolButton6Click);
    connect(tool(QStringLiteral("ToolButton5")), &QToolButton::clicked, this, &PostedViewer::ToolButton5Click);
    connect(tool(QStringLiteral("ToolButton7")), &QToolButton::clicked, this, &PostedViewer::ToolButton7Click);
    SpeedButton1->hide();
    StatusBar1->hide();
    DBGrid1->setDataset(dm.AQoutdetail);
    DBGrid1->setReadOnly(true);
    connect(&DocumentEvents::instance(), &DocumentEvents::changed, this, [this](const QString& table, const QString& key) {
        if (table == this->family().headerTable && key == key_ && !closing_) runCommand([this] { readDocument(); }, objectName());
    });
}

void PostedViewer::showEvent(QShowEvent* e) {
    DocumentForm::showEvent(e);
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
            applyColumns(cols, false, false, a.money);
            showMoney(a.money, a.money, a.money);
            tool(QStringLiteral("ToolButton5"))->setEnabled(a.print);
            tool(QStringLiteral("ToolButton6"))->setEnabled(a.reverse);
            key_ = app::state().currentKey;
            readDocument();
        },
        objectName());
    if (!ok) closeByCommand();   // no document to show
}

void PostedViewer::readDocument() {
    auto h = service_.header(key_);
    if (!h) throw Refusal(S("查无单据不能进入明细表!"));
    showHeader(*h);
    readLines(currentLineNo());
}

void PostedViewer::ToolButton6Click() {
    runCommand(
        [this] {
            service_.checkReverseRight(key_);
            ask(S("确实要冲数该单据吗?"));
            askAll(service_.checkReverse(key_));
            service_.reverse(key_);
            dm_.AQoutdetail->close();
            closeByCommand();
        },
        objectName());
}

void PostedViewer::ToolButton5Click() {
    runCommand(
        [this] {
            if (!service_.viewerAccess().print) throw Refusal(DocumentService::noRightText());
            printDocument(dm_, family(), key_, service_.op(), this);
        },
        objectName());
}

void PostedViewer::ToolButton7Click() { closeByCommand(); }

void PostedViewer::closed() { dm_.AQoutdetail->close(); }

} // namespace documents
