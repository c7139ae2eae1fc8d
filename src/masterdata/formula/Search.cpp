#include "masterdata/formula/Search.h"

#include "kit/db/Dataset.h"

namespace masterdata::formula {

QString containsPattern(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

void materialSearch(kit::db::Dataset& m, const QString& option, const QString& text) {
    // Column names come from this fixed list only.
    QString column;
    if (option == QString::fromUtf8("编号")) column = QStringLiteral("id");
    else if (option == QString::fromUtf8("名称")) column = QStringLiteral("name");
    else if (option == QString::fromUtf8("仓库")) column = QStringLiteral("storename");
    m.setSql(QStringLiteral("SELECT * from material"));
    const bool filtered = !column.isEmpty() && !text.trimmed().isEmpty();
    if (filtered) m.addSql(QStringLiteral("WHERE (%1 like :p1 escape '\\')").arg(column));
    m.addSql(QStringLiteral("order by namekey,id"));   // the Chinese order of names, then codes
    if (filtered) m.setParam(QStringLiteral("p1"), containsPattern(text));
    m.open();
}

} // namespace masterdata::formula
