/*
 * Builds the four-tab options window and moves texts between its boxes and Options or
 * ReferenceList, which read and store them. The data and other pages are filled from the stored
 * row when shown. Their 确定 buttons gather the boxes into a DataPage or OtherPage and close the
 * window only when the save answers true. Both list pages share handlers keyed by page (0
 * countries, 1 currencies), and each handler builds a fresh ReferenceList, so the current row
 * lives in dm_.AQcountry or dm_.AQhbzl and the add or modify mode lives in state().recordEditMode.
 * Changing tab reloads that page from the database.
 */
#include "app/admin/OptionsWindow.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "app/admin/AdminUi.h"
#include "app/admin/Options.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app::admin {

bool RadioGroup::isFirst() const { return first->isChecked(); }
// Checking one button unchecks the other, since radio buttons sharing a parent are auto-exclusive,
// so select(true) leaves isFirst() true and select(false) leaves it false.
void RadioGroup::select(bool f) { (f ? first : second)->setChecked(true); }

namespace {

// The group box is parented to parent and owns both buttons and the layout, so the returned struct
// only points at widgets and owns nothing.
RadioGroup radioGroup(QWidget* parent, const char* name, const QString& caption, const QString& a, const QString& b) {
    RadioGroup g;
    g.box = new QGroupBox(caption, parent);
    g.box->setObjectName(QString::fromLatin1(name));
    g.first = new QRadioButton(a, g.box);
    g.second = new QRadioButton(b, g.box);
    auto* l = new QHBoxLayout(g.box);
    l->addWidget(g.first);
    l->addWidget(g.second);
    return g;
}

QLineEdit* edit(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// A narrow read-only box showing a fixed part of a date format (mm, dd, 00) that the user cannot
// change; the accessible name says which part it is.
QLineEdit* fixedBox(QWidget* parent, const QString& text, const QString& name) {
    auto* e = new QLineEdit(text, parent);
    e->setReadOnly(true);
    e->setAccessibleName(name);
    e->setMaximumWidth(40);
    return e;
}

} // namespace

Tfrconfig::Tfrconfig(Tfrdm& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setUpWindow(this, QStringLiteral("Tfrconfig"), QStringLiteral("系统选项"), StaysOnTop);
    resize(640, 480);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(PageControl1);

    // ---- 数据设置
    auto* p1 = new QWidget;
    // p1 is created without a parent; addTab at the end of this page takes it into the tab widget.
    p1->setObjectName(QStringLiteral("TabSheet1"));
    auto* g = new QGridLayout;
    // The integer-digit boxes (Edit1, Edit2, Edit3, Edit13, Edit15) keep these starting texts:
    // showDataPage and dataOkClick read and write only the decimals boxes, the two radio groups
    // and the two date boxes.
    Edit1 = edit(p1, "Edit1", QStringLiteral("12"));
    Edit4 = edit(p1, "Edit4", QStringLiteral("2"));
    Edit2 = edit(p1, "Edit2", QStringLiteral("10"));
    Edit5 = edit(p1, "Edit5", QStringLiteral("2"));
    Edit3 = edit(p1, "Edit3", QStringLiteral("8"));
    Edit6 = edit(p1, "Edit6", QStringLiteral("0"));
    Edit13 = edit(p1, "Edit13", QStringLiteral("8"));
    Edit14 = edit(p1, "Edit14", QStringLiteral("2"));
    Edit15 = edit(p1, "Edit15", QStringLiteral("8"));
    Edit16 = edit(p1, "Edit16", QStringLiteral("0"));
    RadioGroup1 = radioGroup(p1, "RadioGroup1", QStringLiteral("金额用千分位符："), QStringLiteral("是"), QStringLiteral("否"));
    RadioGroup2 = radioGroup(p1, "RadioGroup2", QStringLiteral("单价用千分位符："), QStringLiteral("是"), QStringLiteral("否"));
    // Both groups start at 否, the DataPage default, until showDataPage loads the stored row at the
    // end of construction.
    RadioGroup1.select(false);
    RadioGroup2.select(false);
    // Number boxes accept only digits() and a point, so a text such as "1.5" still gets in and
    // makes Options::numberFormat throw kit::ConvertError on saving.
    const QString digitsPoint = digits() + QLatin1Char('.');
    int row = 0;
    // Lays out one grid row of two labelled boxes. row is captured by reference and advanced, so
    // the call order sets the rows: amounts 0, their radio group 1, prices 2, its radio group 3,
    // then quantities, weights and 数量/斤 at 4, 5 and 6.
    auto pair = [&](const QString& a, QLineEdit* ea, const QString& b, QLineEdit* eb) {
        allowOnly(ea, digitsPoint);
        allowOnly(eb, digitsPoint);
        g->addWidget(label(p1, a, ea), row, 0);
        g->addWidget(ea, row, 1);
        g->addWidget(label(p1, b, eb), row, 2);
        g->addWidget(eb, row, 3);
        ++row;
    };
    pair(QStringLiteral("金额整数位数："), Edit1, QStringLiteral("金额小数位数："), Edit4);
    g->addWidget(RadioGroup1.box, row++, 2, 1, 2);
    pair(QStringLiteral("单价整数位数："), Edit2, QStringLiteral("单价小数位数："), Edit5);
    g->addWidget(RadioGroup2.box, row++, 2, 1, 2);
    pair(QStringLiteral("数量整数位数："), Edit3, QStringLiteral("数量小数位数："), Edit6);
    pair(QStringLiteral("重量整数位数："), Edit13, QStringLiteral("重量小数位数："), Edit14);
    pair(QStringLiteral("数量/斤整数位数："), Edit15, QStringLiteral("数量/斤小数位数："), Edit16);

    Edit7 = edit(p1, "Edit7", QStringLiteral("yy"));
    // Only Y, y and a point can be typed; Options::dateFormat reads any trimmed text other than
    // yyyy or yy, in any case, as the full yyyy-mm-dd.
    allowOnly(Edit7, QStringLiteral("Yy."));
    Edit7->setMaximumWidth(60);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(Edit7);
    dateRow->addWidget(new QLabel(QStringLiteral("年"), p1));
    dateRow->addWidget(fixedBox(p1, QStringLiteral("mm"), QStringLiteral("月")));
    dateRow->addWidget(new QLabel(QStringLiteral("月"), p1));
    dateRow->addWidget(fixedBox(p1, QStringLiteral("dd"), QStringLiteral("日")));
    dateRow->addWidget(new QLabel(QStringLiteral("日"), p1));
    dateRow->addStretch();
    g->addWidget(label(p1, QStringLiteral("日期显示格式："), Edit7), row, 0);
    g->addLayout(dateRow, row++, 1, 1, 3);
    // No characters are filtered here; Options::dateEditMask answers an empty mask for anything
    // but 0000 or 00.
    Edit10 = edit(p1, "Edit10", QStringLiteral("0000"));
    Edit10->setMaximumWidth(60);
    auto* maskRow = new QHBoxLayout;
    maskRow->addWidget(Edit10);
    maskRow->addWidget(new QLabel(QStringLiteral("-"), p1));
    maskRow->addWidget(fixedBox(p1, QStringLiteral("00"), QStringLiteral("月")));
    maskRow->addWidget(new QLabel(QStringLiteral("-"), p1));
    maskRow->addWidget(fixedBox(p1, QStringLiteral("00"), QStringLiteral("日")));
    maskRow->addStretch();
    g->addWidget(label(p1, QStringLiteral("日期编辑格式："), Edit10), row, 0);
    g->addLayout(maskRow, row++, 1, 1, 3);
    Button1 = button(p1, "Button1", QStringLiteral("确定"));
    Button2 = button(p1, "Button2", QStringLiteral("取消"));
    auto* v1 = new QVBoxLayout(p1);
    v1->addLayout(g);
    v1->addStretch();
    v1->addLayout(buttonRow({Button1, Button2}));
    // Enter walks amounts, then quantities, then prices, which is not the grid's row order, then
    // weights, 数量/斤, the two date boxes and 确定.
    enterOrder({Edit1, Edit4, Edit3, Edit6, Edit2, Edit5, Edit13, Edit14, Edit15, Edit16, Edit7, Edit10, Button1});
    PageControl1->addTab(p1, QStringLiteral("数据设置"));
    onClick(this, Button1, [this] { dataOkClick(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);

    // ---- 国家地区 and 货币种类
    auto listPage = [&](int page, const char* sheet, const QString& title) {
        // Builds list page 0 (countries) or 1 (currencies). The six boxes are created in the order
        // of ReferenceList::columns(); listBoxes, fillBoxes, listSave and the width limits below
        // all pair boxes with columns by that index.
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(sheet));
        auto* form = new QFormLayout;
        QList<QLineEdit*> boxes;
        if (page == 0) {
            Edit26 = formEdit(form, p, "Edit26", QStringLiteral("国家编号"));
            Edit27 = formEdit(form, p, "Edit27", QStringLiteral("国家名称"));
            Edit28 = formEdit(form, p, "Edit28", QStringLiteral("常用标志"));
            Edit29 = formEdit(form, p, "Edit29", QStringLiteral("海关编号"));
            Edit30 = formEdit(form, p, "Edit30", QStringLiteral("英文名称"));
            Edit31 = formEdit(form, p, "Edit31", QStringLiteral("区域组织"));
        } else {
            eallname = formEdit(form, p, "eallname", QStringLiteral("货币名称"));
            Ename = formEdit(form, p, "Ename", QStringLiteral("名称缩写"));
            Ehbfh = formEdit(form, p, "Ehbfh", QStringLiteral("货币符号"));
            Ehbhl = formEdit(form, p, "Ehbhl", QStringLiteral("货币汇率"));
            MaskEdit1 = formEdit(form, p, "MaskEdit1", QStringLiteral("修改日期"));
            // With this mask the box always holds its separators, so listSave treats a box with no
            // digits as no date.
            MaskEdit1->setInputMask(QStringLiteral("0000-00-00;_"));
            Eopname = formEdit(form, p, "Eopname", QStringLiteral("修改人"));
        }
        auto* grid = new kit::ui::DbGrid(p);
        grid->setObjectName(page == 0 ? QStringLiteral("DBGrid1") : QStringLiteral("DBGrid2"));
        grid->setToolTip(QStringLiteral("双击某行则可显示到上面文本框,以便修改."));
        grid->setReadOnly(true);
        if (page == 0)
            grid->setColumns({{QStringLiteral("bh"), QStringLiteral("国家编号")}, {QStringLiteral("name"), QStringLiteral("国家名称")},
                              {QStringLiteral("cybj"), QStringLiteral("常用标志")}, {QStringLiteral("hgbh"), QStringLiteral("海关编号")},
                              {QStringLiteral("nameen"), QStringLiteral("英文名称")}, {QStringLiteral("zzbj"), QStringLiteral("区域组织")}});
        else
            grid->setColumns({{QStringLiteral("allname"), QStringLiteral("货币名称")}, {QStringLiteral("name"), QStringLiteral("名称缩写")},
                              {QStringLiteral("hbfh"), QStringLiteral("货币符号")}, {QStringLiteral("hbhl"), QStringLiteral("货币汇率")},
                              {QStringLiteral("xgdate"), QStringLiteral("修改日期")}, {QStringLiteral("opname"), QStringLiteral("修改人")}});
        (page == 0 ? DBGrid1 : DBGrid2) = grid;
        // Page 0 gets BitBtn1–6 and page 1 gets BitBtn7–12. Index i is the same action on both
        // pages: 0 保存, 1 添加, 2 删除, 3 上移, 4 下移, 5 退回.
        const char* names[6] = {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"};
        const char* names2[6] = {"BitBtn7", "BitBtn8", "BitBtn9", "BitBtn10", "BitBtn11", "BitBtn12"};
        const QString caps[6] = {QStringLiteral("保存"), QStringLiteral("添加"), QStringLiteral("删除"),
                                 QStringLiteral("上移"), QStringLiteral("下移"), QStringLiteral("退回")};
        QPushButton* b[6];
        auto* bl = new QHBoxLayout;
        for (int i = 0; i < 6; ++i) {
            b[i] = button(p, page == 0 ? names[i] : names2[i], caps[i]);
            bl->addWidget(b[i]);
        }
        if (page == 0) {
            BitBtn1 = b[0]; BitBtn2 = b[1]; BitBtn3 = b[2]; BitBtn4 = b[3]; BitBtn5 = b[4]; BitBtn6 = b[5];
        } else {
            BitBtn7 = b[0]; BitBtn8 = b[1]; BitBtn9 = b[2]; BitBtn10 = b[3]; BitBtn11 = b[4]; BitBtn12 = b[5];
        }
        // Grid signals are wired with connect rather than onClick, so run wraps their handler in
        // kit::guarded under the window's name, as is done for the tab-change handler.
        auto run = [this](std::function<void()> f) { return [this, f] { kit::guarded(f, objectName()); }; };
        onClick(this, b[0], [this, page] { listSave(page); });
        onClick(this, b[1], [this, page] { listAdd(page); });
        onClick(this, b[2], [this, page] { listDelete(page); });
        onClick(this, b[3], [this, page] { listMove(page, -1); });
        onClick(this, b[4], [this, page] { listMove(page, 1); });
        connect(b[5], &QPushButton::clicked, this, &QWidget::close);
        // A single click and a double click both copy the grid's current row into the boxes.
        connect(grid, &QAbstractItemView::clicked, this, run([this, page] { listLoadCurrent(page); }));
        connect(grid, &kit::ui::DbGrid::gridDoubleClicked, this, run([this, page] { listLoadCurrent(page); }));
        auto* v = new QVBoxLayout(p);
        v->addLayout(form);
        v->addWidget(grid, 1);
        v->addLayout(bl);
        PageControl1->addTab(p, title);
    };
    // These become tabs 1 and 2, after the data page; pageChanged maps those tab indexes back to
    // countries and currencies.
    listPage(0, "TabSheet2", QStringLiteral("国家地区"));
    listPage(1, "TabSheet3", QStringLiteral("货币种类"));
    // The boxes of a list stop at the widths of the columns they are stored in.
    for (int page : {0, 1}) {
        const ReferenceList list(dm_, page == 0 ? ReferenceList::Countries : ReferenceList::Currencies);
        const QList<QLineEdit*> boxes = listBoxes(page);
        const QStringList columns = list.columns();
        for (int i = 0; i < boxes.size(); ++i) kit::ui::limitToColumn(boxes[i], dm_.ADOCon, list.table(), columns.value(i));
    }

    // ---- 其它设置
    auto* p4 = new QWidget;
    p4->setObjectName(QStringLiteral("TabSheet4"));
    auto* imeBox = new QGroupBox(QStringLiteral("设置输入法"), p4);
    imeBox->setObjectName(QStringLiteral("GroupBox1"));
    CBimename = new QComboBox(imeBox);
    CBimename->setObjectName(QStringLiteral("CBimename"));
    // Editable, so an input method that installedInputMethods does not find can still be typed;
    // its length is limited to the config.imename column.
    CBimename->setEditable(true);
    CBimename->setAccessibleName(QStringLiteral("设置输入法"));
    kit::ui::limitToColumn(CBimename, dm_.ADOCon, QStringLiteral("config"), QStringLiteral("imename"));
    auto* imeLay = new QVBoxLayout(imeBox);
    imeLay->addWidget(CBimename);
    imeLay->addWidget(new QLabel(QStringLiteral("使在需要输入汉字时自动切换为设置的输入法."), imeBox));
    // RadioGroup3's first item is saved as zwbj true, and RadioGroup4's first item (生产管理模式) is
    // saved as probj true.
    RadioGroup3 = radioGroup(p4, "RadioGroup3", QStringLiteral("是否采用帐务管理"), QStringLiteral("是"), QStringLiteral("否"));
    RadioGroup4 = radioGroup(p4, "RadioGroup4", QStringLiteral("选择管理模式"), QStringLiteral("生产管理模式"), QStringLiteral("仓库管理模式"));
    Button3 = button(p4, "Button3", QStringLiteral("确定"));
    Button4 = button(p4, "Button4", QStringLiteral("取消"));
    auto* v4 = new QVBoxLayout(p4);
    v4->addWidget(imeBox);
    v4->addWidget(RadioGroup3.box);
    v4->addWidget(RadioGroup4.box);
    v4->addStretch();
    v4->addLayout(buttonRow({Button3, Button4}));
    PageControl1->addTab(p4, QStringLiteral("其它设置"));
    onClick(this, Button3, [this] { otherOkClick(); });
    connect(Button4, &QPushButton::clicked, this, &QWidget::close);

    // Each tab change rereads that page from the database, so unsaved typing on a page is lost
    // when that page is shown again.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int i) { kit::guarded([&] { pageChanged(i); }, objectName()); });
    // The tabs were added before the connection above, so the first page's change signal was never
    // seen; the data page is loaded here instead.
    showDataPage();
}

Tfrconfig::~Tfrconfig() = default;

// Tab indexes follow the order of addTab: 0 data, 1 countries, 2 currencies, 3 other; any other
// index does nothing.
void Tfrconfig::pageChanged(int index) {
    switch (index) {
    case 0: showDataPage(); break;
    case 1: showCountryPage(); break;
    case 2: showCurrencyPage(); break;
    case 3: showOtherPage(); break;
    default: break;
    }
}

void Tfrconfig::showDataPage() {
    DataPage p = Options(dm_).readDataPage();
    Edit4->setText(p.amountDecimals);
    RadioGroup1.select(p.amountThousands);
    Edit5->setText(p.priceDecimals);
    RadioGroup2.select(p.priceThousands);
    Edit6->setText(p.qtyDecimals);
    Edit14->setText(p.weightDecimals);
    Edit16->setText(p.qtypDecimals);
    Edit7->setText(p.yearBox);
    Edit10->setText(p.maskYearBox);
}

// Gathers exactly the fields that showDataPage filled. A decimals text that is no whole number
// makes saveDataPage throw before anything is written, and a refused user keeps the window open,
// because only a true answer closes it.
void Tfrconfig::dataOkClick() {
    DataPage p;
    p.amountDecimals = Edit4->text();
    p.amountThousands = RadioGroup1.isFirst();
    p.priceDecimals = Edit5->text();
    p.priceThousands = RadioGroup2.isFirst();
    p.qtyDecimals = Edit6->text();
    p.weightDecimals = Edit14->text();
    p.qtypDecimals = Edit16->text();
    p.yearBox = Edit7->text();
    p.maskYearBox = Edit10->text();
    if (Options(dm_).saveDataPage(p)) close();
}

// Lists the input-context plugins in Qt's plugin folder by name. For example,
// "libcomposeplatforminputcontextplugin.so" loses "lib", then everything from the first point,
// then the plugin suffix, giving "compose". Duplicates and empty names are skipped, a missing
// folder gives no names, and a QT_IM_MODULE that is not already listed goes first.
QStringList Tfrconfig::installedInputMethods() {
    QStringList names;
    QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforminputcontexts"));
    for (const QString& f : dir.entryList(QDir::Files)) {
        QString n = f;
        if (n.startsWith(QLatin1String("lib"))) n = n.mid(3);
        n = n.section(QLatin1Char('.'), 0, 0);
        n.remove(QStringLiteral("platforminputcontextplugin"));
        n.remove(QStringLiteral("inputcontextplugin"));
        if (!n.isEmpty() && !names.contains(n)) names << n;
    }
    QString env = qEnvironmentVariable("QT_IM_MODULE");
    if (!env.isEmpty() && !names.contains(env)) names.prepend(env);
    return names;
}

// The choices are rebuilt on every show, so a newly installed input method appears; setEditText
// shows the stored name even when it is not among them.
void Tfrconfig::showOtherPage() {
    OtherPage p = Options(dm_).readOtherPage();
    CBimename->clear();
    CBimename->addItems(installedInputMethods());
    CBimename->setEditText(p.imeName);
    RadioGroup3.select(p.zwbj);
    RadioGroup4.select(p.probj);
}

void Tfrconfig::otherOkClick() {
    if (Options(dm_).saveOtherPage({CBimename->currentText().trimmed(), RadioGroup3.isFirst(), RadioGroup4.isFirst()})) close();
}

// The box order matches ReferenceList::columns() for the page: country boxes for 0, currency boxes
// for any other page.
QList<QLineEdit*> Tfrconfig::listBoxes(int page) const {
    if (page == 0) return {Edit26, Edit27, Edit28, Edit29, Edit30, Edit31};
    return {eallname, Ename, Ehbfh, Ehbhl, MaskEdit1, Eopname};
}

void Tfrconfig::fillBoxes(int page, const QStringList& texts) {
    QList<QLineEdit*> boxes = listBoxes(page);
    // Missing texts clear their boxes. With no texts at all, every box is cleared, the date box
    // too, since the skip below needs a row.
    for (int i = 0; i < boxes.size(); ++i) {
        QString t = texts.value(i);
        // A currency without a date leaves the date box as it is.
        if (page == 1 && i == 4 && t.isNull() && !texts.isEmpty()) continue;
        boxes[i]->setText(t);
    }
}

void Tfrconfig::showCountryPage() {
    ReferenceList list(dm_, ReferenceList::Countries);
    // show() opens the list and sets recordEditMode to F before the grid is attached; an empty
    // list clears the boxes.
    QStringList t = list.show();
    DBGrid1->setDataset(dm_.AQcountry);
    fillBoxes(0, t);
}

void Tfrconfig::showCurrencyPage() {
    ReferenceList list(dm_, ReferenceList::Currencies);
    QStringList t = list.show();
    DBGrid2->setDataset(dm_.AQhbzl);
    // An empty currency list fills the boxes with listAdd's defaults: rate 0, today's date and the
    // operator's name.
    if (t.isEmpty()) {
        listAdd(1);
        // listAdd set T. Back at F, a save on the still-empty list is refused with "请先按添加!" until
        // 添加 is pressed.
        state().recordEditMode = QStringLiteral("F");
    } else {
        fillBoxes(1, t);
    }
}

void Tfrconfig::listLoadCurrent(int page) {
    ReferenceList list(dm_, page == 0 ? ReferenceList::Countries : ReferenceList::Currencies);
    // An empty answer (no current row) leaves the boxes as they are.
    QStringList t = list.currentTexts();
    if (!t.isEmpty()) fillBoxes(page, t);
}

void Tfrconfig::listAdd(int page) {
    // T makes the next 保存 store a new row instead of changing the row that recordKey names.
    state().recordEditMode = QStringLiteral("T");
    if (page == 0) {
        for (QLineEdit* e : listBoxes(0)) e->clear();
        Edit26->setFocus();
    } else {
        eallname->clear();
        Ename->clear();
        Ehbfh->clear();
        Ehbhl->setText(QStringLiteral("0"));
        // The date is written in the order the 0000-00-00 mask takes.
        MaskEdit1->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        Eopname->setText(state().operatorName);
        eallname->setFocus();
    }
}

void Tfrconfig::listSave(int page) {
    ReferenceList list(dm_, page == 0 ? ReferenceList::Countries : ReferenceList::Currencies);
    QStringList texts;
    for (QLineEdit* e : listBoxes(page)) texts << e->text();
    // A date box holding only separators ("--" once the blanks are dropped) is passed as a null
    // text instead of the bare separators. A rate or date that does not convert makes save throw
    // before writing.
    if (page == 1) texts[4] = MaskEdit1->text().remove(QLatin1Char('_')) == QLatin1String("--") ? QString() : MaskEdit1->text();
    // After a save the focus goes to 添加, ready for the next entry; save has already reopened the
    // list on its last row.
    if (list.save(texts)) (page == 0 ? BitBtn2 : BitBtn8)->setFocus();
}

void Tfrconfig::listDelete(int page) {
    ReferenceList list(dm_, page == 0 ? ReferenceList::Countries : ReferenceList::Currencies);
    kit::db::Dataset* ds = page == 0 ? dm_.AQcountry : dm_.AQhbzl;
    // A closed or empty list does nothing; removeCurrent deletes without asking.
    if (!ds->isOpen() || ds->isEmpty()) return;
    QStringList t = list.removeCurrent();
    // When the last country goes, the country boxes are cleared.
    if (!t.isEmpty())
        fillBoxes(page, t);
    else if (page == 0)
        for (QLineEdit* e : listBoxes(0)) e->clear();
}

void Tfrconfig::listMove(int page, int step) {
    ReferenceList list(dm_, page == 0 ? ReferenceList::Countries : ReferenceList::Currencies);
    QStringList t = list.move(step);
    if (!t.isEmpty()) fillBoxes(page, t);
}

void Tfrconfig::closeEvent(QCloseEvent* e) {
    // The grids let go of their datasets before these are closed.
    DBGrid1->setDataset(nullptr);
    DBGrid2->setDataset(nullptr);
    dm_.AQcountry->close();
    dm_.AQhbzl->close();
    dm_.Atconfig->close();
    QWidget::closeEvent(e);
}

} // namespace app::admin
