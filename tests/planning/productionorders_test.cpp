// Production orders that other documents have moved or quote may not go: the reasons and the
// refusals; and the lookups of production orders use their indexes.
#include "planning_fixture.h"
#include "planning/ProductionOrders.h"

#include <QSqlQuery>

namespace {

// Fixture: one order with three lines that differ only in their number, all with no stock-in or
// shipped quantity.
class ProductionOrdersTest : public fabtest::PlanningTest {
protected:
    void SetUp() override {
        PlanningTest::SetUp();
        addOrder({"2612J00001"});
        for (const char* no : {"0000000001", "0000000002", "0000000003"})
            addLine({no, "2612J00001", "0000000001", "TY-001", "小熊", 1, 10, 10});
    }
    // Inserts a document line that quotes a production order through djh. The table name is pasted
    // into the SQL and the rest is bound. The row is always intno 0000000009 under mainintno D1.
    void quote(const char* table, const char* lineNo, bool pass, bool cancel = false) {
        con().exec(QString("INSERT INTO %1 (intno, mainintno, djh, pass, cancel, spmc) VALUES ('0000000009', 'D1', :p1, :p2, "
                           ":p3, '小熊')").arg(table),
                   {{"p1", lineNo}, {"p2", pass}, {"p3", cancel}});
    }
    // An empty optional means nothing holds the line, and it may be deleted.
    std::optional<planning::InUse> inUse(const char* lineNo) { return planning::productionOrderInUse(con(), lineNo); }
};

TEST_F(ProductionOrdersTest, AnUntouchedProductionOrderMayGo) {
    EXPECT_FALSE(inUse("0000000001"));
    EXPECT_FALSE(planning::orderInUse(con(), "2612J00001"));
    // Documents not yet posted hold nothing.
    quote("indetail", "0000000001", false);
    // An unposted quote does not count, and an empty line number matches no line.
    EXPECT_FALSE(inUse("0000000001"));
    EXPECT_FALSE(inUse(""));
}

TEST_F(ProductionOrdersTest, ProgressOrAPostedDocumentKeepsIt) {
    struct Case {
        const char* setup;
        const char* table;   // a posted line quoting 0000000002
        bool cancel;
        const char* line;
        const char* order;
    };
    const Case cases[] = {
        {"UPDATE plandetail SET sl_in=5 WHERE intno='0000000002'", nullptr, false,
         "生产单0000000002已有入库或发货数量,不能删除！", "生产单0000000002已有入库或发货数量,该定货单不能作废！"},
        {"UPDATE plandetail SET sl_out=-3 WHERE intno='0000000002'", nullptr, false,
         "生产单0000000002已有入库或发货数量,不能删除！", nullptr},
        {nullptr, "indetail", false, "生产单0000000002已被已过帐的产品入仓单引用,不能删除！",
         "生产单0000000002已被已过帐的产品入仓单引用,该定货单不能作废！"},
        {nullptr, "inbackdetail", false, "生产单0000000002已被已过帐的产品返工单引用,不能删除！", nullptr},
        {nullptr, "bhdetail", false, "生产单0000000002已被已过帐的产品报废单引用,不能删除！", nullptr},
        {nullptr, "outdetail", true, "生产单0000000002已被已过帐的销售单引用,不能删除！", nullptr},   // reversed too
        {nullptr, "outbackdetail", false, "生产单0000000002已被已过帐的销售退货单引用,不能删除！", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        con().execRaw("UPDATE plandetail SET sl_in=0, sl_out=0");
        // Clearing every quoting table stops a quote from an earlier case from holding the line in
        // a later one.
        for (const auto& [table, name] : planning::productionOrderDocuments()) con().execRaw("DELETE FROM " + table);
        if (c.setup) con().execRaw(c.setup);
        // The outdetail case posts a reversed quote, which still holds the line.
        if (c.table) quote(c.table, "0000000002", true, c.cancel);
        std::optional<planning::InUse> use = inUse("0000000002");
        ASSERT_TRUE(use);
        EXPECT_EQ(planning::inUseRefusal(*use, false), QString::fromUtf8(c.line));
        if (c.order) {
            EXPECT_EQ(planning::inUseRefusal(*use, true), QString::fromUtf8(c.order));
        }
        EXPECT_FALSE(inUse("0000000001"));
        // The order as a whole is held by the same line, and orderInUse names it.
        std::optional<planning::InUse> order = planning::orderInUse(con(), "2612J00001");
        ASSERT_TRUE(order);
        EXPECT_EQ(order->lineNo, "0000000002");
    }
}

// Two more orders, dated 12-05. addOrder sets djh to the order number, so only 2612J00016 gets its
// own HK-88.
TEST_F(ProductionOrdersTest, OrderListFindsByEachMode) {
    addOrder({"2612J00015", "C02", "李氏_工厂", QDate(2026, 12, 5)});
    addOrder({"2612J00016", "C10", "王记玩具厂", QDate(2026, 12, 5)});
    con().execRaw("UPDATE planlist SET djh='HK-88' WHERE intno='2612J00016'");
    struct Case {
        const char* mode;
        const char* text;
        QStringList orders;
        const char* boxAfter;
    };
    const QStringList all = {"2612J00001", "2612J00015", "2612J00016"};
    // The order number is padded to ten digits ("15" becomes 0000000015 and finds nothing). A
    // blank date or an empty text lists all. The customer number must match exactly ("C1" finds
    // none of C01, C02, C10). The customer name is a prefix match in which "_" and "%" are
    // literal.
    const Case cases[] = {
        {"定货日期", "2026-12-05", {"2612J00015", "2612J00016"}, "2026-12-05"},
        {"定货日期", " ", all, " "},
        {"定货单号", "2612J00015", {"2612J00015"}, "2612J00015"},
        {"定货单号", "15", {}, "0000000015"},
        {"定货单号", "", all, "0000000000"},
        {"自定单号", "HK-88", {"2612J00016"}, "HK-88"},
        {"自定单号", "", all, ""},
        {"客户号", "C1", {}, "C1"},
        {"客户号", "C10", {"2612J00016"}, "C10"},
        {"客户名", "王记", {"2612J00001", "2612J00016"}, "王记"},
        {"客户名", "李氏_", {"2612J00015"}, "李氏_"},
        {"客户名", "李氏%", {}, "李氏%"},
        {"客户名", "", all, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.text);
        const planning::Find f = planning::orderListFind(QString::fromUtf8(c.mode), QString::fromUtf8(c.text));
        EXPECT_FALSE(f.invalidDate);
        EXPECT_EQ(f.text, QString::fromUtf8(c.boxAfter));
        planning::openFind(*dm().AQplanlist, f);
        EXPECT_EQ(fabtest::columnOf(*dm().AQplanlist, "intno"), c.orders);
    }
    // Only a yyyy-MM-dd date is accepted in date mode.
    EXPECT_TRUE(planning::orderListFind("定货日期", "12/05").invalidDate);
    EXPECT_EQ(planning::orderFindModes(), (QStringList{"定货日期", "定货单号", "自定单号", "客户号", "客户名"}));
}

TEST_F(ProductionOrdersTest, LookupsUseTheirIndexes) {
    const struct {
        QString sql;
        const char* index;
        QString value;
    } cases[] = {
        {"SELECT 1 FROM outdetail WHERE djh=:p1 AND pass=1 LIMIT 1", "ix_outdetail_djh", "x"},
        {"SELECT 1 FROM bhdetail WHERE djh=:p1 AND pass=1 LIMIT 1", "ix_bhdetail_djh", "x"},
        {"SELECT * from plandetail WHERE (cancel=0)\nand (billdate=:p1)", "ix_plandetail_billdate", "2026-12-03"},
        {"SELECT * from plandetail WHERE (cancel=0)\nand (customer like :p1 ESCAPE '\\')", "ix_plandetail_customer", "C0%"},
        {"SELECT * from planlist\nWHERE (djh=:p1)", "ix_planlist_djh", "x"},
        {"SELECT * from planlist\nWHERE (customername like :p1 ESCAPE '\\')", "ix_planlist_customername", "王记%"},
        {"SELECT * FROM plandetail3 WHERE mainid1=:p1", "ix_plandetail3_mainid1", "x"},
    };
    for (const auto& c : cases) {
        // In SQLite's EXPLAIN QUERY PLAN output, column 3 is the detail text, which names any
        // index the plan uses.
        QSqlQuery q = con().exec("EXPLAIN QUERY PLAN " + c.sql, {{"p1", c.value}});
        QString plan;
        while (q.next()) plan += q.value(3).toString() + '\n';
        // The full SQL and plan are printed on failure so the chosen scan can be seen.
        EXPECT_TRUE(plan.contains(QLatin1String(c.index))) << c.sql.toStdString() << "\n" << plan.toStdString();
    }
}

} // namespace
