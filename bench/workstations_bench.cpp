// Workstations taking turns on one file: N processes (1, 4, 8) each create and post 20-line
// purchase receipts for a while, as the entry form does (new document, lines added and their
// items and quantities entered one by one, refresh, the post's checks and the post). Per
// process: documents posted, failures (a command that gave up waiting), and the mean and
// longest post. The same work bare: processes running the same statements through the
// engine's own interface with its own busy timeout, in the same run on a file of the same
// layout. The figures: documents per second (layer / bare) and how evenly the processes are
// served (the longest mean post over the shortest).
//
//   workstations_bench [seconds per run, default 30]
#include "bench_util.h"

#include "app/Database.h"
#include "documents/engine/DocumentService.h"
#include "kit/db/Connection.h"
#include "kit/db/Transaction.h"
#include "purchasing/PurchaseFamilies.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Each process's outcome crosses a pipe as the raw bytes of this struct, so it holds only plain
// numbers; a failures value of -1 marks a child that threw outside its loop or whose result could
// not be read.
struct Result {
    int docs = 0;
    int failures = 0;
    double meanMs = 0;
    double maxMs = 0;
    // The mean and the longest of the posts' times.
    void summarize(const std::vector<double>& posts) {
        // The sum is divided only when there were posts, so a process that posted nothing reports
        // 0 for both the mean and the longest post.
        for (double p : posts) meanMs += p;
        if (!posts.empty()) meanMs /= posts.size();
        maxMs = posts.empty() ? 0 : *std::max_element(posts.begin(), posts.end());
    }
};

const QDate kToday(2026, 12, 14);

// A file with the delivered rows, a supplier and 100 materials.
QString makeFile(const QString& dir) {
    // Both sides use a file of this name, one in the temporary directory itself and one in its
    // "bare" subdirectory, so their layouts match but they never share a file.
    const QString path = QDir(dir).filePath("zqdb.mdb");
    kit::db::Connection con;
    con.open(path);
    app::createDatabase(con, kToday);
    kit::db::Transaction t(con);
    con.exec("INSERT INTO provider (intno, id, name, balance) VALUES ('0000000001', 'P01', '宏达五金', 1000)");
    // The recursive query yields materials M1 to M100, each with 1000 in stock at 1.5, all in the
    // warehouse the headers name.
    con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 100) "
             "INSERT INTO material (intno, id, name, storename, quantity, price) "
             "SELECT printf('%010d', i), 'M' || i, '材料' || i, '原料仓', 1000, 1.5 FROM n");
    t.commit();
    return path;
}

// The header each refresh and post receives: the seeded supplier, the materials' warehouse and
// account "101", which the bare side also writes as bankid.
documents::HeaderInput boxes() {
    documents::HeaderInput in;
    in.partnerCode = "P01";
    in.partnerName = "宏达五金";
    in.date = kToday;
    in.warehouse = "原料仓";
    in.account = "101";
    return in;
}

// One workstation through the data layer and the document service.
Result layerWorkstation(const QString& path, int seconds, int seed) {
    Result r;
    kit::db::Connection con;
    con.open(path);
    // Each workstation opens its own connection, so the processes contend only through the file.
    documents::DocumentService s(con, purchasing::receipts(), {"652", "管理员", "A", "652"});
    std::vector<double> posts;
    QElapsedTimer clock;
    clock.start();
    int n = seed;
    // The deadline is checked only between documents, so a document begun before it runs to its
    // end.
    while (clock.elapsed() < seconds * 1000) {
        try {
            const QString key = s.create(kToday);
            QString line = s.lines(key).first().intno;
            for (int i = 0; i < 20; ++i) {
                if (i > 0) line = s.addLine(key);
                // Codes cycle through M1 to M100, and n carries on across documents; seed 37
                // (process 1) starts at M38, then M39, and so on.
                s.enterItem(key, line, QString("M%1").arg(1 + (n++ % 100)));
                con.execCount("UPDATE in_mdetail SET sl=:p1 WHERE intno=:p2", {{"p1", 1 + i % 7}, {"p2", line}});
            }
            s.refresh(key, boxes());
            // Only the checks and the post are timed; creating and entering lines count towards
            // documents per second but not towards the post time.
            QElapsedTimer t;
            t.start();
            s.checkPost(key, boxes());
            s.post(key, boxes());
            posts.push_back(t.nsecsElapsed() / 1e6);
            ++r.docs;
        } catch (const std::exception&) {
            ++r.failures;
        }
    }
    r.summarize(posts);
    return r;
}

// ---------------------------------------------------------------- the same work bare

using fabbench::Stmt;

// The engine's error text becomes an exception so tx can roll back and the workstation can count a
// failure; a null message gives an empty text.
void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string m = err ? err : "";
        sqlite3_free(err);
        throw std::runtime_error(m);
    }
}

// A write transaction of the bare side; rolled back when a statement fails.
void tx(sqlite3* db, const std::function<void()>& f) {
    // BEGIN IMMEDIATE takes the write lock at once, so waiting for other processes happens here,
    // under the busy timeout, rather than partway through the work.
    exec(db, "BEGIN IMMEDIATE");
    try {
        f();
        exec(db, "COMMIT");
    } catch (...) {
        // The rollback's own result is ignored and the original exception goes on.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Result bareWorkstation(const QString& path, int seconds, int seed) {
    Result r;
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // A command waiting more than 10 s fails as busy, which exec or the statements turn into a
    // counted failure.
    sqlite3_busy_timeout(db, 10000);
    exec(db, "PRAGMA journal_mode=DELETE");
    exec(db, "PRAGMA synchronous=FULL");
    // Reading and advancing the counter share one immediate transaction, so two processes cannot
    // take the same document number.
    Stmt counter(db, "SELECT rowid, intno FROM nextno WHERE tablename='in_mlist' ORDER BY rowid LIMIT 1");
    Stmt setCounter(db, "UPDATE nextno SET intno=?1 WHERE rowid=?2");
    // A new line's number is the highest so far plus one, read inside the line's own transaction:
    // '0000000041' gives 42, stored as '0000000042'.
    Stmt maxLine(db, "SELECT MAX(intno) FROM in_mdetail");
    Stmt insHead(db, "INSERT INTO in_mlist (intno, billdate, pass) VALUES (?1, '2026-12-14', 0)");
    Stmt insLine(db, "INSERT INTO in_mdetail (intno, mainintno) VALUES (printf('%010d', ?1), ?2)");
    Stmt mat(db, "SELECT intno, id, name, spec, unit, storename, quantityp, price FROM material WHERE id=?1 ORDER BY rowid");
    Stmt enter(db, "UPDATE in_mdetail SET spintno=?1, sphh=?2, spmc=?3, djh=?4, sl_s=?5, dj_n=?6, ss=0, js=0, sl=1 WHERE rowid=?7");
    Stmt qty(db, "UPDATE in_mdetail SET sl=?1 WHERE rowid=?2");
    Stmt lines(db, "SELECT rowid, spintno, sl, dj_n FROM in_mdetail WHERE mainintno=?1 ORDER BY rowid");
    Stmt updLine(db, "UPDATE in_mdetail SET sl=?1, amount=?2, rest=?3, bankid='101' WHERE rowid=?4");
    Stmt head(db, "UPDATE in_mlist SET customerintno='P01', customerid='P01', customername='宏达五金', balance=?1, amount=?2, "
                  "rest=?3, hjsl=?4, storename='原料仓', bankid='101' WHERE rowid=?5");
    Stmt prov(db, "SELECT rowid, balance FROM provider WHERE id='P01' ORDER BY rowid");
    Stmt pass(db, "UPDATE in_mlist SET pass=1 WHERE rowid=?1 AND pass=0");
    Stmt provUpd(db, "UPDATE provider SET balance=balance+?1, amount=amount+?2, amount_y=amount_y+?2 WHERE rowid=?3");
    Stmt stamp(db, "UPDATE in_mdetail SET billdate='2026-12-14', customerintno='P01', customername='宏达五金', billtype='03', "
                   "billname='采购入料单', pass=1 WHERE rowid=?1");
    Stmt matRow(db, "SELECT rowid FROM material WHERE intno=?1 ORDER BY rowid LIMIT 1");
    Stmt matUpd(db, "UPDATE material SET quantity=quantity+?1, quantity_in=quantity_in+?1, quantityn_in=quantityn_in+?1 WHERE rowid=?2");
    std::vector<double> posts;
    QElapsedTimer clock;
    clock.start();
    int n = seed;
    while (clock.elapsed() < seconds * 1000) {
        try {
            QByteArray key;
            qint64 hrow = 0;
            auto newLine = [&] {
                maxLine.step();
                const qint64 next = maxLine.txt(0).toLongLong() + 1;
                maxLine.done();
                insLine.id(1, next).text(2, key).done();
                return sqlite3_last_insert_rowid(db);
            };
            std::vector<qint64> rows;
            // The header and its first line go in one transaction, matching a new document that
            // already has one line.
            tx(db, [&] {
                counter.step();
                const qint64 crow = counter.int64(0), no = counter.txt(1).trimmed().toLongLong();
                counter.done();
                setCounter.text(1, QByteArray::number(no + 1)).id(2, crow).done();
                // The number is padded to ten digits: 41 becomes "0000000041".
                key = QString("%1").arg(no, 10, 10, QChar('0')).toUtf8();
                insHead.text(1, key).done();
                hrow = sqlite3_last_insert_rowid(db);
                rows.push_back(newLine());
            });
            for (int i = 0; i < 20; ++i) {
                // Adding, entering the item and setting the quantity are separate transactions,
                // one per form command, so other processes can run between them.
                if (i > 0) tx(db, [&] { rows.push_back(newLine()); });
                const QByteArray code = "M" + QByteArray::number(1 + (n++ % 100));
                tx(db, [&] {
                    mat.text(1, code).step();
                    // From the material row: intno, id and name go to spintno, sphh and spmc,
                    // storename to djh, quantityp to sl_s and price to dj_n.
                    enter.text(1, mat.txt(0)).text(2, mat.txt(1)).text(3, mat.txt(2)).text(4, mat.txt(5)).num(5, mat.dbl(6))
                        .num(6, mat.dbl(7)).id(7, rows.back());
                    mat.done();
                    enter.done();
                });
                tx(db, [&] { qty.num(1, 1 + i % 7).id(2, rows.back()).done(); });
            }
            auto refresh = [&] {
                prov.step();
                const qint64 prow = prov.int64(0);
                const double balance = prov.dbl(1);
                prov.done();
                double running = balance, amount = 0, sl = 0;
                std::vector<std::pair<qint64, QByteArray>> ls;
                lines.text(1, key);
                while (lines.step()) {
                    const double a = lines.dbl(2) * lines.dbl(3);
                    running += a;
                    amount += a;
                    sl += lines.dbl(2);
                    ls.push_back({lines.int64(0), lines.txt(1)});
                    updLine.num(1, lines.dbl(2)).num(2, a).num(3, running).id(4, lines.int64(0));
                    updLine.done();
                }
                lines.reset();
                head.num(1, balance).num(2, amount).num(3, running).num(4, sl).id(5, hrow).done();
                return std::make_tuple(prow, amount, ls);
            };
            // Refresh runs once alone and again inside the post, so the timed post also recomputes
            // from the current supplier balance.
            tx(db, [&] { refresh(); });
            QElapsedTimer t;
            t.start();
            tx(db, [&] {
                auto [prow, amount, ls] = refresh();
                // The header is marked posted only where it was still unposted, then the
                // supplier's balance and totals grow by the amount.
                pass.id(1, hrow).done();
                provUpd.num(1, amount).num(2, amount).id(3, prow).done();
                for (const auto& [row, spintno] : ls) stamp.id(1, row).done();
                fabbench::recordPost(db, "in_mlist", "in_mdetail", hrow, key);
                for (const auto& [row, spintno] : ls) {
                    matRow.text(1, spintno);
                    // A line whose spintno finds no material is skipped; each material found gains
                    // 1 in stock per line, not the line's quantity.
                    if (matRow.step()) {
                        const qint64 m = matRow.int64(0);
                        matRow.done();
                        matUpd.num(1, 1).id(2, m).done();
                    }
                }
            });
            posts.push_back(t.nsecsElapsed() / 1e6);
            ++r.docs;
        } catch (const std::exception&) {
            ++r.failures;
        }
    }
    // Prepared statements are dropped before the close.
    fabbench::dropStatements(db);
    sqlite3_close(db);
    r.summarize(posts);
    return r;
}

// Runs N processes at once and collects their results through pipes.
std::vector<Result> runProcesses(int n, const std::function<Result(int)>& work) {
    // Each child gets its own pipe; the parent keeps only the read ends.
    std::vector<std::pair<pid_t, int>> kids;
    for (int i = 0; i < n; ++i) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        const pid_t pid = fork();
        // The child writes its Result and leaves with _exit, skipping exit handlers and
        // destructors copied from the parent; a short write exits with 2.
        if (pid == 0) {
            close(fds[0]);
            Result r;
            try {
                r = work(i);
            } catch (...) {
                r.failures = -1;
            }
            if (write(fds[1], &r, sizeof r) != sizeof r) _exit(2);
            _exit(0);
        }
        // Every child is started before any is read, so all N run at once.
        close(fds[1]);
        kids.push_back({pid, fds[0]});
    }
    std::vector<Result> out;
    for (auto [pid, fd] : kids) {
        Result r;
        // The read waits for that child; a short read marks it with -1 failures.
        if (read(fd, &r, sizeof r) != sizeof r) r.failures = -1;
        close(fd);
        waitpid(pid, nullptr, 0);
        out.push_back(r);
    }
    return out;
}

// Documents per second is the total over the run time; evenness is the highest mean post over the
// lowest among processes that posted, so means of 12 and 8 ms give 1.50, and 0 when none posted.
void report(const char* side, int n, int seconds, const std::vector<Result>& rs) {
    int docs = 0, failures = 0;
    double lo = 1e300, hi = 0;
    for (const Result& r : rs) {
        docs += r.docs;
        failures += r.failures;
        if (r.docs > 0) {
            lo = std::min(lo, r.meanMs);
            hi = std::max(hi, r.meanMs);
        }
    }
    std::printf("%-5s N=%d  %6.2f documents/s  %4d documents  %3d failures  mean post max/min %.2f\n", side, n,
                double(docs) / seconds, docs, failures, lo > 0 && lo < 1e300 ? hi / lo : 0.0);
    for (size_t i = 0; i < rs.size(); ++i)
        std::printf("        process %zu: %4d documents, %3d failures, post mean %8.1f ms, max %8.1f ms\n", i + 1, rs[i].docs,
                    rs[i].failures, rs[i].meanMs, rs[i].maxMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // At least one second; a non-numeric argument reads as 0 and becomes 1.
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    for (int n : {1, 4, 8}) {
        // A fresh directory for each N, so each run starts from new files.
        QTemporaryDir dir;
        const QString layerFile = makeFile(QDir(dir.path()).filePath("."));
        QDir(dir.path()).mkdir("bare");
        const QString bareFile = makeFile(QDir(dir.path()).filePath("bare"));
        // The layer run finishes before the bare one starts, so the two sides never contend.
        const auto layer = runProcesses(n, [&](int i) { return layerWorkstation(layerFile, seconds, i * 37); });
        report("layer", n, seconds, layer);
        const auto bare = runProcesses(n, [&](int i) { return bareWorkstation(bareFile, seconds, i * 37); });
        report("bare", n, seconds, bare);
        int a = 0, b = 0;
        for (const Result& r : layer) a += r.docs;
        for (const Result& r : bare) b += r.docs;
        // Both sides ran for the same seconds, so the ratio of counts is the ratio of rates; 0
        // when the bare side posted nothing.
        std::printf("N=%d  ratio layer/bare documents per second: %.2f\n\n", n, b > 0 ? double(a) / b : 0.0);
    }
    return 0;
}
