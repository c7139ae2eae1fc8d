/*
 * Builds the tidy window: a toolbar with a start button and a back button above a status label.
 * The start button runs Tidy::run under kit::guarded, and while the window exists, frpack returns
 * it.
 */
#include "app/maintenance/PackWindow.h"

#include "app/maintenance/Tidy.h"
#include "kit/sys/Errors.h"

#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::maintenance {

namespace {
Tfrpack* g_frpack = nullptr;
const QString kReady = QStringLiteral("准备数据整理……");
}

Tfrpack* frpack() { return g_frpack; }

Tfrpack::Tfrpack(Tfrdm& dm, QWidget* parent)
    : CentredWindow(QStringLiteral("Tfrpack"), QStringLiteral("数据整理"), parent), dm_(dm) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolButton1 = new QToolButton(bar);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(QStringLiteral("压缩整理"));
    ToolButton1->setToolTip(QStringLiteral("开始整理"));
    ToolButton7 = new QToolButton(bar);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setText(QStringLiteral("退回"));
    ToolButton7->setToolTip(QStringLiteral("退回"));
    bar->addWidget(ToolButton1);
    bar->addWidget(ToolButton7);

    Label1 = new QLabel(kReady, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumSize(320, 80);

    auto* v = new QVBoxLayout(this);
    v->addWidget(bar);
    v->addWidget(Label1, 1);

    connect(ToolButton1, &QToolButton::clicked, this, &Tfrpack::ToolButton1Click);
    connect(ToolButton7, &QToolButton::clicked, this, &Tfrpack::ToolButton7Click);
    g_frpack = this;
}

// Cleared only when this window is the one recorded.
Tfrpack::~Tfrpack() {
    if (g_frpack == this) g_frpack = nullptr;
}

void Tfrpack::ToolButton1Click() {
    Label1->setText(QStringLiteral("正在整理数据..."));
    // repaint draws the new text now, before the synchronous Tidy::run call starts.
    Label1->repaint();
    // Reset first so that a throw caught by kit::guarded leaves it false instead of holding an
    // earlier run's result.
    lastOk_ = false;
    kit::guarded([&] { lastOk_ = Tidy::run(dm_); }, QStringLiteral("Tfrpack"));
    // Success is said only when the deletes and the compaction both went through; after a
    // failure, which has shown its own message, the label keeps "正在整理数据...".
    if (lastOk_) Label1->setText(QStringLiteral("数据的压缩整理完毕！"));
}

void Tfrpack::ToolButton7Click() { close(); }

} // namespace app::maintenance
