// The sale and sales return lists: captions, columns (the order number kept hidden first), a
// table of finds per list (number, date, customer code, the beginning of a Chinese name, empty
// texts, an unknown kind, an invalid date), the row colours, and which window a row opens.
#include "sales_windows.h"

#include <QComboBox>

using documents::DocumentList;
using documents::EntryForm;
using documents::PostedViewer;

namespace {

class SalesListTest : public fabtest::SalesWindowTest {
protected:
    void SetUp() override {
        SalesWindowTest::SetUp();
        for (const char* table : {"outlist", "outbacklist"})
            con().exec(QString("INSERT INTO %1 (intno, billdate, customerintno, customerid, customername, persondeal, remark, djh, "
                               "pass, cancel) VALUES "
                               "('2605C00012', '2026-05-20', 'C01', 'C01', '王记玩具', '王先生', '首批', '2605J00001', 1, 0), "
                               "('2605C00013', '2026-05-21', 'C02', 'C02', '张三商行', '', '', '', 1, 1), "
                               "('2605C00014', '2026-05-21', 'C03', 'C03', '张家玩具', '', '', '', 0, 0), "
                               "('2605C00015', '2026-05-22', 'C04', 'C04', 'Zhang', '', '', '', 0, 0)")
                           .arg(table));
    }
    QStringList find(DocumentList* list, const QString& mode, const QString& text) {
        findIn(list, mode, text);
        return listed();
    }
};

TEST_F(SalesListTest, CaptionsColumnsAndFinds) {
    const QStringList all = {"2605C00012", "2605C00013", "2605C00014", "2605C00015"};
    const struct {
        const char* mode;
        const char* text;
        QStringList found;
    } finds[] = {
        {"单据号", "2605C00013", {"2605C00013"}},
        {"单据号", "2605", {}},   // the whole number only
        {"单据号", "", all},
        {"日期", "2026-05-21", {"2605C00013", "2605C00014"}},
        {"日期", "", all},
        {"客户号", "C01", {"2605C00012"}},
        {"客户号", "", all},
        {"客户名", "张", {"2605C00013", "2605C00014"}},   // names beginning with a Chinese text
        {"客户名", "张三", {"2605C00013"}},
        {"客户名", "Zh", {"2605C00015"}},
        {"客户名", "", all},
    };
    const struct {
        const char* item;
        const char* caption;
        const char* orderTitle;
    } lists[] = {{"M3G", "销售单据", "订单号"}, {"M3H", "销售退货单据", "订单流水号"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.item);
        DocumentList* list = openList(l.item);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(l.caption));
        QStringList kinds;
        for (int i = 0; i < list->ComboBox1->count(); ++i) kinds << list->ComboBox1->itemText(i);
        EXPECT_EQ(kinds, QStringList({"单据号", "日期", "客户号", "客户名"}));
        EXPECT_EQ(list->ComboBox1->currentText(), "日期");
        QStringList cols;
        for (int i = 0; i < list->DBGrid1->model()->columnCount(); ++i)
            cols << list->DBGrid1->datasetModel()->column(i).field + "=" +
                        list->DBGrid1->model()->headerData(i, Qt::Horizontal).toString() +
                        (list->DBGrid1->isColumnHidden(i) ? "(hidden)" : "");
        EXPECT_EQ(cols, QStringList({"djh=" + QString::fromUtf8(l.orderTitle) + "(hidden)", "intno=单号", "billdate=日期",
                                     "customerintno=客户号", "customername=客户名", "persondeal=联系人", "remark=备注"}));
        for (const auto& f : finds) EXPECT_EQ(find(list, f.mode, f.text), f.found) << f.mode << " " << f.text;
        // An invalid date is told and keeps the rows; an unknown kind changes nothing.
        find(list, "客户号", "C01");
        prompts.clear();
        EXPECT_EQ(find(list, "日期", "2026-13-01"), QStringList{"2605C00012"});
        EXPECT_EQ(prompts.texts(), QStringList{"2026-13-01是无效日期!"});
        EXPECT_EQ(find(list, "供应商", "x"), QStringList{"2605C00012"});
        list->close();
        settle();
    }
}

TEST_F(SalesListTest, ColoursAndTheWindowEachRowOpens) {
    for (const char* item : {"M3G", "M3H"}) {
        SCOPED_TRACE(item);
        DocumentList* list = openList(item);
        ASSERT_NE(list, nullptr);
        auto* m = list->DBGrid1->model();
        QStringList colours;
        for (int r = 0; r < 4; ++r) colours << m->data(m->index(r, 1), Qt::ForegroundRole).value<QColor>().name();
        // Posted blue, reversed red (also posted), the others as the grid draws them.
        const QString plain = m->data(m->index(2, 1), Qt::ForegroundRole).value<QColor>().name();
        EXPECT_EQ(colours, QStringList({QColor(Qt::blue).name(), QColor(Qt::red).name(), plain, plain}));
        EXPECT_NE(plain, QColor(Qt::blue).name());
        // Posted and reversed rows open in the viewer, the others in the entry form.
        for (int r = 0; r < 4; ++r) {
            dm().AQoutlist->moveTo(r);
            const QString key = dm().AQoutlist->fieldByName("intno").asString();
            list->detailClick();
            settle();
            EXPECT_FALSE(list->isEnabled());
            EXPECT_EQ(app::state().currentKey, key);
            if (r < 2) {
                auto* v = topLevel<PostedViewer>();
                ASSERT_NE(v, nullptr) << r;
                EXPECT_EQ(v->Edit1->text(), key);
                v->ToolButton7Click();
            } else {
                auto* f = topLevel<EntryForm>();
                ASSERT_NE(f, nullptr) << r;
                EXPECT_EQ(f->Edit1->text(), key);
                EXPECT_EQ(app::state().newDocFlag, "F");
                f->ToolButton7Click();
            }
            settle();
            EXPECT_TRUE(list->isEnabled());
        }
        // An empty list opens nothing.
        find(list, "单据号", "none");
        prompts.clear();
        list->detailClick();
        EXPECT_EQ(prompts.texts(), QStringList{"查无单据不能进入明细表!"});
        EXPECT_TRUE(list->isEnabled());
        // Closing leaves the shared header dataset closed on the family's table.
        list->close();
        settle();
        EXPECT_FALSE(dm().AQoutlist->isOpen());
        EXPECT_TRUE(dm().AQoutlist->sql().startsWith(item == QString("M3G") ? "SELECT * from outlist" : "SELECT * from outbacklist"));
    }
}

} // namespace
