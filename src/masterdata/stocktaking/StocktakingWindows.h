#pragma once
// The stocktaking windows: materials (TFrmaterialp "材料配件_盘点" with its count editor
// Tfrmaterialpedit) and finished goods (TFrproductp "产品库存管理" with Tfrproductpedit), each in
// the mode the menu passes in pickerCaller.
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/ValueEdit.h"
#include "masterdata/materials/WarehouseBox.h"
#include "masterdata/stocktaking/Stocktaking.h"

class QAction;
class QGroupBox;
class QMenu;
class QRadioButton;

namespace masterdata::stocktaking {

// The description of the material window in a mode (caption and the columns of the mode).
MasterTable materialCountTable(int mode);
// The count editor of a material: "盘点数量" (quantity_r) and "盘点重量" (weight_r), the
// quantity from weight x pieces per jin.
ValueEditorDef materialCountEditor(int mode);
// The description of the finished-goods window in a mode.
MasterTable productCountTable(int mode);
// The count editor of a product: "盘点库存箱数" (js_f) and "盘点零头量" (msl_f) typed,
// "盘点库存量" (sl_f) = loose pieces + cartons x pieces per carton.
ValueEditorDef productCountEditor();

class TFrmaterialp : public MasterList {
    Q_OBJECT
public:
    TFrmaterialp(app::Tfrdm& dm, int mode, QWidget* parent = nullptr);

    int mode() const { return mode_; }
    MaterialStocktaking& stocktaking() { return count_; }

    WarehouseBox* ComboBox2;   // the warehouse in place of the find text
    QMenu* PopupMenu1;
    QAction *N1, *N2, *N3, *N4, *N5;   // 刷新, 显示选择材料, 选择所有材料, 清空所有选择标记, 打印空白盘点表

    ValueEdit* makeEditor();
    std::optional<SearchStatement> searchStatement() const override;
    QString printedWarehouse() const;

public slots:
    QWidget* modifyClick() override;   // "修改": the count editor, modal
    void printClick();                 // "打印"
    void blankSheetClick();            // "打印空白盘点表"

    // FormShow: the warehouses, then the find.
    void formShow() override;

protected:
    QString searchText() const override;
    void closeEvent(QCloseEvent* e) override;

private:
    int mode_;
    MaterialStocktaking count_;
};

class TFrproductp : public MasterList {
    Q_OBJECT
public:
    // countButton: "盘点录入" shown ("成品盘点录入"); updateOnShow: the window serves
    // "更新成品库存量" (the ticked products, the question, the update).
    TFrproductp(app::Tfrdm& dm, int mode, bool countButton, bool updateOnShow = false, QWidget* parent = nullptr);

    int mode() const { return mode_; }
    ProductStocktaking& stocktaking() { return count_; }
    const ProductRights& rights() const { return rights_; }

    QGroupBox* RadioGroup1;     // "查找方式"
    QRadioButton* exactButton;  // "精确"
    QRadioButton* fuzzyButton;  // "模糊"
    QMenu* PopupMenu1;
    QAction *N1, *N2, *N3;      // 清除选择标记, 选择所有商品, 显示所选商品

    ValueEdit* makeEditor();
    std::optional<SearchStatement> searchStatement() const override;

public slots:
    void findClick();        // the find with the record count in the status bar
    void countClick();       // "盘点录入": the count editor, modal
    void printClick();       // "打印"

public:
    // FormShow: the operator's rights, the find, and for "更新成品库存量" the update.
    void formShow() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void showCount();
    int mode_;
    bool updateOnShow_;
    ProductStocktaking count_;
    ProductRights rights_;
};

// Registers the stocktaking windows and the material stock update (M41 to M48).
void registerStocktakingWindows();

} // namespace masterdata::stocktaking
