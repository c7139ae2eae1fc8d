/*
 * Builds the held-stock windows from a HeldStockWindows description, with the workshop kind's
 * description built once in workshopWindows. HeldStockList takes a holder code and runs
 * WipList::refresh through build. It then opens the returned listing, with each row's rowid added,
 * into the data module's AQoutdetail. HeldStockEdit works on AQoutdetail's current row: FormShow
 * fills its boxes, and Button1Click sends the row's rowid and intno with the edited values to
 * WipList::correct. The holder's dataset is looked up by name in the data module, and the same
 * dataset feeds the name box, the remark memo, the picker and the printout.
 */
#include "production/WipWindows.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Openers.h"
#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "documents/Commands.h"
#include "documents/engine/DocumentService.h"
#include "documents/engine/Refusal.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"
#include "kit/ui/Windows.h"
#include "masterdata/reports/PreviewHook.h"
#include "production/WipList.h"
#include "production/layouts/FloorLayouts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace production {

namespace {
// Turns UTF-8 source text into a QString for the captions below.
QString S(const char* s) { return QString::fromUtf8(s); }
} // namespace

// Built once by the lambda on first call and returned by reference. registerWipWindow compares
// addresses against it, so callers must keep using this one object.
const HeldStockWindows& workshopWindows() {
    static const HeldStockWindows w = [] {
        HeldStockWindows h;
        h.kind = &workshopStock();
        h.windowClass = QStringLiteral("Tfrcustotalb");
        h.caption = S("车间在产库存");
        h.codeCaption = S("部门编号");
        h.nameCaption = S("部门名");
        h.codeHint = S("双击进入部门表");
        h.notFound = S("查无此部门号！");
        h.modifyButton = QStringLiteral("Bedit");
        h.columns = {{"sphh", S("编号"), 10},       {"spmc", S("名称"), 16},       {"unit", S("单位"), 6},
                     {"sl", S("领料数量"), 9},      {"sl_j", S("转产数量"), 9},    {"ss", S("领料重量"), 9},
                     {"js", S("转产重量"), 9},      {"dj_n", S("库存数量"), 9},    {"amount", S("库存重量"), 9},
                     {"djh", S("备注"), 8}};
        h.holderDataset = QStringLiteral("AQbranch");
        h.holderSql = QStringLiteral("SELECT * from branch ");
        h.pickerWindow = QStringLiteral("TFrbranch");
        h.pickerCaller = 33;
        h.editClass = QStringLiteral("Tfrcustotalbedit");
        h.editCaption = S("修改车间在产库存");
        h.layout = &layouts::workshopLayout();
        return h;
    }();
    return w;
}

// Builds a code box, a name box, four buttons, the grid and the holder's remark memo. Return in
// the code box moves to the name box, and return there refreshes.
HeldStockList::HeldStockList(app::Tfrdm& dm, const HeldStockWindows& spec)
    : PeriodWindow(dm, spec.windowClass, spec.caption), spec_(spec) {
    resize(1000, 600);
    auto* root = new QVBoxLayout(this);
    QHBoxLayout* top = topRow();
    // The period boxes keep the period last used; the held stock does not depend on it.
    for (QWidget* w : std::initializer_list<QWidget*>{period->startLabel, period->MaskEdit1, period->endLabel, period->MaskEdit2})
        w->hide();
    Edit9 = addBox(top, "Edit9", spec.codeCaption);
    Edit9->setToolTip(spec.codeHint);
    Edit10 = addBox(top, "Edit10", spec.nameCaption);
    refresh = app::admin::button(this, "refresh", S("刷新"));
    // The modify button's object name comes from the description as Latin-1 text.
    modify = app::admin::button(this, spec.modifyButton.toLatin1().constData(), S("修改"));
    report = app::admin::button(this, "report", S("打印"));
    cancel = app::admin::button(this, "cancel", S("返回"));
    for (QPushButton* b : {refresh, modify, report, cancel}) top->addWidget(b);
    top->addStretch();
    root->addLayout(top);

    root->addWidget(makeGrid(QStringLiteral("DBGrid2"), spec.columns, {}, false), 1);

    auto* remark = new QHBoxLayout;
    DBMemo1 = new kit::ui::DbMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(60);
    // The memo is read-only and follows the holder dataset's remark field, so it changes whenever
    // Edit9Exit reopens that dataset.
    DBMemo1->setDataSource(&holders(), QStringLiteral("remark"));
    auto* l = new QLabel(S("备注："), this);
    l->setBuddy(DBMemo1);
    remark->addWidget(l);
    remark->addWidget(DBMemo1, 1);
    root->addLayout(remark);

    connect(Edit9, &QLineEdit::returnPressed, this, [this] { Edit10->setFocus(); });
    connect(Edit10, &QLineEdit::returnPressed, this, &HeldStockList::refreshClick);
    watchPartnerBox(Edit9, [this] { Edit9DblClick(); }, [this] { Edit9Exit(); });
    app::admin::arrowOrder({Edit9, Edit10, refresh, modify, report, cancel});
    connect(refresh, &QPushButton::clicked, this, &HeldStockList::refreshClick);
    connect(modify, &QPushButton::clicked, this, &HeldStockList::modifyClick);
    connect(report, &QPushButton::clicked, this, &HeldStockList::reportClick);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

// The dataset named in the description must exist in the data module, since the pointer is
// dereferenced without a check.
kit::db::Dataset& HeldStockList::holders() const { return *dm_.dataset(spec_.holderDataset); }

// Each showing starts with code "1" in the box.
void HeldStockList::formShow() { Edit9->setText(QStringLiteral("1")); }

// The code is used exactly as typed, without trimming. When exactCode is set, only the first
// record's id is compared. On failure the name box keeps its old text.
bool HeldStockList::Edit9Exit() {
    kit::db::Dataset& b = holders();
    b.close();
    b.setSql(QStringLiteral("SELECT * from %1 where id=:p1").arg(spec_.kind->holderTable));
    b.setParam(QStringLiteral("p1"), Edit9->text());
    b.open();
    if (b.isEmpty() || (spec_.kind->exactCode && b.fieldByName(QStringLiteral("id")).asString() != Edit9->text())) {
        kit::ui::warning(spec_.notFound);
        return false;
    }
    Edit10->setText(b.fieldByName(QStringLiteral("name")).asString());
    return true;
}

// Edit9Exit's result is ignored, so a missing holder only warns and the refresh still decides. For
// a kind that lists unknown codes, the rows are shown anyway.
void HeldStockList::build() {
    const documents::Period range = period->period();
    Edit9Exit();
    WipList list(dm_.ADOCon, documents::currentOperator(), *spec_.kind);
    if (!spec_.notFoundAgain.isEmpty() && !list.holder(Edit9->text())) kit::ui::warning(spec_.notFoundAgain);
    const std::optional<documents::Listing> rows = list.refresh(Edit9->text(), range);
    if (!rows) return;   // no such holder: the grid stays as it was
    documents::Listing l = *rows;
    // The rowid is added as wiprowid because Button1Click needs it. The replace relies on the
    // listing text starting with the lower-case "select *" that WipList::refresh returns.
    l.sql.replace(QStringLiteral("select *"), QStringLiteral("select rowid as wiprowid, *"));
    openListing(l);
}

void HeldStockList::refreshClick() { kit::guarded([this] { build(); }, objectName()); }

// The list is rebuilt first, so the preview prints the rows and holder as they stand now.
void HeldStockList::reportClick() {
    kit::guarded(
        [this] {
            build();
            layouts::PrintDatasets d;
            d.lines = dm_.AQoutdetail;
            d.company = dm_.ATcompany;
            d.holder = &holders();
            auto r = layouts::wipReport(d, *spec_.layout);
            masterdata::reports::showPreview(*r, this);
        },
        objectName());
}

// Each gate returns quietly when declined: the admin right, the operator number, and then the
// kind's confirmation text. An empty or closed grid opens no dialog.
void HeldStockList::modifyClick() {
    kit::guarded(
        [this] {
            if (!app::requireAdmin(documents::DocumentService::noRightText())) return;
            if (!app::confirmOperatorNumber()) return;
            if (!kit::ui::confirm(spec_.kind->confirmText, S("提示！"))) return;
            kit::db::Dataset& rows = *dm_.AQoutdetail;
            if (!rows.isOpen() || rows.isEmpty()) return;
            kit::ui::openModal(this, new HeldStockEdit(dm_, spec_, this));
        },
        objectName());
}

void HeldStockList::Edit9DblClick() {
    kit::guarded([this] { openPartnerPicker(spec_.pickerWindow, holders(), spec_.kind->holderTable, spec_.pickerCaller); },
                 objectName());
}

// Restores the holder dataset's SQL and AQoutlist's text, and reopens AQoutlist only when
// closeOpensHeader is set. It then closes the company dataset before the base class closes the
// rest.
void HeldStockList::closeDatasets() {
    kit::db::Dataset& b = holders();
    b.close();
    b.setSql(spec_.holderSql);
    dm_.AQoutlist->close();
    dm_.AQoutlist->setSql(QStringLiteral("SELECT * from outlist"));
    if (spec_.closeOpensHeader) dm_.AQoutlist->open();
    dm_.ATcompany->close();
    PeriodWindow::closeDatasets();
}

// ---------------------------------------------------------------- correction window

namespace {
// Fixed decimals of a display format: its trimmed length less two ("0.00": 2).
int decimalsOf(const QString& format) { return std::max(0, int(format.trimmed().size()) - 2); }

// Text that is not a number, or that converts to infinity or NaN, throws with the box's text as
// typed.
double numberOf(const QLineEdit* box) {
    bool ok = false;
    const double v = box->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(box->text()));
    return v;
}
} // namespace

// The dialog stays on top and deletes itself when closed. The first four boxes are read-only,
// while the four number boxes accept only digits, minus and dot.
HeldStockEdit::HeldStockEdit(app::Tfrdm& dm, const HeldStockWindows& spec, QWidget* parent)
    : QDialog(parent), dm_(dm), spec_(spec) {
    setObjectName(spec.editClass);
    setWindowTitle(spec.editCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    auto box = [&](const char* name, const char* caption, int row, int col, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        auto* l = new QLabel(S(caption), this);
        l->setBuddy(e);
        grid->addWidget(l, row, col * 2, Qt::AlignRight);
        grid->addWidget(e, row, col * 2 + 1);
        return e;
    };
    Edit2 = box("Edit2", "编号", 0, 0, true);
    Edit3 = box("Edit3", "名称", 0, 1, true);
    Edit4 = box("Edit4", "单位", 1, 0, true);
    Edit5 = box("Edit5", "领料数量", 2, 0, false);
    Edit6 = box("Edit6", "领料重量", 2, 1, false);
    Edit1 = box("Edit1", "转产数量", 3, 0, false);
    Edit7 = box("Edit7", "转产重量", 3, 1, false);
    // The filter is installed only on these four boxes, so eventFilter's empty-to-0 rule covers
    // just the numbers.
    for (QLineEdit* e : {Edit5, Edit6, Edit1, Edit7}) {
        app::admin::allowOnly(e, QStringLiteral("0123456789-."));
        e->installEventFilter(this);
    }
    Button1 = app::admin::button(this, "Button1", S("保存"));
    Button3 = app::admin::button(this, "Button3", S("上一条"));
    Button4 = app::admin::button(this, "Button4", S("下一条"));
    Button2 = app::admin::button(this, "Button2", S("返回"));
    grid->addLayout(app::admin::buttonRow({Button1, Button3, Button4, Button2}), 4, 0, 1, 4);
    app::admin::enterOrder({Edit2, Edit3, Edit4, Edit5, Edit6, Edit1, Edit7, Button1});
    app::admin::arrowOrder({Edit2, Edit3, Edit4, Edit5, Edit6, Edit1, Edit7, Button1, Button3, Button4, Button2});
    // Save, previous and next go through runCommand, so an error from them is handled there and
    // not in the slot.
    connect(Button1, &QPushButton::clicked, this, [this] { documents::runCommand([this] { Button1Click(); }, objectName()); });
    connect(Button3, &QPushButton::clicked, this, [this] { documents::runCommand([this] { Button3Click(); }, objectName()); });
    connect(Button4, &QPushButton::clicked, this, [this] { documents::runCommand([this] { Button4Click(); }, objectName()); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    kit::guarded([this] { FormShow(); }, objectName());
}

// The base filter's result is returned, so the focus-out event still reaches the box.
bool HeldStockEdit::eventFilter(QObject* o, QEvent* e) {
    // A number box left empty holds 0.
    auto* edit = qobject_cast<QLineEdit*>(o);
    if (edit && e->type() == QEvent::FocusOut && edit->text().trimmed().isEmpty()) edit->setText(QStringLiteral("0"));
    return QDialog::eventFilter(o, e);
}

// Does nothing without a current row. Both formats default to "0" (no decimals) when config has no
// row. For example, qtyformat "0.000" shows an sl of 2.5 as "2.500".
void HeldStockEdit::FormShow() {
    kit::db::Dataset& rows = *dm_.AQoutdetail;
    if (!rows.isOpen() || rows.current() < 0) return;
    QString qty = QStringLiteral("0"), weight = QStringLiteral("0");
    if (auto q = dm_.ADOCon.exec(QStringLiteral("SELECT qtyformat, weightformat FROM config ORDER BY rowid LIMIT 1")); q.next()) {
        qty = q.value(0).toString();
        weight = q.value(1).toString();
    }
    auto number = [&](const char* field, const QString& format) {
        return QString::number(rows.fieldByName(QString::fromLatin1(field)).asFloat(), 'f', decimalsOf(format));
    };
    Edit2->setText(rows.fieldByName(QStringLiteral("sphh")).asString());
    Edit3->setText(rows.fieldByName(QStringLiteral("spmc")).asString());
    Edit4->setText(rows.fieldByName(QStringLiteral("unit")).asString());
    Edit5->setText(number("sl", qty));
    Edit6->setText(number("ss", weight));
    Edit1->setText(number("sl_j", qty));
    Edit7->setText(number("js", weight));
    Edit5->setFocus();
}

// The rowid and intno come from the grid's current row, so a row changed or rekeyed since the last
// refresh is refused by WipList::correct. On a refusal the grid is refreshed before rethrowing, so
// it shows the figures that now stand.
void HeldStockEdit::Button1Click() {
    kit::db::Dataset& rows = *dm_.AQoutdetail;
    if (!rows.isOpen() || rows.current() < 0) return;
    WipCorrection c;
    c.sphh = Edit2->text();
    c.spmc = Edit3->text();
    c.unit = Edit4->text();
    c.sl = numberOf(Edit5);
    c.ss = numberOf(Edit6);
    c.sl_j = numberOf(Edit1);
    c.js = numberOf(Edit7);
    const qint64 rowid = rows.fieldByName(QStringLiteral("wiprowid")).asInteger();
    const QString key = rows.fieldByName(QStringLiteral("intno")).asString();
    try {
        WipList(dm_.ADOCon, documents::currentOperator(), *spec_.kind).correct(rowid, key, c);
    } catch (const documents::Refusal&) {
        rows.refresh();
        throw;
    }
    rows.refresh();   // the grid shows the new figures on the same row
    Button4->setFocus();
}

// At the first row the cursor stays put and the boxes are only reloaded.
void HeldStockEdit::Button3Click() {
    kit::db::Dataset& rows = *dm_.AQoutdetail;
    if (rows.isOpen() && rows.current() > 0) rows.prior();
    FormShow();
}

// At the last row the cursor stays put, and an empty grid (current −1) moves nothing.
void HeldStockEdit::Button4Click() {
    kit::db::Dataset& rows = *dm_.AQoutdetail;
    if (rows.isOpen() && rows.current() >= 0 && rows.current() < rows.recordCount() - 1) rows.next();
    FormShow();
}

// The lambda captures spec by reference, so spec must outlive the registry, as workshopWindows'
// static does. The workshop description opens as the Tfrcustotalb class, and any other opens as a
// plain HeldStockList.
void registerWipWindow(const HeldStockWindows& spec) {
    app::OpenerRegistry::addWindow(spec.windowClass, [&spec](QWidget*) -> QWidget* {
        if (&spec == &workshopWindows()) return new Tfrcustotalb(app::requireFrdm());
        return new HeldStockList(app::requireFrdm(), spec);
    });
}

} // namespace production
