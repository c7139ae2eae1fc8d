// The material list's commands as the formula, pricing and report modules give them: the
// stock reports print the list's warehouse box, the formula and supplier-price commands open
// their windows on the list's current material.
#include "../fixture.h"
#include "kit/report/Report.h"
#include "kit/ui/ScriptedPrompter.h"
#include "masterdata/formula/FormulaWindows.h"
#include "masterdata/formula/Registration.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/pricing/PricingWindows.h"
#include "masterdata/reports/PreviewHook.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

namespace {

// Builds a shown material list over two materials, of which only M2 has szbj set, plus one
// supplier price row for M1, so both the report commands and the window commands have data to act
// on.
class MaterialCommandsTest : public fabtest::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        // The tests fetch materialListCommands() and expect each command to be set, so
        // registration runs before the list window is built.
        masterdata::registerFormulaCommands();
        addMaterial({"0000000001", "M1", "螺丝", "五金仓", 0.5, 100, 1500});
        addMaterial({"0000000002", "M2", "塑料粒子", "原料仓", 8.8, 10, 250});
        con().execRaw("UPDATE material SET szbj=1 WHERE intno='0000000002'");
        // spintno names M1, so the supplier-price window opened on M1 is expected to hold exactly
        // this one row.
        con().execRaw("INSERT INTO pvmaterial (intno, spintno, pvintno, pvname, price) VALUES ('1', '0000000001', 'P01', '宏达', 3)");
        dm().ATcompany->open();
        dm().AQmaterial->setSql("SELECT * from material");
        dm().AQmaterial->open();
        list = new masterdata::TFrmaterial(dm());
        list->show();
    }
    void TearDown() override {
        // Preview handlers set by the tests capture their locals by reference, so the handler is
        // cleared before those locals are gone; the list is deleted before the base teardown
        // because it was built on dm().
        masterdata::reports::setPreviewHandler(nullptr);
        delete list;
        MasterDataTest::TearDown();
    }
    void whenModalShows(std::function<void(QWidget*)> look) {
        // singleShot(0) runs the lambda only when an event loop turns, which here is the loop a
        // blocking command runs while its modal window is up; closing that window lets the command
        // return. With no modal up, look gets null and nothing is closed.
        QTimer::singleShot(0, [look] {
            QWidget* w = QApplication::activeModalWidget();
            look(w);
            if (w) w->close();
        });
    }
    masterdata::TFrmaterial* list = nullptr;
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(MaterialCommandsTest, MarkedReportPrintsTheWarehouseBox) {
    QString heading, title;
    masterdata::reports::setPreviewHandler([&](kit::report::Report& r, const QString&, QWidget*) {
        heading = r.layout().findElement("QRLabel2")->text;
        title = r.layout().findElement("QRLabel1")->text;
        EXPECT_EQ(r.prepare(), 1);
    });
    // The heading follows this box's text, not the materials: M2, the only material with szbj set,
    // lies in 原料仓.
    list->ComboBox2->addItem("五金仓");
    list->ComboBox2->setCurrentText("五金仓");
    const auto& c = masterdata::materialListCommands();
    ASSERT_TRUE(c.markedReport && c.monthReport && c.yearReport && c.dayReport);
    c.markedReport(*list);
    EXPECT_EQ(heading, "仓库名称:五金仓");
    EXPECT_TRUE(title.endsWith("材料库存情况表"));
    // The report narrows AQmaterial, so after the command the full query must again give both
    // rows.
    EXPECT_EQ(dm().AQmaterial->recordCount(), 2);   // every material again
}

TEST_F(MaterialCommandsTest, FormulaAndSupplierPricesOpenOnTheCurrentMaterial) {
    // Makes M1 the current material, so both windows below open on it.
    ASSERT_TRUE(dm().AQmaterial->locate("intno", "0000000001"));
    app::state().operatorRights = "B";
    QString caption;
    whenModalShows([&](QWidget* w) { caption = w ? w->windowTitle() : QString(); });
    masterdata::materialListCommands().formula(*list);
    EXPECT_EQ(caption, "查半成品配方表");

    int prices = -1;
    whenModalShows([&](QWidget* w) {
        auto* p = qobject_cast<masterdata::pricing::TFrpvmaterial*>(w);
        prices = p ? dm().AQpvmaterial->recordCount() : -1;
    });
    masterdata::materialListCommands().supplierPrices(*list);
    EXPECT_EQ(prices, 1);
    // Once its window is closed, the supplier-price dataset is shut again while the list itself
    // stays on screen.
    EXPECT_FALSE(dm().AQpvmaterial->isOpen());
    EXPECT_TRUE(list->isVisible());
}

} // namespace
