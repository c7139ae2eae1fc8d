// The money documents through the document service against bare SQLite doing the same work on
// the same file in the same run: posting a 100-line payment when the tables hold 1,000 and
// 1,000,000 lines, a new receipt's number (the highest plus one, with its header and lines)
// among 1,000 and 1,000,000 receipts, and the receipt list's first screen over 1,000 and
// 1,000,000 headers. Each case runs both sides alternately and reports their medians and ratio.
#include "app/Database.h"
#include "bench_util.h"
#include "cashbank/MoneyFamilies.h"
#include "documents/engine/DocumentService.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace {

using fabbench::Bare;
using fabbench::Stmt;
constexpr int kLines = 100;

using Fixture = fabbench::BenchFile;

// The files of the cases, closed (after the bare posts' statements) before the application
// object goes.
std::map<int, std::unique_ptr<Fixture>> g_files;

// A file whose payment lines, receipt headers and receipt lines number n each (posted, 20
// lines per document), with 100 cash/bank accounts, a supplier and a customer.
Fixture& fixture(int n) {
    auto& f = g_files[n];
    if (f) return *f;
    f = std::make_unique<Fixture>();
    const QString path = QDir(f->dir.path()).filePath("zqdb.mdb");
    f->con.open(path);
    app::createDatabase(f->con, QDate(2026, 12, 14));
    kit::db::Transaction t(f->con);
    const QString lines = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                          "INSERT INTO %1 (intno, mainintno, sphh, spmc, amount, rest, billtype, billname, billdate, "
                          "customerintno, customername, pass) "
                          "SELECT printf('%010d', i), printf('25%08d', i / 20), 'B' || (i % 100), '帐户' || (i % 100), i % 500, "
                          "1000 - i % 500, '%2', '%3', date('2025-01-01', '+' || (i % 700) || ' day'), 'P01', '宏达五金', 1 FROM n";
    f->con.exec(lines.arg("putdetail", "28", "付款单"), {{"p1", n}});
    f->con.exec(lines.arg("getdetail", "24", "收款单"), {{"p1", n}});
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                "INSERT INTO getlist (intno, billdate, customerintno, customerid, customername, persondeal, balance, amount, rest, "
                "pass) SELECT printf('%010d', i), date('2025-01-01', '+' || (i % 700) || ' day'), 'C01', 'C01', '王记玩具', "
                "'王先生', 500, i % 300, 500 - i % 300, i % 3 = 0 FROM n",
                {{"p1", n}});
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 100) "
                "INSERT INTO bank (intno, id, name, hbzl, balance) SELECT printf('%010d', i + 1), 'B' || (i - 1), '帐户' || (i - 1), 'RMB', 100000 FROM n");
    f->con.execRaw("INSERT INTO provider (intno, id, name, balance) VALUES ('0000000001', 'P01', '宏达五金', 1000000)");
    f->con.execRaw("INSERT INTO customer (intno, id, name, balance, hbzl) VALUES ('0000000001', 'C01', '王记玩具', 500, 'RMB')");
    f->con.execRaw("UPDATE nextno SET intno='2612000001' WHERE tablename='putlist'");
    t.commit();
    f->con.execRaw("ANALYZE");
    f->openBare();
    return *f;
}

documents::Operator admin() { return fabbench::adminOperator(); }

documents::HeaderInput supplier() {
    documents::HeaderInput in;
    in.partnerCode = "P01";
    in.partnerName = "宏达五金";
    in.date = QDate(2026, 12, 14);
    return in;
}

// A new payment of 100 lines out of the 100 accounts, as the entry form leaves it before the post.
QString newPayment(Fixture& f) {
    return fabbench::newDocument(f.con, cashbank::payments(),
                                 "INSERT INTO putdetail (intno, mainintno, sphh, spmc, spec, amount, deduck) "
                                 "SELECT printf('%010d', :p2 + i), :p3, 'B' || (i % 100), '帐户' || (i % 100), 'RMB', i, i % 3 FROM n",
                                 kLines);
}

// The same post in bare SQLite, its statements prepared once: the entry form's checks (the
// header, the accounting switch, the operator's rights, the supplier, the lines), then in one
// transaction the same read again, the refresh written (each changed line's figures, the
// header's boxes and totals), every line's account checked, the header marked, the supplier
// moved, the lines stamped, each line's account moved, the document's empty lines purged.
struct BarePost {
    sqlite3* db;
    Stmt hdr, cfg, op, prov, lines, begin, commit, line, head, acct, pass, supplier, stamp, move, purge;
    int sl, js, amount, rest, bankid, pay, hbzl, ss, deduck, sphh, hStore, hBank, hDjh, hPay, hJs, hCurrency;
    explicit BarePost(sqlite3* d)
        : db(d), hdr(d, "SELECT rowid AS rowid_, * FROM putlist WHERE intno=?1 ORDER BY rowid LIMIT 1"),
          cfg(d, "SELECT zwbj FROM config ORDER BY rowid LIMIT 1"),
          op(d, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652' ORDER BY rowid LIMIT 1"),
          prov(d, "SELECT rowid, id, name, persondeal, tel, balance, '' FROM provider WHERE id='P01' ORDER BY rowid"),
          lines(d, "SELECT rowid AS rowid_, * FROM putdetail WHERE mainintno=?1 ORDER BY rowid"), begin(d, "BEGIN IMMEDIATE"),
          commit(d, "COMMIT"),
          line(d, "UPDATE putdetail SET sl=?1, js=?2, amount=?3, rest=?4, bankid=?5, pay=?6, hbzl=?7 WHERE rowid=?8"),
          head(d, "UPDATE putlist SET customerintno='P01', customerid='P01', customername='宏达五金', tel=?1, persondeal='', "
                  "billdate='2026-12-14', remark='', employeename='', storename=?2, bankid=?3, djh=?4, balance=?5, amount=?6, deduck=?7, "
                  "pay=?8, rest=?9, hjsl=?10, hjss=?11, hjjs=?12, hbzl=?13 WHERE rowid=?14"),
          acct(d, "SELECT rowid, id FROM bank WHERE id=?1 ORDER BY rowid"), pass(d, "UPDATE putlist SET pass=1 WHERE rowid=?1 AND pass=0"),
          supplier(d, "UPDATE provider SET balance=balance+?1, pay=pay+?2, pay_y=pay_y+?2, deduck=deduck+?3, deduck_y=deduck_y+?3 "
                      "WHERE rowid=?4"),
          stamp(d, "UPDATE putdetail SET billdate='2026-12-14', customerintno='P01', customername='宏达五金', billtype='28', "
                   "billname='付款单', djh='', pass=1 WHERE mainintno=?1"),
          move(d, "UPDATE bank SET balance=balance+?1, pay=pay+?2, pay_y=pay_y+?2 WHERE rowid=?3"),
          purge(d, "DELETE FROM putdetail WHERE mainintno=?1 AND spmc='' AND amount=0 AND deduck=0 AND pay=0") {
        auto at = [](const Stmt& q, const char* name) {
            for (int c = 0; c < sqlite3_column_count(q.s); ++c)
                if (qstrcmp(sqlite3_column_name(q.s, c), name) == 0) return c;
            throw std::runtime_error(name);
        };
        sl = at(lines, "sl"), js = at(lines, "js"), amount = at(lines, "amount"), rest = at(lines, "rest"), bankid = at(lines, "bankid");
        pay = at(lines, "pay"), hbzl = at(lines, "hbzl"), ss = at(lines, "ss"), deduck = at(lines, "deduck"), sphh = at(lines, "sphh");
        hStore = at(hdr, "storename"), hBank = at(hdr, "bankid"), hDjh = at(hdr, "djh"), hPay = at(hdr, "pay"), hJs = at(hdr, "hjjs");
        hCurrency = at(hdr, "hbzl");
    }
    struct Line {
        qint64 rowid;
        double sl, js, amount, rest, pay, ss, deduck;
        QByteArray bankid, hbzl, sphh;
    };
    // The checks: the header, the switch, the rights, the supplier and the lines read.
    void checks(const QByteArray& key) {
        hdr.text(1, key).done();
        cfg.done();
        op.done();
        prov.done();
        lines.text(1, key).done();
    }
    void post(const QByteArray& key) {
        checks(key);
        begin.done();
        hdr.text(1, key).step();
        const qint64 hrow = hdr.int64(0);
        const QByteArray store = hdr.txt(hStore), bank = hdr.txt(hBank), djh = hdr.txt(hDjh), currency = hdr.txt(hCurrency);
        const double hpay = hdr.dbl(hPay), hjs = hdr.dbl(hJs);
        hdr.reset();
        cfg.done();
        op.done();
        prov.step();
        const qint64 prow = prov.int64(0);
        const QByteArray tel = prov.txt(4);
        const double balance = prov.dbl(5);
        prov.reset();
        QVector<Line> ls;
        lines.text(1, key);
        while (lines.step()) {
            fabbench::readAll(lines.s);
            ls.push_back({lines.int64(0), lines.dbl(sl), lines.dbl(js), lines.dbl(amount), lines.dbl(rest), lines.dbl(pay), lines.dbl(ss),
                          lines.dbl(deduck), lines.txt(bankid), lines.txt(hbzl), lines.txt(sphh)});
        }
        lines.reset();
        // The refresh: the carried-forward line takes the supplier's balance, every other line
        // the balance after it; a line whose figures changed is written.
        double running = balance, amountSum = 0, deduckSum = 0, slSum = 0, ssSum = 0;
        for (int i = 0; i < ls.size(); ++i) {
            Line& l = ls[i];
            double now = balance;
            if (i > 0) {
                running -= l.amount + l.deduck;
                amountSum += l.amount;
                deduckSum += l.deduck;
                slSum += l.sl;
                ssSum += l.ss;
                now = running;
            }
            if (now == l.rest) continue;
            l.rest = now;
            line.num(1, l.sl).num(2, l.js).num(3, l.amount).num(4, l.rest).text(5, l.bankid).num(6, l.pay).text(7, l.hbzl);
            line.id(8, l.rowid).done();
        }
        head.text(1, tel).text(2, store).text(3, bank).text(4, djh).num(5, balance).num(6, amountSum).num(7, deduckSum).num(8, hpay);
        head.num(9, running).num(10, slSum).num(11, ssSum).num(12, hjs).text(13, currency).id(14, hrow).done();
        auto accountRow = [&](const QByteArray& id) {
            acct.text(1, id);
            const qint64 r = acct.step() ? acct.int64(0) : -1;
            acct.reset();
            return r;
        };
        for (int i = 1; i < ls.size(); ++i) accountRow(ls[i].sphh);
        pass.id(1, hrow).done();
        supplier.num(1, running - balance).num(2, amountSum).num(3, deduckSum).id(4, prow).done();
        stamp.text(1, key).done();
        fabbench::recordPost(sqlite3_db_handle(stamp.s), "putlist", "putdetail", hrow, key);
        for (int i = 1; i < ls.size(); ++i) move.num(1, -ls[i].amount).num(2, ls[i].amount).id(3, accountRow(ls[i].sphh)).done();
        purge.text(1, key).done();
        fabbench::forgetPurged(sqlite3_db_handle(stamp.s), "putlist", "putdetail", hrow);
        commit.done();
    }
};

// The bare posts of the handles, made on first use.
std::map<sqlite3*, std::unique_ptr<BarePost>> g_barePosts;

void barePost(sqlite3* db, const QString& key) {
    auto& b = g_barePosts[db];
    if (!b) b = std::make_unique<BarePost>(db);
    b->post(key.toUtf8());
}

using fabbench::alternateOn;

void BM_PostPayment(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    documents::DocumentService s(f.con, cashbank::payments(), admin());
    auto kit = [&](const QString& key) {
        s.checkPostStart(key, supplier());
        s.checkPost(key, supplier());
        s.post(key, supplier());
    };
    alternateOn(state, [&] { return newPayment(f); }, kit, [&](const QString& key) { barePost(f.bare, key); });
    // The copy's bare post prepares its statements on the copy's handle and drops them with it.
    fabbench::checkPost(state, f, [&] { return newPayment(f); }, kit, [&](sqlite3* db, const QString& key) {
        if (db == f.bare) barePost(db, key);
        else BarePost(db).post(key.toUtf8());
    });
}

// A new receipt: its number the highest plus one, its header, its carried-forward line and one
// empty line, in one transaction; each side's receipt is voided afterwards (untimed), so the
// tables keep their size.
void BM_NewReceipt(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    documents::DocumentService s(f.con, cashbank::receipts(), admin());
    auto drop = [&](const QString& key) {
        kit::db::Transaction t(f.con);
        f.con.exec("DELETE FROM getlist WHERE intno=:k", {{"k", key}});
        f.con.exec("DELETE FROM getdetail WHERE mainintno=:k", {{"k", key}});
        t.commit();
    };
    std::vector<double> k, b;
    Bare maxHead(f.bare, "SELECT MAX(intno) FROM getlist");
    Bare maxLine(f.bare, "SELECT MAX(intno) FROM getdetail");
    Bare head(f.bare, "INSERT INTO getlist (intno, billdate, pass, storename, djh) VALUES (?1, '2026-12-14', 0, '', '')");
    Bare line(f.bare, "INSERT INTO getdetail (intno, mainintno, spmc) VALUES (?1, ?2, ?3)");
    Bare empty(f.bare, "INSERT INTO getdetail (intno, mainintno, tvunion) VALUES (?1, ?2, '')");
    auto next = [](Bare& q) {
        q.step();
        const qint64 n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*q, 0))).toLongLong() + 1;
        q.reset();
        return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
    };
    for (auto _ : state) {
        double t0 = fabbench::wallUs();
        const QString a = s.create(QDate(2026, 12, 14));
        k.push_back(fabbench::wallUs() - t0);
        drop(a);
        t0 = fabbench::wallUs();
        fabbench::exec(f.bare, "BEGIN IMMEDIATE");
        const QString key = next(maxHead);
        head.text(1, key);
        head.run();
        line.text(1, next(maxLine));
        line.text(2, key);
        line.text(3, QStringLiteral("上期结转"));
        line.run();
        empty.text(1, next(maxLine));
        empty.text(2, key);
        empty.run();
        fabbench::exec(f.bare, "COMMIT");
        b.push_back(fabbench::wallUs() - t0);
        drop(key);
    }
    const double km = fabbench::median(k), bm = fabbench::median(b);
    state.counters["kit_us"] = km;
    state.counters["bare_us"] = bm;
    state.counters["ratio"] = bm > 0 ? km / bm : 0;
}

// The receipt list as the menu opens it.
void BM_ReceiptListFirstScreen(benchmark::State& state) {
    fabbench::listFirstScreen(state, fixture(int(state.range(0))), "getlist",
                              {"intno", "billdate", "customerid", "customername", "persondeal"}, {"balance", "amount", "rest"});
}

} // namespace

BENCHMARK(BM_PostPayment)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_NewReceipt)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_ReceiptListFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_barePosts.clear();
    g_files.clear();
    return fabbench::checkFailed() ? 1 : 0;
}
