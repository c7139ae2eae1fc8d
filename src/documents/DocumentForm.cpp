/*
 * Builds a document's entry or viewer form: header boxes placed on a three-cells-per-box grid, a
 * toolbar of commands, the line grid and a row of totals. Commands go through command or
 * commandGuarded, which reread the document when it was posted or changed at another workstation
 * and close the form once it is gone. guardLineWrites hooks the shared line dataset so every write
 * to this family's line table first asks the service whether the document is still writable.
 * Refusals are shown only after the write's transaction ends, through a zero-delay timer. The form
 * closes only through closeByCommand, because closeEvent ignores every other close request.
 */
#include "documents/DocumentForm.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "documents/Commands.h"
#include "documents/LineCodes.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Prompts.h"
#include "kit/ui/Windows.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace documents {

// The service gets the operator from the main window's state once, when the form is built; the
// viewer flag chooses the object name, caption, box captions and totals, and makes every box
// read-only.
DocumentForm::DocumentForm(app::Tfrdm& dm, const Family& family, bool viewer, QWidget* parent)
    : QWidget(parent), dm_(dm), service_(dm.ADOCon, family, currentOperator()), viewer_(viewer) {
    setObjectName(viewer ? family.viewerClass : family.entryClass);
    setWindowTitle(viewer ? family.viewerCaption : family.entryCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    // A maximise box and no close box: the form closes through leave, void, post or reversal.
    kit::ui::setTitleButtons(this, kit::ui::TitleButtons::Maximise);
    resize(980, 620);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    main->addWidget(ToolBar1);

    header_ = new QGridLayout;
    main->addLayout(header_);
    const QHash<QString, QString>& captions = viewer ? family.form.viewerCaptions : family.form.captions;
    // A family caption keyed by box name wins; otherwise the frame's own caption is used.
    auto caption = [&captions](const QString& box, const QString& frame) { return captions.value(box, frame); };
    Edit1 = addBox(QStringLiteral("Edit1"), caption(QStringLiteral("Edit1"), QStringLiteral("单号")), 0, 0, 10);
    Edit1->setReadOnly(true);
    Edit2 = addBox(QStringLiteral("Edit2"), caption(QStringLiteral("Edit2"), family.partner.codeCaption), 0, 1, 10);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("…"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // Edit2 sits at col 1: its label takes cell 3 and the box takes cell 4, because span 1 gives
    // one cell. That leaves cell 5 free for the button.
    header_->addWidget(SpeedButton1, 0, 5);
    SpeedButton1->setVisible(family.form.partnerButton);
    Edit3 = addBox(QStringLiteral("Edit3"),
                   caption(QStringLiteral("Edit3"), viewer && !family.form.viewerNameCaption.isEmpty() ? family.form.viewerNameCaption
                                                                                                      : family.partner.nameCaption),
                   0, 2, 40);
    Edit4 = addBox(QStringLiteral("Edit4"), caption(QStringLiteral("Edit4"), QStringLiteral("联系人")), 0, 3, 8);
    Edit6 = addBox(family.form.dateBox, caption(family.form.dateBox, QStringLiteral("日期")), 1, 0);
    Edit6->setReadOnly(true);
    Edit16 = addBox(QStringLiteral("Edit16"), QStringLiteral("负责人"), 1, 1, 10);
    if (family.warehouse.rule != WarehouseRule::None) {
        if (viewer) {
            Edit18 = addBox(family.form.viewerWarehouseBox, QStringLiteral("仓库"), 1, 2, 20);
        } else {
            ComboBox1 = new QComboBox(this);
            ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
            ComboBox1->setEditable(true);
            addLabelled(ComboBox1, QStringLiteral("仓库"), 1, 2);
        }
    }
    if (!family.currency.caption.isEmpty()) {
        // Beside the warehouse where the family has one.
        const int row = family.warehouse.rule == WarehouseRule::None ? 1 : 2;
        const int col = family.warehouse.rule == WarehouseRule::None ? 2 : 3;
        if (viewer) {
            addBox(QStringLiteral("Edit17"), family.currency.caption, row, col, 12);
        } else {
            ComboBox2 = new QComboBox(this);
            ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
            ComboBox2->setEditable(true);
            ComboBox2->setInsertPolicy(QComboBox::NoInsert);
            ComboBox2->setEditText(family.currency.opensEmpty ? QString() : QStringLiteral("RMB"));
            addLabelled(ComboBox2, family.currency.caption, row, col);
        }
    }
    if (family.money.account) {
        Edit10 = addBox(QStringLiteral("Edit10"), family.form.accountCaption, 1, 3, 10);
        Edit10->setText(family.money.defaultAccount);
    }
    // The status the header's djh keeps: a combo of its choices (typing allowed) in the entry
    // form, a box in the viewer where the family shows it.
    if (!family.status.caption.isEmpty()) {
        if (!viewer) {
            statusCombo = new QComboBox(this);
            statusCombo->setObjectName(QStringLiteral("ComboBox2"));
            statusCombo->setEditable(true);
            statusCombo->addItems(family.status.items);
            addLabelled(statusCombo, family.status.caption, family.status.row, family.status.col);
            // Checked by object name, so the hidden-box list can name this combo the same way as
            // any line edit.
            if (family.form.hiddenBoxes.contains(statusCombo->objectName())) {
                statusCombo->hide();
                labels_.value(statusCombo)->hide();
            }
        } else if (!family.status.viewerBox.isEmpty()) {
            statusBox = addBox(family.status.viewerBox, family.status.caption, family.status.row, family.status.col, 10);
        }
    }
    Edit9 = addBox(QStringLiteral("Edit9"), caption(QStringLiteral("Edit9"), family.form.remarkCaption), 2, 0, 60, 3);
    // Extra boxes are kept in extras_ with their spec, so showExtras can fill them from header
    // columns and applyToolRules can show or hide them.
    for (const ExtraBox& b : family.form.extraBoxes) {
        if (viewer && !b.inViewer) continue;
        const QString name = viewer && !b.viewerName.isEmpty() ? b.viewerName : b.name;
        const QString text = viewer && !b.viewerCaption.isEmpty() ? b.viewerCaption : b.caption;
        QLineEdit* e = addBox(name, text, b.row, b.col, b.kind == ExtraBox::Date ? 10 : b.width);
        e->setToolTip(b.hint);
        if (b.hidden) {
            e->hide();
            labels_.value(e)->hide();
        }
        extras_.append({b, e});
    }
    // A name with no box gives a null pointer and is skipped.
    for (const QString& name : family.form.hiddenBoxes)
        if (QLineEdit* e = boxes_.value(name)) {
            e->hide();
            labels_.value(e)->hide();
        }
    Edit1->setToolTip(QString());
    // The hint falls back by partner table: customer and branch get their own hint. Every other
    // table except bank gets the supplier hint, so a bank partner keeps an empty hint.
    QString partnerHint = family.partner.hint;
    if (partnerHint.isEmpty() && family.partner.table == QLatin1String("customer")) partnerHint = QStringLiteral("双击进入客户表");
    else if (partnerHint.isEmpty() && family.partner.table == QLatin1String("branch")) partnerHint = QStringLiteral("双击进入部门表");
    else if (partnerHint.isEmpty() && family.partner.table != QLatin1String("bank")) partnerHint = QStringLiteral("双击进入供应商表");
    Edit2->setToolTip(partnerHint);
    Edit16->setToolTip(QStringLiteral("双击进入员工表"));
    Edit6->setToolTip(family.form.dateHint.isEmpty() ? QStringLiteral("双击某列可选取") : family.form.dateHint);

    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(family.form.gridHint);
    main->addWidget(DBGrid1, 1);

    auto* bottom = new QGridLayout;
    main->addLayout(bottom);
    buildTotals(viewer ? family.form.viewerTotals : family.form.totals, bottom, 1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    main->addWidget(StatusBar1);

    // This also covers the totals boxes, which buildTotals registered in boxes_.
    for (QLineEdit* e : boxes_)
        if (viewer) e->setReadOnly(true);
}

// Drops the write guard only if this form still owns it; otherwise a guard set later by another
// form stays.
DocumentForm::~DocumentForm() { unguardLineWrites(); }

namespace {
// A dataset property recording which form installed the guard, because several forms share one
// dataset.
const char* const kGuardOwner = "writeGuardOwner";
}

void DocumentForm::guardLineWrites() {
    kit::db::Dataset& ds = lineDataset();
    ds.setProperty(kGuardOwner, QVariant::fromValue(static_cast<void*>(this)));
    QPointer<DocumentForm> self(this);
    // The guard holds a QPointer, so once the form is destroyed it lets writes through instead of
    // touching a dead form.
    ds.writeGuard = [self](kit::db::Dataset& d) {
        // Only this form's document: the shared dataset may show another table meanwhile.
        if (!self || d.baseTable().compare(self->family().lineTable, Qt::CaseInsensitive) != 0) return;
        try {
            self->service_.requireWritable(self->key_);
        } catch (const Refusal& r) {
            // Refused inside the write's transaction: the write stops silently and the message
            // comes once the transaction is over (a grid cell's write, or a command's).
            self->writeRefused_ = true;
            // A gone document closes the form; any other refusal reloads it.
            const bool gone = dynamic_cast<const DocumentGone*>(&r) != nullptr;
            const QString text = r.message();
            // Deferred to the event loop so the message appears after the write's transaction.
            // self and closing_ are checked again after the modal warning, because the form may
            // have closed while it was open.
            QTimer::singleShot(0, self, [self, gone, text] {
                if (!self || self->closing_) return;
                kit::ui::warning(text);
                if (!self || self->closing_) return;
                if (gone) self->closeByCommand();
                else self->scheduleReload();
            });
            // kit::Abort stops the write without a second message; writeRefused_ lets postPending
            // stop the command that asked for the write.
            throw kit::Abort();
        }
    };
}

void DocumentForm::unguardLineWrites() {
    kit::db::Dataset* ds = dm_.dataset(family().form.lineDataset);
    // Only the owning form may clear the guard; another form's guard, or a guard that was never
    // set, is left alone.
    if (!ds || ds->property(kGuardOwner).value<void*>() != static_cast<void*>(this)) return;
    ds->writeGuard = nullptr;
    ds->setProperty(kGuardOwner, QVariant());
}

void DocumentForm::scheduleReload() {
    // Several refusals before the timer fires give one reload. commandGuarded clears the flag when
    // it rereads a posted document itself, so the queued reload then does nothing.
    if (reloadScheduled_) return;
    reloadScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        if (!reloadScheduled_ || closing_) return;
        reloadScheduled_ = false;
        runCommand([this] { reloadDocument(); }, objectName());
    });
}

// Discards the open cell editor and any row in edit, with no write, so the guard and the service
// are not involved.
void DocumentForm::dropPending() {
    const QModelIndex cur = DBGrid1->currentIndex();
    if (QWidget* editor = cur.isValid() ? DBGrid1->indexWidget(cur) : nullptr)
        emit DBGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    kit::db::Dataset& ds = lineDataset();
    if (ds.isOpen() && ds.isEditing()) ds.cancel();
}

QLineEdit* DocumentForm::box(const QString& name) const { return boxes_.value(name); }

kit::db::Dataset& DocumentForm::lineDataset() const { return *dm_.dataset(family().form.lineDataset); }

kit::db::Dataset& DocumentForm::headerDataset() const { return *dm_.dataset(family().form.headerDataset); }

QToolButton* DocumentForm::toolFor(Command c) const {
    for (const ToolSpec& t : toolSpecs_)
        if (t.command == c) return tool(t.name);
    return nullptr;
}

void DocumentForm::buildTools(const QVector<ToolSpec>& familyTools, const QVector<ToolSpec>& defaults,
                              const std::function<void(Command)>& handler) {
    // A family's tool list replaces the defaults entirely; it is not merged with them.
    toolSpecs_ = familyTools.isEmpty() ? defaults : familyTools;
    for (const ToolSpec& t : toolSpecs_) {
        QToolButton* b = addTool(t.name, t.caption);
        if (!t.hint.isEmpty()) b->setToolTip(t.hint);
        // Custom tools run their own action on the form under runCommand; standard commands go to
        // the handler the caller supplied.
        if (t.command == Command::Custom) {
            auto run = t.run;
            connect(b, &QToolButton::clicked, this, [this, run] {
                if (run) runCommand([this, run] { run(*this); }, objectName());
            });
        } else {
            const Command c = t.command;
            connect(b, &QToolButton::clicked, this, [handler, c] { handler(c); });
        }
    }
    for (const CheckSpec& c : family().form.checks) {
        auto* box = new QCheckBox(c.caption, ToolBar1);
        box->setObjectName(c.name);
        toolActions_.insert(c.name, ToolBar1->addWidget(box));
        auto toggled = c.toggled;
        connect(box, &QCheckBox::toggled, this, [this, toggled](bool on) {
            if (toggled) runCommand([this, toggled, on] { toggled(*this, on); }, objectName());
        });
    }
    // The grid's popup: the family's own commands on the current line.
    if (!family().form.gridActions.isEmpty()) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PopupMenu2"));
        for (const ToolSpec& t : family().form.gridActions) {
            QAction* a = menu->addAction(t.caption);
            a->setObjectName(t.name);
            auto run = t.run;
            auto shown = t.shown;
            connect(a, &QAction::triggered, this, [this, run] {
                if (run) runCommand([this, run] { run(*this); }, objectName());
            });
            // Visibility is re-evaluated each time the menu opens, so it follows the current line
            // and state.
            connect(menu, &QMenu::aboutToShow, this, [this, a, shown] { a->setVisible(!shown || shown(*this)); });
        }
        DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGrid1, &QWidget::customContextMenuRequested, this,
                [this, menu](const QPoint& at) { menu->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    }
}

void DocumentForm::applyToolRules() {
    for (const ToolSpec& t : toolSpecs_) {
        // Toolbar widgets are shown and hidden through their QAction. The enabled rule is ANDed
        // with the current state, so a rule can only disable a button: one disabled elsewhere
        // stays disabled.
        if (t.shown) setToolVisible(t.name, t.shown(*this));
        if (QToolButton* b = tool(t.name); b && t.enabled) b->setEnabled(b->isEnabled() && t.enabled(*this));
    }
    for (const auto& [b, e] : extras_) {
        if (!b.shown) continue;
        const bool on = b.shown(*this);
        e->setVisible(on);
        if (QLabel* l = labels_.value(e)) l->setVisible(on);
    }
}

// Reads every extra header column in one service call, then formats each box by kind.
void DocumentForm::showExtras(const QString& key) {
    QStringList fields;
    for (const auto& [b, e] : extras_)
        if (!b.field.isEmpty()) fields << b.field;
    const QVariantMap v = service_.headerValues(key, fields);
    for (const auto& [b, e] : extras_) {
        if (b.field.isEmpty()) continue;   // a box of its own (an entry box), not a header column
        const QVariant x = v.value(b.field);
        // Only the first ten characters are parsed as yyyy-MM-dd; anything else gives an invalid
        // date, and a date box then shows empty.
        const QDate d = QDate::fromString(x.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (b.kind == ExtraBox::Date) e->setText(d.isValid() ? kit::db::Formats::formatDate(d) : QString());
        else e->setText(x.toString());
    }
}

QLabel* DocumentForm::labelOf(QWidget* b) const { return labels_.value(b); }

QToolButton* DocumentForm::tool(const QString& name) const { return ToolBar1->findChild<QToolButton*>(name); }

QCheckBox* DocumentForm::check(const QString& name) const { return ToolBar1->findChild<QCheckBox*>(name); }

void DocumentForm::setToolVisible(const QString& name, bool visible) {
    if (QAction* a = toolActions_.value(name)) a->setVisible(visible);
}

bool DocumentForm::toolVisible(const QString& name) const {
    QAction* a = toolActions_.value(name);
    return a && a->isVisible();
}

// Usable means it exists, is enabled and its toolbar action is visible; a disabled button under a
// visible action does not count.
bool DocumentForm::toolUsable(const QString& name) const {
    QToolButton* b = tool(name);
    return b && b->isEnabled() && toolVisible(name);
}

// The action returned by addWidget is stored, because that action, not the button, controls
// visibility on a QToolBar.
QToolButton* DocumentForm::addTool(const QString& name, const QString& caption, void (DocumentForm::*slot)()) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolActions_.insert(name, ToolBar1->addWidget(b));
    if (slot) connect(b, &QToolButton::clicked, this, slot);
    return b;
}

void DocumentForm::addLabelled(QWidget* w, const QString& caption, int row, int col, int span) {
    auto* l = new QLabel(caption, this);
    l->setBuddy(w);
    labels_.insert(w, l);
    // Two grid cells per box: its label and the box (the partner code has its button after it).
    const int c = col * 3;
    header_->addWidget(l, row, c, Qt::AlignRight);
    header_->addWidget(w, row, c + 1, 1, span == 1 ? 1 : span * 3 - 1);
}

QLineEdit* DocumentForm::addBox(const QString& name, const QString& caption, int row, int col, int width, int span) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    // Zero or a negative width leaves QLineEdit's default maximum length.
    if (width > 0) e->setMaxLength(width);
    boxes_.insert(name, e);
    addLabelled(e, caption, row, col, span);
    return e;
}

// Boxes with the Hidden role are still built and registered, so showTotals fills them and callers
// can read them; they just take no grid cells.
void DocumentForm::buildTotals(const QVector<FormBox>& list, QGridLayout* grid, int row) {
    totals_ = list;
    int col = 0;
    for (const FormBox& b : list) {
        auto* e = new QLineEdit(this);
        e->setObjectName(b.name);
        e->setReadOnly(b.readOnly);
        e->setAlignment(Qt::AlignRight);
        auto* l = new QLabel(b.caption, this);
        l->setBuddy(e);
        labels_.insert(e, l);
        boxes_.insert(b.name, e);
        if (b.role == BoxRole::Hidden) {
            e->hide();
            l->hide();
            continue;
        }
        grid->addWidget(l, row, col++, Qt::AlignRight);
        grid->addWidget(e, row, col++);
    }
}

namespace {
// A negative decimals value is clamped to 0, so -1 formats 12.5 as "12" or "13" by rounding, never
// as an error.
QString fixed(double v, int decimals) { return QString::number(v, 'f', std::max(0, decimals)); }

// Column widths of the document line record, in characters, so that a form shows its
// money columns without scrolling.
int widthChars(const QString& field) {
    static const QHash<QString, int> w = {{QStringLiteral("sphh"), 10}, {QStringLiteral("spmc"), 16},
                                          {QStringLiteral("spec"), 9},  {QStringLiteral("unit"), 6},
                                          {QStringLiteral("remark"), 12}, {QStringLiteral("djh"), 12}};
    // Any field not listed gets 9 characters.
    return w.value(field, 9);
}
} // namespace

// The warehouse, status, account and currency widgets exist only for some families or only in one
// mode, so each is null-checked.
void DocumentForm::showHeader(const Header& h) {
    Edit1->setText(h.intno);
    Edit2->setText(h.customerintno);
    Edit3->setText(h.customername);
    Edit4->setText(h.persondeal);
    Edit6->setText(h.billdate.isValid() ? kit::db::Formats::formatDate(h.billdate) : QString());
    Edit9->setText(h.remark);
    Edit16->setText(h.employeename);
    if (Edit10) Edit10->setText(h.bankid);
    if (ComboBox1) ComboBox1->setCurrentText(h.storename);
    if (Edit18) Edit18->setText(h.storename);
    if (statusCombo) statusCombo->setCurrentText(h.djh);
    if (statusBox) statusBox->setText(h.djh);
    if (ComboBox2) ComboBox2->setEditText(h.hbzl);
    // Edit17 is the viewer's currency box; the entry form shows the currency in ComboBox2 instead.
    if (QLineEdit* e = box(QStringLiteral("Edit17")); e && viewer_ && !family().currency.caption.isEmpty()) e->setText(h.hbzl);
    showTotals(h);
}

void DocumentForm::showTotals(const Header& h) {
    for (const FormBox& b : totals_) {
        QLineEdit* e = boxes_.value(b.name);
        // A box with no field is left untouched, and a field not matched below shows 0; with 2
        // decimals that reads "0.00".
        if (!e || b.field.isEmpty()) continue;
        double v = 0;
        if (b.field == QLatin1String("hjsl")) v = h.hjsl;
        else if (b.field == QLatin1String("hjss")) v = h.hjss;
        else if (b.field == QLatin1String("hjjs")) v = h.hjjs;
        else if (b.field == QLatin1String("balance")) v = h.balance;
        else if (b.field == QLatin1String("amount")) v = h.amount;
        else if (b.field == QLatin1String("pay")) v = h.pay;
        else if (b.field == QLatin1String("deduck")) v = h.deduck;
        else if (b.field == QLatin1String("rest")) v = h.rest;
        e->setText(fixed(v, b.decimals));
    }
}

void DocumentForm::applyColumns(const QVector<GridColumnSpec>& cols, bool editable, const QStringList& locked, bool money) {
    QVector<kit::ui::GridColumn> grid;
    for (const GridColumnSpec& c : cols) {
        kit::ui::GridColumn g;
        g.field = c.field;
        g.caption = c.caption;
        g.widthChars = widthChars(c.field);
        g.code = isLineCode(c.field);
        // A column is read-only when the grid is not editable, its spec or kind fixes it, the
        // caller locks it, or it is an assembly column while assembly mode is "T".
        g.readOnly = !editable || c.readOnly || c.kind == GridColumnSpec::Fixed || locked.contains(c.field) ||
                     (c.assemblyReadOnly && app::state().assemblyMode == QLatin1String("T"));
        grid << g;
    }
    DBGrid1->setColumns(grid);
    for (int i = 0; i < cols.size(); ++i)
        DBGrid1->setColumnHidden(i, cols[i].hidden || (cols[i].kind == GridColumnSpec::Money && !money));
}

// Box visibility and caption visibility are set separately, so money boxes can hide while their
// labels stay.
void DocumentForm::showMoney(bool boxesShown, bool captions, bool account) {
    for (const FormBox& b : totals_) {
        if (b.role != BoxRole::Money) continue;
        QLineEdit* e = boxes_.value(b.name);
        e->setVisible(boxesShown);
        labels_.value(e)->setVisible(captions);
    }
    if (Edit10) {
        Edit10->setVisible(account);
        labels_.value(Edit10)->setVisible(account);
    }
}

void DocumentForm::readLines(const QString& lineNo, int column) {
    // Pending edits are written first; a refused write throws kit::Abort here, so the lines are
    // not reread over it.
    postPending();
    kit::db::Dataset& ds = lineDataset();
    ds.close();
    // Lines are reread by the header key mainintno, then the cursor returns to the given line
    // intno and, if there is a current row, to the given column.
    ds.setSql(QStringLiteral("select * from %1 where mainintno=:p1").arg(family().lineTable));
    ds.setParam(QStringLiteral("p1"), key_);
    ds.open();
    if (!lineNo.isEmpty()) ds.locate(QStringLiteral("intno"), lineNo);
    if (column >= 0 && ds.current() >= 0) DBGrid1->setCurrentIndex(DBGrid1->model()->index(ds.current(), column));
}

void DocumentForm::postPending() {
    const QModelIndex cur = DBGrid1->currentIndex();
    // Cleared before the commit so only a refusal raised by this commit stops the command.
    writeRefused_ = false;
    if (QWidget* editor = cur.isValid() ? DBGrid1->indexWidget(cur) : nullptr) {
        // commitData pushes the editor's text into the dataset, which may trigger the write guard;
        // closeEditor then removes the editor.
        emit DBGrid1->itemDelegate()->commitData(editor);
        emit DBGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // The cell's write was refused and said: the command that wanted it written stops.
    if (writeRefused_) throw kit::Abort();
    kit::db::Dataset& ds = lineDataset();
    // A row still in edit after the editor closes is posted here.
    if (ds.isOpen() && ds.isEditing()) ds.post();
}

QString DocumentForm::currentLineNo() const {
    kit::db::Dataset& ds = lineDataset();
    // Empty when the lines are closed or have no current row.
    if (!ds.isOpen() || ds.current() < 0) return QString();
    return ds.fieldByName(QStringLiteral("intno")).asString();
}

bool DocumentForm::command(const std::function<void()>& f, const QString& sender) {
    return commandGuarded(f, QString(), sender);
}

bool DocumentForm::commandGuarded(const std::function<void()>& f, const QString& failureText, const QString& sender) {
    bool gone = false;
    const bool ok = runOnDocument(
        f, failureText, sender.isEmpty() ? objectName() : sender,
        [this](bool posted) {
            // A posted document is reloaded now, so any reload already queued is cancelled to
            // avoid reading it twice.
            if (posted) reloadScheduled_ = false;
            reloadDocument();
        },
        &gone);
    // Closing waits until runOnDocument has shown its messages; closing_ prevents a second close
    // when the guard already closed the form.
    if (gone && !closing_) closeByCommand();
    return ok;
}

void DocumentForm::closeByCommand() {
    closing_ = true;
    close();
}

void DocumentForm::closeEvent(QCloseEvent* e) {
    // Any close not started by closeByCommand is refused, for example one from the window system.
    if (!closing_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    // The closed hook runs after the base handling, under runCommand, so its errors are reported
    // instead of escaping the event.
    runCommand([this] { closed(); }, objectName());
}

} // namespace documents
