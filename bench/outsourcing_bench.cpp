// Outsourced processing against bare SQLite doing the same work on the same file in the same
// run: posting a 100-line outsourcing receipt whose parts have 20-row formulas (the processor's
// account and the paying account, per line the issue line it names checked and credited, stock
// in, and per formula row the processor's stock row found, changed and the change recorded)
// with 1,000 and 1,000,000 lines and processor-stock rows in the tables; and the processor
// stock list of one processor (its refresh and its rows) at 1,000 and 1,000,000 rows. Each
// case runs the program's side and the bare side alternately and reports both medians and
// their ratio.
#include "bench_util.h"
#include "documents/engine/DocumentService.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "outsourcing/OutsourcingFamilies.h"
#include "outsourcing/ProcessorStock.h"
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
constexpr int kProcessorRows = 50;   // the listed processor's rows

using Fixture = fabbench::BenchFile;
using fabbench::Stmt;

std::map<int, std::unique_ptr<Fixture>> g_posts, g_lists;

// `rows` lines of other receipts and other issues, processor-stock rows of other processors
// and recorded moves; 100 parts of 20 components each among 2,000 components; the processor
// P01 with a row of every component (its issues came first) and a posted issue whose 100 lines
// the receipts name.
Fixture& postFixture(int rows) {
    return fabbench::caseFile(g_posts, rows, [rows](kit::db::Connection& con) {
        con.execRaw("INSERT INTO provider (intno, id, name, balance) VALUES ('0000000001', 'P01', '宏达加工厂', 500)");
        fabbench::fillFormulaCase(con, {kParts, kComponents, kFormulaRows, "custtotalw", "P01", "宏达加工厂", "18", "in_wdetail", "19", "W"}, rows);
        // The issue the receipts settle, then other issues' lines.
        con.execRaw("INSERT INTO out_wlist (intno, customerintno, customerid, customername, pass) "
                    "VALUES ('2612000001', 'P01', 'P01', '宏达加工厂', 1)");
        con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                 "INSERT INTO out_wdetail (intno, mainintno, spintno, sphh, spmc, sl, billtype, pass, customerintno) "
                 "SELECT printf('%010d', i), CASE WHEN i <= :p2 THEN '2612000001' ELSE printf('25%08d', i / 20) END, "
                 "printf('%010d', 1 + i % 100), 'M' || (1 + i % 100), '材料', 1000000, '18', 1, "
                 "CASE WHEN i <= :p2 THEN 'P01' ELSE 'W' || (i % 500) END FROM n",
                 {{"p1", rows + kLines}, {"p2", kLines}});
        con.execRaw("UPDATE nextno SET intno='2612000001' WHERE tablename='in_wlist'");
    });
}

documents::HeaderInput boxes() {
    documents::HeaderInput in;
    in.partnerCode = "P01";
    in.partnerName = "宏达加工厂";
    in.date = QDate(2026, 12, 14);
    in.warehouse = "半成品仓";
    in.account = "101";
    return in;
}

// A new receipt of 100 lines, one of each part by weight, each naming its issue line, as the
// entry form leaves it before the post.
QString newReceipt(Fixture& f) {
    return fabbench::newDocument(f.con, outsourcing::receipts(),
                                 "INSERT INTO in_wdetail (intno, mainintno, spintno, sphh, spmc, unit, djh, sl, ss, sl_s, dj_n, amount) "
                                 "SELECT printf('%010d', :p2 + i), :p3, printf('%010d', i), 'M' || i, '材料' || i, '个', "
                                 "printf('%010d', i), 10, 1, 10, 0.5, 0.5 FROM n",
                                 kLines);
}

struct BareLine {
    qint64 rowid;
    QByteArray intno, spintno, djh;
    double sl, ss, sl_s, amount;
};

// The same post in bare SQLite: the checks the form makes before it asks, then in one
// transaction the header, rights, lines, processor and account read again, the lines' running
// balance and the header written, the warehouse rights of the header and of every line's
// material, each named issue line checked, the mark; the processor's and the account's
// balances, the lines' stamp; per line the issue line's credit and its mark, the stock
// movement, per formula row the processor's row of the component found, changed and the change
// recorded; the purge.
void barePost(sqlite3* db, const QByteArray& key) {
    Stmt stores(db, "SELECT DISTINCT (SELECT storename FROM material WHERE intno=l.spintno ORDER BY rowid LIMIT 1) "
                    "FROM in_wdetail l WHERE l.mainintno=?1 AND l.spintno<>''");
    Stmt right(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)=?1 ORDER BY rowid LIMIT 1");
    Stmt issues(db, "SELECT d.intno, h.customerintno, h.pass, h.cancel FROM in_wdetail l JOIN out_wdetail d ON d.rowid=(SELECT rowid FROM out_wdetail "
                    "WHERE intno=l.djh ORDER BY rowid LIMIT 1) LEFT JOIN out_wlist h ON h.rowid=(SELECT rowid FROM out_wlist "
                    "WHERE intno=d.mainintno ORDER BY rowid LIMIT 1) WHERE l.mainintno=?1 AND l.djh<>'' ORDER BY l.rowid");
    Stmt lines(db, "SELECT rowid, intno, spintno, djh, sl, ss, sl_s, amount FROM in_wdetail WHERE mainintno=?1 ORDER BY rowid");
    auto readLines = [&] {
        QVector<BareLine> ls;
        lines.text(1, key);
        while (lines.step())
            ls.push_back({sqlite3_column_int64(lines.s, 0), QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(lines.s, 1))),
                          QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(lines.s, 2))),
                          QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(lines.s, 3))), sqlite3_column_double(lines.s, 4),
                          sqlite3_column_double(lines.s, 5), sqlite3_column_double(lines.s, 6), sqlite3_column_double(lines.s, 7)});
        lines.reset();
        return ls;
    };
    auto checks = [&] {
        Stmt hdr(db, "SELECT rowid, * FROM in_wlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
        hdr.text(1, key).done();
        Stmt opcrl(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652'");
        opcrl.done();
        Stmt provider(db, "SELECT rowid, id, name, persondeal, tel, balance FROM provider WHERE id='P01' ORDER BY rowid");
        provider.done();
        right.text(1, "半成品仓").done();
        QVector<QByteArray> names;
        stores.text(1, key);
        while (stores.step()) names << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stores.s, 0)));
        stores.reset();
        for (const QByteArray& name : names) right.text(1, name).done();
    };
    readLines();
    checks();
    fabbench::exec(db, "BEGIN IMMEDIATE");
    QVector<BareLine> ls = readLines();
    checks();
    Stmt bank(db, "SELECT rowid FROM bank WHERE id='101' ORDER BY rowid LIMIT 1");
    bank.step();
    const qint64 bankRow = sqlite3_column_int64(bank.s, 0);
    bank.reset();
    Stmt prov(db, "SELECT rowid, balance FROM provider WHERE id='P01' ORDER BY rowid LIMIT 1");
    prov.step();
    const qint64 provRow = sqlite3_column_int64(prov.s, 0);
    double running = sqlite3_column_double(prov.s, 1);
    prov.reset();
    Stmt hdr(db, "SELECT rowid FROM in_wlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
    hdr.text(1, key).step();
    const qint64 hrow = sqlite3_column_int64(hdr.s, 0);
    hdr.reset();
    // The refresh: the running balance into every line, the sums into the header.
    Stmt lineRest(db, "UPDATE in_wdetail SET sl=?1, amount=?2, rest=?3, bankid='101' WHERE rowid=?4");
    const double balance = running;
    double sl = 0, ss = 0, amount = 0;
    for (BareLine& l : ls) {
        if (l.ss != 0 && l.sl_s != 0) {
            l.sl = l.ss * l.sl_s;
            l.amount = l.ss * 0.5;
        }
        sl += l.sl;
        ss += l.ss;
        amount += l.amount;
        running += l.amount;
        lineRest.num(1, l.sl).num(2, l.amount).num(3, running).id(4, l.rowid).done();
    }
    Stmt head(db, "UPDATE in_wlist SET customerintno='P01', customerid='P01', customername='宏达加工厂', billdate='2026-12-14', "
                  "storename='半成品仓', bankid='101', balance=?1, amount=?2, deduck=0, pay=0, rest=?3, hjsl=?4, hjss=?5, hjjs=0 "
                  "WHERE rowid=?6");
    head.num(1, balance).num(2, amount).num(3, running).num(4, sl).num(5, ss).id(6, hrow).done();
    // The issue lines named, each of a posted issue of this processor.
    issues.text(1, key);
    while (issues.step()) benchmark::DoNotOptimize(sqlite3_column_int(issues.s, 2));
    issues.reset();
    Stmt pass(db, "UPDATE in_wlist SET pass=1 WHERE rowid=?1 AND pass=0");
    pass.id(1, hrow).done();
    Stmt partner(db, "UPDATE provider SET balance=balance+?1, amount=amount+?1, amount_y=amount_y+?1, deduck=deduck+0, "
                     "deduck_y=deduck_y+0, pay=pay+0, pay_y=pay_y+0 WHERE rowid=?2");
    partner.num(1, amount).id(2, provRow).done();
    Stmt account(db, "UPDATE bank SET balance=balance-0, pay=pay+0, pay_y=pay_y+0 WHERE rowid=?1");
    account.id(1, bankRow).done();
    Stmt stamp(db, "UPDATE in_wdetail SET billdate='2026-12-14', customerintno='P01', customername='宏达加工厂', billtype='19', "
                   "billname='加工回收单', pass=1 WHERE mainintno=?1");
    stamp.text(1, key).done();
    fabbench::recordPost(db, "in_wlist", "in_wdetail", hrow, key);
    Stmt credit(db, "UPDATE out_wdetail SET sl_j=sl_j+?2, remark=CASE WHEN (sl_j+js+?2)>=sl THEN '已完成回收' ELSE remark END "
                    "WHERE (intno=?1)");
    fabbench::BareStockIn stock(db);
    fabbench::BareConsumption held(db, "custtotalw", "P01", "in_wdetail");
    for (const BareLine& l : ls) {
        credit.text(1, l.djh).num(2, l.sl).done();
        stock.move(l.spintno, l.ss, l.sl_s, l.sl);
        held.consume(l.intno, l.spintno, l.sl, l.ss);
    }
    Stmt purge(db, "DELETE FROM in_wdetail WHERE mainintno=?1 AND spmc=''");
    purge.text(1, key).done();
    fabbench::forgetPurged(db, "in_wlist", "in_wdetail", hrow);
    fabbench::exec(db, "COMMIT");
}

// The program's post and the bare one in turn, each on a receipt of its own made untimed.
void BM_PostOutsourcingReceipt(benchmark::State& state) {
    Fixture& f = postFixture(int(state.range(0)));
    fabbench::postCase(state, f, outsourcing::receipts(), boxes(), [&] { return newReceipt(f); }, barePost);
}

// `rows` processor-stock rows: the listed processor's 50, the rest over 500 other processors.
Fixture& listFixture(int rows) {
    return fabbench::caseFile(g_lists, rows, [rows](kit::db::Connection& con) {
        con.execRaw("INSERT INTO provider (intno, id, name, remark) VALUES ('0000000001', 'P01', '宏达加工厂', '月结')");
        fabbench::fillHeldStock(con, "custtotalw", "P01", "W", rows, kProcessorRows);
    });
}

// The list of one processor's stock against the same statements bare.
void BM_ProcessorStockList(benchmark::State& state) {
    fabbench::heldStockList(state, listFixture(int(state.range(0))), outsourcing::processorStock(), "P01",
                            {"sphh", "spmc", "unit", "sl", "ss", "sl_j", "js", "dj_n", "amount", "djh"});
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int rows : {1000, 1000000}) {
        benchmark::RegisterBenchmark("PostOutsourcingReceipt", BM_PostOutsourcingReceipt)
            ->Arg(rows)->Iterations(40)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ProcessorStockList", BM_ProcessorStockList)->Arg(rows)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_posts.clear();
    g_lists.clear();
    return fabbench::checkFailed() ? 1 : 0;
}
