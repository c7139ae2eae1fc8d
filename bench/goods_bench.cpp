// The goods side of the production floor against bare SQLite doing the same work on the same
// file in the same run.
//
// Department ledger: one workshop's ledger (700 lines of its own over the seven
// production-floor and finished-goods line tables) when those tables hold 1,000 and 1,000,000
// lines of other workshops: the ledger reads the workshop's lines by index, so the large
// tables should not cost more; beside it the bare statement that files the same rows into the
// scratch table and reads the period's rows back. The figure is the ratio of the two.
#include "app/DataModule.h"
#include "app/Database.h"
#include "app/Settings.h"
#include "app/State.h"
#include "bench_util.h"
#include "documents/engine/Ledger.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Paths.h"
#include "production/DepartmentLedger.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

const documents::Period kMarch{QDate(2009, 3, 1), QDate(2009, 3, 31)};

// The seven sources with their type codes and each one's share of the lines.
const struct {
    const char* table;
    const char* type;
    int share;   // per thousand
} kSources[] = {{"out_mdetail", "04", 400}, {"out_mbackdetail", "08", 100}, {"in_bdetail", "13", 100}, {"bh_bdetail", "35", 50},
                {"indetail", "02", 250},    {"inbackdetail", "06", 50},     {"bhdetail", "36", 50}};

struct LedgerFixture {
    QTemporaryDir dir;
    std::unique_ptr<app::Tfrdm> dm;
    sqlite3* bare = nullptr;
    ~LedgerFixture() {
        if (bare) sqlite3_close(bare);
    }
};

// n lines of workshop `department` (or of 300 other workshops when empty) spread over 2009.
void fill(kit::db::Connection& con, const char* table, const char* type, int n, const QString& department) {
    const QString who = department.isEmpty() ? QStringLiteral("'W' || (i % 300)") : QStringLiteral("'%1'").arg(department);
    con.execRaw(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO %2 (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, "
                               "sphh, spmc, unit, sl, ss, js, sl_j, djh, pass, cancel) "
                               "SELECT printf('%010d', i), printf('%010d', i / 10), date('2009-01-01', '+' || (i % 365) || ' days'), "
                               "'%3', '单据', %4, '车间', printf('%010d', i % 2000), 'M' || (i % 2000), '物料', '个', i % 50 + 1, "
                               "0.5, 2, 24, '', 1, i % 97 = 0 FROM n")
                    .arg(n)
                    .arg(QLatin1String(table), QLatin1String(type), who));
}

LedgerFixture& ledgerFixture(int others) {
    static std::unique_ptr<LedgerFixture> f;
    static int current = -1;
    if (f && current == others) {
        kit::setProgramDir(f->dir.path());
        return *f;
    }
    f.reset();
    current = others;
    f = std::make_unique<LedgerFixture>();
    kit::setProgramDir(f->dir.path());
    f->dm = std::make_unique<app::Tfrdm>();
    const QString path = app::databasePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    f->dm->connectTo(path);
    app::createDatabase(f->dm->ADOCon);
    app::state().operatorNo = app::Settings::adminNo();
    kit::db::Connection& con = f->dm->ADOCon;
    con.execRaw(QStringLiteral("INSERT INTO branch (intno, id, name) VALUES ('0000000001', 'B01', '注塑车间')"));
    kit::db::Transaction tx(con);
    for (const auto& s : kSources) {
        fill(con, s.table, s.type, others * s.share / 1000, QString());
        fill(con, s.table, s.type, 100, QStringLiteral("B01"));
    }
    tx.commit();
    con.execRaw("ANALYZE");
    sqlite3_open_v2(path.toUtf8().constData(), &f->bare, SQLITE_OPEN_READWRITE, nullptr);
    return *f;
}

void bareExec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string m = err ? err : "";
        sqlite3_free(err);
        throw std::runtime_error(m);
    }
}

// The ledger as the window builds it: the period saved, the rows filed into the scratch table,
// the rows of the period read into the grid's dataset.
void kitLedger(LedgerFixture& f, int* shown) {
    documents::Ledger ledger(f.dm->ADOCon, production::departmentLedgerSpec());
    const documents::Listing l = ledger.build({kMarch, QStringLiteral("B01"), std::nullopt});
    kit::db::Dataset& d = *f.dm->AQoutdetail;
    d.close();
    d.setSql(l.sql);
    for (auto it = l.params.begin(); it != l.params.end(); ++it) d.setParam(it.key(), it.value());
    d.open();
    d.fetchAll();
    *shown = d.recordCount();
}

// The same work bare: the period saved, the seven sources' lines of the workshop filed by date,
// type and item into a scratch table with each type's figures in its columns, the period's rows
// read back.
void bareLedger(sqlite3* db) {
    static const char* file =
        "INSERT INTO temp.bare_ledger (billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, js, dj_n, amount, "
        "deduck, rest) SELECT billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, js, dj_n, amount, deduck, rest "
        "FROM (SELECT billdate, billtype, billname, djh, sphh, spmc, unit, sl, 0 AS ss, 0 AS sl_s, 0 AS sl_j, 0 AS js, 0 AS dj_n, "
        "amount, deduck, rest, 1 AS src, rowid AS seq FROM indetail WHERE pass=1 AND cancel=0 AND trim(customerintno) COLLATE NOCASE='B01' "
        "UNION ALL SELECT billdate, billtype, billname, djh, sphh, spmc, unit, 0, 0, 0, 0, 0, 0, amount, deduck, sl, 2, rowid FROM bhdetail "
        "WHERE pass=1 AND cancel=0 AND trim(customerintno) COLLATE NOCASE='B01' "
        "UNION ALL SELECT billdate, billtype, billname, djh, sphh, spmc, unit, 0, 0, 0, 0, sl, 0, amount, deduck, rest, 3, rowid "
        "FROM inbackdetail WHERE pass=1 AND cancel=0 AND trim(customerintno) COLLATE NOCASE='B01' "
        "UNION ALL SELECT billdate, billtype, billname, djh, sphh, spmc, unit, 0, ss, sl, 0, 0, 0, amount, deduck, rest, 4, rowid "
        "FROM out_mdetail WHERE pass=1 AND cancel=0 AND trim(customerintno) COLLATE NOCASE='B01' "
        "UNION ALL SELECT billdate, billtype, billname, djh, sphh, spmc, unit, 0, 0, 0, ss, 0, sl, amount, deduck, rest, 5, rowid "
        "FROM out_mbackdetail WHERE pass=1 AND cancel=0 AND trim(customerintno) COLLATE NOCASE='B01' "
        "UNION ALL SELECT billdate, billtype, billname, djh, sphh, spmc, unit, 0, 0, 0, 0, 0, 0, sl, deduck, rest, 6, rowid "
        "FROM in_bdetail WHERE pass=1 AND cancel=0 AND trim(customerintno) COLLATE NOCASE='B01' "
        "UNION ALL SELECT billdate, billtype, billname, djh, sphh, spmc, unit, 0, 0, 0, 0, 0, 0, amount, sl, rest, 7, rowid "
        "FROM bh_bdetail WHERE pass=1 AND cancel=0 AND trim(customerintno) COLLATE NOCASE='B01') "
        "ORDER BY billdate, billtype COLLATE NOCASE, sphh COLLATE NOCASE, src, seq";
    bareExec(db, "UPDATE dateconfig SET ksdate='2009-03-01', jsdate='2009-03-31'");
    bareExec(db, "DELETE FROM temp.bare_ledger");
    bareExec(db, file);
    benchmark::DoNotOptimize(fabbench::stepAll(
        db, "SELECT * FROM temp.bare_ledger WHERE spmc<>'上期结转' AND billdate>='2009-03-01' AND billdate<'2009-04-01' ORDER BY rowid"));
}

void BM_DepartmentLedger(benchmark::State& state) {
    LedgerFixture& f = ledgerFixture(int(state.range(0)));
    bareExec(f.bare, "CREATE TEMP TABLE IF NOT EXISTS bare_ledger AS SELECT * FROM custtotal1 WHERE 0");
    int shown = 0;
    fabbench::alternate(state, [&] { kitLedger(f, &shown); }, [&] { bareLedger(f.bare); }, fabbench::wallUs, "ms", 1000);
    state.counters["shown"] = shown;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int others : {1000, 1000000})
        benchmark::RegisterBenchmark("DepartmentLedger", BM_DepartmentLedger)->Arg(others)->Unit(benchmark::kMillisecond)->Iterations(30);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
