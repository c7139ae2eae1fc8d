/*
 * Shows two windows that open modal over the material list. TFrpvmaterial shows the current
 * material's id and name from AQmaterial above a read-only grid on AQpvmaterial; a double click
 * hands the choice to pickSupplierPrice and then closes this window, and the material list too
 * when the result asks for it. Closing TFrpvmaterial always closes AQpvmaterial. Tfrmaterprod
 * copies MaterialUse rows into a read-only two-column model. Each open function prepares its data,
 * with openPrices or materialUses, before showing its window.
 */
#include "masterdata/pricing/PricingWindows.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace masterdata::pricing {

namespace {
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
} // namespace

TFrpvmaterial::TFrpvmaterial(app::Tfrdm& dm, QWidget* materialList, QWidget* parent)
    : QWidget(parent, Qt::Window), dm_(dm), list_(materialList) {
    setObjectName(QStringLiteral("TFrpvmaterial"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("供应商-商品表"));
    resize(680, 420);
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    DBEdit1 = new kit::ui::DbEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(dm.AQmaterial, QStringLiteral("id"));
    DBEdit1->setReadOnly(true);
    DBEdit2 = new kit::ui::DbEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataSource(dm.AQmaterial, QStringLiteral("name"));
    DBEdit2->setReadOnly(true);
    auto* l1 = new QLabel(u("商品编号"), this);
    l1->setBuddy(DBEdit1);
    auto* l2 = new QLabel(u("商品名称"), this);
    l2->setBuddy(DBEdit2);
    head->addWidget(l1);
    head->addWidget(DBEdit1);
    head->addWidget(l2);
    head->addWidget(DBEdit2, 1);
    root->addLayout(head);
    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(u("双击表,可选择商品资料"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataset(dm.AQpvmaterial);
    DBGrid1->setColumns({{QStringLiteral("pvintno"), u("供应商号"), 10},
                         {QStringLiteral("pvname"), u("供应商名"), 24},
                         {QStringLiteral("price"), u("单价"), 8},
                         {QStringLiteral("quantity"), u("库存数量"), 8},
                         {QStringLiteral("quantityp"), u("数量/斤"), 8},
                         {QStringLiteral("weight"), u("重量"), 8}});
    root->addWidget(DBGrid1, 1);
    connect(DBGrid1, &kit::ui::DbGrid::gridDoubleClicked, this, &TFrpvmaterial::DBGrid1DblClick);
}

void TFrpvmaterial::DBGrid1DblClick() {
    // A Nothing result leaves the window open; the list pointer is copied to a local before
    // close(), because the window is marked WA_DeleteOnClose.
    kit::guarded([this] {
        PricePick r = pickSupplierPrice(dm_);
        if (r == PricePick::Nothing) return;
        QPointer<QWidget> list = list_;
        close();
        if (r == PricePick::CloseWindowAndList && list) list->close();
    });
}

void TFrpvmaterial::closeEvent(QCloseEvent* e) {
    // AQpvmaterial is closed on every close, whether it follows a pick or the user.
    dm_.AQpvmaterial->close();
    QWidget::closeEvent(e);
}

Tfrmaterprod::Tfrmaterprod(const QList<MaterialUse>& uses, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Tfrmaterprod"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("材料产品表"));
    resize(480, 400);
    // The rows are copied once into a model owned by the window, which result() exposes.
    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels({u("货号"), u("品名")});
    for (const MaterialUse& m : uses) {
        auto* a = new QStandardItem(m.sphh);
        auto* b = new QStandardItem(m.spmc);
        a->setEditable(false);
        b->setEditable(false);
        model_->appendRow({a, b});
    }
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(u("双击明细表的某行,可选择商品资料"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setModel(model_);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(DBGrid1);
}

void openSupplierPrices(app::Tfrdm& dm, QWidget* materialList) {
    // openPrices runs first, so the grid opens on rows it has prepared; the material list's
    // top-level window is the list that may close after a pick.
    openPrices(dm);
    auto* w = new TFrpvmaterial(dm, materialList ? materialList->window() : nullptr);
    kit::ui::openModal(materialList, w);
}

void openMaterialUses(app::Tfrdm& dm, QWidget* materialList) {
    std::optional<QList<MaterialUse>> uses = materialUses(dm);
    // When materialUses returns no result, no window is shown.
    if (!uses) return;
    kit::ui::openModal(materialList, new Tfrmaterprod(*uses));
}

} // namespace masterdata::pricing
