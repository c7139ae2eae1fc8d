/*
 * Builds the find statements of the production-order picker and the order lists, loads them into
 * datasets, and reads and writes production orders, which are plandetail lines.
 * productionOrderFind and orderHeaderFind build a Find of SQL lines plus one :p1 parameter through
 * shared condition helpers, and openFind loads it into a dataset. The in-use checks query
 * plandetail and then each table in productionOrderDocuments. ProductionOrder carries a line's
 * values from a dataset row or query into a document line through lineValues and
 * writeProductionOrder.
 */
#include "planning/ProductionOrders.h"

#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "masterdata/frame/Search.h"

#include <QSqlQuery>

namespace planning {

const QStringList& pickerFindModes() {
    static const QStringList m = {QStringLiteral("订货日期"), QStringLiteral("生产单号"), QStringLiteral("客户名"),
                                  QStringLiteral("未完成生产"), QStringLiteral("未完成发货")};
    return m;
}

QString padFindNumber(const QString& text) {
    const QString t = text.trimmed();
    // Text of 10 or more characters is kept as it is. For example, " 42" trims to "42" and pads to
    // "0000000042", and an empty text becomes "0000000000".
    return t.size() >= 10 ? t : QString(10 - t.size(), QLatin1Char('0')) + t;
}

namespace {

// The conditions of the finds: `joint` is "WHERE" for the first condition of a statement, "and"
// after one; the value is bound as :p1 (a prefix also as a LIKE pattern with its own "%", "_"
// and "\" taken literally).
void equal(Find& f, const QString& joint, const QString& column, const QVariant& value) {
    // Each find adds at most one condition, so the single parameter name p1 never collides.
    f.lines << QStringLiteral("%1 (%2=:p1)").arg(joint, column);
    f.params.insert(QStringLiteral("p1"), value);
}

// A date: false (nothing added) when the text is no date; nothing for an empty text.
bool dateCondition(Find& f, const QString& joint, const QString& column, const QString& text) {
    // Returning true with nothing added lets an empty date list every row.
    if (text.isEmpty()) return true;
    const std::optional<QDate> d = kit::db::Formats::parseDate(text);
    if (!d) {
        // The flag makes the picker warn and skip opening; f.lines still holds only the base
        // statement.
        f.invalidDate = true;
        return false;
    }
    equal(f, joint, column, *d);
    return true;
}

// A number padded to 10 characters (shown so in the find box); "0000000000" finds everything.
void numberCondition(Find& f, const QString& joint, const QString& column, const QString& text) {
    f.text = padFindNumber(text);
    // An empty or all-zero number pads to "0000000000" and adds no condition, so the find lists
    // every row.
    if (f.text != QStringLiteral("0000000000")) equal(f, joint, column, f.text);
}

// The values that begin with the text, whatever characters it holds.
void prefixCondition(Find& f, const QString& joint, const QString& column, const QString& text) {
    if (text.isEmpty()) return;
    // The C++ '\\' is a single backslash in SQL, the escape character of the pattern.
    f.lines << QStringLiteral("%1 (%2 like :p1 ESCAPE '\\')").arg(joint, column);
    f.params.insert(QStringLiteral("p1"), masterdata::likePattern(text, masterdata::Match::Begins));
}

} // namespace

Find productionOrderFind(const QString& modeText, const QString& text) {
    const QString mode = modeText.trimmed();
    const QString t = text.trimmed();
    // The base statement already has WHERE (cancel=0), so the one condition joins with "and".
    const QString joint = QStringLiteral("and");
    Find f;
    f.text = text;
    f.lines << QStringLiteral("SELECT * from plandetail WHERE (cancel=0)");
    // The text matters only in the first three modes. The two unfinished modes compare quantities
    // and ignore it, and an unknown mode leaves only the cancel filter.
    if (mode == QStringLiteral("订货日期")) dateCondition(f, joint, QStringLiteral("billdate"), t);
    else if (mode == QStringLiteral("生产单号")) numberCondition(f, joint, QStringLiteral("intno"), t);
    // 客户名 compares the customer code of the order.
    else if (mode == QStringLiteral("客户名")) prefixCondition(f, joint, QStringLiteral("customer"), t);
    else if (mode == QStringLiteral("未完成生产")) f.lines << QStringLiteral("and (sl>sl_in)");
    else if (mode == QStringLiteral("未完成发货")) f.lines << QStringLiteral("and (sl>sl_out)");
    return f;
}

const QStringList& orderFindModes() {
    static const QStringList m = {QStringLiteral("定货日期"), QStringLiteral("定货单号"), QStringLiteral("自定单号"),
                                  QStringLiteral("客户号"), QStringLiteral("客户名")};
    return m;
}

Find orderListFind(const QString& modeText, const QString& text) {
    return orderHeaderFind(QStringLiteral("planlist"), orderFindModes(), modeText, text);
}

Find orderHeaderFind(const QString& table, const QStringList& modes, const QString& modeText, const QString& text) {
    const QString mode = modeText.trimmed();
    const QString t = text.trimmed();
    // planlist-style statements start without a WHERE, so the one condition opens it.
    const QString joint = QStringLiteral("WHERE");
    Find f;
    f.text = text;
    f.lines << QStringLiteral("SELECT * from ") + table;
    // Matching by index lets another header table use its own captions. A mode missing from
    // `modes` gives -1 and no condition, which lists every row.
    const int m = modes.indexOf(mode);
    if (m == 0) dateCondition(f, joint, QStringLiteral("billdate"), t);
    else if (m == 1) numberCondition(f, joint, QStringLiteral("intno"), t);
    else if (m == 2) {
        // 自定单号 and 客户号 need exact equality; an empty text adds nothing.
        if (!t.isEmpty()) equal(f, joint, QStringLiteral("djh"), t);
    } else if (m == 3) {
        if (!t.isEmpty()) equal(f, joint, QStringLiteral("customerintno"), t);
    } else if (m == 4) prefixCondition(f, joint, QStringLiteral("customername"), t);
    return f;
}

void openFind(kit::db::Dataset& ds, const Find& find) {
    // Closing first lets the statement and parameters be replaced. lines[0] becomes the statement
    // and the later lines are appended in order.
    ds.close();
    ds.setSql(find.lines.value(0));
    for (int i = 1; i < find.lines.size(); ++i) ds.addSql(find.lines[i]);
    for (auto it = find.params.begin(); it != find.params.end(); ++it) ds.setParam(it.key(), it.value());
    ds.open();
}

const QVector<QPair<QString, QString>>& productionOrderDocuments() {
    static const QVector<QPair<QString, QString>> t = {
        {QStringLiteral("indetail"), QStringLiteral("产品入仓单")},  {QStringLiteral("inbackdetail"), QStringLiteral("产品返工单")},
        {QStringLiteral("bhdetail"), QStringLiteral("产品报废单")},  {QStringLiteral("outdetail"), QStringLiteral("销售单")},
        {QStringLiteral("outbackdetail"), QStringLiteral("销售退货单")}};
    return t;
}

std::optional<InUse> productionOrderInUse(kit::db::Connection& con, const QString& lineNo) {
    // A blank number is never reported as in use.
    if (lineNo.trimmed().isEmpty()) return std::nullopt;
    const kit::db::Params p{{QStringLiteral("p1"), lineNo}};
    // The line's own sl_in or sl_out is checked first; a hit returns an empty document, which
    // inUseRefusal reports as existing quantities.
    if (con.scalar(QStringLiteral("SELECT 1 FROM plandetail WHERE intno=:p1 AND (sl_in<>0 OR sl_out<>0) LIMIT 1"), p).isValid())
        return InUse{lineNo, QString()};
    // Table names from the fixed list above.
    for (const auto& [table, name] : productionOrderDocuments())
        if (con.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE djh=:p1 AND pass=1 LIMIT 1").arg(table), p).isValid())
            return InUse{lineNo, name};
    return std::nullopt;
}

std::optional<InUse> orderInUse(kit::db::Connection& con, const QString& orderNo) {
    QSqlQuery q = con.exec(QStringLiteral("SELECT intno FROM plandetail WHERE mainintno=:p1 ORDER BY rowid"),
                           {{QStringLiteral("p1"), orderNo}});
    QStringList lines;
    while (q.next()) lines << q.value(0).toString();
    // All line numbers are read first and then checked in entry order; the first line in use is
    // returned.
    for (const QString& l : lines)
        if (std::optional<InUse> use = productionOrderInUse(con, l)) return use;
    return std::nullopt;
}

QString inUseRefusal(const InUse& use, bool voidingOrder) {
    // For example, lineNo "0000000042" with document 销售单 and voidingOrder false gives
    // "生产单0000000042已被已过帐的销售单引用,不能删除！".
    const QString what = use.document.isEmpty() ? QStringLiteral("已有入库或发货数量")
                                                : QStringLiteral("已被已过帐的") + use.document + QStringLiteral("引用");
    return QStringLiteral("生产单") + use.lineNo + what + (voidingOrder ? QStringLiteral(",该定货单不能作废！")
                                                                         : QStringLiteral(",不能删除！"));
}

ProductionOrder ProductionOrder::fromCurrent(const kit::db::Dataset& lines) {
    ProductionOrder o;
    o.intno = lines.fieldByName(QStringLiteral("intno")).asString();
    o.spintno = lines.fieldByName(QStringLiteral("spintno")).asString();
    o.sphh = lines.fieldByName(QStringLiteral("sphh")).asString();
    o.spmc = lines.fieldByName(QStringLiteral("spmc")).asString();
    o.sl = lines.fieldByName(QStringLiteral("sl")).asFloat();
    o.sl_in = lines.fieldByName(QStringLiteral("sl_in")).asFloat();
    o.sl_j = lines.fieldByName(QStringLiteral("sl_j")).asFloat();
    o.sl_out = lines.fieldByName(QStringLiteral("sl_out")).asFloat();
    o.dj_n = lines.fieldByName(QStringLiteral("dj_n")).asFloat();
    o.dj_w = lines.fieldByName(QStringLiteral("dj_w")).asFloat();
    return o;
}

// The parameterless form writes the unproduced quantity sl − sl_in and no prices.
QVector<QPair<QString, QVariant>> ProductionOrder::lineValues() const { return lineValues(open(), false); }

QVector<QPair<QString, QVariant>> ProductionOrder::lineValues(double quantity, bool priced) const {
    QVector<QPair<QString, QVariant>> v = {{QStringLiteral("djh"), intno}, {QStringLiteral("spintno"), spintno},
                                           {QStringLiteral("sphh"), sphh}, {QStringLiteral("spmc"), spmc},
                                           {QStringLiteral("sl_j"), sl_j}, {QStringLiteral("sl"), quantity}};
    // Quantity 120 with sl_j 24 gives js 5, and 100 with 24 gives 4.1666… without rounding. An
    // sl_j of 0 leaves js out instead of dividing.
    if (sl_j != 0) v.append({QStringLiteral("js"), quantity / sl_j});
    if (priced) v << qMakePair(QStringLiteral("dj_n"), QVariant(dj_n)) << qMakePair(QStringLiteral("dj_w"), QVariant(dj_w));
    return v;
}

namespace {
// The column order here is the index order that orderFrom reads.
const QString kOrderColumns = QStringLiteral("SELECT intno, spintno, sphh, spmc, sl, sl_in, sl_j, sl_out, dj_n, dj_w FROM plandetail ");

ProductionOrder orderFrom(const QSqlQuery& q) {
    ProductionOrder o;
    o.intno = q.value(0).toString();
    o.spintno = q.value(1).toString();
    o.sphh = q.value(2).toString();
    o.spmc = q.value(3).toString();
    o.sl = q.value(4).toDouble();
    o.sl_in = q.value(5).toDouble();
    o.sl_j = q.value(6).toDouble();
    o.sl_out = q.value(7).toDouble();
    o.dj_n = q.value(8).toDouble();
    o.dj_w = q.value(9).toDouble();
    return o;
}
} // namespace

std::optional<ProductionOrder> findProductionOrder(kit::db::Connection& con, const QString& number) {
    // Rows come in entry order, and the first whose intno equals number exactly is returned.
    QSqlQuery q = con.exec(kOrderColumns + QStringLiteral("WHERE (intno=:p1) ORDER BY rowid"), {{QStringLiteral("p1"), number}});
    while (q.next())
        if (q.value(0).toString() == number) return orderFrom(q);   // the number as typed, letter for letter
    return std::nullopt;
}

QVector<ProductionOrder> productionOrdersOf(kit::db::Connection& con, const QString& orderNo) {
    // Lines whose trimmed spmc is 上期结转 are left out; that text is bound as :cf.
    QSqlQuery q = con.exec(kOrderColumns + QStringLiteral("WHERE (trim(spmc)<>:cf) and (mainintno=:p1) ORDER BY rowid"),
                           {{QStringLiteral("cf"), QStringLiteral("上期结转")}, {QStringLiteral("p1"), orderNo}});
    QVector<ProductionOrder> out;
    while (q.next()) out << orderFrom(q);
    return out;
}

bool writeProductionOrder(kit::db::Dataset& line, const ProductionOrder& order) {
    // Without an open dataset or a current row, nothing is edited.
    if (!line.isOpen() || line.current() < 0) return false;
    // All values are set within one edit and written by a single post. The price columns are not
    // in lineValues(), so they keep their values.
    line.edit();
    for (const auto& [column, value] : order.lineValues()) line.fieldByName(column).setValue(value);
    line.post();
    return true;
}

} // namespace planning
