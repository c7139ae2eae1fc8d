#include "documents/summary/SummaryWindow.h"

#include "app/DataModule.h"
#include "app/admin/AdminUi.h"
#include "documents/summary/Common.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "masterdata/reports/PreviewHook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

SummaryWindow::SummaryWindow(app::Tfrdm& dm, SummaryMember member)
    : PeriodWindow(dm, member.windowClass, member.caption), member_(std::move(member)) {
    resize(1000, 600);
    auto* root = new QVBoxLayout(this);

    QHBoxLayout* top = topRow();
    Edit2 = addBox(top, "Edit2", member_.partnerLabel);
    Edit3 = addBox(top, "Edit3", member_.itemLabel);
    refresh = app::admin::button(this, "refresh", QStringLiteral("流水帐"));
    Button1 = app::admin::button(this, "Button1", QStringLiteral("分类汇总"));
    Button1->setToolTip(QStringLiteral("按相同货品计算合计值"));
    report = app::admin::button(this, "report", QStringLiteral("打印"));
    cancel = app::admin::button(this, "cancel", QStringLiteral("返回"));
    for (QPushButton* b : {refresh, Button1, report, cancel}) top->addWidget(b);
    top->addStretch();
    root->addLayout(top);

    root->addWidget(makeGrid(member_.gridName, member_.columns, member_.moneyColumns, member_.moneyRights), 1);

    auto* totals = new QHBoxLayout;
    for (const TotalBox& t : member_.totals) {
        auto* e = new QLineEdit(this);
        e->setObjectName(t.box);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        auto* l = new QLabel(t.label, this);
        l->setBuddy(e);
        e->setVisible(t.visible);
        l->setVisible(t.visible);
        totals->addWidget(l);
        totals->addWidget(e);
        totalBoxes.insert(t.box, e);
    }
    totals->addStretch();
    root->addLayout(totals);

    StatusBar1 = new QLabel(member_.statusText, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    StatusBar1->setWordWrap(true);
    root->addWidget(StatusBar1);

    connect(period->MaskEdit1, &QLineEdit::returnPressed, period->MaskEdit2, [this] { period->MaskEdit2->setFocus(); });
    connect(period->MaskEdit2, &QLineEdit::returnPressed, this, &SummaryWindow::refreshClick);
    app::admin::arrowOrder({period->MaskEdit1, period->MaskEdit2, Edit2, Edit3, refresh, Button1, report, cancel});
    connect(refresh, &QPushButton::clicked, this, &SummaryWindow::refreshClick);
    connect(Button1, &QPushButton::clicked, this, &SummaryWindow::Button1Click);
    connect(report, &QPushButton::clicked, this, &SummaryWindow::reportClick);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

SummaryQuery SummaryWindow::query() const { return {period->period(), Edit2->text(), Edit3->text()}; }

void SummaryWindow::formShow() { refreshClick(); }

void SummaryWindow::showRows(const Listing& rows) {
    kit::db::Dataset& totals = *dm_.AQtotallist;
    totals.close();
    totals.setSql(QStringLiteral("select * from totallist"));
    totals.open();
    for (const TotalBox& t : member_.totals) {
        const double v = totals.isEmpty() ? 0 : totals.fieldByName(t.field).asFloat();
        totalBoxes.value(t.box)->setText(QString::number(v, 'f', t.decimals));
    }
    openListing(rows);
}

void SummaryWindow::refreshClick() {
    kit::guarded([this] { showRows(Summary(dm_.ADOCon, member_.spec).journal(query())); }, objectName());
}

void SummaryWindow::Button1Click() {
    kit::guarded([this] { showRows(Summary(dm_.ADOCon, member_.spec).grouped(query())); }, objectName());
}

void SummaryWindow::reportClick() {
    kit::guarded(
        [this] {
            if (!member_.print) return;
            auto r = member_.print(dm_, accountingOn(dm_), period->printedPeriod());
            masterdata::reports::showPreview(*r, this);
        },
        objectName());
}

} // namespace documents
