// Every box of the master-data and administration edit windows stops at the width of the
// column it is stored in. Each window names the column of each box (kit::ui::limitToColumn);
// the test walks the boxes of every window, checks that the column exists and that the box
// takes no more characters than the column holds. A box stored in no column (a search text, a
// password, the digits of a format, a figure only shown) is named by its window's case; any
// other box without a column is a box that was forgotten. The value editors of opening
// balances and counts are walked on a row of their list.
#include "../fixture.h"

#include "app/Settings.h"
#include "app/State.h"
#include "app/admin/Company.h"
#include "app/admin/MenuCatalogue.h"
#include "app/admin/OperatorWindows.h"
#include "app/admin/OptionsWindow.h"
#include "app/admin/WarehouseWindows.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbControls.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/formula/FormulaWindows.h"
#include "masterdata/marks/MarkWindow.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/opening/OpeningWindows.h"
#include "masterdata/partners/PartnerWindows.h"
#include "masterdata/products/ProductWindows.h"
#include "masterdata/stocktaking/StocktakingWindows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace {

// A window and the boxes of it that are stored in no column. open() returns the edit window
// and puts every window it opened (the list under it too) into `opened`.
struct WindowCase {
    const char* name;
    std::function<QWidget*(app::Tfrdm& dm, QList<QPointer<QWidget>>& opened)> open;
    QStringList free;
};

// The edit window of a master list, opened by 添加 as the operator does.
template <class List>
QWidget* addWindowOf(app::Tfrdm& dm, QList<QPointer<QWidget>>& opened) {
    auto* list = new List(dm);
    opened << list;
    list->show();
    QWidget* w = list->addClick();
    opened << w;
    return w;
}

// The value editor (opening values, counts) of a list on its first row; the row is added first.
template <class List, class... Args>
QWidget* valueEditorOf(app::Tfrdm& dm, QList<QPointer<QWidget>>& opened, const char* row, Args... args) {
    if (*row) dm.ADOCon.execRaw(QString::fromUtf8(row));
    auto* list = new List(dm, args...);
    opened << list;
    list->show();
    if (!list->dataset()->isOpen()) list->dataset()->open();   // as the menu opens it
    list->dataset()->first();
    QWidget* w = list->makeEditor();
    if (!w) return nullptr;
    opened << w;
    w->show();
    return w;
}

// A window that stands alone; it is shown (boxes filled at the first showing are filled).
QWidget* shown(QList<QPointer<QWidget>>& opened, QWidget* w) {
    opened << w;
    w->show();
    return w;
}

QList<WindowCase> cases() {
    using namespace app::admin;
    using masterdata::partners::TFrbank;
    using masterdata::partners::TFrbranch;
    using masterdata::partners::TFrcustomer;
    using masterdata::partners::TFremployee;
    using masterdata::partners::TFrprovider;
    using Opened = QList<QPointer<QWidget>>;
    QList<WindowCase> c = {
        {"材料录入修改", addWindowOf<masterdata::TFrmaterial>, {}},
        // 体积 and 材积 show what the carton's dimensions give.
        {"产品录入修改", addWindowOf<masterdata::TFrproduct>, {"Edit2", "Edit4"}},
        {"客户资料录入修改", addWindowOf<TFrcustomer>, {}},
        {"供应商资料录入修改", addWindowOf<TFrprovider>, {}},
        {"现金银行资料录入修改", addWindowOf<TFrbank>, {}},
        // 工号 takes a longer number and keeps its last six characters when left.
        {"员工资料录入修改", addWindowOf<TFremployee>, {"Eid"}},
        {"部门信息录入修改", addWindowOf<TFrbranch>, {}},
        {"唛头设置", [](app::Tfrdm& dm, Opened& o) { return shown(o, new masterdata::TFrmark(dm)); }, {}},
        // The search box and the warehouse searched for take the width of the column searched.
        {"配方库",
         [](app::Tfrdm& dm, Opened& o) {
             app::state().formulaMode = masterdata::formula::ProductMode;
             app::state().operatorRights = "A";   // the formula editor's right
             auto* w = new masterdata::formula::TFrdirections(dm);
             o << w;
             return w;
         },
         {"Edit2", "ComboBox2"}},
        {"仓库信息录入修改", [](app::Tfrdm& dm, Opened& o) { return shown(o, new Tfrstoreedit(dm)); }, {}},
        {"编辑菜单", [](app::Tfrdm& dm, Opened& o) { return shown(o, new Tfrtvmenuedit(dm)); }, {}},
        // Passwords: six digits, stored as their hash.
        {"新增操作员", [](app::Tfrdm& dm, Opened& o) { return shown(o, new TFropadd(dm)); }, {"Edit1", "Edit2"}},
        {"修改操作员资料",
         [](app::Tfrdm& dm, Opened& o) { return shown(o, new Tfropedit(dm, app::Settings::adminNo())); },
         {"EditOld", "Edit1", "Edit2"}},
        // The digits and the year of the number and date formats.
        {"系统选项",
         [](app::Tfrdm& dm, Opened& o) { return shown(o, new Tfrconfig(dm)); },
         {"Edit1", "Edit4", "Edit2", "Edit5", "Edit3", "Edit6", "Edit13", "Edit14", "Edit15", "Edit16", "Edit7", "Edit10"}},
        {"公司信息", [](app::Tfrdm& dm, Opened& o) { return shown(o, new TFrcompany(dm)); }, {}},
    };
    using masterdata::opening::Member;
    using masterdata::opening::OpeningList;
    const char* material = "INSERT INTO material (intno, id, name) VALUES ('0000000001', 'M1', '甲料')";
    const char* product = "INSERT INTO product (intno, sphh, spmc) VALUES ('0000000001', 'P1', '小熊')";
    c.append({
        {"修改现金银行期初值", [](app::Tfrdm& dm, Opened& o) { return valueEditorOf<OpeningList>(dm, o, "", Member::Bank); }, {}},
        {"修改材料期初值",
         [=](app::Tfrdm& dm, Opened& o) { return valueEditorOf<OpeningList>(dm, o, material, Member::Material); }, {}},
        {"修改商品期初值",
         [=](app::Tfrdm& dm, Opened& o) { return valueEditorOf<OpeningList>(dm, o, product, Member::Product); }, {}},
        {"修改供应商应付期初值",
         [](app::Tfrdm& dm, Opened& o) {
             return valueEditorOf<OpeningList>(dm, o, "INSERT INTO provider (intno, id, name) VALUES ('0000000001', 'S1', '李记')",
                                               Member::Supplier);
         },
         {}},
        {"修改客户应付期初值",
         [](app::Tfrdm& dm, Opened& o) {
             return valueEditorOf<OpeningList>(dm, o, "INSERT INTO customer (intno, id, name) VALUES ('000001', 'C1', '王记')",
                                               Member::Customer);
         },
         {}},
        {"材料资料盘点数",
         [=](app::Tfrdm& dm, Opened& o) {
             return valueEditorOf<masterdata::stocktaking::TFrmaterialp>(dm, o, material, masterdata::stocktaking::kMaterialCount);
         },
         {}},
        {"录入实际库存量",
         [=](app::Tfrdm& dm, Opened& o) {
             return valueEditorOf<masterdata::stocktaking::TFrproductp>(dm, o, product, masterdata::stocktaking::kProductCount, true);
         },
         {}},
    });
    for (app::CodeList::Member m : {app::CodeList::Specs, app::CodeList::Units, app::CodeList::ProductTypes,
                                    app::CodeList::Packages, app::CodeList::Colours})
        c.append({codeListNames(m).editCaption, [m](app::Tfrdm& dm, Opened& o) { return shown(o, new TFrcodeedit(dm, m)); },
                  {}});
    return c;
}

class EditBoxesTest : public fabtest::MasterDataTest {
protected:
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MasterDataTest::TearDown();
    }

    // Checks every box of the window; answers how many are stored in a column.
    int checkBoxes(const WindowCase& c, QWidget* w) {
        int bound = 0;
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            QWidget* box = e;
            if (auto* combo = qobject_cast<QComboBox*>(e->parentWidget())) box = combo;
            const QString name = box->objectName();
            SCOPED_TRACE(QString("%1 %2").arg(QString::fromUtf8(c.name), name).toStdString());
            if (auto* db = qobject_cast<kit::ui::DbEdit*>(e)) {
                // Bound to a field: the field's width.
                kit::db::Field* f = db->field();
                EXPECT_TRUE(f);
                if (f) { EXPECT_EQ(e->maxLength(), f->type() == kit::db::FieldType::Text && f->width() > 0 ? f->width() : 32767); }
                ++bound;
                continue;
            }
            const kit::ui::BoxColumn column = kit::ui::boxColumn(box);
            if (column.isEmpty()) {
                // Nothing is typed into a read-only box of no column (a fixed part of a format).
                if (!c.free.contains(name) && !e->isReadOnly()) ADD_FAILURE() << "a box stored in no column";
                continue;
            }
            EXPECT_FALSE(c.free.contains(name)) << "named as stored in no column";
            ++bound;
            if (!con().hasColumn(column.table, column.column)) {
                ADD_FAILURE() << "no column " << column.table.toStdString() << "." << column.column.toStdString();
                continue;
            }
            if (!e->inputMask().isEmpty()) continue;   // a date box: its mask holds its length
            const int width = kit::ui::columnWidth(con(), column.table, column.column);
            EXPECT_EQ(e->maxLength(), width > 0 ? width : 32767) << column.column.toStdString();
            if (width > 0 && !e->isReadOnly()) {
                // Typed or pasted: the column's width, whatever the window did to the box (digits,
                // which every box takes).
                e->clear();
                e->insert(QString(width + 5, QLatin1Char('1')));
                EXPECT_EQ(e->text().size(), width) << column.column.toStdString();
            }
        }
        return bound;
    }
};

TEST_F(EditBoxesTest, EveryBoxOfEveryEditWindowStopsAtItsColumnsWidth) {
    kit::ui::ScriptedPrompter prompts;
    for (const WindowCase& c : cases()) {
        SCOPED_TRACE(c.name);
        app::state().recordEditMode = "T";
        app::state().pickerCaller = 0;
        QList<QPointer<QWidget>> opened;
        QWidget* w = c.open(dm(), opened);
        ASSERT_TRUE(w);
        EXPECT_GT(checkBoxes(c, w), 0) << "the window stores no box";
        for (int i = opened.size() - 1; i >= 0; --i)
            if (opened[i]) opened[i]->close();
        for (const QPointer<QWidget>& p : opened) delete p.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(prompts.texts(), QStringList()) << "the windows open without a message";
}

} // namespace
