#pragma once
// What the benchmarks share: bare SQLite statements on the data layer's own connection (the
// same file, the same settings and page cache, the same run), clocks, and the process's
// resident memory. Each case runs the layer and the bare engine alternately and reports both
// times and their ratio: the ratio is the figure, absolute times vary with the machine.
#include "app/Database.h"
#include "documents/engine/DocumentService.h"
#include "documents/engine/Period.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "production/WipList.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <ctime>
#include <functional>
#include <tuple>
#include <sys/resource.h>
#include <vector>
#include <stdexcept>

namespace fabbench {

// The bare sides' prepared statements, kept per handle and text as the program keeps its own:
// a statement is prepared on its first use and taken from here afterwards. (Never destroyed:
// the handles are closed, their statements dropped, before the program ends.)
inline std::multimap<std::pair<sqlite3*, std::string>, sqlite3_stmt*>& idleStatements() {
    static auto* idle = new std::multimap<std::pair<sqlite3*, std::string>, sqlite3_stmt*>;
    return *idle;
}

// Finalises the kept statements of a handle before it closes.
inline void dropStatements(sqlite3* db) {
    auto& idle = idleStatements();
    for (auto it = idle.begin(); it != idle.end();) {
        if (it->first.first != db) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->second);
        it = idle.erase(it);
    }
}

// A bare statement bound by position with chained calls (a post's many statements read as a
// list); step() reads a row, done() runs it to its end and clears it for the next run. The
// statement is taken from the handle's kept statements and given back, reset, when it goes.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    std::pair<sqlite3*, std::string> key;
    Stmt(sqlite3* db, const char* sql) : key(db, sql) {
        auto& idle = idleStatements();
        if (auto it = idle.find(key); it != idle.end()) {
            s = it->second;
            idle.erase(it);
        } else if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    ~Stmt() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        idleStatements().emplace(key, s);
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& text(int i, const QByteArray& v) {
        sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& num(int i, double v) {
        sqlite3_bind_double(s, i, v);
        return *this;
    }
    Stmt& id(int i, qint64 v) {
        sqlite3_bind_int64(s, i, v);
        return *this;
    }
    bool step() {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            const std::string m = sqlite3_errmsg(sqlite3_db_handle(s));
            sqlite3_reset(s);
            throw std::runtime_error(m);
        }
        return false;
    }
    qint64 int64(int c) const { return sqlite3_column_int64(s, c); }
    double dbl(int c) const { return sqlite3_column_double(s, c); }
    QByteArray txt(int c) const { return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); }
    void done() {
        while (step()) {
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    void reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// The same statement as the older benches use it: text bound from a QString, the handle by *,
// run() to its end (the bindings kept for the next run), reset() keeping them too.
class Bare : public Stmt {
public:
    using Stmt::Stmt;
    using Stmt::text;
    sqlite3_stmt* operator*() const { return s; }
    void text(int i, const QString& v) { Stmt::text(i, v.toUtf8()); }
    void run() {
        while (step()) {
        }
        sqlite3_reset(s);
    }
    void reset() { sqlite3_reset(s); }
};

// The record of what a post applied, as the program keeps it: the header and the lines copied
// once the lines are stamped (postedhead, postedline), the lines a purge deleted dropped from
// it, and at the reversal the record read and dropped.
inline const std::string& recordText(const char* head, const char* lines, int which) {
    static std::map<std::string, std::string> made;
    const std::string id = std::string(head) + '/' + lines + '/' + char('0' + which);
    auto it = made.find(id);
    if (it != made.end()) return it->second;
    static const char* const headCols = "intno, billdate, customerintno, customerid, customername, tel, persondeal, balance, amount, pay, "
                                        "deduck, rest, pass, cancel, djh, employeename, remark, storename, hjss, hjjs, hjsl, bankid, hbzl";
    static const char* const lineCols = "intno, mainintno, spintno, sphh, spmc, spec, unit, ss, sl_s, js, sl_j, sl, dj_w, dj_n, amount, "
                                        "deduck, pay, rest, remark, billtype, billname, billdate, customerintno, customername, djh, pass, "
                                        "cancel, bankid, tvunion, rebate, hbzl";
    std::string t;
    switch (which) {
    case 0:
        t = std::string("INSERT INTO postedhead (headtable, headrowid, ") + headCols + ") SELECT '" + head + "', rowid, " + headCols +
            " FROM " + head + " WHERE rowid=?1";
        break;
    case 1:
        t = std::string("INSERT INTO postedline (headtable, headrowid, linerowid, ") + lineCols + ") SELECT '" + head + "', ?1, rowid, " +
            lineCols + " FROM " + lines + " WHERE mainintno=?2 ORDER BY rowid";
        break;
    case 2:
        t = std::string("DELETE FROM postedline WHERE headtable='") + head + "' AND headrowid=?1 AND NOT EXISTS (SELECT 1 FROM " + lines +
            " WHERE rowid=postedline.linerowid)";
        break;
    case 3: t = std::string("SELECT headrowid AS rowid_, * FROM postedhead WHERE headtable='") + head + "' AND headrowid=?1 ORDER BY id LIMIT 1"; break;
    case 4: t = std::string("SELECT linerowid AS rowid_, * FROM postedline WHERE headtable='") + head + "' AND headrowid=?1 ORDER BY id"; break;
    case 5: t = std::string("DELETE FROM postedhead WHERE headtable='") + head + "' AND headrowid=?1"; break;
    default: t = std::string("DELETE FROM postedline WHERE headtable='") + head + "' AND headrowid=?1"; break;
    }
    return made.emplace(id, t).first->second;
}
inline void recordPost(sqlite3* db, const char* head, const char* lines, qint64 headRow, const QByteArray& key) {
    Stmt(db, recordText(head, lines, 0).c_str()).id(1, headRow).done();
    Stmt(db, recordText(head, lines, 1).c_str()).id(1, headRow).text(2, key).done();
}
// After the post's purge: the lines it deleted leave the record (only when it deleted some).
inline void forgetPurged(sqlite3* db, const char* head, const char* lines, qint64 headRow) {
    if (sqlite3_changes(db) > 0) Stmt(db, recordText(head, lines, 2).c_str()).id(1, headRow).done();
}

// The material stock movement in bare SQLite, d = +1 into stock and -1 out of it: the
// material found by its intno, its pieces per jin re-averaged by weight, its quantity and
// weight written, and the counters of receipts (`in`) or of issues moved by counterChange.
struct BareMaterialMove {
    Stmt mat, upd;
    BareMaterialMove(sqlite3* db, bool in)
        : mat(db, "SELECT rowid, quantity, weight, quantityp FROM material WHERE intno=?1 ORDER BY rowid LIMIT 1"),
          upd(db, in ? "UPDATE material SET quantity=?1, weight=?2, quantityp=?3, quantity_in=quantity_in+?4, "
                       "quantityn_in=quantityn_in+?4 WHERE rowid=?5"
                     : "UPDATE material SET quantity=?1, weight=?2, quantityp=?3, quantity_out=quantity_out+?4, "
                       "quantityn_out=quantityn_out+?4 WHERE rowid=?5") {}
    void move(const QByteArray& spintno, int d, double counterChange, double ss, double sl_s, double sl) {
        mat.text(1, spintno);
        if (!mat.step()) {
            mat.reset();
            return;
        }
        const qint64 row = sqlite3_column_int64(mat.s, 0);
        const double q = sqlite3_column_double(mat.s, 1), w = sqlite3_column_double(mat.s, 2), qp = sqlite3_column_double(mat.s, 3);
        mat.reset();
        const double nw = w + d * ss;
        const double nqp = nw != 0 ? (qp * w + d * ss * sl_s) / nw : qp;
        const double nq = q + d * sl;
        upd.num(1, nq).num(2, nqp != 0 ? nq / nqp : w).num(3, nqp).num(4, counterChange).id(5, row).done();
    }
};

// Material into stock as a receipt posts it (the receipt counters up by the quantity).
struct BareStockIn : BareMaterialMove {
    explicit BareStockIn(sqlite3* db) : BareMaterialMove(db, true) {}
    void move(const QByteArray& spintno, double ss, double sl_s, double sl) { BareMaterialMove::move(spintno, 1, sl, ss, sl_s, sl); }
};

// Runs statements without a result on a bare handle (one statement prepared once, as the
// kept statements are); throws on failure.
inline void exec(sqlite3* db, const char* sql) {
    if (!strchr(sql, ';')) {
        Stmt(db, sql).done();
        return;
    }
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string m = err ? err : "";
        sqlite3_free(err);
        throw std::runtime_error(m);
    }
}

// A text column of the current row as bytes.
inline QByteArray textAt(sqlite3_stmt* s, int column) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
}

// What a post of the production floor reads before its questions and again inside its
// transaction: the header, the operator's rights, the lines, the department B01 and the
// warehouse right (table names and the warehouse are the caller's constants).
inline void floorChecks(sqlite3* db, const char* header, const char* lines, const QByteArray& key, const char* warehouse) {
    auto sql = [](const QString& s) { return s.toUtf8(); };
    const QByteArray h = sql(QStringLiteral("SELECT rowid, * FROM %1 WHERE intno=?1 ORDER BY rowid LIMIT 1").arg(QLatin1String(header)));
    const QByteArray l = sql(QStringLiteral("SELECT rowid, * FROM %1 WHERE mainintno=?1 ORDER BY rowid").arg(QLatin1String(lines)));
    const QByteArray w = sql(QStringLiteral("SELECT szbj FROM configs WHERE bh='652' and trim(name)='%1' ORDER BY rowid LIMIT 1")
                                 .arg(QString::fromUtf8(warehouse)));
    Stmt hdr(db, h.constData());
    hdr.text(1, key).done();
    Stmt opcrl(db, "SELECT permit7, permit8, rh FROM opcrl WHERE bh='652'");
    opcrl.done();
    Stmt ls(db, l.constData());
    ls.text(1, key).done();
    Stmt branch(db, "SELECT rowid, id, name, persondeal, tel FROM branch WHERE id='B01' ORDER BY rowid");
    branch.done();
    Stmt wh(db, w.constData());
    wh.done();
}

// How a floor post starts in bare SQLite: its checks, the write transaction, the checks again
// inside it; answers the header's row.
inline qint64 beginFloorPost(sqlite3* db, const char* header, const char* lines, const QByteArray& key, const char* warehouse) {
    floorChecks(db, header, lines, key, warehouse);
    exec(db, "BEGIN IMMEDIATE");
    floorChecks(db, header, lines, key, warehouse);
    const QByteArray sql = QStringLiteral("SELECT rowid FROM %1 WHERE intno=?1 ORDER BY rowid LIMIT 1").arg(QLatin1String(header)).toUtf8();
    Stmt hdr(db, sql.constData());
    hdr.text(1, key).step();
    const qint64 row = sqlite3_column_int64(hdr.s, 0);
    hdr.reset();
    return row;
}

// A file of a case: the data layer's connection to it and a bare handle on the same file with
// the data layer's settings (rollback journal, full sync, the busy timeout).
struct BenchFile {
    QTemporaryDir dir;
    kit::db::Connection con;
    sqlite3* bare = nullptr;
    BenchFile() = default;
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;
    ~BenchFile() {
        if (con.handle()) dropStatements(con.handle());
        if (!bare) return;
        dropStatements(bare);
        sqlite3_close(bare);
    }
    // Opens the bare handle once the file is made.
    void openBare() {
        sqlite3_open_v2(con.path().toUtf8().constData(), &bare, SQLITE_OPEN_READWRITE, nullptr);
        exec(bare, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA busy_timeout=10000");
    }
};

// A new file of the program's tables that `fill` fills in one transaction, analysed, with its
// bare handle open.
inline std::unique_ptr<BenchFile> madeFile(const std::function<void(kit::db::Connection&)>& fill) {
    auto f = std::make_unique<BenchFile>();
    f->con.open(QDir(f->dir.path()).filePath("zqdb.mdb"));
    app::createDatabase(f->con, QDate(2026, 12, 14));
    kit::db::Transaction t(f->con);
    fill(f->con);
    t.commit();
    f->con.execRaw("ANALYZE");
    f->openBare();
    return f;
}

// ---------------------------------------------------------------- the work and rows of both sides

// What the engine did on a handle: the statements run (each counted when it ends or is reset),
// the virtual machine's steps, the rows the statements gave and the write transactions committed.
struct Work {
    long statements = 0, steps = 0, rows = 0, commits = 0;
};

// Counts the engine's work on a handle while it lives. With FAB_BENCH_TRACE set, every
// statement is written to stderr with its steps and rows.
class Counting {
public:
    explicit Counting(sqlite3* db) : db_(db), log_(qEnvironmentVariableIsSet("FAB_BENCH_TRACE")) {
        // Steps of earlier runs of the handle's prepared statements are not this count's.
        for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
            sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1);
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE | SQLITE_TRACE_ROW, &Counting::traced, this);
        sqlite3_commit_hook(db, &Counting::committed, this);
    }
    ~Counting() {
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
        sqlite3_commit_hook(db_, nullptr, nullptr);
    }
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;
    const Work& work() const { return work_; }

private:
    static int traced(unsigned type, void* self, void* p, void*) {
        auto* c = static_cast<Counting*>(self);
        auto* st = static_cast<sqlite3_stmt*>(p);
        if (type == SQLITE_TRACE_ROW) {
            ++c->work_.rows;
            ++c->rowsOf_[st];
            return 0;
        }
        const int steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
        ++c->work_.statements;
        c->work_.steps += steps;
        if (c->log_) fprintf(stderr, "  [%d steps, %ld rows] %s\n", steps, c->rowsOf_[st], sqlite3_sql(st));
        c->rowsOf_.erase(st);
        return 0;
    }
    static int committed(void* self) {
        ++static_cast<Counting*>(self)->work_.commits;
        if (static_cast<Counting*>(self)->log_) fprintf(stderr, "  [commit]\n");
        return 0;
    }
    sqlite3* db_;
    bool log_;
    Work work_;
    std::map<sqlite3_stmt*, long> rowsOf_;
};

// Runs f with the engine's work on the handle counted.
template <class F>
Work workOf(sqlite3* db, F&& f) {
    Counting c(db);
    f();
    return c.work();
}

// The work of both sides as counters of the case: statements, steps and commits.
inline void reportWork(benchmark::State& state, const Work& kit, const Work& bare) {
    state.counters["kit_stmts"] = double(kit.statements);
    state.counters["bare_stmts"] = double(bare.statements);
    state.counters["kit_steps"] = double(kit.steps);
    state.counters["bare_steps"] = double(bare.steps);
    state.counters["kit_commits"] = double(kit.commits);
    state.counters["bare_commits"] = double(bare.commits);
}

// Whether a check of the run found the sides leaving different rows (main's exit status).
inline bool& checkFailed() {
    static bool failed = false;
    return failed;
}

// A failed check: said on stderr and as the case's error, so the case gives no figures, and
// the program ends with a failure.
inline void failCheck(benchmark::State& state, const std::string& what) {
    fprintf(stderr, "BENCH CHECK FAILED: %s\n", what.c_str());
    checkFailed() = true;
    state.SkipWithError(what.c_str());
}

// The first difference of the current rows of two statements, empty when they hold the same:
// numbers compared as numbers (an integer and a real of one value are the same; a sum made in
// another order may differ in its last bits, 1e-9 relative), texts by their bytes, NULL only
// with NULL.
inline std::string cellDifference(sqlite3_stmt* a, sqlite3_stmt* b) {
    const int n = sqlite3_column_count(a);
    if (n != sqlite3_column_count(b)) return "column counts " + std::to_string(n) + " and " + std::to_string(sqlite3_column_count(b));
    for (int c = 0; c < n; ++c) {
        const int ta = sqlite3_column_type(a, c), tb = sqlite3_column_type(b, c);
        auto numeric = [](int t) { return t == SQLITE_INTEGER || t == SQLITE_FLOAT; };
        auto show = [](sqlite3_stmt* s, int c) {
            const unsigned char* t = sqlite3_column_text(s, c);
            return sqlite3_column_type(s, c) == SQLITE_NULL ? std::string("NULL") : std::string(reinterpret_cast<const char*>(t));
        };
        bool same;
        if (numeric(ta) && numeric(tb)) {
            const double x = sqlite3_column_double(a, c), y = sqlite3_column_double(b, c);
            same = x == y || std::abs(x - y) <= 1e-9 * std::max(std::abs(x), std::abs(y));
        } else if (ta != tb) {
            same = false;
        } else if (ta == SQLITE_NULL) {
            same = true;
        } else {
            const void* x = ta == SQLITE_BLOB ? sqlite3_column_blob(a, c) : static_cast<const void*>(sqlite3_column_text(a, c));
            const void* y = tb == SQLITE_BLOB ? sqlite3_column_blob(b, c) : static_cast<const void*>(sqlite3_column_text(b, c));
            same = sqlite3_column_bytes(a, c) == sqlite3_column_bytes(b, c) && memcmp(x, y, size_t(sqlite3_column_bytes(a, c))) == 0;
        }
        if (!same) return std::string("column ") + sqlite3_column_name(a, c) + ": " + show(a, c) + " against " + show(b, c);
    }
    return {};
}

// The first difference of the rows two statements give (the program's on its handle, the bare
// side's on its own), with the number of rows compared; empty when they give the same rows.
inline std::string rowsDifference(sqlite3* kitDb, const QByteArray& kitSql, sqlite3* bareDb, const QByteArray& bareSql,
                                  long* compared = nullptr) {
    Stmt a(kitDb, kitSql.constData()), b(bareDb, bareSql.constData());
    long row = 0;
    for (;; ++row) {
        const bool ra = a.step(), rb = b.step();
        if (!ra && !rb) break;
        if (ra != rb) return "row " + std::to_string(row + 1) + (ra ? " only in the program's rows" : " only in the bare rows");
        const std::string d = cellDifference(a.s, b.s);
        if (!d.empty()) return "row " + std::to_string(row + 1) + ", " + d;
    }
    if (compared) *compared = row;
    return {};
}

// Checks that both sides leave the same rows; a difference fails the case. Answers the rows
// compared.
inline long sameRows(benchmark::State& state, const char* what, sqlite3* kitDb, const QByteArray& kitSql, sqlite3* bareDb,
                     const QByteArray& bareSql) {
    long n = 0;
    const std::string d = rowsDifference(kitDb, kitSql, bareDb, bareSql, &n);
    if (!d.empty()) failCheck(state, std::string(what) + ": " + d);
    return n;
}

// The same for rows the sides collected as texts (what a list shows).
inline void sameTexts(benchmark::State& state, const char* what, const std::vector<std::string>& kit,
                      const std::vector<std::string>& bare) {
    for (size_t i = 0; i < std::max(kit.size(), bare.size()); ++i) {
        const std::string a = i < kit.size() ? kit[i] : "(none)", b = i < bare.size() ? bare[i] : "(none)";
        if (a != b) {
            failCheck(state, std::string(what) + ": text " + std::to_string(i + 1) + " \"" + a + "\" against \"" + b + "\"");
            return;
        }
    }
}

// The statements that read the rows of every table of a file whose rows a check compares: the
// program's tables and the search indexes' own tables (their virtual tables are read through
// those), the engine's autoincrement counters, not the statistics of ANALYZE; rows with their
// rowid in its order, a table without rowid in the order of its key.
inline QStringList fileTables(sqlite3* db) {
    QStringList reads;
    Stmt q(db, "SELECT name, sql LIKE '%WITHOUT ROWID%' OR name='sqlite_sequence' FROM main.sqlite_master WHERE type='table' "
               "AND (name NOT LIKE 'sqlite_%' OR name='sqlite_sequence') AND sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY name");
    while (q.step())
        reads << (q.int64(1) ? QStringLiteral("SELECT * FROM main.\"%1\"")
                             : QStringLiteral("SELECT rowid AS rowid_, * FROM main.\"%1\" ORDER BY rowid"))
                     .arg(QString::fromUtf8(q.txt(0)));
    return reads;
}

// The first difference between the rows of every table of two files, empty when they hold
// the same rows.
inline std::string fileDifference(sqlite3* a, sqlite3* b) {
    const QStringList ta = fileTables(a), tb = fileTables(b);
    if (ta != tb) return "the files' tables differ";
    for (const QString& t : ta) {
        const std::string d = rowsDifference(a, t.toUtf8(), b, t.toUtf8());
        if (!d.empty()) return t.toStdString() + ": " + d;
    }
    return {};
}

// A copy of a case's file beside it with a bare handle of its own and the data layer's
// settings: a post check runs the program's post on the case's file and the bare post on the
// copy, then compares every table of the two.
struct Twin {
    QString path;
    sqlite3* db = nullptr;
    explicit Twin(BenchFile& f) : path(f.con.path() + QStringLiteral(".twin")) {
        QFile::remove(path);
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot make the copy of the case's file");
        sqlite3_backup* copy = sqlite3_backup_init(db, "main", f.bare, "main");
        if (!copy) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_backup_step(copy, -1);
        if (sqlite3_backup_finish(copy) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
        exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA busy_timeout=10000");
    }
    ~Twin() {
        dropStatements(db);
        sqlite3_close(db);
        QFile::remove(path);
    }
    Twin(const Twin&) = delete;
    Twin& operator=(const Twin&) = delete;
};

// Checks a post case: one document made on the case's file, the file copied, the program's
// post on the file and `bare(db, key)` on the copy, every table of the two compared; a
// difference fails the case. Also counts each side's work on a document of its own.
template <class Prepare, class Kit, class BareOn>
void checkPost(benchmark::State& state, BenchFile& f, Prepare&& prepare, Kit&& kit, BareOn&& bare) {
    const QString key = prepare();
    {
        Twin twin(f);
        kit(key);
        bare(twin.db, key);
        const std::string d = fileDifference(f.bare, twin.db);
        if (!d.empty()) {
            failCheck(state, "the posts leave different rows: " + d);
            return;
        }
    }
    const QString a = prepare();
    const Work k = workOf(f.con.handle(), [&] { kit(a); });
    const QString b = prepare();
    const Work w = workOf(f.bare, [&] { bare(f.bare, b); });
    reportWork(state, k, w);
}

// The customer C01 (balance 1000), the cash account 101 with money in it and the counter of
// the documents posted, as the sales benchmarks find them.
inline void customerAndCash(kit::db::Connection& con, const char* counterRow) {
    con.execRaw("INSERT INTO customer (intno, id, name, balance, hbzl) VALUES ('0000000001', 'C01', '王记玩具', 1000, 'RMB')");
    con.execRaw("UPDATE bank SET balance=100000 WHERE id='101'");
    con.exec("UPDATE nextno SET intno='2612000001' WHERE tablename=:p1", {{"p1", QString::fromLatin1(counterRow)}});
}

// The header boxes of a document of that customer, collected into that account.
inline documents::HeaderInput customerBoxes() {
    documents::HeaderInput in;
    in.partnerCode = QStringLiteral("C01");
    in.partnerName = QString::fromUtf8("王记玩具");
    in.date = QDate(2026, 12, 14);
    in.account = QStringLiteral("101");
    return in;
}

// Reads every column of the current row as its stored type gives it.
inline long readAll(sqlite3_stmt* st) {
    long sink = 0;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: sink += long(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: sink += long(sqlite3_column_double(st, c)); break;
        case SQLITE_NULL: break;
        default: {
            const unsigned char* t = sqlite3_column_text(st, c);
            sink += sqlite3_column_bytes(st, c) + (t ? t[0] : 0);
        }
        }
    }
    return sink;
}

// Wall time, and the CPU time this thread spent in the program itself (not in the kernel,
// where both sides write and flush the same journal), in microseconds.
inline double wallUs() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
inline double cpuUs() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_utime.tv_sec * 1e6 + double(u.ru_utime.tv_usec);
}

// Resident memory of the process (kB): now, and the highest since the last resetPeak().
inline long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& l : lines)
        if (l.startsWith(key)) return l.mid(qsizetype(strlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}
inline long rssKb() { return statusKb("VmRSS:"); }
inline long peakKb() { return statusKb("VmHWM:"); }
inline void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Runs f and gives the peak resident memory above what the process held before it, MB.
template <class F>
double peakAboveBaselineMb(F&& f) {
    resetPeak();
    const long base = rssKb();
    f();
    return (peakKb() - base) / 1024.0;
}

// Steps a statement through every row, reading every column.
inline long stepAll(sqlite3* db, const char* sql) {
    Bare st(db, sql);
    long sink = 0;
    while (st.step()) sink += readAll(*st);
    return sink;
}

// The middle value (the machine is shared: spikes of other work fall outside it).
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The mean value: for the CPU clock, whose user time the kernel splits off the thread's run
// time by ticks, so that one short iteration may read 0 and the next a whole tick.
inline double mean(const std::vector<double>& v) {
    if (v.empty()) return 0;
    double sum = 0;
    for (double x : v) sum += x;
    return sum / double(v.size());
}

// Runs the layer's side and the bare side of a case one after the other in every iteration,
// each timed by the clock, and reports the median time of each (the mean for the CPU clock;
// divided by scale: 1000 gives ms from us) and their ratio.
template <class Kit, class BareSide>
void alternate(benchmark::State& state, Kit&& kit, BareSide&& bare, double (*clock)() = wallUs, const char* unit = "us",
               double scale = 1) {
    std::vector<double> k, b;
    for (auto _ : state) {
        const double t0 = clock();
        kit();
        const double t1 = clock();
        bare();
        const double t2 = clock();
        k.push_back(t1 - t0);
        b.push_back(t2 - t1);
    }
    const bool cpu = clock == cpuUs;
    const double km = cpu ? mean(k) : median(k), bm = cpu ? mean(b) : median(b);
    state.counters[std::string("kit_") + unit] = km / scale;
    state.counters[std::string("bare_") + unit] = bm / scale;
    state.counters["ratio"] = bm > 0 ? km / bm : 0;
}

// Runs the service's side and the bare side once each per iteration, each on a document that
// `prepare` made before its clocks start, and reports the medians of the wall time (ms, the
// disk is shared), the means of the program's own CPU time and their ratios.
template <class Prepare, class Kit, class BareSide>
void alternateOn(benchmark::State& state, Prepare&& prepare, Kit&& kit, BareSide&& bare) {
    std::vector<double> k, b, kc, bc;
    for (auto _ : state) {
        const QString a = prepare();
        double t0 = wallUs(), c0 = cpuUs();
        kit(a);
        k.push_back(wallUs() - t0);
        kc.push_back(cpuUs() - c0);
        const QString c = prepare();
        t0 = wallUs();
        c0 = cpuUs();
        bare(c);
        b.push_back(wallUs() - t0);
        bc.push_back(cpuUs() - c0);
    }
    const double km = median(k), bm = median(b), kcm = mean(kc), bcm = mean(bc);
    state.counters["kit_ms"] = km / 1000;
    state.counters["bare_ms"] = bm / 1000;
    state.counters["ratio"] = bm > 0 ? km / bm : 0;
    state.counters["kit_cpu_ms"] = kcm / 1000;
    state.counters["bare_cpu_ms"] = bcm / 1000;
    state.counters["cpu_ratio"] = bcm > 0 ? kcm / bcm : 0;
}

// The administrator as the benchmarks post.
inline documents::Operator adminOperator() { return {"652", "管理员", "A", "652"}; }

// A new document of the family as the entry form makes it, its empty lines replaced by `count`
// lines: `insert` is an INSERT ... SELECT over n(i) (1 to :p1), with :p2 the last line number of
// the table and :p3 the document's number.
inline QString newDocument(kit::db::Connection& con, const documents::Family& family, const QString& insert, int count) {
    documents::DocumentService s(con, family, adminOperator());
    const QString key = s.create(QDate(2026, 12, 14));
    kit::db::Transaction t(con);
    con.exec(QStringLiteral("DELETE FROM %1 WHERE mainintno=:k AND spmc=''").arg(family.lineTable), {{QStringLiteral("k"), key}});
    const qint64 last = con.scalar(QStringLiteral("SELECT max(intno) FROM %1").arg(family.lineTable)).toLongLong();
    con.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) ") + insert,
             {{QStringLiteral("p1"), count}, {QStringLiteral("p2"), last}, {QStringLiteral("p3"), key}});
    t.commit();
    return key;
}

// A money figure as a list shows it: two decimals and thousands separators ("1,234.50").
inline std::string money(double v) {
    char digits[64];
    snprintf(digits, sizeof digits, "%.2f", v);
    std::string s(digits);
    const size_t dot = s.find('.');
    const size_t start = s[0] == '-' ? 1 : 0;
    for (size_t at = dot; at > start + 3; at -= 3) s.insert(at - 3, 1, ',');
    return s;
}

// A document list as the menu opens it over a header table: its statement, the rows of the
// dataset's first chunk read, and on the first screen (`screen` rows) the text of every column
// the list shows (`texts`, then the money `figures`) and the `flags` that colour the rows; bare:
// the same statement over the same chunk, every column of its rows read, the same texts and
// flags of the first screen. The texts both sides give are compared.
inline void listFirstScreen(benchmark::State& state, BenchFile& f, const QString& table, const QStringList& texts,
                            const QStringList& figures, const QStringList& flags = {QStringLiteral("pass"), QStringLiteral("cancel")},
                            int screen = 30, const char* dataset = "AQoutlist") {
    const QStringList shown = texts + figures;
    Stmt q(f.bare, QStringLiteral("SELECT rowid, * FROM %1 LIMIT ?1 OFFSET ?2").arg(table).toUtf8().constData());
    std::vector<int> at;
    for (const QString& name : shown + flags)
        for (int c = 0; c < sqlite3_column_count(q.s); ++c)
            if (name == QLatin1String(sqlite3_column_name(q.s, c))) at.push_back(c);
    if (at.size() != size_t(shown.size() + flags.size())) throw std::runtime_error("a list column is not in the table");
    const int chunk = kit::db::Dataset::chunkSize();
    const int nTexts = int(texts.size()), nShown = int(shown.size()), nAll = int(at.size());
    // Each side, with the texts it gives collected into `out` for the check.
    auto kit = [&](std::vector<std::string>* out) {
        kit::db::Dataset ds(f.con, dataset);
        ds.setSql(QStringLiteral("SELECT * from ") + table);
        ds.open();
        // The money columns in the delivered amount format, as the data module shows them.
        for (const QString& c : figures) ds.fieldByName(c).setDisplayFormat(QStringLiteral("0,.00"));
        for (int i = 0; i < screen && !ds.eof(); ++i) {
            for (const QString& c : shown) {
                const QString t = ds.fieldByName(c).displayText();
                benchmark::DoNotOptimize(t);
                if (out) out->push_back(t.toStdString());
            }
            for (const QString& c : flags) {
                const bool b = ds.fieldByName(c).asBoolean();
                benchmark::DoNotOptimize(b);
                if (out) out->push_back(b ? "1" : "0");
            }
            ds.next();
        }
    };
    auto bare = [&](std::vector<std::string>* out) {
        long sink = 0;
        std::vector<std::string> got;
        q.id(1, chunk).id(2, 0);
        for (int i = 0; q.step(); ++i) {
            sink += readAll(q.s);
            if (i >= screen) continue;
            for (int c = 0; c < nTexts; ++c) got.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q.s, at[c])));
            for (int c = nTexts; c < nShown; ++c) got.push_back(money(sqlite3_column_double(q.s, at[c])));
            for (int c = nShown; c < nAll; ++c) {
                const int v = sqlite3_column_int(q.s, at[c]);
                sink += v;
                if (out) got.push_back(v ? "1" : "0");
            }
        }
        q.reset();
        benchmark::DoNotOptimize(sink);
        benchmark::DoNotOptimize(got);
        if (out) *out = std::move(got);
    };
    alternate(state, [&] { kit(nullptr); }, [&] { bare(nullptr); });
    std::vector<std::string> a, b;
    kit(&a);
    bare(&b);
    sameTexts(state, "the lists show different texts", a, b);
    reportWork(state, workOf(f.con.handle(), [&] { kit(nullptr); }), workOf(f.bare, [&] { bare(nullptr); }));
}

// The file of a case of one size: a new database made by fill(con) in one transaction on first
// use (then analysed, the bare handle opened on it), kept in `files` for the next runs.
template <class Fill>
BenchFile& caseFile(std::map<int, std::unique_ptr<BenchFile>>& files, int size, Fill&& fill) {
    auto& f = files[size];
    if (!f) f = madeFile(fill);
    return *f;
}

// A post case: the program's post (its questions answered, then the post) and the bare one
// (`bare(db, key)`) in turn, each on a document of its own that `prepare` made untimed; then
// the check that both leave the same rows (checkPost) and the work of each counted.
template <class Prepare, class BarePost>
void postCase(benchmark::State& state, BenchFile& f, const documents::Family& family, const documents::HeaderInput& in,
              Prepare&& prepare, BarePost&& bare) {
    documents::DocumentService s(f.con, family, adminOperator());
    auto kit = [&](const QString& key) {
        s.checkPost(key, in);
        s.post(key, in);
    };
    alternateOn(state, prepare, kit, [&](const QString& key) { bare(f.bare, key.toUtf8()); });
    checkPost(state, f, prepare, kit, [&](sqlite3* db, const QString& key) { bare(db, key.toUtf8()); });
}

// What a post over formulas finds in its file: `parts` semi-finished parts (半成品仓) with
// `formulaRows` formula rows each among `components` components (五金仓); the holder's row of
// every component in `held` (its issues, of type `type`, came first); and `rows` posted lines
// of other documents of type `lineType` in `lineTable`, rows of other holders (named `others` and a number) in
// `held` and recorded moves of those lines.
struct FormulaCase {
    int parts, components, formulaRows;
    QString held, holder, holderName, type, lineTable, lineType, others;
};
inline void fillFormulaCase(kit::db::Connection& con, const FormulaCase& c, int rows) {
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) ");
    con.exec(n + QStringLiteral("INSERT INTO material (intno, id, name, unit, storename, quantity, weight, quantityp) "
                                "SELECT printf('%010d', i), 'M' || i, '材料' || i, '个', CASE WHEN i <= :p2 THEN '半成品仓' ELSE '五金仓' END, "
                                "100000, 1000, 100 FROM n"),
             {{QStringLiteral("p1"), c.parts + c.components}, {QStringLiteral("p2"), c.parts}});
    con.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < :p1 - 1) "
                            "INSERT INTO mdirections (intno, productid, materialid, id, materialname, unit, quantity, quantityp) "
                            "SELECT printf('%010d', i + 1), printf('%010d', i / :p2 + 1), printf('%010d', :p3 + (i * 37) % :p4 + 1), "
                            "'M' || (:p3 + (i * 37) % :p4 + 1), '材料', '个', (i % 5) * 0.5 + 0.5, 100 FROM n"),
             {{QStringLiteral("p1"), c.parts * c.formulaRows}, {QStringLiteral("p2"), c.formulaRows}, {QStringLiteral("p3"), c.parts},
              {QStringLiteral("p4"), c.components}});
    con.exec(n + QStringLiteral("INSERT INTO ") + c.held +
                         QStringLiteral(" (intno, customerintno, customername, spintno, sphh, spmc, unit, sl, ss, billtype, djh) "
                                        "SELECT printf('%010d', i), :p3, :p4, printf('%010d', :p2 + i), 'M' || (:p2 + i), '材料', '个', "
                                        "100000, 1000, :p5, '比较' FROM n"),
             {{QStringLiteral("p1"), c.components}, {QStringLiteral("p2"), c.parts}, {QStringLiteral("p3"), c.holder},
              {QStringLiteral("p4"), c.holderName}, {QStringLiteral("p5"), c.type}});
    con.exec(n + QStringLiteral("INSERT INTO ") + c.held +
                         QStringLiteral(" (intno, customerintno, spintno, sl, billtype) "
                                        "SELECT printf('%010d', :p2 + i), :p3 || (i % 500), printf('%010d', i % 3000 + 1), i % 70, :p4 FROM n"),
             {{QStringLiteral("p1"), rows}, {QStringLiteral("p2"), c.components}, {QStringLiteral("p3"), c.others}, {QStringLiteral("p4"), c.type}});
    con.exec(n + QStringLiteral("INSERT INTO ") + c.lineTable +
                         QStringLiteral(" (intno, mainintno, spintno, sphh, spmc, sl, billtype, pass, customerintno) "
                                        "SELECT printf('%010d', i), printf('25%08d', i / 20), printf('%010d', 1 + i % 100), "
                                        "'M' || (1 + i % 100), '材料', i % 50, :p3, 1, :p2 || (i % 500) FROM n"),
             {{QStringLiteral("p1"), rows}, {QStringLiteral("p2"), c.others}, {QStringLiteral("p3"), c.lineType}});
    con.exec(n + QStringLiteral("INSERT INTO linemove (linetable, lineno, target, targetkey, field, delta) "
                                "SELECT :p2, printf('%010d', i / 40 + 1), :p3, printf('%010d', i % 3000 + 1), "
                                "CASE i % 2 WHEN 0 THEN 'sl_j' ELSE 'js' END, 1.5 FROM n"),
             {{QStringLiteral("p1"), rows}, {QStringLiteral("p2"), c.lineTable}, {QStringLiteral("p3"), c.held}});
}

// The consumption of a formula's components in bare SQLite, as the floor's and outsourcing's
// posts make it: per formula row of the line's item (in `formulaTable`), the holder's oldest row
// of the component in `table` found, its consumed quantity and weight raised and the changes
// that are not 0 recorded against the posted line of `lineTable`. The weight is the formula
// quantity times the line's weight, or with `perJin` the consumed quantity over the formula
// row's pieces per jin (none where that is 0). Names come from the caller's constants.
struct BareConsumption {
    Stmt formula, held, upd, record, recordQuantity;
    bool perJin;
    BareConsumption(sqlite3* db, const char* table, const char* holder, const char* lineTable, const char* formulaTable = "mdirections",
                    bool perJin = false)
        : formula(db, QStringLiteral("SELECT materialid, id, materialname, unit, quantity, quantityp FROM %1 WHERE productid=?1 ORDER BY rowid")
                          .arg(QLatin1String(formulaTable)).toUtf8().constData()),
          held(db, QStringLiteral("SELECT rowid, intno FROM %1 WHERE customerintno='%2' AND spintno=?1 ORDER BY rowid LIMIT 1")
                       .arg(QLatin1String(table), QLatin1String(holder)).toUtf8().constData()),
          upd(db, QStringLiteral("UPDATE %1 SET sl_j=sl_j+?1, js=js+?2 WHERE rowid=?3").arg(QLatin1String(table)).toUtf8().constData()),
          record(db, QStringLiteral("INSERT INTO linemove (linetable, lineno, target, targetkey, field, delta) "
                                    "VALUES ('%1', ?1, '%2', ?2, 'sl_j', ?3), ('%1', ?1, '%2', ?2, 'js', ?4)")
                         .arg(QLatin1String(lineTable), QLatin1String(table)).toUtf8().constData()),
          recordQuantity(db, QStringLiteral("INSERT INTO linemove (linetable, lineno, target, targetkey, field, delta) "
                                            "VALUES ('%1', ?1, '%2', ?2, 'sl_j', ?3)")
                                 .arg(QLatin1String(lineTable), QLatin1String(table)).toUtf8().constData()),
          perJin(perJin) {}
    void consume(const QByteArray& lineNo, const QByteArray& item, double sl, double ss) {
        formula.text(1, item);
        QVector<std::tuple<QByteArray, double, double>> rows;
        while (formula.step())
            rows.append({QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(formula.s, 0))), sqlite3_column_double(formula.s, 4),
                         sqlite3_column_double(formula.s, 5)});
        formula.reset();
        for (const auto& [component, q, qp] : rows) {
            held.text(1, component);
            if (!held.step()) {
                held.reset();
                continue;
            }
            const qint64 row = sqlite3_column_int64(held.s, 0);
            const QByteArray key(reinterpret_cast<const char*>(sqlite3_column_text(held.s, 1)));
            held.reset();
            const double consumed = q * sl, weight = perJin ? (qp != 0 ? consumed / qp : 0) : q * ss;
            upd.num(1, consumed).num(2, weight).id(3, row).done();
            if (weight != 0)
                record.text(1, lineNo).text(2, key).num(3, consumed).num(4, weight).done();
            else
                recordQuantity.text(1, lineNo).text(2, key).num(3, consumed).done();
        }
    }
};

// The columns of a ledger row, as the ledger fills them in custtotal1.
inline const char* const kRowColumns = "billdate, billtype, billname, djh, sphh, spmc, unit, sl, ss, sl_s, sl_j, js, dj_n, amount, deduck, "
                                       "pay, rest, remark, customername, bankid";

// The scratch tables of summaries and ledgers on the bare handle: TEMP copies of the file's
// totallist, custtotal and custtotal1, made as the program makes them on its connection.
inline void bareScratch(sqlite3* db) {
    Stmt ddl(db, "SELECT sql FROM main.sqlite_master WHERE type='table' AND name=?1");
    for (const char* t : {"totallist", "custtotal", "custtotal1"}) {
        ddl.text(1, t);
        if (!ddl.step()) throw std::runtime_error("no scratch table");
        QByteArray sql = ddl.txt(0);
        ddl.reset();
        sql.replace("CREATE TABLE", "CREATE TEMP TABLE IF NOT EXISTS");
        exec(db, sql.constData());
    }
}

// The bare side of a ledger's refresh, its statements prepared once: the period saved in a
// transaction of its own, the partner's opening balance read (none without `openingSql`), the
// scratch copies of custtotal and custtotal1 emptied, custtotal1 filled (`fillSql`) and changed
// (`afterSql`, none without it) in one transaction, the shown rows read back with every column
// (what they hold, summed, so that nothing is optimised away).
struct BareLedger {
    Stmt begin, commit, period;
    std::unique_ptr<Stmt> opening;
    Stmt emptyTotals, emptyRows, fill;
    std::unique_ptr<Stmt> after;
    Stmt shown;
    BareLedger(sqlite3* db, const char* periodSql, const char* openingSql, const QByteArray& fillSql, const char* shownSql,
               const char* afterSql = nullptr)
        : begin((bareScratch(db), db), "BEGIN IMMEDIATE"), commit(db, "COMMIT"), period(db, periodSql),
          opening(openingSql ? std::make_unique<Stmt>(db, openingSql) : nullptr), emptyTotals(db, "DELETE FROM temp.custtotal"),
          emptyRows(db, "DELETE FROM temp.custtotal1"), fill(db, fillSql.constData()),
          after(afterSql ? std::make_unique<Stmt>(db, afterSql) : nullptr), shown(db, shownSql) {}
    long run() {
        begin.done();
        period.done();
        commit.done();
        if (opening) {
            opening->step();
            benchmark::DoNotOptimize(opening->dbl(0));
            opening->reset();
        }
        begin.done();
        emptyTotals.done();
        emptyRows.done();
        fill.done();
        if (after) after->done();
        commit.done();
        long sink = 0;
        while (shown.step()) sink += readAll(shown.s);
        shown.reset();
        return sink;
    }
};

// Checks a ledger case: the rows the program's ledger left in its scratch copy of custtotal1
// and the rows the bare side left in its own, every column; answers the rows compared.
inline long sameLedgerRows(benchmark::State& state, sqlite3* kitDb, sqlite3* bareDb) {
    return sameRows(state, "the ledgers leave different rows", kitDb, "SELECT * FROM temp.custtotal1 ORDER BY rowid", bareDb,
                    "SELECT * FROM temp.custtotal1 ORDER BY rowid");
}
inline long sameLedgerRows(benchmark::State& state, BenchFile& f) { return sameLedgerRows(state, f.con.handle(), f.bare); }

// The bare side of a summary's journal, its statements prepared once: the period saved in a
// transaction of its own, the scratch copy of totallist emptied and the period's totals written
// into it (`totalsSql`; each write in a transaction of its own, as the program writes outside
// one), the totals read back (`readSql`) and the first chunk of the period's lines read with
// every column (`linesSql`, its LIMIT ?1 and OFFSET ?2 bound as the dataset binds them).
struct BareJournal {
    Stmt begin, commit, period, empty, totals, read, lines;
    BareJournal(sqlite3* db, const char* periodSql, const QByteArray& totalsSql, const char* readSql, const QByteArray& linesSql)
        : begin((bareScratch(db), db), "BEGIN IMMEDIATE"), commit(db, "COMMIT"), period(db, periodSql),
          empty(db, "DELETE FROM temp.totallist"), totals(db, totalsSql.constData()), read(db, readSql), lines(db, linesSql.constData()) {}
    // Answers the lines read.
    int run() {
        begin.done();
        period.done();
        commit.done();
        begin.done();
        empty.done();
        commit.done();
        begin.done();
        totals.done();
        commit.done();
        long sink = 0;
        while (read.step()) sink += readAll(read.s);
        read.reset();
        int n = 0;
        lines.id(1, kit::db::Dataset::chunkSize()).id(2, 0);
        for (; lines.step(); ++n) sink += readAll(lines.s);
        lines.reset();
        benchmark::DoNotOptimize(sink);
        return n;
    }
};

// Checks a journal case: the totals both sides left in their scratch copies of totallist, and
// the lines each read.
inline void sameJournal(benchmark::State& state, sqlite3* kitDb, sqlite3* bareDb, int kitLines, int bareLines) {
    sameRows(state, "the journals leave different totals", kitDb, "SELECT * FROM temp.totallist ORDER BY rowid", bareDb,
             "SELECT * FROM temp.totallist ORDER BY rowid");
    if (kitLines != bareLines)
        failCheck(state, "the journals read " + std::to_string(kitLines) + " and " + std::to_string(bareLines) + " lines");
    state.counters["lines"] = kitLines;
}

// Held stock (the workshop WIP, a processor's stock) for the list case: `rows` rows of `table`,
// `holderRows` of them the holder's, the rest over 500 others named `others` and a number.
inline void fillHeldStock(kit::db::Connection& con, const QString& table, const QString& holder, const QString& others, int rows,
                          int holderRows) {
    // (No QString::arg here: printf's "%010d" would be taken for a place marker.)
    con.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) INSERT INTO ") + table +
                 QStringLiteral(" (intno, customerintno, customername, spintno, sphh, spmc, unit, sl, ss, sl_j, js, billtype, djh) "
                                "SELECT printf('%010d', i), CASE WHEN i % (:p1 / :p2) = 0 THEN :p3 ELSE :p4 || (i % 500) END, "
                                "'持有者', printf('%010d', i % 3000 + 1), 'M' || (i % 3000), '材料', '个', i % 90, i % 9, i % 40, "
                                "i % 4, '04', '比较' FROM n"),
             {{QStringLiteral("p1"), rows}, {QStringLiteral("p2"), holderRows}, {QStringLiteral("p3"), holder}, {QStringLiteral("p4"), others}});
}

// The held-stock list of one holder: its refresh (period saved, holder found, its balances,
// its rows without key) and its rows read as the grid reads them, against the same statements
// bare. `columns` are the grid's.
inline void heldStockList(benchmark::State& state, BenchFile& f, const production::HeldStock& kind, const QString& holder,
                          const QStringList& columns) {
    const documents::Period period{QDate(2026, 12, 1), QDate(2026, 12, 31)};
    // The statements with the table (%1), the holders' table (%2) and the holder (%3) put in.
    auto bare = [&](QString sql) {
        return sql.replace(QLatin1String("%1"), kind.table).replace(QLatin1String("%2"), kind.holderTable).replace(QLatin1String("%3"), holder).toUtf8();
    };
    Stmt date(f.bare, "UPDATE dateconfig SET ksdate='2026-12-01', jsdate='2026-12-31' WHERE rowid=(SELECT rowid FROM dateconfig LIMIT 1)");
    Stmt found(f.bare, bare(QStringLiteral("SELECT id, name, tel, remark FROM %2 WHERE id='%3' ORDER BY rowid")).constData());
    Stmt balances(f.bare, bare(QStringLiteral("UPDATE %1 SET dj_n=sl-sl_j, amount=ss-js WHERE trim(customerintno) COLLATE NOCASE='%3' "
                                              "AND (dj_n<>sl-sl_j OR amount<>ss-js)")).constData());
    Stmt unkeyed(f.bare, bare(QStringLiteral("SELECT rowid FROM %1 WHERE trim(customerintno) COLLATE NOCASE='%3' AND intno='' "
                                             "ORDER BY rowid")).constData());
    Stmt rows(f.bare, bare(QStringLiteral("select rowid as wiprowid, * from %1 where trim(customerintno) COLLATE NOCASE='%3' "
                                          "order by rowid")).constData());
    std::vector<int> shownColumns;
    for (int c = 0; c < sqlite3_column_count(rows.s); ++c)
        if (columns.contains(QString::fromUtf8(sqlite3_column_name(rows.s, c)))) shownColumns.push_back(c);
    int shown = 0;
    alternate(
        state,
        [&] {
            const auto l = production::WipList(f.con, adminOperator(), kind).refresh(holder, period);
            kit::db::Dataset ds(f.con, "AQoutdetail");
            ds.setSql(QString(l->sql).replace("select *", "select rowid as wiprowid, *"));
            for (auto it = l->params.begin(); it != l->params.end(); ++it) ds.setParam(it.key(), it.value());
            ds.open();
            shown = 0;
            for (; !ds.eof(); ds.next(), ++shown)
                for (const QString& c : columns) benchmark::DoNotOptimize(ds.fieldByName(c).displayText());
        },
        [&] {
            exec(f.bare, "BEGIN IMMEDIATE");
            date.done();
            found.done();
            balances.done();
            unkeyed.done();
            exec(f.bare, "COMMIT");
            // Every column read, the grid's columns as text.
            long sink = 0;
            while (rows.step()) {
                sink += readAll(rows.s);
                for (int c : shownColumns) sink += sqlite3_column_bytes(rows.s, c) + (sqlite3_column_text(rows.s, c) ? 1 : 0);
            }
            rows.reset();
            benchmark::DoNotOptimize(sink);
        },
        wallUs, "us");
    state.counters["rows"] = shown;
}

} // namespace fabbench
