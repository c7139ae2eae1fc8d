// Replacement parts, the customer statement and the sale journal summary against bare SQLite
// doing the same work on the same file in the same run:
//   - posting a 100-line replacement-parts document (materials out by the weight model) when
//     the tables hold 1,000 and 1,000,000 replacement-parts lines;
//   - the statement of one customer (1,000 lines of its own over sales, replacement parts,
//     samples, returns and receipts) when the tables hold 1,000 and 1,000,000 lines of other
//     customers: read by the trimmed customer code, it should cost at most twice as much on the
//     large tables (bare: the period saved, the opening balance read, the running balance by a
//     window sum over the same rows);
//   - a month's sale journal summary (sums into totallist, the period saved, the first screen of
//     the month's lines) over 1,000 and 1,000,000 sale lines, against the period saved and the
//     bare SQL aggregate of the same month: at most twice its time.
// Each case runs both sides alternately and reports their medians and ratio.
#include "app/Database.h"
#include "bench_util.h"
#include "documents/engine/DocumentService.h"
#include "documents/engine/Ledger.h"
#include "documents/engine/Summary.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "sales/SalesFamilies.h"
#include "sales/SalesSummaries.h"

#include <QCoreApplication>
#include <QDir>
#include <map>
#include <memory>

namespace {

using fabbench::Stmt;
using Fixture = fabbench::BenchFile;
constexpr int kLines = 100;

// The files of the cases (by kind and size), closed before the application object goes.
std::map<std::pair<int, int>, std::unique_ptr<Fixture>> g_files;
struct BareParts;
std::map<sqlite3*, std::unique_ptr<BareParts>> g_bare;

// ---------------------------------------------------------------- replacement parts

// A file whose replacement-parts lines number n (posted, 20 per document) with their headers,
// 100 materials in stock, the customer and the cash account.
Fixture& partsFile(int n) {
    auto& f = g_files[{0, n}];
    if (f) return *f;
    f = fabbench::madeFile([&](kit::db::Connection& con) {
        con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                 "INSERT INTO out_bdetail (intno, mainintno, spintno, sphh, spmc, sl, sl_s, dj_n, dj_w, amount, rest, billtype, billname, "
                 "billdate, customerintno, customername, djh, pass) "
                 "SELECT printf('%010d', i), printf('25%08d', i / 20), printf('%010d', 1 + i % 100), 'M' || (i % 100), '配件' || (i % 100), "
                 "10, 50, 2.5, 2.5, 25, 1000, '14', '客户补配件单', date('2025-01-01', '+' || (i % 700) || ' day'), 'C01', '王记玩具', "
                 "'正常领料', 1 FROM n",
                 {{"p1", n}});
        con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1 / 20) "
                 "INSERT INTO out_blist (intno, billdate, customerintno, customerid, customername, balance, amount, rest, djh, pass) "
                 "SELECT printf('25%08d', i), date('2025-01-01', '+' || (i % 700) || ' day'), 'C01', 'C01', '王记玩具', 1000, 500, 1500, "
                 "'正常领料', 1 FROM n",
                 {{"p1", n}});
        con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 100) "
                 "INSERT INTO material (intno, id, name, spec, unit, storename, price, quantityp, quantity, weight) "
                 "SELECT printf('%010d', i), 'M' || i, '配件' || i, 'S', '个', '原料仓', 2.5, 50, 100000000, 2000000 FROM n");
        fabbench::customerAndCash(con, "out_blist");
    });
    return *f;
}

documents::HeaderInput customer() {
    documents::HeaderInput in = fabbench::customerBoxes();
    in.status = QStringLiteral("生产补料");
    return in;
}

// A new document of 100 materials entered by code, 2 pieces each, some money collected, as
// the entry form leaves it before the post.
QString newParts(Fixture& f) {
    return fabbench::newDocument(f.con, sales::replacementParts(),
                                 "INSERT INTO out_bdetail (intno, mainintno, spintno, sphh, spmc, spec, unit, djh, sl_s, sl, dj_n, "
                                 "dj_w, pay) SELECT printf('%010d', :p2 + i), :p3, printf('%010d', i), 'M' || i, '配件' || i, 'S', '个', "
                                 "'原料仓', 50, 2, 2.5, 2.5, i % 3 FROM n",
                                 kLines);
}

struct BareLine {
    qint64 rowid;
    QByteArray spintno;
    double sl, dj_n, deduck, pay, ss, sl_s;
};

// The statements of the bare post, prepared once per handle.
struct BareParts {
    Stmt header, op, cfg, cust, bank, lines, right, wares, stock, line, head, pass, custUpd, bankUpd, stamp;
    fabbench::BareMaterialMove out;
    Stmt purge;
    explicit BareParts(sqlite3* db)
        : header(db, "SELECT rowid, * FROM out_blist WHERE intno=?1 ORDER BY rowid LIMIT 1"),
          op(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652' ORDER BY rowid LIMIT 1"),
          cfg(db, "SELECT zwbj FROM config ORDER BY rowid LIMIT 1"),
          cust(db, "SELECT rowid, id, name, persondeal, tel, balance FROM customer WHERE id='C01' ORDER BY rowid"),
          bank(db, "SELECT rowid, id FROM bank WHERE id='101' ORDER BY rowid"),
          lines(db, "SELECT rowid, * FROM out_bdetail WHERE mainintno=?1 ORDER BY rowid"),
          right(db, "SELECT szbj FROM configs WHERE bh='652' and trim(name)=?1 ORDER BY rowid LIMIT 1"),
          wares(db, "SELECT DISTINCT (SELECT storename FROM material WHERE intno=l.spintno ORDER BY rowid LIMIT 1) FROM out_bdetail l "
                    "WHERE l.mainintno=?1 AND l.spintno<>''"),
          stock(db, "SELECT quantity FROM material WHERE intno=?1 ORDER BY rowid LIMIT 1"),
          line(db, "UPDATE out_bdetail SET amount=?1, rest=?2, bankid='101' WHERE rowid=?3"),
          head(db, "UPDATE out_blist SET customerintno='C01', customerid='C01', customername='王记玩具', tel='', persondeal='', "
                   "billdate='2026-12-14', remark='', employeename='', storename='原料仓', bankid='101', djh='生产补料', balance=?1, "
                   "amount=?2, deduck=?3, pay=?4, rest=?5, hjsl=?6, hjss=0, hjjs=0 WHERE rowid=?7"),
          pass(db, "UPDATE out_blist SET pass=1 WHERE rowid=?1 AND pass=0"),
          custUpd(db, "UPDATE customer SET balance=balance+?1, amount=amount+?2, amount_y=amount_y+?2, deduck=deduck+?3, "
                      "deduck_y=deduck_y+?3, pay=pay+?4, pay_y=pay_y+?4 WHERE rowid=?5"),
          bankUpd(db, "UPDATE bank SET balance=balance+?1, amount=amount+?1, amount_y=amount_y+?1 WHERE rowid=?2"),
          stamp(db, "UPDATE out_bdetail SET billdate='2026-12-14', customerintno='C01', customername='王记玩具', billtype='14', "
                    "billname='客户补配件单', djh='生产补料', pass=1 WHERE mainintno=?1"),
          out(db, false),
          purge(db, "DELETE FROM out_bdetail WHERE mainintno=?1 AND spmc=''") {}

    qint64 readHeader(const QByteArray& key) {
        header.text(1, key);
        qint64 row = -1;
        if (header.step()) {
            row = header.int64(0);
            fabbench::readAll(header.s);
        }
        header.reset();
        return row;
    }
    QVector<BareLine> readLines(const QByteArray& key) {
        QVector<BareLine> out;
        lines.text(1, key);
        auto column = [&](const char* name) {
            for (int i = 0; i < sqlite3_column_count(lines.s); ++i)
                if (qstrcmp(sqlite3_column_name(lines.s, i), name) == 0) return i;
            return -1;
        };
        const int spintno = column("spintno"), sl = column("sl"), djn = column("dj_n"), deduck = column("deduck"),
                  pay = column("pay"), ss = column("ss"), sls = column("sl_s");
        while (lines.step()) {
            fabbench::readAll(lines.s);
            out.push_back({lines.int64(0), lines.txt(spintno), lines.dbl(sl), lines.dbl(djn), lines.dbl(deduck), lines.dbl(pay),
                           lines.dbl(ss), lines.dbl(sls)});
        }
        lines.reset();
        return out;
    }
    double customerBalance(qint64* row) {
        cust.step();
        *row = cust.int64(0);
        const double b = cust.dbl(5);
        cust.reset();
        return b;
    }
    void warehouses(const QByteArray& key) {
        right.text(1, QByteArray("原料仓")).done();
        wares.text(1, key);
        QVector<QByteArray> names;
        while (wares.step()) names << wares.txt(0);
        wares.reset();
        for (const QByteArray& w : names) right.text(1, w).done();
    }

    void post(const QString& number) {
        const QByteArray key = number.toUtf8();
        // The form's checks and stock question.
        readHeader(key);
        op.done();
        cfg.done();
        readHeader(key);
        qint64 custRow = -1;
        customerBalance(&custRow);
        const QVector<BareLine> checked = readLines(key);
        warehouses(key);
        for (const BareLine& l : checked) stock.text(1, l.spintno).done();
        // The post in one transaction.
        fabbench::exec(sqlite3_db_handle(header.s), "BEGIN IMMEDIATE");
        op.done();
        cfg.done();
        const qint64 h = readHeader(key);
        const QVector<BareLine> ls = readLines(key);
        const double balance = customerBalance(&custRow);
        double running = balance, amount = 0, deduck = 0, pay = 0, sl = 0;
        for (const BareLine& l : ls) {
            const double a = l.sl * l.dj_n;
            running += a - l.deduck - l.pay;
            amount += a;
            deduck += l.deduck;
            pay += l.pay;
            sl += l.sl;
            line.num(1, a).num(2, running).id(3, l.rowid).done();
        }
        head.num(1, balance).num(2, amount).num(3, deduck).num(4, pay).num(5, running).num(6, sl).id(7, h).done();
        warehouses(key);
        bank.step();
        const qint64 bankRow = bank.int64(0);
        bank.reset();
        pass.id(1, h).done();
        custUpd.num(1, running - balance).num(2, amount).num(3, deduck).num(4, pay).id(5, custRow).done();
        bankUpd.num(1, pay).id(2, bankRow).done();
        stamp.text(1, key).done();
        fabbench::recordPost(sqlite3_db_handle(header.s), "out_blist", "out_bdetail", h, key);
        for (const BareLine& l : ls) out.move(l.spintno, -1, l.sl, l.ss, l.sl_s, l.sl);
        purge.text(1, key).done();
        fabbench::forgetPurged(sqlite3_db_handle(header.s), "out_blist", "out_bdetail", h);
        fabbench::exec(sqlite3_db_handle(header.s), "COMMIT");
    }
};

void BM_PostReplacementParts(benchmark::State& state) {
    const int n = int(state.range(0));
    Fixture& f = partsFile(n);
    documents::DocumentService s(f.con, sales::replacementParts(), fabbench::adminOperator());
    auto& b = g_bare[f.bare];
    if (!b) b = std::make_unique<BareParts>(f.bare);
    auto kit = [&](const QString& key) {
        s.checkPostStart(key, customer());
        s.checkPost(key, customer());
        s.post(key, customer());
    };
    fabbench::alternateOn(state, [&] { return newParts(f); }, kit, [&](const QString& key) { b->post(key); });
    // The copy's bare post prepares its statements on the copy's handle and drops them with it.
    fabbench::checkPost(state, f, [&] { return newParts(f); }, kit, [&](sqlite3* db, const QString& key) {
        if (db == f.bare) b->post(key);
        else BareParts(db).post(key);
    });
}

// ---------------------------------------------------------------- statement and journal

const documents::Period kMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

// Lines of a table: n lines of customer `who` (an SQL expression of i) over 2026, every tenth
// receipt line a carried-forward line.
void fill(kit::db::Connection& con, const char* table, const char* type, int n, const QString& who) {
    con.execRaw(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO %2 (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, sphh, "
                               "spmc, unit, js, sl_j, sl, dj_n, dj_w, amount, deduck, pay, hbzl, pass, cancel) "
                               "SELECT printf('%010d', i), printf('%010d', i / 10), date('2026-01-01', '+' || (i % 365) || ' days'), "
                               "'%3', '单据', %4, '客户', printf('%010d', i % 300), 'TY-' || (i % 300), "
                               "CASE WHEN '%3'='24' AND i % 10 = 0 THEN '上期结转' ELSE '玩具' END, '个', 1, 10, i % 50 + 1, 2.5, 1, "
                               "(i % 50 + 1) * 2.5, 0, i % 3, 'RMB', 1, i % 97 = 0 FROM n")
                    .arg(n)
                    .arg(QLatin1String(table), QLatin1String(type), who));
}

// A file of `others` sale lines of 500 other customers and a tenth of that in each other
// source, beside 1,000 lines of customer C01 over the five sources.
Fixture& reportsFile(int others) {
    auto& f = g_files[{1, others}];
    if (f) return *f;
    f = fabbench::madeFile([&](kit::db::Connection& con) {
        const QString other = QStringLiteral("'C' || (i % 500 + 2)");
        fill(con, "outdetail", "01", others, other);
        fill(con, "out_bdetail", "14", others / 10, other);
        fill(con, "out_sdetail", "29", others / 10, other);
        fill(con, "outbackdetail", "05", others / 10, other);
        fill(con, "getdetail", "24", others / 10, other);
        const QString own = QStringLiteral("'C01'");
        fill(con, "outdetail", "01", 400, own);
        fill(con, "out_bdetail", "14", 150, own);
        fill(con, "out_sdetail", "29", 150, own);
        fill(con, "outbackdetail", "05", 100, own);
        fill(con, "getdetail", "24", 200, own);
        con.execRaw("INSERT INTO customer (intno, id, name, rest, balance, hbzl) VALUES ('0000000001', 'C01', '王记玩具', 1000, 1000, 'RMB')");
    });
    return *f;
}

// The rows a listing shows, read to the end, as the grid and the print read them.
int readListing(kit::db::Connection& con, const documents::Listing& l, bool all) {
    kit::db::Dataset d(con, QStringLiteral("AQoutdetail"));
    d.setSql(l.sql);
    for (auto it = l.params.begin(); it != l.params.end(); ++it) d.setParam(it.key(), it.value());
    d.open();
    if (all) d.fetchAll();
    return d.fetchedCount();
}

void BM_CustomerStatement(benchmark::State& state) {
    Fixture& f = reportsFile(int(state.range(0)));
    documents::Ledger ledger(f.con, sales::statementSpec());
    // The same work bare: the opening row and the customer's lines of the five sources filed by
    // date, type, item, document and line number, each type's figures moved into the
    // statement's columns (shipped: no pieces per carton or returned quantity; returned: into
    // the return columns, the amount below zero; received: the money into the payment column),
    // the running balance, written into the scratch copy of custtotal1; the rows of the period
    // read back.
    QStringList parts = {QStringLiteral("SELECT '2026-03-01' AS billdate, '' AS billtype, '' AS billname, '' AS djh, '' AS sphh, "
                                        "'上期结余' AS spmc, '' AS unit, 0 AS sl, 0 AS js, 0 AS sl_j, 0 AS dj_n, 0 AS amount, 0 AS deduck, "
                                        "0 AS pay, '' AS remark, '' AS doc, '' AS lineno, 0 AS src, 0 AS seq")};
    int src = 0;
    for (const char* t : {"outdetail", "out_bdetail", "out_sdetail", "outbackdetail", "getdetail"})
        parts << QStringLiteral("SELECT billdate, billtype, billname, djh, sphh, spmc, unit, sl, js, sl_j, dj_n, amount, deduck, pay, remark, "
                                "mainintno, intno, %1, rowid FROM %2 WHERE pass=1 AND cancel=0 AND trim(customerintno) COLLATE NOCASE='C01'")
                     .arg(++src)
                     .arg(QLatin1String(t));
    const QByteArray fill =
        QStringLiteral("INSERT INTO temp.custtotal1 (%1) SELECT billdate, billtype, billname, djh, sphh, spmc, unit, "
                       "CASE billtype WHEN '05' THEN 0 ELSE sl END, CASE billtype WHEN '05' THEN js ELSE 0 END, 0, "
                       "CASE WHEN billtype='05' THEN sl WHEN billtype IN ('01','14','29','24') THEN 0 ELSE sl_j END, "
                       "CASE billtype WHEN '05' THEN 0 ELSE js END, dj_n, CASE billtype WHEN '05' THEN -amount WHEN '24' THEN 0 ELSE amount END, "
                       "deduck, CASE billtype WHEN '24' THEN amount ELSE pay END, 1000 + sum(CASE WHEN spmc='上期结转' THEN 0 WHEN billtype "
                       "IN ('01','14','29') THEN amount-deduck-pay WHEN billtype='05' THEN -amount-deduck-pay WHEN billtype='24' THEN "
                       "-(deduck+amount) ELSE -(amount+deduck+pay) END) OVER (ORDER BY billdate, billtype COLLATE NOCASE, sphh COLLATE NOCASE, "
                       "doc, lineno, src, seq ROWS UNBOUNDED PRECEDING), remark, '', '' FROM (%2) ORDER BY billdate, billtype COLLATE NOCASE, "
                       "sphh COLLATE NOCASE, doc, lineno, src, seq")
            .arg(QLatin1String(fabbench::kRowColumns), parts.join(QStringLiteral(" UNION ALL ")))
            .toUtf8();
    fabbench::BareLedger bare(f.bare, "UPDATE dateconfig SET ksdate='2026-03-01', jsdate='2026-03-31'",
                              "SELECT rest FROM customer WHERE id='C01' ORDER BY rowid LIMIT 1", fill,
                              "SELECT * FROM temp.custtotal1 WHERE spmc<>'上期结转' AND billdate>='2026-03-01' AND billdate<'2026-04-01' "
                              "ORDER BY rowid");
    int rows = 0;
    auto kit = [&] {
        const documents::Listing l = ledger.build({kMarch, QStringLiteral("C01"), ledger.openingBalance(QStringLiteral("C01"))});
        rows = readListing(f.con, l, true);
    };
    fabbench::alternate(state, kit, [&] { benchmark::DoNotOptimize(bare.run()); }, fabbench::wallUs, "ms", 1000);
    state.counters["rows"] = double(fabbench::sameLedgerRows(state, f));
    state.counters["shown"] = rows;
    fabbench::reportWork(state, fabbench::workOf(f.con.handle(), kit), fabbench::workOf(f.bare, [&] { bare.run(); }));
}

void BM_SaleJournal(benchmark::State& state) {
    Fixture& f = reportsFile(int(state.range(0)));
    documents::Summary summary(f.con, sales::saleSummary().spec);
    // The same work bare: the period saved, the month's totals written into the scratch copy of
    // totallist and read back, the first chunk of the month's lines read.
    const char* month = "spmc<>'上期结转' AND pass=1 AND (cancel IS NULL OR cancel=0) AND billdate>='2026-03-01' AND billdate<'2026-04-01'";
    fabbench::BareJournal bare(
        f.bare, "UPDATE dateconfig SET ksdate='2026-03-01', jsdate='2026-03-31'",
        QByteArray("INSERT INTO temp.totallist (hjsl, hjjs, amount, deduck, pay, rest) SELECT total(sl), total(js), total(amount), "
                   "total(deduck), total(pay), total(sl*(dj_n-dj_w)) FROM outdetail WHERE ") + month,
        "SELECT hjsl FROM temp.totallist",
        QByteArray("SELECT rowid, * FROM outdetail WHERE ") + month + " ORDER BY billdate, rowid LIMIT ?1 OFFSET ?2");
    double sum = 0;
    int kitLines = 0, bareLines = 0;
    auto kit = [&] {
        const documents::Listing l = summary.journal({kMarch, QString(), QString()});
        sum = f.con.scalar(QStringLiteral("SELECT hjsl FROM totallist")).toDouble();
        kitLines = readListing(f.con, l, false);
    };
    fabbench::alternate(state, kit, [&] { bareLines = bare.run(); }, fabbench::wallUs, "ms", 1000);
    fabbench::sameJournal(state, f.con.handle(), f.bare, kitLines, bareLines);
    state.counters["hjsl"] = sum;
    fabbench::reportWork(state, fabbench::workOf(f.con.handle(), kit), fabbench::workOf(f.bare, [&] { bare.run(); }));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int n : {1000, 1000000}) {
        benchmark::RegisterBenchmark("PostReplacementParts", BM_PostReplacementParts)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(30);
        benchmark::RegisterBenchmark("CustomerStatement", BM_CustomerStatement)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(30);
        benchmark::RegisterBenchmark("SaleJournal", BM_SaleJournal)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(30);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_bare.clear();
    g_files.clear();
    return fabbench::checkFailed() ? 1 : 0;
}
