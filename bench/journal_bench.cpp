// The ledgers that read many families at once, on large line tables, against bare SQLite
// computing the same rows on the same file in the same run.
//
// Cash/bank journal: the journal of account "101" (1,000 lines of its own over sales,
// purchases, outsourcing receipts, receipts, payments and transfers both ways) when the ten
// source tables hold 1,000 and when they hold 1,000,000 lines of other accounts: it reads the
// account's lines by index, so the large tables should cost at most twice the small ones.
//
// Processor ledger: the ledger of processor "W01" (1,000 lines of its own over issues,
// receipts, scraps and payments, summed per document name and item) beside 1,000 and
// 1,000,000 lines of other processors, likewise.
//
// Each case runs the ledger (built into the connection's scratch rows, the shown rows read)
// and the bare statements writing the same rows into the bare handle's scratch copy and
// reading them back alternately, and reports both medians and their ratio; the rows both
// sides leave are compared, a difference fails the case.
//
// Outsourcing receipt summary: a month's journal (the period saved, the sums into totallist
// and read, the first chunk of the month's lines) over 1,000,000 receipt lines, against the
// same work bare on the same file.
#include "app/Database.h"
#include "bench_util.h"
#include "cashbank/MoneySummaries.h"
#include "documents/engine/Ledger.h"
#include "documents/engine/Summary.h"
#include "outsourcing/OutsourcingSummaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <map>
#include <memory>

namespace {

using Fixture = fabbench::BenchFile;
const documents::Period kMarch{QDate(2009, 3, 1), QDate(2009, 3, 31)};

// n lines of a table dated over 2009: the account's and processor's own (mine: account "101",
// processor "W01", a transfer's receiving account "101") or others' (50 accounts, 500
// partners). `account` is the column that names the account: bankid on goods lines, sphh on
// money lines, a tenth of which are carried-forward lines. One line in 97 is reversed.
void fill(kit::db::Connection& con, const char* table, const char* type, int n, const char* account, bool mine) {
    const bool money = QByteArray(account) == "sphh";
    const QString acct = mine ? QStringLiteral("'101'") : QStringLiteral("'B' || (i % 50)");
    const QString partner = mine ? (QByteArray(table) == "trandetail" ? QStringLiteral("'101'") : QStringLiteral("'W01'"))
                                 : QStringLiteral("'W' || (i % 500)");
    con.execRaw(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO %2 (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, "
                               "sphh, spmc, unit, sl, ss, sl_s, dj_n, amount, deduck, pay, bankid, pass, cancel) "
                               "SELECT '%3' || printf('%09d', i), '%3' || printf('%09d', i / 10), "
                               "date('2009-01-01', '+' || (i % 365) || ' days'), '%4', '单据', %5, '伙伴', printf('%010d', i % 40), %6, "
                               "CASE WHEN %7 AND i % 10 = 0 THEN '上期结转' ELSE '名称' END, '个', i % 50 + 1, 0.5, 40, 1.5, "
                               "(i % 50 + 1) * 1.5, i % 2, i % 3, %8, 1, i % 97 = 0 FROM n")
                    .arg(n)
                    .arg(QString::fromLatin1(table), mine ? QStringLiteral("M") : QStringLiteral("O"), QString::fromLatin1(type), partner,
                         money ? acct : QStringLiteral("'M' || (i % 40)"), money ? QStringLiteral("1") : QStringLiteral("0"),
                         money ? QStringLiteral("''") : acct));
}

using fabbench::kRowColumns;

// The files of the cases, closed before the application object goes.
std::map<int, std::unique_ptr<Fixture>> g_files;

// The ten sources and the outsourcing tables hold `others` lines between them, and the
// account's and the processor's own lines: about 1,000 each.
Fixture& fixture(int others) {
    auto& f = g_files[others];
    if (f) return *f;
    f = std::make_unique<Fixture>();
    f->con.open(QDir(f->dir.path()).filePath("zqdb.mdb"));
    app::createDatabase(f->con, QDate(2009, 12, 14));
    kit::db::Connection& con = f->con;
    con.execRaw("UPDATE bank SET rest=1000 WHERE id='101'");
    documents::savePeriod(con, kMarch);
    con.execRaw("INSERT INTO provider (intno, id, name, rest) VALUES ('0000000009', 'W01', '精工电镀', 500)");
    kit::db::Transaction tx(con);
    const struct {
        const char* table;
        const char* type;
        double share;   // of the others' lines
        int mine;
        const char* account;
    } tables[] = {{"outdetail", "01", 0.2, 150, "bankid"},     {"out_bdetail", "14", 0.02, 50, "bankid"},
                  {"out_sdetail", "29", 0.02, 50, "bankid"},   {"outbackdetail", "05", 0.02, 50, "bankid"},
                  {"in_mdetail", "03", 0.15, 150, "bankid"},   {"in_mbackdetail", "07", 0.02, 50, "bankid"},
                  {"in_wdetail", "19", 0.2, 200, "bankid"},    {"out_wdetail", "18", 0.2, 300, "bankid"},
                  {"bh_wdetail", "20", 0.05, 100, "bankid"},   {"getdetail", "24", 0.05, 100, "sphh"},
                  {"putdetail", "28", 0.05, 400, "sphh"},      {"trandetail", "37", 0.02, 100, "sphh"}};
    for (const auto& t : tables) {
        fill(con, t.table, t.type, int(others * t.share), t.account, false);
        fill(con, t.table, t.type, t.mine, t.account, true);
    }
    tx.commit();
    f->openBare();
    return *f;
}

// A ledger built and its shown rows read, as the ledger window does.
void runLedger(kit::db::Connection& con, documents::Ledger& ledger, const QString& partner) {
    const documents::Listing l = ledger.build({kMarch, partner, ledger.openingBalance(partner)});
    QSqlQuery q = con.exec(l.sql, l.params);
    long sink = 0;
    while (q.next()) sink += long(q.value(QStringLiteral("rest")).toDouble());
    benchmark::DoNotOptimize(sink);
}

// One source of the bare journal: its table, the columns as the journal shows them (money in
// and out by type), the item it files by and its condition.
QString journalPart(int src, const char* table, const char* in, const char* out, const char* account, const char* where,
                    bool goods) {
    return QStringLiteral("SELECT billdate, billtype, billname, djh, %1 AS sphh, %2 AS spmc, '' AS unit, sl, ss, sl_s, sl_j, js, %3 AS dj_n, "
                          "%4 AS amount, deduck, %5 AS pay, customername, %6 AS bankid, sphh AS k, %7 AS src, rowid AS seq FROM %8 "
                          "WHERE pass=1 AND cancel=0 AND %9")
        .arg(goods ? QStringLiteral("bankid") : QStringLiteral("sphh"), goods ? QStringLiteral("''") : QStringLiteral("spmc"),
             goods && src > 4 ? QStringLiteral("dj_w") : QStringLiteral("dj_n"), QString::fromLatin1(in), QString::fromLatin1(out),
             goods ? QStringLiteral("bankid") : QStringLiteral("''"))
        .arg(src)
        .arg(QString::fromLatin1(table),
             QStringLiteral("%1 AND trim(%2) COLLATE NOCASE='101'").arg(QString::fromUtf8(where), QString::fromLatin1(account)));
}

// The bare journal: the opening row, the goods lines that paid into or out of the account, the
// money lines of the account and the transfers into it (carried-forward lines left out), filed
// by date, type and item before their columns move, with the running balance of money in less
// money out.
QByteArray journalBare() {
    QStringList parts = {QStringLiteral("SELECT '2009-03-01' AS billdate, '' AS billtype, '' AS billname, '' AS djh, '' AS sphh, '上期结转' AS spmc, "
                                        "'' AS unit, 0 AS sl, 0 AS ss, 0 AS sl_s, 0 AS sl_j, 0 AS js, 0 AS dj_n, 0 AS amount, 0 AS deduck, "
                                        "0 AS pay, '' AS customername, '' AS bankid, '' AS k, 0 AS src, 0 AS seq")};
    int src = 0;
    for (const char* t : {"outdetail", "out_bdetail", "out_sdetail", "outbackdetail"})
        parts << journalPart(++src, t, "pay", "0", "bankid", "pay<>0", true);
    for (const char* t : {"in_mdetail", "in_mbackdetail", "in_wdetail"}) parts << journalPart(++src, t, "0", "pay", "bankid", "pay<>0", true);
    parts << journalPart(++src, "getdetail", "amount", "pay", "sphh", "spmc<>'上期结转'", false);
    for (const char* t : {"putdetail", "trandetail"}) parts << journalPart(++src, t, "0", "amount", "sphh", "spmc<>'上期结转'", false);
    parts << QStringLiteral("SELECT billdate, 'ZZ', billname, djh, customerintno, customername, '', sl, ss, sl_s, sl_j, js, dj_n, pay, "
                            "deduck, deduck, spmc, customerintno, customerintno, 11, rowid FROM trandetail WHERE pass=1 AND cancel=0 AND "
                            "trim(customerintno) COLLATE NOCASE='101' AND (pay<>0 OR deduck<>0) AND spmc<>'上期结转'");
    return QStringLiteral("INSERT INTO temp.custtotal1 (%1) SELECT billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, "
                          "js, dj_n, amount, deduck, pay, 1000 + sum(CASE WHEN spmc='上期结转' THEN 0 ELSE amount-pay END) OVER (ORDER BY "
                          "billdate, billtype COLLATE NOCASE, k COLLATE NOCASE, src, seq ROWS UNBOUNDED PRECEDING), '', customername, bankid "
                          "FROM (%2) ORDER BY billdate, billtype COLLATE NOCASE, k COLLATE NOCASE, src, seq")
        .arg(QString::fromLatin1(kRowColumns), parts.join(QStringLiteral(" UNION ALL ")))
        .toUtf8();
}

// The bare processor ledger: the opening row and the four sources' lines of the processor
// numbered in filing order (ties by document and line number), summed per document name and
// item at the first one's place, the receipts' and scraps' quantities moved to the receipt
// columns, a payment's money to the payment column, the running balance (receipts raise it).
QByteArray processorBare() {
    QStringList parts = {QStringLiteral("SELECT '2009-03-01' AS billdate, '' AS billtype, '' AS billname, '' AS djh, '' AS sphh, "
                                        "'上期结余' AS spmc, '' AS unit, 0 AS sl, 0 AS ss, 0 AS sl_s, 0 AS sl_j, 0 AS js, 0 AS dj_n, "
                                        "0 AS amount, 0 AS deduck, 0 AS pay, 0 AS rest, '' AS doc, '' AS lno, 0 AS src, 0 AS seq")};
    int src = 0;
    for (const char* t : {"out_wdetail", "in_wdetail", "bh_wdetail", "putdetail"})
        parts << QStringLiteral("SELECT billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, js, dj_n, amount, deduck, "
                                "pay, rest, mainintno, intno, %1, rowid FROM %2 WHERE pass=1 AND cancel=0 AND "
                                "trim(customerintno) COLLATE NOCASE='W01'%3")
                     .arg(++src)
                     .arg(QString::fromLatin1(t),
                          // A payment's carried-forward line is left out where it is read.
                          QString::fromLatin1(t) == QLatin1String("putdetail") ? QStringLiteral(" AND spmc<>'上期结转'") : QString());
    return QStringLiteral(
               "INSERT INTO temp.custtotal1 (%1) SELECT billdate, billtype, billname, djh, sphh, spmc, unit, CASE WHEN billtype IN ('19','20') "
               "THEN 0 ELSE sl END, CASE WHEN billtype IN ('19','20') THEN 0 ELSE ss END, sl_s, CASE WHEN billtype IN ('19','20') THEN sl "
               "ELSE sl_j END, CASE WHEN billtype IN ('19','20') THEN ss ELSE js END, dj_n, CASE billtype WHEN '28' THEN 0 ELSE amount END, "
               "deduck, CASE billtype WHEN '28' THEN amount ELSE pay END, 500 + sum(CASE WHEN spmc='上期结转' THEN 0 WHEN billtype='19' "
               "THEN amount-deduck-pay WHEN billtype='28' THEN -(deduck+amount) ELSE -(amount+deduck+pay) END) OVER (ORDER BY pos ROWS "
               "UNBOUNDED PRECEDING), '', '', '' FROM (SELECT billdate, billtype, billname, djh, sphh, spmc, unit, sl_s, sl_j, js, dj_n, pos, "
               "sum(sl) OVER g AS sl, sum(ss) OVER g AS ss, sum(amount) OVER g AS amount, sum(deduck) OVER g AS deduck, sum(pay) OVER g AS pay, "
               "row_number() OVER (PARTITION BY billname COLLATE BINARY, sphh COLLATE BINARY ORDER BY pos) AS nth FROM (SELECT *, "
               "row_number() OVER (ORDER BY billdate, billtype COLLATE NOCASE, sphh COLLATE NOCASE, doc, lno, src, seq) AS pos FROM (%2)) "
               "WINDOW g AS (PARTITION BY billname COLLATE BINARY, sphh COLLATE BINARY)) WHERE nth=1 ORDER BY pos")
        .arg(QString::fromLatin1(kRowColumns), parts.join(QStringLiteral(" UNION ALL ")))
        .toUtf8();
}

// The bare side of a ledger over March 2009 (`withCarried`: the carried-forward rows shown too).
fabbench::BareLedger bareLedger(sqlite3* db, const QByteArray& build, bool withCarried, const char* opening) {
    return {db, "UPDATE dateconfig SET ksdate='2009-03-01', jsdate='2009-03-31'", opening, build,
            withCarried ? "SELECT * FROM temp.custtotal1 WHERE billdate>='2009-03-01' AND billdate<'2009-04-01' ORDER BY rowid"
                        : "SELECT * FROM temp.custtotal1 WHERE spmc<>'上期结转' AND billdate>='2009-03-01' AND billdate<'2009-04-01' "
                          "ORDER BY rowid"};
}

// A ledger case: the program's ledger and the bare one alternately, then the rows both left
// compared and the work of one run of each counted.
void ledgerCase(benchmark::State& state, Fixture& f, const documents::LedgerSpec& spec, const QString& partner,
                fabbench::BareLedger&& bare) {
    documents::Ledger ledger(f.con, spec);
    fabbench::alternate(
        state, [&] { runLedger(f.con, ledger, partner); }, [&] { benchmark::DoNotOptimize(bare.run()); }, fabbench::wallUs, "ms", 1000);
    state.counters["rows"] = double(fabbench::sameLedgerRows(state, f));
    fabbench::reportWork(state, fabbench::workOf(f.con.handle(), [&] { runLedger(f.con, ledger, partner); }),
                         fabbench::workOf(f.bare, [&] { bare.run(); }));
}

void BM_Journal(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    ledgerCase(state, f, cashbank::journalSpec(), QStringLiteral("101"),
               bareLedger(f.bare, journalBare(), true, "SELECT rest FROM bank WHERE id='101'"));
}

void BM_ProcessorLedger(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    ledgerCase(state, f, outsourcing::processorLedgerSpec(), QStringLiteral("W01"),
               bareLedger(f.bare, processorBare(), false, "SELECT rest FROM provider WHERE id='W01'"));
}

// A file of 1,000,000 outsourcing receipt lines of 500 processors over 2009.
Fixture& receiptFile() {
    auto& f = g_files[-1];
    if (f) return *f;
    f = std::make_unique<Fixture>();
    f->con.open(QDir(f->dir.path()).filePath("zqdb.mdb"));
    app::createDatabase(f->con, QDate(2009, 12, 14));
    {
        kit::db::Transaction tx(f->con);
        fill(f->con, "in_wdetail", "19", 1000000, "bankid", false);
        tx.commit();
    }
    f->openBare();
    return *f;
}

void BM_ReceiptSummary(benchmark::State& state) {
    Fixture& f = receiptFile();
    documents::Summary summary(f.con, outsourcing::receiptSummary().spec);
    const char* month = "spmc<>'上期结转' AND pass=1 AND (cancel IS NULL OR cancel=0) AND billdate>='2009-03-01' AND billdate<'2009-04-01'";
    fabbench::BareJournal bare(f.bare, "UPDATE dateconfig SET ksdate='2009-03-01', jsdate='2009-03-31'",
                               QByteArray("INSERT INTO temp.totallist (hjjs, hjsl, hjss, amount, deduck, pay) SELECT total(js), total(sl), "
                                          "total(ss), total(amount), total(deduck), total(pay) FROM in_wdetail WHERE ") +
                                   month,
                               "SELECT rowid, * FROM temp.totallist",
                               QByteArray("SELECT rowid, * FROM in_wdetail WHERE ") + month +
                                   " ORDER BY billdate, mainintno, intno, rowid LIMIT ?1 OFFSET ?2");
    int kitLines = 0, bareLines = 0;
    // The totals and the first chunk of the month's lines read into datasets, as the summary
    // window reads them.
    auto kit = [&] {
        const documents::Listing l = summary.journal({kMarch, QString(), QString()});
        kit::db::Dataset totals(f.con, QStringLiteral("AQtotallist"));
        totals.setSql(QStringLiteral("SELECT * FROM totallist"));
        totals.open();
        benchmark::DoNotOptimize(totals.fieldByName(QStringLiteral("hjsl")).asFloat());
        kit::db::Dataset d(f.con, QStringLiteral("AQoutdetail"));
        d.setSql(l.sql);
        for (auto it = l.params.begin(); it != l.params.end(); ++it) d.setParam(it.key(), it.value());
        d.open();
        kitLines = d.fetchedCount();
    };
    fabbench::alternate(state, kit, [&] { bareLines = bare.run(); }, fabbench::wallUs, "ms", 1000);
    fabbench::sameJournal(state, f.con.handle(), f.bare, kitLines, bareLines);
    fabbench::reportWork(state, fabbench::workOf(f.con.handle(), kit), fabbench::workOf(f.bare, [&] { bare.run(); }));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Grouped by table size, so each file is filled once.
    for (int others : {1000, 1000000}) {
        benchmark::RegisterBenchmark("Journal", BM_Journal)->Arg(others)->Unit(benchmark::kMillisecond)->Iterations(20);
        benchmark::RegisterBenchmark("ProcessorLedger", BM_ProcessorLedger)->Arg(others)->Unit(benchmark::kMillisecond)->Iterations(20);
    }
    benchmark::RegisterBenchmark("OutsourcingReceiptSummary", BM_ReceiptSummary)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::RunSpecifiedBenchmarks();
    g_files.clear();
    benchmark::Shutdown();
    return fabbench::checkFailed() ? 1 : 0;
}
