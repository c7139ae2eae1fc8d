/*
 * Creates and upgrades the program's SQLite database file. createDatabase runs the bundled schema
 * and row scripts inside one transaction. It then seeds the document counters, the date range, the
 * administrator with every right and per-store rights, the catalogue of right-bearing menu items,
 * and the name-key columns. Each upgrade function checks the file for the columns, tables, indexes
 * or keys it would add, adds only what is missing, and returns true only when it changed
 * something. It then refreshes the connection's catalogue where columns or tables were added.
 * removeLeftoverWorkFiles sweeps the program's work and backup folders for leftover files.
 */
#include "app/Database.h"

#include "app/MenuCatalog.h"
#include "app/Passwords.h"
#include "app/Settings.h"
#include "kit/db/Schema.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/sys/Paths.h"
#include "kit/sys/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace app {

QString databasePath() { return kit::programPath(QStringLiteral("works/zqdb.mdb")); }

// QFileInfo::exists follows symlinks, so a dangling link reports false. The isSymLink test keeps
// such a path from being treated as a new database.
bool databaseIsNew(const QString& path) { return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink(); }

const QList<kit::db::RequiredTable>& systemTables() {
    static const QList<kit::db::RequiredTable> t = {
        {QStringLiteral("config"), {QStringLiteral("priceformat"), QStringLiteral("qtyformat"), QStringLiteral("amountformat"),
                                    QStringLiteral("dateformat"), QStringLiteral("dateseparator")}},
        {QStringLiteral("opcrl"), {QStringLiteral("bh"), QStringLiteral("xm"), QStringLiteral("pw"), QStringLiteral("rh")}},
        {QStringLiteral("nextno"), {QStringLiteral("tablename"), QStringLiteral("intno")}}};
    return t;
}

// Sweeps the program folder, works, bak, BAK0 to BAK6, and every subfolder named by four digits
// together with its works folder. Symlinked subfolders are skipped. The result is the sum of the
// counts that removeLeftovers reports.
int removeLeftoverWorkFiles() {
    const QDir root(kit::programDir());
    QStringList folders{root.path(), root.filePath(QStringLiteral("works")), root.filePath(QStringLiteral("bak"))};
    for (int day = 0; day < 7; ++day) folders << root.filePath(QStringLiteral("BAK%1").arg(day));
    // Matches only names of exactly four digits: "1234" matches, "12345" and "12a4" do not.
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (year.match(sub).hasMatch()) folders << root.filePath(sub) << root.filePath(sub + QStringLiteral("/works"));
    int n = 0;
    for (const QString& f : folders) n += kit::sys::removeLeftovers(f);
    return n;
}

// A ten-character start value: the two-digit year, the two-digit month, then 000001.
QString counterStart(const QDate& date) { return date.toString(QStringLiteral("yyMM")) + QStringLiteral("000001"); }

// Each of these tables gets one counter row in nextno when a database is created.
const QStringList& numberedTables() {
    static const QStringList t = {"dh_mlist", "in_mlist", "in_mbacklist", "out_mlist", "out_mbacklist", "in_blist", "bh_blist",
                                  "in_wlist", "out_wlist", "bh_wlist", "inlist", "inbacklist", "bhlist", "outlist", "outbacklist",
                                  "out_slist", "out_blist", "planlist", "boxlist", "boxinlist", "putlist", "tranlist"};
    return t;
}

void createDatabase(kit::db::Connection& con, const QDate& today) {
    // Registers the bundled resources, so the ":/db/..." scripts below can be read.
    kit::db::initResources();
    kit::db::Transaction tx(con);
    kit::db::runScript(con, QStringLiteral(":/db/schema.sql"));
    kit::db::runScript(con, QStringLiteral(":/db/rows.sql"));
    kit::db::createSearchIndexes(con, searchIndexes());
    // All counters start from the same value, derived from today's year and month.
    for (const QString& t : numberedTables())
        con.exec(QStringLiteral("INSERT INTO nextno (tablename, intno) VALUES (:p1, :p2)"),
                 {{QStringLiteral("p1"), t}, {QStringLiteral("p2"), counterStart(today)}});
    // The initial date range runs from the first day of today's month to today.
    con.exec(QStringLiteral("INSERT INTO dateconfig (ksdate, jsdate, bz) VALUES (:p1, :p2, 0)"),
             {{QStringLiteral("p1"), QDate(today.year(), today.month(), 1)}, {QStringLiteral("p2"), today}});
    QString admin = Settings::adminNo();
    QString perm;
    // perm becomes ", permit1" through ", permit8", and the values get ", 1" eight times. The
    // administrator therefore starts with role 'A', all eight permits set to 1, and an empty
    // password.
    for (int i = 1; i <= 8; ++i) perm += QStringLiteral(", permit%1").arg(i);
    con.exec(QStringLiteral("INSERT INTO opcrl (bh, xm, pw, rh%1) VALUES (:p1, :p2, :p3, 'A'%2)")
                 .arg(perm, QStringLiteral(", 1").repeated(8)),
             {{QStringLiteral("p1"), admin}, {QStringLiteral("p2"), QStringLiteral("管理员")}, {QStringLiteral("p3"), QString()}});
    // Copies every store row into configs for the administrator, with szbj 1.
    con.exec(QStringLiteral("INSERT INTO configs (bh, intno, name, szbj) SELECT :p1, intno, name, 1 FROM store"),
             {{QStringLiteral("p1"), admin}});
    // The catalogue lists the items that function rights can name (the "M" items).
    for (const MenuItemDef& m : mainMenuItems()) {
        // Skips separators and any item whose name does not start with 'M'. The caption loses its
        // '&' accelerator marks and outer spaces, so "&Stock " is stored as "Stock".
        if (m.separator || m.name[0] != 'M') continue;
        con.exec(QStringLiteral("INSERT INTO configm (intno, name, szbj) VALUES (:p1, :p2, 0)"),
                 {{QStringLiteral("p1"), QString::fromUtf8(m.name)},
                  {QStringLiteral("p2"), QString::fromUtf8(m.caption).remove(QLatin1Char('&')).trimmed()}});
    }
    // Adds the name-key columns, indexes and triggers to the new file before the final commit.
    upgradeNameKeys(con);
    tx.commit();
}

const QList<NameKey>& nameKeys() {
    static const QList<NameKey> k = {
        // The name rides along in the index: a search inside the names, in list order, tests it
        // there without reading each row.
        {QStringLiteral("material"), QStringLiteral("name"), QStringLiteral("namekey"), QStringLiteral("namekey, id, name")},
        {QStringLiteral("material"), QStringLiteral("storename"), QStringLiteral("storenamekey"), QStringLiteral("storenamekey")},
    };
    return k;
}

// Works table by table. For each key of a table it adds the BLOB column when missing, then
// rebuilds the key's index whenever the index's column list differs. It returns true only when
// some key column was newly added.
bool upgradeNameKeys(kit::db::Connection& con) {
    bool added = false;
    kit::db::Transaction tx(con);
    QStringList tables;
    for (const NameKey& k : nameKeys())
        if (!tables.contains(k.table)) tables << k.table;
    for (const QString& table : tables) {
        QStringList names, sets, fill;
        for (const NameKey& k : nameKeys()) {
            if (k.table != table) continue;
            names << k.column;
            // The trigger computes each key from the NEW row's column, which requires namekey() to
            // be callable as an SQL function on this connection.
            sets << QStringLiteral("%1=namekey(NEW.%2)").arg(k.key, k.column);
            if (!con.hasColumn(table, k.key)) {
                con.execRaw(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 BLOB").arg(table, k.key));
                fill << QStringLiteral("%1=namekey(%2)").arg(k.key, k.column);
            }
            // An index of other columns (an earlier layout) is made again.
            const QString index = QStringLiteral("ix_%1_%2").arg(table, k.key);
            // Lists the index's columns in order, joined with ", ", for example "namekey, id,
            // name", which is the same form as k.indexed. The result is empty when the index does
            // not exist.
            const QString has = con.scalar(QStringLiteral("SELECT group_concat(name, ', ') FROM "
                                                          "(SELECT name FROM pragma_index_info(:p1) ORDER BY seqno)"),
                                           {{QStringLiteral("p1"), index}})
                                    .toString();
            if (!has.isEmpty() && has != k.indexed) con.execRaw(QStringLiteral("DROP INDEX %1").arg(index));
            con.execRaw(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(index, table, k.indexed));
        }
        // Existing rows get their new keys computed in one UPDATE.
        if (!fill.isEmpty()) {
            con.execRaw(QStringLiteral("UPDATE %1 SET %2").arg(table, fill.join(QLatin1Char(','))));
            added = true;
            // Triggers of a file made before this key keep only the keys it had: written anew.
            con.execRaw(QStringLiteral("DROP TRIGGER IF EXISTS tr_%1_namekey_ins").arg(table));
            con.execRaw(QStringLiteral("DROP TRIGGER IF EXISTS tr_%1_namekey_upd").arg(table));
        }
        // Every write path keeps the keys: the program's windows, its statements, the console.
        const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=NEW.rowid;").arg(table, sets.join(QLatin1Char(',')));
        con.execRaw(QStringLiteral("CREATE TRIGGER IF NOT EXISTS tr_%1_namekey_ins AFTER INSERT ON %1 BEGIN %2 END")
                        .arg(table, update));
        // The trigger fires only when a named source column changes. Its own UPDATE writes only
        // the key columns, which are not in that list, so it does not fire itself again.
        con.execRaw(QStringLiteral("CREATE TRIGGER IF NOT EXISTS tr_%1_namekey_upd AFTER UPDATE OF %2 ON %1 BEGIN %3 END")
                        .arg(table, names.join(QLatin1Char(',')), update));
    }
    tx.commit();
    // Columns were added, so cached knowledge of the table layout must be dropped before hasColumn
    // is asked again.
    con.invalidateCatalog();
    return added;
}

namespace {
// True only when none of the columns exist. A file holding just some of them counts as already
// upgraded.
bool missingAll(kit::db::Connection& con, const QString& table, const QStringList& cols) {
    for (const QString& c : cols)
        if (con.hasColumn(table, c)) return false;
    return true;
}

// Returns false and changes nothing unless every listed column is missing. Otherwise it runs all
// the statements in one transaction.
bool runStep(kit::db::Connection& con, const QString& table, const QStringList& cols, const QStringList& statements) {
    if (!missingAll(con, table, cols)) return false;
    kit::db::Transaction tx(con);
    for (const QString& s : statements) con.execRaw(s);
    tx.commit();
    con.invalidateCatalog();
    return true;
}
} // namespace

bool upgradeSplashFlag(kit::db::Connection& con) {
    return runStep(con, QStringLiteral("config"), {QStringLiteral("flashbj")},
                   {QStringLiteral("ALTER TABLE config ADD COLUMN flashbj BOOLEAN NOT NULL DEFAULT 1"),
                    QStringLiteral("UPDATE config SET flashbj=1")});
}

bool upgradeModuleSwitches(kit::db::Connection& con) {
    return runStep(con, QStringLiteral("config"), {QStringLiteral("zwbj"), QStringLiteral("probj")},
                   {QStringLiteral("ALTER TABLE config ADD COLUMN zwbj BOOLEAN NOT NULL DEFAULT 0"),
                    QStringLiteral("ALTER TABLE config ADD COLUMN probj BOOLEAN NOT NULL DEFAULT 0"),
                    QStringLiteral("UPDATE config SET zwbj=0,probj=0")});
}

// Eleven columns are added together, and only when none of them exists yet.
bool upgradeMaterialCounters(kit::db::Connection& con) {
    const QStringList cols = {"quantity_b", "weight_b", "weight_r", "sl_out_r", "zl_out_r", "sl_in_r",
                              "zl_in_r", "zl_out_y", "zl_in_y", "zl_out_n", "zl_in_n"};
    QStringList st;
    for (const QString& c : cols) st << QStringLiteral("ALTER TABLE material ADD COLUMN %1 DOUBLE NOT NULL DEFAULT 0").arg(c);
    st << QStringLiteral("UPDATE material SET quantity_b=0,weight_b=0,weight_r=0,sl_out_r=0,zl_out_r=0,sl_in_r=0,zl_in_r=0")
       << QStringLiteral("UPDATE material SET zl_out_y=0,zl_in_y=0,zl_out_n=0,zl_in_n=0");
    return runStep(con, QStringLiteral("material"), cols, st);
}

namespace {
// Reads the bundled schema script and splits it into single statements. If the resource cannot be
// read, it throws FileOpenError.
QStringList schemaStatements() {
    kit::db::initResources();
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) throw kit::FileOpenError(QStringLiteral("无法读取数据库结构脚本"));
    return kit::db::splitStatements(QString::fromUtf8(file.readAll()));
}
} // namespace

// Of the schema statements, only CREATE TABLE statements whose table is absent from the file are
// run again; every other statement is ignored here.
bool upgradeTables(kit::db::Connection& con) {
    static const QRegularExpression table(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    QStringList missing;
    for (const QString& statement : schemaStatements()) {
        const QRegularExpressionMatch m = table.match(statement.trimmed());
        if (m.hasMatch() && !con.hasTable(m.captured(1))) missing << statement;
    }
    if (missing.isEmpty()) return false;
    kit::db::Transaction tx(con);
    for (const QString& s : missing) con.execRaw(s);
    tx.commit();
    con.invalidateCatalog();
    return true;
}

// An index statement is run again only when its table exists and sqlite_master has no index of
// that name. The scalar query returns an invalid value when there is no such row.
bool upgradeIndexes(kit::db::Connection& con) {
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+INDEX\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)\\s+ON\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList missing;
    for (const QString& statement : schemaStatements()) {
        const QRegularExpressionMatch m = index.match(statement.trimmed());
        if (!m.hasMatch() || !con.hasTable(m.captured(2))) continue;
        if (con.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=:p1"),
                       {{QStringLiteral("p1"), m.captured(1)}})
                .isValid())
            continue;
        missing << statement;
    }
    if (missing.isEmpty()) return false;
    kit::db::Transaction tx(con);
    for (const QString& s : missing) con.execRaw(s);
    tx.commit();
    return true;
}

bool upgradeStockFigures(kit::db::Connection& con) {
    auto add = [](const char* table, std::initializer_list<const char*> cols) {
        QStringList st;
        for (const char* c : cols)
            st << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 DOUBLE NOT NULL DEFAULT 0").arg(QLatin1String(table), QLatin1String(c));
        return st;
    };
    // Both steps are evaluated before the ||, so the product columns are checked even when the
    // material step already made changes.
    const bool material = runStep(con, QStringLiteral("material"), {QStringLiteral("deduck_w"), QStringLiteral("amount_s")},
                                  add("material", {"deduck_w", "amount_s"}));
    const bool product = runStep(con, QStringLiteral("product"), {QStringLiteral("deduck"), QStringLiteral("amount_s")},
                                 add("product", {"deduck", "amount_s"}));
    return material || product;
}

// The same definitions serve createDatabase for a new file and upgradeSearchIndexes for an
// existing one.
const QList<kit::db::SearchIndexDef>& searchIndexes() {
    static const QList<kit::db::SearchIndexDef> defs = {
        {QStringLiteral("material"), {QStringLiteral("id"), QStringLiteral("name")}},
        {QStringLiteral("product"), {QStringLiteral("sphh"), QStringLiteral("spmc"), QStringLiteral("spgg")}},
        {QStringLiteral("customer"),
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("tel"), QStringLiteral("fax"), QStringLiteral("movetel"),
          QStringLiteral("persondeal")}},
        {QStringLiteral("provider"),
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("tel"), QStringLiteral("fax"), QStringLiteral("movetel"),
          QStringLiteral("persondeal")}},
    };
    return defs;
}

bool upgradeSearchIndexes(kit::db::Connection& con) { return kit::db::createSearchIndexes(con, searchIndexes()); }

} // namespace app
