/*
 * Reads document headers, lines and partner rows into plain structs, and builds the UPDATE and
 * INSERT statements that write values back. The readers select "rowid AS rowid_, *". Columns maps
 * each result column's lower-cased name to its index, and Row fills struct fields by name, so
 * columns a table lacks read as empty, 0 or false. The writers keep only the columns the table
 * has, as Statements::hasColumn reports them, and name the value parameters v0, v1 and so on in
 * order. Every table or column name placed into SQL text passes checkedName first.
 */
#include "documents/engine/Records.h"

#include "kit/sys/Errors.h"

#include "kit/db/Statement.h"

#include <QHash>

namespace documents {

QString carriedForwardText() { return QStringLiteral("上期结转"); }

// The text is trimmed, so a name padded with spaces still counts as carried forward.
bool Line::carriedForward() const { return spmc.trimmed() == carriedForwardText(); }

// isLetterOrNumber alone would accept non-ASCII letters, so the unicode()<128 test limits names to
// ASCII letters, digits and "_". An empty name also throws. The same reference is returned so that
// the call can sit inline inside arg().
const QString& checkedName(const QString& name) {
    bool ok = !name.isEmpty();
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) ok = false;
    if (!ok) throw kit::Error(QStringLiteral("无效的表名或列名: %1").arg(name));
    return name;
}

namespace {
// Only the first ten characters are parsed, so a stored value with a time after the date still
// reads as its date. Empty text, or text not in yyyy-MM-dd form, gives an invalid QDate.
QDate date(const QVariant& v) {
    const QString s = v.toString();
    return s.isEmpty() ? QDate() : QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

// Reads a row by column name: the tables of orders and cartons lack some columns of the
// document records, which then read as empty or 0.
struct Columns {
    QHash<QString, int> byName;
    // The cache is mutable so that the const of() can fill it. Equal literals at different
    // addresses only cost one more hash look-up, and both reach the same index.
    mutable QHash<const char*, int> index;   // by the literal's address: one look-up per column and query
    explicit Columns(const kit::db::Statement& st) {
        // Columns are inserted from last to first so that, when a name repeats in the result, the
        // earliest column with that name is the one kept.
        for (int i = st.columnCount() - 1; i >= 0; --i) byName.insert(st.columnName(i).toLower(), i);
    }
    int of(const char* name) const {
        auto it = index.constFind(name);
        if (it != index.constEnd()) return it.value();
        // A missing column is cached as -1 too, so it is looked up only once.
        const int i = byName.value(QString::fromLatin1(name), -1);
        index.insert(name, i);
        return i;
    }
};

struct Row {
    const kit::db::Statement& q;
    const Columns& cols;
    Row(const kit::db::Statement& query, const Columns& c) : q(query), cols(c) {}
    QVariant v(const char* name) const {
        const int i = cols.of(name);
        // A missing column gives an invalid QVariant, which converts to empty text, 0.0 or false.
        return i < 0 ? QVariant() : q.value(i);
    }
    QString t(const char* name) const { return v(name).toString(); }
    double d(const char* name) const { return v(name).toDouble(); }
    bool b(const char* name) const { return v(name).toBool(); }
};
} // namespace

namespace {
std::optional<Header> headerOf(kit::db::Statement& q);
}

std::optional<Header> readHeader(kit::db::Connection& con, const QString& table, const QString& key) {
    // When several rows share an intno, the lowest rowid wins.
    kit::db::Statement q(con, QStringLiteral("SELECT rowid AS rowid_, * FROM %1 WHERE intno=:k ORDER BY rowid LIMIT 1").arg(checkedName(table)));
    q.bind({{QStringLiteral("k"), key}});
    return headerOf(q);
}

std::optional<Header> readHeaderWhere(kit::db::Connection& con, const QString& sql, const kit::db::Params& params) {
    kit::db::Statement q(con, sql);
    q.bind(params);
    return headerOf(q);
}

std::optional<Header> readHeaderAt(kit::db::Connection& con, const QString& table, qint64 rowid) {
    kit::db::Statement q(con, QStringLiteral("SELECT rowid AS rowid_, * FROM %1 WHERE rowid=:r").arg(checkedName(table)));
    q.bind({{QStringLiteral("r"), rowid}});
    return headerOf(q);
}

namespace {
std::optional<Header> headerOf(kit::db::Statement& q) {
    // Columns are built only after a row exists. No row gives nullopt.
    if (!q.step()) return std::nullopt;
    const Columns cols(q);
    const Row r(q, cols);
    Header h;
    h.rowid = r.v("rowid_").toLongLong();
    h.intno = r.t("intno");
    h.billdate = date(r.v("billdate"));
    h.customerintno = r.t("customerintno");
    h.customerid = r.t("customerid");
    h.customername = r.t("customername");
    h.tel = r.t("tel");
    h.persondeal = r.t("persondeal");
    h.balance = r.d("balance");
    h.amount = r.d("amount");
    h.pay = r.d("pay");
    h.deduck = r.d("deduck");
    h.rest = r.d("rest");
    h.pass = r.b("pass");
    h.cancel = r.b("cancel");
    h.djh = r.t("djh");
    h.employeename = r.t("employeename");
    h.remark = r.t("remark");
    h.storename = r.t("storename");
    h.hjss = r.d("hjss");
    h.hjjs = r.d("hjjs");
    h.hjsl = r.d("hjsl");
    h.bankid = r.t("bankid");
    h.hbzl = r.t("hbzl");
    q.reset();
    return h;
}
} // namespace

QVector<Line> readLines(kit::db::Connection& con, const QString& table, const QString& key) {
    return readLinesWhere(con, QStringLiteral("SELECT rowid AS rowid_, * FROM %1 WHERE mainintno=:k ORDER BY rowid").arg(checkedName(table)),
                          {{QStringLiteral("k"), key}});
}

QVector<Line> readLinesWhere(kit::db::Connection& con, const QString& sql, const kit::db::Params& params) {
    kit::db::Statement q(con, sql);
    q.bind(params);
    QVector<Line> out;
    const Columns cols(q);
    // Each row is copied out, and a query with no rows answers an empty vector.
    while (q.step()) {
        const Row r(q, cols);
        Line l;
        l.rowid = r.v("rowid_").toLongLong();
        l.intno = r.t("intno");
        l.mainintno = r.t("mainintno");
        l.spintno = r.t("spintno");
        l.sphh = r.t("sphh");
        l.spmc = r.t("spmc");
        l.spec = r.t("spec");
        l.unit = r.t("unit");
        l.ss = r.d("ss");
        l.sl_s = r.d("sl_s");
        l.js = r.d("js");
        l.sl_j = r.d("sl_j");
        l.sl = r.d("sl");
        l.dj_w = r.d("dj_w");
        l.dj_n = r.d("dj_n");
        l.amount = r.d("amount");
        l.deduck = r.d("deduck");
        l.pay = r.d("pay");
        l.rest = r.d("rest");
        l.remark = r.t("remark");
        l.billtype = r.t("billtype");
        l.billname = r.t("billname");
        l.billdate = date(r.v("billdate"));
        l.customerintno = r.t("customerintno");
        l.customername = r.t("customername");
        l.djh = r.t("djh");
        l.pass = r.b("pass");
        l.cancel = r.b("cancel");
        l.bankid = r.t("bankid");
        l.tvunion = r.t("tvunion");
        l.rebate = r.d("rebate");
        l.hbzl = r.t("hbzl");
        out.push_back(l);
    }
    return out;
}

namespace {
// The name of the i-th value parameter ("v0", "v1" ...), made once.
const QString& valueName(int i) {
    // The first 64 names are built once and shared. Names from index 64 upward are built once per
    // thread and kept.
    static const QVector<QString> names = [] {
        QVector<QString> n;
        for (int k = 0; k < 64; ++k) n << QStringLiteral("v%1").arg(k);
        return n;
    }();
    static thread_local QHash<int, QString> more;
    if (i < names.size()) return names[i];
    auto it = more.find(i);
    if (it == more.end()) it = more.insert(i, QStringLiteral("v%1").arg(i));
    return it.value();
}
} // namespace

QString assignments(Statements& sql, const QString& table, const Values& values, kit::db::Params* params) {
    QString sets;
    int i = 0;
    for (const auto& [column, value] : values) {
        // A column the table lacks is skipped without using up a name, so names stay consecutive.
        // Example: values a, x, b with no x column give "a=:v0, b=:v1".
        if (!sql.hasColumn(table, column)) continue;
        const QString& p = valueName(i++);
        if (!sets.isEmpty()) sets += QLatin1String(", ");
        sets += checkedName(column);
        sets += QLatin1String("=:");
        sets += p;
        params->insert(p, value);
    }
    return sets;
}

void updateRow(Statements& sql, const QString& table, qint64 rowid, const Values& values) {
    kit::db::Params p;
    const QString sets = assignments(sql, table, values, &p);
    // When the table has none of the columns, no statement runs.
    if (sets.isEmpty()) return;
    p.insert(QStringLiteral("rowid_"), rowid);
    sql.count(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=:rowid_").arg(checkedName(table), sets), p);
}

qint64 insertRow(Statements& sql, const QString& table, const Values& values, qint64 rowid) {
    QStringList cols, marks;
    kit::db::Params p;
    int i = 0;
    // A rowid of 0 or above places the new row at that rowid. The default -1 leaves the choice to
    // the database, and the answer is the connection's last inserted rowid.
    if (rowid >= 0) {
        cols << QStringLiteral("rowid");
        marks << QStringLiteral(":rowid_");
        p.insert(QStringLiteral("rowid_"), rowid);
    }
    for (const auto& [column, value] : values) {
        if (!sql.hasColumn(table, column)) continue;
        const QString& n = valueName(i++);
        cols << checkedName(column);
        marks << QLatin1Char(':') + n;
        p.insert(n, value);
    }
    return sql.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(checkedName(table), cols.join(QLatin1String(", ")),
                                                                         marks.join(QLatin1String(", "))),
                      p);
}

// arg() fills %1, %2 and %3 with the three arguments in turn. Columns not asked for become the
// constants 0 and '', so the result keeps seven columns and indexes 5 and 6 stay in place.
std::optional<Partner> findPartner(kit::db::Connection& con, const QString& table, const QString& code, bool withBalance,
                                   bool withCurrency) {
    // The code column compares without regard to letter case; the box's code must match exactly.
    kit::db::Statement q(con, QStringLiteral("SELECT rowid, id, name, persondeal, tel, %1, %3 FROM %2 WHERE id=:p1 ORDER BY rowid")
                                  .arg(withBalance ? QStringLiteral("balance") : QStringLiteral("0"), checkedName(table),
                                       withCurrency ? QStringLiteral("hbzl") : QStringLiteral("''")));
    q.bind({{QStringLiteral("p1"), code}});
    while (q.step()) {
        // The SQL match ignores letter case, so rows whose code differs only in case are skipped
        // here. The first exact match in rowid order is the one returned.
        if (q.value(1).toString() != code) continue;
        Partner p;
        p.rowid = q.value(0).toLongLong();
        p.id = q.value(1).toString();
        p.name = q.value(2).toString();
        p.persondeal = q.value(3).toString();
        p.tel = q.value(4).toString();
        p.balance = q.value(5).toDouble();
        p.hbzl = q.value(6).toString();
        // The read stops before the last row, so the statement is reset.
        q.reset();
        return p;
    }
    return std::nullopt;
}

} // namespace documents
