#pragma once
// The product list "产品资料" (TFrproduct) and the product edit window "产品录入修改"
// (Tfrproductedit).
#include "masterdata/frame/MasterEdit.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/PictureBox.h"
#include "masterdata/products/ProductEditor.h"
#include "masterdata/products/Products.h"
#include "masterdata/reports/ProductReports.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;

namespace masterdata {

class TFrproduct : public MasterList {
    Q_OBJECT
public:
    explicit TFrproduct(app::Tfrdm& dm, QWidget* parent = nullptr);

    Products& products() { return products_; }

    QMenu* PopupMenu1;
    QAction *N5, *N3, *N2, *N1, *N4;

    // FormShow: the switches, the data rights, the first search (also as a picker).
    void formShow() override;

    // Opens the list as a picker for a document or order window (caller codes 1, 2, 5, 6, 10,
    // 29, 36): Aqproduct opened, the caller kept disabled until the list closes.
    static TFrproduct* openPicker(app::Tfrdm& dm, QWidget* caller, int code);

public slots:
    void deleteClick() override;   // "删除"
    void clearMarksClick();        // "清除标记" / "清空所有选择"
    void markAllClick();           // "选择所有商品"
    void clearAllClick();          // "清空所有资料"
    void formulaClick();           // "产品配方" / "产品配方单"
    // "报价单", "打印报价单(材积)", "月报表", "年报表".
    void printClick(reports::ProductReport kind);
    void rowClicked() override;    // 产品配方: "有配方" / "无配方"

protected:
    QWidget* createEditor() override;
    bool writePick(int code) override;
    bool resetsCallerOnPick() const override { return true; }

private:
    Products products_;
};

class Tfrproductedit : public MasterEdit {
    Q_OBJECT
public:
    Tfrproductedit(app::Tfrdm& dm, TFrproduct* list, QWidget* parent = nullptr);

    QLineEdit* Edit7;       // 货号
    QComboBox* ComboBox2;   // 所在仓库
    QLineEdit* Edit8;       // 品名
    QComboBox* ComboBox1;   // 包装
    QLineEdit* Edit22;      // 产品尺寸
    QLineEdit* Edit10;      // 外箱规格: 长
    QLineEdit* Edit23;      // 宽
    QLineEdit* Edit24;      // 高
    QLineEdit* Edit2;       // 体积 (shown only)
    QLineEdit* Edit4;       // 材积 (shown only)
    QLineEdit* Edit12;      // 内盒
    QLineEdit* Edit11;      // 打数
    QLineEdit* Edit9;       // 只数
    QLineEdit* Edit13;      // 数量/箱 外销
    QLineEdit* Edit1;       // 数量/箱 内销
    QLineEdit* Edit15;      // 毛重
    QLineEdit* Edit16;      // 净重
    QLineEdit* Edit3;       // 成本价
    QLineEdit* Edit17;      // 外销价
    QLineEdit* Edit18;      // 内销价
    QLineEdit* Edit6;       // 备注
    QLineEdit* Edit14;      // 数量/件 (hidden)
    PictureBox* Image1;
    QCheckBox* CBox1;       // 图片自适应大小
    QCheckBox* CheckBox2;   // 新增时复制上一记录内容
    QPushButton* Button3;   // 选择图片

    ProductForm form() const;
    void setForm(const ProductForm& f);
    ProductEditor& editor() { return editor_; }

public slots:
    void showRecord() override;
    void saveClick() override;
    void newClick() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void leave(QObject* box);
    app::Tfrdm& dm_;
    ProductEditor editor_;
    BoxBindings<ProductForm> boxes_;
};

// Registers the product list with the main window's openers.
void registerProductWindows();

} // namespace masterdata
