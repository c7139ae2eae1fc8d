// The partner-ledger computation through descriptions other than the supplier ledger's: a
// ledger without an opening row that relabels the first row of the period and matches the
// partner by name (the carton ledger), and one without balance whose sources put their figures
// into columns of their own (the department ledger).
#include "documents/engine/Ledger.h"
#include "lines.h"

#include <QSqlQuery>

using documents::Ledger;
using documents::LedgerSpec;

namespace {

// Every ledger built here runs over this period. Rows dated before 2009-03-01 or after 2009-03-31
// lie outside it.
const documents::Period kMarch{QDate(2009, 3, 1), QDate(2009, 3, 31)};

// Each name becomes a column that carries the table's column of the same name under that name,
// with the third field left empty. For example, same({"sphh"}) gives {"sphh", "sphh", ""}.
QVector<documents::LedgerColumn> same(std::initializer_list<const char*> cols) {
    QVector<documents::LedgerColumn> out;
    for (const char* c : cols) out.append({QString::fromLatin1(c), QString::fromLatin1(c), QString()});
    return out;
}

class LedgerTest : public fabtest::LinesTest {
protected:
    // The shown rows as "date type item amount deduck pay rest".
    QStringList shown(const documents::Listing& l, std::initializer_list<const char*> cols) {
        // Runs the listing's own SQL with its bound parameters on the test connection, so the rows
        // are exactly what a window would show.
        QSqlQuery q = con().exec(l.sql, l.params);
        QStringList out;
        while (q.next()) {
            QStringList v;
            for (const char* c : cols) {
                const QVariant x = q.value(QString::fromLatin1(c));
                // Doubles go through QString::number so that 300.0 prints as "300" and 0.5 as
                // "0.5". The expected strings depend on this, and toString would not be relied on
                // to give the same text.
                v << (x.typeId() == QMetaType::Double ? QString::number(x.toDouble()) : x.toString());
            }
            out << v.join(QLatin1Char(' '));
        }
        return out;
    }
};

TEST_F(LedgerTest, CartonLedgerRelabelsTheFirstRowOfThePeriodAndMatchesByName) {
    LedgerSpec s;
    documents::LedgerSource boxes{QStringLiteral("boxindetail"), QStringLiteral("customer"),
                                  same({"sphh", "spmc", "sl", "dj_n", "amount", "billdate"})};
    // boxindetail has no type column, so each of its rows gets the fixed text "25". "25" is also
    // listed in s.raising, so these rows raise the balance.
    boxes.columns.append({QStringLiteral("billtype"), QString(), QStringLiteral("25")});
    // The box rows show their spmc text as the document name, which is why the expected row reads
    // 纸箱收货单 there.
    boxes.columns.append({QStringLiteral("billname"), QStringLiteral("spmc"), QString()});
    s.sources = {boxes, {QStringLiteral("putdetail"), QStringLiteral("customername"),
                         same({"sphh", "spmc", "amount", "deduck", "pay", "billdate", "billtype", "billname"})}};
    s.relabelFirst = QStringLiteral("上期结余");
    s.raising = {QStringLiteral("25")};
    addSupplier("P01", "宏达纸品", 500);
    // The blank-padded customer name still has to match 宏达纸品. The cancelled 999 row must stay out
    // of the listing.
    con().execRaw("INSERT INTO boxindetail (billdate, sphh, spmc, sl, dj_n, amount, customer, pass, cancel) VALUES "
                  "('2009-03-01', 'X1', '纸箱收货单', 100, 3, 300, ' 宏达纸品 ', 1, 0), "
                  "('2009-03-02', 'X1', '纸箱收货单', 100, 3, 999, '宏达纸品', 1, 1)");
    addLine({.table = "putdetail", .date = "2009-03-08", .type = "28", .sphh = "101", .spmc = "现金", .amount = 200});
    // addLine does not fill customername, so the payment is given the partner's name here to be
    // matched by name.
    con().execRaw("UPDATE putdetail SET customername='宏达纸品'");

    Ledger ledger(con(), s);
    // The opening figure comes from the supplier record, which is 500 as given to addSupplier.
    // build needs it for the running rest.
    const auto opening = ledger.openingBalance("P01");
    ASSERT_TRUE(opening);
    const documents::Listing l = ledger.build({kMarch, QStringLiteral("宏达纸品"), opening});
    // Trace: 500 + 300 for the type-25 receipt gives 800. Then 800 − 200 for the payment gives
    // 600. The first row of the period shows 上期结余 in place of its own spmc.
    EXPECT_EQ(shown(l, {"billdate", "billtype", "billname", "spmc", "amount", "rest"}),
              (QStringList{"2009-03-01 25 纸箱收货单 上期结余 300 800", "2009-03-08 28 付款单 现金 200 600"}));
}

TEST_F(LedgerTest, DepartmentLedgerFilesEachTypeInItsColumnsWithoutBalance) {
    LedgerSpec s;
    s.partnerTable = QStringLiteral("branch");
    s.balance = false;
    // Judging by the expected rows, a column's first field is the name it is shown under and its
    // second is the table's column. For example, the return's ss lands in sl_j.
    auto source = [](const char* table, QVector<documents::LedgerColumn> figures) {
        QVector<documents::LedgerColumn> cols = same({"sphh", "spmc", "unit", "billdate", "billtype", "billname", "djh"});
        cols += figures;
        return documents::LedgerSource{QString::fromLatin1(table), QStringLiteral("customerintno"), cols};
    };
    s.sources = {source("out_mdetail", {{"ss", "ss", {}}, {"sl_s", "sl", {}}}),
                 source("out_mbackdetail", {{"sl_j", "ss", {}}, {"dj_n", "sl", {}}})};
    addLine({.table = "out_mdetail", .date = "2009-03-05", .type = "04", .partner = "D1", .sphh = "M1", .spmc = "螺丝", .sl = 100,
             .ss = 2, .amount = 7});
    addLine({.table = "out_mbackdetail", .date = "2009-03-04", .type = "08", .partner = "D1", .sphh = "M1", .spmc = "螺丝",
             .sl = 10, .ss = 0.5});
    addLine({.table = "out_mdetail", .date = "2009-03-05", .type = "04", .partner = "D2", .sphh = "M1", .spmc = "螺丝", .sl = 9});

    // No opening balance is given because the spec keeps no balance. D1 is matched against
    // customerintno, which leaves out D2's row.
    const documents::Listing l = Ledger(con(), s).build({kMarch, QStringLiteral("D1"), std::nullopt});
    // The 03-04 return sorts first. Its ss of 0.5 lands in sl_j and its sl of 10 in dj_n. The
    // issue's 100 lands in sl_s. Its amount of 7 is not listed, and unfilled columns and rest show
    // 0.
    EXPECT_EQ(shown(l, {"billdate", "billtype", "sl", "ss", "sl_s", "sl_j", "dj_n", "amount", "rest"}),
              (QStringList{"2009-03-04 08 0 0 0 0.5 10 0 0", "2009-03-05 04 0 2 100 0 0 0 0"}));
}

} // namespace
