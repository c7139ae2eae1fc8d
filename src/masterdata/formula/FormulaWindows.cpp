/*
 * Holds the two formula windows and the functions that open them. TFrdirections edits a formula,
 * with a material search grid on AQmaterial1 on the left and the formula rows of AQdirections on
 * the right; every change goes through its FormulaEditor, which it starts on the first show and
 * finishes once, on close or else on destruction. TFrfdirections only shows rows that
 * openFormulaView has already queried into AQdirections, and closes that dataset when it closes.
 * openProductFormula and openSemiFormula pick the editor when mayEditFormulas() allows it, writing
 * the mode and the owner's intno into app::state() before building it, and the read-only view
 * otherwise.
 */
#include "masterdata/formula/FormulaWindows.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/Windows.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"
#include "masterdata/formula/FormulaPrint.h"
#include "masterdata/formula/Search.h"
#include "masterdata/frame/Search.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/reports/PreviewHook.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata::formula {

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// A row whose szbj field is true is drawn blue; any other row gets an invalid QColor.
QColor markColor(kit::ui::DbGrid* grid, int row) {
    return grid->datasetModel()->valueAt(row, QStringLiteral("szbj")).toBool() ? QColor(Qt::blue) : QColor();
}

// Ties the label to the box for focus and copies its text as the box's accessible name, so the box
// can be found by its caption.
QLabel* buddyLabel(const QString& text, QWidget* box, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(box);
    box->setAccessibleName(text);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TFrdirections

TFrdirections::TFrdirections(app::Tfrdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window), dm_(dm), editor_(std::make_unique<FormulaEditor>(dm)) {
    setObjectName(QStringLiteral("TFrdirections"));
    // The window is freed once it closes; closeEvent has finished the editor by then, and
    // finished_ keeps the destructor from finishing it again.
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog window: a fixed border with the system menu only.
    setFixedSize(1000, 600);
    // With minimum and maximum size both 1000×600 the window counts as not resizable for the title
    // hints written at each show on X11, so it is offered neither resizing nor maximising.
    kit::ui::setTitleButtons(this, kit::ui::TitleButtons::SystemMenu);

    auto* root = new QHBoxLayout(this);

    // Left half: search bar and the material grid.
    auto* left = new QVBoxLayout;
    auto* bar = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(searchOptions());
    ComboBox1->setCurrentIndex(0);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(u("查找内容"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    ComboBox2->setAccessibleName(u("仓库"));
    kit::ui::limitBox(ComboBox2, searchWidth(dm_.ADOCon, QStringLiteral("material"), QStringLiteral("storename")));
    // Hidden until the search option 仓库 is chosen; ComboBox1Change then swaps it in for Edit2.
    ComboBox2->hide();
    Button1 = new QPushButton(u("查找"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    bar->addWidget(ComboBox1);
    bar->addWidget(Edit2, 1);
    bar->addWidget(ComboBox2, 1);
    bar->addWidget(Button1);
    left->addLayout(bar);
    DBGrid2 = new kit::ui::DbGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setToolTip(u("要模糊查找,先点击查找列"));
    DBGrid2->setDataset(dm.AQmaterial1);
    DBGrid2->setColumns({{QStringLiteral("szbj"), u("选"), 3, 0, true, true},
                         {QStringLiteral("storename"), u("所在仓库"), 10},
                         {QStringLiteral("id"), u("材料编号"), 10},
                         {QStringLiteral("name"), u("材料名称"), 24}});
    // The marks are toggled here (with their time), not by the grid.
    DBGrid2->setReadOnly(true);
    // Reads szbj from DBGrid2's model each time the grid asks for a row's colour.
    DBGrid2->setRowColor([this](int row) { return markColor(DBGrid2, row); });
    // The filter makes Space on the mark column act as a click on it; see eventFilter.
    DBGrid2->installEventFilter(this);
    left->addWidget(DBGrid2, 1);
    root->addLayout(left, 1);

    // Between the halves.
    auto* mid = new QVBoxLayout;
    Button2 = new QPushButton(u("添加"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(u("添加配方单记录"));
    Button3 = new QPushButton(u("删除"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(u("删除配方单材料"));
    Button4 = new QPushButton(u("打印"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setToolTip(u("打印配方单"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(u("导入配方库"));
    SpeedButton1->setAccessibleName(u("导入配方库"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    // Stretches above and below keep the four buttons together in the middle of the column.
    mid->addStretch();
    for (QWidget* b : {static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button4),
                       static_cast<QWidget*>(SpeedButton1)})
        mid->addWidget(b);
    mid->addStretch();
    root->addLayout(mid);

    // Right half: entry boxes and the formula grid.
    auto* right = new QVBoxLayout;
    auto* entry = new QHBoxLayout;
    Edit12 = new QLineEdit(this);
    Edit12->setObjectName(QStringLiteral("Edit12"));
    Edit12->setToolTip(u("输入编号后按回车直接录入"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // A code or a name typed to find the material: no longer than the material's.
    kit::ui::limitToColumns(dm_.ADOCon, QStringLiteral("material"), {{Edit12, "id"}, {Edit1, "name"}});
    entry->addWidget(buddyLabel(u("材料编号"), Edit12, this));
    entry->addWidget(Edit12);
    entry->addWidget(buddyLabel(u("材料名称"), Edit1, this));
    entry->addWidget(Edit1, 1);
    right->addLayout(entry);
    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(dm.AQdirections);
    DBGrid1->setColumns({{QStringLiteral("storename"), u("所在仓库"), 9, 0, true},
                         {QStringLiteral("id"), u("材料编号"), 9, 0, true},
                         {QStringLiteral("materialname"), u("材料名称"), 16, 0, true},
                         {QStringLiteral("unit"), u("单位"), 5, 0, true},
                         {QStringLiteral("quantity"), u("数量"), 8}});
    right->addWidget(DBGrid1, 1);
    root->addLayout(right, 1);

    // Up and Down in the two entry boxes move the focus; see eventFilter.
    Edit12->installEventFilter(this);
    Edit1->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this, &TFrdirections::Button1Click);
    connect(Edit2, &QLineEdit::returnPressed, this, &TFrdirections::Button1Click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFrdirections::ComboBox1Change);
    // The signal is connected after setCurrentIndex(0), so ComboBox1Change never ran for the first
    // option; the first limit is set here and ComboBox1Change sets it again for each later choice
    // other than 仓库.
    Edit2->setMaxLength(searchWidth(dm_.ADOCon, QStringLiteral("material"), searchColumn(ComboBox1->currentText())));
    connect(Button2, &QPushButton::clicked, this, &TFrdirections::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFrdirections::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFrdirections::Button4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrdirections::SpeedButton1Click);
    connect(Edit12, &QLineEdit::returnPressed, this, &TFrdirections::Edit12Enter);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFrdirections::Edit1Enter);
    connect(DBGrid1, &kit::ui::DbGrid::gridDoubleClicked, this, &TFrdirections::DBGrid1DblClick);
    // Every click is passed on; DBGrid2CellClicked acts only on column 0, the mark.
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { DBGrid2CellClicked(i.column()); });
    // Enter reported by the grid counts only while the current field is quantity.
    connect(DBGrid1, &kit::ui::DbGrid::enterPressed, this, [this] {
        kit::db::Field* f = DBGrid1->currentField();
        if (f && f->name() == QStringLiteral("quantity")) quantityEntered();
    });
    // Enter in an open 数量 cell: the cell is written, then the next row is added.
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // An edit closed by Enter ends with SubmitModelCache; Escape, Tab or leaving the
                // cell end with other hints and add no row.
                if (hint != QAbstractItemDelegate::SubmitModelCache) return;
                kit::db::Field* f = DBGrid1->currentField();
                if (f && f->name() == QStringLiteral("quantity"))
                    QMetaObject::invokeMethod(this, &TFrdirections::quantityEntered, Qt::QueuedConnection);
            });
}

// A window that never showed never started its editor, so the mode its opener wrote into
// app::state() is reset to 0 here. A started editor not yet finished by closeEvent is finished
// here with every exception swallowed, as a destructor must not throw.
TFrdirections::~TFrdirections() {
    // A window freed without being closed still leaves the formula clean.
    if (!started_) app::state().formulaMode = 0;
    if (started_ && !finished_) {
        finished_ = true;
        try {
            editor_->finish();
        } catch (...) {
        }
    }
}

void TFrdirections::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (started_) return;
    // Set before start() runs, so a start that throws still counts as started and the editor is
    // still finished on close; later shows start nothing.
    started_ = true;
    kit::guarded([this] {
        editor_->start();
        // The caption is taken from the editor only after it has started.
        setWindowTitle(editor_->caption());
    });
}

void TFrdirections::closeEvent(QCloseEvent* e) {
    // An open material picker is closed with the formula window it writes into.
    if (picker_) picker_->close();
    if (started_ && !finished_) {
        finished_ = true;
        kit::guarded([this] { editor_->finish(); });
    }
    QWidget::closeEvent(e);
}

bool TFrdirections::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Down moves to the next widget, Up to the previous one; the key is swallowed so the box
        // does not handle it as well.
        if ((o == Edit12 || o == Edit1) && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            focusNextPrevChild(k->key() == Qt::Key_Down);
            return true;
        }
        // Space on the mark column toggles the mark as a click does and is swallowed, so the grid
        // does not act on it too.
        if (o == DBGrid2 && k->key() == Qt::Key_Space && DBGrid2->currentIndex().column() == 0) {
            DBGrid2CellClicked(0);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFrdirections::Button1Click() {
    kit::guarded([this] {
        // With 仓库 chosen the store picked in ComboBox2 is searched for; every other option
        // searches for the text of Edit2.
        const bool store = ComboBox1->currentText() == u("仓库");
        editor_->search(ComboBox1->currentText(), store ? ComboBox2->currentText() : Edit2->text());
        // Focus moves to the results so they can be marked from the keyboard.
        DBGrid2->setFocus();
    });
}

void TFrdirections::ComboBox1Change() {
    if (ComboBox1->currentText() == u("仓库")) {
        Edit2->hide();
        // The store list is reloaded from the store table each time 仓库 is chosen, names trimmed of
        // padding.
        ComboBox2->clear();
        kit::guarded([this] {
            QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("select name from store order by rowid"));
            while (q.next()) ComboBox2->addItem(q.value(0).toString().trimmed());
        });
        // Index -1 leaves the editable box empty instead of preselecting the first store.
        ComboBox2->setCurrentIndex(-1);
        ComboBox2->show();
    } else {
        ComboBox2->clear();
        ComboBox2->hide();
        // Each option searches another material column, so the limit is recomputed from
        // searchColumn for the new choice.
        Edit2->setMaxLength(searchWidth(dm_.ADOCon, QStringLiteral("material"), searchColumn(ComboBox1->currentText())));
        Edit2->show();
    }
}

// Also the last step of quantityEntered: after add() the entry boxes are emptied and the focus
// returns to Edit12, ready for the next material code.
void TFrdirections::Button2Click() {
    kit::guarded([this] {
        editor_->add();
        Edit12->clear();
        Edit1->clear();
        Edit12->setFocus();
    });
}

void TFrdirections::Button3Click() {
    kit::guarded([this] { editor_->removeRow(); });
}

void TFrdirections::Button4Click() {
    kit::guarded([this] {
        // The report follows the editor's current mode and lives only until this lambda ends,
        // right after showPreview returns.
        auto r = formulaReport(dm_, editor_->mode());
        reports::showPreview(*r, this);
    });
}

void TFrdirections::SpeedButton1Click() {
    kit::guarded([this] { editor_->importMarked(); });
}

void TFrdirections::focusQuantity() {
    int col = DBGrid1->datasetModel()->columnOf(QStringLiteral("quantity"));
    int row = dm_.AQdirections->current();
    // A missing quantity column (-1) or no current row (-1) leaves the cursor where it is; the
    // grid still gets the focus.
    if (col >= 0 && row >= 0) DBGrid1->setCurrentIndex(DBGrid1->model()->index(row, col));
    DBGrid1->setFocus();
}

void TFrdirections::Edit12Enter() {
    kit::guarded([this] {
        // A code that enterByCode accepts goes straight on to the quantity; a refused code stays
        // in the box, selected so the next typing replaces it, as long as the formula has rows.
        if (editor_->enterByCode(Edit12->text())) focusQuantity();
        else if (dm_.AQdirections->isOpen() && !dm_.AQdirections->isEmpty()) Edit12->selectAll();
    });
}

void TFrdirections::Edit1Enter() {
    kit::guarded([this] {
        // Same as Edit12Enter, matching by name with enterByName.
        if (editor_->enterByName(Edit1->text())) focusQuantity();
        else if (dm_.AQdirections->isOpen() && !dm_.AQdirections->isEmpty()) Edit1->selectAll();
    });
}

// Ends the keyboard loop code, Enter, quantity, Enter: a pending edit of the row is posted before
// Button2Click adds the next row and returns the focus to Edit12.
void TFrdirections::quantityEntered() {
    kit::guarded([this] {
        if (dm_.AQdirections->isOpen() && dm_.AQdirections->isEditing()) dm_.AQdirections->post();
        Button2Click();
    });
}

void TFrdirections::DBGrid1DblClick() {
    kit::guarded([this] {
        kit::db::Dataset& f = *dm_.AQdirections;
        // With no formula rows there is nothing to pick a material into, so only the warning
        // shows.
        if (!f.isOpen() || f.isEmpty()) {
            kit::ui::warning(u("配方库中的没有记录,请先按新增！"));
            return;
        }
        // A picker opens only in ProductMode and only while none is open.
        if (editor_->mode() != ProductMode || picker_) return;
        // The list shows AQmaterial as it stands; its pick writes into the current formula row.
        picker_ = TFrmaterial::openPicker(dm_, this, 9);
    });
}

void TFrdirections::DBGrid2CellClicked(int column) {
    // Only column 0, the mark, toggles; clicks on other columns only move the cursor.
    if (column != 0) return;
    kit::guarded([this] { editor_->toggleMark(); });
}

// ---------------------------------------------------------------------------------------------
// TFrfdirections

TFrfdirections::TFrfdirections(app::Tfrdm& dm, QWidget* parent) : QWidget(parent, Qt::Window), dm_(dm) {
    setObjectName(QStringLiteral("TFrfdirections"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("查询产品材料单"));
    resize(760, 480);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QToolBar(this);
    ToolButton1 = new QToolButton(this);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(u("选择"));
    ToolButton2 = new QToolButton(this);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setText(u("  返回  "));
    tools->addWidget(ToolButton1);
    tools->addWidget(ToolButton2);
    root->addWidget(tools);
    auto* head = new QHBoxLayout;
    Edit7 = new QLineEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    Edit7->setReadOnly(true);
    Edit8 = new QLineEdit(this);
    Edit8->setObjectName(QStringLiteral("Edit8"));
    Edit8->setReadOnly(true);
    Label1 = buddyLabel(u("产品货号"), Edit7, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = buddyLabel(u("产品名称"), Edit8, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    head->addWidget(Label1);
    head->addWidget(Edit7);
    head->addWidget(Label2);
    head->addWidget(Edit8, 1);
    root->addLayout(head);
    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The view only shows rows; nothing in it writes to AQdirections.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataset(dm.AQdirections);
    DBGrid1->setColumns({{QStringLiteral("materialid"), u("材料编号"), 10},
                         {QStringLiteral("materialname"), u("材料名称"), 24},
                         {QStringLiteral("spec"), u("规格型号"), 12},
                         {QStringLiteral("unit"), u("计量单位"), 8},
                         {QStringLiteral("price"), u("单价"), 10},
                         {QStringLiteral("quantity"), u("数量"), 10}});
    root->addWidget(DBGrid1, 1);
    // 返回 closes the window, which also closes AQdirections in closeEvent.
    connect(ToolButton2, &QToolButton::clicked, this, &QWidget::close);
}

void TFrfdirections::closeEvent(QCloseEvent* e) {
    // The view closes the dataset openFormulaView opened for it, so the formula query does not
    // stay open after it.
    dm_.AQdirections->close();
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Openers

QWidget* openFormulaView(app::Tfrdm& dm, QWidget* opener, const QString& table, const QString& ownerKey,
                         const QString& code, const QString& name, bool modal, const QString& caption,
                         const QString& codeLabel, const QString& nameLabel) {
    // The table name goes into the SQL text rather than a parameter, so only these two names are
    // accepted; any other throws before AQdirections is touched.
    if (table != QStringLiteral("directions") && table != QStringLiteral("mdirections"))
        throw kit::Error(QStringLiteral("不是配方表: %1").arg(table));
    kit::db::Dataset& f = *dm.AQdirections;
    // For table "directions" this builds "select * from directions where productid=:p1 order by
    // intno", with the owner's key bound to p1; mdirections uses the same productid column.
    f.setSql(QStringLiteral("select * from ") + table);
    f.addSql(QStringLiteral("where productid=:p1 "));
    f.addSql(QStringLiteral("order by intno "));
    f.setParam(QStringLiteral("p1"), ownerKey);
    f.open();
    auto* view = new TFrfdirections(dm);
    // Empty strings keep the view's own title "查询产品材料单" and labels 产品货号 and 产品名称.
    if (!caption.isEmpty()) view->setWindowTitle(caption);
    if (!codeLabel.isEmpty()) view->Label1->setText(codeLabel);
    if (!nameLabel.isEmpty()) view->Label2->setText(nameLabel);
    view->Edit7->setText(code);
    view->Edit8->setText(name);
    // Modeless: the view is returned as openModeless answers.
    if (!modal) return kit::ui::openModeless(opener, view, nullptr);
    // The view frees itself on close, so it may be gone by the time openModal returns; the
    // QPointer then answers nullptr instead of a freed pointer.
    QPointer<QWidget> guard(view);
    kit::ui::openModal(opener, view);
    return guard;
}

QWidget* openProductFormula(app::Tfrdm& dm, QWidget* productList) {
    kit::db::Dataset& p = *dm.Aqproduct;
    if (!p.isOpen() || p.isEmpty()) return nullptr;
    // The formula is keyed by the product's intno, while sphh and spmc are only shown.
    const QString key = p.fieldByName(QStringLiteral("intno")).asString();
    if (mayEditFormulas()) {
        // The mode and key are written before TFrdirections is built; its destructor resets the
        // mode to 0 if the window never shows.
        app::state().formulaMode = ProductMode;
        app::state().currentKey = key;
        auto* w = new TFrdirections(dm);
        return kit::ui::openModeless(productList, w);
    }
    openFormulaView(dm, productList, QStringLiteral("directions"), key, p.fieldByName(QStringLiteral("sphh")).asString(),
                    p.fieldByName(QStringLiteral("spmc")).asString(), true);
    // The modal view, and the case without a current product above, both answer nullptr.
    return nullptr;
}

void openSemiFormula(app::Tfrdm& dm, QWidget* materialList) {
    // While formulaMode is ProductMode, set when a product formula editor opens, a semi-finished
    // formula is refused with a warning.
    if (app::state().formulaMode == ProductMode) {
        kit::ui::warning(u("从产品配方库到材料库,不能再进入配方库！"));
        return;
    }
    kit::db::Dataset& m = *dm.AQmaterial;
    if (!m.isOpen() || m.isEmpty()) return;
    const QString key = m.fieldByName(QStringLiteral("intno")).asString();
    if (mayEditFormulas()) {
        app::state().formulaMode = SemiMode;
        app::state().currentKey = key;
        auto* w = new TFrdirections(dm);
        // materialList may be nullptr; then no window is disabled and openModal is given nullptr.
        if (materialList) kit::ui::disableWhileOpen(materialList->window(), w);
        kit::ui::openModal(materialList, w);
        return;
    }
    // The read-only view of a semi-finished formula reads mdirections and shows the material's id
    // and name under its own title and labels.
    openFormulaView(dm, materialList, QStringLiteral("mdirections"), key, m.fieldByName(QStringLiteral("id")).asString(),
                    m.fieldByName(QStringLiteral("name")).asString(), true, u("查半成品配方表"), u("半成品号"),
                    u("半成品名"));
}

} // namespace masterdata::formula
