/*
 * Builds the list window shared by the master tables from a MasterTable description and runs its
 * commands. The constructor lays out the tool bar, search row, grid and status line over the data
 * module's dataset. It wires the search box, double click, grid clicks and the filtered key and
 * wheel events to search, select and mark actions, each through run. Add and modify store the mode
 * and key in app::state() before createEditor. Pickers store the caller code in pickerCaller and
 * the calling window in opener_, and select writes a pick only while that window is still shown.
 * An accepted close closes the dataset and AQcom.
 */
#include "masterdata/frame/MasterList.h"

#include "app/DataModule.h"
#include "app/Rights.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Rights.h"

#include <QCloseEvent>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// A column drawn in red (the stock column of the material and product lists).
class AlertColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
protected:
    // Both normal and highlighted text are set to red, so the column stays red on the selected row
    // too.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->palette.setColor(QPalette::Text, Qt::red);
        option->palette.setColor(QPalette::HighlightedText, Qt::red);
    }
};

} // namespace

// Every list column is read-only. Only the id and sphh fields are flagged as codes.
kit::ui::GridColumn listColumn(const char* field, const char* caption) {
    kit::ui::GridColumn c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.readOnly = true;
    // The master tables' own codes show whole.
    c.code = c.field == QLatin1String("id") || c.field == QLatin1String("sphh");
    return c;
}

kit::ui::GridColumn markGridColumn() {
    // The mark column is a read-only check box, so toggling goes through Marks and not through
    // grid editing.
    kit::ui::GridColumn c = listColumn("szbj", "选");
    c.checkBox = true;
    return c;
}

MasterTable listTable(const char* table, const char* dataset, const char* windowClass, const QString& caption) {
    MasterTable t;
    t.table = QString::fromLatin1(table);
    t.dataset = QString::fromLatin1(dataset);
    t.windowClass = QString::fromLatin1(windowClass);
    t.caption = caption;
    t.gridHint = QStringLiteral("要模糊查找,先点击查找列");
    return t;
}

// findChild searches every descendant of caller for a QLineEdit with that object name. The first
// match receives the text.
bool writeToBox(QWidget* caller, const QString& box, const QString& text) {
    if (!caller) return false;
    auto* edit = caller->findChild<QLineEdit*>(box);
    if (!edit) return false;
    edit->setText(text);
    return true;
}

// The dataset is closed first so its text and parameters can change. The first line replaces the
// statement and the rest are appended. An empty lines list sets an empty text.
void applyStatement(kit::db::Dataset& ds, const SearchStatement& s) {
    ds.close();
    ds.setSql(s.lines.value(0));
    for (int i = 1; i < s.lines.size(); ++i) ds.addSql(s.lines[i]);
    for (auto it = s.params.begin(); it != s.params.end(); ++it) ds.setParam(it.key(), it.value());
    ds.open();
}

MasterList::MasterList(app::Tfrdm& dm, const MasterTable& table, QWidget* parent)
    : QWidget(parent, Qt::Window), dm_(dm), table_(table), ds_(dm.dataset(table.dataset)) {
    // An unknown dataset name throws from the constructor, so no window is built.
    if (!ds_) throw kit::DatabaseError(QStringLiteral("%1: 没有这个数据集").arg(table.dataset));
    setObjectName(table.windowClass);
    setWindowTitle(table.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* top = new QHBoxLayout;
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    top->addWidget(ToolBar1);
    searchRow_ = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const SearchOption& o : table.searchOptions) ComboBox1->addItem(o.label);
    ComboBox1->setEditable(table.optionEditable);
    // On a non-editable box this selects defaultOption only when it matches one of the labels.
    ComboBox1->setCurrentText(table.defaultOption);
    ComboBox1->setAccessibleName(QStringLiteral("查找列"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("查找内容"));
    searchRow_->addWidget(ComboBox1);
    searchRow_->addWidget(Edit1);
    top->addLayout(searchRow_);
    top->addStretch(1);

    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns(table.columns);
    DBGrid1->setReadOnly(true);
    DBGrid1->setToolTip(table.gridHint);
    // The grid shows ds_ itself, so searches that reopen ds_ change the grid directly.
    DBGrid1->setDataset(ds_);

    StatusBar1 = new QLabel(table.statusText, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::StyledPanel);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->addLayout(top);
    v->addWidget(DBGrid1, 1);
    v->addWidget(StatusBar1);

    // The search box takes no more than the chosen column holds.
    auto limitSearch = [this] {
        // An option not found in searchOptions leaves the previous maximum length in place.
        if (const SearchOption* o = findOption(table_.searchOptions, ComboBox1->currentText()))
            Edit1->setMaxLength(searchWidth(dm_.ADOCon, table_.table, o->column));
    };
    // The limit is applied once now, and again on each change of the option.
    limitSearch();
    connect(ComboBox1, &QComboBox::currentTextChanged, this, limitSearch);
    // editingFinished fires on Return and also when the box loses focus, so leaving the box runs a
    // search.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { run([this] { search(); }); });
    connect(DBGrid1, &kit::ui::DbGrid::gridDoubleClicked, this, [this] { run([this] { select(); }); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& idx) {
        // A click in the mark column toggles first. rowClicked then runs for every click, each as
        // its own guarded command.
        if (table_.markColumn >= 0 && idx.column() == table_.markColumn) run([this] { markClick(); });
        run([this] { rowClicked(); });
    });
    if (table_.markColumn >= 0) {
        kit::ui::DatasetModel* model = DBGrid1->datasetModel();
        // The colour is read from the model at paint time: rows with szbj true are blue, and an
        // invalid QColor leaves the others at the default.
        DBGrid1->setRowColor([model](int row) {
            return model->valueAt(row, QStringLiteral("szbj")).toBool() ? QColor(Qt::blue) : QColor();
        });
    }
    if (table_.alertColumn >= 0) DBGrid1->setItemDelegateForColumn(table_.alertColumn, new AlertColumn(DBGrid1));
    // Key presses reach the grid itself, while wheel events reach its viewport, so both need the
    // filter.
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    kit::ui::maximize(this);
}

MasterList::~MasterList() = default;

void MasterList::run(const std::function<void()>& f) const { kit::guarded(f, objectName()); }

QToolButton* MasterList::addTool(const QString& objectName, const QString& caption, std::function<void()> action) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addWidget(b);
    // action is captured by value and runs guarded, like the other commands.
    connect(b, &QToolButton::clicked, this, [this, action] { run(action); });
    return b;
}

void MasterList::addStandardTools(const QList<ListTool>& prints, bool withSelect, const QString& exitCaption) {
    addTool(QStringLiteral("ToolButton1"), QStringLiteral("  添加  "), [this] { addClick(); });
    addTool(QStringLiteral("ToolButton2"), QStringLiteral("修改"), [this] { modifyClick(); });
    addTool(QStringLiteral("ToolButton3"), QStringLiteral("删除"), [this] { deleteClick(); });
    if (withSelect) addTool(QStringLiteral("ToolButton7"), QStringLiteral("选中"), [this] { select(); });
    addTool(QStringLiteral("ToolButton6"), QStringLiteral("查找"), [this] { search(); });
    for (const ListTool& t : prints) addTool(t.objectName, t.caption, t.action);
    // The exit button is always added last, after any print buttons.
    addTool(QStringLiteral("ToolButton15"), exitCaption, [this] { close(); });
}

bool MasterList::applyDataRights(int view, int change, int print, const QList<int>& printColumns,
                                 const QStringList& printTools, const QStringList& changeTools) {
    // permits is 0-based, while view, change and print are 1-based permit numbers: view 3 reads
    // permits[2]. Each number must lie between 1 and 8.
    const std::array<bool, 8> permits = operatorPermits(dm_.ADOCon);
    if (!permits[view - 1]) {
        kit::ui::warning(QStringLiteral("该用户无查看权限！"));
        // The close is posted with a zero timer, so it runs after the current call (such as
        // formShow) returns.
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    if (!permits[change - 1])
        for (const QString& b : QStringList{QStringLiteral("ToolButton1"), QStringLiteral("ToolButton2"),
                                            QStringLiteral("ToolButton3")} + changeTools)
            if (QToolButton* t = tool(b)) t->setEnabled(false);
    if (!permits[print - 1]) {
        // Without the print right, the listed columns are hidden as well as the print buttons
        // disabled.
        for (int c : printColumns) DBGrid1->setColumnHidden(c, true);
        for (const QString& b : printTools)
            if (QToolButton* t = tool(b)) t->setEnabled(false);
    }
    return true;
}

QWidget* MasterList::openEdit(const QString& mode) {
    if (mode == QStringLiteral("F")) {
        // Modify on a closed or empty list returns null and leaves the mode and key unchanged.
        if (!ds_->isOpen() || ds_->isEmpty()) return nullptr;
        app::state().recordKey = ds_->fieldByName(QStringLiteral("intno")).asString();
    }
    // The mode is stored before createEditor, so the editor's first showRecord reads it.
    app::state().recordEditMode = mode;
    QWidget* w = createEditor();
    // A table without an editor returns null and shows nothing.
    if (w) openEditor(w);
    return w;
}

QWidget* MasterList::addClick() { return openEdit(QStringLiteral("T")); }
QWidget* MasterList::modifyClick() { return openEdit(QStringLiteral("F")); }

bool MasterList::writePick(int code) {
    // A code missing from pickBoxes writes nothing and returns false.
    auto it = table_.pickBoxes.constFind(code);
    if (it == table_.pickBoxes.constEnd()) return false;
    const QString v = ds_->fieldByName(table_.pickField).asString();
    return writeToBox(opener_, *it, table_.trimPick ? v.trimmed() : v);
}

QToolButton* MasterList::tool(const QString& objectName) const { return ToolBar1->findChild<QToolButton*>(objectName); }

void MasterList::setToolVisible(const QString& objectName, bool visible) {
    QToolButton* b = tool(objectName);
    if (!b) return;
    // A widget on a QToolBar is shown and hidden through its QAction, so the action owning the
    // button is the one changed.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == b) a->setVisible(visible);
}

QMenu* MasterList::popupMenu() {
    // The menu is made once; later calls return it without connecting the grid's signal again.
    if (popup_) return popup_;
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup_->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    return popup_;
}

QAction* MasterList::addMenuItem(const char* objectName, const QString& caption, std::function<void()> action) {
    QAction* a = popupMenu()->addAction(caption);
    a->setObjectName(QString::fromLatin1(objectName));
    connect(a, &QAction::triggered, this, [this, action] { run(action); });
    return a;
}

void MasterList::applySwitches(const QStringList& productionTools, const QList<QAction*>& productionItems,
                               const QList<int>& moneyColumns) {
    // Both switches start true, so both modules stay shown unless readModuleSwitches clears them.
    bool zwbj = true, probj = true;
    app::readModuleSwitches(dm_, zwbj, probj);
    if (!probj) {
        for (const QString& t : productionTools) setToolVisible(t, false);
        for (QAction* a : productionItems) a->setVisible(false);
    }
    if (!zwbj)
        for (int c : moneyColumns) DBGrid1->setColumnHidden(c, true);
}

void MasterList::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // As in the edit window: only the first show the application causes runs formShow.
    if (shown_ || e->spontaneous()) return;
    shown_ = true;
    run([this] { formShow(); });
}

void MasterList::setOpener(QWidget* w) {
    // The previous opener's connections are dropped, so its destruction no longer closes this
    // list.
    if (opener_) disconnect(opener_, nullptr, this, nullptr);
    // The caller's top-level window is kept, not the widget that was passed in.
    opener_ = w ? w->window() : nullptr;
    if (opener_) {
        // A caller that goes away takes its picker with it.
        connect(opener_, &QObject::destroyed, this, [this] { close(); });
    }
}

// A hidden caller counts as gone, just like a destroyed one.
bool MasterList::callerAlive() const { return opener_ && !opener_->isHidden(); }

void MasterList::openPicker(QWidget* caller, MasterList* list, int code, bool holdCaller) {
    // A dataset that is already open keeps the rows and position the caller left in it.
    if (!list->ds_->isOpen()) list->ds_->open();
    app::state().pickerCaller = code;
    list->setOpener(caller);
    // With holdCaller false, or no caller, no window is held while the list is open.
    kit::ui::openModeless(caller, list, caller && holdCaller ? caller->window() : nullptr);
}

// The list itself is the window held while the editor is open.
void MasterList::openEditor(QWidget* editor) { kit::ui::openModeless(this, editor, this); }

QString MasterList::searchText() const { return Edit1->text(); }

std::optional<SearchStatement> MasterList::searchStatement() const {
    QString option = ComboBox1->currentText();
    if (option.trimmed().isEmpty() && !table_.columnOptions.isEmpty()) {
        // The option box emptied: the column selected in the grid decides.
        const int column = DBGrid1->currentIndex().column();
        // Example: with columnOptions {2: some label}, an emptied box and current column 2 search
        // by that label. Current column 5 returns nullopt, and search leaves the list as it is.
        if (!table_.columnOptions.contains(column)) return std::nullopt;
        option = table_.columnOptions.value(column);
    }
    return buildSearch(table_.table, table_.searchOptions, option, searchText(), table_.orderBy,
                       &dm_.ADOCon);
}

// A new Marks is built on each call from the description's table and stamp column.
Marks MasterList::marks() const { return Marks(dm_.ADOCon, table_.table, table_.markStamp); }

// An empty list makes toggle return false, which is ignored here.
void MasterList::markClick() { marks().toggle(*ds_); }

void MasterList::search() {
    // A pending edit is posted first, so the close in applyStatement does not meet an open edit.
    if (ds_->isOpen() && ds_->isEditing()) ds_->post();
    if (const SearchOption* o = findOption(table_.searchOptions, ComboBox1->currentText());
        o && !searchTextValid(*o, searchText())) {
        kit::ui::warning(searchText().trimmed() + QStringLiteral("是无效日期!"));
        return;
    }
    std::optional<SearchStatement> s = searchStatement();
    // An unknown option leaves the query and the grid unchanged.
    if (!s) return;
    applyStatement(*ds_, *s);
    DBGrid1->setFocus();
}

void MasterList::select() {
    const int code = app::state().pickerCaller;
    // A closed or empty list ends the select before the caller code is checked.
    if (!ds_->isOpen() || ds_->isEmpty()) return;
    if (code == 0) {
        selectWithoutCaller();
        return;
    }
    // The list closes even when the caller is gone and nothing was written.
    if (callerAlive()) writePick(code);
    if (resetsCallerOnPick()) app::state().pickerCaller = 0;
    close();
}

void MasterList::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (!e->isAccepted()) return;
    // Every accepted close closes both the list's dataset and AQcom.
    ds_->close();
    dm_.AQcom->close();
}

bool MasterList::eventFilter(QObject* o, QEvent* e) {
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && table_.markColumn >= 0) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Space in the mark column toggles the mark and is consumed, so the grid does not also
        // handle the key.
        if (k->key() == Qt::Key_Space && DBGrid1->currentIndex().column() == table_.markColumn) {
            run([this] { markClick(); });
            return true;
        }
    }
    // With wheelStepsRows, every wheel event over the viewport is consumed, so the grid never
    // scrolls by wheel. A negative y delta moves to the next row.
    if (o == DBGrid1->viewport() && e->type() == QEvent::Wheel && table_.wheelStepsRows) {
        auto* w = static_cast<QWheelEvent*>(e);
        if (ds_->isOpen() && !ds_->isEmpty() && w->angleDelta().y() != 0) {
            // Turned towards the operator: the next row.
            const bool on = w->angleDelta().y() < 0;
            run([this, on] { on ? ds_->next() : ds_->prior(); });
        }
        return true;
    }
    // All other events and objects get the default handling.
    return QWidget::eventFilter(o, e);
}

} // namespace masterdata
