// The formula editor and view as windows: captions and controls, entering a formula with the
// keyboard, the material pick of a product formula, closing, the openers and the print.
#include "../fixture.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/formula/FormulaPrint.h"
#include "masterdata/formula/FormulaWindows.h"
#include "masterdata/reports/PreviewHook.h"
#include "masterdata/materials/MaterialWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using masterdata::formula::TFrdirections;
using masterdata::formula::TFrfdirections;

namespace {

// A plain shown widget is passed to the openers as the calling list. Tests check that it is
// disabled while a formula window is open and enabled again afterwards.
class FormulaWindowsTest : public fabtest::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        app::state().operatorRights = "A";
        addMaterial({"0000000001", "M1", "螺丝", "五金仓", 0.5, 100, 0, "M3", "个"});
        addMaterial({"0000000002", "M2", "塑料粒子", "原料仓", 8.8});
        addMaterial({"0000000003", "B1", "手臂", "半成品仓", 1.2, 20});
        addProduct("0000000001", "TY-001", "小熊");
        list = new QWidget;
        list->setObjectName("list");
        list->show();
    }
    // The list is deleted first, then deferred deletes are sent, so closed windows that delete
    // themselves are gone before the base fixture tears down the data.
    void TearDown() override {
        delete list;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MasterDataTest::TearDown();
    }
    // processEvents runs queued work such as timers and queued signals; the deferred deletes that
    // follow remove the closed windows. The QPointer checks depend on both steps.
    static void flush() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString formula(const QString& owner) {
        return str(QString("select group_concat(id || ':' || quantity, ',') from (select * from directions where productid='%1' "
                           "order by intno)").arg(owner));
    }
    // Closes the modal window that shows next, after reading it.
    void whenModalShows(std::function<void(QWidget*)> look) {
        QTimer::singleShot(0, [look] {
            QWidget* w = QApplication::activeModalWidget();
            look(w);
            if (w) w->close();
        });
    }
    QWidget* list = nullptr;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(FormulaWindowsTest, ProductFormulaEnteredWithTheKeyboard) {
    standOn(dm().Aqproduct, "SELECT * from product", "0000000001");
    // For role A, openProductFormula returns the editor as a window that is not modal: it sets
    // mode 7 and the key, and disables the list.
    QPointer<QWidget> w = masterdata::formula::openProductFormula(dm(), list);
    ASSERT_TRUE(w);
    auto* ed = qobject_cast<TFrdirections*>(w.data());
    ASSERT_TRUE(ed);
    EXPECT_EQ(app::state().formulaMode, 7);
    EXPECT_EQ(app::state().currentKey, "0000000001");
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(ed->windowTitle(), "产品:TY-001小熊的配方库(左表为材料配件表,右表为配方表)");
    EXPECT_EQ(ed->ComboBox1->currentText(), "编号");
    EXPECT_EQ(ed->DBGrid2->model()->rowCount(), 3);
    // Column 4 of the formula grid is 数量; the quantity edit below writes through that column.
    EXPECT_EQ(ed->DBGrid1->model()->headerData(4, Qt::Horizontal).toString(), "数量");

    QTest::mouseClick(ed->Button2, Qt::LeftButton);
    // Focus can only be checked while the window is active, which headless runs may not give.
    EXPECT_TRUE(ed->Edit12->hasFocus() || !ed->isActiveWindow());
    ed->Edit12->setText("M1");
    // Code entry moves the grid's current field to quantity, ready for typing.
    ed->Edit12Enter();
    EXPECT_EQ(ed->DBGrid1->currentField()->name(), "quantity");
    // Quantity typed into the cell, Enter: the row is written and the next row added.
    kit::db::Dataset& f = *dm().AQdirections;
    QAbstractItemModel* model = ed->DBGrid1->model();
    // setData writes straight to the database, as the count on the next line shows.
    ASSERT_TRUE(model->setData(model->index(f.current(), 4), "4", Qt::EditRole));
    EXPECT_EQ(count("select count(*) from directions where id='M1' and quantity=4"), 1);
    // quantityEntered adds the next empty row and makes it current.
    ed->quantityEntered();
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.fieldByName("materialname").asString(), "");
    ed->Edit1->setText("手臂");
    ed->Edit1Enter();
    EXPECT_TRUE(prompts.records.isEmpty()) << prompts.texts().join("|").toStdString();
    ed->Button2Click();   // one more, left empty
    EXPECT_EQ(f.recordCount(), 3);

    // After the close and flush, the window is deleted, the list is enabled again, the mode is 0,
    // the empty third row is removed and the product stays flagged.
    ed->close();
    flush();
    EXPECT_FALSE(w);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(app::state().formulaMode, 0);
    EXPECT_EQ(formula("0000000001"), "M1:4.0,B1:1.0");
    EXPECT_EQ(count("select phbj from product where intno='0000000001'"), 1);
}

TEST_F(FormulaWindowsTest, WarehouseOptionSwapsTheSearchBox) {
    standOn(dm().Aqproduct, "SELECT * from product", "0000000001");
    QPointer<QWidget> w = masterdata::formula::openProductFormula(dm(), list);
    auto* ed = qobject_cast<TFrdirections*>(w.data());
    ASSERT_TRUE(ed);
    // The 仓库 option hides the text box, shows the store combo and fills it. Going back to 名称 hides
    // the combo and empties it.
    ed->ComboBox1->setCurrentText("仓库");
    EXPECT_TRUE(ed->Edit2->isHidden());
    EXPECT_FALSE(ed->ComboBox2->isHidden());
    QStringList stores;
    for (int i = 0; i < ed->ComboBox2->count(); ++i) stores << ed->ComboBox2->itemText(i);
    EXPECT_EQ(stores, (QStringList{"成品仓", "半成品仓", "五金仓"}));
    ed->ComboBox2->setCurrentText("五金仓");
    ed->Button1Click();
    EXPECT_EQ(ed->DBGrid2->model()->rowCount(), 1);
    ed->ComboBox1->setCurrentText("名称");
    EXPECT_FALSE(ed->Edit2->isHidden());
    EXPECT_TRUE(ed->ComboBox2->isHidden());
    EXPECT_EQ(ed->ComboBox2->count(), 0);
    // A click in the "选" column marks the material; elsewhere it does nothing.
    dm().AQmaterial1->first();
    // Column 2 is not the 选 column, so the call marks nothing.
    ed->DBGrid2CellClicked(2);
    EXPECT_EQ(count("select count(*) from material where szbj<>0"), 0);
    // A real click on the check box cell marks it once (the grid itself changes nothing).
    QRect cell = ed->DBGrid2->visualRect(ed->DBGrid2->model()->index(0, 0));
    // The click toggles the mark once and stamps stime. Space on the grid then toggles it off
    // again.
    QTest::mouseClick(ed->DBGrid2->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(count("select count(*) from material where szbj<>0"), 1);
    EXPECT_EQ(count("select count(*) from material where szbj<>0 and stime is not null"), 1);
    QTest::keyClick(ed->DBGrid2, Qt::Key_Space);
    EXPECT_EQ(count("select count(*) from material where szbj<>0"), 0);
    ed->close();
}

TEST_F(FormulaWindowsTest, MaterialPickIntoTheProductFormula) {
    standOn(dm().Aqproduct, "SELECT * from product", "0000000001");
    QPointer<QWidget> w = masterdata::formula::openProductFormula(dm(), list);
    auto* ed = qobject_cast<TFrdirections*>(w.data());
    ASSERT_TRUE(ed);
    // With no row, a double click shows the same refusal that entry does, and no picker opens.
    ed->DBGrid1DblClick();
    EXPECT_EQ(prompts.texts(), QStringList{"配方库中的没有记录,请先按新增！"});
    EXPECT_FALSE(ed->picker());
    ed->Button2Click();
    ed->DBGrid1DblClick();
    QPointer<masterdata::TFrmaterial> picker = qobject_cast<masterdata::TFrmaterial*>(ed->picker());
    ASSERT_TRUE(picker);
    EXPECT_EQ(app::state().pickerCaller, 9);
    // The editor is disabled while the picker is open. select() enters the material under
    // AQmaterial into the current row, closes the picker and resets pickerCaller.
    EXPECT_FALSE(ed->isEnabled());
    ASSERT_TRUE(dm().AQmaterial->isOpen());
    ASSERT_TRUE(dm().AQmaterial->locate("intno", "0000000002"));
    picker->select();
    flush();
    EXPECT_FALSE(picker);
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_TRUE(ed->isEnabled());
    EXPECT_EQ(formula("0000000001"), "M2:1.0");
    EXPECT_EQ(count("select phbj from product where intno='0000000001'"), 1);

    // Closing the editor closes an open picker: a pick can never land in a closed formula.
    ed->Button2Click();
    ed->DBGrid1DblClick();
    picker = qobject_cast<masterdata::TFrmaterial*>(ed->picker());
    ASSERT_TRUE(picker);
    ed->close();
    flush();
    EXPECT_FALSE(picker);
    EXPECT_FALSE(w);
    EXPECT_FALSE(dm().AQdirections->isOpen());
    EXPECT_EQ(formula("0000000001"), "M2:1.0");
}

TEST_F(FormulaWindowsTest, SemiFinishedDoubleClickDoesNothing) {
    standOn(dm().AQmaterial, "SELECT * from material", "0000000003");
    app::state().formulaMode = 8;
    app::state().currentKey = "0000000003";
    // Built directly, with the mode and key set by hand. In mode 8 a double click opens no picker.
    auto* ed = new TFrdirections(dm());
    ed->show();
    ed->Button2Click();
    ed->DBGrid1DblClick();
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_FALSE(ed->picker());
    ed->close();
}

TEST_F(FormulaWindowsTest, SemiFormulaOpenerByRole) {
    addFormulaRow("mdirections", "0000000001", "0000000003", "0000000001", "螺丝", 2);
    standOn(dm().AQmaterial, "SELECT * from material", "0000000003");

    // Role A: the editor, modal, over the disabled list.
    QString title;
    // Starts true so that the check below proves the list was disabled while the modal editor was
    // showing.
    bool listEnabled = true;
    whenModalShows([&](QWidget* w) {
        title = w ? w->windowTitle() : QString();
        listEnabled = list->isEnabled();
    });
    // For role A the editor runs modally. The call returns once it is closed, with the list
    // enabled and the mode reset.
    masterdata::formula::openSemiFormula(dm(), list);
    EXPECT_EQ(title, "半成品:B1手臂的配方库(左表为材料配件表,右表为配方表)");
    EXPECT_FALSE(listEnabled);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(app::state().formulaMode, 0);

    // Anyone else: the view.
    app::state().operatorRights = "B";
    QStringList seen;
    whenModalShows([&](QWidget* w) {
        auto* v = qobject_cast<TFrfdirections*>(w);
        ASSERT_TRUE(v);
        seen << v->windowTitle() << v->Label1->text() << v->Label2->text() << v->Edit7->text() << v->Edit8->text()
             << QString::number(v->DBGrid1->model()->rowCount());
    });
    // Any other role gets the view, showing the owner's labels, its code and name, and one row.
    // The formula is closed and the mode is 0 afterwards.
    masterdata::formula::openSemiFormula(dm(), list);
    EXPECT_EQ(seen, (QStringList{"查半成品配方表", "半成品号", "半成品名", "B1", "手臂", "1"}));
    EXPECT_FALSE(dm().AQdirections->isOpen());
    EXPECT_EQ(app::state().formulaMode, 0);

    // From a product formula the material list may not open a formula of its own.
    app::state().formulaMode = 7;
    masterdata::formula::openSemiFormula(dm(), list);
    EXPECT_EQ(prompts.texts(), QStringList{"从产品配方库到材料库,不能再进入配方库！"});
    EXPECT_EQ(app::state().formulaMode, 7);
}

TEST_F(FormulaWindowsTest, ProductFormulaViewForOtherRoles) {
    addFormulaRow("directions", "0000000001", "0000000001", "0000000002", "塑料粒子", 3);
    standOn(dm().Aqproduct, "SELECT * from product", "0000000001");
    app::state().operatorRights = "";
    QStringList seen;
    whenModalShows([&](QWidget* w) {
        auto* v = qobject_cast<TFrfdirections*>(w);
        ASSERT_TRUE(v);
        seen << v->windowTitle() << v->Label1->text() << v->Edit7->text() << v->Edit8->text()
             << v->DBGrid1->model()->headerData(3, Qt::Horizontal).toString()
             << QString::number(v->DBGrid1->model()->rowCount());
    });
    // The view runs modally and is gone by the time the opener returns, so the opener returns
    // nullptr.
    EXPECT_EQ(masterdata::formula::openProductFormula(dm(), list), nullptr);
    EXPECT_EQ(seen, (QStringList{"查询产品材料单", "产品货号", "TY-001", "小熊", "计量单位", "1"}));
    EXPECT_EQ(app::state().formulaMode, 0);
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(FormulaWindowsTest, PrintOfASemiFinishedFormula) {
    addFormulaRow("mdirections", "0000000001", "0000000003", "0000000001", "螺丝", 2.5);
    con().execRaw("UPDATE mdirections SET spec='M3', unit='个'");
    standOn(dm().AQmaterial, "SELECT * from material", "0000000003");
    app::state().formulaMode = 8;
    app::state().currentKey = "0000000003";
    masterdata::formula::FormulaEditor e(dm());
    e.start();
    // The report is built from the open semi-finished formula. The fixed print time keeps the text
    // output the same between runs.
    auto r = masterdata::formula::formulaReport(dm(), 8);
    r->setPrintTime(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    const QString text = kit::report::toText(*r->document());
    EXPECT_TRUE(text.contains("半成品-材料配方单")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("半成品号:\\s*B1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("半成品名:\\s*手臂"))) << text.toStdString();
    // toText separates the columns with tabs, which lets the header and the row be matched as
    // single lines.
    EXPECT_TRUE(text.contains(QRegularExpression("编号\\t名称\\t规格型号\\t单位\\t数量\\t备注"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("0000000001\\t螺丝\\tM3\\t个\\t2.5"))) << text.toStdString();
    EXPECT_FALSE(text.contains("产品货号"));
    EXPECT_EQ(r->pageCount(), 1);
}

TEST_F(FormulaWindowsTest, PrintButtonOfASemiFinishedFormula) {
    addFormulaRow("mdirections", "0000000001", "0000000003", "0000000001", "螺丝", 2);
    standOn(dm().AQmaterial, "SELECT * from material", "0000000003");
    app::state().formulaMode = 8;
    app::state().currentKey = "0000000003";
    QStringList seen;
    // The hook receives the report instead of a shown preview. It records the caption, the title
    // label and the page count from prepare(); the hook is cleared below so later tests are not
    // affected.
    masterdata::reports::setPreviewHandler([&](kit::report::Report& r, const QString& caption, QWidget*) {
        seen << caption << r.layout().findElement("QRLabel1")->text << QString::number(r.prepare());
    });
    auto* ed = new TFrdirections(dm());
    ed->show();
    ed->Button4->click();
    masterdata::reports::setPreviewHandler(nullptr);
    EXPECT_EQ(seen, (QStringList{"Tuvaro打印预览", "半成品-材料配方单", "1"}));
    ed->close();
}

TEST_F(FormulaWindowsTest, EnterInTheQuantityCellAddsTheNextRow) {
    standOn(dm().Aqproduct, "SELECT * from product", "0000000001");
    QPointer<QWidget> w = masterdata::formula::openProductFormula(dm(), list);
    auto* ed = qobject_cast<TFrdirections*>(w.data());
    ASSERT_TRUE(ed);
    ed->activateWindow();
    ed->Button2Click();
    ed->Edit12->setText("M1");
    QTest::keyClick(ed->Edit12, Qt::Key_Return);
    kit::db::Dataset& f = *dm().AQdirections;
    ASSERT_EQ(ed->DBGrid1->currentField()->name(), "quantity");
    // The cell's editor: Enter writes it and adds the next row.
    ed->DBGrid1->edit(ed->DBGrid1->currentIndex());
    auto* cellEditor = ed->DBGrid1->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(cellEditor);
    cellEditor->setText("3");
    QTest::keyClick(cellEditor, Qt::Key_Return);
    flush();   // the cell is written
    flush();   // then the next row is added
    EXPECT_EQ(count("select count(*) from directions where id='M1' and quantity=3"), 1);
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.fieldByName("materialname").asString(), "");
    // Enter on the 数量 column without an open cell: the same.
    ed->Edit12->setText("M2");
    QTest::keyClick(ed->Edit12, Qt::Key_Return);
    // Enter on the grid while it stands on the 数量 column adds the next row even with no cell
    // editor open.
    QTest::keyClick(ed->DBGrid1, Qt::Key_Return);
    flush();
    EXPECT_EQ(f.recordCount(), 3);
    ed->close();
    flush();
    // The empty third row is removed on close, leaving the two entered rows with their quantities.
    EXPECT_EQ(formula("0000000001"), "M1:3.0,M2:1.0");
}

} // namespace
