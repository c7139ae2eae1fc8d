// Sales through the document service against bare SQLite doing the same work on the same file
// in the same run: posting a 100-line sale (each line against a production order) and reversing
// it when the tables hold 1,000 and 1,000,000 sale lines and production orders, and the sale
// list's first screen over 1,000 and 1,000,000 headers. Each case runs both sides alternately
// and reports their medians and ratio; the cost should not grow with the tables.
#include "app/Database.h"
#include "bench_util.h"
#include "documents/engine/DocumentService.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "sales/SalesFamilies.h"

#include <QCoreApplication>
#include <QDir>
#include <map>
#include <memory>
#include <optional>

namespace {

using fabbench::Bare;
using Fixture = fabbench::BenchFile;
constexpr int kLines = 100;

// Bare statements prepared once per handle and kept, as the data layer keeps its own.
std::map<std::pair<sqlite3*, std::string>, std::unique_ptr<Bare>> g_statements;
Bare& cached(sqlite3* db, const char* sql) {
    auto& b = g_statements[{db, sql}];
    if (!b) b = std::make_unique<Bare>(db, sql);
    b->reset();
    return *b;
}
// The statements of a handle about to close (a check's copy of the file) let go.
void forget(sqlite3* db) {
    for (auto it = g_statements.begin(); it != g_statements.end();) it = it->first.first == db ? g_statements.erase(it) : std::next(it);
}

// The files of the cases, closed before the application object goes.
std::map<int, std::unique_ptr<Fixture>> g_files;

// A file whose sale lines, sale headers and production orders number n each (the lines
// posted, 20 per document), with 100 products, a customer and the cash account.
Fixture& fixture(int n) {
    return fabbench::caseFile(g_files, n, [n](kit::db::Connection& con) {
        con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                 "INSERT INTO outdetail (intno, mainintno, spintno, sphh, spmc, js, sl_j, sl, dj_n, amount, rest, billtype, billname, "
                 "billdate, customerintno, customername, djh, pass) "
                 "SELECT printf('%010d', i), printf('25%08d', i / 20), printf('%010d', 1 + i % 100), 'TY-' || (i % 100), "
                 "'玩具' || (i % 100), 1, 10, 10, 2.5, 25, 1000, '01', '销售单', date('2025-01-01', '+' || (i % 700) || ' day'), "
                 "'C01', '王记玩具', printf('%010d', 1 + i % :p1), 1 FROM n",
                 {{"p1", n}});
        con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                 "INSERT INTO outlist (intno, billdate, customerintno, customerid, customername, persondeal, remark, djh, balance, "
                 "amount, rest, pass) SELECT printf('25%08d', i), date('2025-01-01', '+' || (i % 700) || ' day'), 'C01', 'C01', "
                 "'王记玩具', '王先生', '备注' || i, '', 1000, i % 300, 1000 + i % 300, i % 3 = 0 FROM n",
                 {{"p1", n}});
        con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                 "INSERT INTO plandetail (intno, mainintno, spintno, sphh, spmc, sl, sl_in, sl_out, sl_j, dj_n, djh) "
                 "SELECT printf('%010d', i), printf('2501J%05d', i / 10), printf('%010d', 1 + i % 100), 'TY-' || (i % 100), "
                 "'玩具' || (i % 100), 1000000, 1000000, 0, 10, 2.5, '已完成生产' FROM n",
                 {{"p1", n}});
        con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 100) "
                 "INSERT INTO product (intno, sphh, spmc, sl, sl_sw, dj_j, dj_w) "
                 "SELECT printf('%010d', i), 'TY-' || i, '玩具' || i, 100000000, 10, 1, 2.5 FROM n");
        fabbench::customerAndCash(con, "outlist");
    });
}

documents::HeaderInput customer() {
    documents::HeaderInput in = fabbench::customerBoxes();
    in.warehouse = "成品仓";
    return in;
}

// A new sale of 100 lines, products picked and cartons typed, each against a production order
// spread over the table, as the entry form leaves it before the post.
QString newSale(Fixture& f, int orders) {
    return fabbench::newDocument(
        f.con, sales::shipments(),
        QStringLiteral("INSERT INTO outdetail (intno, mainintno, spintno, sphh, spmc, js, sl_j, dj_n, dj_w, pay, djh) "
                       "SELECT printf('%010d', :p2 + i), :p3, printf('%010d', i), 'TY-' || i, '玩具' || i, 2, 10, 2.5, 1, i % 3, "
                       "printf('%010d', 1 + (i * 7919) % ") +
            QString::number(orders) + QStringLiteral(") FROM n"),
        kLines);
}

struct BareLine {
    qint64 rowid;
    QString spintno, djh;
    double js, sl_j, dj_n, deduck, pay, sl;
    QString intno;
};

// The rows and figures the bare sides read: the header, the customer, the document's lines.
struct BareDoc {
    qint64 header = -1, customer = -1, bank = -1;
    double balance = 0, amount = 0, deduck = 0, pay = 0, rest = 0, js = 0, sl = 0;
    QVector<BareLine> lines;
};

// `recorded`: the header's figures and the lines as the post recorded them (the reversal).
BareDoc readDoc(sqlite3* db, const QString& key, bool recorded = false) {
    BareDoc d;
    Bare& h = cached(db, "SELECT rowid AS rowid_, * FROM outlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
    h.text(1, key);
    if (h.step()) {
        d.header = sqlite3_column_int64(*h, 0);
        fabbench::readAll(*h);
    }
    h.reset();
    if (recorded) {
        Bare& r = cached(db, fabbench::recordText("outlist", "outdetail", 3).c_str());
        sqlite3_bind_int64(*r, 1, d.header);
        r.step();
        auto at = [&](const char* name) {
            for (int i = 0; i < sqlite3_column_count(*r); ++i)
                if (qstrcmp(sqlite3_column_name(*r, i), name) == 0) return sqlite3_column_double(*r, i);
            return 0.0;
        };
        d.amount = at("amount");
        d.deduck = at("deduck");
        d.pay = at("pay");
        fabbench::readAll(*r);
        r.reset();
    }
    Bare& op = cached(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652' ORDER BY rowid LIMIT 1");
    op.run();
    Bare& cfg = cached(db, "SELECT zwbj FROM config ORDER BY rowid LIMIT 1");
    cfg.run();
    Bare& c = cached(db, "SELECT rowid, id, name, persondeal, tel, balance, hbzl FROM customer WHERE id='C01' ORDER BY rowid");
    c.step();
    d.customer = sqlite3_column_int64(*c, 0);
    d.balance = sqlite3_column_double(*c, 5);
    c.reset();
    Bare& b = cached(db, "SELECT rowid, id, name, persondeal, tel, balance, '' FROM bank WHERE id='101' ORDER BY rowid");
    b.step();
    d.bank = sqlite3_column_int64(*b, 0);
    b.reset();
    Bare& l = cached(db, recorded ? fabbench::recordText("outlist", "outdetail", 4).c_str()
                                  : "SELECT rowid AS rowid_, * FROM outdetail WHERE mainintno=?1 ORDER BY rowid");
    if (recorded) sqlite3_bind_int64(*l, 1, d.header);
    else l.text(1, key);
    auto column = [&](const char* name) {
        for (int i = 0; i < sqlite3_column_count(*l); ++i)
            if (qstrcmp(sqlite3_column_name(*l, i), name) == 0) return i;
        return -1;
    };
    const int spintno = column("spintno"), djh = column("djh"), js = column("js"), slj = column("sl_j"), djn = column("dj_n"),
              deduck = column("deduck"), pay = column("pay"), sl = column("sl"), intno = column("intno");
    auto text = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*l, i))); };
    while (l.step()) {
        fabbench::readAll(*l);
        d.lines.push_back({sqlite3_column_int64(*l, 0), text(spintno), text(djh), sqlite3_column_double(*l, js),
                           sqlite3_column_double(*l, slj), sqlite3_column_double(*l, djn), sqlite3_column_double(*l, deduck),
                           sqlite3_column_double(*l, pay), sqlite3_column_double(*l, sl), text(intno)});
    }
    return d;
}

// The figures of a production order as the progress service reads them, and its status.
struct BareOrder {
    qint64 row = -1;
    double sl = 0, slIn = 0, slOut = 0;
    QByteArray djh;
};
std::optional<BareOrder> readOrder(sqlite3* db, const QString& order) {
    Bare& st = cached(db, "SELECT rowid, sl, sl_in, sl_out, djh FROM plandetail WHERE intno=?1 ORDER BY rowid LIMIT 1");
    st.text(1, order);
    std::optional<BareOrder> o;
    if (st.step())
        o = BareOrder{sqlite3_column_int64(*st, 0), sqlite3_column_double(*st, 1), sqlite3_column_double(*st, 2),
                      sqlite3_column_double(*st, 3), QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(*st, 4)))};
    st.reset();
    return o;
}
QByteArray statusOf(const BareOrder& o) {
    return o.slOut != 0 && o.slOut >= o.sl ? "已完成发货" : o.slIn != 0 && o.slIn >= o.sl ? "已完成生产" : "";
}

// A production order's shipped count moved and its status restated, and the change recorded
// against the posted line, as the progress service does.
void progress(sqlite3* db, const QString& order, double change, const QString& line) {
    std::optional<BareOrder> o = readOrder(db, order);
    if (!o) return;
    o->slOut += change;
    const QByteArray want = statusOf(*o);
    Bare& set = cached(db, "UPDATE plandetail SET sl_out=sl_out+?1, djh=?2 WHERE rowid=?3");
    sqlite3_bind_double(*set, 1, change);
    sqlite3_bind_text(*set, 2, want.constData(), int(want.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(*set, 3, o->row);
    set.run();
    Bare& record = cached(db, "INSERT INTO linemove (linetable, lineno, target, targetkey, field, delta) "
                              "VALUES ('outdetail', ?1, 'plandetail', ?2, 'sl_out', ?3)");
    record.text(1, line);
    record.text(2, order);
    sqlite3_bind_double(*record, 3, change);
    record.run();
}

// What a line's post recorded given back, and the order's status restated from its figures.
void progressBack(sqlite3* db, const QString& order, const QString& line) {
    Bare& moves = cached(db, "SELECT target, targetkey, field, delta FROM linemove WHERE linetable='outdetail' AND lineno=?1 ORDER BY id");
    moves.text(1, line);
    QVector<QPair<QString, double>> back;
    while (moves.step())
        back.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*moves, 1))), sqlite3_column_double(*moves, 3)});
    moves.reset();
    Bare& give = cached(db, "UPDATE plandetail SET sl_out=sl_out-?1 WHERE rowid=(SELECT rowid FROM plandetail WHERE intno=?2 "
                            "ORDER BY rowid LIMIT 1)");
    for (const auto& [key, delta] : back) {
        sqlite3_bind_double(*give, 1, delta);
        give.text(2, key);
        give.run();
    }
    if (!back.isEmpty()) {
        Bare& drop = cached(db, "DELETE FROM linemove WHERE linetable='outdetail' AND lineno=?1");
        drop.text(1, line);
        drop.run();
    }
    const std::optional<BareOrder> o = readOrder(db, order);
    if (!o) return;
    const QByteArray want = statusOf(*o);
    if (want == o->djh) return;
    Bare& set = cached(db, "UPDATE plandetail SET djh=?1 WHERE rowid=?2");
    sqlite3_bind_text(*set, 1, want.constData(), int(want.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(*set, 2, o->row);
    set.run();
}

// The product's stock and out counters.
void stock(sqlite3* db, const QString& spintno, double change) {
    Bare& upd = cached(db, "UPDATE product SET sl=sl+?1, y_out=y_out-?1, n_out=n_out-?1 "
                           "WHERE rowid=(SELECT rowid FROM product WHERE intno=?2 ORDER BY rowid LIMIT 1)");
    sqlite3_bind_double(*upd, 1, change);
    upd.text(2, spintno);
    upd.run();
}

// The same post in bare SQLite: the form's checks and stock question, then in one transaction
// the document read again, its refresh written, the rights, the header marked, the customer and
// the account moved, each line stamped with its production order and product moved, the
// document's empty lines purged.
void barePost(sqlite3* db, const QString& key) {
    auto checks = [&] {
        BareDoc d = readDoc(db, key);
        Bare& right = cached(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)='成品仓' ORDER BY rowid LIMIT 1");
        right.run();
        Bare& s = cached(db, "SELECT sl FROM product WHERE intno=?1 ORDER BY rowid LIMIT 1");
        for (const BareLine& l : d.lines) {
            s.text(1, l.spintno);
            s.run();
        }
    };
    checks();
    fabbench::exec(db, "BEGIN IMMEDIATE");
    BareDoc d = readDoc(db, key);
    double running = d.balance;
    Bare& line = cached(db, "UPDATE outdetail SET sl=?1, amount=?2, rest=?3, bankid='101' WHERE rowid=?4");
    for (BareLine& l : d.lines) {
        l.sl = l.js * l.sl_j;
        const double amount = l.sl * l.dj_n;
        running += amount - l.deduck - l.pay;
        d.amount += amount;
        d.deduck += l.deduck;
        d.pay += l.pay;
        d.js += l.js;
        d.sl += l.sl;
        sqlite3_bind_double(*line, 1, l.sl);
        sqlite3_bind_double(*line, 2, amount);
        sqlite3_bind_double(*line, 3, running);
        sqlite3_bind_int64(*line, 4, l.rowid);
        line.run();
    }
    Bare& head = cached(db, "UPDATE outlist SET customerintno='C01', customerid='C01', customername='王记玩具', tel='', persondeal='', "
                  "billdate='2026-12-14', remark='', employeename='', storename='成品仓', bankid='101', djh='', balance=?1, "
                  "amount=?2, deduck=?3, pay=?4, rest=?5, hjsl=?6, hjss=0, hjjs=?7, hbzl='RMB' WHERE rowid=?8");
    const double values[] = {d.balance, d.amount, d.deduck, d.pay, running, d.sl, d.js};
    for (int i = 0; i < 7; ++i) sqlite3_bind_double(*head, i + 1, values[i]);
    sqlite3_bind_int64(*head, 8, d.header);
    head.run();
    Bare& right = cached(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)='成品仓' ORDER BY rowid LIMIT 1");
    right.run();
    Bare& pass = cached(db, "UPDATE outlist SET pass=1 WHERE rowid=?1 AND pass=0");
    sqlite3_bind_int64(*pass, 1, d.header);
    pass.run();
    Bare& cust = cached(db, "UPDATE customer SET balance=balance+?1, amount=amount+?2, amount_y=amount_y+?2, deduck=deduck+?3, "
                  "deduck_y=deduck_y+?3, pay=pay+?4, pay_y=pay_y+?4 WHERE rowid=?5");
    sqlite3_bind_double(*cust, 1, running - d.balance);
    sqlite3_bind_double(*cust, 2, d.amount);
    sqlite3_bind_double(*cust, 3, d.deduck);
    sqlite3_bind_double(*cust, 4, d.pay);
    sqlite3_bind_int64(*cust, 5, d.customer);
    cust.run();
    Bare& bank = cached(db, "UPDATE bank SET balance=balance+?1, amount=amount+?1, amount_y=amount_y+?1 WHERE rowid=?2");
    sqlite3_bind_double(*bank, 1, d.pay);
    sqlite3_bind_int64(*bank, 2, d.bank);
    bank.run();
    Bare& stamp = cached(db, "UPDATE outdetail SET billdate='2026-12-14', customerintno='C01', customername='王记玩具', billtype='01', "
                   "billname='销售单', hbzl='RMB', pass=1 WHERE mainintno=?1");
    stamp.text(1, key);
    stamp.run();
    fabbench::recordPost(db, "outlist", "outdetail", d.header, key.toUtf8());
    for (const BareLine& l : d.lines) {
        progress(db, l.djh, l.sl, l.intno);
        stock(db, l.spintno, -l.sl);
    }
    Bare& purge = cached(db, "DELETE FROM outdetail WHERE mainintno=?1 AND spmc=''");
    purge.text(1, key);
    purge.run();
    fabbench::forgetPurged(db, "outlist", "outdetail", d.header);
    fabbench::exec(db, "COMMIT");
}

// The same reversal in bare SQLite: the viewer's checks, then in one transaction the document
// read again, the header marked, the customer and the account moved back, the lines marked,
// each production order and product moved back.
void bareReverse(sqlite3* db, const QString& key) {
    for (int i = 0; i < 2; ++i) {   // the right and the already-reversed check: the header, its record and the rights
        Bare& h = cached(db, "SELECT rowid AS rowid_, * FROM outlist WHERE intno=?1 ORDER BY rowid LIMIT 1");
        h.text(1, key);
        h.step();
        const qint64 row = sqlite3_column_int64(*h, 0);
        fabbench::readAll(*h);
        h.reset();
        Bare& r = cached(db, fabbench::recordText("outlist", "outdetail", 3).c_str());
        sqlite3_bind_int64(*r, 1, row);
        r.step();
        fabbench::readAll(*r);
        r.reset();
    }
    cached(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652' ORDER BY rowid LIMIT 1").run();
    cached(db, "SELECT zwbj FROM config ORDER BY rowid LIMIT 1").run();
    Bare& right = cached(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)='成品仓' ORDER BY rowid LIMIT 1");
    right.run();
    fabbench::exec(db, "BEGIN IMMEDIATE");
    BareDoc d = readDoc(db, key, true);
    right.run();
    const double amount = d.amount, deduck = d.deduck, pay = d.pay;
    Bare& cancel = cached(db, "UPDATE outlist SET cancel=1 WHERE rowid=?1 AND pass=1 AND cancel=0");
    sqlite3_bind_int64(*cancel, 1, d.header);
    cancel.run();
    Bare& cust = cached(db, "UPDATE customer SET balance=balance+?1, amount=amount+?2, amount_y=amount_y+?2, deduck=deduck+?3, "
                  "deduck_y=deduck_y+?3, pay=pay+?4, pay_y=pay_y+?4 WHERE rowid=?5");
    sqlite3_bind_double(*cust, 1, -(amount - deduck - pay));
    sqlite3_bind_double(*cust, 2, -amount);
    sqlite3_bind_double(*cust, 3, -deduck);
    sqlite3_bind_double(*cust, 4, -pay);
    sqlite3_bind_int64(*cust, 5, d.customer);
    cust.run();
    Bare& bank = cached(db, "UPDATE bank SET balance=balance+?1, amount=amount+?1, amount_y=amount_y+?1 WHERE rowid=?2");
    sqlite3_bind_double(*bank, 1, -pay);
    sqlite3_bind_int64(*bank, 2, d.bank);
    bank.run();
    Bare& lines = cached(db, "UPDATE outdetail SET cancel=1 WHERE mainintno=?1");
    lines.text(1, key);
    lines.run();
    for (const BareLine& l : d.lines) {
        progressBack(db, l.djh, l.intno);
        stock(db, l.spintno, l.sl);
    }
    for (int which : {5, 6}) {
        Bare& drop = cached(db, fabbench::recordText("outlist", "outdetail", which).c_str());
        sqlite3_bind_int64(*drop, 1, d.header);
        drop.run();
    }
    fabbench::exec(db, "COMMIT");
}

void BM_PostSale(benchmark::State& state) {
    const int n = int(state.range(0));
    Fixture& f = fixture(n);
    documents::DocumentService s(f.con, sales::shipments(), fabbench::adminOperator());
    auto kit = [&](const QString& key) {
        s.checkPostStart(key, customer());
        s.checkPost(key, customer());
        s.post(key, customer());
    };
    fabbench::alternateOn(state, [&] { return newSale(f, n); }, kit, [&](const QString& key) { barePost(f.bare, key); });
    fabbench::checkPost(state, f, [&] { return newSale(f, n); }, kit, [&](sqlite3* db, const QString& key) {
        barePost(db, key);
        if (db != f.bare) forget(db);
    });
}

void BM_ReverseSale(benchmark::State& state) {
    const int n = int(state.range(0));
    Fixture& f = fixture(n);
    documents::DocumentService s(f.con, sales::shipments(), fabbench::adminOperator());
    auto posted = [&] {
        const QString key = newSale(f, n);
        s.post(key, customer());
        return key;
    };
    auto kit = [&](const QString& key) {
        s.checkReverseRight(key);
        s.checkReverse(key);
        s.reverse(key);
    };
    fabbench::alternateOn(state, posted, kit, [&](const QString& key) { bareReverse(f.bare, key); });
    fabbench::checkPost(state, f, posted, kit, [&](sqlite3* db, const QString& key) {
        bareReverse(db, key);
        if (db != f.bare) forget(db);
    });
}

// The sale list as the menu opens it (its hidden order column included).
void BM_SaleListFirstScreen(benchmark::State& state) {
    fabbench::listFirstScreen(state, fixture(int(state.range(0))), "outlist",
                              {"djh", "intno", "billdate", "customerintno", "customername", "persondeal", "remark"}, {});
}

} // namespace

BENCHMARK(BM_PostSale)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ReverseSale)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SaleListFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_statements.clear();
    g_files.clear();
    return fabbench::checkFailed() ? 1 : 0;
}
