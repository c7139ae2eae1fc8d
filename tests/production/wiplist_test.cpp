// The workshop WIP list without its window: one department's rows with their balances, and the
// administrator's correction of exactly the row shown, also when two rows look alike; the
// correction alike for both kinds of held stock (the workshops' and the processors'), and the
// processors' exact codes.
#include "production_fixture.h"

#include "outsourcing/ProcessorStock.h"

#include "documents/engine/Period.h"
#include "kit/db/Dataset.h"
#include "production/WipList.h"

using fabtest::FloorTest;

namespace {

class WipListTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        // Two rows alike (from a file before the rows had keys), one of another holder; the same
        // for a processor.
        addSupplier("P01", "宏达加工厂");
        const char* const holders[][3] = {{"custtotalb", "B01", "B02"}, {"custtotalw", "P01", "P02"}};
        for (const auto& h : holders) {
            for (int i = 0; i < 2; ++i)
                con().exec(QString("INSERT INTO %1 (customerintno, spintno, sphh, spmc, sl, ss, sl_j, js, billtype, djh) "
                                   "VALUES (:p1, '0000000001', 'C1', '塑料粒子', 100, 10, 30, 3, '04', '比较')").arg(h[0]),
                           {{"p1", h[1]}});
            con().exec(QString("INSERT INTO %1 (intno, customerintno, spintno, sl, sl_j) VALUES ('0000000007', :p1, '0000000001', 5, 1)")
                           .arg(h[0]),
                       {{"p1", h[2]}});
        }
    }
    const documents::Period period{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    production::WipList list(const production::HeldStock& kind = production::workshopStock()) {
        return production::WipList(con(), op(), kind);
    }
    // The two kinds, with the holder whose rows are corrected.
    struct Kind {
        const production::HeldStock& stock;
        const char* holder;
    };
    static QVector<Kind> kinds() { return {{production::workshopStock(), "B01"}, {outsourcing::processorStock(), "P01"}}; }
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

// The processors' stock: a processor is found by exactly its code, the rows stored under a code
// no processor has are listed all the same, and the refresh writes the balances of the
// processor shown only.
TEST_F(WipListTest, ProcessorCodesAreExactAndUnknownCodesStillList) {
    con().execRaw("INSERT INTO custtotalw (intno, customerintno, spintno, sl, sl_j) VALUES ('0000000008', 'X9', '0000000002', 9, 4)");
    production::WipList w = list(outsourcing::processorStock());
    EXPECT_TRUE(w.holder("P01"));
    EXPECT_FALSE(w.holder("p01"));
    EXPECT_FALSE(w.holder("X9"));
    auto rows = w.refresh("X9", period);
    ASSERT_TRUE(rows);
    EXPECT_EQ(shown(*rows), QStringList{"0000000008|X9|9|4|5|0"});
    EXPECT_FALSE(list().refresh("X9", period));   // the workshop WIP stops at an unknown department
    rows = w.refresh("P01", period);
    ASSERT_TRUE(rows);
    EXPECT_EQ(shown(*rows), (QStringList{"0000000009|P01|100|30|70|7", "0000000010|P01|100|30|70|7"}));
    EXPECT_EQ(str("SELECT dj_n || '|' || amount FROM custtotalw WHERE customerintno='P02'"), "0.0|0.0");
}

TEST_F(WipListTest, CorrectionChangesTheRowShownAndNoOther) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.stock.table.toStdString());
        const QString& t = k.stock.table;
        const auto l = list(k.stock).refresh(k.holder, period);
        ASSERT_TRUE(l);
        const qint64 second = con().scalar(QString("SELECT rowid FROM %1 WHERE intno='0000000009'").arg(t)).toLongLong();
        production::WipCorrection c{"C1A", "粒子", "包", 90, 9, 20, 2};
        list(k.stock).correct(second, "0000000009", c);
        EXPECT_EQ(str(QString("SELECT group_concat(intno || '|' || sphh || '|' || spmc || '|' || unit || '|' || sl || '|' || ss || '|' || "
                              "sl_j || '|' || js || '|' || dj_n, ',') FROM %1 WHERE customerintno=:p1").arg(t),
                      {{"p1", k.holder}}),
                  "0000000008|C1|塑料粒子||100.0|10.0|30.0|3.0|70.0,0000000009|C1A|粒子|包|90.0|9.0|20.0|2.0|70.0");
        // The balance follows at the next refresh.
        EXPECT_EQ(shown(*list(k.stock).refresh(k.holder, period))[1], "0000000009|" + QString(k.holder) + "|90|20|70|7");
    }
}

TEST_F(WipListTest, CorrectionIsTheAdministratorsAndRefusesAChangedRow) {
    addOperator("101", "", true, true);
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.stock.table.toStdString());
        list(k.stock).refresh(k.holder, period);
        const qint64 first = con().scalar(QString("SELECT rowid FROM %1 WHERE intno='0000000008'").arg(k.stock.table)).toLongLong();
        const QString before = fingerprint();
        login("101", "");
        EXPECT_EQ(refusal([&] { list(k.stock).correct(first, "0000000008", {}); }), "该用户无权使用此功能！");
        login(app::Settings::adminNo(), "A");
        EXPECT_EQ(refusal([&] { list(k.stock).correct(first, "0000000009", {}); }), kit::db::StaleRowError::postText());
        EXPECT_EQ(fingerprint(), before);
    }
}

} // namespace
