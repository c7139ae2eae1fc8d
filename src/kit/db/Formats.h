#pragma once
// Process-wide display and input formats: the short date format with its separator,
// and number format strings such as "0.00", "0,.00", "0.", "#.##".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace kit::db {

class Formats {
public:
    // Short date format in the options' notation ("yyyy-mm-dd", "yy-mm-dd" ...).
    static QString shortDateFormat();
    static void setShortDateFormat(const QString& format);
    // The character expected between year, month and day when a typed date is read.
    static QChar dateSeparator();
    static void setDateSeparator(QChar separator);

    static QString formatDate(const QDate& date);                 // in the short date format
    static QString formatDateTime(const QDateTime& dateTime);     // short date + " hh:mm:ss"
    // Reads a typed date in the short date format's order and separator; nullopt when it is none
    // (a year outside 1 to 9999 included).
    static std::optional<QDate> parseDate(const QString& text);

    // Renders a number by a format string of '0' and '#' digits, ',' for thousands and '.':
    // "0.00" 2 decimals, "0,.00" with thousands separators, "0." no decimals, "#.##" up to 2
    // decimals without a leading zero (0 shows empty). Rounds half away from zero at the last
    // shown decimal, from the decimal the number stands for (0.005 shows 0.01 in "0.00"; see
    // Formats.cpp). An empty format gives plainNumber. Several sections separated by ';'
    // serve positive;negative;zero.
    static QString formatFloat(const QString& format, double value);
    // The number to 15 significant digits without trailing zeros ("12.5", "3", "0.1"), so that
    // arithmetic noise does not show; an exponent only for very large or small magnitudes.
    static QString plainNumber(double value);
    // Reads a number as typed ("12.5", " -3 ", "1e3"); nullopt when it is none.
    static std::optional<double> parseNumber(const QString& text);

    // Whether a date has a year of one to four digits, the only ones the storage form holds.
    static bool isStorableDate(const QDate& date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; }
    // Storage form of dates in the database: ISO text.
    static QString toStorage(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
    static QString toStorage(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    static QDate dateFromStorage(const QString& text);
    static QDateTime dateTimeFromStorage(const QString& text);
    // The same, read from the engine's UTF-8 text without building a string first.
    static QDate dateFromStorage(const char* utf8, qsizetype size);
    static QDateTime dateTimeFromStorage(const char* utf8, qsizetype size);
};

} // namespace kit::db
