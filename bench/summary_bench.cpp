// The supplier ledger, the carton ledger and the journal summary on large line tables, each
// against bare SQLite doing the same work on the same file in the same run (the two sides
// alternately; the rows both leave are compared, a difference fails the case).
//
// Ledger: one supplier's ledger (1,000 lines of its own over receipts, returns and payments)
// when the line tables hold 1,000 and when they hold 1,000,000 lines of other suppliers: the
// ledger reads the supplier's lines by index, so the large tables should cost at most twice
// the small ones.
//
// Carton ledger: one supplier's carton ledger (700 carton receipts and 200 payments of its own,
// found by its name) beside as many carton receipts of other suppliers as the receipt lines
// above.
//
// Journal: a month's journal summary (the period saved, the sums into totallist and read, the
// first chunk of the month's lines) over 1,000 and 1,000,000 receipt lines.
#include "bench_util.h"

#include "app/DataModule.h"
#include "app/Database.h"
#include "app/Settings.h"
#include "app/State.h"
#include "documents/engine/Ledger.h"
#include "documents/engine/Summary.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Paths.h"
#include "purchasing/PurchaseSummaries.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

const documents::Period kMarch{QDate(2009, 3, 1), QDate(2009, 3, 31)};

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<app::Tfrdm> dm;
    sqlite3* bare = nullptr;
    ~Fixture() {
        if (dm && dm->ADOCon.handle()) fabbench::dropStatements(dm->ADOCon.handle());
        if (!bare) return;
        fabbench::dropStatements(bare);
        sqlite3_close(bare);
    }
};

// Lines of a table: n lines of supplier `partner` (or of 500 other suppliers when empty)
// spread over 2009, every tenth line of a payment a carried-forward line.
void fill(kit::db::Connection& con, const QString& table, const QString& type, int n, const QString& partner) {
    const QString who = partner.isEmpty() ? QStringLiteral("'S' || (i % 500)") : QStringLiteral("'%1'").arg(partner);
    con.execRaw(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO %2 (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, "
                               "sphh, spmc, unit, sl, ss, sl_s, dj_n, amount, deduck, pay, pass, cancel) "
                               "SELECT printf('%010d', i), printf('%010d', i / 10), date('2009-01-01', '+' || (i % 365) || ' days'), "
                               "'%3', '单据', %4, '供应商', printf('%010d', i % 2000), 'M' || (i % 2000), "
                               "CASE WHEN '%3'='28' AND i % 10 = 0 THEN '上期结转' ELSE '材料' END, '个', i % 50 + 1, 0.5, 40, "
                               "1.5, (i % 50 + 1) * 1.5, 0, i % 3, 1, i % 97 = 0 FROM n")
                    .arg(n)
                    .arg(table, type, who));
}

// The file of the current size, closed before the application object goes.
std::unique_ptr<Fixture> g_fixture;

Fixture& fixture(int others) {
    std::unique_ptr<Fixture>& f = g_fixture;
    static int current = -1;
    if (f && current == others) {
        kit::setProgramDir(f->dir.path());
        return *f;
    }
    f.reset();
    current = others;
    f = std::make_unique<Fixture>();
    kit::setProgramDir(f->dir.path());
    f->dm = std::make_unique<app::Tfrdm>();
    const QString path = app::databasePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    f->dm->connectTo(path);
    app::createDatabase(f->dm->ADOCon);
    app::state().operatorNo = app::Settings::adminNo();
    kit::db::Connection& con = f->dm->ADOCon;
    con.execRaw(QStringLiteral("INSERT INTO provider (intno, id, name, rest) VALUES ('0000000001', 'P01', '宏达塑胶', 1000)"));
    kit::db::Transaction tx(con);
    fill(con, QStringLiteral("in_mdetail"), QStringLiteral("03"), others, QString());
    fill(con, QStringLiteral("in_mbackdetail"), QStringLiteral("07"), others / 10, QString());
    fill(con, QStringLiteral("putdetail"), QStringLiteral("28"), others / 10, QString());
    fill(con, QStringLiteral("in_mdetail"), QStringLiteral("03"), 700, QStringLiteral("P01"));
    fill(con, QStringLiteral("in_mbackdetail"), QStringLiteral("07"), 100, QStringLiteral("P01"));
    fill(con, QStringLiteral("putdetail"), QStringLiteral("28"), 200, QStringLiteral("P01"));
    con.execRaw(QStringLiteral("UPDATE putdetail SET customername='宏达塑胶' WHERE customerintno='P01'"));
    // Carton receipts: the other suppliers' by their names, then the supplier's own.
    for (const auto& [n, who] : {std::pair<int, QString>{others, QStringLiteral("'供应商' || (i % 500)")},
                                 std::pair<int, QString>{700, QStringLiteral("'宏达塑胶'")}})
        con.execRaw(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "INSERT INTO boxindetail (intno, mainintno, billdate, sphh, spmc, sl, dj_n, amount, customer, pass, "
                                   "cancel) SELECT printf('%010d', i), printf('%010d', i), date('2009-01-01', '+' || (i % 365) || ' days'), "
                                   "'TY-' || (i % 300), '纸箱收货单', i % 50 + 1, 1.5, (i % 50 + 1) * 1.5, %2, 1, i % 97 = 0 FROM n")
                        .arg(n)
                        .arg(who));
    tx.commit();
    sqlite3_open_v2(path.toUtf8().constData(), &f->bare, SQLITE_OPEN_READWRITE, nullptr);
    fabbench::exec(f->bare, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA busy_timeout=10000");
    return *f;
}

// A ledger built and its shown rows read into the grid's dataset, as the ledger window does.
int kitLedger(Fixture& f, documents::Ledger& ledger, const QString& partner) {
    const documents::Listing l = ledger.build({kMarch, partner, ledger.openingBalance(QStringLiteral("P01"))});
    kit::db::Dataset& d = *f.dm->AQoutdetail;
    d.close();
    d.setSql(l.sql);
    for (auto it = l.params.begin(); it != l.params.end(); ++it) d.setParam(it.key(), it.value());
    d.open();
    d.fetchAll();
    return d.recordCount();
}

// A ledger case: the program's ledger and the bare one alternately, then the rows both left
// compared and the work of one run of each counted.
void ledgerCase(benchmark::State& state, const documents::LedgerSpec& spec, const QString& partner, const QStringList& parts,
                const char* moved, const char* balance, const char* relabel = nullptr) {
    Fixture& f = fixture(int(state.range(0)));
    kit::db::Connection& con = f.dm->ADOCon;
    documents::Ledger ledger(con, spec);
    const QByteArray fill =
        QStringLiteral("INSERT INTO temp.custtotal1 (%1) SELECT %2, 1000 + sum(%3) OVER (ORDER BY billdate, billtype COLLATE NOCASE, "
                       "sphh COLLATE NOCASE, src, seq ROWS UNBOUNDED PRECEDING), '', '', '' FROM (%4) ORDER BY billdate, "
                       "billtype COLLATE NOCASE, sphh COLLATE NOCASE, src, seq")
            .arg(QLatin1String(fabbench::kRowColumns), QString::fromUtf8(moved), QString::fromUtf8(balance), parts.join(QStringLiteral(" UNION ALL ")))
            .toUtf8();
    fabbench::BareLedger bare(f.bare, "UPDATE dateconfig SET ksdate='2009-03-01', jsdate='2009-03-31'",
                              "SELECT rest FROM provider WHERE id='P01' ORDER BY rowid LIMIT 1", fill,
                              "SELECT * FROM temp.custtotal1 WHERE spmc<>'上期结转' AND billdate>='2009-03-01' AND billdate<'2009-04-01' "
                              "ORDER BY rowid",
                              relabel);
    int shown = 0;
    fabbench::alternate(
        state, [&] { shown = kitLedger(f, ledger, partner); }, [&] { benchmark::DoNotOptimize(bare.run()); }, fabbench::wallUs, "ms",
        1000);
    state.counters["rows"] = double(fabbench::sameLedgerRows(state, con.handle(), f.bare));
    state.counters["shown"] = shown;
    fabbench::reportWork(state, fabbench::workOf(con.handle(), [&] { kitLedger(f, ledger, partner); }),
                         fabbench::workOf(f.bare, [&] { bare.run(); }));
}

// One source's lines of a supplier with the columns a ledger row takes of a document line.
QString ledgerPart(const char* table, int src, const char* partner, const char* name) {
    return QStringLiteral("SELECT billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, js, dj_n, amount, deduck, pay, "
                          "%1 AS src, rowid AS seq FROM %2 WHERE pass=1 AND cancel=0 AND trim(%3) COLLATE NOCASE='%4'")
        .arg(src)
        .arg(QLatin1String(table), QLatin1String(partner), QString::fromUtf8(name));
}

// The supplier ledger bare: the opening row and the supplier's receipts, returns and payments
// filed by date, type and item, a return's quantity and weight moved to the return columns, a
// payment's money to the payment column, the running balance (receipts raise it).
void BM_SupplierLedger(benchmark::State& state) {
    ledgerCase(state, purchasing::supplierLedgerSpec(), QStringLiteral("P01"),
               {QStringLiteral("SELECT '2009-03-01' AS billdate, '' AS billtype, '' AS billname, '' AS djh, '' AS sphh, '上期结余' AS spmc, "
                               "'' AS unit, 0 AS sl, 0 AS ss, 0 AS sl_s, 0 AS sl_j, 0 AS js, 0 AS dj_n, 0 AS amount, 0 AS deduck, "
                               "0 AS pay, 0 AS src, 0 AS seq"),
                ledgerPart("in_mdetail", 1, "customerintno", "P01"), ledgerPart("in_mbackdetail", 2, "customerintno", "P01"),
                ledgerPart("putdetail", 3, "customerintno", "P01")},
               "billdate, billtype, billname, djh, sphh, spmc, unit, CASE billtype WHEN '07' THEN 0 ELSE sl END, CASE billtype WHEN '07' "
               "THEN 0 ELSE ss END, sl_s, CASE billtype WHEN '07' THEN sl ELSE sl_j END, CASE billtype WHEN '07' THEN ss ELSE js END, dj_n, "
               "CASE billtype WHEN '28' THEN 0 ELSE amount END, deduck, CASE billtype WHEN '28' THEN amount ELSE pay END",
               "CASE WHEN spmc='上期结转' THEN 0 WHEN billtype='03' THEN amount-deduck-pay WHEN billtype='28' THEN -(deduck+amount) "
               "ELSE -(amount+deduck+pay) END");
}

// The carton ledger bare: the supplier's carton receipts (type "25", named by their item) and
// payments, found by the supplier's name, the running balance (receipts raise it), the first
// row of the period relabelled as the opening balance.
void BM_CartonLedger(benchmark::State& state) {
    ledgerCase(state, purchasing::cartonLedgerSpec(), QStringLiteral("宏达塑胶"),
               {QStringLiteral("SELECT billdate, '25' AS billtype, spmc AS billname, '' AS djh, sphh, spmc, '' AS unit, sl, 0 AS ss, "
                               "0 AS sl_s, 0 AS sl_j, 0 AS js, dj_n, amount, 0 AS deduck, 0 AS pay, 1 AS src, rowid AS seq FROM boxindetail "
                               "WHERE pass=1 AND cancel=0 AND trim(customer) COLLATE NOCASE='宏达塑胶'"),
                ledgerPart("putdetail", 2, "customername", "宏达塑胶")},
               "billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, js, dj_n, amount, deduck, pay",
               "CASE WHEN spmc='上期结转' THEN 0 WHEN billtype='25' THEN amount-deduck-pay ELSE -(amount+deduck+pay) END",
               "UPDATE temp.custtotal1 SET spmc='上期结余' WHERE rowid=(SELECT min(rowid) FROM temp.custtotal1 WHERE "
               "billdate>='2009-03-01' AND billdate<'2009-04-01')");
}

// The journal summary as the window runs it (the totals and the first chunk of the lines read
// into their datasets) against the same work bare.
void BM_JournalSummary(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    documents::Summary summary(f.dm->ADOCon, purchasing::receiptSummary().spec);
    const char* month = "spmc<>'上期结转' AND pass=1 AND (cancel IS NULL OR cancel=0) AND billdate>='2009-03-01' AND billdate<'2009-04-01'";
    fabbench::BareJournal bare(f.bare, "UPDATE dateconfig SET ksdate='2009-03-01', jsdate='2009-03-31'",
                               QByteArray("INSERT INTO temp.totallist (hjsl, hjss, amount, deduck, pay) SELECT total(sl), total(ss), "
                                          "total(amount), total(deduck), total(pay) FROM in_mdetail WHERE ") +
                                   month,
                               "SELECT rowid, * FROM temp.totallist",
                               QByteArray("SELECT rowid, * FROM in_mdetail WHERE ") + month + " ORDER BY billdate, rowid LIMIT ?1 OFFSET ?2");
    double sum = 0;
    int kitLines = 0, bareLines = 0;
    auto kit = [&] {
        const documents::Listing l = summary.journal({kMarch, QString(), QString()});
        kit::db::Dataset& totals = *f.dm->AQtotallist;
        totals.close();
        totals.open();
        sum = totals.fieldByName(QStringLiteral("hjsl")).asFloat();
        kit::db::Dataset& d = *f.dm->AQoutdetail;
        d.close();
        d.setSql(l.sql);
        for (auto it = l.params.begin(); it != l.params.end(); ++it) d.setParam(it.key(), it.value());
        d.open();
        kitLines = d.fetchedCount();
    };
    fabbench::alternate(state, kit, [&] { bareLines = bare.run(); }, fabbench::wallUs, "ms", 1000);
    fabbench::sameJournal(state, f.dm->ADOCon.handle(), f.bare, kitLines, bareLines);
    state.counters["hjsl"] = sum;
    fabbench::reportWork(state, fabbench::workOf(f.dm->ADOCon.handle(), kit), fabbench::workOf(f.bare, [&] { bare.run(); }));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Grouped by table size, so each file is filled once.
    for (int others : {1000, 1000000}) {
        benchmark::RegisterBenchmark("SupplierLedger", BM_SupplierLedger)->Arg(others)->Unit(benchmark::kMillisecond)->Iterations(20);
        benchmark::RegisterBenchmark("CartonLedger", BM_CartonLedger)->Arg(others)->Unit(benchmark::kMillisecond)->Iterations(20);
        benchmark::RegisterBenchmark("JournalSummary", BM_JournalSummary)->Arg(others)->Unit(benchmark::kMillisecond)->Iterations(20);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixture.reset();
    return fabbench::checkFailed() ? 1 : 0;
}
