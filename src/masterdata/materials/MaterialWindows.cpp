/*
 * Builds the material list and its edit window on the shared MasterList and MasterEdit frames. The
 * list wires its tool buttons and popup menu either to Materials operations or to commands that
 * other windows store in materialListCommands. The edit window lays out its boxes and binds them
 * to MaterialForm fields. It routes focus loss and the Enter and arrow keys through one event
 * filter. Leaving a box reads the whole form, lets MaterialEditor derive values and writes the
 * form back. Saving hands the form and the chosen picture to MaterialEditor::save.
 */
#include "masterdata/frame/Openers.h"
#include "masterdata/materials/MaterialWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/Rights.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/picture/Picture.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Rights.h"
#include "masterdata/materials/MaterialPicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace masterdata {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

// A function-local static: one set of commands is shared by every material list window.
MaterialListCommands& materialListCommands() {
    static MaterialListCommands c;
    return c;
}

// ---------------------------------------------------------------- list

TFrmaterial::TFrmaterial(app::Tfrdm& dm, QWidget* parent) : MasterList(dm, Materials::table(), parent), mats_(dm) {
    // The wrapper looks the command up when clicked, not at construction. A command assigned after
    // the list is built still takes effect, and an unset one does nothing.
    auto cmd = [this](std::function<void(TFrmaterial&)> MaterialListCommands::*member) {
        return [this, member] {
            const auto& f = materialListCommands().*member;
            if (f) f(*this);
        };
    };
    addTool(QStringLiteral("ToolButton1"), S("  添加  "), [this] { addClick(); });
    addTool(QStringLiteral("ToolButton2"), S("修改"), [this] { modifyClick(); });
    addTool(QStringLiteral("ToolButton3"), S("删除"), [this] { deleteClick(); });
    addTool(QStringLiteral("ToolButton5"), S("月结表"), cmd(&MaterialListCommands::monthReport));
    addTool(QStringLiteral("ToolButton10"), S("年结表"), cmd(&MaterialListCommands::yearReport));
    addTool(QStringLiteral("ToolButton7"), S("打印"), cmd(&MaterialListCommands::markedReport));
    addTool(QStringLiteral("ToolButton6"), S("查找"), [this] { search(); });
    addTool(QStringLiteral("ToolButton12"), S("配方"), [this] { formulaClick(); });
    addTool(QStringLiteral("ToolButton15"), S("返回"), [this] { close(); });

    // The warehouse box takes the search box's place, and searchText reads its find text.
    ComboBox2 = new WarehouseBox(this);

    PopupMenu1 = popupMenu();
    auto item = [this](const char* name, const char* caption, std::function<void()> f) {
        return addMenuItem(name, S(caption), std::move(f));
    };
    N1 = item("N1", "刷新", [this] { mats_.refreshWeights(); });
    N2 = item("N2", "用到该材料的产品", cmd(&MaterialListCommands::productsUsing));
    N3 = item("N3", "显示和录入配方", [this] { formulaClick(); });
    N4 = item("N4", "将选择导入配方库", [this] { importClick(); });
    N10 = item("N10", "显示选择材料", [this] { mats_.showMarked(); });
    N7 = item("N7", "选择所有材料", [this] { mats_.markAll(); });
    // The search runs again after the marks are cleared, so the list is re-read.
    N5 = item("N5", "清除选中标记", [this] {
        mats_.clearMarks();
        search();
    });
    N8 = item("N8", "清空所有资料", [this] { mats_.clearAll(); });
    N6 = item("N6", "显示低于正常存量的材料", [this] { mats_.showBelowNormal(); });
    N9 = item("N9", "供应商-商品表", cmd(&MaterialListCommands::supplierPrices));
    N11 = item("N11", "日结表", cmd(&MaterialListCommands::dayReport));
    // 日结表 is built and wired but kept hidden.
    N11->setVisible(false);
}

TFrmaterial* TFrmaterial::openPicker(app::Tfrdm& dm, QWidget* caller, int code) {
    return openPickerOf<TFrmaterial>(dm, caller, code);
}

void TFrmaterial::formShow() {
    applySwitches({QStringLiteral("ToolButton12")}, {N2, N3, N4}, {4});
    // A failed data-rights check ends formShow by throwing kit::Abort, so the warehouse box is not
    // filled and no search runs.
    if (!applyDataRights(1, 2, 3, {4, 5, 6, 7, 8, 12, 13, 14, 15},
                         {QStringLiteral("ToolButton5"), QStringLiteral("ToolButton7"), QStringLiteral("ToolButton10")}))
        throw kit::Abort();
    ComboBox2->fill(mats_.storeNames());
    // The first search runs only when pickerCaller is 0.
    if (app::state().pickerCaller == 0) search();
}

void TFrmaterial::optionChanged() { ComboBox2->follow(); }

QString TFrmaterial::searchText() const { return ComboBox2->findText(); }

bool TFrmaterial::writePick(int code) { return mats_.writePick(code); }

// While the list picks for a formula (pickerCaller equals kFormulaCaller), add and modify are
// refused with a warning. Delete is not routed through this check.
bool TFrmaterial::refusedForFormula() const {
    if (app::state().pickerCaller != kFormulaCaller) return false;
    kit::ui::warning(S("选择配方状态不能执行该操作！"));
    return true;
}

QWidget* TFrmaterial::createEditor() { return new Tfrmaterialedit(dm(), this); }

QWidget* TFrmaterial::addClick() { return refusedForFormula() ? nullptr : MasterList::addClick(); }
QWidget* TFrmaterial::modifyClick() { return refusedForFormula() ? nullptr : MasterList::modifyClick(); }

void TFrmaterial::deleteClick() { mats_.removeCurrent(); }

void TFrmaterial::formulaClick() {
    // formulaMode 7 blocks entering the formula library again. Otherwise the stored formula
    // command runs, if one is set.
    if (app::state().formulaMode == 7) {
        kit::ui::warning(S("从产品配方库到材料库,不能再进入配方库！"));
        return;
    }
    if (const auto& f = materialListCommands().formula) f(*this);
}

void TFrmaterial::rowClicked() {
    // A closed or empty list leaves ToolButton12's label as it was. Otherwise the label follows
    // the clicked row's phbj flag.
    if (!dataset()->isOpen() || dataset()->isEmpty()) return;
    tool(QStringLiteral("ToolButton12"))
        ->setText(dataset()->fieldByName(QStringLiteral("phbj")).asBoolean() ? S("有配方") : S("无配方"));
}

void TFrmaterial::importClick() {
    if (importMarkedIntoFormula(dm())) {
        // pickerCaller is reset to 0 before closing, but only after an import that succeeds.
        app::state().pickerCaller = 0;
        close();
    }
}

// ---------------------------------------------------------------- edit window

Tfrmaterialedit::Tfrmaterialedit(app::Tfrdm& dm, TFrmaterial* list, QWidget* parent)
    : MasterEdit(list, QStringLiteral("Tfrmaterialedit"), S("材料录入修改"), parent), dm_(dm), editor_(dm) {
    setFixedSize(800, 430);
    addTitlePanel(S("材料配件"));

    // Number boxes accept only digits and dots, so a minus sign or letter can't be typed. A text
    // like "1.2.3" still passes and is left to save's number reading.
    auto* numbers = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    int row = 0;
    // place lays boxes out in two columns. row / 2 gives the line, so each pair of calls shares a
    // y. Example: the fifth call (row 4) sits at y = 70 + 2 × 38 = 146. The column argument picks
    // x 10 or 220, and the box starts 76 to the right of its label.
    auto place = [this, &row](const char* label, QWidget* box, int column) {
        auto* l = new QLabel(S(label), this);
        const int y = 70 + (row / 2) * 38;
        const int x = column == 0 ? 10 : 220;
        l->setGeometry(x, y, 70, 26);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(box);
        box->setGeometry(x + 76, y, 130, 26);
        box->setAccessibleName(S(label));
        ++row;
    };
    auto edit = [this, numbers](const char* name, bool number) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (number) e->setValidator(numbers);
        e->installEventFilter(this);
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->installEventFilter(this);
        // The editable combo's inner line edit gets the filter too, because keys and focus reach
        // it rather than the combo. eventFilter maps it back to the combo.
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
        return c;
    };
    Edit1 = edit("Edit1", false);
    ComboBox1 = combo("ComboBox1");
    Edit2 = edit("Edit2", false);
    ComboBox3 = combo("ComboBox3");
    ComboBox2 = combo("ComboBox2");
    Edit6 = edit("Edit6", true);
    Edit5 = edit("Edit5", true);
    Edit4 = edit("Edit4", true);
    ComboBox4 = combo("ComboBox4");
    Edit3 = edit("Edit3", true);
    Edit8 = edit("Edit8", true);
    Edit9 = edit("Edit9", true);
    Edit10 = edit("Edit10", true);
    Edit7 = edit("Edit7", false);
    // Every text box and combo box stops at its column's width.
    kit::ui::limitToColumns(dm_.ADOCon, QStringLiteral("material"),
                            {{Edit1, "id"}, {ComboBox1, "storename"}, {Edit2, "name"}, {ComboBox3, "unit"},
                             {ComboBox2, "spec"}, {Edit6, "quantity"}, {Edit5, "weight"}, {Edit4, "quantityp"},
                             {ComboBox4, "color"}, {Edit3, "price"}, {Edit8, "fitsl"}, {Edit9, "sl_j"}, {Edit10, "sl_s"},
                             {Edit7, "remark"}});
    place("材料编号", Edit1, 0);
    place("所在仓号", ComboBox1, 1);
    place("材料名称", Edit2, 0);
    place("计量单位", ComboBox3, 1);
    place("规格型号", ComboBox2, 0);
    place("数量", Edit6, 1);
    place("重量", Edit5, 0);
    place("数量/斤", Edit4, 1);
    place("颜色", ComboBox4, 0);
    place("单价", Edit3, 1);
    place("正常存量", Edit8, 0);
    place("数量/模", Edit9, 1);
    place("模/斤", Edit10, 0);
    place("备注", Edit7, 1);

    CBox1 = new QCheckBox(S("图片自适应大小"), this);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    CBox1->setChecked(true);
    CBox1->setGeometry(440, 60, 150, 26);
    // The picture frame is the same rectangle that fitPicture uses.
    Image1 = new PictureBox(this, QRect(440, 96, 336, 256), CBox1);
    CheckBox2 = new QCheckBox(S("新增时复制上一记录内容"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(10, 340, 200, 26);
    Button3 = new QPushButton(S("选择图片"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(600, 60, 100, 28);
    connect(Button3, &QPushButton::clicked, this, [this] { run([this] { pictureClick(); }); });

    auto* bar = new QWidget(this);
    bar->setLayout(buttonRow());
    bar->setGeometry(0, 380, 800, 44);

    // Enter follows this order and ends at Button1. Edit5 (重量) is not in the list: Enter from
    // Edit5 goes to Edit6, but no Enter leads into Edit5.
    order_ = {Edit1, ComboBox1, Edit2, ComboBox3, ComboBox2, Edit6, Edit4, ComboBox4, Edit3, Edit8, Edit9, Edit10, Edit7, Button1};
    // form() and setForm() read and write only through these bindings, so a new MaterialForm field
    // needs an entry here.
    boxes_ = {{&MaterialForm::id, Edit1}, {&MaterialForm::storename, ComboBox1}, {&MaterialForm::name, Edit2},
              {&MaterialForm::unit, ComboBox3}, {&MaterialForm::spec, ComboBox2}, {&MaterialForm::quantity, Edit6},
              {&MaterialForm::weight, Edit5}, {&MaterialForm::quantityp, Edit4}, {&MaterialForm::color, ComboBox4},
              {&MaterialForm::price, Edit3}, {&MaterialForm::fitsl, Edit8}, {&MaterialForm::sl_j, Edit9},
              {&MaterialForm::sl_s, Edit10}, {&MaterialForm::remark, Edit7}};
}

void Tfrmaterialedit::resizeEvent(QResizeEvent* e) { MasterEdit::resizeEvent(e); }

MaterialForm Tfrmaterialedit::form() const { return readBoxes(boxes_); }

void Tfrmaterialedit::setForm(const MaterialForm& f) { writeBoxes(boxes_, f); }

void Tfrmaterialedit::fillCombos() {
    // Every showRecord re-reads the four lists from their tables and stores the names trimmed. The
    // typed text is saved first and restored after, because clear() would wipe it.
    const std::pair<QComboBox*, const char*> lists[] = {
        {ComboBox1, "store"}, {ComboBox2, "spec"}, {ComboBox3, "units"}, {ComboBox4, "color"}};
    for (const auto& [box, table] : lists) {
        const QString keep = box->currentText();
        box->clear();
        QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT name from %1").arg(QString::fromLatin1(table)));
        while (q.next()) box->addItem(q.value(0).toString().trimmed());
        box->setEditText(keep);
    }
}

void Tfrmaterialedit::showRecord() {
    fillCombos();
    // The decimals are re-read so a changed option shows on the next record. colourShown_ is reset
    // so an earlier record's colour is never stripped from this name. In modify mode it becomes
    // this record's colour.
    editor_.readDecimals();
    Image1->forget();
    colourShown_.clear();
    if (addMode()) {
        MaterialForm f = editor_.addDefaults();
        setForm(f);
        for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4}) c->setEditText(QString());
        Image1->showPicture(std::nullopt);
        Edit1->setFocus();
    } else {
        const MaterialForm f = editor_.fromCurrent();
        setForm(f);
        colourShown_ = f.color.trimmed();
        Image1->showPicture(pictures::loadMaterialPicture(f.id));
    }
}

void Tfrmaterialedit::saveClick() { afterSave(editor_.save(form(), Image1->chosen()), Edit1, Edit2, Image1); }

// The form is read after beginNew. resetForNew then keeps every box when CheckBox2 is ticked, or
// only the combo texts when it is not.
void Tfrmaterialedit::newClick() {
    beginNew(Image1);
    MaterialForm f = form();
    editor_.resetForNew(f, CheckBox2->isChecked());
    setForm(f);
    Edit1->setFocus();
}

bool Tfrmaterialedit::choosePicture(const QString& file) { return Image1->choose(file); }

void Tfrmaterialedit::pictureClick() { Image1->chooseClick(); }

void Tfrmaterialedit::leave(QObject* box) {
    MaterialForm f = form();
    // Only the boxes named here derive or zero a value. Any other box returns before setForm, so
    // its text is not rewritten.
    if (box == Edit4 || box == Edit5) editor_.leaveQuantityPerJin(f);
    else if (box == Edit9) editor_.leavePiecesPerMould(f);
    else if (box == Edit3) MaterialEditor::leaveNumber(f.price);
    else if (box == Edit6) MaterialEditor::leaveNumber(f.quantity);
    else if (box == Edit8) MaterialEditor::leaveNumber(f.fitsl);
    else if (box == ComboBox4 || box == ComboBox4->lineEdit()) {
        // The combo's items serve as the colour list whose suffixes may be replaced. colourShown_
        // then takes the new colour, so the next change replaces this one.
        QStringList colours;
        for (int i = 0; i < ComboBox4->count(); ++i) colours << ComboBox4->itemText(i);
        MaterialEditor::leaveColor(f, colourShown_, colours);
        colourShown_ = f.color.trimmed();
    } else
        return;
    setForm(f);
}

bool Tfrmaterialedit::eventFilter(QObject* o, QEvent* e) {
    QObject* box = o;
    // A combo's inner line edit is treated as the combo itself, so leave and the Enter order see a
    // single box.
    if (auto* le = qobject_cast<QLineEdit*>(o)) {
        if (auto* c = qobject_cast<QComboBox*>(le->parentWidget())) box = c;
    }
    if (e->type() == QEvent::FocusOut) {
        // A combo box's list taking the focus is no leave.
        auto* fe = static_cast<QFocusEvent*>(e);
        if (fe->reason() != Qt::PopupFocusReason) run([this, box] { leave(box); });
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* w = qobject_cast<QWidget*>(box);
        // From the last entry in order_, or from a widget not in it, Enter falls through to
        // MasterEdit's filter.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            QWidget* next = nullptr;
            if (w == Edit5) next = Edit6;
            else {
                const int i = order_.indexOf(w);
                if (i >= 0 && i + 1 < order_.size()) next = order_[i + 1];
            }
            if (next) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        } else if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) &&
                   (qobject_cast<QLineEdit*>(w) || w == ComboBox1)) {
            focusNextPrevChild(k->key() == Qt::Key_Down);
            return true;
        }
    }
    return MasterEdit::eventFilter(o, e);
}

// ---------------------------------------------------------------- openers

void registerMaterialWindows() {
    // Only the list is registered here. The edit window is created through createEditor.
    registerOpener<TFrmaterial>(QStringLiteral("TFrmaterial"));
}

} // namespace masterdata
