// The data layer against bare SQLite on the same file, in the same run, on a line table of
// 1,000 and of 1,000,000 rows: opening a dataset and reaching its first screen, walking the
// whole result forward (dataset walk and reader), reading a grouped result whole, and taking
// a document number and appending a line (CPU time: the disk's flushes set the pace of both
// sides alike). Each iteration runs both sides; the counters give their times and the ratio.
#include "app/Database.h"
#include "bench_util.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Statement.h"
#include "kit/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

using fabbench::Bare;

namespace {

struct Fixture {
    QTemporaryDir dir;
    kit::db::Connection con;
    ~Fixture() {
        if (con.handle()) fabbench::dropStatements(con.handle());
    }
};

// Made on first use; freed by main before the application object goes.
std::map<int, std::unique_ptr<Fixture>> g_made;

Fixture& fixture(int rows) {
    auto& f = g_made[rows];
    if (f) return *f;
    f = std::make_unique<Fixture>();
    f->con.open(QDir(f->dir.path()).filePath("zqdb.mdb"));
    app::createDatabase(f->con, QDate(2026, 12, 14));
    kit::db::Transaction t(f->con);
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                "INSERT INTO in_mdetail (intno, mainintno, sphh, spmc, sl, dj_n, amount, billdate, unit) "
                "SELECT printf('%010d', i), printf('26120%05d', i / 20), 'M' || i, '材料' || i, i % 50, 1.5, (i % 50) * 1.5, "
                "date('2026-01-01', '+' || (i % 300) || ' days'), '公斤' FROM n",
                {{"p1", rows}});
    t.commit();
    return *f;
}

// Opening "SELECT * from in_mdetail" and reading the first 50 rows' name: the dataset against
// preparing the statement and reading every column of 50 rows.
void BM_FirstScreen(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    fabbench::alternate(
        state,
        [&] {
            kit::db::Dataset ds(f.con, "AQoutdetail");
            ds.setSql("SELECT * from in_mdetail");
            ds.open();
            kit::db::Field& name = ds.fieldByName("spmc");
            for (int i = 0; i < 50 && !ds.eof(); ++i) {
                benchmark::DoNotOptimize(name.displayText());
                ds.next();
            }
        },
        [&] {
            Bare st(f.con.handle(), "SELECT * FROM in_mdetail");
            for (int i = 0; i < 50 && st.step(); ++i) benchmark::DoNotOptimize(fabbench::readAll(*st));
        });
}

// Every row of the table, forward: the dataset's walk (every field of every row converted, as
// a report reads them) against stepping and reading every column; the peak memory of the walk
// above the program's baseline.
void BM_WalkDataset(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    kit::db::Dataset ds(f.con, "AQoutdetail");
    ds.setSql("SELECT * from in_mdetail");
    ds.open();
    kit::db::Field& amount = ds.fieldByName("amount");
    double peak = 0, sum = 0;
    fabbench::alternate(
        state,
        [&] {
            peak = std::max(peak, fabbench::peakAboveBaselineMb([&] {
                kit::db::Dataset::Walk w(ds);
                while (w.next()) sum += amount.asFloat();
            }));
        },
        [&] { benchmark::DoNotOptimize(fabbench::stepAll(f.con.handle(), "SELECT rowid, * FROM in_mdetail")); }, fabbench::wallUs, "ms",
        1000);
    benchmark::DoNotOptimize(sum);
    state.counters["peak_MB"] = peak;
}

// A ledger's walk through a reader: the columns it needs, read as it needs them, against
// stepping the same statement and reading the same columns.
void BM_WalkReader(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    const char* sql = "SELECT billdate, sphh, spmc, sl, amount FROM in_mdetail";
    double peak = 0, sum = 0;
    fabbench::alternate(
        state,
        [&] {
            peak = std::max(peak, fabbench::peakAboveBaselineMb([&] {
                kit::db::Reader r(f.con, sql);
                while (r.next()) {
                    benchmark::DoNotOptimize(r.asDate(0));
                    benchmark::DoNotOptimize(r.asString(1));
                    benchmark::DoNotOptimize(r.asString(2));
                    sum += r.asFloat(3) + r.asFloat(4);
                }
            }));
        },
        [&] { benchmark::DoNotOptimize(fabbench::stepAll(f.con.handle(), sql)); }, fabbench::wallUs, "ms", 1000);
    benchmark::DoNotOptimize(sum);
    state.counters["peak_MB"] = peak;
}

// A grouped result read whole by a dataset (one run of the statement) against stepping it.
void BM_GroupedWhole(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    const char* sql = "SELECT mainintno, count(*) AS n, sum(sl) AS sl, sum(amount) AS amount FROM in_mdetail GROUP BY mainintno";
    fabbench::alternate(
        state,
        [&] {
            kit::db::Dataset ds(f.con, "q");
            ds.setSql(sql);
            ds.open();
            ds.fetchAll();
            benchmark::DoNotOptimize(ds.fetchedCount());
        },
        [&] { benchmark::DoNotOptimize(fabbench::stepAll(f.con.handle(), sql)); }, fabbench::wallUs, "ms", 1000);
}

// Taking a document number and appending a line numbered "highest + 1", each in its own
// transaction: the layer (the number through the connection, the line through a dataset
// over the document's lines) against the same statements prepared once. CPU time.
void BM_NumberAndAppendLine(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    sqlite3* db = f.con.handle();
    kit::db::Dataset ds(f.con, "AQoutdetail");
    ds.setSql("SELECT * from in_mdetail where mainintno=:p1");
    Bare begin(db, "BEGIN IMMEDIATE"), commit(db, "COMMIT");
    Bare number(db, "SELECT intno FROM nextno WHERE tablename='in_mlist'");
    Bare take(db, "UPDATE nextno SET intno=?1 WHERE tablename='in_mlist'");
    Bare highest(db, "SELECT max(intno) FROM in_mdetail");
    Bare lines(db, "SELECT rowid, * FROM in_mdetail WHERE mainintno=?1 LIMIT 64");
    Bare insert(db, "INSERT INTO in_mdetail (intno, mainintno) VALUES (?1, ?2)");
    Bare readBack(db, "SELECT * FROM in_mdetail WHERE rowid=?1");
    auto text = [](Bare& st) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*st, 0))); };
    fabbench::alternate(
        state,
        [&] {
            kit::db::Transaction t(f.con);
            QString no = f.con.scalar("SELECT intno FROM nextno WHERE tablename='in_mlist'").toString();
            f.con.execCount("UPDATE nextno SET intno=:p1 WHERE tablename='in_mlist'", {{"p1", QString::number(no.toLongLong() + 1)}});
            QString last = f.con.scalar("SELECT max(intno) FROM in_mdetail").toString();
            ds.setParam("p1", no);
            ds.open();
            ds.append();
            ds.fieldByName("intno").setValue(QString("%1").arg(last.toLongLong() + 1, 10, 10, QChar('0')));
            ds.fieldByName("mainintno").setValue(no);
            ds.post();
            ds.close();
            t.commit();
        },
        [&] {
            begin.run();
            number.step();
            const QString no = text(number);
            number.reset();
            take.text(1, QString::number(no.toLongLong() + 1));
            take.run();
            highest.step();
            const QString last = text(highest);
            highest.reset();
            lines.text(1, no);
            long sink = 0;
            while (lines.step()) sink += fabbench::readAll(*lines);
            lines.reset();
            insert.text(1, QString("%1").arg(last.toLongLong() + 1, 10, 10, QChar('0')));
            insert.text(2, no);
            insert.run();
            sqlite3_bind_int64(*readBack, 1, sqlite3_last_insert_rowid(db));
            while (readBack.step()) sink += fabbench::readAll(*readBack);
            readBack.reset();
            commit.run();
            benchmark::DoNotOptimize(sink);
        },
        fabbench::cpuUs, "cpu_us");
}

} // namespace

BENCHMARK(BM_FirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkDataset)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkReader)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GroupedWhole)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NumberAndAppendLine)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_made.clear();
    return fabbench::checkFailed() ? 1 : 0;
}
