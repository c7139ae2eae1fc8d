// The goods side of the production floor against bare SQLite doing the same work on the same
// file in the same run.
//
// Finished goods into stock: posting a 100-line receipt (products whose formulas have 5 rows;
// per line the production order's received quantity and status, the product's stock and
// counters, per formula row the workshop's work-in-progress row found and changed, every
// change recorded against the line) when the tables hold 1,000 and 1,000,000 lines, orders,
// work-in-progress rows and recorded moves of others. The figure is the ratio of the medians.
//
// Department ledger: one workshop's ledger (700 lines of its own over the seven
// production-floor and finished-goods line tables) when those tables hold 1,000 and 1,000,000
// lines of other workshops: the ledger reads the workshop's lines by index, so the large
// tables should not cost more; beside it the bare statement that files the same rows into the
// scratch table and reads the period's rows back. The figure is the ratio of the two.
#include "app/Database.h"
#include "bench_util.h"
#include "documents/engine/DocumentService.h"
#include "documents/engine/Ledger.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "production/DepartmentLedger.h"
#include "production/GoodsFamilies.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <tuple>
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

using Fixture = fabbench::BenchFile;
std::map<int, std::unique_ptr<Fixture>> g_ledgers, g_posts;   // freed by main before the application object goes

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

Fixture& ledgerFixture(int others) {
    return fabbench::caseFile(g_ledgers, others, [others](kit::db::Connection& con) {
        con.execRaw(QStringLiteral("INSERT INTO branch (intno, id, name) VALUES ('0000000001', 'B01', '注塑车间')"));
        for (const auto& s : kSources) {
            fill(con, s.table, s.type, others * s.share / 1000, QString());
            fill(con, s.table, s.type, 100, QStringLiteral("B01"));
        }
    });
}

// The ledger as the window builds it: the period saved, the rows filed into the scratch table,
// the rows of the period read into the grid's dataset.
void kitLedger(Fixture& f, int* shown) {
    documents::Ledger ledger(f.con, production::departmentLedgerSpec());
    const documents::Listing l = ledger.build({kMarch, QStringLiteral("B01"), std::nullopt});
    kit::db::Dataset d(f.con, "AQoutdetail");
    d.setSql(l.sql);
    for (auto it = l.params.begin(); it != l.params.end(); ++it) d.setParam(it.key(), it.value());
    d.open();
    d.fetchAll();
    *shown = d.recordCount();
}

// The same work bare: the period saved, the seven sources' lines of the workshop filed by date,
// type and item into the scratch copy of custtotal1 with each type's figures in its columns
// (in one transaction that empties the scratch copies first), the period's rows read back.
fabbench::BareLedger bareLedger(sqlite3* db) {
    static const char* file =
        "INSERT INTO temp.custtotal1 (billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, js, dj_n, amount, "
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
    return {db, "UPDATE dateconfig SET ksdate='2009-03-01', jsdate='2009-03-31'", nullptr, file,
            "SELECT * FROM temp.custtotal1 WHERE spmc<>'上期结转' AND billdate>='2009-03-01' AND billdate<'2009-04-01' ORDER BY rowid"};
}

void BM_DepartmentLedger(benchmark::State& state) {
    Fixture& f = ledgerFixture(int(state.range(0)));
    fabbench::BareLedger bare = bareLedger(f.bare);
    int shown = 0;
    fabbench::alternate(
        state, [&] { kitLedger(f, &shown); }, [&] { benchmark::DoNotOptimize(bare.run()); }, fabbench::wallUs, "ms", 1000);
    state.counters["rows"] = double(fabbench::sameLedgerRows(state, f));
    state.counters["shown"] = shown;
    fabbench::reportWork(state, fabbench::workOf(f.con.handle(), [&] { kitLedger(f, &shown); }),
                         fabbench::workOf(f.bare, [&] { bare.run(); }));
}

constexpr int kLines = 100;
constexpr int kProducts = 100;
constexpr int kFormulaRows = 5;
constexpr int kMaterials = 2000;

// `rows` lines of other receipts, production orders, work-in-progress rows of other workshops
// and recorded moves; 100 products of 5 formula rows each among 2,000 materials, a production
// order of each product, the workshop B01 with a row of every material.
Fixture& postFixture(int rows) {
    return fabbench::caseFile(g_posts, rows, [rows](kit::db::Connection& con) {
        con.execRaw("INSERT INTO branch (intno, id, name) VALUES ('0000000001', 'B01', '注塑车间')");
        auto fill = [&con](const char* sql, kit::db::Params p) {
            con.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) ") + QLatin1String(sql), p);
        };
        fill("INSERT INTO product (intno, sphh, spmc, sl_sw, sl) SELECT printf('%010d', i), 'T' || i, '产品' || i, 24, 1000 FROM n",
             {{"p1", kProducts}});
        fill("INSERT INTO material (intno, id, name, unit, storename, quantity, weight, quantityp) "
             "SELECT printf('%010d', i), 'M' || i, '材料' || i, '个', '五金仓', 100000, 1000, 100 FROM n",
             {{"p1", kMaterials}});
        fill("INSERT INTO directions (intno, productid, materialid, id, materialname, unit, quantity, quantityp) "
             "SELECT printf('%010d', i), printf('%010d', (i - 1) / :p2 + 1), printf('%010d', (i * 37) % :p3 + 1), "
             "'M' || ((i * 37) % :p3 + 1), '材料', '个', (i % 5) * 0.5 + 0.5, CASE WHEN i % 3 = 0 THEN 0 ELSE 10 END FROM n",
             {{"p1", kProducts * kFormulaRows}, {"p2", kFormulaRows}, {"p3", kMaterials}});
        fill("INSERT INTO custtotalb (intno, customerintno, customername, spintno, sphh, spmc, unit, sl, ss, billtype, djh) "
             "SELECT printf('%010d', i), 'B01', '注塑车间', printf('%010d', i), 'M' || i, '材料', '个', 100000, 1000, '04', '比较' FROM n",
             {{"p1", kMaterials}});
        fill("INSERT INTO custtotalb (intno, customerintno, spintno, sl, billtype) "
             "SELECT printf('%010d', :p2 + i), 'D' || (i % 500), printf('%010d', i % 3000 + 1), i % 70, '04' FROM n",
             {{"p1", rows}, {"p2", kMaterials}});
        // The production orders of others, then one of each product (numbers after them).
        fill("INSERT INTO plandetail (intno, mainintno, spintno, sphh, spmc, sl_j, js, sl, sl_in, customer) "
             "SELECT printf('%010d', i), '2612J' || printf('%05d', i / 10), printf('%010d', i % 100 + 1), 'T', '产品', 24, 10, 240, "
             "i % 240, 'C01' FROM n",
             {{"p1", rows}});
        fill("INSERT INTO plandetail (intno, mainintno, spintno, sphh, spmc, sl_j, js, sl, customer) "
             "SELECT printf('%010d', :p2 + i), '2612J99999', printf('%010d', i), 'T' || i, '产品' || i, 24, 1000, 24000, 'C01' FROM n",
             {{"p1", kProducts}, {"p2", rows}});
        fill("INSERT INTO indetail (intno, mainintno, spintno, sphh, spmc, js, sl_j, sl, billtype, pass, customerintno, djh) "
             "SELECT printf('%010d', i), printf('25%08d', i / 20), printf('%010d', 1 + i % 100), 'T' || (1 + i % 100), '产品', 1, 24, 24, "
             "'02', 1, 'D' || (i % 500), printf('%010d', i) FROM n",
             {{"p1", rows}});
        fill("INSERT INTO linemove (linetable, lineno, target, targetkey, field, delta) "
             "SELECT 'indetail', printf('%010d', i / 10 + 1), 'custtotalb', printf('%010d', i % 3000 + 1), "
             "CASE i % 2 WHEN 0 THEN 'sl_j' ELSE 'js' END, 1.5 FROM n",
             {{"p1", rows}});
        con.execRaw("UPDATE nextno SET intno='2612000001' WHERE tablename='inlist'");
    });
}

documents::HeaderInput goodsBoxes() {
    documents::HeaderInput in;
    in.partnerCode = "B01";
    in.partnerName = "注塑车间";
    in.date = QDate(2026, 12, 14);
    in.warehouse = "成品仓";
    return in;
}

// A new receipt of 100 lines, one of each product against its production order, two cartons each.
QString newReceipt(Fixture& f, int rows) {
    return fabbench::newDocument(f.con, production::goodsIn(),
                                 QStringLiteral("INSERT INTO indetail (intno, mainintno, spintno, sphh, spmc, js, sl_j, djh) "
                                                "SELECT printf('%010d', :p2 + i), :p3, printf('%010d', i), 'T' || i, '产品' || i, 2, 24, "
                                                "printf('%010d', ") +
                                     QString::number(rows) + QStringLiteral(" + i) FROM n"),
                                 kLines);
}

using fabbench::Stmt;

struct BareLine {
    qint64 rowid;
    QByteArray intno, spintno, djh;
    double sl;
};

using fabbench::textAt;

// The same post in bare SQLite: the checks the form makes before it asks, then in one
// transaction the header, rights, lines and department read again, the lines' quantities and the
// header written, the warehouse right, the mark; per line the stamp, the production order's
// received quantity (recorded) and status, the product's stock and counters, per formula row the
// workshop's row found, changed and the change recorded; the purge.
void bareGoodsPost(sqlite3* db, const QByteArray& key) {
    const qint64 hrow = fabbench::beginFloorPost(db, "inlist", "indetail", key, "成品仓");
    Stmt lines(db, "SELECT rowid, intno, spintno, djh, js, sl_j FROM indetail WHERE mainintno=?1 ORDER BY rowid");
    lines.text(1, key);
    QVector<BareLine> ls;
    double sl = 0, js = 0;
    while (lines.step()) {
        BareLine l{sqlite3_column_int64(lines.s, 0), textAt(lines.s, 1), textAt(lines.s, 2), textAt(lines.s, 3),
                   sqlite3_column_double(lines.s, 4) * sqlite3_column_double(lines.s, 5)};
        sl += l.sl;
        js += sqlite3_column_double(lines.s, 4);
        ls.push_back(l);
    }
    lines.reset();
    Stmt qty(db, "UPDATE indetail SET sl=?1 WHERE rowid=?2");
    for (const BareLine& l : ls) qty.num(1, l.sl).id(2, l.rowid).done();
    Stmt head(db, "UPDATE inlist SET customerintno='B01', customerid='B01', customername='注塑车间', billdate='2026-12-14', "
                  "storename='成品仓', amount=0, deduck=0, rest=0, hjsl=?1, hjjs=?2 WHERE rowid=?3");
    head.num(1, sl).num(2, js).id(3, hrow).done();
    Stmt pass(db, "UPDATE inlist SET pass=1 WHERE rowid=?1 AND pass=0");
    pass.id(1, hrow).done();
    Stmt stamp(db, "UPDATE indetail SET billdate='2026-12-14', customerintno='B01', customername='注塑车间', billtype='02', "
                   "billname='产品入仓单', pass=1 WHERE mainintno=?1");
    stamp.text(1, key).done();
    fabbench::recordPost(db, "inlist", "indetail", hrow, key);
    Stmt order(db, "SELECT rowid, sl, sl_in, sl_out FROM plandetail WHERE intno=?1 ORDER BY rowid LIMIT 1");
    Stmt received(db, "UPDATE plandetail SET sl_in=sl_in+?1, djh=?2 WHERE rowid=?3");
    Stmt product(db, "UPDATE product SET sl=sl+?1, y_in=y_in+?1, n_in=n_in+?1 "
                     "WHERE rowid=(SELECT rowid FROM product WHERE intno=?2 ORDER BY rowid LIMIT 1)");
    Stmt record(db, "INSERT INTO linemove (linetable, lineno, target, targetkey, field, delta) VALUES ('indetail', ?1, 'plandetail', ?2, "
                    "'sl_in', ?3)");
    fabbench::BareConsumption wip(db, "custtotalb", "B01", "indetail", "directions", true);
    for (const BareLine& l : ls) {
        order.text(1, l.djh);
        if (order.step()) {
            // One read of the order, one write of its count and its status restated, the change recorded.
            const qint64 row = sqlite3_column_int64(order.s, 0);
            const double osl = sqlite3_column_double(order.s, 1), in = sqlite3_column_double(order.s, 2) + l.sl,
                         out = sqlite3_column_double(order.s, 3);
            order.reset();
            const QByteArray now = out != 0 && out >= osl ? QByteArray("已完成发货") : in != 0 && in >= osl ? QByteArray("已完成生产") : QByteArray();
            received.num(1, l.sl).text(2, now).id(3, row).done();
            record.text(1, l.intno).text(2, l.djh).num(3, l.sl).done();
        } else {
            order.reset();
        }
        product.num(1, l.sl).text(2, l.spintno).done();
        wip.consume(l.intno, l.spintno, l.sl, 0);
    }
    Stmt purge(db, "DELETE FROM indetail WHERE mainintno=?1 AND spmc=''");
    purge.text(1, key).done();
    fabbench::forgetPurged(db, "inlist", "indetail", hrow);
    fabbench::exec(db, "COMMIT");
}

void BM_PostGoodsReceipt(benchmark::State& state) {
    const int rows = int(state.range(0));
    Fixture& f = postFixture(rows);
    fabbench::postCase(state, f, production::goodsIn(), goodsBoxes(), [&] { return newReceipt(f, rows); }, bareGoodsPost);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int others : {1000, 1000000}) {
        benchmark::RegisterBenchmark("PostGoodsReceipt", BM_PostGoodsReceipt)->Arg(others)->Iterations(40)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("DepartmentLedger", BM_DepartmentLedger)->Arg(others)->Unit(benchmark::kMillisecond)->Iterations(30);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_posts.clear();
    g_ledgers.clear();
    return fabbench::checkFailed() ? 1 : 0;
}
