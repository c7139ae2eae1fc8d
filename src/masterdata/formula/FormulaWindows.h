#pragma once
// The formula editor TFrdirections (role "A"), the read-only formula view TFrfdirections and
// the openers the product and material lists and the order windows call.
#include "masterdata/formula/Formulas.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kit::ui {
class DbGrid;
}

namespace masterdata::formula {

class TFrdirections : public QWidget {
    Q_OBJECT
public:
    // Mode and owner from the state (formulaMode 7 or 8, currentKey); the caller sets them.
    explicit TFrdirections(app::Tfrdm& dm, QWidget* parent = nullptr);
    ~TFrdirections() override;

    FormulaEditor& editor() { return *editor_; }

    // Left half.
    QComboBox* ComboBox1;      // "编号", "名称", "仓库"
    QLineEdit* Edit2;          // search text
    QComboBox* ComboBox2;      // warehouse, in place of Edit2 for "仓库"
    QPushButton* Button1;      // "查找"
    kit::ui::DbGrid* DBGrid2;  // AQmaterial1
    // Between the halves.
    QPushButton* Button2;      // "添加"
    QPushButton* Button3;      // "删除"
    QPushButton* Button4;      // "打印"
    QToolButton* SpeedButton1; // import of the marked materials
    // Right half.
    QLineEdit* Edit12;         // 材料编号
    QLineEdit* Edit1;          // 材料名称
    kit::ui::DbGrid* DBGrid1;  // AQdirections

    // The window a material pick was opened in (mode 7), while it is open.
    QWidget* picker() const { return picker_; }

public slots:
    void Button1Click();
    void ComboBox1Change();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void SpeedButton1Click();
    void Edit12Enter();
    void Edit1Enter();
    // Double click on the formula grid: the material list as a picker (mode 7).
    void DBGrid1DblClick();
    // A click on a cell of the left grid (the "选" column toggles the mark).
    void DBGrid2CellClicked(int column);
    // Enter in the 数量 column: post and add the next row.
    void quantityEntered();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void focusQuantity();
    app::Tfrdm& dm_;
    std::unique_ptr<FormulaEditor> editor_;
    QPointer<QWidget> picker_;
    bool started_ = false;
    bool finished_ = false;
};

class TFrfdirections : public QWidget {
    Q_OBJECT
public:
    // Over AQdirections as the opener prepared it; closing closes it.
    explicit TFrfdirections(app::Tfrdm& dm, QWidget* parent = nullptr);

    QLabel* Label1;            // "产品货号"
    QLabel* Label2;            // "产品名称"
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    kit::ui::DbGrid* DBGrid1;
    QToolButton* ToolButton1;  // "选择" (no action)
    QToolButton* ToolButton2;  // "  返回  "

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    app::Tfrdm& dm_;
};

// The view over the formula of an owner: AQdirections := the formula rows of `table`
// ("directions" or "mdirections") for ownerKey, the two boxes filled, shown modal or
// modeless over opener. Returns the view (already closed and freed when modal).
QWidget* openFormulaView(app::Tfrdm& dm, QWidget* opener, const QString& table, const QString& ownerKey,
                         const QString& code, const QString& name, bool modal, const QString& caption = QString(),
                         const QString& codeLabel = QString(), const QString& nameLabel = QString());

// "产品配方单" of the product list, on Aqproduct's current row: role "A" gets the editor
// (mode 7, modeless over the disabled list), anyone else the view (modal). Nothing on an
// empty list. Returns the editor while it is open.
QWidget* openProductFormula(app::Tfrdm& dm, QWidget* productList);

// "显示和录入配方" / 配方 of the material list, on AQmaterial's current row: refused while
// a product formula is open (formulaMode 7); role "A" gets the editor (mode 8, modal over
// the disabled list), anyone else the view "查半成品配方表". Nothing on an empty list.
void openSemiFormula(app::Tfrdm& dm, QWidget* materialList);

} // namespace masterdata::formula
