// The purchase receipt through the document service against bare SQLite doing the same work
// on the same file in the same run: posting and reversing a 100-line receipt when the line table already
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
// The files of the cases, closed before the application object goes.
std::map<std::pair<int, int>, std::unique_ptr<Fixture>> g_files;

Fixture& fixture(int lines, int headers) {
    auto& f = g_files[{lines, headers}];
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

// The same post in bare SQLite: the checks, the refresh written line by line (the figures of
// each changed line, the header's boxes and totals), the supplier, the account, the header,
// the lines stamped by one statement and per line the material movement and the price list.
using fabbench::Stmt;

struct BareLine {
    qint64 rowid;
    QByteArray spintno, bankid, hbzl;
    double sl, js, ss, sl_s, dj_n, deduck, pay, amount, rest;
};

// The position of a column in a statement's result.
int at(const Stmt& q, const char* name) {
    for (int c = 0; c < sqlite3_column_count(q.s); ++c)
        if (qstrcmp(sqlite3_column_name(q.s, c), name) == 0) return c;
    throw std::runtime_error(name);
}

// What the entry form checks before it asks its questions and the post again inside its
// transaction: the header, the accounting switch, the operator's rights, the lines, the
// supplier and the warehouse right.
void bareCheck(sqlite3* db, const QByteArray& key) {
    Stmt(db, "SELECT rowid AS rowid_, * FROM in_mlist WHERE intno=?1 ORDER BY rowid LIMIT 1").text(1, key).done();
    Stmt(db, "SELECT zwbj FROM config ORDER BY rowid LIMIT 1").done();
    Stmt(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652' ORDER BY rowid LIMIT 1").done();
    Stmt(db, "SELECT rowid, id, name, persondeal, tel, balance, '' FROM provider WHERE id='P01' ORDER BY rowid").done();
    Stmt(db, "SELECT rowid AS rowid_, * FROM in_mdetail WHERE mainintno=?1 ORDER BY rowid").text(1, key).done();
    Stmt(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)='五金仓' ORDER BY rowid LIMIT 1").done();
}

// The supplier's account by the balance change and the sums, and the paying account (found as
// the post finds it) by the payment: a post's figures, or a reversal's, negated.
void moveAccounts(sqlite3* db, qint64 prow, double balance, double amount, double deduck, double pay) {
    Stmt(db, "UPDATE provider SET balance=balance+?1, amount=amount+?2, amount_y=amount_y+?2, deduck=deduck+?3, deduck_y=deduck_y+?3, "
             "pay=pay+?4, pay_y=pay_y+?4 WHERE rowid=?5")
        .num(1, balance)
        .num(2, amount)
        .num(3, deduck)
        .num(4, pay)
        .id(5, prow)
        .done();
    Stmt bank(db, "SELECT rowid, id, name, persondeal, tel, balance, '' FROM bank WHERE id='101' ORDER BY rowid");
    bank.step();
    const qint64 brow = bank.int64(0);
    bank.reset();
    Stmt(db, "UPDATE bank SET balance=balance+?1, pay=pay+?2, pay_y=pay_y+?2 WHERE rowid=?3").num(1, -pay).num(2, pay).id(3, brow).done();
}

void barePost(sqlite3* db, const QByteArray& key) {
    bareCheck(db, key);
    fabbench::exec(db, "BEGIN IMMEDIATE");
    Stmt hdr(db, "SELECT rowid AS rowid_, * FROM in_mlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
    hdr.text(1, key).step();
    const qint64 hrow = hdr.int64(0);
    const QByteArray djh = hdr.txt(at(hdr, "djh")), currency = hdr.txt(at(hdr, "hbzl"));
    hdr.reset();
    Stmt(db, "SELECT zwbj FROM config ORDER BY rowid LIMIT 1").done();
    Stmt(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652' ORDER BY rowid LIMIT 1").done();
    Stmt lines(db, "SELECT rowid AS rowid_, * FROM in_mdetail WHERE mainintno=?1 ORDER BY rowid");
    const int spintno = at(lines, "spintno"), sl = at(lines, "sl"), js = at(lines, "js"), ss = at(lines, "ss"), slS = at(lines, "sl_s"),
              djN = at(lines, "dj_n"), deduck = at(lines, "deduck"), pay = at(lines, "pay"), amount = at(lines, "amount"),
              rest = at(lines, "rest"), bankid = at(lines, "bankid"), hbzl = at(lines, "hbzl");
    lines.text(1, key);
    QVector<BareLine> ls;
    while (lines.step()) {
        fabbench::readAll(lines.s);
        ls.push_back({lines.int64(0), lines.txt(spintno), lines.txt(bankid), lines.txt(hbzl), lines.dbl(sl), lines.dbl(js), lines.dbl(ss),
                      lines.dbl(slS), lines.dbl(djN), lines.dbl(deduck), lines.dbl(pay), lines.dbl(amount), lines.dbl(rest)});
    }
    lines.reset();
    Stmt prov(db, "SELECT rowid, id, name, persondeal, tel, balance, '' FROM provider WHERE id='P01' ORDER BY rowid");
    prov.step();
    const qint64 prow = prov.int64(0);
    const QByteArray tel = prov.txt(4);
    const double balance = prov.dbl(5);
    prov.reset();
    // The refresh: quantity and amount by weight where the line has one, the running balance,
    // the account; a line whose figures changed is written.
    double running = balance, amountSum = 0, deduckSum = 0, paySum = 0, slSum = 0, ssSum = 0;
    Stmt upd(db, "UPDATE in_mdetail SET sl=?1, js=?2, amount=?3, rest=?4, bankid=?5, pay=?6, hbzl=?7 WHERE rowid=?8");
    for (BareLine& l : ls) {
        const BareLine before = l;
        if (l.ss != 0 && l.sl_s != 0) {
            l.sl = l.ss * l.sl_s;
            l.amount = l.ss * l.dj_n;
        } else {
            l.amount = l.sl * l.dj_n;
        }
        running += l.amount - l.deduck - l.pay;
        l.rest = running;
        l.bankid = "101";
        amountSum += l.amount;
        deduckSum += l.deduck;
        paySum += l.pay;
        slSum += l.sl;
        ssSum += l.ss;
        if (l.sl == before.sl && l.amount == before.amount && l.rest == before.rest && l.bankid == before.bankid) continue;
        upd.num(1, l.sl).num(2, l.js).num(3, l.amount).num(4, l.rest).text(5, l.bankid).num(6, l.pay).text(7, l.hbzl);
        upd.id(8, l.rowid).done();
    }
    Stmt head(db, "UPDATE in_mlist SET customerintno='P01', customerid='P01', customername='宏达五金', tel=?1, persondeal='', "
                  "billdate='2026-12-14', remark='', employeename='', storename='五金仓', bankid='101', djh=?2, balance=?3, amount=?4, "
                  "deduck=?5, pay=?6, rest=?7, hjsl=?8, hjss=?9, hjjs=0, hbzl=?10 WHERE rowid=?11");
    head.text(1, tel).text(2, djh).num(3, balance).num(4, amountSum).num(5, deduckSum).num(6, paySum).num(7, running).num(8, slSum);
    head.num(9, ssSum).text(10, currency).id(11, hrow).done();
    Stmt(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)='五金仓' ORDER BY rowid LIMIT 1").done();
    Stmt(db, "SELECT rowid, id, name, persondeal, tel, 0, '' FROM bank WHERE id='101' ORDER BY rowid").done();
    Stmt(db, "UPDATE in_mlist SET pass=1 WHERE rowid=?1 AND pass=0").id(1, hrow).done();
    moveAccounts(db, prow, running - balance, amountSum, deduckSum, paySum);
    Stmt(db, "UPDATE in_mdetail SET billdate='2026-12-14', customerintno='P01', customername='宏达五金', billtype='03', "
             "billname='采购入料单', pass=1 WHERE mainintno=?1")
        .text(1, key)
        .done();
    fabbench::recordPost(db, "in_mlist", "in_mdetail", hrow, key);
    fabbench::BareStockIn stock(db);
    Stmt pv(db, "SELECT rowid FROM pvmaterial WHERE spintno=?1 AND pvintno='P01' ORDER BY rowid LIMIT 1");
    Stmt pvUpd(db, "UPDATE pvmaterial SET price=?1, quantity=quantity+?2, quantityp=?3, weight=weight+?4 WHERE rowid=?5");
    Stmt pvMax(db, "SELECT MAX(intno) FROM pvmaterial");
    Stmt pvIns(db, "INSERT INTO pvmaterial (intno, spintno, pvintno, pvname, price, quantity, quantityp, weight) "
                   "VALUES (printf('%010d', ?1), ?2, 'P01', '宏达五金', ?3, ?4, ?5, ?6)");
    for (const BareLine& l : ls) {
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
    Stmt(db, "DELETE FROM in_mdetail WHERE mainintno=?1 AND spmc=''").text(1, key).done();
    fabbench::forgetPurged(db, "in_mlist", "in_mdetail", hrow);
    fabbench::exec(db, "COMMIT");
}

// The same reversal in bare SQLite: the viewer's checks (the header and its record, the
// rights, the warehouse right of the recorded lines; the stock question over them), then in one
// transaction the header, the rights, the record, the supplier and the account found, the header
// marked, the supplier and the account moved back, the lines marked, per recorded line what it
// moved read and its material taken out again, and the record dropped.
void bareReverse(sqlite3* db, const QByteArray& key) {
    Stmt header(db, "SELECT rowid AS rowid_, * FROM in_mlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
    auto readHeader = [&] {
        header.text(1, key).step();
        const qint64 row = header.int64(0);
        fabbench::readAll(header.s);
        header.reset();
        return row;
    };
    Stmt recordHead(db, fabbench::recordText("in_mlist", "in_mdetail", 3).c_str());
    Stmt recordLines(db, fabbench::recordText("in_mlist", "in_mdetail", 4).c_str());
    Stmt zwbj(db, "SELECT zwbj FROM config ORDER BY rowid LIMIT 1"),
        rights(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652' ORDER BY rowid LIMIT 1"),
        store(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)='五金仓' ORDER BY rowid LIMIT 1"),
        stockOf(db, "SELECT quantity FROM material WHERE intno=?1 ORDER BY rowid LIMIT 1");
    struct Recorded {
        QByteArray spintno, intno;
        double sl, ss, sl_s;
    };
    auto readLines = [&](qint64 hrow) {
        std::vector<Recorded> ls;
        recordLines.id(1, hrow);
        const int spintno = at(recordLines, "spintno"), intno = at(recordLines, "intno"), sl = at(recordLines, "sl"),
                  ss = at(recordLines, "ss"), sl_s = at(recordLines, "sl_s");
        while (recordLines.step()) {
            fabbench::readAll(recordLines.s);
            ls.push_back({recordLines.txt(spintno), recordLines.txt(intno), recordLines.dbl(sl), recordLines.dbl(ss), recordLines.dbl(sl_s)});
        }
        recordLines.reset();
        return ls;
    };
    // The viewer's right (the lines name their warehouses), then its stock question.
    qint64 hrow = readHeader();
    zwbj.done();
    rights.done();
    recordHead.id(1, hrow).done();
    readLines(hrow);
    store.done();
    hrow = readHeader();
    recordHead.id(1, hrow).done();
    for (const Recorded& l : readLines(hrow)) stockOf.text(1, l.spintno).done();

    fabbench::exec(db, "BEGIN IMMEDIATE");
    hrow = readHeader();
    zwbj.done();
    rights.done();
    recordHead.id(1, hrow);
    recordHead.step();
    const double amount = recordHead.dbl(at(recordHead, "amount")), deduck = recordHead.dbl(at(recordHead, "deduck")),
                 pay = recordHead.dbl(at(recordHead, "pay"));
    fabbench::readAll(recordHead.s);
    recordHead.reset();
    const std::vector<Recorded> ls = readLines(hrow);
    store.done();
    Stmt prov(db, "SELECT rowid, id, name, persondeal, tel, balance, '' FROM provider WHERE id='P01' ORDER BY rowid");
    prov.step();
    const qint64 prow = prov.int64(0);
    prov.reset();
    Stmt(db, "SELECT rowid, id, name, persondeal, tel, 0, '' FROM bank WHERE id='101' ORDER BY rowid").done();
    Stmt(db, "UPDATE in_mlist SET cancel=1 WHERE rowid=?1 AND pass=1 AND cancel=0").id(1, hrow).done();
    moveAccounts(db, prow, -(amount - deduck - pay), -amount, -deduck, -pay);
    Stmt(db, "UPDATE in_mdetail SET cancel=1 WHERE mainintno=?1").text(1, key).done();
    Stmt moves(db, "SELECT target, targetkey, field, delta FROM linemove WHERE linetable='in_mdetail' AND lineno=?1 ORDER BY id");
    fabbench::BareMaterialMove out(db, true);
    for (const Recorded& l : ls) {
        moves.text(1, l.intno).done();
        out.move(l.spintno, -1, -l.sl, l.ss, l.sl_s, l.sl);
    }
    Stmt(db, fabbench::recordText("in_mlist", "in_mdetail", 5).c_str()).id(1, hrow).done();
    Stmt(db, fabbench::recordText("in_mlist", "in_mdetail", 6).c_str()).id(1, hrow).done();
    fabbench::exec(db, "COMMIT");
}

// The program's post and the bare one alternately, each on a receipt of its own.
void BM_PostReceipt(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)), 1000);
    fabbench::postCase(state, f, purchasing::receipts(), boxes(), [&] { return newReceipt(f); }, barePost);
}

// The program's reversal and the bare one alternately, each of a posted receipt of its own.
void BM_ReverseReceipt(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)), 1000);
    documents::DocumentService s(f.con, purchasing::receipts(), fabbench::adminOperator());
    auto posted = [&] {
        const QString key = newReceipt(f);
        s.post(key, boxes());
        return key;
    };
    auto kit = [&](const QString& key) {
        s.checkReverseRight(key);
        s.checkReverse(key);
        s.reverse(key);
    };
    fabbench::alternateOn(state, posted, kit, [&](const QString& key) { bareReverse(f.bare, key.toUtf8()); });
    fabbench::checkPost(state, f, posted, kit, [&](sqlite3* db, const QString& key) { bareReverse(db, key.toUtf8()); });
}

// The receipt list as the menu opens it: its statement and the rows of its first screen,
// against the same statement bare over the same chunk.
void BM_ListFirstScreen(benchmark::State& state) {
    fabbench::listFirstScreen(state, fixture(1000, int(state.range(0))), "in_mlist",
                              {"intno", "billdate", "customerid", "customername", "persondeal", "remark"}, {}, {"pass"});
}

} // namespace

BENCHMARK(BM_PostReceipt)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ReverseReceipt)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ListFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_files.clear();
    return fabbench::checkFailed() ? 1 : 0;
}
