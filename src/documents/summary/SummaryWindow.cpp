/*
 * Builds one summary window from a SummaryMember description and runs its actions. The constructor
 * lays out the filter row, the grid, the totals row and the status line. It then wires Enter, the
 * arrow-key order and the buttons. query() gathers the period and filter texts. The journal,
 * grouped and print actions pass that query to a Summary over the data module's connection, and
 * showRows then fills the total boxes from totallist before opening the listing. formShow refills
 * the currency list and runs the journal once; closeDatasets puts the shared datasets' SQL back
 * before the base class closes its own.
 */
#include "documents/summary/SummaryWindow.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/admin/AdminUi.h"
#include "documents/summary/Common.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "documents/engine/Records.h"
#include "kit/ui/Prompts.h"
#include "masterdata/reports/PreviewHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSqlQuery>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

void registerSummaryWindow(SummaryMember (*member)()) {
    // The member function is called again each time the opener runs, so every window gets its own
    // copy of the description; the opener's parent argument is not used.
    app::OpenerRegistry::addWindow(member().windowClass,
                                   [member](QWidget*) -> QWidget* { return new SummaryWindow(app::requireFrdm(), member()); });
}

SummaryWindow::SummaryWindow(app::Tfrdm& dm, SummaryMember member)
    : PeriodWindow(dm, member.windowClass, member.caption), member_(std::move(member)) {
    resize(1000, 600);
    auto* root = new QVBoxLayout(this);

    QHBoxLayout* top = topRow();
    Edit2 = addBox(top, member_.partnerBox.toLatin1().constData(), member_.partnerLabel);
    partnerName = nullptr;
    // A name box and its lookup exist only when the member names a lookup dataset; watchPartnerBox
    // gets the picker and the lookup as its two actions.
    if (!member_.lookup.dataset.isEmpty()) {
        partnerName = addBox(top, member_.lookup.nameBox.toLatin1().constData(), member_.lookup.nameLabel);
        if (!member_.lookup.codeHint.isEmpty()) Edit2->setToolTip(member_.lookup.codeHint);
        watchPartnerBox(Edit2, [this] { Edit1DblClick(); }, [this] { lookUp(); });
    }
    if (!member_.currencyLabel.isEmpty()) {
        ComboBox1 = new QComboBox(this);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        // Editable with NoInsert: a typed currency filters without being added to the list, and an
        // empty text means every currency.
        ComboBox1->setEditable(true);
        ComboBox1->setInsertPolicy(QComboBox::NoInsert);
        auto* l = new QLabel(member_.currencyLabel, this);
        l->setBuddy(ComboBox1);
        top->addWidget(l);
        top->addWidget(ComboBox1);
    }
    Edit3 = member_.itemLabel.isEmpty() ? nullptr : addBox(top, member_.itemBox.toLatin1().constData(), member_.itemLabel);
    // filterOrder lists the boxes Enter may run from, with the partner box at index 0, then the
    // item box, then the member's further filters in their declared order.
    QList<QLineEdit*> filterOrder = {Edit2};
    if (Edit3) filterOrder << Edit3;
    for (const FilterBox& f : member_.filters) {
        QLineEdit* e = addBox(top, f.box.toLatin1().constData(), f.label);
        filterBoxes.insert(f.box, e);
        filterOrder << e;
    }
    checkBox = nullptr;
    if (!member_.check.box.isEmpty()) {
        checkBox = new QCheckBox(member_.check.caption, this);
        checkBox->setObjectName(member_.check.box);
        top->addWidget(checkBox);
        connect(checkBox, &QCheckBox::toggled, this, &SummaryWindow::switchColumns);
    }
    refresh = app::admin::button(this, "refresh", member_.refreshCaption);
    Button1 = nullptr;
    if (member_.groupedButton) {
        Button1 = app::admin::button(this, "Button1", QStringLiteral("分类汇总"));
        Button1->setToolTip(QStringLiteral("按相同货品计算合计值"));
    }
    report = member_.print ? app::admin::button(this, "report", QStringLiteral("打印")) : nullptr;
    cancel = app::admin::button(this, "cancel", QStringLiteral("返回"));
    // The arrow-key order: both period boxes, partner code, its name, currency, the remaining
    // filter boxes (the partner box is already in, hence mid(1)), then the buttons.
    QList<QWidget*> order = {period->MaskEdit1, period->MaskEdit2, Edit2};
    if (partnerName) order << partnerName;
    if (ComboBox1) order << ComboBox1;
    for (QLineEdit* e : filterOrder.mid(1)) order << e;
    // Buttons the member lacks are null and skipped, so neither the row nor the order holds them.
    for (QPushButton* b : {refresh, Button1, report, cancel}) {
        if (!b) continue;
        top->addWidget(b);
        order << b;
    }
    top->addStretch();
    root->addLayout(top);


    // The grid takes all spare height. switchColumns runs at once so the columns shown only while
    // ticked stay hidden while the box is unticked.
    root->addWidget(makeGrid(member_.gridName, member_.columns, member_.moneyColumns, member_.moneyRights), 1);
    switchColumns();

    auto* totals = new QHBoxLayout;
    for (const TotalBox& t : member_.totals) {
        auto* e = new QLineEdit(this);
        e->setObjectName(t.box);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        auto* l = new QLabel(t.label, this);
        l->setBuddy(e);
        // A hidden total box is still kept in totalBoxes, so showRows fills it like the others.
        e->setVisible(t.visible);
        l->setVisible(t.visible);
        totals->addWidget(l);
        totals->addWidget(e);
        totalBoxes.insert(t.box, e);
        totalLabels_.insert(t.box, l);
    }
    totals->addStretch();
    root->addLayout(totals);

    StatusBar1 = new QLabel(member_.statusText, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    StatusBar1->setWordWrap(true);
    root->addWidget(StatusBar1);

    connect(period->MaskEdit1, &QLineEdit::returnPressed, period->MaskEdit2, [this] { period->MaskEdit2->setFocus(); });
    // Enter in the second date runs the journal; with enterRuns the focus then goes to the partner
    // box.
    connect(period->MaskEdit2, &QLineEdit::returnPressed, this, [this] {
        refreshClick();
        if (member_.enterRuns) Edit2->setFocus();
    });
    // Enter in a filter box runs the journal; from the partner box it goes on to the item box,
    // the later boxes keep the focus.
    if (member_.enterRuns)
        for (int i = 0; i < filterOrder.size(); ++i)
            connect(filterOrder[i], &QLineEdit::returnPressed, this, [this, next = i == 0 ? Edit3 : nullptr] {
                // next is Edit3 only for the partner box (i == 0) and is null when the member has
                // no item box, so focus moves on only from there.
                refreshClick();
                if (next) next->setFocus();
            });
    app::admin::arrowOrder(order);
    // The currency-from-partner watch is installed only when the member has no name box, so each
    // partner box gets one leave action.
    if (!member_.currencyPartner.isEmpty() && !partnerName) watchPartnerBox(Edit2, nullptr, [this] { Edit2Exit(); });
    connect(refresh, &QPushButton::clicked, this, &SummaryWindow::refreshClick);
    if (Button1) connect(Button1, &QPushButton::clicked, this, &SummaryWindow::Button1Click);
    if (report) connect(report, &QPushButton::clicked, this, &SummaryWindow::reportClick);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

SummaryQuery SummaryWindow::query() const {
    // Absent boxes give null strings. The further filters are appended in the member's order,
    // which is the order of SummarySpec::filterColumns.
    SummaryQuery q{period->period(), Edit2->text(), Edit3 ? Edit3->text() : QString(), ComboBox1 ? ComboBox1->currentText() : QString()};
    for (const FilterBox& f : member_.filters) q.filters << filterBoxes.value(f.box)->text();
    if (partnerName) {
        // With totalsByName, code "C01" and name "Acme" give partner "Acme" and linesPartner
        // "C01"; without it partner stays "C01" and linesPartner is "Acme".
        q.linesPartner = member_.lookup.totalsByName ? Edit2->text() : partnerName->text();
        if (member_.lookup.totalsByName) q.partner = partnerName->text();
    }
    return q;
}

void SummaryWindow::switchColumns() {
    // Unticked (or no check box): columns listed in shownOn are dropped; ticked: all stay and
    // those in captionsOn are renamed. c is a copy, so member_.columns keeps its captions.
    const bool on = checkBox && checkBox->isChecked();
    QVector<kit::ui::GridColumn> cols;
    for (kit::ui::GridColumn c : member_.columns) {
        if (!on && member_.check.shownOn.contains(c.field)) continue;
        if (on && member_.check.captionsOn.contains(c.field)) c.caption = member_.check.captionsOn.value(c.field);
        cols << c;
    }
    showColumns(cols);
}

void SummaryWindow::formShow() {
    switchColumns();
    // The money total boxes and their labels hide only for members that bind totals to the money
    // right, and only when moneyAllowed denies it.
    if (member_.moneyRightBindsTotals && !moneyAllowed(dm_))
        for (const TotalBox& t : member_.totals)
            if (t.money) {
                totalBoxes.value(t.box)->hide();
                totalLabels_.value(t.box)->hide();
            }
    if (ComboBox1) {
        // The list is rebuilt from hbzl on every show, in rowid order with names trimmed. It then
        // starts with no selection and empty text, i.e. every currency.
        ComboBox1->clear();
        QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT name from hbzl order by rowid"));
        while (q.next()) ComboBox1->addItem(q.value(0).toString().trimmed());
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(QString());
    }
    // The journal runs once each time the window is shown.
    refreshClick();
}

void SummaryWindow::Edit2Exit() {
    // The code as typed, blanks included: only a customer of exactly that code gives its currency.
    const std::optional<Partner> p = findPartner(dm_.ADOCon, member_.currencyPartner, Edit2->text(), false, true);
    // No partner of that code: a warning, and the currency filter keeps its text.
    if (!p) {
        kit::ui::warning(member_.partnerNotFound);
        return;
    }
    if (ComboBox1) ComboBox1->setEditText(p->hbzl);
}

void SummaryWindow::showRows(const Listing& rows) {
    // The totals are reread whole from totallist. An empty table shows each box as zero at its
    // decimals, e.g. decimals 2 gives "0.00".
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
    // An exception from query() (e.g. a bad date) or from the engine goes to kit::guarded before
    // showRows runs, so the grid keeps its earlier rows.
    kit::guarded([this] { showRows(Summary(dm_.ADOCon, member_.spec).journal(query())); }, objectName());
}

void SummaryWindow::Button1Click() {
    kit::guarded([this] { showRows(Summary(dm_.ADOCon, member_.spec).grouped(query())); }, objectName());
}

void SummaryWindow::reportClick() {
    kit::guarded(
        [this] {
            if (!member_.print) return;
            // With printsJournal the journal is rerun first, so the print reads the journal rows
            // even if the grouped summary was on screen.
            if (member_.printsJournal) showRows(Summary(dm_.ADOCon, member_.spec).journal(query()));
            // The ticked switch's printOn is used only when it holds a function; otherwise the
            // member's own print.
            const SummaryPrinter& print = checkBox && checkBox->isChecked() && member_.check.printOn ? member_.check.printOn : member_.print;
            auto r = print(dm_, pricedPrint(dm_, member_.moneyRightBindsTotals), period->printedPeriod());
            masterdata::reports::showPreview(*r, this);
        },
        objectName());
}

kit::db::Dataset& SummaryWindow::lookupDataset() const {
    kit::db::Dataset* ds = dm_.dataset(member_.lookup.dataset);
    // The lookup dataset is found by name in the data module; an unknown name raises
    // DatabaseError.
    if (!ds) throw kit::DatabaseError(QStringLiteral("%1: 没有这个数据集").arg(member_.lookup.dataset));
    return *ds;
}

bool SummaryWindow::lookUp() {
    // The code box text is looked up against the table's id column, writing the name into
    // partnerName or showing notFound.
    return lookUpPartner(lookupDataset(), member_.lookup.table, QStringLiteral("id"), Edit2->text(), partnerName, member_.lookup.notFound);
}

void SummaryWindow::Edit1DblClick() {
    // pickerCode 0 turns the double click off.
    if (member_.lookup.pickerCode == 0) return;
    kit::guarded([this] { openPartnerPicker(member_.lookup.pickerWindow, lookupDataset(), member_.lookup.table, member_.lookup.pickerCode); },
                 objectName());
}

void SummaryWindow::closeDatasets() {
    // Puts the lookup and header datasets back to their whole tables before the base class closes
    // its own datasets.
    if (!member_.lookup.dataset.isEmpty()) {
        kit::db::Dataset& p = lookupDataset();
        p.close();
        p.setSql(QStringLiteral("SELECT * from %1").arg(sqlName(member_.lookup.table)));
    }
    if (!member_.headerTable.isEmpty()) {
        dm_.AQoutlist->close();
        dm_.AQoutlist->setSql(QStringLiteral("SELECT * from %1").arg(sqlName(member_.headerTable)));
    }
    PeriodWindow::closeDatasets();
}

} // namespace documents
