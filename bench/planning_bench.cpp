// Customer orders: the material calculation of a 1,000-line order over 50-row formulas against
// the same figures computed by one SQL join with bare SQLite on the same file; and the order
// list's first screen on 1,000 and on 1,000,000 orders, also against bare SQLite. The
// calculation should stay within 3 times the join; the first screen should not grow with the
// table (ratio of the two sizes at most 2).
#include "app/DataModule.h"
#include "app/Database.h"
#include "bench_util.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "planning/Requirements.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

const QString kOrder = QStringLiteral("2612J00001");
constexpr int kLines = 1000;
constexpr int kProducts = 200;
constexpr int kFormulaRows = 50;
constexpr int kMaterials = 2000;

struct Fixture {
    QTemporaryDir dir;
    kit::db::Connection con;
    sqlite3* bare = nullptr;
    QString path;
    ~Fixture() {
        if (bare) sqlite3_close(bare);
    }
};

void openBare(Fixture& f) {
    sqlite3_open_v2(f.path.toUtf8().constData(), &f.bare, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(f.bare, 10000);
}

// The files of the runs, closed before the application object goes (the connections need it).
std::unique_ptr<Fixture> g_calculation;

// A new file with the program's tables, opened.
std::unique_ptr<Fixture> newFixture() {
    auto f = std::make_unique<Fixture>();
    f->path = QDir(f->dir.path()).filePath("zqdb.mdb");
    f->con.open(f->path);
    app::createDatabase(f->con, QDate(2026, 12, 14));
    return f;
}

// Materials, products with 50 formula rows each, and one order of 1,000 lines (every product
// five times) among 99 other orders.
Fixture& calculationFixture() {
    std::unique_ptr<Fixture>& f = g_calculation;
    if (f) return *f;
    f = newFixture();
    kit::db::Transaction t(f->con);
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                "INSERT INTO material (intno, id, name, spec, unit, storename, quantity, quantityp) "
                "SELECT printf('%010d', i), 'M' || i, '材料' || i, 'S' || (i % 7), '个', "
                "CASE i % 3 WHEN 0 THEN '五金仓' WHEN 1 THEN '原料仓' ELSE '半成品仓' END, i % 500, i % 4 * 10 FROM n",
                {{"p1", kMaterials}});
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                "INSERT INTO product (intno, sphh, spmc) SELECT printf('%010d', i), 'TY-' || i, '玩具' || i FROM n",
                {{"p1", kProducts}});
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < :p1 - 1) "
                "INSERT INTO directions (intno, productid, materialid, quantity) "
                "SELECT printf('%010d', i + 1), printf('%010d', i / :p2 + 1), printf('%010d', (i * 37) % :p3 + 1), "
                "(i % 9) * 0.5 + 0.25 FROM n",
                {{"p1", kProducts * kFormulaRows}, {"p2", kFormulaRows}, {"p3", kMaterials}});
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < :p1 - 1) "
                "INSERT INTO plandetail (intno, mainintno, spintno, sphh, spmc, js, sl_j, sl) "
                "SELECT printf('%010d', i + 1), printf('2612J%05d', i / :p2 + 1), printf('%010d', i % :p3 + 1), "
                "'TY', '玩具', i % 20 + 1, 12, (i % 20 + 1) * 12 FROM n",
                {{"p1", kLines * 100}, {"p2", kLines}, {"p3", kProducts}});
    t.commit();
    f->con.execRaw("ANALYZE");
    openBare(*f);
    return *f;
}

void BM_Calculation(benchmark::State& state) {
    Fixture& f = calculationFixture();
    planning::MaterialCalculation calc(f.con);
    for (auto _ : state) benchmark::DoNotOptimize(calc.calculate(kOrder));
}

// The same figures in one statement: requirement per material, with its stock, stock after
// and weights.
void BM_CalculationBareJoin(benchmark::State& state) {
    Fixture& f = calculationFixture();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.bare,
                       "SELECT d.materialid, sum(l.js*l.sl_j*d.quantity), m.id, m.name, m.spec, m.unit, m.storename, "
                       "m.quantityp, m.quantity FROM plandetail l JOIN directions d ON d.productid=l.spintno "
                       "LEFT JOIN material m ON m.intno=d.materialid WHERE l.mainintno=?1 GROUP BY d.materialid",
                       -1, &st, nullptr);
    const QByteArray order = kOrder.toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, order.constData(), -1, SQLITE_STATIC);
        double total = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double q = sqlite3_column_double(st, 1);
            const double qp = sqlite3_column_double(st, 7);
            const double stock = sqlite3_column_double(st, 8);
            const double after = stock - q;
            total += after + (qp != 0 ? q / qp + stock / qp + after / qp : 0);
            benchmark::DoNotOptimize(sqlite3_column_text(st, 3));
            ++rows;
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(total);
        state.counters["rows"] = rows;
    }
    sqlite3_finalize(st);
}

// Orders for the list: `rows` headers.
std::map<int, std::unique_ptr<fabbench::BenchFile>> g_lists;

fabbench::BenchFile& listFixture(int rows) {
    return fabbench::caseFile(g_lists, rows, [rows](kit::db::Connection& con) {
        con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                 "INSERT INTO planlist (intno, djh, billdate, outdate, customerid, customerintno, customername, persondeal, "
                 "remark, pass) SELECT printf('%04dJ%05d', 2001 + i / 99999, i % 99999 + 1), 'PO-' || i, "
                 "date('2020-01-01', '+' || (i / 400) || ' days'), date('2020-01-20', '+' || (i / 400) || ' days'), "
                 "'C' || (i % 300), 'C' || (i % 300), '客户' || (i % 300), '联系人', '备注' || i, i % 2 FROM n",
                 {{"p1", rows}});
    });
}

// The order list's first screen (40 rows: the customer's name and the date), against the same
// statement bare over the same chunk.
void BM_OrderListFirstScreen(benchmark::State& state) {
    fabbench::listFirstScreen(state, listFixture(int(state.range(0))), "planlist", {"customername", "billdate"}, {}, {}, 40, "AQplanlist");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Calculation", BM_Calculation)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CalculationBareJoin", BM_CalculationBareJoin)->Unit(benchmark::kMillisecond);
    for (int rows : {1000, 1000000}) {
        benchmark::RegisterBenchmark("OrderListFirstScreen", BM_OrderListFirstScreen)->Arg(rows)->Unit(benchmark::kMicrosecond)->Iterations(200);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_calculation.reset();
    g_lists.clear();
    return fabbench::checkFailed() ? 1 : 0;
}
