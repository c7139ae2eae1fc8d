/*
 * A modeless, always-on-top window that finds production order lines in the data module's
 * Aqplandetail dataset and picks one for the window that opened it. openPicker records a caller
 * code in the shared app state and ties the picker's lifetime to the caller's top-level window.
 * The first show runs a find, and each later find rebuilds the dataset's statement through
 * productionOrderFind and openFind. select copies the current row into AQoutdetail only for the
 * scrap caller code while the caller is visible, then closes. Closing resets the code to 0,
 * detaches the grid and closes Aqplandetail.
 */
#include "planning/OrderPicker.h"

#include "app/DataModule.h"
#include "app/Dialogs.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"
#include "planning/ProductionOrders.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace planning {

namespace {
// The captions here are written as UTF-8 literals, and u turns them into QString through fromUtf8.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
// The product scrap entry form, the one window that picks production orders.
constexpr int kScrapCaller = 36;
} // namespace

TFrcustprod::TFrcustprod(app::Tfrdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint), dm_(dm) {
    setObjectName(QStringLiteral("TFrcustprod"));
    // Each close frees the picker, so the pointer openPicker returns is only good until the window
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("选取生产单"));
    resize(900, 520);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(pickerFindModes());
    // Starting on 订货日期 with an empty Edit12 makes the first find add no date condition, so it
    // lists every line that is not reversed.
    ComboBox1->setCurrentText(u("订货日期"));
    ComboBox1->setAccessibleName(u("查找选项"));
    Edit12 = new QLineEdit(this);
    Edit12->setObjectName(QStringLiteral("Edit12"));
    Edit12->setToolTip(u("当选项为日期时,双击选取日期"));
    Edit12->setAccessibleName(u("查找内容"));
    // The filter sends double clicks on Edit12 to Edit12DblClick; see eventFilter.
    Edit12->installEventFilter(this);
    Button1 = new QPushButton(u("查找生产单"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(u("选择"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(u("取消"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    for (QPushButton* b : {Button1, Button2, Button3}) b->setAutoDefault(false);
    top->addWidget(ComboBox1);
    top->addWidget(Edit12, 1);
    top->addWidget(Button1);
    top->addWidget(Button2);
    top->addWidget(Button3);
    root->addLayout(top);

    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setToolTip(u("双击明细表的某行,可选择商品资料"));
    DBGrid1->setDataset(dm.Aqplandetail);
    DBGrid1->setColumns({{QStringLiteral("intno"), u("生产单号"), 11},
                         {QStringLiteral("billdate"), u("订货日期"), 10},
                         {QStringLiteral("customer"), u("客户号"), 8},
                         {QStringLiteral("sphh"), u("货号"), 10},
                         {QStringLiteral("spmc"), u("品名"), 16},
                         {QStringLiteral("js"), u("箱数"), 6},
                         {QStringLiteral("sl_j"), u("数量/箱"), 7},
                         {QStringLiteral("sl"), u("订货量"), 8},
                         {QStringLiteral("sl_in"), u("入库量"), 8},
                         {QStringLiteral("sl_out"), u("出货量"), 8},
                         {QStringLiteral("djh"), u("生产状态跟踪"), 12}});
    root->addWidget(DBGrid1, 1);

    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TFrcustprod::modeChanged);
    connect(Edit12, &QLineEdit::returnPressed, this, &TFrcustprod::find);
    connect(Button1, &QPushButton::clicked, this, &TFrcustprod::find);
    connect(Button2, &QPushButton::clicked, this, &TFrcustprod::select);
    // Cancel goes through close(), so closeEvent's cleanup runs just as it does for the window's
    // close button.
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid1, &kit::ui::DbGrid::gridDoubleClicked, this, &TFrcustprod::select);
}

void TFrcustprod::setCaller(QWidget* w) {
    // Dropping the old connection keeps a previous caller's destruction from closing this picker.
    if (caller_) disconnect(caller_, nullptr, this, nullptr);
    // The picker follows w's top-level window, not the widget itself, both for the destroyed
    // signal and for the visibility test in select.
    caller_ = w ? w->window() : nullptr;
    // A caller that goes away takes its picker with it.
    if (caller_) connect(caller_, &QObject::destroyed, this, [this] { close(); });
}

TFrcustprod* TFrcustprod::openPicker(app::Tfrdm& dm, QWidget* caller, int code) {
    // The code is set before the picker exists; select compares it with kScrapCaller, and
    // closeEvent sets it back to 0.
    app::state().pickerCaller = code;
    auto* p = new TFrcustprod(dm);
    p->setCaller(caller);
    kit::ui::openModeless(caller, p);
    return p;
}

void TFrcustprod::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first show runs find; showing a hidden picker again keeps its current results.
    if (shown_) return;
    shown_ = true;
    find();
}

void TFrcustprod::modeChanged() {
    Edit12->clear();
    Edit12->setFocus();
}

void TFrcustprod::find() {
    // In 生产单号 mode the number is padded, so "123" becomes "0000000123", and the next step writes
    // that back into Edit12.
    const Find f = productionOrderFind(ComboBox1->currentText(), Edit12->text());
    if (f.invalidDate) {
        kit::ui::warning(Edit12->text().trimmed() + u("是无效日期!"));
        Edit12->setFocus();
        return;
    }
    // Outside the number mode f.text is the untouched text, so the edit is left alone.
    if (f.text != Edit12->text()) Edit12->setText(f.text);
    // openFind closes and reopens Aqplandetail, which is the dataset the grid shows.
    openFind(*dm_.Aqplandetail, f);
    DBGrid1->setFocus();
}

void TFrcustprod::select() {
    kit::db::Dataset& orders = *dm_.Aqplandetail;
    // When the find has not run or found nothing, there is nothing to pick and the picker stays
    // open.
    if (!orders.isOpen() || orders.isEmpty()) return;
    // The pick lands only in a caller that is still open.
    if (app::state().pickerCaller == kScrapCaller && caller_ && !caller_->isHidden())
        writeProductionOrder(*dm_.AQoutdetail, ProductionOrder::fromCurrent(orders));
    // The picker closes even when nothing was written, for example for another caller code or a
    // hidden caller.
    close();
}

void TFrcustprod::Edit12DblClick() {
    // Only the date mode opens the date picker; a double click in the other modes does nothing.
    if (ComboBox1->currentText().trimmed() == u("订货日期")) app::pickDateInto(Edit12, QString());
}

bool TFrcustprod::eventFilter(QObject* o, QEvent* e) {
    if (o == Edit12 && e->type() == QEvent::MouseButtonDblClick) {
        kit::guarded([this] { Edit12DblClick(); }, objectName());
        // Returning true consumes the double click, so QLineEdit's own double-click handling does
        // not run.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TFrcustprod::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // Only an accepted close resets the shared state; an ignored close leaves the picker and the
    // dataset as they were.
    if (!e->isAccepted()) return;
    app::state().pickerCaller = 0;
    // The grid is detached before Aqplandetail is closed, so it no longer shows the closed
    // dataset.
    DBGrid1->setDataset(nullptr);
    dm_.Aqplandetail->close();
}

} // namespace planning
