#include "planning/ProductionOrders.h"

#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "masterdata/frame/Search.h"

namespace planning {

const QStringList& pickerFindModes() {
    static const QStringList m = {QStringLiteral("订货日期"), QStringLiteral("生产单号"), QStringLiteral("客户名"),
                                  QStringLiteral("未完成生产"), QStringLiteral("未完成发货")};
    return m;
}

QString padFindNumber(const QString& text) {
    const QString t = text.trimmed();
    return t.size() >= 10 ? t : QString(10 - t.size(), QLatin1Char('0')) + t;
}

Find productionOrderFind(const QString& modeText, const QString& text) {
    const QString mode = modeText.trimmed();
    const QString t = text.trimmed();
    Find f;
    f.text = text;
    f.lines << QStringLiteral("SELECT * from plandetail WHERE (cancel=0)");
    if (mode == QStringLiteral("订货日期")) {
        if (t.isEmpty()) return f;
        const std::optional<QDate> d = kit::db::Formats::parseDate(t);
        if (!d) {
            f.invalidDate = true;
            return f;
        }
        f.lines << QStringLiteral("and (billdate=:p1)");
        f.params.insert(QStringLiteral("p1"), *d);
    } else if (mode == QStringLiteral("生产单号")) {
        f.text = padFindNumber(t);
        if (f.text == QStringLiteral("0000000000")) return f;
        f.lines << QStringLiteral("and (intno=:p1)");
        f.params.insert(QStringLiteral("p1"), f.text);
    } else if (mode == QStringLiteral("客户名")) {
        if (t.isEmpty()) return f;
        // The customer codes that begin with the text, whatever characters it holds.
        f.lines << QStringLiteral("and (customer like :p1 ESCAPE '\\')");
        f.params.insert(QStringLiteral("p1"), masterdata::likePattern(t, masterdata::Match::Prefix));
    } else if (mode == QStringLiteral("未完成生产")) {
        f.lines << QStringLiteral("and (sl>sl_in)");
    } else if (mode == QStringLiteral("未完成发货")) {
        f.lines << QStringLiteral("and (sl>sl_out)");
    }
    return f;
}

void openFind(kit::db::Dataset& ds, const Find& find) {
    ds.close();
    ds.setSql(find.lines.value(0));
    for (int i = 1; i < find.lines.size(); ++i) ds.addSql(find.lines[i]);
    for (auto it = find.params.begin(); it != find.params.end(); ++it) ds.setParam(it.key(), it.value());
    ds.open();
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
    return o;
}

bool writeProductionOrder(kit::db::Dataset& line, const ProductionOrder& order) {
    if (!line.isOpen() || line.current() < 0) return false;
    line.edit();
    line.fieldByName(QStringLiteral("djh")).setValue(order.intno);
    line.fieldByName(QStringLiteral("spintno")).setValue(order.spintno);
    line.fieldByName(QStringLiteral("sphh")).setValue(order.sphh);
    line.fieldByName(QStringLiteral("spmc")).setValue(order.spmc);
    line.fieldByName(QStringLiteral("sl_j")).setValue(order.sl_j);
    line.fieldByName(QStringLiteral("sl")).setValue(order.open());
    if (order.sl_j != 0) line.fieldByName(QStringLiteral("js")).setValue(order.open() / order.sl_j);
    line.post();
    return true;
}

} // namespace planning
