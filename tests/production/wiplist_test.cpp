// The workshop WIP list without its window: one department's rows with their balances, and the
// administrator's correction of exactly the row shown, also when two rows look alike.
#include "production_fixture.h"

#include "documents/engine/Period.h"
#include "kit/db/Dataset.h"
#include "production/WipList.h"

using fabtest::FloorTest;

namespace {

class WipListTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        // Two rows alike (from a file before the rows had keys), one of another department.
        for (int i = 0; i < 2; ++i)
            con().execRaw("INSERT INTO custtotalb (customerintno, spintno, sphh, spmc, sl, ss, sl_j, js, billtype, djh) "
                          "VALUES ('B01', '0000000001', 'C1', '塑料粒子', 100, 10, 30, 3, '04', '比较')");
        con().execRaw("INSERT INTO custtotalb (intno, customerintno, spintno, sl, sl_j) VALUES ('0000000007', 'B02', '0000000001', 5, 1)");
    }
    const documents::Period period{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    production::WipList list() { return production::WipList(con(), op()); }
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

TEST_F(WipListTest, RefreshListsTheDepartmentWithItsBalances) {
    // The code as typed finds the department (letter case aside); its rows compare trimmed.
    con().execRaw("UPDATE custtotalb SET customerintno=' B01 ' WHERE rowid=2");
    const auto rows = list().refresh("b01", period);
    ASSERT_TRUE(rows);
    // The department's rows with their balances, each with a key of its own now.
    EXPECT_EQ(shown(*rows), (QStringList{"0000000008|B01|100|30|70|7", "0000000009| B01 |100|30|70|7"}));
    EXPECT_EQ(documents::readPeriod(con()).start, period.start);
    EXPECT_EQ(documents::readPeriod(con()).end, period.end);
}

TEST_F(WipListTest, UnknownDepartmentLeavesTheRowsAlone) {
    const QString before = rows("custtotalb");
    EXPECT_FALSE(list().refresh("B09", period));
    EXPECT_EQ(rows("custtotalb"), before);
    EXPECT_EQ(documents::readPeriod(con()).end, period.end);   // the period is saved first
}

TEST_F(WipListTest, CorrectionChangesTheRowShownAndNoOther) {
    const auto l = list().refresh("B01", period);
    ASSERT_TRUE(l);
    const qint64 second = con().scalar("SELECT rowid FROM custtotalb WHERE intno='0000000009'").toLongLong();
    production::WipCorrection c{"C1A", "粒子", "包", 90, 9, 20, 2};
    list().correct(second, "0000000009", c);
    EXPECT_EQ(str("SELECT group_concat(intno || '|' || sphh || '|' || spmc || '|' || unit || '|' || sl || '|' || ss || '|' || "
                  "sl_j || '|' || js || '|' || dj_n, ',') FROM custtotalb WHERE customerintno='B01'"),
              "0000000008|C1|塑料粒子||100.0|10.0|30.0|3.0|70.0,0000000009|C1A|粒子|包|90.0|9.0|20.0|2.0|70.0");
    // The balance follows at the next refresh.
    EXPECT_EQ(shown(*list().refresh("B01", period))[1], "0000000009|B01|90|20|70|7");
}

TEST_F(WipListTest, CorrectionIsTheAdministratorsAndRefusesAChangedRow) {
    list().refresh("B01", period);
    const qint64 first = con().scalar("SELECT rowid FROM custtotalb WHERE intno='0000000008'").toLongLong();
    addOperator("101", "", true, true);
    const QString before = fingerprint();
    login("101", "");
    EXPECT_EQ(refusal([&] { list().correct(first, "0000000008", {}); }), "该用户无权使用此功能！");
    login(app::Settings::adminNo(), "A");
    EXPECT_EQ(refusal([&] { list().correct(first, "0000000009", {}); }), kit::db::StaleRowError::postText());
    EXPECT_EQ(fingerprint(), before);
}

} // namespace
