#pragma once
// The supplier price window TFrpvmaterial ("供应商-商品表") and the material use window
// Tfrmaterprod ("材料产品表"), both modal over the material list.
#include "masterdata/pricing/SupplierPrices.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTableView;
class QStandardItemModel;

namespace kit::ui {
class DbGrid;
class DbEdit;
} // namespace kit::ui

namespace masterdata::pricing {

class TFrpvmaterial : public QWidget {
    Q_OBJECT
public:
    // Over AQpvmaterial as openPrices left it; materialList closes too after a written pick.
    TFrpvmaterial(app::Tfrdm& dm, QWidget* materialList, QWidget* parent = nullptr);

    kit::ui::DbEdit* DBEdit1;   // 商品编号 (AQmaterial.id)
    kit::ui::DbEdit* DBEdit2;   // 商品名称 (AQmaterial.name)
    kit::ui::DbGrid* DBGrid1;   // AQpvmaterial

public slots:
    void DBGrid1DblClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    app::Tfrdm& dm_;
    QPointer<QWidget> list_;
};

class Tfrmaterprod : public QWidget {
    Q_OBJECT
public:
    Tfrmaterprod(const QList<MaterialUse>& uses, QWidget* parent = nullptr);
    QTableView* DBGrid1;
    QStandardItemModel* result() const { return model_; }

private:
    QStandardItemModel* model_;
};

// "供应商-商品表" of the material list: opens the price rows and shows the window modal.
void openSupplierPrices(app::Tfrdm& dm, QWidget* materialList);
// "用到该材料的产品" of the material list: the rights check, then the result modal.
void openMaterialUses(app::Tfrdm& dm, QWidget* materialList);

} // namespace masterdata::pricing
