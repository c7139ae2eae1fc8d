/*
 * Turns a search option and the typed text into a parameterised SELECT. buildSearch() finds the
 * option by its label, adds at most one WHERE line (a fixed condition, a date equality or a LIKE)
 * and an order line; likePattern() and escapeLike() make the :p1 value. The text goes through
 * searchTerm() before it is tested or bound.
 */
#include "masterdata/frame/Search.h"

#include "kit/db/Formats.h"
#include "kit/db/SearchIndex.h"
#include "kit/sys/Errors.h"

namespace masterdata {

QString escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        // Example: "5%_a" becomes "5\%\_a", which LIKE ... ESCAPE '\' matches only as those
        // literal characters.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString likePattern(const QString& text, Match match) {
    const QString e = searchTerm(text);
    switch (match) {
    // Prefix leaves a typed % or _ as a wildcard; only Begins escapes them.
    case Match::Prefix: return e + QLatin1Char('%');
    case Match::Begins: return escapeLike(e) + QLatin1Char('%');
    case Match::Contains:
    case Match::Date: break;
    }
    return QLatin1Char('%') + e + QLatin1Char('%');
}

const SearchOption* findOption(const QList<SearchOption>& options, const QString& label) {
    for (const SearchOption& o : options)
        if (o.label == label) return &o;
    return nullptr;
}

bool searchTextValid(const SearchOption& option, const QString& text) {
    // Options other than Date, and an empty term, always pass, since buildSearch() adds no date
    // condition for them.
    if (option.match != Match::Date || searchTerm(text).isEmpty()) return true;
    return kit::db::Formats::parseDate(searchTerm(text)).has_value();
}

std::optional<SearchStatement> buildSearch(const QString& table, const QList<SearchOption>& options,
                                           const QString& label, const QString& text, const QString& orderBy,
                                           kit::db::Connection* con) {
    const SearchOption* opt = findOption(options, label);
    if (!opt) return std::nullopt;
    SearchStatement s;
    s.lines << QStringLiteral("SELECT * from ") + table;
    // A fixed condition takes the place of the text, even when the text is empty.
    if (!opt->condition.isEmpty()) {
        s.lines << QStringLiteral("WHERE ") + opt->condition;
    } else if (!searchTerm(text).isEmpty()) {
        if (opt->match == Match::Date) {
            std::optional<QDate> d = kit::db::Formats::parseDate(searchTerm(text));
            if (!d) throw kit::ConvertError(QStringLiteral("'%1' is not a valid date").arg(text.trimmed()));
            s.lines << QStringLiteral("WHERE (%1=:p1)").arg(opt->column);
            s.params.insert(QStringLiteral("p1"), *d);
        } else {
            s.lines << (opt->match == Match::Begins ? QStringLiteral("WHERE (%1 like :p1 ESCAPE '\\')")
                                                    : QStringLiteral("WHERE (%1 like :p1)"))
                           .arg(opt->column);
            s.params.insert(QStringLiteral("p1"), likePattern(text, opt->match));
            // The narrowing applies only to Contains with a connection. It is appended to the same
            // WHERE line and brings its own parameters beside :p1.
            if (con && opt->match == Match::Contains)
                if (auto n = kit::db::containsNarrowing(*con, table, opt->column, text, QStringLiteral("p2"))) {
                    s.lines.last() += QStringLiteral(" AND ") + n->sql;
                    s.params.insert(n->params);
                }
        }
    }
    const QString& order = opt->orderBy.isEmpty() ? orderBy : opt->orderBy;
    if (!order.isEmpty()) s.lines << QStringLiteral("order by ") + order;
    return s;
}

} // namespace masterdata
