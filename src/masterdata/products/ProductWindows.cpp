/*
 * Builds the product list window and the product edit window. TFrproduct is a MasterList
 * configured by Products::table(). Its tool buttons and popup items forward to its Products
 * object, the report runner and the formula window, and formShow applies switches and data rights
 * before the first search. Tfrproductedit places its boxes with fixed geometry and binds them to
 * ProductForm fields through boxes_. On show, new, leaving a box or save, it reads the boxes into
 * a form, lets ProductEditor change it, and writes the result back. registerProductWindows makes
 * the list openable by its class name.
 */
#include "masterdata/frame/Openers.h"
#include "masterdata/products/ProductWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/Rights.h"
#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbGrid.h"
#include "masterdata/formula/FormulaWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace masterdata {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
} // namespace

// ---------------------------------------------------------------- list

TFrproduct::TFrproduct(app::Tfrdm& dm, QWidget* parent) : MasterList(dm, Products::table(), parent), products_(dm) {
    using reports::ProductReport;
    // The object names ("ToolButton10" and so on) are the keys that formShow's switches and
    // rights, and rowClicked, use to find these tools again.
    addTool(QStringLiteral("ToolButton1"), S("  添加  "), [this] { addClick(); });
    addTool(QStringLiteral("ToolButton2"), S("修改"), [this] { modifyClick(); });
    addTool(QStringLiteral("ToolButton3"), S("删除"), [this] { deleteClick(); });
    addTool(QStringLiteral("ToolButton7"), S("选中"), [this] { select(); });
    addTool(QStringLiteral("ToolButton4"), S("清除标记"), [this] { clearMarksClick(); })->setToolTip(S("清除打印标记"));
    addTool(QStringLiteral("ToolButton5"), S("报价单"), [this] { printClick(ProductReport::Quotation); });
    addTool(QStringLiteral("ToolButton13"), S("月报表"), [this] { printClick(ProductReport::Month); });
    addTool(QStringLiteral("ToolButton14"), S("年报表"), [this] { printClick(ProductReport::Year); });
    addTool(QStringLiteral("ToolButton6"), S("查找"), [this] { search(); })->setToolTip(S("按选定列进行模糊查找"));
    addTool(QStringLiteral("ToolButton10"), S("产品配方"), [this] { formulaClick(); });
    addTool(QStringLiteral("ToolButton15"), S("返回"), [this] { close(); });

    // The menu items are kept as members so formShow can pass N5 to applySwitches together with
    // ToolButton10.
    PopupMenu1 = popupMenu();
    auto item = [this](const char* name, const char* caption, std::function<void()> f) {
        return addMenuItem(name, S(caption), std::move(f));
    };
    N5 = item("N5", "产品配方单", [this] { formulaClick(); });
    N3 = item("N3", "清空所有选择", [this] { clearMarksClick(); });
    N2 = item("N2", "选择所有商品", [this] { markAllClick(); });
    N1 = item("N1", "清空所有资料", [this] { clearAllClick(); });
    N4 = item("N4", "打印报价单(材积)", [this] { printClick(ProductReport::VolumeQuotation); });
}

TFrproduct* TFrproduct::openPicker(app::Tfrdm& dm, QWidget* caller, int code) {
    return openPickerOf<TFrproduct>(dm, caller, code);
}

void TFrproduct::formShow() {
    // Without accounting the prices are hidden for everybody, the administrator included.
    applySwitches({QStringLiteral("ToolButton10")}, {N5}, {6, 7, 21});
    // When the rights check fails, kit::Abort is thrown, so the search below never runs. Columns 3
    // to 7 are stock, monthly in, monthly out and the two sale prices.
    if (!applyDataRights(4, 5, 6, {3, 4, 5, 6, 7},
                         {QStringLiteral("ToolButton5"), QStringLiteral("ToolButton13"), QStringLiteral("ToolButton14")},
                         {QStringLiteral("ToolButton4")}))
        throw kit::Abort();
    // The first search also runs when the list is opened as a picker.
    search();
}

// Each call builds a new edit window owned by this list.
QWidget* TFrproduct::createEditor() { return new Tfrproductedit(dm(), this); }

// The caller code decides which line gets the product; see Products::writePick.
bool TFrproduct::writePick(int code) { return products_.writePick(code); }

void TFrproduct::deleteClick() { products_.removeCurrent(); }

void TFrproduct::clearMarksClick() { products_.clearMarks(); }

void TFrproduct::markAllClick() { products_.markAll(); }

void TFrproduct::clearAllClick() { products_.clearAll(); }

void TFrproduct::formulaClick() { formula::openProductFormula(dm(), this); }

void TFrproduct::printClick(reports::ProductReport kind) { reports::runProductReport(dm(), kind, this); }

void TFrproduct::rowClicked() {
    const QString caption = products_.formulaCaption();
    // An empty caption (closed or empty list) leaves the button with its previous text.
    if (!caption.isEmpty()) tool(QStringLiteral("ToolButton10"))->setText(caption);
}

// ---------------------------------------------------------------- edit window

Tfrproductedit::Tfrproductedit(app::Tfrdm& dm, TFrproduct* list, QWidget* parent)
    : MasterEdit(list, QStringLiteral("Tfrproductedit"), S("产品录入修改"), parent), dm_(dm), editor_(dm) {
    // The size is fixed because every child below is placed at absolute coordinates.
    setFixedSize(800, 520);
    addTitlePanel(S("产品资料"));

    const QString digits = app::admin::digits();
    // Decimal boxes accept the digit characters plus '.'. Count boxes such as 内盒 and the
    // per-carton quantities accept digits only.
    const QString decimals = digits + QLatin1Char('.');
    // Text boxes stop at their column's width; number boxes take only their characters. 体积 and
    // 材积 only show figures computed from the carton and are stored in no column.
    auto limit = [this](QWidget* box, const char* column) {
        // A null column means no width limit; only Edit2 and Edit4 are created this way.
        if (column) kit::ui::limitToColumn(box, dm_.ADOCon, QStringLiteral("product"), QString::fromLatin1(column));
    };
    auto edit = [this, limit](const char* name, const char* column, const QString& allowed) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        limit(e, column);
        if (!allowed.isEmpty()) app::admin::allowOnly(e, allowed);
        // The filter is installed on every line edit so that FocusOut reaches leave(). The combo
        // boxes get no filter.
        e->installEventFilter(this);
        return e;
    };
    auto combo = [this, limit](const char* name, const char* column) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        // NoInsert keeps typed text out of the item list. ComboBox1's items are refilled from the
        // package table in showRecord.
        c->setInsertPolicy(QComboBox::NoInsert);
        limit(c, column);
        return c;
    };
    // A label at x for box, which sits at bx with width bw, on row.
    auto place = [this](const char* label, QWidget* box, int row, int x, int bx, int bw) {
        // Rows are 33 px apart starting at y 60. Example: row 3 sits at y 159.
        const int y = 60 + row * 33;
        auto* l = new QLabel(S(label), this);
        // The label ends 4 px before its box. Example: x 0 with bx 64 gives a label 60 px wide.
        l->setGeometry(x, y, bx - x - 4, 26);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(box);
        box->setGeometry(bx, y, bw, 26);
        // The label text doubles as the accessible name. It is overridden below where one label
        // serves several boxes.
        box->setAccessibleName(S(label));
    };

    Edit7 = edit("Edit7", "sphh", QString());
    ComboBox2 = combo("ComboBox2", "storename");
    Edit8 = edit("Edit8", "spmc", QString());
    ComboBox1 = combo("ComboBox1", "spbzxh");
    Edit22 = edit("Edit22", "spgg", QString());
    Edit22->setToolTip(S("英文品名"));
    Edit10 = edit("Edit10", "l", decimals);
    Edit23 = edit("Edit23", "w", decimals);
    Edit24 = edit("Edit24", "h", decimals);
    Edit2 = edit("Edit2", nullptr, QString());
    Edit4 = edit("Edit4", nullptr, QString());
    Edit12 = edit("Edit12", "spnh", digits);
    Edit11 = edit("Edit11", "spds", decimals);
    Edit9 = edit("Edit9", "spccxh", decimals);
    Edit13 = edit("Edit13", "sl_sw", digits);
    Edit1 = edit("Edit1", "sl_s", digits);
    Edit15 = edit("Edit15", "spmz", decimals);
    Edit16 = edit("Edit16", "spzz", decimals);
    Edit3 = edit("Edit3", "dj_j", decimals);
    Edit17 = edit("Edit17", "dj_w", decimals);
    Edit18 = edit("Edit18", "dj_n", decimals);
    Edit6 = edit("Edit6", "bz", QString());
    Edit14 = edit("Edit14", "sl_j", digits);
    // Although hidden, Edit14 is still bound in boxes_, so sl_j is loaded and saved like the other
    // boxes.
    Edit14->hide();

    place("货号", Edit7, 0, 0, 64, 100);
    place("所在仓库", ComboBox2, 0, 166, 230, 100);
    place("品名", Edit8, 1, 0, 64, 266);
    place("包装", ComboBox1, 2, 0, 64, 100);
    place("产品尺寸", Edit22, 2, 166, 230, 100);
    place("外箱规格", Edit10, 3, 0, 64, 70);
    place("宽", Edit23, 3, 134, 158, 70);
    // Width 78 makes 高 end at 252 + 78 = 330, the same right edge as the boxes at 230 + 100 and 64
    // + 266.
    place("高", Edit24, 3, 228, 252, 78);
    place("体积", Edit2, 4, 0, 64, 100);
    place("材积", Edit4, 4, 166, 230, 100);
    place("内盒", Edit12, 5, 0, 64, 100);
    place("打数", Edit11, 5, 166, 230, 100);
    place("只数", Edit9, 6, 0, 64, 100);
    // 外销's label starts at x 60 because the shared "数量/箱" label fills 0 to 58 on this row.
    place("外销", Edit13, 7, 60, 96, 68);
    place("内销", Edit1, 7, 166, 230, 100);
    place("毛重", Edit15, 8, 0, 64, 100);
    place("净重", Edit16, 8, 166, 230, 100);
    place("成本价", Edit3, 9, 0, 64, 100);
    place("外销价", Edit17, 9, 166, 230, 100);
    place("内销价", Edit18, 10, 0, 64, 100);
    place("备注", Edit6, 11, 0, 64, 266);
    Edit10->setAccessibleName(S("外箱规格 长"));
    Edit13->setAccessibleName(S("数量/箱 外销"));
    Edit1->setAccessibleName(S("数量/箱 内销"));
    auto* perCarton = new QLabel(S("数量/箱"), this);
    // Row 7 at y = 60 + 7 × 33 = 291, left of the 外销 and 内销 boxes.
    perCarton->setGeometry(0, 60 + 7 * 33, 58, 26);
    perCarton->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CBox1 = new QCheckBox(S("图片自适应大小"), this);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    CBox1->setChecked(true);
    CBox1->setGeometry(336, 44, 150, 26);
    Image1 = new PictureBox(this, QRect(336, 76, 455, 345), CBox1);
    Button3 = new QPushButton(S("选择图片"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(690, 44, 100, 28);
    connect(Button3, &QPushButton::clicked, this, [this] { run([this] { Image1->chooseClick(); }); });
    CheckBox2 = new QCheckBox(S("新增时复制上一记录内容"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // Placed on row 10 to the right of 内销价, whose box ends at 164.
    CheckBox2->setGeometry(172, 60 + 10 * 33, 165, 26);

    auto* bar = new QWidget(this);
    bar->setLayout(buttonRow());
    bar->setGeometry(0, 470, 800, 44);
    // Button1 comes from buttonRow. Auto default lets Enter press it when the enter order reaches
    // it.
    Button1->setAutoDefault(true);

    // Enter moves from the code down to 备注 and then to 保存; Up and Down in the edit boxes
    // move to the previous and next box.
    app::admin::enterOrder({Edit7, ComboBox2, Edit8, ComboBox1, Edit22, Edit10, Edit23, Edit24, Edit12, Edit11, Edit9,
                            Edit13, Edit1, Edit15, Edit16, Edit3, Edit17, Edit18, Edit6, Button1});
    app::admin::arrowOrder({Edit7, Edit8, Edit22, Edit10, Edit23, Edit24, Edit2, Edit4, Edit12, Edit11, Edit9, Edit13,
                            Edit1, Edit15, Edit16, Edit3, Edit17, Edit18, Edit6});
    // Since addDefaults keeps storename, new products start with this warehouse text unless the
    // user changes it.
    ComboBox2->setEditText(S("成品仓"));
    // form() and setForm go only through these pairs, so a field left out here would never be read
    // from or written to its box.
    boxes_ = {{&ProductForm::sphh, Edit7}, {&ProductForm::storename, ComboBox2}, {&ProductForm::spmc, Edit8},
              {&ProductForm::spbzxh, ComboBox1}, {&ProductForm::spgg, Edit22}, {&ProductForm::l, Edit10},
              {&ProductForm::w, Edit23}, {&ProductForm::h, Edit24}, {&ProductForm::volume, Edit2},
              {&ProductForm::cubicFeet, Edit4}, {&ProductForm::spnh, Edit12}, {&ProductForm::spds, Edit11},
              {&ProductForm::spccxh, Edit9}, {&ProductForm::sl_sw, Edit13}, {&ProductForm::sl_s, Edit1},
              {&ProductForm::spmz, Edit15}, {&ProductForm::spzz, Edit16}, {&ProductForm::dj_j, Edit3},
              {&ProductForm::dj_w, Edit17}, {&ProductForm::dj_n, Edit18}, {&ProductForm::bz, Edit6},
              {&ProductForm::sl_j, Edit14}};
}

ProductForm Tfrproductedit::form() const { return readBoxes(boxes_); }

void Tfrproductedit::setForm(const ProductForm& f) { writeBoxes(boxes_, f); }

void Tfrproductedit::showRecord() {
    Image1->forget();
    // The typed packing text is kept across the clear and refill, so reloading the list does not
    // lose it.
    const QString packing = ComboBox1->currentText();
    ComboBox1->clear();
    ComboBox1->addItems(editor_.packages());
    ComboBox1->setEditText(packing);
    if (addMode()) {
        // Add mode starts from the current boxes so that the warehouse text survives addDefaults.
        ProductForm f = form();
        ProductEditor::addDefaults(f);
        setForm(f);
        Image1->showPicture(std::nullopt);
        Edit7->setFocus();
        return;
    }
    const ProductForm f = editor_.fromCurrent();
    setForm(f);
    // The picture is looked up by the code of the row just loaded.
    Image1->showPicture(ProductEditor::picture(f.sphh));
}

// The boxes and the chosen picture source go to save. The result is handed to afterSave together
// with the code, name and picture widgets.
void Tfrproductedit::saveClick() { afterSave(editor_.save(form(), Image1->chosen()), Edit7, Edit8, Image1); }

void Tfrproductedit::newClick() {
    beginNew(Image1);
    ProductForm f = form();
    // The 新增时复制上一记录内容 box decides whether only the code is emptied.
    ProductEditor::resetForNew(f, CheckBox2->isChecked());
    setForm(f);
    Edit7->setFocus();
}

void Tfrproductedit::leave(QObject* box) {
    ProductForm f = form();
    // Any other box returns before setForm, so leaving it rewrites no box.
    if (box == Edit10 || box == Edit23 || box == Edit24) ProductEditor::leaveDimension(f);
    else if (box == Edit11 || box == Edit9) ProductEditor::leaveDozens(f);
    else return;
    setForm(f);
}

bool Tfrproductedit::eventFilter(QObject* o, QEvent* e) {
    // Focus lost to a popup does not count as leaving the box. The event is always passed on to
    // MasterEdit afterwards.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        run([this, o] { leave(o); });
    return MasterEdit::eventFilter(o, e);
}

// ---------------------------------------------------------------- openers

void registerProductWindows() {
    // The registration name matches windowClass in Products::table().
    registerOpener<TFrproduct>(QStringLiteral("TFrproduct"));
}

} // namespace masterdata
