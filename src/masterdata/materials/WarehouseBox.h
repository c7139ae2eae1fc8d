#pragma once
// The warehouse box of the material lists: while the find option is "仓库" it stands in place of
// the find text and the find takes the warehouse chosen in it; any other option hides it again
// (emptied) and shows the find text.
#include <QComboBox>

namespace masterdata {

class MasterList;

class WarehouseBox : public QComboBox {
    Q_OBJECT
public:
    // Added to the list's search row (object name "ComboBox2"); follows the list's option box.
    explicit WarehouseBox(MasterList* list);

    // Fills the box with the warehouses' names, none chosen.
    void fill(const QStringList& names);
    // Whether the option is "仓库".
    bool chosen() const;
    // The find text: the chosen warehouse (trimmed) under "仓库", else the list's find text.
    QString findText() const;
    // The warehouse a print names: the chosen one under "仓库", else empty.
    QString printed() const;
    // Shows the box or the find text as the option says.
    void follow();

private:
    MasterList* list_;
};

} // namespace masterdata
