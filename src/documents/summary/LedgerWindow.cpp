/*
 * Builds a partner-ledger window from a LedgerMember description and runs its refresh and print.
 * The constructor lays out the period boxes, the optional month button, the code and name boxes,
 * the optional picker button, the command buttons, the grid and the optional remark. It then wires
 * Enter to step through the boxes and finally refresh. A refresh (build) checks the code, looks up
 * the partner, asks documents::Ledger for the opening balance and opens AQoutdetail on the ledger
 * listing. The partner dataset the member names serves the lookup, the picker and the remark memo,
 * and closing points it back at its whole table.
 */
#include "documents/summary/LedgerWindow.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "documents/summary/Common.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Prompts.h"
#include "masterdata/reports/PreviewHook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

// member is a plain function pointer called once here for the class name and again for each
// window, so every window gets its own description. The opener's parent argument is ignored and
// the window stays top-level.
void registerLedgerWindow(LedgerMember (*member)()) {
    app::OpenerRegistry::addWindow(member().windowClass,
                                   [member](QWidget*) -> QWidget* { return new LedgerWindow(app::requireFrdm(), member()); });
}

LedgerWindow::LedgerWindow(app::Tfrdm& dm, LedgerMember member)
    : PeriodWindow(dm, member.windowClass, member.caption), member_(std::move(member)) {
    resize(1100, 620);
    auto* root = new QVBoxLayout(this);

    if (member_.checkDatesOnLeave) period->checkOnLeave();
    QHBoxLayout* top = topRow();
    Button1 = nullptr;
    if (member_.monthButton) {
        Button1 = app::admin::button(this, "Button1", QStringLiteral("本月"));
        top->addWidget(Button1);
    }
    // The object names come from the member through toLatin1, so they must be Latin-1 text.
    Edit9 = addBox(top, member_.codeBox.toLatin1().constData(), member_.codeLabel);
    if (!member_.codeHint.isEmpty()) Edit9->setToolTip(member_.codeHint);
    SpeedButton1 = nullptr;
    if (member_.pickButton) {
        SpeedButton1 = app::admin::button(this, "SpeedButton1", QStringLiteral("…"));
        // NoFocus keeps a click from taking focus out of Edit9, which would run the lookup on
        // leave; the click handler focuses Edit9 itself before opening the picker.
        SpeedButton1->setFocusPolicy(Qt::NoFocus);
        top->addWidget(SpeedButton1);
    }
    Edit10 = addBox(top, member_.nameBox.toLatin1().constData(), member_.nameLabel);
    refresh = app::admin::button(this, "refresh", QStringLiteral("刷新"));
    report = app::admin::button(this, "report", QStringLiteral("打印"));
    cancel = app::admin::button(this, "cancel", QStringLiteral("返回"));
    for (QPushButton* b : {refresh, report, cancel}) top->addWidget(b);
    top->addStretch();
    root->addLayout(top);

    root->addWidget(makeGrid(member_.gridName, member_.columns, member_.moneyColumns, member_.moneyRights), 1);

    DBMemo1 = nullptr;
    if (member_.remarkMemo) {
        auto* remark = new QHBoxLayout;
        DBMemo1 = new kit::ui::DbMemo(this);
        DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
        DBMemo1->setReadOnly(true);
        DBMemo1->setMaximumHeight(60);
        // partner() throws when the member's dataset name is unknown, so with remarkMemo a
        // misnamed dataset fails the constructor. The memo follows the current row, which lookUp
        // moves.
        DBMemo1->setDataSource(&partner(), QStringLiteral("remark"));
        auto* l = new QLabel(QStringLiteral("备注："), this);
        l->setBuddy(DBMemo1);
        remark->addWidget(l);
        remark->addWidget(DBMemo1, 1);
        root->addLayout(remark);
    }

    connect(period->MaskEdit1, &QLineEdit::returnPressed, this, [this] { period->MaskEdit2->setFocus(); });
    connect(period->MaskEdit2, &QLineEdit::returnPressed, this, [this] { Edit9->setFocus(); });
    connect(Edit9, &QLineEdit::returnPressed, this, [this] { Edit10->setFocus(); });
    // Enter moves from start date to end date, code and name, and Enter in the name box refreshes.
    connect(Edit10, &QLineEdit::returnPressed, this, &LedgerWindow::refreshClick);
    watchPartnerBox(Edit9, [this] { Edit9DblClick(); }, [this] { lookUp(); });
    QList<QWidget*> order = {period->MaskEdit1, period->MaskEdit2};
    // Button1 joins the arrow order only for members that have it.
    if (Button1) order << Button1;
    order << Edit9 << Edit10 << refresh << report << cancel;
    app::admin::arrowOrder(order);
    if (Button1) connect(Button1, &QPushButton::clicked, this, &LedgerWindow::Button1Click);
    if (SpeedButton1)
        connect(SpeedButton1, &QPushButton::clicked, this, [this] {
            Edit9->setFocus();
            Edit9DblClick();
        });
    connect(refresh, &QPushButton::clicked, this, &LedgerWindow::refreshClick);
    connect(report, &QPushButton::clicked, this, &LedgerWindow::reportClick);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

kit::db::Dataset& LedgerWindow::partner() const {
    kit::db::Dataset* ds = dm_.dataset(member_.partnerDataset);
    // Thrown rather than returning null, so every caller can use the reference directly.
    if (!ds) throw kit::DatabaseError(QStringLiteral("%1: 没有这个数据集").arg(member_.partnerDataset));
    return *ds;
}

void LedgerWindow::formShow() {
    // initialCode defaults to "1". formShow runs after showEvent has set the period, so
    // refreshOnShow builds over the stored period.
    Edit9->setText(member_.initialCode);
    if (member_.refreshOnShow) refreshClick();
}

bool LedgerWindow::lookUp() {
    // For members with emptyCodeText, leaving a blank code box looks nothing up and warns of
    // nothing. Without it, even a blank code is looked up and may show notFound.
    if (!member_.emptyCodeText.isEmpty() && Edit9->text().trimmed().isEmpty()) return false;
    return lookUpPartner(partner(), member_.spec.partnerTable, member_.spec.partnerCode, Edit9->text(), Edit10, member_.notFound);
}

void LedgerWindow::Button1Click() {
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // Example: first is day 1 of this month; one month later minus one day is this month's last
    // day, whatever its length.
    period->setPeriod({first, first.addMonths(1).addDays(-1)});
}

void LedgerWindow::build() {
    // period() throws ConvertError on a box without a date, before anything is saved or looked up.
    const Period range = period->period();
    if (!member_.emptyCodeText.isEmpty() && Edit9->text().trimmed().isEmpty()) {
        // The period is saved even on this stopping path, so the window reopens with it.
        savePeriod(dm_.ADOCon, range);
        kit::ui::warning(member_.emptyCodeText);
        return;
    }
    Ledger ledger(dm_.ADOCon, member_.spec);
    // The lookup's result is not checked: a missing partner shows only notFound, and the build
    // continues to the opening-balance step.
    lookUp();
    const std::optional<double> opening = ledger.openingBalance(Edit9->text());
    if (!opening) {
        kit::ui::warning(member_.openingNotFound);
        // Without stopWhenNotFound the warning is shown and the ledger is still built with an
        // empty opening value.
        if (member_.stopWhenNotFound) {
            savePeriod(dm_.ADOCon, range);
            return;
        }
    }
    dm_.AQoutdetail->close();
    // matchByName sends the name box text to the ledger's sources instead of the code.
    openListing(ledger.build({range, member_.matchByName ? Edit10->text() : Edit9->text(), opening}));
}

void LedgerWindow::refreshClick() { kit::guarded([this] { build(); }, objectName()); }

void LedgerWindow::reportClick() {
    kit::guarded(
        [this] {
            // With printRefreshes the rows are rebuilt from the current boxes first; otherwise the
            // print takes the rows already shown.
            if (member_.printRefreshes) build();
            if (!member_.print) return;
            // The printed period is the raw box text and is not checked as a date.
            auto r = member_.print(dm_, pricedPrint(dm_, member_.printByRight), period->printedPeriod());
            masterdata::reports::showPreview(*r, this);
        },
        objectName());
}

void LedgerWindow::Edit9DblClick() {
    kit::guarded([this] { openPartnerPicker(member_.pickerWindow, partner(), member_.spec.partnerTable, member_.pickerCode); },
                 objectName());
}

void LedgerWindow::closeDatasets() {
    kit::db::Dataset& p = partner();
    p.close();
    // The partner dataset goes back to its whole table, undoing the narrowing done by the lookup.
    p.setSql(QStringLiteral("SELECT * from %1").arg(member_.spec.partnerTable));
    dm_.AQoutlist->close();
    // AQoutlist is reset to its plain statement before the base class closes the shared datasets
    // and reconnects.
    dm_.AQoutlist->setSql(QStringLiteral("SELECT * from outlist"));
    PeriodWindow::closeDatasets();
}

} // namespace documents
