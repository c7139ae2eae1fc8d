#include "masterdata/frame/Search.h"

namespace masterdata {

QString escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString likePattern(const QString& text, Match match) {
    const QString e = escapeLike(text.trimmed());
    switch (match) {
    case Match::Prefix: return e + QLatin1Char('%');
    case Match::Contains: break;
    }
    return QLatin1Char('%') + e + QLatin1Char('%');
}

std::optional<SearchStatement> buildSearch(const QString& table, const QList<SearchOption>& options,
                                           const QString& label, const QString& text, const QString& orderBy) {
    const SearchOption* opt = nullptr;
    for (const SearchOption& o : options)
        if (o.label == label) { opt = &o; break; }
    if (!opt) return std::nullopt;
    SearchStatement s;
    s.lines << QStringLiteral("SELECT * from ") + table;
    if (!text.trimmed().isEmpty()) {
        s.lines << QStringLiteral("WHERE (%1 like :p1 ESCAPE '\\')").arg(opt->column);
        s.params.insert(QStringLiteral("p1"), likePattern(text, opt->match));
    }
    if (!orderBy.isEmpty()) s.lines << QStringLiteral("order by ") + orderBy;
    return s;
}

} // namespace masterdata
