// The material list on 2,000 and on 200,000 materials: opening the list (the first screen of
// "SELECT * from material order by namekey,id"), a name search, a code search, and a pick into
// a document line. Opening and a code search should not grow with the table: a rare code is
// found through the search index. The code search runs beside bare SQLite's index query on the
// same file (the code's trigram index asked for the whole code through its own LIKE, in list
// order) and the ratio of its time on the large table to its time on the small one is printed
// at the end.
#include "app/DataModule.h"
#include "bench_util.h"
#include "app/Database.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Paths.h"
#include "masterdata/materials/MaterialWindows.h"
#include "masterdata/materials/Materials.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<app::Tfrdm> dm;
};

// Made on first use; freed by main before the application object goes.
std::unique_ptr<Fixture> g_fixture;

Fixture& fixture(int rows) {
    // One table at a time (one data module lives at a time); the benchmarks run grouped by size.
    std::unique_ptr<Fixture>& f = g_fixture;
    static int current = -1;
    if (f && current == rows) {
        kit::setProgramDir(f->dir.path());
        return *f;
    }
    if (f) f->dm.reset();
    f.reset();
    current = rows;
    f = std::make_unique<Fixture>();
    kit::setProgramDir(f->dir.path());
    f->dm = std::make_unique<app::Tfrdm>();
    const QString path = app::databasePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    f->dm->connectTo(path);
    app::createDatabase(f->dm->ADOCon);
    app::state().operatorNo = app::Settings::adminNo();
    kit::db::Connection& con = f->dm->ADOCon;
    static const char* const words[] = {"螺丝", "布料", "拉链", "纽扣", "齿轮", "弹簧", "胶水", "塑料粒"};
    kit::db::Transaction tx(con);
    for (int i = 1; i <= rows; ++i) {
        con.exec(QStringLiteral("INSERT INTO material (intno, id, name, storename, quantity, quantityp, price) "
                                "VALUES (:p1, :p2, :p3, :p4, 10, 20, 1.5)"),
                 {{QStringLiteral("p1"), QString::number(i).rightJustified(10, QLatin1Char('0'))},
                  {QStringLiteral("p2"), QStringLiteral("M%1").arg(i, 7, 10, QLatin1Char('0'))},
                  {QStringLiteral("p3"), QString::fromUtf8(words[i % 8]) + QString::number((i * 7919) % rows)},
                  {QStringLiteral("p4"), i % 2 ? QStringLiteral("五金仓") : QStringLiteral("布料仓")}});
    }
    con.exec(QStringLiteral("INSERT INTO in_mdetail (intno, mainintno) VALUES ('0000000001', 'H1')"));
    tx.commit();
    con.execRaw(QStringLiteral("ANALYZE"));
    return *f;
}

void BM_OpenList(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    app::state().pickerCaller = 0;
    for (auto _ : state) {
        masterdata::TFrmaterial w(*f.dm);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.formShow();
        benchmark::DoNotOptimize(f.dm->AQmaterial->fetchedCount());
        f.dm->AQmaterial->close();
    }
}

void BM_SearchName(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    masterdata::Materials m(*f.dm);
    for (auto _ : state) {
        m.search(QStringLiteral("名称"), QStringLiteral("纽扣"), QString());
        benchmark::DoNotOptimize(f.dm->AQmaterial->fetchedCount());
    }
}

void BM_SearchStore(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    masterdata::Materials m(*f.dm);
    for (auto _ : state) {
        m.search(QStringLiteral("仓库"), QString(), QStringLiteral("五金仓"));
        benchmark::DoNotOptimize(f.dm->AQmaterial->fetchedCount());
    }
}

std::map<int, double> g_rareCodeUs;   // the search's time by table size

// A code that matches one row: the "contains" search of the list (through the search index)
// against the bare index query for the whole code, each reaching the first screen.
void BM_SearchRareCode(benchmark::State& state) {
    const int rows = int(state.range(0));
    Fixture& f = fixture(rows);
    masterdata::Materials m(*f.dm);
    fabbench::Bare bare(f.dm->ADOCon.handle(),
                        "SELECT rowid, * FROM material WHERE rowid IN "
                        "(SELECT rowid FROM material_id_search WHERE id LIKE ?1) ORDER BY namekey,id LIMIT 64");
    fabbench::alternate(
        state,
        [&] {
            m.search(QStringLiteral("编号"), QStringLiteral("M0001234"), QString());
            benchmark::DoNotOptimize(f.dm->AQmaterial->fetchedCount());
        },
        [&] {
            bare.text(1, QStringLiteral("%M0001234%"));
            long sink = 0;
            while (bare.step()) sink += fabbench::readAll(*bare);
            bare.reset();
            benchmark::DoNotOptimize(sink);
        });
    g_rareCodeUs[rows] = state.counters["kit_us"];
    state.counters["found"] = f.dm->AQmaterial->fetchedCount();
}

void BM_Pick(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    masterdata::Materials m(*f.dm);
    kit::db::Dataset& line = *f.dm->AQoutdetail;
    line.close();
    line.setSql(QStringLiteral("SELECT * from in_mdetail"));
    line.open();
    m.search(QStringLiteral("名称"), QStringLiteral("纽扣"), QString());
    for (auto _ : state) {
        f.dm->AQmaterial->next();
        benchmark::DoNotOptimize(m.writePick(3));
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Grouped by table size, so each table is filled once.
    for (int rows : {2000, 200000}) {
        benchmark::RegisterBenchmark("OpenList", BM_OpenList)->Arg(rows)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SearchName", BM_SearchName)->Arg(rows)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SearchStore", BM_SearchStore)->Arg(rows)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SearchRareCode", BM_SearchRareCode)->Arg(rows)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Pick", BM_Pick)->Arg(rows)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    if (g_rareCodeUs.count(2000) && g_rareCodeUs.count(200000))
        std::printf("SearchRareCode 200000/2000: %.2f\n", g_rareCodeUs[200000] / g_rareCodeUs[2000]);
    if (g_fixture) g_fixture->dm.reset();
    g_fixture.reset();
    benchmark::Shutdown();
    return 0;
}
