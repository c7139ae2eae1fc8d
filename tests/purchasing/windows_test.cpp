// What the purchase return and purchase order windows do differently from the receipt's: the
// return's role rule and grid popup, the order's boxes and columns, and the print of each.
#include "../documents/window_fixture.h"
#include "../masterdata/fixture.h"

#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "masterdata/reports/PreviewHook.h"

#include <QLabel>
#include <QMenu>
#include <QStandardPaths>

using documents::DocumentList;
using documents::EntryForm;
using documents::PostedViewer;

namespace {

// Adds to the window fixture one helper, used by every test below, that opens a new document form
// for a menu item.
class PurchaseWindowTest : public fabtest::WindowTest {
protected:
    // Opens the list for the item and clicks its ToolButton5 to start a new document. It returns
    // the form that is then top level, or null when the list does not open, so callers ASSERT_NE
    // before touching the form.
    EntryForm* newDocument(const QString& item) {
        DocumentList* list = openList(item);
        if (!list) return nullptr;
        list->ToolButton5->click();
        // The click's form is looked for only after settle(), so topLevel can find the window the
        // click created.
        settle();
        return topLevel<EntryForm>();
    }
};

// Opens the return (M34) as the administrator, then as role B, and compares grid columns, shown
// boxes and popup items between the two.
TEST_F(PurchaseWindowTest, ReturnFormForRoleAAndOtherRoles) {
    EntryForm* form = newDocument("M34");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrin_mbackdetail");
    EXPECT_EQ(form->windowTitle(), "采购退料明细单");
    EXPECT_TRUE(form->Edit10->isReadOnly());
    EXPECT_EQ(form->Edit11, nullptr);   // no history copy; Edit11 is the hidden 合计件数
    EXPECT_TRUE(form->box("Edit11")->isHidden());
    // The administrator is "A": quantities read-only, prices editable, everything shown.
    EXPECT_EQ(columnsOf(form->DBGrid1),
              QStringList({"sphh=编号", "spmc=名称", "spec=规格型号", "unit=计量单位", "sl=数量", "ss=重量", "sl_s=数量/斤",
                           "dj_n=单价*", "amount=金额", "deduck=扣除金额*", "pay=付款金额*", "remark=备注*"}));
    EXPECT_TRUE(form->toolVisible("ToolButton4"));
    // The popup runs the tool bar's commands as far as they are usable.
    form->PopupMenu1->popup(QPoint(0, 0));
    QStringList items;
    for (QAction* a : form->PopupMenu1->actions()) items << a->text();
    EXPECT_EQ(items, QStringList({"新增", "删除", "刷新", "过帐", "打印", "退回"}));
    form->PopupMenu1->hide();

    // Another role: no money, no post button, not in the popup either.
    form->ToolButton6Click();
    settle();
    // Both boolean rights are granted, so whatever disappears below follows from the role alone.
    addOperator("401", "B", true, true);
    login("401", "B");
    form = newDocument("M34");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->toolVisible("ToolButton4"));
    EXPECT_EQ(columnsOf(form->DBGrid1), QStringList({"sphh=编号", "spmc=名称", "spec=规格型号", "unit=计量单位", "sl=数量*", "ss=重量*",
                                                   "sl_s=数量/斤*", "remark=备注*"}));
    // The money boxes go, their captions and the account box stay.
    for (const char* b : {"Edit5", "Edit7", "Edit8", "Edit13", "Edit15"}) {
        EXPECT_TRUE(form->box(b)->isHidden()) << b;
        EXPECT_FALSE(form->labelOf(form->box(b))->isHidden()) << b;
    }
    EXPECT_FALSE(form->Edit10->isHidden());
    // Emitting the grid's context-menu signal opens the popup the way a right click would, so
    // enabled states are recomputed for role B.
    QMetaObject::invokeMethod(form->DBGrid1, "customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
    settle();
    for (QAction* a : form->PopupMenu1->actions())
        EXPECT_EQ(a->isEnabled(), a->text() != "过帐") << a->text().toStdString();
    form->PopupMenu1->hide();
    prompts.clear();
    // Index 3 is 过帐 in the order checked for role A; triggering the disabled action must raise no
    // prompt at all.
    form->PopupMenu1->actions()[3]->trigger();
    EXPECT_TRUE(prompts.texts().isEmpty());
}

// The order (M32) has no account box, different captions for Edit12 and Edit9, and only three
// totals shown.
TEST_F(PurchaseWindowTest, OrderBoxesAndColumns) {
    EntryForm* form = newDocument("M32");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "Tfrdh_mdetail");
    EXPECT_EQ(form->windowTitle(), "采购订货明细单");
    EXPECT_EQ(form->Edit10, nullptr);
    EXPECT_EQ(form->labelOf(form->Edit12)->text(), "编号");
    EXPECT_EQ(form->labelOf(form->Edit9)->text(), "备注");
    // shownBoxes yields "name=caption" for those of the eight boxes that are visible; the other
    // five stay hidden.
    EXPECT_EQ(shownBoxes(form, {"Edit5", "Edit7", "Edit8", "Edit11", "Edit13", "Edit14", "Edit15", "Edit17"}),
              QStringList({"Edit5=合计金额", "Edit13=合计重量", "Edit14=合计数量"}));
    EXPECT_EQ(columnsOf(form->DBGrid1), QStringList({"sphh=材料编号", "spmc=材料名称", "spec=规格型号", "unit=计量单位", "sl=数量*",
                                                   "ss=重量*", "sl_s=数量/斤*", "dj_n=单价*", "amount=金额*", "remark=备注*"}));
    EXPECT_EQ(form->DBGrid1->toolTip(), "双击明细表的某行,可选择商品资料");
    // Enter in 数量 moves to 单价.
    form->Edit2->setText("P01");
    form->Edit12->setText("M1");
    // With supplier P01 and code M1 filled in, the key press on Edit12 adds that material as a
    // line, giving the grid a row to type into.
    form->Edit12KeyPress();
    settle();
    typeInCell(form->DBGrid1, "sl", "40");
    EXPECT_EQ(currentField(form->DBGrid1), "dj_n");
    // The total box Edit5 is recomputed as soon as the quantity cell is left.
    EXPECT_EQ(form->box("Edit5")->text(), "14.00");
    // Delete on an empty grid says nothing.
    prompts.clear();
    // The first delete asks for confirmation and removes the one line; the second finds the grid
    // empty, so exactly one prompt is recorded.
    form->ToolButton2Click();
    form->ToolButton2Click();
    EXPECT_EQ(prompts.texts(), QStringList({"确实要删除记录吗?"}));
}

// A return is made and posted through the service, then viewed by a role A operator who lacks the
// second right.
TEST_F(PurchaseWindowTest, ViewerWithoutPriceRights) {
    documents::DocumentService s(con(), purchasing::returns(), op());
    const QString key = makeDocument(s, {{"M1", 5, 0, 0, 3}}, boxes());
    post(s, key, boxes());
    // Role A with the second right withheld: the viewer must hide prices and disable its tool
    // buttons although the role is the administrator's.
    addOperator("402", "A", true, false);
    login("402", "A");
    DocumentList* list = openList("M34");
    list->detail->click();
    settle();
    auto* viewer = topLevel<PostedViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->labelOf(viewer->Edit3)->text(), "供应商名称");
    EXPECT_FALSE(viewer->tool("ToolButton6")->isEnabled());
    EXPECT_FALSE(viewer->tool("ToolButton5")->isEnabled());
    EXPECT_TRUE(viewer->Edit10->isHidden());
    EXPECT_TRUE(viewer->box("Edit13")->isHidden());
    EXPECT_TRUE(viewer->box("Edit5")->isHidden());   // the return's viewer never shows 金额合计
    EXPECT_FALSE(viewer->box("Edit14")->isHidden());
    EXPECT_EQ(viewer->DBGrid1->datasetModel()->column(0).caption, "材料编号");
    // The reversal run anyway is refused by the service.
    viewer->ToolButton6Click();
    EXPECT_EQ(prompts.texts().last(), "该用户无权使用此功能！");
    EXPECT_EQ(count("SELECT cancel FROM in_mbacklist"), 0);
}

TEST_F(PurchaseWindowTest, PrintByAccountingAndRole) {
    dm().applyDisplayFormats();
    // An empty paper size is returned for every print, so the report uses its own layout size.
    kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
    // The padded name checks that titles are printed with the spaces trimmed.
    con().execRaw("UPDATE company SET name='  星光玩具厂 '");
    QList<QStringList> pages;
    QStringList layouts, pdfs;
    // Replaces the preview window. It prepares the report and records its layout name, the texts
    // of page 0 and the text read back from an exported PDF, one entry per print.
    masterdata::reports::setPreviewHandler([&](kit::report::Report& r, const QString& caption, QWidget*) {
        EXPECT_EQ(caption, "Tuvaro打印预览");
        r.prepare();
        layouts << r.document()->name;
        pages << r.document()->texts(0);
        pdfs << fabtest::pdfText([&] {
            // The file is named from pdfs.size() before the append, so print0, print1 and so on
            // follow the case order.
            const QString pdf = path(QString("print%1.pdf").arg(pdfs.size()));
            r.exportPdf(pdf);
            return pdf;
        }());
    });
    struct Case {
        const char* what;
        const char* item;
        const char* role;
        bool accounting;
        const char* layout;
        const char* title;
        QStringList present, absent;
    };
    const Case cases[] = {
        {"receipt, role A", "M33", "A", true, "Tfrrin_mdetail", "星光玩具厂采购入料单",
         {"上期结余:", "1,000.00", "15.00", "1,015.00", "结余:", "3.00"}, {}},
        {"receipt, role B: money empty", "M33", "B", true, "Tfrrin_mdetail", "星光玩具厂采购入料单", {"上期结余:", "结余:", "合计金额:"},
         {"1,000.00", "15.00", "1,015.00", "3.00"}},
        {"receipt without accounting", "M33", "A", false, "Tfrrin_mdetail2", "星光玩具厂采购入料单", {"5", "合计数量:"},
         {"上期结余:", "15.00", "3.00"}},
        {"order: no balance for anybody", "M32", "A", true, "Tfrrin_mdetail", "星光玩具厂采购订货单", {"15.00", "3.00"},
         {"上期结余:", "扣除:", "付款:", "结余:"}},
        {"return", "M34", "A", true, "Tfrrin_mdetail", "星光玩具厂采购退料单", {"1,000.00", "985.00"}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addOperator(QString("5%1").arg(n), c.role, true, true);
        login(QString("5%1").arg(n++), c.role);
        setAccounting(c.accounting);
        EntryForm* form = newDocument(c.item);
        ASSERT_NE(form, nullptr);
        form->Edit2->setText("P01");
        form->Edit12->setText("M1");
        form->Edit12KeyPress();
        // Five at 3 (the return's role A may not type quantities in the grid), and a blank line.
        con().exec(QString("UPDATE %1 SET sl=5, dj_n=3").arg(form->family().lineTable));
        // ToolButton1 adds the blank line after the update. The print covers only the filled line,
        // while the data set still holds two rows afterwards.
        form->ToolButton1Click();
        form->ToolButton5Click();
        ASSERT_EQ(layouts.size(), n);
        EXPECT_EQ(layouts.last(), c.layout);
        const QStringList& texts = pages.last();
        EXPECT_TRUE(texts.contains(c.title)) << texts.join(" ").toStdString();
        EXPECT_TRUE(texts.contains("供应商名:"));
        EXPECT_TRUE(texts.contains("共  1 页"));
        EXPECT_TRUE(texts.contains(QString("操作员5%1").arg(n - 1)));
        for (const QString& p : c.present) EXPECT_TRUE(texts.contains(p)) << p.toStdString() << ": " << texts.join(" ").toStdString();
        for (const QString& a : c.absent) EXPECT_FALSE(texts.contains(a)) << a.toStdString();
        EXPECT_EQ(app::state().reportPageCount, 1);
        // After the print the form holds every line again.
        EXPECT_EQ(dm().AQoutdetail->recordCount(), 2);
        form->ToolButton6Click();
        settle();
        // Open lists are closed so the next case's newDocument opens a fresh list under its own
        // operator.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<DocumentList*>(w)) w->close();
        settle();
    }
    // Both hooks are cleared so later tests preview and print normally.
    masterdata::reports::setPreviewHandler(nullptr);
    kit::report::setPrinterPaperSource(nullptr);

    // The receipt read back from its PDF: priced, quantity-only, and for a role other than "A".
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    // The indices follow the case order: the role A receipt, the role B receipt, then the receipt
    // without accounting.
    const QString& priced = pdfs[0];
    const QString& roleB = pdfs[1];
    const QString& quantity = pdfs[2];
    for (const char* w : {"星光玩具厂采购入料单", "宏达五金", "螺丝", "3.00", "15.00", "1,000.00", "1,015.00"})
        EXPECT_TRUE(priced.contains(w)) << w << ": " << priced.toStdString();
    for (const char* w : {"3.00", "15.00", "1,000.00", "1,015.00"}) EXPECT_FALSE(roleB.contains(w)) << w << ": " << roleB.toStdString();
    for (const char* w : {"上期结余:", "结余:", "螺丝"}) EXPECT_TRUE(roleB.contains(w)) << w;
    for (const char* w : {"星光玩具厂采购入料单", "螺丝", "重量(斤)"}) EXPECT_TRUE(quantity.contains(w)) << w << ": " << quantity.toStdString();
    for (const char* w : {"单价", "3.00", "15.00"}) EXPECT_FALSE(quantity.contains(w)) << w;
}

} // namespace
