// A receipt open in the entry form at this workstation while another workstation posts it: the
// quantity typed into the grid afterwards is refused with the frame's message and written
// nowhere, the form shows the posted receipt and takes no more typing, and the other
// workstation's reversal brings the stock back to where it stood.
#include "posted_fixture.h"
#include "window_fixture.h"

#include <QAbstractItemView>

using documents::DocumentService;
using documents::EntryForm;

namespace {

class PostedMeanwhileWindowTest : public fabtest::WindowTest {};

TEST_F(PostedMeanwhileWindowTest, AQuantityTypedIntoAReceiptPostedElsewhereIsRefusedAndTheStockComesBack) {
    kit::db::Connection elsewhere;
    elsewhere.open(con().path());
    DocumentService a(elsewhere, purchasing::receipts(), op());
    const QString key = makeDocument(a, {{"M1", 1, 0, 0, 2}}, boxes());
    const QString stockBefore = stock("0000000001");

    documents::DocumentList* list = openList("M33");
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->DBGrid1->dataset()->locate("intno", key));
    EntryForm* form = openedBy<EntryForm>(list->detail);
    ASSERT_TRUE(form);
    screenshot(form, "posted_meanwhile_before");
    // The operator is in the grid (leaving the supplier box looked the supplier up).
    form->DBGrid1->setFocus();
    settle();

    post(a, key, boxes());
    EXPECT_EQ(stock("0000000001"), "1001.0|100.1|10.0|1.0|1.0|0.0|0.0");

    typeInCell(form->DBGrid1, "sl", "44");
    settle();
    EXPECT_EQ(prompts.texts(), QStringList{"该单据已过帐,不能再过帐！"});
    EXPECT_EQ(num("SELECT sl FROM in_mdetail WHERE mainintno=:p1", {{"p1", key}}), 1.0);
    // The form reads the receipt again: it shows 1, and only printing and leaving are left.
    EXPECT_EQ(form->lineDataset()["sl"].asFloat(), 1.0);
    for (const char* name : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4", "ToolButton6"})
        EXPECT_FALSE(form->tool(name)->isEnabled()) << name;
    EXPECT_TRUE(form->tool("ToolButton5")->isEnabled());
    EXPECT_TRUE(form->tool("ToolButton7")->isEnabled());
    EXPECT_TRUE(form->Edit9->isReadOnly());
    EXPECT_FALSE(form->DBGrid1->model()->flags(form->DBGrid1->currentIndex()) & Qt::ItemIsEditable);
    screenshot(form, "posted_meanwhile_after");

    // Leaving writes nothing and says nothing.
    prompts.clear();
    const QString posted = fingerprint();
    QPointer<EntryForm> alive(form);
    form->tool("ToolButton7")->click();
    settle();
    EXPECT_TRUE(gone(alive));
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(fingerprint(), posted);

    reverse(a, key);
    EXPECT_EQ(stock("0000000001"), stockBefore);
}

} // namespace

// The posted viewer of every kind of grid family saves nothing: no grid cell takes typing, and
// what is typed into its boxes, leaving it included, changes nothing in the file. (The carton
// viewers save their own few boxes, tested with the cartons.)
namespace {

class PostedViewerTest : public fabtest::PostedPlantTest, public fabtest::DocumentDriver {
protected:
    void SetUp() override {
        PostedPlantTest::SetUp();
        showMainWindow([] {});
    }
    void TearDown() override {
        closeMainWindow();
        PostedPlantTest::TearDown();
    }
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(PostedViewerTest, AViewerOfAGridFamilySavesNothing) {
    for (const Case& c : cases()) {
        if (c.cell.isEmpty()) continue;
        SCOPED_TRACE(c.name);
        DocumentService s(con(), c.family, op());
        const QString key = c.make(s);
        post(s, key, c.in);
        const QString posted = fingerprint();
        app::state().currentKey = key;
        QPointer<documents::PostedViewer> viewer = new documents::PostedViewer(dm(), c.family);
        viewer->show();
        activate(viewer);
        settle();
        ASSERT_GT(viewer->lineDataset().recordCount(), c.firstLine);
        QAbstractItemModel* m = viewer->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int col = 0; col < m->columnCount(); ++col)
                EXPECT_FALSE(m->flags(m->index(r, col)) & Qt::ItemIsEditable) << r << "," << col;
        for (QLineEdit* box : viewer->findChildren<QLineEdit*>())
            if (box->isVisible() && !box->isReadOnly()) typeInto(box, "99");
        viewer->tool("ToolButton7")->click();
        settle();
        EXPECT_TRUE(gone(viewer));
        EXPECT_EQ(fingerprint(), posted);
        delete viewer.data();
    }
}

} // namespace
