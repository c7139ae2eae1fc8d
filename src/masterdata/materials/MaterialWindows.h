#pragma once
// The material list "材料配件库" (TFrmaterial) and the material edit window "材料录入修改"
// (Tfrmaterialedit).
#include "masterdata/frame/MasterEdit.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/PictureBox.h"
#include "masterdata/materials/MaterialEditor.h"
#include "masterdata/materials/Materials.h"
#include "masterdata/materials/WarehouseBox.h"

#include <QImage>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;

namespace masterdata {

class TFrmaterial;

// Commands of the material list that other windows of the master data provide (stock reports,
// formulas, supplier prices, products using a material). An unset command does nothing.
struct MaterialListCommands {
    std::function<void(TFrmaterial&)> monthReport;      // 月结表
    std::function<void(TFrmaterial&)> yearReport;       // 年结表
    std::function<void(TFrmaterial&)> markedReport;     // 打印
    std::function<void(TFrmaterial&)> dayReport;        // 日结表
    std::function<void(TFrmaterial&)> formula;          // 配方 / 显示和录入配方 (semi-finished formula)
    std::function<void(TFrmaterial&)> productsUsing;    // 用到该材料的产品
    std::function<void(TFrmaterial&)> supplierPrices;   // 供应商-商品表
};
MaterialListCommands& materialListCommands();

class TFrmaterial : public MasterList {
    Q_OBJECT
public:
    explicit TFrmaterial(app::Tfrdm& dm, QWidget* parent = nullptr);

    Materials& materials() { return mats_; }

    WarehouseBox* ComboBox2;   // warehouse box in place of the search box for "仓库"
    QMenu* PopupMenu1;
    QAction *N1, *N2, *N3, *N4, *N10, *N7, *N5, *N8, *N6, *N9, *N11;

    // FormShow: switches, data rights, warehouses, the first search.
    void formShow() override;

    // Opens the list as a picker for a caller window (material documents, product formula editor).
    static TFrmaterial* openPicker(app::Tfrdm& dm, QWidget* caller, int code);

public slots:
    QWidget* addClick() override;      // "  添加  "
    QWidget* modifyClick() override;   // "修改"
    void deleteClick() override;       // "删除"
    void formulaClick();      // "配方" / "显示和录入配方"
    void optionChanged();     // ComboBox1 changed
    void rowClicked() override;   // ToolButton12: "有配方" / "无配方"
    void importClick();       // "将选择导入配方库"

protected:
    QWidget* createEditor() override;
    bool writePick(int code) override;
    bool resetsCallerOnPick() const override { return true; }
    QString searchText() const override;

private:
    bool refusedForFormula() const;
    Materials mats_;
};

class Tfrmaterialedit : public MasterEdit {
    Q_OBJECT
public:
    Tfrmaterialedit(app::Tfrdm& dm, TFrmaterial* list, QWidget* parent = nullptr);

    QLineEdit* Edit1;       // 材料编号
    QComboBox* ComboBox1;   // 所在仓号
    QLineEdit* Edit2;       // 材料名称
    QComboBox* ComboBox3;   // 计量单位
    QComboBox* ComboBox2;   // 规格型号
    QLineEdit* Edit6;       // 数量
    QLineEdit* Edit5;       // 重量
    QLineEdit* Edit4;       // 数量/斤
    QComboBox* ComboBox4;   // 颜色
    QLineEdit* Edit3;       // 单价
    QLineEdit* Edit8;       // 正常存量
    QLineEdit* Edit9;       // 数量/模
    QLineEdit* Edit10;      // 模/斤
    QLineEdit* Edit7;       // 备注
    PictureBox* Image1;
    QCheckBox* CBox1;       // 图片自适应大小
    QCheckBox* CheckBox2;   // 新增时复制上一记录内容
    QPushButton* Button3;   // 选择图片

    MaterialForm form() const;
    void setForm(const MaterialForm& f);
    MaterialEditor& editor() { return editor_; }
    // The picture chosen for the record shown (empty: none).
    QString chosenPicture() const { return Image1->chosen(); }
    // Takes a picture file as "选择图片" does after the dialog.
    bool choosePicture(const QString& file);

public slots:
    void showRecord() override;
    void saveClick() override;
    void newClick() override;
    void pictureClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void leave(QObject* box);
    void fillCombos();
    app::Tfrdm& dm_;
    MaterialEditor editor_;
    QString colourShown_;   // the colour the name carries as its suffix
    QList<QWidget*> order_;
    BoxBindings<MaterialForm> boxes_;
};

// Registers the material windows with the main window's openers.
void registerMaterialWindows();

} // namespace masterdata
