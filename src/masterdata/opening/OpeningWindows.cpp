/*
 * Builds the opening-balance list window for one member from that member's description, with the
 * work done through its OpeningBook. Finds pass the option box text, the find text and the grid
 * column to findStatement. "修改" opens a ValueEdit on the current row, and "打印" hands the chosen
 * warehouse to runOpeningPrint. Closing and the grid's Up/Down keys go through the book, and
 * registerOpeningWindows adds one opener per member.
 */
#include "masterdata/opening/OpeningWindows.h"

#include "app/DataModule.h"
#include "app/Openers.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "masterdata/materials/Materials.h"
#include "masterdata/opening/OpeningPrints.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace masterdata::opening {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
} // namespace

OpeningList::OpeningList(app::Tfrdm& dm, Member member, QWidget* parent)
    : MasterList(dm, opening::member(member).list, parent), m_(opening::member(member)), book_(dm, m_) {
    addTool(QStringLiteral("ToolButton1"), S("修改"), [this] { modifyClick(); });
    addTool(QStringLiteral("ToolButton6"), m_.findCaption, [this] { search(); });
    addTool(QStringLiteral("ToolButton5"), S("打印"), [this] { printClick(); });
    addTool(QStringLiteral("ToolButton15"), m_.exitCaption, [this] { close(); });
    ComboBox1->setToolTip(S("选项"));
    Edit1->setToolTip(S("选项为空,输入内容模糊查找"));
    if (m_.member == Member::Material) {
        // Only the material list gets the warehouse box and popup menu. Everywhere else ComboBox2
        // stays null, which searchText and printedWarehouse test.
        ComboBox2 = new WarehouseBox(this);
        PopupMenu1 = popupMenu();
        N1 = addMenuItem("N1", S("刷新"), [this] { book_.refreshWeights(); });
        N2 = addMenuItem("N2", S("显示选择材料"), [this] { book_.showMarked(); });
    }
}

std::optional<SearchStatement> OpeningList::searchStatement() const {
    return findStatement(m_, ComboBox1->currentText(), searchText(), DBGrid1->currentIndex().column());
}

// For materials the warehouse box supplies the find text in place of Edit1.
QString OpeningList::searchText() const { return ComboBox2 ? ComboBox2->findText() : Edit1->text(); }

QString OpeningList::printedWarehouse() const { return ComboBox2 ? ComboBox2->printed() : QString(); }

void OpeningList::formShow() {
    // The warehouses are filled before the find on show, so a material find at opening already
    // sees the box's entries.
    if (ComboBox2) ComboBox2->fill(Materials(dm()).storeNames());
    if (m_.findOnShow) search();
}

ValueEdit* OpeningList::makeEditor() {
    kit::db::Dataset* ds = dataset();
    // A closed or empty list gives no editor, and modifyClick then opens nothing and returns
    // nullptr.
    if (!ds->isOpen() || ds->isEmpty()) return nullptr;
    return new ValueEdit(m_.editor, ds, this);
}

QWidget* OpeningList::modifyClick() {
    ValueEdit* e = makeEditor();
    if (e) kit::ui::openModal(this, e);
    return e;
}

void OpeningList::printClick() { runOpeningPrint(dm(), m_, printedWarehouse(), this); }

void OpeningList::closeEvent(QCloseEvent* e) {
    run([this] { book_.closeList(); });
    MasterList::closeEvent(e);
}

bool OpeningList::eventFilter(QObject* o, QEvent* e) {
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && m_.removesKeyless) {
            bool removed = false;
            run([this, &removed] { removed = book_.removeKeylessRow(); });
            // A removed row consumes the key. Otherwise the key, or any key on a member without
            // removesKeyless, goes on to the grid as usual.
            if (removed) return true;
        }
    }
    return MasterList::eventFilter(o, e);
}

void registerOpeningWindows() {
    for (Member m : members()) {
        // m is captured by value, so each opener builds the list of its own member rather than the
        // loop's last.
        app::OpenerRegistry::addWindow(member(m).list.windowClass, [m](QWidget* owner) -> QWidget* {
            auto* w = new OpeningList(app::requireFrdm(), m);
            w->setOpener(owner);
            return w;
        });
    }
}

} // namespace masterdata::opening
