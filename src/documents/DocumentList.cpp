/*
 * A search window over one document family's header rows: a tool bar, a find mode combo with a
 * text box, and a read-only grid on the family's header dataset. A find swaps the dataset's
 * statement for one built from the mode and text, or from the family's own find. Opening a row
 * picks the posted viewer or the entry form by the row's pass flag, after setting the application
 * state's current key. A new document resets the statement to the whole table first. Header-table
 * changes from DocumentEvents mark the list stale, and it reads again once it is enabled.
 */
#include "documents/DocumentList.h"

#include "app/DataModule.h"
#include "app/Dialogs.h"
#include "app/Openers.h"
#include "app/State.h"
#include "documents/Commands.h"
#include "documents/EntryForm.h"
#include "documents/PostedViewer.h"
#include "documents/engine/DocumentEvents.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace documents {

namespace {
// Captions in the source are UTF-8, so the Chinese texts need fromUtf8 rather than the Latin-1
// conversion used for object names.
QString S(const char* s) { return QString::fromUtf8(s); }

// A text-only tool button with an object name, so it can be found by name; it goes onto the bar
// through addWidget.
QToolButton* button(QToolBar* bar, const char* name, const QString& caption) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}
} // namespace

// The list deletes itself once closed (WA_DeleteOnClose), so each opening through the registry
// builds a fresh window.
DocumentList::DocumentList(app::Tfrdm& dm, const Family& family, QWidget* parent)
    : QWidget(parent), dm_(dm), family_(family) {
    setObjectName(family.listClass);
    setWindowTitle(family.listCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 560);
    auto* main = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    findbill = button(ToolBar1, "findbill", family.list.findCaption.isEmpty() ? S("查找单据") : family.list.findCaption);
    ToolButton5 = button(ToolBar1, "ToolButton5", S("新开单"));
    detail = button(ToolBar1, "detail", S("明细单"));
    quit = button(ToolBar1, "quit", S("返回"));
    quit->setToolTip(S("退回"));
    main->addWidget(ToolBar1);

    auto* row = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // These four default modes are exactly the ones findStatement accepts when the family has no
    // find of its own; the partner modes take their texts from the family.
    if (family.list.modes.isEmpty()) ComboBox1->addItems({S("单据号"), S("日期"), codeMode(), nameMode()});
    else ComboBox1->addItems(family.list.modes);
    ComboBox1->setCurrentText(family.list.initialMode.isEmpty() ? S("日期") : family.list.initialMode);
    if (family.list.typedModes) {
        // What is typed stays as typed: it is no new item and is not completed to one.
        ComboBox1->setEditable(true);
        ComboBox1->setInsertPolicy(QComboBox::NoInsert);
        ComboBox1->setCompleter(nullptr);
    }
    Edit12 = new QLineEdit(this);
    Edit12->setObjectName(QStringLiteral("Edit12"));
    Edit12->setToolTip(S("当选项为日期时,双击选取日期"));
    ComboBox1->setAccessibleName(S("查找方式"));
    Edit12->setAccessibleName(S("查找内容"));
    row->addWidget(ComboBox1);
    row->addWidget(Edit12, 1);
    main->addLayout(row);

    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(S("双击某行进入相应单据明细表"));
    DBGrid1->setDataset(&headerDataset());
    QVector<kit::ui::GridColumn> hidden;
    // Hidden columns are put first so that the loop below can hide them by index: with two hidden
    // fields, grid columns 0 and 1 are hidden.
    for (const auto& [field, caption] : family.list.hiddenColumns) hidden.append({field, caption});
    if (family.list.columns.isEmpty()) {
        DBGrid1->setColumns(hidden + QVector<kit::ui::GridColumn>{{QStringLiteral("intno"), S("单号")},
                             {QStringLiteral("billdate"), S("日期")},
                             {family.listPartnerColumn, family.partner.codeCaption},
                             {QStringLiteral("customername"), family.partner.nameCaption},
                             {QStringLiteral("persondeal"), S("联系人")},
                             {QStringLiteral("remark"), S("备注")}});
    } else {
        QVector<kit::ui::GridColumn> cols = hidden;
        for (const auto& [field, caption] : family.list.columns) cols.append({field, caption});
        DBGrid1->setColumns(cols);
    }
    for (int i = 0; i < hidden.size(); ++i) DBGrid1->setColumnHidden(i, true);
    DBGrid1->setReadOnly(true);
    kit::ui::DatasetModel* model = DBGrid1->datasetModel();
    // The cancel flag is checked before pass, so a row that is both cancelled and passed shows
    // red; an invalid QColor leaves the grid's default colour.
    DBGrid1->setRowColor([model](int r) {
        if (model->valueAt(r, QStringLiteral("cancel")).toBool()) return QColor(Qt::red);
        if (model->valueAt(r, QStringLiteral("pass")).toBool()) return QColor(Qt::blue);
        return QColor();
    });
    main->addWidget(DBGrid1, 1);

    connect(findbill, &QToolButton::clicked, this, &DocumentList::findbillClick);
    connect(ToolButton5, &QToolButton::clicked, this, &DocumentList::ToolButton5Click);
    connect(detail, &QToolButton::clicked, this, &DocumentList::detailClick);
    connect(quit, &QToolButton::clicked, this, &QWidget::close);
    if (family.list.typedModes) {
        // A mode chosen from the list, or typed. Leaving the combo leaves a typed mode as typed:
        // it does not become a choice from the list (which would empty the box once more).
        QObject::disconnect(ComboBox1->lineEdit(), &QLineEdit::editingFinished, ComboBox1, nullptr);
        connect(ComboBox1, &QComboBox::textActivated, this, &DocumentList::ComboBox1Change);
        connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &DocumentList::ComboBox1Typed);
    } else {
        connect(ComboBox1, &QComboBox::currentTextChanged, this, &DocumentList::ComboBox1Change);
    }
    connect(DBGrid1, &kit::ui::DbGrid::gridDoubleClicked, this, &DocumentList::detailClick);
    connect(DBGrid1, &kit::ui::DbGrid::enterPressed, this, &DocumentList::detailClick);
    Edit12->installEventFilter(this);
    // The second argument of changed is not used: any change to this family's header table marks
    // the list, whatever the key.
    connect(&DocumentEvents::instance(), &DocumentEvents::changed, this, [this](const QString& table, const QString&) {
        if (table != family_.headerTable) return;
        // A list disabled behind an open form reads again when it is usable again.
        stale_ = true;
        if (isEnabled()) reread();
    });
}

kit::db::Dataset& DocumentList::headerDataset() const { return *dm_.dataset(family_.form.headerDataset); }

// Each mode text falls back when the family names none: the date mode to 日期, the code and name
// modes to the partner captions.
QString DocumentList::dateMode() const { return family_.list.dateMode.isEmpty() ? S("日期") : family_.list.dateMode; }
QString DocumentList::codeMode() const { return family_.list.codeMode.isEmpty() ? family_.partner.codeCaption : family_.list.codeMode; }
QString DocumentList::nameMode() const { return family_.list.nameMode.isEmpty() ? family_.partner.nameCaption : family_.list.nameMode; }

// Returns no statement when nothing should be read: the family's find reports an invalid date or
// gives empty SQL, the mode is unknown, or a date does not parse. Empty text gives the whole
// table. For example, mode 单据号 with text " 123 " is trimmed to "123" and gives WHERE (intno=:p1)
// with p1 = "123".
std::optional<DocumentList::Find> DocumentList::findStatement() const {
    if (family_.list.find) {
        const ListFind lf = family_.list.find(ComboBox1->currentText(), Edit12->text());
        if (lf.invalidDate || lf.sql.isEmpty()) return std::nullopt;
        return Find{lf.sql, lf.params};
    }
    Find f;
    f.sql = QStringLiteral("SELECT * from ") + family_.headerTable;
    const QString mode = ComboBox1->currentText().trimmed();
    const QString text = Edit12->text().trimmed();
    const bool known = mode == S("单据号") || mode == S("日期") || mode == codeMode() || mode == nameMode();
    if (!known) return std::nullopt;
    if (text.isEmpty()) return f;
    if (mode == S("日期")) {
        std::optional<QDate> d = kit::db::Formats::parseDate(text);
        if (!d) return std::nullopt;
        f.sql += QStringLiteral("\nWHERE (billdate=:p1)");
        f.params.insert(QStringLiteral("p1"), *d);
    } else if (mode == S("单据号")) {
        f.sql += QStringLiteral("\nWHERE (intno=:p1)");
        f.params.insert(QStringLiteral("p1"), text);
    } else if (mode == codeMode()) {
        f.sql += QStringLiteral("\nWHERE (customerintno=:p1)");
        f.params.insert(QStringLiteral("p1"), text);
    } else {
        // Names that begin with the text: from the text itself to the text followed by the
        // highest character, so that Chinese names are found as well as Latin ones.
        f.sql += QStringLiteral("\nWHERE (customername>=:p1)and(customername<=:p2)");
        f.params.insert(QStringLiteral("p1"), text);
        // For text "王", p1 is "王" and p2 is "王" followed by U+10FFFF, so "王五" falls inside the
        // range and "赵六" does not.
        f.params.insert(QStringLiteral("p2"), text + QString::fromUcs4(U"\U0010FFFF"));
    }
    return f;
}

void DocumentList::findbillClick() {
    // A Refusal message or the date picker can move focus out of Edit12, and in find-on-leave
    // lists that calls this method again.
    if (finding_) return;   // the focus leaving the box while this find runs
    finding_ = true;
    // The guard clears finding_ however the command ends, whether it returns or throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{finding_};
    runCommand(
        [this] {
            const QString mode = ComboBox1->currentText().trimmed();
            const QString text = Edit12->text().trimmed();
            // This refusal comes before the dataset is touched, so the rows of the last find stay
            // in the grid.
            if (family_.list.dateChecked && mode == dateMode() && !text.isEmpty() && !kit::db::Formats::parseDate(text)) {
                Edit12->setFocus();
                throw Refusal(text + S("是无效日期!"));
            }
            kit::db::Dataset& ds = headerDataset();
            std::optional<Find> f;
            try {
                // A family's own find may write its text back (a number padded to its width).
                if (family_.list.find) Edit12->setText(family_.list.find(ComboBox1->currentText(), Edit12->text()).text);
                f = findStatement();
            } catch (const kit::ConvertError&) {
                // A date that does not convert (a list that refuses none): the rows were let go
                // before the conversion; the list shows none until the next find.
                ds.close();
                throw;
            }
            // A mode that is none of the list's finds nothing: the rows stay.
            if (f) {
                // The dataset is closed, given the new statement and its named parameters, then
                // opened again, so the grid shows the rows of this find.
                ds.close();
                ds.setSql(f->sql);
                for (auto it = f->params.begin(); it != f->params.end(); ++it) ds.setParam(it.key(), it.value());
                ds.open();
            }
            // In a list that finds when the box is left, focus has already gone where the user
            // sent it; other lists move it to the grid for browsing.
            if (!family_.list.findOnLeave) DBGrid1->setFocus();
        },
        objectName());
}

void DocumentList::ComboBox1Change() {
    // Text typed for one mode does not carry over to the next; the box is emptied and takes the
    // focus for the new search text.
    Edit12->clear();
    Edit12->setFocus();
}

void DocumentList::ComboBox1Typed() {
    // A list that finds as its box is left keeps the box's text: the find then runs with the
    // mode typed.
    if (family_.list.findOnLeave) Edit12->setFocus();
    else ComboBox1Change();
}

void DocumentList::Edit12DblClick() {
    // Only the date mode has a picker; a double-click in another mode does nothing.
    if (ComboBox1->currentText().trimmed() != dateMode()) return;
    runCommand([this] { app::pickDateInto(Edit12, QString()); }, objectName());
}

void DocumentList::openForm(QWidget* form) { kit::ui::openModeless(this, form); }

// A family's own record form takes precedence; otherwise a posted document opens read-only in the
// viewer, and any other opens in the entry form.
QWidget* DocumentList::makeForm(bool viewer) {
    if (family_.form.recordForm) return family_.form.recordForm(dm_, family_, viewer);
    if (viewer) return new PostedViewer(dm_, family_);
    return new EntryForm(dm_, family_);
}

void DocumentList::detailClick() {
    runCommand(
        [this] {
            kit::db::Dataset& ds = headerDataset();
            // A closed or empty dataset has no current row to read intno and pass from, so the
            // command is refused.
            if (!ds.isOpen() || ds.isEmpty()) throw Refusal(S("查无单据不能进入明细表!"));
            // The application state is set before makeForm runs: the current 单号 for both forms,
            // and newDocFlag "F" for the entry form.
            app::state().currentKey = ds.fieldByName(QStringLiteral("intno")).asString();
            if (ds.fieldByName(QStringLiteral("pass")).asBoolean()) {
                openForm(makeForm(true));
            } else {
                app::state().newDocFlag = QStringLiteral("F");
                openForm(makeForm(false));
            }
        },
        objectName());
}

void DocumentList::ToolButton5Click() {
    runCommand(
        [this] {
            // newDocFlag "T" here, and "F" in detailClick, mark whether the entry form is opened
            // for a new document.
            app::state().newDocFlag = QStringLiteral("T");
            // Every document of the family again behind the new one: the find is dropped.
            kit::db::Dataset& ds = headerDataset();
            ds.close();
            ds.setSql(QStringLiteral("SELECT * from ") + family_.headerTable);
            ds.open();
            openForm(makeForm(false));
        },
        objectName());
}

// stale_ is cleared before the read, so a change reported during it marks the list again. An open
// dataset is refreshed under its current statement, so the last find stays.
void DocumentList::reread() {
    stale_ = false;
    runCommand(
        [this] {
            kit::db::Dataset& ds = headerDataset();
            if (ds.isOpen()) ds.refresh();
            else ds.open();
        },
        objectName());
}

void DocumentList::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A list disabled behind an open form does not read on change notices; it reads here, once,
    // when it becomes enabled and a change came meanwhile.
    if (e->type() == QEvent::EnabledChange && isEnabled() && stale_) reread();
}

bool DocumentList::eventFilter(QObject* o, QEvent* e) {
    if (o == Edit12) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (family_.list.findOnLeave) {
                // A date is picked, never typed; Enter leaves the box for the grid, which finds.
                Edit12->setReadOnly(ComboBox1->currentText().trimmed() == dateMode());
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                    DBGrid1->setFocus();
                    return true;
                }
            } else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                findbillClick();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && (family_.list.findOnLeave || family_.list.leaveFinds)) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Left for another control of the list; not for the date picker or a message.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible() && isEnabled())
                findbillClick();
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            Edit12DblClick();
            // The double-click is consumed so the line edit does not also select a word.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void DocumentList::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // A close refused by a handler leaves the dataset untouched.
    if (!e->isAccepted()) return;
    runCommand(
        [this] {
            kit::db::Dataset& ds = headerDataset();
            ds.close();
            // The statement is reset to the whole table and the dataset left closed, so the next
            // reader of this dataset does not inherit this list's find.
            ds.setSql(QStringLiteral("SELECT * from ") + family_.headerTable);
            dm_.reconnect();
        },
        objectName());
}

void registerFamilyWindows(const Family& family) {
    // The lambda keeps a reference to family, so the family must outlive the registry entry.
    app::OpenerRegistry::addWindow(family.listClass, [&family](QWidget*) -> QWidget* {
        return new DocumentList(app::requireFrdm(), family);
    });
}

} // namespace documents
