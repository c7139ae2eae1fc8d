#pragma once
// Opening balances: the opening value of every cash/bank account, material, product, supplier
// and customer, entered by the administrator in one list per kind with a small editor that
// steps through the list. The five members are one family: a description per member says its
// table, columns, find options, editor boxes and print; the code below needs no widget.
//
// Opening values do not change the running values: the system initialisation copies them
// (balance := rest, product sl := rest, material quantity := rest). The material editor
// therefore writes the opening quantity into rest too, next to quantity_b and weight_b.
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/ValueEdit.h"

#include <QHash>
#include <QString>
#include <optional>

namespace kit::db {
class Dataset;
}
namespace app {
class Tfrdm;
}

namespace masterdata::opening {

enum class Member { Bank, Material, Product, Supplier, Customer };

struct OpeningMember {
    Member member;
    QString menuItem;              // "M50"
    MasterTable list;              // table, dataset, class, caption, columns, find options and order
    ValueEditorDef editor;
    QString findCaption = QStringLiteral("查找");
    QString exitCaption = QStringLiteral("  退出  ");
    // With an option box that can be emptied (list.optionEditable), the grid's current column
    // then chooses the find (grid column -> option, matched by LIKE); other columns find nothing.
    QHash<int, SearchOption> columnFinds;
    bool findOnShow = false;       // materials and products find when they open
    bool removesKeyless = false;   // Up/Down in the grid deletes a row without key
};

const OpeningMember& member(Member m);
const QList<Member>& members();

// The statement of a find: the option box's text (empty: the grid column decides), the find
// text (for "仓库": the warehouse box's), and the grid's current column. nullopt: no find.
std::optional<SearchStatement> findStatement(const OpeningMember& m, const QString& option, const QString& text,
                                             int gridColumn);

class OpeningBook {
public:
    OpeningBook(app::Tfrdm& dm, const OpeningMember& m);

    const OpeningMember& description() const { return m_; }
    kit::db::Dataset& list() const;

    // Replaces the list's query by the find and reopens it; false when no find applies.
    bool find(const QString& option, const QString& text, int gridColumn);

    // Up or Down in the grid on a row whose intno is null or empty: that row is deleted
    // (customers, suppliers, accounts, products). True when a row went.
    bool removeKeylessRow();

    // The material list's "刷新" (weight := quantity / quantityp, every material listed) and
    // "显示选择材料" (the current row posted, the ticked materials listed).
    void refreshWeights();
    void showMarked();

    // Closing the list: a row still in edit is posted (customers, suppliers, accounts), the
    // dataset closed; the material list also sets pickerCaller 0.
    void closeList();

private:
    app::Tfrdm& dm_;
    const OpeningMember& m_;
};

} // namespace masterdata::opening
