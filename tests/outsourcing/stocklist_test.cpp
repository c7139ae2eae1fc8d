// The processor stock list without its window: one processor's rows with their balances (the
// other processors' rows untouched) and the rows stored under a code no processor has. Its
// correction is the workshop WIP's (tests/production/wiplist_test.cpp runs it for both kinds).
#include "outsourcing_fixture.h"

#include "documents/engine/Period.h"
#include "kit/db/Dataset.h"
#include "outsourcing/ProcessorStock.h"
#include "production/WipList.h"

using fabtest::OutsourcingTest;

namespace {

class StockListTest : public OutsourcingTest {
protected:
    void SetUp() override {
        OutsourcingTest::SetUp();
        // Two rows alike (from a file before the rows had keys), one of another processor and
        // one under a code no processor has.
        for (int i = 0; i < 2; ++i)
            con().execRaw("INSERT INTO custtotalw (customerintno, spintno, sphh, spmc, sl, ss, sl_j, js, billtype, djh) "
                          "VALUES ('P01', '0000000001', 'C1', '塑料粒子', 100, 10, 30, 3, '18', '比较')");
        con().execRaw("INSERT INTO custtotalw (intno, customerintno, spintno, sl, sl_j) VALUES ('0000000007', 'P02', '0000000001', 5, 1)");
        con().execRaw("INSERT INTO custtotalw (intno, customerintno, spintno, sl, sl_j) VALUES ('0000000008', 'X9', '0000000002', 9, 4)");
    }
    const documents::Period period{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    production::WipList list() { return production::WipList(con(), op(), outsourcing::processorStock()); }
    QStringList shown(const documents::Listing& l) {
        QStringList out;
        QSqlQuery q = con().exec(l.sql, l.params);
        while (q.next())
            out << QStringList{q.value("intno").toString(), q.value("customerintno").toString(), q.value("sl").toString(),
                               q.value("sl_j").toString(), q.value("dj_n").toString(), q.value("amount").toString()}
                       .join('|');
        return out;
    }
};

TEST_F(StockListTest, RefreshListsTheProcessorWithItsBalances) {
    const auto rows = list().refresh("P01", period);
    ASSERT_TRUE(rows);
    EXPECT_EQ(shown(*rows), (QStringList{"0000000009|P01|100|30|70|7", "0000000010|P01|100|30|70|7"}));
    // The balances of the processor shown only: nothing else reads them.
    EXPECT_EQ(str("SELECT dj_n || '|' || amount FROM custtotalw WHERE customerintno='P02'"), "0.0|0.0");
    EXPECT_EQ(documents::readPeriod(con()).end, period.end);
}

// A processor is found by exactly its code; the rows of a code no processor has are listed.
TEST_F(StockListTest, CodesAreExactAndUnknownCodesStillList) {
    EXPECT_TRUE(list().holder("P01"));
    EXPECT_FALSE(list().holder("p01"));
    EXPECT_FALSE(list().holder("X9"));
    const auto rows = list().refresh("X9", period);
    ASSERT_TRUE(rows);
    EXPECT_EQ(shown(*rows), QStringList{"0000000008|X9|9|4|5|0"});
    // The workshop WIP stops at an unknown department instead.
    EXPECT_FALSE(production::WipList(con(), op()).refresh("X9", period));
}

} // namespace
