#pragma once
// The opening-balance lists (TFrbank_b, TFrmaterial_b, TFrproduct_b, TFrprovider_b,
// TFrcustomer_b) and their editors, each built from its member's description. The main menu
// "期初建帐" opens them for the administrator only.
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/ValueEdit.h"
#include "masterdata/materials/WarehouseBox.h"
#include "masterdata/opening/OpeningBooks.h"

class QMenu;
class QAction;

namespace masterdata::opening {

class OpeningList : public MasterList {
    Q_OBJECT
public:
    OpeningList(app::Tfrdm& dm, Member member, QWidget* parent = nullptr);

    const OpeningMember& description() const { return m_; }
    OpeningBook& book() { return book_; }

    WarehouseBox* ComboBox2 = nullptr;   // materials: the warehouse in place of the find text
    QMenu* PopupMenu1 = nullptr;      // materials: "刷新", "显示选择材料"
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;

    // The editor on the current row (nullptr on an empty list), not yet shown.
    ValueEdit* makeEditor();
    // The warehouse the material print names: the chosen one while the option is "仓库".
    QString printedWarehouse() const;

    std::optional<SearchStatement> searchStatement() const override;

public slots:
    QWidget* modifyClick() override;   // "修改": the editor, modal
    void printClick();                 // "打印"

    // FormShow: the warehouses of the material list; materials and products find at once.
    void formShow() override;

protected:
    QString searchText() const override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const OpeningMember& m_;
    OpeningBook book_;
};

// Registers the opening lists with the main window's openers (M50 to M54).
void registerOpeningWindows();

} // namespace masterdata::opening
