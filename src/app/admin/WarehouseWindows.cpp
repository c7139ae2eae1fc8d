/*
 * Provides the warehouse list and edit windows over dm_.AQstore, plus the code-list windows built
 * on NameListWindow and NameEditWindow for the members of CodeList. Before opening the editor for
 * a new warehouse, the list sets state().recordEditMode to T. The editor's FormShow then shows
 * blank boxes with a proposed code, or, at F, the current row of AQstore. The editor steps through
 * the same dataset the list grid shows, while Warehouses or CodeList do the searching, storing and
 * deleting. Closing the list leaves AQstore set to the whole store table for other windows.
 */
#include "app/admin/WarehouseWindows.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "app/admin/ListRows.h"
#include "kit/db/Dataset.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::admin {

// ---------------------------------------------------------------------------------------------
// Warehouse list.

TFrstore::TFrstore(Tfrdm& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setUpWindow(this, QStringLiteral("TFrstore"), QStringLiteral("仓库设置"));
    resize(800, 560);
    kit::ui::maximize(this);
    auto* bar = toolBar(this);
    ToolButton1 = toolButton(bar, "ToolButton1", QStringLiteral("  添加  "));
    ToolButton2 = toolButton(bar, "ToolButton2", QStringLiteral("修改"));
    ToolButton3 = toolButton(bar, "ToolButton3", QStringLiteral("删除"));
    ToolButton7 = toolButton(bar, "ToolButton7", QStringLiteral("选中"));
    ToolButton6 = toolButton(bar, "ToolButton6", QStringLiteral("查找"), QStringLiteral("查找"));
    ToolButton5 = toolButton(bar, "ToolButton5", QStringLiteral("打印"));
    // Printing is both hidden and disabled, so it cannot be reached.
    setToolButtonVisible(ToolButton5, false);
    ToolButton5->setEnabled(false);
    ToolButton15 = toolButton(bar, "ToolButton15", QStringLiteral("退出"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("选定列名"));
    ComboBox1->setAccessibleName(QStringLiteral("查找列"));
    ComboBox1->addItems(Warehouses::searchColumns());
    ComboBox1->setCurrentText(QStringLiteral("编号"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("输入查找内容"));
    Edit1->setAccessibleName(QStringLiteral("查找内容"));
    // The search box takes no more than the chosen column holds.
    auto limitSearch = [this] { Edit1->setMaxLength(Warehouses(dm_).searchWidth(ComboBox1->currentText())); };
    limitSearch();
    // Re-applied on every column change; QLineEdit cuts any text already typed down to the new
    // maximum length.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, limitSearch);
    auto* top = new QHBoxLayout;
    top->addWidget(bar, 1);
    top->addWidget(ComboBox1);
    top->addWidget(Edit1);
    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("要模糊查找,先点击查找列"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("id"), QStringLiteral("编号")}, {QStringLiteral("name"), QStringLiteral("名称")},
                         {QStringLiteral("tel"), QStringLiteral("电话")}, {QStringLiteral("fax"), QStringLiteral("传真")},
                         {QStringLiteral("movetel"), QStringLiteral("手机")}, {QStringLiteral("persondeal"), QStringLiteral("联系人")},
                         {QStringLiteral("email"), QStringLiteral("email")}});
    // The edit window moves through, and reads the current row of, this same dataset.
    DBGrid1->setDataset(dm_.AQstore);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->showMessage(QStringLiteral("若要选取仓库名到某单据，单击“选中”或双击某行即可。"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addLayout(top);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(StatusBar1);

    onClick(this, ToolButton1, [this] { ToolButton1Click(); });
    onClick(this, ToolButton2, [this] { ToolButton2Click(); });
    onClick(this, ToolButton3, [this] { ToolButton3Click(); });
    onClick(this, ToolButton7, [this] { ToolButton7Click(); });
    onClick(this, ToolButton6, [this] { ToolButton6Click(); });
    connect(ToolButton15, &QToolButton::clicked, this, &QWidget::close);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { kit::guarded([&] { ToolButton6Click(); }, objectName()); });
    // Enter emits returnPressed and editingFinished together. With the box still focused the
    // second one is skipped, so a search runs once on Enter and once when the box is left.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        if (!Edit1->hasFocus()) kit::guarded([&] { ToolButton6Click(); }, objectName());
    });
}

// Each call opens a new editor window without blocking the list and hands it back to the caller.
QWidget* TFrstore::openEdit() {
    auto* w = new Tfrstoreedit(dm_);
    kit::ui::openModeless(this, w);
    return w;
}

QWidget* TFrstore::ToolButton1Click() {
    // Set before the editor is built, because its constructor's FormShow reads the mode to choose
    // between a blank new entry and the current row.
    state().recordEditMode = QStringLiteral("T");
    return openEdit();
}

// No editor opens, and nullptr is answered, when editCurrentRow answers false.
QWidget* TFrstore::ToolButton2Click() { return editCurrentRow(dm_.AQstore) ? openEdit() : nullptr; }

void TFrstore::ToolButton3Click() { Warehouses(dm_).removeCurrent(); }

void TFrstore::ToolButton6Click() {
    // Focus moves to the grid only when search answers true.
    if (Warehouses(dm_).search(ComboBox1->currentText(), Edit1->text())) DBGrid1->setFocus();
}

void TFrstore::closeEvent(QCloseEvent* e) {
    // The grid lets go of AQstore before the dataset is closed.
    DBGrid1->setDataset(nullptr);
    // The warehouse choices of other windows read AQstore as it stands: give them every warehouse.
    dm_.AQstore->close();
    dm_.AQstore->setSql(QStringLiteral("SELECT * from store"));
    dm_.AQcom->close();
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Warehouse edit window.

Tfrstoreedit::Tfrstoreedit(Tfrdm& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setUpWindow(this, QStringLiteral("Tfrstoreedit"), QStringLiteral("仓库信息录入修改"), StaysOnTop);
    auto* form = new QFormLayout;
    Edit2 = formEdit(form, this, "Edit2", QStringLiteral("编号"));
    Edit3 = formEdit(form, this, "Edit3", QStringLiteral("名称"));
    Edit1 = formEdit(form, this, "Edit1", QStringLiteral("电话"));
    Edit5 = formEdit(form, this, "Edit5", QStringLiteral("传真"));
    Edit4 = formEdit(form, this, "Edit4", QStringLiteral("手机"));
    Edit6 = formEdit(form, this, "Edit6", QStringLiteral("E-mail"));
    Edit7 = formEdit(form, this, "Edit7", QStringLiteral("地址"));
    Edit8 = formEdit(form, this, "Edit8", QStringLiteral("联系人"));
    allowOnly(Edit2, digits());
    // The code takes digits only; telephone, fax and mobile take digits and hyphens.
    for (QLineEdit* e : {Edit1, Edit5, Edit4}) allowOnly(e, digits() + QLatin1Char('-'));
    // Each box is held to the width of the store column it is saved into.
    kit::ui::limitToColumns(dm_.ADOCon, QStringLiteral("store"),
                            {{Edit2, "id"}, {Edit3, "name"}, {Edit1, "tel"}, {Edit5, "fax"}, {Edit4, "movetel"},
                             {Edit6, "email"}, {Edit7, "addr"}, {Edit8, "persondeal"}});
    // When checked, 新增 keeps the other boxes as a template for the next warehouse.
    CheckBox2 = new QCheckBox(QStringLiteral("新增时复制上一记录内容"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    Button1 = button(this, "Button1", QStringLiteral("保存"));
    Button2 = button(this, "Button2", QStringLiteral("新增"));
    Button5 = button(this, "Button5", QStringLiteral("返回"));
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("|<"));
    BitBtn1->setToolTip(QStringLiteral("首记录"));
    BitBtn3 = button(this, "BitBtn3", QStringLiteral("<"));
    BitBtn3->setToolTip(QStringLiteral("上一条"));
    BitBtn4 = button(this, "BitBtn4", QStringLiteral(">"));
    BitBtn4->setToolTip(QStringLiteral("下一条"));
    BitBtn2 = button(this, "BitBtn2", QStringLiteral(">|"));
    BitBtn2->setToolTip(QStringLiteral("末记录"));
    auto* nav = new QHBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn4, BitBtn2}) nav->addWidget(b);
    nav->addStretch();
    nav->addWidget(CheckBox2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(nav);
    lay->addLayout(buttonRow({Button1, Button2, Button5}));
    // Enter walks the boxes in form order and ends on 保存; the arrow keys move along the same
    // boxes.
    enterOrder({Edit2, Edit3, Edit1, Edit5, Edit4, Edit6, Edit7, Edit8, Button1});
    arrowOrder({Edit2, Edit3, Edit1, Edit5, Edit4, Edit6, Edit7, Edit8});
    onClick(this, Button1, [this] { Button1Click(); });
    onClick(this, Button2, [this] { Button2Click(); });
    onClick(this, BitBtn3, [this] { BitBtn3Click(); });
    onClick(this, BitBtn4, [this] { BitBtn4Click(); });
    connect(Button5, &QPushButton::clicked, this, &QWidget::close);
    // Filled at once from the mode the list set just before construction.
    FormShow();
}

void Tfrstoreedit::FormShow() {
    // Any mode other than F is treated as a new entry: every box is cleared and the code box gets
    // Warehouses::proposedCode of the next key.
    if (state().recordEditMode != QLatin1String("F")) {
        for (QLineEdit* e : boxes()) e->clear();
        Edit2->setText(Warehouses::proposedCode(Warehouses(dm_).nextKey()));
        Edit2->setFocus();
        return;
    }
    WarehouseFields f = Warehouses(dm_).current();
    Edit2->setText(f.id);
    Edit3->setText(f.name);
    Edit1->setText(f.tel);
    Edit5->setText(f.fax);
    Edit4->setText(f.movetel);
    Edit6->setText(f.email);
    Edit7->setText(f.addr);
    Edit8->setText(f.persondeal);
}

void Tfrstoreedit::Button1Click() {
    // The boxes go in form order (code, name, telephone, fax, mobile, e-mail, address, contact),
    // not by their numbers: Edit1 is the telephone and Edit4 the mobile.
    WarehouseFields f{Edit2->text(), Edit3->text(), Edit1->text(), Edit5->text(),
                      Edit4->text(), Edit6->text(), Edit7->text(), Edit8->text()};
    // The save result sets where typing resumes: 新增 after a store, the name box when the save
    // answers NameCancelled, and the code box on any other outcome.
    switch (Warehouses(dm_).save(f)) {
    case WarehouseSave::Saved: Button2->setFocus(); break;
    case WarehouseSave::NameCancelled: Edit3->setFocus(); break;
    default: Edit2->setFocus(); break;
    }
}

void Tfrstoreedit::Button2Click() {
    state().recordEditMode = QStringLiteral("T");
    // A fresh code is proposed on each press, whether or not the other boxes are kept.
    Edit2->setText(Warehouses::proposedCode(Warehouses(dm_).nextKey()));
    if (!CheckBox2->isChecked())
        for (QLineEdit* e : boxes())
            if (e != Edit2) e->clear();
    Edit2->setFocus();
}

void Tfrstoreedit::BitBtn3Click() {
    // stepRow moves the row of AQstore, the dataset the list shows; the boxes reload only when it
    // answers true.
    if (stepRow(dm_.AQstore, -1)) FormShow();
}

void Tfrstoreedit::BitBtn4Click() {
    if (stepRow(dm_.AQstore, 1)) FormShow();
}

// ---------------------------------------------------------------------------------------------
// Code lists.

const CodeListNames& codeListNames(CodeList::Member member) {
    // names[member] indexes by the enum's value, so the entries must stay in the order of
    // CodeList::Member. Each entry gives the list window's object name and caption, then the edit
    // window's.
    static const CodeListNames names[] = {
        {"TFrspec", "材料规格型号", "Tfrspecedit", "材料规格型号录入"},
        {"TFrunits", "计量单位", "Tfrunitsedit", "计量单位录入"},
        {"TFrptype", "产品类型", "Tfrptypeedit", "产品类型录入"},
        {"TFrpackage", "包装形式", "Tfrpackedit", "包装形式录入"},
        {"TFrcolor", "材料颜色", "Tfrcoloredit", "材料颜色录入"},
    };
    return names[member];
}

// Object names are read as Latin-1 and captions as UTF-8; the grid shows each entry's intno and
// name.
TFrcodelist::TFrcodelist(Tfrdm& dm, CodeList::Member member, QWidget* parent)
    : NameListWindow(dm, CodeList(dm, member).dataset(), QString::fromLatin1(codeListNames(member).list),
                     QString::fromUtf8(codeListNames(member).listCaption),
                     {{QStringLiteral("intno"), QStringLiteral("编号")}, {QStringLiteral("name"), QStringLiteral("名称")}}, parent),
      member_(member) {
    resize(480, 520);
}

// Each call builds a new editor for this window's member.
QWidget* TFrcodelist::newEditWindow() { return new TFrcodeedit(dm_, member_); }

void TFrcodelist::removeCurrent() { CodeList(dm_, member_).removeCurrent(); }

namespace {
// Units and colours move along the list; the other code lists only add and save.
bool codeEditMoves(CodeList::Member m) { return m == CodeList::Units || m == CodeList::Colours; }
} // namespace

TFrcodeedit::TFrcodeedit(Tfrdm& dm, CodeList::Member member, QWidget* parent)
    : NameEditWindow(dm, CodeList(dm, member).dataset(), QString::fromLatin1(codeListNames(member).edit),
                     QString::fromUtf8(codeListNames(member).editCaption), 110,
                     codeEditMoves(member) ? QStringLiteral("返回") : QStringLiteral("退出"), parent),
      member_(member) {
    // ToolButton1 and ToolButton3 are shown only where codeEditMoves holds.
    setToolButtonVisible(ToolButton1, codeEditMoves(member));
    setToolButtonVisible(ToolButton3, codeEditMoves(member));
    kit::ui::limitToColumns(dm_.ADOCon, CodeList(dm_, member).table(), {{Edit2, "id"}, {Edit3, "name"}});
    // The code box is read-only and hidden along with its label, so only the name is typed; its
    // text still goes to save.
    Edit2->setReadOnly(true);
    Edit2->setVisible(false);
    form_->labelForField(Edit2)->setVisible(false);
    FormShow();
}

void TFrcodeedit::FormShow() {
    if (state().recordEditMode != QLatin1String("F")) {
        Edit2->clear();
        Edit3->clear();
        return;
    }
    // In modify mode, a closed or empty list leaves both boxes as they are.
    if (!list_->isOpen() || list_->isEmpty()) return;
    Edit2->setText(list_->fieldByName(QStringLiteral("id")).asString());
    Edit3->setText(list_->fieldByName(QStringLiteral("name")).asString());
}

void TFrcodeedit::ToolButton13Click() {
    // A new entry: the hidden code is emptied so the current row's code is not carried into it.
    state().recordEditMode = QStringLiteral("T");
    Edit2->clear();
    // The 规格 list keeps the typed name for the next one.
    if (member_ != CodeList::Specs) Edit3->clear();
    Edit3->setFocus();
}

// The hidden code box goes with the name: empty for a new entry, the current row's id when
// modifying.
void TFrcodeedit::ToolButton2Click() { CodeList(dm_, member_).save(Edit2->text(), Edit3->text()); }

} // namespace app::admin
