#pragma once
// The search of the master-data lists: the option box names a column from a fixed list, the
// search box's text is bound as ":p1", never put into the statement. The pattern is a LIKE of the
// text as typed: a typed "%" stands for any characters and "_" for any one character, as LIKE
// has them (a quote is only a character of the bound text). A date column compares for
// equality with the text read as a date.
#include "kit/db/Connection.h"
#include "kit/db/SearchText.h"

#include <QList>
#include <QString>
#include <optional>

namespace masterdata {

enum class Match {
    Contains,   // "%" + text + "%"
    Prefix,     // text + "%": names that start with the text (continued by any character)
    Begins,     // the values that begin with the text as typed ("%" and "_" are characters): a
                // find by the range from the text to the text followed by the last character
    Date,       // column = the text read as a date in the short date format
};

struct SearchOption {
    QString label;    // text of the option box ("编号")
    QString column;   // column compared (from the code, never from the operator)
    Match match = Match::Contains;
    // A fixed condition in place of the comparison, whatever the text ("rest<>0.0": the
    // rows with an opening value); from the code.
    QString condition = {};
    QString orderBy = {};  // the option's own order; empty: the list's
};

struct SearchStatement {
    QStringList lines;        // the statement as its lines
    kit::db::Params params;   // ":p1" when a condition is added
    QString sql() const { return lines.join(QLatin1Char('\n')); }
};

// The text with "\\", "%" and "_" escaped by "\\" (for LIKE ... ESCAPE '\\'): the text as it
// stands, not a pattern.
QString escapeLike(const QString& text);
using kit::db::searchTerm;
using kit::db::searchWidth;
// The ":p1" value of a search text under a match.
QString likePattern(const QString& text, Match match);

// The option of a label; nullptr when it is none of them.
const SearchOption* findOption(const QList<SearchOption>& options, const QString& label);
// Whether text can be searched under the option: a date option needs a valid date (or no text).
bool searchTextValid(const SearchOption& option, const QString& text);

// "SELECT * from <table>", then, when the search term is not empty, the one condition
// "WHERE (<column> like :p1)" ("... ESCAPE '\\'" for Begins) (a date option: "WHERE (<column>=:p1)" with the date;
// an option with a fixed condition: "WHERE <condition>" whatever the text), then
// "order by <orderBy>" (the option's own order when it has one) when given. A label that is
// none of the options gives nullopt: the list stays as it is. A date option with a text that is no date throws kit::ConvertError.
// With a connection, a contains-search that the table's search index serves gets the index's
// narrowing added to its condition (" AND rowid IN (...)" with ":p2"): the same rows in the
// same order, without reading the whole table.
std::optional<SearchStatement> buildSearch(const QString& table, const QList<SearchOption>& options,
                                           const QString& label, const QString& text, const QString& orderBy,
                                           kit::db::Connection* con = nullptr);

} // namespace masterdata
