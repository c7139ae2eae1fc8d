// The production floor against bare SQLite doing the same work on the same file in the same
// run: posting a 100-line semi-finished receipt whose parts have 20-row formulas (stock in, and
// per formula row the department's work-in-progress row found, changed and the change
// recorded) with 1,000 and 1,000,000 lines in the tables; and the workshop WIP list of one
// department (its refresh and its rows) at 1,000 and 1,000,000 WIP rows. Each case runs the
// program's side and the bare side alternately and reports both medians and their ratio.
#include "bench_util.h"
#include "documents/engine/DocumentService.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "production/FloorFamilies.h"
#include "production/WipList.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kLines = 100;
constexpr int kParts = 100;
constexpr int kFormulaRows = 20;
constexpr int kComponents = 2000;
constexpr int kDepartmentRows = 50;   // the listed department's WIP rows

using Fixture = fabbench::BenchFile;

std::map<int, std::unique_ptr<Fixture>> g_posts, g_lists;

// `rows` lines of other receipts, WIP rows of other departments and recorded moves; 100 parts
// of 20 components each among 2,000 components; the department B01 with a row of every
// component (its issues came first).
Fixture& postFixture(int rows) {
    return fabbench::caseFile(g_posts, rows, [rows](kit::db::Connection& con) {
        con.execRaw("INSERT INTO branch (intno, id, name) VALUES ('0000000001', 'B01', '注塑车间')");
        fabbench::fillFormulaCase(con, {kParts, kComponents, kFormulaRows, "custtotalb", "B01", "注塑车间", "04", "in_bdetail", "13", "D"}, rows);
        con.execRaw("UPDATE nextno SET intno='2612000001' WHERE tablename='in_blist'");
    });
}

documents::HeaderInput boxes() {
    documents::HeaderInput in;
    in.partnerCode = "B01";
    in.partnerName = "注塑车间";
    in.date = QDate(2026, 12, 14);
    in.warehouse = "半成品仓";
    in.status = "正常领料";
    return in;
}

// A new receipt of 100 lines, one of each part, as the entry form leaves it before the post.
QString newReceipt(Fixture& f) {
    return fabbench::newDocument(f.con, production::semiFinishedIn(),
                                 "INSERT INTO in_bdetail (intno, mainintno, spintno, sphh, spmc, unit, djh, sl, ss, sl_s) "
                                 "SELECT printf('%010d', :p2 + i), :p3, printf('%010d', i), 'M' || i, '材料' || i, '个', '半成品仓', "
                                 "10, 1, 10 FROM n",
                                 kLines);
}

using fabbench::Stmt;

struct BareLine {
    qint64 rowid;
    QByteArray intno, spintno;
    double sl, ss, sl_s;
};

// The same post in bare SQLite: the checks the form makes before it asks, then in one
// transaction the header, rights, lines and department read again, the header written, the
// warehouse right, the mark, the lines' stamp; per line the stock movement, per formula row the
// department's row of the component found, changed and the change recorded; the purge.
void barePost(sqlite3* db, const QByteArray& key) {
    const qint64 hrow = fabbench::beginFloorPost(db, "in_blist", "in_bdetail", key, "半成品仓");
    Stmt lines(db, "SELECT rowid, intno, spintno, sl, ss, sl_s FROM in_bdetail WHERE mainintno=?1 ORDER BY rowid");
    lines.text(1, key);
    QVector<BareLine> ls;
    double sl = 0, ss = 0;
    while (lines.step()) {
        BareLine l{sqlite3_column_int64(lines.s, 0),       fabbench::textAt(lines.s, 1),      fabbench::textAt(lines.s, 2),
                   sqlite3_column_double(lines.s, 3), sqlite3_column_double(lines.s, 4), sqlite3_column_double(lines.s, 5)};
        if (l.ss != 0 && l.sl_s != 0) l.sl = l.ss * l.sl_s;
        sl += l.sl;
        ss += l.ss;
        ls.push_back(l);
    }
    lines.reset();
    Stmt head(db, "UPDATE in_blist SET customerintno='B01', customerid='B01', customername='注塑车间', billdate='2026-12-14', "
                  "djh='正常领料', storename='半成品仓', amount=0, deduck=0, rest=0, hjsl=?1, hjss=?2 WHERE rowid=?3");
    head.num(1, sl).num(2, ss).id(3, hrow).done();
    Stmt pass(db, "UPDATE in_blist SET pass=1 WHERE rowid=?1 AND pass=0");
    pass.id(1, hrow).done();
    Stmt stamp(db, "UPDATE in_bdetail SET billdate='2026-12-14', customerintno='B01', customername='注塑车间', billtype='13', "
                   "billname='半成品入库单', pass=1 WHERE mainintno=?1");
    stamp.text(1, key).done();
    fabbench::recordPost(db, "in_blist", "in_bdetail", hrow, key);
    fabbench::BareStockIn stock(db);
    fabbench::BareConsumption wip(db, "custtotalb", "B01", "in_bdetail");
    for (const BareLine& l : ls) {
        stock.move(l.spintno, l.ss, l.sl_s, l.sl);
        wip.consume(l.intno, l.spintno, l.sl, l.ss);
    }
    Stmt purge(db, "DELETE FROM in_bdetail WHERE mainintno=?1 AND spmc=''");
    purge.text(1, key).done();
    fabbench::forgetPurged(db, "in_blist", "in_bdetail", hrow);
    fabbench::exec(db, "COMMIT");
}

// The program's post and the bare one in turn, each on a receipt of its own made untimed.
void BM_PostSemiFinishedReceipt(benchmark::State& state) {
    Fixture& f = postFixture(int(state.range(0)));
    fabbench::postCase(state, f, production::semiFinishedIn(), boxes(), [&] { return newReceipt(f); }, barePost);
}

// `rows` WIP rows: the listed department's 50, the rest over 500 other departments.
Fixture& listFixture(int rows) {
    return fabbench::caseFile(g_lists, rows, [rows](kit::db::Connection& con) {
        con.execRaw("INSERT INTO branch (intno, id, name, remark) VALUES ('0000000001', 'B01', '注塑车间', '一楼')");
        fabbench::fillHeldStock(con, "custtotalb", "B01", "D", rows, kDepartmentRows);
    });
}

// The list of one department's work in progress against the same statements bare.
void BM_WipList(benchmark::State& state) {
    fabbench::heldStockList(state, listFixture(int(state.range(0))), production::workshopStock(), "B01",
                            {"sphh", "spmc", "unit", "sl", "sl_j", "ss", "js", "dj_n", "amount", "djh"});
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int rows : {1000, 1000000}) {
        benchmark::RegisterBenchmark("PostSemiFinishedReceipt", BM_PostSemiFinishedReceipt)
            ->Arg(rows)->Iterations(40)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("WipList", BM_WipList)->Arg(rows)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_posts.clear();
    g_lists.clear();
    return fabbench::checkFailed() ? 1 : 0;
}
