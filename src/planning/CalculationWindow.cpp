/*
 * Shows the material calculation of one order. openMaterialCalculation first computes
 * requirements, or recomputes them for a posted order, then opens this window modally. The window
 * shows the AQplandetail2 rows, and the user sets a loss percentage (with an UpDown stepper) and a
 * warehouse. 统计 reruns the statistics; the other buttons print the stock, purchase, usage and
 * issue lists. Returning saves the loss unless the order is posted. pickerCaller is 31 while the
 * window is open and is cleared when it closes.
 */
#include "planning/CalculationWindow.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "masterdata/reports/PreviewHook.h"
#include "masterdata/usage/UsageView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace planning {

namespace {
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The buddy lets the label's mnemonic move focus to the box; the parent owns the label.
QLabel* buddy(const QString& caption, QWidget* box, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setBuddy(box);
    return l;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// UpDown

UpDown::UpDown(QLineEdit* associate, QWidget* parent) : QWidget(parent), associate_(associate) {
    // With no margins or spacing, the two arrows stack into one compact spinner.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAccessibleName(u("增加"));
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAccessibleName(u("减少"));
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(18, 11);
        // Clicking an arrow never takes focus from the line edit.
        b->setFocusPolicy(Qt::NoFocus);
        v->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

// Parses the edit's text, floors it, steps it and clamps the result to 0..100. For example, "12.7"
// stepped up gives 13, text that does not parse stepped up gives 1, and "100" stepped up stays
// 100.
void UpDown::step(int by) {
    const std::optional<double> now = kit::db::Formats::parseNumber(associate_->text());
    const int position = now ? int(std::floor(*now)) : 0;
    associate_->setText(QString::number(std::clamp(position + by, 0, 100)));
}

// ---------------------------------------------------------------------------------------------
// TFrpmaterial

TFrpmaterial::TFrpmaterial(app::Tfrdm& dm, const QString& orderNo, bool posted, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      dm_(dm), calc_(dm.ADOCon), order_(orderNo), posted_(posted) {
    // calc_ works on dm.ADOCon; the window deletes itself when closed.
    setObjectName(QStringLiteral("TFrpmaterial"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("生产算料单"));
    resize(1040, 600);

    auto* root = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(u(caption));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ToolBar1->addWidget(b);
        return b;
    };
    ToolButton3 = button("ToolButton3", " 统计 ");
    ToolButton7 = button("ToolButton7", "库存情况表");
    ToolButton1 = button("ToolButton1", "采购计划单");
    ToolButton2 = button("ToolButton2", "生产用料单");
    ToolButton6 = button("ToolButton6", "生产发料单");
    ToolButton15 = button("ToolButton15", "返回");
    ToolButton15->setToolTip(u("退出"));
    root->addWidget(ToolBar1);

    auto* head = new QHBoxLayout;
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setReadOnly(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The validator accepts only digits and dots, but it still lets through empty text or several
    // dots, so loss() can still fail.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit1));
    Edit1->setMaximumWidth(70);
    // The filter turns an emptied loss box into 0 when it loses focus.
    Edit1->installEventFilter(this);
    UpDown1 = new UpDown(Edit1, this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setMinimumWidth(120);
    CheckBox1 = new QCheckBox(u("重量格式"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    head->addWidget(buddy(u("定货单号"), Edit5, this));
    head->addWidget(Edit5);
    head->addSpacing(12);
    head->addWidget(buddy(u("经验损耗(%)"), Edit1, this));
    head->addWidget(Edit1);
    head->addWidget(UpDown1);
    head->addSpacing(12);
    head->addWidget(buddy(u("仓库"), ComboBox1, this));
    head->addWidget(ComboBox1);
    head->addSpacing(12);
    head->addWidget(CheckBox1);
    head->addStretch(1);
    root->addLayout(head);

    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // The grid shows whatever openRows or openShortfall last loaded into AQplandetail2.
    DBGrid1->setDataset(dm.AQplandetail2);
    masterdata::usage::setRequirementColumns(DBGrid1, u("布产"), u("布产后"));
    root->addWidget(DBGrid1, 1);

    connect(ToolButton3, &QToolButton::clicked, this, &TFrpmaterial::ToolButton3Click);
    connect(ToolButton7, &QToolButton::clicked, this, [this] { printList(MaterialList::Stock); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { printList(MaterialList::Purchase); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { printList(MaterialList::Usage); });
    connect(ToolButton6, &QToolButton::clicked, this, [this] { printList(MaterialList::Issue); });
    connect(ToolButton15, &QToolButton::clicked, this, &TFrpmaterial::ToolButton15Click);
    // A double click on the grid prints the stock list, just like 库存情况表.
    connect(DBGrid1, &kit::ui::DbGrid::gridDoubleClicked, this, [this] { printList(MaterialList::Stock); });
}

// Throws ConvertError when the text is not a number, e.g. "1.2.3", which passes the validator.
double TFrpmaterial::loss() const {
    const std::optional<double> v = kit::db::Formats::parseNumber(Edit1->text());
    if (!v) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(Edit1->text()));
    return *v;
}

QString TFrpmaterial::warehouse() const { return ComboBox1->currentText().trimmed(); }

// shown_ makes FormShow run on the first show only, not again after a restore.
void TFrpmaterial::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

// Fills the warehouse list from store, leaves no warehouse chosen and shows the stored loss to one
// decimal. Edit5 shows the current plan line's mainintno when one is available, otherwise the
// order number. Then it runs the statistics.
void TFrpmaterial::FormShow() {
    ComboBox1->clear();
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("select * from store"));
    while (q.next()) ComboBox1->addItem(q.value(QStringLiteral("name")).toString().trimmed());
    ComboBox1->setCurrentText(QString());
    Edit1->setText(QString::number(calc_.storedLoss(order_), 'f', 1));
    kit::db::Dataset& lines = *dm_.Aqplandetail;
    const bool onLine = lines.isOpen() && lines.current() >= 0 && lines.findField(QStringLiteral("mainintno"));
    Edit5->setText(onLine ? lines.fieldByName(QStringLiteral("mainintno")).asString() : order_);
    ToolButton3Click();
}

// The statistics must run before the rows are reopened, so the grid reflects the new loss and
// warehouse.
void TFrpmaterial::ToolButton3Click() {
    calc_.statistics(order_, loss(), warehouse(), !posted_);
    MaterialCalculation::openRows(*dm_.AQplandetail2, order_, warehouse());
}

void TFrpmaterial::printList(MaterialList list) {
    // The purchase plan first computes the shortfall, then reloads AQplandetail2 with it, so the
    // grid shows the shortfall rows until 统计 runs again.
    if (list == MaterialList::Purchase) {
        calc_.purchasePlan(order_);
        MaterialCalculation::openShortfall(*dm_.AQplandetail2, order_, warehouse());
    }
    // The weight format follows CheckBox1.
    auto r = materialListReport(dm_, list, CheckBox1->isChecked(), ComboBox1->currentText());
    masterdata::reports::showPreview(*r, this);
}

void TFrpmaterial::ToolButton15Click() {
    // The loss of a posted order cannot change.
    if (!posted_) calc_.saveLoss(order_, loss());
    close();
}

bool TFrpmaterial::eventFilter(QObject* o, QEvent* e) {
    if (o == Edit1 && e->type() == QEvent::FocusOut && Edit1->text().isEmpty()) Edit1->setText(QStringLiteral("0"));
    return QWidget::eventFilter(o, e);
}

// pickerCaller is reset only when the close is accepted and the value is still 31.
void TFrpmaterial::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (e->isAccepted() && app::state().pickerCaller == 31) app::state().pickerCaller = 0;
}

void openMaterialCalculation(app::Tfrdm& dm, QWidget* opener, const QString& orderNo, bool posted) {
    MaterialCalculation calc(dm.ADOCon);
    // A posted order is recomputed; any other order is calculated afresh.
    if (posted) calc.recomputePosted(orderNo);
    else calc.calculate(orderNo);
    // The lines as the calculation left them (their totals follow their cartons).
    if (dm.Aqplandetail->isOpen()) dm.Aqplandetail->refresh();
    // The rows are opened with no warehouse, matching the empty warehouse box the window starts
    // with.
    MaterialCalculation::openRows(*dm.AQplandetail2, orderNo, QString());
    // pickerCaller is set before the modal opens; closeEvent resets it.
    app::state().pickerCaller = 31;
    kit::ui::openModal(opener, new TFrpmaterial(dm, orderNo, posted));
}

} // namespace planning
