/*
 * Builds the material and finished-goods stocktaking windows from table descriptions and registers
 * how the menu opens them. The menu leaves the mode in pickerCaller. The openers read it, let
 * MaterialStocktaking or ProductStocktaking prepare that mode's figures, and then build the
 * window, which hides grid columns by the same mode and prints through StocktakingPrints. The
 * count editors write the counted columns (quantity_r, weight_r; js_f, msl_f, sl_f) into the
 * current list row. Closing the material window resets pickerCaller to 0; an accepted close of the
 * product window also closes AQtotallist and reconnects.
 */
#include "masterdata/stocktaking/StocktakingWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "masterdata/materials/Materials.h"
#include "masterdata/opening/MaterialValues.h"
#include "masterdata/stocktaking/StocktakingPrints.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace masterdata::stocktaking {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

kit::ui::GridColumn col(const char* field, const char* caption) { return listColumn(field, caption); }

} // namespace

// ---------------------------------------------------------------- descriptions

MasterTable materialCountTable(int mode) {
    // Profit and loss and stock value have their own captions. Count and any other mode share
    // 材料配件_盘点.
    MasterTable t = listTable("material", "AQmaterial", "TFrmaterialp",
                              mode == kMaterialProfitLoss   ? S("材料资料盘点损益表")
                              : mode == kMaterialStockValue ? S("库存资产表")
                                                            : S("材料配件_盘点"));
    t.statusText = S("右击表格可显示相关功能,因记录数太多,请每次选择500个以内进行盘点。");
    t.markColumn = 0;
    t.markStamp = QStringLiteral("stime");
    t.searchOptions = opening::materialFindOptions();
    t.defaultOption = S("编号");
    t.orderBy = QStringLiteral("namekey,id");
    // Column 0 is the mark, followed by storename at index 1 up to deduck at 11. The last column,
    // index 12, is amount_s in stock value and deduck_w otherwise, and the constructor hides 10 to
    // 12 by these indexes.
    t.columns = {markGridColumn(),
                 col("storename", "仓库"),
                 col("id", "编号"),
                 col("name", "名称"),
                 col("unit", "计量单位"),
                 col("quantityp", "数量/斤"),
                 col("quantity", "库存数量"),
                 col("quantity_r", "盘点数量"),
                 col("weight", "库存重量"),
                 col("weight_r", "盘点重量"),
                 col("price", "单价"),
                 col("deduck", "盈亏数"),
                 mode == kMaterialStockValue ? col("amount_s", "库存金额") : col("deduck_w", "盈亏重量")};
    return t;
}

ValueEditorDef materialCountEditor(int mode) {
    // Count mode gets the caption 材料资料盘点数 and every other mode 修改材料盘点. Both edit only quantity_r
    // and weight_r.
    return opening::materialValueEditor(QStringLiteral("Tfrmaterialpedit"),
                                        mode == kMaterialCount ? S("材料资料盘点数") : S("修改材料盘点"),
                                        {S("盘点数量"), QStringLiteral("quantity_r"), QString()},
                                        {S("盘点重量"), QStringLiteral("weight_r"), QString()});
}

MasterTable productCountTable(int mode) {
    MasterTable t = listTable("product", "Aqproduct", "TFrproductp", mode == kProductStockValue ? S("库存资产表") : S("产品库存管理"));
    t.gridHint = QString();
    t.markColumn = 0;
    t.wheelStepsRows = true;
    // 库存非零 adds the fixed condition sl<>0.0 whatever is typed. The other two match their field
    // from its beginning.
    t.searchOptions = {{S("货号"), QStringLiteral("sphh"), Match::Prefix, {}, {}},
                       {S("产品名称"), QStringLiteral("spmc"), Match::Prefix, {}, {}},
                       {S("库存非零"), QStringLiteral("sl"), Match::Prefix, QStringLiteral("sl<>0.0 "), {}}};
    t.defaultOption = S("货号");
    t.orderBy = QStringLiteral("sphh");
    // Index 11 is dj_j, and 12 is amount_s in stock value or deduck otherwise. The constructor and
    // formShow hide them by these indexes.
    t.columns = {markGridColumn(),
                 col("sphh", "货号"),
                 col("spmc", "品名"),
                 col("spbzxh", "包装方式"),
                 col("sl_s", "数量/箱(内)"),
                 col("js", "箱数"),
                 col("js_f", "盘点箱数"),
                 col("msl", "零头数量"),
                 col("msl_f", "盘点零头数量"),
                 col("sl", "库存数量"),
                 col("sl_f", "盘点数量"),
                 col("dj_j", "成本价"),
                 mode == kProductStockValue ? col("amount_s", "库存金额") : col("deduck", "盈亏数量")};
    return t;
}

ValueEditorDef productCountEditor() {
    ValueEditorDef d;
    d.windowClass = QStringLiteral("Tfrproductpedit");
    d.caption = S("录入实际库存量");
    auto box = [](const char* name, const char* label, const char* column, bool editable) {
        ValueBox b{QString::fromLatin1(name), S(label), QString::fromLatin1(column), editable, BoxKeys::DigitsDot, 0};
        // Only typed boxes are saved by default, so sphh, spmc and sl_s are shown but never
        // written back.
        b.saved = editable;
        return b;
    };
    ValueBox total = box("Edit4", "盘点库存量", "sl_f", false);
    total.note = S("(箱数*数量/箱+零头量)");
    // The total is read-only but saved, so the computed sl_f reaches the row. computeDifferences
    // then takes deduck as sl_f - sl.
    total.saved = true;
    d.boxes = {box("Edit2", "货  号", "sphh", false), box("Edit3", "产品名称", "spmc", false),
               box("Edit6", "盘点库存箱数", "js_f", true), box("Edit1", "数量/箱", "sl_s", false),
               box("Edit5", "盘点零头量", "msl_f", true), total};
    d.boxes[0].decimals = d.boxes[1].decimals = -1;
    d.enterOrder = {QStringLiteral("Edit6"), QStringLiteral("Edit5")};
    d.focusBox = QStringLiteral("Edit6");
    // Leaving a box hands the carton (Edit6), per-carton (Edit1), loose (Edit5) and total (Edit4)
    // boxes to piecesFromCartons. The note on Edit4 states the rule, for example 3 cartons x 24 +
    // 5 loose = 77.
    d.onLeave = [](ValueTexts& t, const QString& box) {
        piecesFromCartons(t, box, QStringLiteral("Edit6"), QStringLiteral("Edit1"), QStringLiteral("Edit5"),
                          QStringLiteral("Edit4"));
    };
    return d;
}

// ---------------------------------------------------------------- materials

TFrmaterialp::TFrmaterialp(app::Tfrdm& dm, int mode, QWidget* parent)
    : MasterList(dm, materialCountTable(mode), parent), mode_(mode), count_(dm) {
    addTool(QStringLiteral("ToolButton1"), S("修改"), [this] { modifyClick(); });
    addTool(QStringLiteral("ToolButton6"), S("  查找  "), [this] { search(); });
    addTool(QStringLiteral("ToolButton5"), S("打印"), [this] { printClick(); });
    addTool(QStringLiteral("ToolButton15"), S("  退出  "), [this] { close(); });
    ComboBox1->setToolTip(S("选项"));
    Edit1->setToolTip(S("选项为空,输入内容模糊查找"));
    // Count mode shows no price, no deduck and no last column. Profit and loss shows deduck and
    // deduck_w, and stock value shows price and amount_s. For example, mode 23 hides 10 and shows
    // 11 and 12.
    DBGrid1->setColumnHidden(10, mode != kMaterialStockValue);
    DBGrid1->setColumnHidden(11, mode != kMaterialProfitLoss);
    DBGrid1->setColumnHidden(12, mode == kMaterialCount);

    // The warehouse box supplies the find text, because searchText reads ComboBox2 and not Edit1.
    ComboBox2 = new WarehouseBox(this);

    PopupMenu1 = popupMenu();
    N1 = addMenuItem("N1", S("刷新"), [this] { Materials(this->dm()).refreshWeights(); });
    N2 = addMenuItem("N2", S("显示选择材料"), [this] {
        // A mark just ticked in the grid is posted first, so showMarked reads it with the others.
        if (dataset()->isOpen() && dataset()->isEditing()) dataset()->post();
        Materials(this->dm()).showMarked();
    });
    N3 = addMenuItem("N3", S("选择所有材料"), [this] { Materials(this->dm()).markAll(); });
    N4 = addMenuItem("N4", S("清空所有选择标记"), [this] {
        Materials(this->dm()).clearMarks();
        // The find runs again so the list is reread without marks.
        search();
    });
    N5 = addMenuItem("N5", S("打印空白盘点表"), [this] { blankSheetClick(); });
}

std::optional<SearchStatement> TFrmaterialp::searchStatement() const {
    return MaterialStocktaking::statement(ComboBox1->currentText(), searchText());
}

QString TFrmaterialp::searchText() const { return ComboBox2->findText(); }

QString TFrmaterialp::printedWarehouse() const { return ComboBox2->printed(); }

void TFrmaterialp::formShow() {
    // The warehouses are filled before the find because the find text comes from ComboBox2.
    ComboBox2->fill(Materials(dm()).storeNames());
    search();
}

ValueEdit* TFrmaterialp::makeEditor() {
    kit::db::Dataset* ds = dataset();
    // There is no editor for a closed or empty list, and modifyClick then opens nothing and
    // returns nullptr.
    if (!ds->isOpen() || ds->isEmpty()) return nullptr;
    return new ValueEdit(materialCountEditor(mode_), ds, this);
}

QWidget* TFrmaterialp::modifyClick() {
    ValueEdit* e = makeEditor();
    if (e) kit::ui::openModal(this, e);
    return e;
}

void TFrmaterialp::printClick() { runMaterialPrint(dm(), mode_, printedWarehouse(), this); }

void TFrmaterialp::blankSheetClick() { runBlankMaterialSheet(dm(), this); }

void TFrmaterialp::closeEvent(QCloseEvent* e) {
    // Reset before the base close runs, whether or not that close is accepted.
    app::state().pickerCaller = 0;
    MasterList::closeEvent(e);
}

// ---------------------------------------------------------------- finished goods

TFrproductp::TFrproductp(app::Tfrdm& dm, int mode, bool countButton, bool updateOnShow, QWidget* parent)
    : MasterList(dm, productCountTable(mode), parent), mode_(mode), updateOnShow_(updateOnShow), count_(dm) {
    addTool(QStringLiteral("ToolButton6"), S("   查找   "), [this] { findClick(); });
    addTool(QStringLiteral("ToolButton7"), S("打印"), [this] { printClick(); });
    addTool(QStringLiteral("ToolButton2"), S("盘点录入"), [this] { countClick(); });
    addTool(QStringLiteral("ToolButton15"), S("退出"), [this] { close(); });
    // The count button is shown only for the M45 count-entry window.
    setToolVisible(QStringLiteral("ToolButton2"), countButton);
    ComboBox1->setToolTip(S("选项"));
    Edit1->setToolTip(S("选项为空,输入内容模糊查找"));

    RadioGroup1 = new QGroupBox(S("查找方式"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radios = new QHBoxLayout(RadioGroup1);
    exactButton = new QRadioButton(S("精确"), RadioGroup1);
    fuzzyButton = new QRadioButton(S("模糊"), RadioGroup1);
    exactButton->setChecked(true);
    radios->addWidget(exactButton);
    radios->addWidget(fuzzyButton);
    // The match choice sits second in the search row and starts on exact.
    searchRow()->insertWidget(1, RadioGroup1);

    DBGrid1->setColumnHidden(11, mode != kProductStockValue);
    DBGrid1->setColumnHidden(12, mode == kProductCount);
    // The current cell stands out.
    DBGrid1->setStyleSheet(QStringLiteral("QTableView::item:focus { background-color: fuchsia; }"));

    PopupMenu1 = popupMenu();
    N1 = addMenuItem("N1", S("清除选择标记"), [this] { count_.clearMarks(); });
    N2 = addMenuItem("N2", S("选择所有商品"), [this] { count_.markAll(); });
    N3 = addMenuItem("N3", S("显示所选商品"), [this] { count_.showMarked(); });
    // Every text change reruns the find, so the list follows the typing.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { run([this] { findClick(); }); });
    // Every reopening of the list refreshes the record count, whether by a find or by clearMarks
    // or markAll rereading it.
    connect(dataset(), &kit::db::Dataset::opened, this, [this] { showCount(); });
}

std::optional<SearchStatement> TFrproductp::searchStatement() const {
    return ProductStocktaking::statement(ComboBox1->currentText(), Edit1->text(), exactButton->isChecked());
}

void TFrproductp::showCount() {
    kit::db::Dataset* ds = dataset();
    StatusBar1->setText(S("产品记录数:") + QString::number(ds->isOpen() ? ds->recordCount() : 0));
}

void TFrproductp::findClick() {
    search();
    showCount();
}

void TFrproductp::formShow() {
    // Rights are read once per show, and countClick and printClick use this copy.
    rights_ = count_.rights();
    if (!rights_.countEntry) tool(QStringLiteral("ToolButton2"))->setEnabled(false);
    if (!rights_.costVisible) {
        // Without the cost right, columns 11 and 12 are hidden in every mode, including the deduck
        // of profit and loss.
        DBGrid1->setColumnHidden(11, true);
        DBGrid1->setColumnHidden(12, true);
    }
    findClick();
    if (updateOnShow_) {
        // Cleared first, so a later show of the same window does not run the update again.
        updateOnShow_ = false;
        // The ticked products are listed before the question, so the update's rows are on screen
        // when it is asked.
        count_.showTicked();
        count_.updateStock();
    }
}

ValueEdit* TFrproductp::makeEditor() {
    kit::db::Dataset* ds = dataset();
    if (!ds->isOpen() || ds->isEmpty()) return nullptr;
    return new ValueEdit(productCountEditor(), ds, this);
}

void TFrproductp::countClick() {
    // Guarded by the right even when the slot is reached without the button.
    if (!rights_.countEntry) return;
    if (ValueEdit* e = makeEditor()) kit::ui::openModal(this, e);
}

void TFrproductp::printClick() { runProductPrint(dm(), mode_, rights_.costVisible, this); }

void TFrproductp::closeEvent(QCloseEvent* e) {
    MasterList::closeEvent(e);
    // A refused close keeps the window open, with its mode and totals.
    if (!e->isAccepted()) return;
    app::state().pickerCaller = 0;
    run([this] {
        // AQtotallist is closed and the connection renewed only after the window really closes.
        dm().AQtotallist->close();
        dm().reconnect();
    });
}

// ---------------------------------------------------------------- openers

void registerStocktakingWindows() {
    app::OpenerRegistry::addWindow(QStringLiteral("TFrmaterialp"), [](QWidget* owner) -> QWidget* {
        app::Tfrdm& dm = app::requireFrdm();
        // The mode is whatever the menu left in pickerCaller. prepare works out that mode's
        // figures before the window lists them.
        const int mode = app::state().pickerCaller;
        MaterialStocktaking(dm).prepare(mode);
        auto* w = new TFrmaterialp(dm, mode);
        w->setOpener(owner);
        return w;
    });
    app::OpenerRegistry::addCommand(QStringLiteral("M43"), [](QWidget*) {
        // M43 updates the material stock with no window; updateStock shows its own refusal and
        // question.
        MaterialStocktaking(app::requireFrdm()).updateStock();
    });
    app::OpenerRegistry::addWindow(QStringLiteral("TFrproductp"), [](QWidget* owner) -> QWidget* {
        app::Tfrdm& dm = app::requireFrdm();
        const int mode = app::state().pickerCaller;
        ProductStocktaking(dm).prepare(mode);
        // Windows opened through the mode menu items get no count button.
        auto* w = new TFrproductp(dm, mode, false);
        w->setOpener(owner);
        return w;
    });
    app::OpenerRegistry::addItemWindow(QStringLiteral("M45"), [](QWidget* owner) -> QWidget* {
        // M45 always opens in count mode, with the count button and without prepare.
        auto* w = new TFrproductp(app::requireFrdm(), kProductCount, true);
        w->setOpener(owner);
        return w;
    });
    // M47 has a gate, first the operator password and then the administrator check, registered
    // before its window.
    app::OpenerRegistry::addGate(QStringLiteral("M47"), [] { return ProductStocktaking(app::requireFrdm()).passUpdateGates(); });
    app::OpenerRegistry::addItemWindow(QStringLiteral("M47"), [](QWidget* owner) -> QWidget* {
        // The M47 window runs in count mode without the count button and performs the update in
        // formShow.
        auto* w = new TFrproductp(app::requireFrdm(), kProductCount, false, true);
        w->setOpener(owner);
        return w;
    });
}

} // namespace masterdata::stocktaking
