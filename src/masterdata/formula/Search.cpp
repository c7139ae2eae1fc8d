#include "masterdata/formula/Search.h"

#include "kit/db/Dataset.h"
#include "masterdata/frame/Search.h"

namespace masterdata::formula {

QString containsPattern(const QString& text) { return likePattern(text, Match::Contains); }

QString searchColumn(const QString& option) {
    // Column names come from this fixed list only.
    if (option == QString::fromUtf8("编号")) return QStringLiteral("id");
    if (option == QString::fromUtf8("名称")) return QStringLiteral("name");
    if (option == QString::fromUtf8("仓库")) return QStringLiteral("storename");
    return QString();
}

void materialSearch(kit::db::Dataset& m, const QString& option, const QString& text) {
    const QString column = searchColumn(option);
    m.setSql(QStringLiteral("SELECT * from material"));
    const bool filtered = !column.isEmpty() && !searchTerm(text).isEmpty();
    if (filtered) m.addSql(QStringLiteral("WHERE (%1 like :p1 escape '\\')").arg(column));
    m.addSql(QStringLiteral("order by namekey,id"));   // the Chinese order of names, then codes
    if (filtered) m.setParam(QStringLiteral("p1"), containsPattern(text));
    m.open();
}

} // namespace masterdata::formula
