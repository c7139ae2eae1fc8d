/*
 * Implements the switches that decide whether money is shown and printed, and the base of the
 * summary and ledger windows. A window builds its grid with makeGrid, which records the columns
 * and the money columns. On the first show, showEvent works out whether money is hidden, trims the
 * grid, puts the stored period into the boxes and then runs the subclass's formShow. Results reach
 * the grid only through openListing, which reopens the data module's AQoutdetail on a Listing. The
 * event filter turns a double click or leaving the partner box into the pick and leave callbacks,
 * and closing resets the shared datasets and reconnects.
 */
#include "documents/summary/Common.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Openers.h"
#include "app/Rights.h"
#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "documents/LineCodes.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/Rights.h"

#include <QEvent>
#include <QFocusEvent>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace documents {

// zwbj starts false here, while managementModeOn starts probj true; each function returns its own
// flag, which keeps that starting value if readModuleSwitches does not set it.
bool accountingOn(app::Tfrdm& dm) {
    bool zwbj = false, probj = false;
    app::readModuleSwitches(dm, zwbj, probj);
    return zwbj;
}

bool managementModeOn(app::Tfrdm& dm) {
    bool zwbj = true, probj = true;
    app::readModuleSwitches(dm, zwbj, probj);
    return probj;
}

// Accounting off hides money for every operator, the administrator included; only with accounting
// on do rights decide.
bool moneyHidden(app::Tfrdm& dm) {
    if (!accountingOn(dm)) return true;
    return !moneyAllowed(dm);
}

// Index 7 of the operator's permits is the one the header calls permit8; the administrator never
// needs it.
bool moneyAllowed(app::Tfrdm& dm) { return app::isAdmin() || masterdata::operatorPermits(dm.ADOCon)[7]; }

// With byRight false, accounting alone decides; with byRight true, an operator without money
// rights gets the unpriced layout even though accounting is on.
bool pricedPrint(app::Tfrdm& dm, bool byRight) { return accountingOn(dm) && (!byRight || moneyAllowed(dm)); }

PeriodWindow::PeriodWindow(app::Tfrdm& dm, const QString& windowClass, const QString& caption)
    : QWidget(nullptr, Qt::Window), dm_(dm) {
    app::admin::setUpWindow(this, windowClass, caption);
    period = new PeriodBoxes(this);
    // grid stays null until makeGrid runs, and showEvent calls showColumns on it, so a subclass
    // builds its grid in its constructor.
    grid = nullptr;
}

kit::ui::DbGrid* PeriodWindow::makeGrid(const QString& name, const QVector<kit::ui::GridColumn>& columns,
                                        const QStringList& moneyColumns, bool moneyRights) {
    columns_ = columns;
    // The line codes are marked on the stored copy, and showEvent later filters that same copy.
    markLineCodes(columns_);
    moneyColumns_ = moneyColumns;
    moneyRights_ = moneyRights;
    grid = new kit::ui::DbGrid(this);
    grid->setObjectName(name);
    grid->setReadOnly(true);
    // The grid is bound to the shared AQoutdetail, so reopening that dataset in openListing is
    // what refreshes it.
    grid->setDataset(dm_.AQoutdetail);
    grid->setColumns(columns_);
    return grid;
}

QHBoxLayout* PeriodWindow::topRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(period->startLabel);
    row->addWidget(period->MaskEdit1);
    row->addWidget(period->endLabel);
    row->addWidget(period->MaskEdit2);
    return row;
}

QLineEdit* PeriodWindow::addBox(QHBoxLayout* row, const char* name, const QString& caption) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    auto* l = new QLabel(caption, this);
    l->setBuddy(e);
    row->addWidget(l);
    row->addWidget(e);
    return e;
}

void PeriodWindow::openListing(const Listing& rows) {
    kit::db::Dataset& lines = *dm_.AQoutdetail;
    // The dataset is closed before its statement and parameters change; each parameter is set by
    // its name in the Listing, such as p1.
    lines.close();
    lines.setSql(rows.sql);
    for (auto it = rows.params.begin(); it != rows.params.end(); ++it) lines.setParam(it.key(), it.value());
    lines.open();
}

void PeriodWindow::showColumns(const QVector<kit::ui::GridColumn>& columns) {
    QVector<kit::ui::GridColumn> shown;
    for (const kit::ui::GridColumn& c : columns)
        if (!moneyHidden_ || !moneyColumns_.contains(c.field)) shown << c;
    grid->setColumns(shown);
}

bool PeriodWindow::lookUpPartner(kit::db::Dataset& partners, const QString& table, const QString& codeColumn, const QString& code,
                                 QLineEdit* nameBox, const QString& notFound) {
    partners.close();
    // The table and column names pass through sqlName, which throws on anything but letters,
    // digits and '_'. The typed code goes in only as parameter :p1.
    partners.setSql(QStringLiteral("SELECT * from %1 where %2=:p1").arg(sqlName(table), sqlName(codeColumn)));
    partners.setParam(QStringLiteral("p1"), code);
    partners.open();
    // On no match nameBox keeps its old text and the partners dataset is left open and empty.
    if (partners.isEmpty()) {
        kit::ui::warning(notFound);
        return false;
    }
    nameBox->setText(partners.fieldByName(QStringLiteral("name")).asString());
    return true;
}

void PeriodWindow::watchPartnerBox(QLineEdit* box, std::function<void()> pick, std::function<void()> leave) {
    partnerBox_ = box;
    pick_ = std::move(pick);
    leave_ = std::move(leave);
    // Only the most recent box is acted on, because eventFilter compares against partnerBox_.
    box->installEventFilter(this);
}

bool PeriodWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == partnerBox_ && partnerBox_) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            if (pick_) pick_();
            // Consuming the double click keeps the box from handling it as well.
            return true;
        }
        if (e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Focus moving to another window or to a popup does not count as leaving. The event is
            // not consumed, so the box still loses focus normally.
            if (leave_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                kit::guarded([this] { leave_(); }, objectName());
        }
    }
    return QWidget::eventFilter(o, e);
}

void PeriodWindow::openPartnerPicker(const QString& pickerWindow, kit::db::Dataset& partners, const QString& table, int code) {
    if (pickerWindow.isEmpty() || !app::OpenerRegistry::hasWindow(pickerWindow)) return;
    // Reopened on the whole table, so the picker lists every partner rather than the row of the
    // last lookup.
    partners.close();
    partners.setSql(QStringLiteral("SELECT * from %1").arg(sqlName(table)));
    partners.open();
    QWidget* w = app::OpenerRegistry::createWindow(pickerWindow, this);
    auto* list = qobject_cast<masterdata::MasterList*>(w);
    // A registered window that is not a MasterList is deleted, and no picker opens.
    if (!list) {
        delete w;
        return;
    }
    masterdata::MasterList::openPicker(this, list, code);
}

void PeriodWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // shown_ limits this to the first show, so showing the window again neither rereads the period
    // nor reruns formShow.
    if (shown_) return;
    shown_ = true;
    kit::guarded(
        [this] {
            // With moneyRights_ false money is never hidden. The period is set before formShow, so
            // a refresh that formShow runs uses the stored period.
            moneyHidden_ = moneyRights_ && moneyHidden(dm_);
            if (moneyHidden_) showColumns(columns_);
            period->setPeriod(readPeriod(dm_.ADOCon));
            formShow();
        },
        objectName());
}

void PeriodWindow::closeDatasets() {
    app::state().pickerCaller = 0;
    dm_.AQoutdetail->close();
    dm_.AQtotallist->close();
    dm_.ATcusttotal1->close();
    dm_.ATdateconfig->close();
    // The datasets are closed before the reconnect.
    dm_.reconnect();
}

void PeriodWindow::closeEvent(QCloseEvent* e) {
    // guarded reports an error from closeDatasets and returns, so QWidget::closeEvent still runs
    // afterwards.
    kit::guarded([this] { closeDatasets(); }, objectName());
    QWidget::closeEvent(e);
}

} // namespace documents
