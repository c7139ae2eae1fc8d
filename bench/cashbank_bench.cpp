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
constexpr int kLines = 100;

using Fixture = fabbench::BenchFile;

// A file whose payment lines, receipt headers and receipt lines number n each (posted, 20
// lines per document), with 100 cash/bank accounts, a supplier and a customer.
Fixture& fixture(int n) {
    static std::map<int, std::unique_ptr<Fixture>> made;
    auto& f = made[n];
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

struct BareLine {
    qint64 rowid;
    QString sphh, spmc;
    double amount, deduck;
};

// The same post in bare SQLite: the entry form's checks, then in one transaction the header,
// the rights, the supplier and the lines read again, the refresh written, every line's
// account checked, the header marked, the supplier moved, each line stamped and its account
// moved, the document's empty lines purged.
void barePost(sqlite3* db, const QString& key) {
    auto checks = [&] {
        Bare h(db, "SELECT rowid AS rowid_, * FROM putlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
        h.text(1, key);
        h.run();
        Bare op(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652' ORDER BY rowid LIMIT 1");
        op.run();
        Bare cfg(db, "SELECT zwbj FROM config ORDER BY rowid LIMIT 1");
        cfg.run();
        Bare p(db, "SELECT rowid, id, name, persondeal, tel, balance, '' FROM provider WHERE id='P01' ORDER BY rowid");
        p.run();
        Bare l(db, "SELECT rowid AS rowid_, * FROM putdetail WHERE mainintno=?1 ORDER BY rowid");
        l.text(1, key);
        l.run();
    };
    checks();
    checks();
    fabbench::exec(db, "BEGIN IMMEDIATE");
    Bare hdr(db, "SELECT rowid AS rowid_, * FROM putlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
    hdr.text(1, key);
    hdr.step();
    const qint64 hrow = sqlite3_column_int64(*hdr, 0);
    hdr.reset();
    Bare op(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652' ORDER BY rowid LIMIT 1");
    op.run();
    Bare prov(db, "SELECT rowid, id, name, persondeal, tel, balance, '' FROM provider WHERE id='P01' ORDER BY rowid");
    prov.step();
    const qint64 prow = sqlite3_column_int64(*prov, 0);
    const double balance = sqlite3_column_double(*prov, 5);
    prov.reset();
    Bare lines(db, "SELECT rowid AS rowid_, * FROM putdetail WHERE mainintno=?1 ORDER BY rowid");
    lines.text(1, key);
    QVector<BareLine> ls;
    auto column = [&](const char* name) {
        for (int c = 0; c < sqlite3_column_count(*lines); ++c)
            if (qstrcmp(sqlite3_column_name(*lines, c), name) == 0) return c;
        return -1;
    };
    const int sphh = column("sphh"), spmc = column("spmc"), amountCol = column("amount"), deduckCol = column("deduck");
    while (lines.step()) {
        fabbench::readAll(*lines);
        auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*lines, c))); };
        ls.push_back({sqlite3_column_int64(*lines, 0), text(sphh), text(spmc), sqlite3_column_double(*lines, amountCol),
                      sqlite3_column_double(*lines, deduckCol)});
    }
    double running = balance, amount = 0, deduck = 0;
    Bare upd(db, "UPDATE putdetail SET rest=?1 WHERE rowid=?2");
    for (int i = 0; i < ls.size(); ++i) {
        if (i > 0) {
            running -= ls[i].amount + ls[i].deduck;
            amount += ls[i].amount;
            deduck += ls[i].deduck;
        }
        sqlite3_bind_double(*upd, 1, i == 0 ? balance : running);
        sqlite3_bind_int64(*upd, 2, ls[i].rowid);
        upd.run();
    }
    Bare head(db, "UPDATE putlist SET customerintno='P01', customerid='P01', customername='宏达五金', tel='', persondeal='', "
                  "billdate='2026-12-14', remark='', employeename='', balance=?1, amount=?2, deduck=?3, rest=?4 WHERE rowid=?5");
    sqlite3_bind_double(*head, 1, balance);
    sqlite3_bind_double(*head, 2, amount);
    sqlite3_bind_double(*head, 3, deduck);
    sqlite3_bind_double(*head, 4, running);
    sqlite3_bind_int64(*head, 5, hrow);
    head.run();
    Bare acct(db, "SELECT rowid, id FROM bank WHERE id=?1 ORDER BY rowid");
    auto accountRow = [&](const QString& id) {
        acct.text(1, id);
        qint64 r = -1;
        if (acct.step()) r = sqlite3_column_int64(*acct, 0);
        acct.reset();
        return r;
    };
    for (int i = 1; i < ls.size(); ++i) accountRow(ls[i].sphh);
    Bare pass(db, "UPDATE putlist SET pass=1 WHERE rowid=?1 AND pass=0");
    sqlite3_bind_int64(*pass, 1, hrow);
    pass.run();
    Bare p(db, "UPDATE provider SET balance=balance+?1, pay=pay+?2, pay_y=pay_y+?2, deduck=deduck+?3, deduck_y=deduck_y+?3 "
               "WHERE rowid=?4");
    sqlite3_bind_double(*p, 1, running - balance);
    sqlite3_bind_double(*p, 2, amount);
    sqlite3_bind_double(*p, 3, deduck);
    sqlite3_bind_int64(*p, 4, prow);
    p.run();
    Bare stamp(db, "UPDATE putdetail SET billdate='2026-12-14', customerintno='P01', customername='宏达五金', billtype='28', "
                   "billname='付款单', djh='', pass=1 WHERE rowid=?1");
    Bare move(db, "UPDATE bank SET balance=balance-?1, pay=pay+?1, pay_y=pay_y+?1 WHERE rowid=?2");
    for (int i = 0; i < ls.size(); ++i) {
        sqlite3_bind_int64(*stamp, 1, ls[i].rowid);
        stamp.run();
        if (i == 0) continue;
        sqlite3_bind_double(*move, 1, ls[i].amount);
        sqlite3_bind_int64(*move, 2, accountRow(ls[i].sphh));
        move.run();
    }
    Bare purge(db, "DELETE FROM putdetail WHERE mainintno=?1 AND spmc='' AND amount=0 AND deduck=0 AND pay=0");
    purge.text(1, key);
    purge.run();
    fabbench::exec(db, "COMMIT");
}

using fabbench::alternateOn;

void BM_PostPayment(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    documents::DocumentService s(f.con, cashbank::payments(), admin());
    alternateOn(
        state, [&] { return newPayment(f); },
        [&](const QString& key) {
            s.checkPostStart(key, supplier());
            s.checkPost(key, supplier());
            s.post(key, supplier());
        },
        [&](const QString& key) { barePost(f.bare, key); });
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
    return 0;
}
