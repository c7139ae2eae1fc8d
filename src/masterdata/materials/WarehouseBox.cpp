/*
 * A combo box added to a MasterList's search row that takes the place of the find text edit while
 * the option box ComboBox1 reads "仓库". It shows the warehouse names loaded by fill. findText and
 * printed read either this box or the edit, by the same option check.
 */
#include "masterdata/materials/WarehouseBox.h"

#include "masterdata/frame/MasterList.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace masterdata {

WarehouseBox::WarehouseBox(MasterList* list) : QComboBox(list), list_(list) {
    setObjectName(QStringLiteral("ComboBox2"));
    setAccessibleName(QStringLiteral("仓库"));
    setMinimumWidth(120);
    // It starts hidden and only follow shows it, which runs when the option text changes.
    hide();
    list->searchRow()->addWidget(this);
    connect(list->ComboBox1, &QComboBox::currentTextChanged, this, &WarehouseBox::follow);
}

void WarehouseBox::fill(const QStringList& names) {
    clear();
    addItems(names);
    setCurrentIndex(-1);
}

bool WarehouseBox::chosen() const { return list_->ComboBox1->currentText() == QStringLiteral("仓库"); }

QString WarehouseBox::findText() const { return chosen() ? currentText().trimmed() : list_->Edit1->text(); }

QString WarehouseBox::printed() const { return chosen() ? currentText().trimmed() : QString(); }

void WarehouseBox::follow() {
    const bool store = chosen();
    list_->Edit1->setVisible(!store);
    setVisible(store);
    if (!store) {
        // Clearing both the index and the edit text means switching back to "仓库" later starts with
        // no warehouse chosen.
        setCurrentIndex(-1);
        setEditText(QString());
    }
}

} // namespace masterdata
