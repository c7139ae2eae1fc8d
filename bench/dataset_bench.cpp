// Opening a line table and reaching its first screen, taking a document number and appending
// a line numbered "highest line number + 1", on a small and a large table: the cost should
// not grow with the table.
#include "app/Database.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    kit::db::Connection con;
};

Fixture& fixture(int rows) {
    static std::map<int, std::unique_ptr<Fixture>> made;
    auto& f = made[rows];
    if (f) return *f;
    f = std::make_unique<Fixture>();
    f->con.open(QDir(f->dir.path()).filePath("zqdb.mdb"));
    app::createDatabase(f->con, QDate(2026, 12, 14));
    kit::db::Transaction t(f->con);
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                "INSERT INTO in_mdetail (intno, mainintno, sphh, spmc, sl, dj_n, amount) "
                "SELECT printf('%010d', i), printf('26120%05d', i / 20), 'M' || i, '材料' || i, i % 50, 1.5, (i % 50) * 1.5 FROM n",
                {{"p1", rows}});
    t.commit();
    return *f;
}

void BM_OpenFirstScreen(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    for (auto _ : state) {
        kit::db::Dataset ds(f.con, "AQoutdetail");
        ds.setSql("SELECT * from in_mdetail");
        ds.open();
        for (int i = 0; i < 50 && !ds.eof(); ++i) {
            benchmark::DoNotOptimize(ds.fieldByName("spmc").displayText());
            ds.next();
        }
    }
}

void BM_NumberAndAppendLine(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    kit::db::Dataset ds(f.con, "AQoutdetail");
    ds.setSql("SELECT * from in_mdetail where mainintno=:p1");
    for (auto _ : state) {
        kit::db::Transaction t(f.con);
        QString no = f.con.scalar("SELECT intno FROM nextno WHERE tablename='in_mlist'").toString();
        f.con.exec("UPDATE nextno SET intno=:p1 WHERE tablename='in_mlist'", {{"p1", QString::number(no.toLongLong() + 1)}});
        QString last = f.con.scalar("SELECT max(intno) FROM in_mdetail").toString();
        ds.setParam("p1", no);
        ds.open();
        ds.append();
        ds.fieldByName("intno").setValue(QString("%1").arg(last.toLongLong() + 1, 10, 10, QChar('0')));
        ds.fieldByName("mainintno").setValue(no);
        ds.post();
        ds.close();
        t.commit();
    }
}

} // namespace

BENCHMARK(BM_OpenFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumberAndAppendLine)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
