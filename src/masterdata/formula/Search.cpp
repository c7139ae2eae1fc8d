#include "masterdata/formula/Search.h"

#include "kit/db/Dataset.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/Search.h"
#include "masterdata/materials/Materials.h"

namespace masterdata::formula {

QString containsPattern(const QString& text) { return likePattern(text, Match::Contains); }

QString searchColumn(const QString& option) {
    // The material list's options: column names come from its fixed list only.
    const SearchOption* o = findOption(Materials::table().searchOptions, option);
    return o ? o->column : QString();
}

void materialSearch(kit::db::Dataset& m, const QString& option, const QString& text) {
    // The material list's own search: its options, its order and its index.
    const MasterTable& t = Materials::table();
    auto s = buildSearch(t.table, t.searchOptions, option, text, t.orderBy, &m.connection());
    applyStatement(m, s ? *s : SearchStatement{{QStringLiteral("SELECT * from material"), QStringLiteral("order by namekey,id")}, {}});
}

} // namespace masterdata::formula
