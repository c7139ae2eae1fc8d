// The purchase receipt through the document service against bare SQLite doing the same work
// on the same file in the same run: posting a 100-line receipt when the line table already
// holds 1,000 and 1,000,000 lines, and the receipt list's first screen over 1,000 and
// 1,000,000 headers, the two sides alternately, the rows both leave compared. The cost should
// not grow with the tables, and stay near the engine's.
#include "app/Database.h"
#include "bench_util.h"
#include "documents/engine/DocumentService.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "purchasing/PurchaseFamilies.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kLines = 100;

using Fixture = fabbench::BenchFile;

// A file with `lines` lines in the receipt line table (20 per document, posted) and as many
// headers as `headers`, 100 materials and one supplier.
Fixture& fixture(int lines, int headers) {
    static std::map<std::pair<int, int>, std::unique_ptr<Fixture>> made;
    auto& f = made[{lines, headers}];
    if (f) return *f;
    f = std::make_unique<Fixture>();
    const QString path = QDir(f->dir.path()).filePath("zqdb.mdb");
    f->con.open(path);
    app::createDatabase(f->con, QDate(2026, 12, 14));
    kit::db::Transaction t(f->con);
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                "INSERT INTO in_mdetail (intno, mainintno, spintno, sphh, spmc, sl, dj_n, amount, billtype, pass, customerintno) "
                "SELECT printf('%010d', i), printf('25%08d', i / 20), printf('%010d', 1 + i % 100), 'M' || (i % 100), "
                "'材料' || (i % 100), i % 50, 1.5, (i % 50) * 1.5, '03', 1, 'P01' FROM n",
                {{"p1", lines}});
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                "INSERT INTO in_mlist (intno, billdate, customerintno, customerid, customername, persondeal, remark, pass) "
                "SELECT printf('25%08d', i), date('2025-01-01', '+' || (i % 700) || ' day'), 'P01', 'P01', '宏达五金', '张三', "
                "'备注' || i, i % 3 = 0 FROM n",
                {{"p1", headers}});
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 100) "
                "INSERT INTO material (intno, id, name, storename, quantity, weight, quantityp, price) "
                "SELECT printf('%010d', i), 'M' || i, '材料' || i, '五金仓', 100000, 1000, 100, 0.5 FROM n");
    f->con.execRaw("INSERT INTO provider (intno, id, name, balance) VALUES ('0000000001', 'P01', '宏达五金', 1000)");
    f->con.execRaw("UPDATE nextno SET intno='2612000001' WHERE tablename='in_mlist'");
    t.commit();
    f->con.execRaw("ANALYZE");
    f->openBare();
    return *f;
}

documents::HeaderInput boxes() {
    documents::HeaderInput in;
    in.partnerCode = "P01";
    in.partnerName = "宏达五金";
    in.date = QDate(2026, 12, 14);
    in.warehouse = "五金仓";
    in.account = "101";
    return in;
}

// A new receipt with 100 lines of 100 materials, as the entry form leaves it before the post.
QString newReceipt(Fixture& f) {
    return fabbench::newDocument(f.con, purchasing::receipts(),
                                 "INSERT INTO in_mdetail (intno, mainintno, spintno, sphh, spmc, djh, sl, ss, sl_s, dj_n, deduck, pay) "
                                 "SELECT printf('%010d', :p2 + i), :p3, printf('%010d', i), 'M' || i, '材料' || i, '五金仓', i, i % 3, "
                                 "10, 0.5, 0, 0 FROM n",
                                 kLines);
}

// The same post in bare SQLite: the checks, the refresh written line by line, the supplier,
// the account, the header, and per line the stamp, the material movement and the price list.
using fabbench::Stmt;

struct BareLine {
    qint64 rowid;
    QByteArray spintno;
    double sl, ss, sl_s, dj_n, deduck, pay;
};

// What the entry form checks before it asks its questions: the header, the operator's
// rights, the supplier, the lines and their warehouses, outside the transaction.
void bareCheck(sqlite3* db, const QByteArray& key) {
    Stmt hdr(db, "SELECT rowid, pass FROM in_mlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
    hdr.text(1, key).done();
    Stmt opcrl(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652'");
    opcrl.done();
    Stmt config(db, "SELECT zwbj FROM config ORDER BY rowid LIMIT 1");
    config.done();
    Stmt prov(db, "SELECT rowid, id, balance FROM provider WHERE id='P01' ORDER BY rowid");
    prov.done();
    Stmt lines(db, "SELECT * FROM in_mdetail WHERE mainintno=?1 ORDER BY rowid");
    lines.text(1, key).done();
    Stmt wh(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)='五金仓' ORDER BY rowid LIMIT 1");
    wh.done();
}

void barePost(sqlite3* db, const QByteArray& key) {
    bareCheck(db, key);
    fabbench::exec(db, "BEGIN IMMEDIATE");
    Stmt hdr(db, "SELECT rowid, pass FROM in_mlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
    hdr.text(1, key).step();
    const qint64 hrow = sqlite3_column_int64(hdr.s, 0);
    hdr.reset();
    Stmt opcrl(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652'");
    opcrl.done();
    Stmt prov(db, "SELECT rowid, id, balance FROM provider WHERE id='P01' ORDER BY rowid");
    prov.step();
    const qint64 prow = sqlite3_column_int64(prov.s, 0);
    const double balance = sqlite3_column_double(prov.s, 2);
    prov.reset();
    Stmt lines(db, "SELECT rowid, spintno, sl, ss, sl_s, dj_n, deduck, pay FROM in_mdetail WHERE mainintno=?1 ORDER BY rowid");
    lines.text(1, key);
    QVector<BareLine> ls;
    while (lines.step())
        ls.push_back({sqlite3_column_int64(lines.s, 0), QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(lines.s, 1))),
                      sqlite3_column_double(lines.s, 2), sqlite3_column_double(lines.s, 3), sqlite3_column_double(lines.s, 4),
                      sqlite3_column_double(lines.s, 5), sqlite3_column_double(lines.s, 6), sqlite3_column_double(lines.s, 7)});
    lines.reset();
    double running = balance, amount = 0, sl = 0, ss = 0;
    Stmt upd(db, "UPDATE in_mdetail SET sl=?1, amount=?2, rest=?3, bankid='101' WHERE rowid=?4");
    for (BareLine& l : ls) {
        double a;
        if (l.ss != 0 && l.sl_s != 0) {
            l.sl = l.ss * l.sl_s;
            a = l.ss * l.dj_n;
        } else {
            a = l.sl * l.dj_n;
        }
        running += a - l.deduck - l.pay;
        amount += a;
        sl += l.sl;
        ss += l.ss;
        upd.num(1, l.sl).num(2, a).num(3, running).id(4, l.rowid).done();
    }
    Stmt wh(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)='五金仓' ORDER BY rowid LIMIT 1");
    wh.done();
    Stmt bank(db, "SELECT rowid FROM bank WHERE id='101' ORDER BY rowid");
    bank.step();
    const qint64 brow = sqlite3_column_int64(bank.s, 0);
    bank.reset();
    Stmt head(db, "UPDATE in_mlist SET customerintno='P01', customerid='P01', customername='宏达五金', balance=?1, amount=?2, "
                  "rest=?3, hjsl=?4, hjss=?5, storename='五金仓', bankid='101' WHERE rowid=?6");
    head.num(1, balance).num(2, amount).num(3, running).num(4, sl).num(5, ss).id(6, hrow).done();
    Stmt pass(db, "UPDATE in_mlist SET pass=1 WHERE rowid=?1 AND pass=0");
    pass.id(1, hrow).done();
    Stmt p(db, "UPDATE provider SET balance=balance+?1, amount=amount+?2, amount_y=amount_y+?2 WHERE rowid=?3");
    p.num(1, running - balance).num(2, amount).id(3, prow).done();
    Stmt b(db, "UPDATE bank SET balance=balance-0, pay=pay+0, pay_y=pay_y+0 WHERE rowid=?1");
    b.id(1, brow).done();
    Stmt stamp(db, "UPDATE in_mdetail SET billdate='2026-12-14', customerintno='P01', customername='宏达五金', billtype='03', "
                   "billname='采购入料单', pass=1 WHERE rowid=?1");
    fabbench::BareStockIn stock(db);
    Stmt pv(db, "SELECT rowid FROM pvmaterial WHERE spintno=?1 AND pvintno='P01' ORDER BY rowid LIMIT 1");
    Stmt pvUpd(db, "UPDATE pvmaterial SET price=?1, quantity=quantity+?2, quantityp=?3, weight=weight+?4 WHERE rowid=?5");
    Stmt pvMax(db, "SELECT MAX(intno) FROM pvmaterial");
    Stmt pvIns(db, "INSERT INTO pvmaterial (intno, spintno, pvintno, pvname, price, quantity, quantityp, weight) "
                   "VALUES (printf('%010d', ?1), ?2, 'P01', '宏达五金', ?3, ?4, ?5, ?6)");
    for (const BareLine& l : ls) {
        stamp.id(1, l.rowid).done();
        stock.move(l.spintno, l.ss, l.sl_s, l.sl);
        pv.text(1, l.spintno);
        if (pv.step()) {
            const qint64 r = sqlite3_column_int64(pv.s, 0);
            pv.reset();
            pvUpd.num(1, l.dj_n).num(2, l.sl).num(3, l.sl_s).num(4, l.ss).id(5, r).done();
        } else {
            pv.reset();
            pvMax.step();
            const qint64 next = sqlite3_column_int64(pvMax.s, 0) + 1;
            pvMax.reset();
            pvIns.id(1, next).text(2, l.spintno).num(3, l.dj_n).num(4, l.sl).num(5, l.sl_s).num(6, l.ss).done();
        }
    }
    Stmt purge(db, "DELETE FROM in_mdetail WHERE mainintno=?1 AND spmc=''");
    purge.text(1, key).done();
    fabbench::exec(db, "COMMIT");
}

// The program's post and the bare one alternately, each on a receipt of its own.
void BM_PostReceipt(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)), 1000);
    fabbench::postCase(state, f, purchasing::receipts(), boxes(), [&] { return newReceipt(f); }, barePost);
}

// The receipt list as the menu opens it: its statement and the rows of its first screen,
// against the same statement bare over the same chunk.
void BM_ListFirstScreen(benchmark::State& state) {
    fabbench::listFirstScreen(state, fixture(1000, int(state.range(0))), "in_mlist",
                              {"intno", "billdate", "customerid", "customername", "persondeal", "remark"}, {}, {"pass"});
}

} // namespace

BENCHMARK(BM_PostReceipt)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ListFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return fabbench::checkFailed() ? 1 : 0;
}
