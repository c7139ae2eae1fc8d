// The summary computation: the journal's sums and lines, the grouped rows, the filters, the
// lines that never count, the shared period and the results kept apart per connection.
#include "documents/engine/Summary.h"
#include "lines.h"
#include "kit/sys/Errors.h"

#include <QSqlQuery>

using documents::Period;
using documents::Summary;
using documents::SummaryQuery;

namespace {

// Each totals pair fills a totallist column from a line column: hjsl from sl, hjss from ss, and
// the rest under their own names. groupedSums are the columns added up per grouped row.
documents::SummarySpec receipts() {
    documents::SummarySpec s;
    s.lineTable = QStringLiteral("in_mdetail");
    s.totals = {{"hjsl", "sl"}, {"hjss", "ss"}, {"amount", "amount"}, {"deduck", "deduck"}, {"pay", "pay"}};
    s.groupedSums = {"sl", "ss", "amount", "deduck", "pay"};
    return s;
}

const Period kMarch{QDate(2009, 3, 1), QDate(2009, 3, 31)};

class SummaryTest : public fabtest::LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        // Dated the day before the period starts, so March runs leave it out. A run starting
        // 2009-02-01 would count it.
        addLine({.date = "2009-02-28", .spintno = "0000000001", .sphh = "M1", .spmc = "螺丝", .sl = 10, .ss = 1, .amount = 100});
        addLine({.date = "2009-03-01", .spintno = "0000000001", .sphh = "M1", .spmc = "螺丝", .sl = 20, .ss = 2, .amount = 200,
                 .deduck = 5, .pay = 50});
        // The only line of partner P02. The other lines are left at the default partner that the
        // "P01" filter cases pick up.
        addLine({.date = "2009-03-15", .partner = "P02", .spintno = "0000000002", .sphh = "M2", .spmc = "塑料粒子", .sl = 30,
                 .amount = 90});
        // Same code and spmcint as the 03-15 line but another name, so grouped() gives it a row of
        // its own.
        addLine({.date = "2009-03-31", .spintno = "0000000002", .sphh = "M2", .spmc = "塑料粒子(新)", .sl = 40, .ss = 4,
                 .amount = 160, .pay = 10});
        // Never counted: a reversed line, an unposted one, a carried-forward line, one after the period.
        addLine({.date = "2009-03-10", .sphh = "M1", .spmc = "螺丝", .sl = 1000, .amount = 9999, .cancel = true});
        addLine({.date = "2009-03-10", .sphh = "M1", .spmc = "螺丝", .sl = 500, .amount = 5000, .pass = false});
        // No item code, and spmc 上期结转 marks it as carried forward. Its 777 must appear in no sum.
        addLine({.date = "2009-03-10", .spmc = "上期结转", .amount = 777});
        addLine({.date = "2009-04-01", .sphh = "M1", .spmc = "螺丝", .sl = 7, .amount = 70});
    }
    // The row of sums of a connection: hjsl, hjss, amount, deduck, pay.
    static QVector<double> totals(kit::db::Connection& c) {
        // Only the first row is read. If totallist has no row, the vector is empty, and that would
        // fail every comparison with five values.
        QSqlQuery q = c.exec("SELECT hjsl, hjss, amount, deduck, pay FROM totallist");
        QVector<double> out;
        if (q.next())
            for (int i = 0; i < 5; ++i) out << q.value(i).toDouble();
        return out;
    }
    // The listing's rows as "date item quantity".
    QStringList listed(const documents::Listing& l, kit::db::Connection* c = nullptr) {
        QSqlQuery q = (c ? *c : con()).exec(l.sql, l.params);
        QStringList out;
        while (q.next()) {
            const QString date = q.value("billdate").toString();
            // The second arg call fills %4 with the quantity as a number, so 20.0 prints as "20".
            out << QStringLiteral("%1 %2 %3 %4").arg(date, q.value("sphh").toString(), q.value("spmc").toString()).arg(q.value("sl").toDouble());
        }
        return out;
    }
};

TEST_F(SummaryTest, JournalSumsAndListsThePeriodsLinesByDateForEachFilter) {
    struct Case {
        const char* partner;
        const char* item;
        QVector<double> sums;
        QStringList lines;
    };
    const Case cases[] = {
        {"", "", {90, 6, 450, 5, 60}, {"2009-03-01 M1 螺丝 20", "2009-03-15 M2 塑料粒子 30", "2009-03-31 M2 塑料粒子(新) 40"}},
        {"P01", "", {60, 6, 360, 5, 60}, {"2009-03-01 M1 螺丝 20", "2009-03-31 M2 塑料粒子(新) 40"}},
        {" P01 ", "", {60, 6, 360, 5, 60}, {"2009-03-01 M1 螺丝 20", "2009-03-31 M2 塑料粒子(新) 40"}},
        {"", "M2", {70, 4, 250, 0, 10}, {"2009-03-15 M2 塑料粒子 30", "2009-03-31 M2 塑料粒子(新) 40"}},
        {"P01", "M2", {40, 4, 160, 0, 10}, {"2009-03-31 M2 塑料粒子(新) 40"}},
        {"P09", "", {0, 0, 0, 0, 0}, {}},
    };
    Summary s(con(), receipts());
    for (const Case& c : cases) {
        const documents::Listing l = s.journal({kMarch, c.partner, c.item});
        EXPECT_EQ(totals(con()), c.sums) << c.partner << "/" << c.item;
        EXPECT_EQ(listed(l), c.lines) << c.partner << "/" << c.item;
        // Each run leaves exactly one row of sums, so a run replaces the sums of the one before
        // it.
        EXPECT_EQ(num("SELECT count(*) FROM totallist"), 1);
    }
}

TEST_F(SummaryTest, GroupedSumsOneRowPerItemNameAndUnit) {
    Summary s(con(), receipts());
    const documents::Listing l = s.grouped({kMarch, "", ""});
    EXPECT_EQ(totals(con()), (QVector<double>{90, 6, 450, 5, 60}));
    QSqlQuery q = con().exec(l.sql, l.params);
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 | %4 %5 %6 %7 %8 | %9")
                    .arg(q.value("spintno").toString(), q.value("sphh").toString(), q.value("spmc").toString())
                    .arg(q.value("sl").toDouble()).arg(q.value("ss").toDouble()).arg(q.value("amount").toDouble())
                    .arg(q.value("deduck").toDouble()).arg(q.value("pay").toDouble())
                    .arg(q.value("customername").toString() + q.value("billdate").toString());
    // M2 gives two rows because its lines carry two names. customername and billdate come back
    // empty in grouped rows.
    EXPECT_EQ(rows, (QStringList{"0000000001 M1 螺丝 | 20 2 200 5 50 | ", "0000000002 M2 塑料粒子 | 30 0 90 0 0 | ",
                                 "0000000002 M2 塑料粒子(新) | 40 4 160 0 10 | "}));
    // A new run empties the rows of the last one.
    s.grouped({kMarch, "P02", ""});
    // P02 has a single line, so one row left means the earlier three were cleared and not added
    // to.
    EXPECT_EQ(num("SELECT count(*) FROM custtotal"), 1);
}

TEST_F(SummaryTest, PeriodIsSavedForTheNextWindowAndAnInvalidOneWritesNothing) {
    Summary s(con(), receipts());
    s.journal({kMarch, "", ""});
    const Period saved = documents::readPeriod(con());
    EXPECT_EQ(saved.start, kMarch.start);
    EXPECT_EQ(saved.end, kMarch.end);
    // A null start date throws ConvertError before anything is saved or summed. The next two
    // checks show the saved period and the March totals are unchanged.
    EXPECT_THROW(s.journal({{QDate(), QDate(2009, 4, 30)}, "", ""}), kit::ConvertError);
    EXPECT_EQ(documents::readPeriod(con()).end, kMarch.end);
    EXPECT_EQ(totals(con()), (QVector<double>{90, 6, 450, 5, 60}));
    // An empty period (start after end) totals nothing.
    s.journal({{QDate(2009, 3, 31), QDate(2009, 3, 1)}, "", ""});
    EXPECT_EQ(totals(con()), (QVector<double>{0, 0, 0, 0, 0}));
}

TEST_F(SummaryTest, TwoConnectionsKeepTheirOwnResultsAndShareThePeriod) {
    // A second connection opened on the same database file.
    kit::db::Connection other;
    other.open(con().path());
    Summary mine(con(), receipts());
    Summary theirs(other, receipts());
    mine.grouped({kMarch, "P01", ""});
    // Over 2009-02-01 to 2009-03-31, P02 still has only the 03-15 line: 30, 0, 90, 0, 0. The 02-28
    // line belongs to the default partner.
    theirs.journal({{QDate(2009, 2, 1), QDate(2009, 3, 31)}, "P02", ""});
    EXPECT_EQ(totals(con()), (QVector<double>{60, 6, 360, 5, 60}));
    EXPECT_EQ(totals(other), (QVector<double>{30, 0, 90, 0, 0}));
    EXPECT_EQ(con().scalar("SELECT count(*) FROM custtotal").toInt(), 2);
    // custtotal holds two rows on con(), one per P01 item name, and none on other, which ran only
    // the journal.
    EXPECT_EQ(other.scalar("SELECT count(*) FROM custtotal").toInt(), 0);
    // The shared tables of the file hold no one's results; the period is the last one saved.
    EXPECT_EQ(con().scalar("SELECT count(*) FROM main.totallist").toInt(), 0);
    EXPECT_EQ(con().scalar("SELECT count(*) FROM main.custtotal").toInt(), 0);
    // The period is stored in the shared file, so con() reads the start that theirs saved last.
    EXPECT_EQ(documents::readPeriod(con()).start, QDate(2009, 2, 1));
}

} // namespace
