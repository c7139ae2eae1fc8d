// The supplier ledger, the carton ledger and the journal summary on large line tables.
//
// Ledger: one supplier's ledger (1,000 lines of its own over receipts, returns and payments)
// when the line tables hold 1,000 and when they hold 1,000,000 lines of other suppliers: the
// ledger reads the supplier's lines by index, so the large tables should cost at most twice
// the small ones. Beside it, the bare SQLite statement of the same rows and balance.
//
// Carton ledger: one supplier's carton ledger (700 carton receipts and 200 payments of its own,
// found by its name) beside as many carton receipts of other suppliers as the receipt lines
// above, against the bare statement of the same rows and balance.
//
// Journal: a month's journal summary (sums into totallist, the period saved, the first screen
// of the month's lines) over 1,000,000 receipt lines, against the bare SQL aggregate of the same
// month on the same file in the same run: at most twice its time.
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
        if (bare) sqlite3_close(bare);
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

Fixture& fixture(int others) {
    static std::unique_ptr<Fixture> f;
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
    return *f;
}

// Steps a statement of the bare connection to its end; returns the rows.
int bareRows(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return -1;
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// A ledger built and its shown rows read, as the ledger window does.
void runLedger(benchmark::State& state, const documents::LedgerSpec& spec, const QString& partner) {
    Fixture& f = fixture(int(state.range(0)));
    kit::db::Connection& con = f.dm->ADOCon;
    documents::Ledger ledger(con, spec);
    int rows = 0;
    for (auto _ : state) {
        const documents::Listing l = ledger.build({kMarch, partner, ledger.openingBalance(QStringLiteral("P01"))});
        kit::db::Dataset& d = *f.dm->AQoutdetail;
        d.close();
        d.setSql(l.sql);
        for (auto it = l.params.begin(); it != l.params.end(); ++it) d.setParam(it.key(), it.value());
        d.open();
        d.fetchAll();
        rows = d.recordCount();
    }
    state.counters["shown"] = rows;
}

void BM_SupplierLedger(benchmark::State& state) { runLedger(state, purchasing::supplierLedgerSpec(), QStringLiteral("P01")); }

// The same work bare: the period saved, the opening balance read, the supplier's lines of the
// ledger's sources with the ledger's columns and running balance written into a scratch table,
// the rows of March read back.
void runBareLedger(benchmark::State& state, const QStringList& parts, const char* moves) {
    Fixture& f = fixture(int(state.range(0)));
    fabbench::bareScratch(f.bare);
    const QByteArray fill =
        QStringLiteral("INSERT INTO bare_rows (%1) SELECT billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, js, dj_n, "
                       "amount, deduck, pay, 1000 + sum(%2) OVER (ORDER BY billdate, billtype, sphh, src, seq ROWS UNBOUNDED PRECEDING), "
                       "'', customername, bankid FROM (%3) ORDER BY billdate, billtype, sphh, src, seq")
            .arg(QLatin1String(fabbench::kRowColumns), QLatin1String(moves), parts.join(QStringLiteral(" UNION ALL ")))
            .toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(fabbench::bareLedger(f.bare, "UPDATE dateconfig SET ksdate='2009-03-01', jsdate='2009-03-31'",
                                    "SELECT balance FROM provider WHERE id='P01' ORDER BY rowid LIMIT 1", fill.constData(),
                                    "SELECT * FROM bare_rows WHERE billdate>='2009-03-01' AND billdate<'2009-04-01' ORDER BY rowid"));
}

// One source's lines of a supplier with the ledger's columns (`amount`, `pay`: what they show).
QString ledgerPart(const char* table, int src, const char* amount, const char* pay, const char* partner, const char* name) {
    return QStringLiteral("SELECT billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, js, dj_n, %1 AS amount, deduck, "
                          "%2 AS pay, customername, bankid, %3 AS src, rowid AS seq FROM %4 WHERE pass=1 AND cancel=0 AND "
                          "trim(%5) COLLATE NOCASE='%6'")
        .arg(QLatin1String(amount), QLatin1String(pay))
        .arg(src)
        .arg(QLatin1String(table), QLatin1String(partner), QString::fromUtf8(name));
}

void BM_SupplierLedgerBare(benchmark::State& state) {
    runBareLedger(state,
                  {ledgerPart("in_mdetail", 1, "amount", "pay", "customerintno", "P01"),
                   ledgerPart("in_mbackdetail", 2, "amount", "pay", "customerintno", "P01"),
                   ledgerPart("putdetail", 3, "0", "amount", "customerintno", "P01")},
                  "CASE WHEN spmc='上期结转' THEN 0 WHEN billtype='03' THEN amount-deduck-pay ELSE -(amount+deduck+pay) END");
}

void BM_CartonLedger(benchmark::State& state) { runLedger(state, purchasing::cartonLedgerSpec(), QStringLiteral("宏达塑胶")); }

void BM_CartonLedgerBare(benchmark::State& state) {
    // Carton receipts carry no money columns of their own but the amount, and name the supplier.
    const QString cartons = QStringLiteral(
        "SELECT billdate, '25' AS billtype, '' AS billname, djh, sphh, spmc, '' AS unit, sl, 0 AS ss, 0 AS sl_s, sl_j, js, dj_n, amount, "
        "0 AS deduck, 0 AS pay, customer AS customername, '' AS bankid, 1 AS src, rowid AS seq FROM boxindetail WHERE pass=1 AND cancel=0 "
        "AND trim(customer) COLLATE NOCASE='宏达塑胶'");
    runBareLedger(state, {cartons, ledgerPart("putdetail", 2, "amount", "pay", "customername", "宏达塑胶")},
                  "CASE WHEN spmc='上期结转' THEN 0 WHEN billtype='25' THEN amount-deduck-pay ELSE -(amount+deduck+pay) END");
}

void BM_JournalSummary(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    documents::Summary summary(f.dm->ADOCon, purchasing::receiptSummary().spec);
    double sum = 0;
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(d.fetchedCount());
    }
    state.counters["hjsl"] = sum;
}

void BM_JournalAggregateBare(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    static const char* sql =
        "SELECT total(sl), total(ss), total(amount), total(deduck), total(pay) FROM in_mdetail WHERE spmc<>'上期结转' AND pass=1 "
        "AND (cancel IS NULL OR cancel=0) AND billdate>='2009-03-01' AND billdate<'2009-04-01'";
    for (auto _ : state) benchmark::DoNotOptimize(bareRows(f.bare, sql));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Grouped by table size, so each file is filled once.
    for (int others : {1000, 1000000}) {
        benchmark::RegisterBenchmark("SupplierLedger", BM_SupplierLedger)->Arg(others)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SupplierLedgerBare", BM_SupplierLedgerBare)->Arg(others)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("CartonLedger", BM_CartonLedger)->Arg(others)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("CartonLedgerBare", BM_CartonLedgerBare)->Arg(others)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("JournalSummary", BM_JournalSummary)->Arg(others)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("JournalAggregateBare", BM_JournalAggregateBare)->Arg(others)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
