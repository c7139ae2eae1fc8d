#include "kit/db/Formats.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace kit::db {
namespace {
QString g_dateFormat = QStringLiteral("yyyy-mm-dd");
QChar g_separator = QLatin1Char('-');

// Date format of the options notation to Qt's notation: m → M; d and y stay.
QString toQtDateFormat(const QString& f) {
    QString out;
    for (QChar c : f) {
        if (c == QLatin1Char('m') || c == QLatin1Char('M')) out += QLatin1Char('M');
        else if (c == QLatin1Char('D')) out += QLatin1Char('d');
        else if (c == QLatin1Char('Y')) out += QLatin1Char('y');
        else if (c == QLatin1Char('/')) out += g_separator;
        else out += c;
    }
    return out;
}

QString groupThousands(const QString& digits) {
    QString out;
    int n = digits.size();
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        int rest = n - i - 1;
        if (rest > 0 && rest % 3 == 0) out += QLatin1Char(',');
    }
    return out;
}

// A non-negative number as decimal digits: value = 0.d1d2d3... × 10^point. No leading
// zeros; "0" is zero with point 1.
struct Decimal {
    std::string digits;
    int point = 1;
};

// The decimal of a double, correctly rounded to `significant` digits, or (0) the shortest
// decimal that reads back as the same double.
Decimal decimalOf(double a, int significant) {
    if (a == 0) return {"0", 1};
    char buf[64];
    const std::to_chars_result r = significant > 0
        ? std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, significant - 1)
        : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    const std::string_view s(buf, size_t(r.ptr - buf));   // "d.ddde+XX"
    const size_t e = s.find('e');
    Decimal d;
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    d.point = exponent + 1;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The decimal a figure is rounded from.
//
// A double holds every decimal of up to 15 significant digits closely enough to give it back
// (DBL_DIG); its 16th and 17th digits are representation and arithmetic noise. A figure is
// therefore read as its decimal to 15 significant digits: that is the number as typed
// (0.005, 0.125, 99999.995 come back exactly, not as the binary values just below or above
// them), and what exact decimal arithmetic gives where the doubles missed it by noise
// (3 × 1.15 = 3.4499999999999997 reads 3.45; 0.1 × 3 reads 0.3). Only a format that shows
// more than 15 significant digits (a billion with six decimals) would lose shown digits that
// way; it reads the shortest decimal that converts back to the same double, which again is
// the number as typed. No tolerance is added: the noise bound is the double's own precision.
Decimal figureDecimal(double a, int decimals) {
    constexpr int kFaithfulDigits = 15;
    Decimal shortest = decimalOf(a, 0);
    if (shortest.point + decimals > kFaithfulDigits) return shortest;
    return decimalOf(a, kFaithfulDigits);
}

// Rounds half away from zero at `decimals` places and returns the integer digits ("0" for
// none) and exactly `decimals` fraction digits.
std::pair<std::string, std::string> roundDecimal(Decimal d, int decimals) {
    const int keep = d.point + decimals;   // digits of d that stay
    if (keep < 0) {
        d = {"0", 1};
    } else if (keep < int(d.digits.size())) {
        const bool up = d.digits[size_t(keep)] >= '5';
        d.digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && d.digits[size_t(i)] == '9'; --i) d.digits[size_t(i)] = '0';
            if (i >= 0) ++d.digits[size_t(i)];
            else {
                d.digits.insert(d.digits.begin(), '1');
                ++d.point;
            }
        }
        if (d.digits.empty()) d = {"0", 1};
    }
    // Spell out: integer part, then the fraction padded with zeros.
    std::string whole, frac;
    for (int i = 0; i < d.point; ++i) whole += i < int(d.digits.size()) ? d.digits[size_t(i)] : '0';
    for (int i = d.point; i < d.point + decimals; ++i)
        frac += i >= 0 && i < int(d.digits.size()) ? d.digits[size_t(i)] : '0';
    const size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    return {whole, frac};
}

QString formatSection(const QString& fmt, double value) {
    // Split into literal prefix, the number pattern and literal suffix.
    int first = -1, last = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        QChar c = fmt[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return fmt;
    QString prefix = fmt.left(first), pattern = fmt.mid(first, last - first + 1), suffix = fmt.mid(last + 1);
    int dot = pattern.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? pattern : pattern.left(dot);
    QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    bool thousands = intPart.contains(QLatin1Char(','));
    intPart.remove(QLatin1Char(','));
    fracPart.remove(QLatin1Char(','));
    int minInt = intPart.count(QLatin1Char('0'));
    int maxFrac = fracPart.size();
    int minFrac = 0;
    for (int i = 0; i < fracPart.size(); ++i)
        if (fracPart[i] == QLatin1Char('0')) minFrac = i + 1;

    // Round half away from zero at the last shown decimal, as a person rounds.
    const auto [whole, frac] = roundDecimal(figureDecimal(std::fabs(value), maxFrac), maxFrac);
    QString ip = QString::fromStdString(whole), fp = QString::fromStdString(frac);
    while (fp.size() > minFrac && fp.endsWith(QLatin1Char('0'))) fp.chop(1);
    if (ip == QLatin1String("0") && minInt == 0) ip.clear();
    while (ip.size() < minInt) ip.prepend(QLatin1Char('0'));
    if (thousands) ip = groupThousands(ip);
    QString body = ip;
    if (!fp.isEmpty()) body += QLatin1Char('.') + fp;
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    bool negative = value < 0 && body.contains(nonZero);
    return prefix + (negative ? QStringLiteral("-") : QString()) + body + suffix;
}
} // namespace

QString Formats::shortDateFormat() { return g_dateFormat; }
void Formats::setShortDateFormat(const QString& format) { g_dateFormat = format.isEmpty() ? QStringLiteral("yyyy-mm-dd") : format; }
QChar Formats::dateSeparator() { return g_separator; }
void Formats::setDateSeparator(QChar separator) { g_separator = separator; }

QString Formats::formatDate(const QDate& date) {
    if (!date.isValid()) return QString();
    return date.toString(toQtDateFormat(g_dateFormat));
}

QString Formats::formatDateTime(const QDateTime& dt) {
    if (!dt.isValid()) return QString();
    QString d = formatDate(dt.date());
    if (dt.time() == QTime(0, 0)) return d;
    return d + QLatin1Char(' ') + dt.time().toString(QStringLiteral("H:mm:ss"));
}

std::optional<QDate> Formats::parseDate(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QStringList parts = t.split(g_separator);
    if (parts.size() != 3) return std::nullopt;
    // Order of year, month and day as the format names them.
    QString f = g_dateFormat.toLower();
    int yi = f.indexOf(QLatin1Char('y')), mi = f.indexOf(QLatin1Char('m')), di = f.indexOf(QLatin1Char('d'));
    if (yi < 0 || mi < 0 || di < 0) { yi = 0; mi = 1; di = 2; }
    QList<QPair<int, char>> order{{yi, 'y'}, {mi, 'm'}, {di, 'd'}};
    std::sort(order.begin(), order.end());
    int y = 0, m = 0, d = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        int v = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
        char which = order[i].second;
        if (which == 'y') {
            if (parts[i].trimmed().size() <= 2) v += 2000;
            y = v;
        } else if (which == 'm') m = v;
        else d = v;
    }
    QDate date(y, m, d);
    if (!isStorableDate(date)) return std::nullopt;
    return date;
}

QString Formats::formatFloat(const QString& format, double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (format.isEmpty()) return plainNumber(value);
    QStringList sections = format.split(QLatin1Char(';'));
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        QString s = formatSection(sections[1], -value);
        return s;
    }
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) return formatSection(sections[2], 0);
    return formatSection(sections[0], value);
}

QString Formats::plainNumber(double value) {
    if (value == 0) return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Spell out ordinary magnitudes instead of an exponent.
        if (std::fabs(value) < 1e15 && std::fabs(value) >= 1e-6) {
            s = QString::number(value, 'f', 15);
            while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
        }
    }
    return s;
}

std::optional<double> Formats::parseNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || std::isnan(v) || std::isinf(v)) return std::nullopt;
    return v;
}

namespace {
// ISO dates and times are read digit by digit: no format parser is built per value.
template <class C>
int digitsAt(const C* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned d = unsigned(p[i]) - '0';
        if (d > 9) return -1;
        v = v * 10 + int(d);
    }
    return v;
}

// "yyyy-MM-dd" at the start of s; *form tells whether the text has that form at all (a text
// of that form that is no date gives an invalid date).
template <class C>
QDate isoDate(const C* s, qsizetype n, bool* form) {
    *form = false;
    if (n < 10 || s[4] != C('-') || s[7] != C('-')) return QDate();
    const int y = digitsAt(s, 4), m = digitsAt(s + 5, 2), d = digitsAt(s + 8, 2);
    if (y < 0 || m < 0 || d < 0) return QDate();
    *form = true;
    return QDate(y, m, d);
}

// "yyyy-MM-dd HH:mm:ss" (or with "T") at the start of s.
template <class C>
QDateTime isoDateTime(const C* s, qsizetype n, bool* form) {
    *form = false;
    if (n < 19 || (s[10] != C(' ') && s[10] != C('T')) || s[13] != C(':') || s[16] != C(':')) return QDateTime();
    bool dateForm = false;
    const QDate d = isoDate(s, n, &dateForm);
    const int h = digitsAt(s + 11, 2), mi = digitsAt(s + 14, 2), se = digitsAt(s + 17, 2);
    if (!dateForm || !d.isValid() || h < 0 || mi < 0 || se < 0) return QDateTime();
    const QTime t(h, mi, se);
    if (!t.isValid()) return QDateTime();
    *form = true;
    return QDateTime(d, t);
}

QDate dateFromStorageSlow(const QString& text) {
    if (text.size() < 10) return QDate();
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime dateTimeFromStorageSlow(const QString& text) {
    if (text.size() >= 19) {
        QDateTime dt = QDateTime::fromString(text.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid()) return dt;
    }
    QDate d = Formats::dateFromStorage(text);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}
} // namespace

QDate Formats::dateFromStorage(const QString& text) {
    bool form = false;
    const QDate d = isoDate(text.utf16(), text.size(), &form);
    return form ? d : dateFromStorageSlow(text);
}

QDateTime Formats::dateTimeFromStorage(const QString& text) {
    bool form = false;
    const QDateTime dt = isoDateTime(text.utf16(), text.size(), &form);
    return form ? dt : dateTimeFromStorageSlow(text);
}

QDate Formats::dateFromStorage(const char* utf8, qsizetype size) {
    bool form = false;
    const QDate d = isoDate(reinterpret_cast<const unsigned char*>(utf8), size, &form);
    return form ? d : dateFromStorageSlow(QString::fromUtf8(utf8, size));
}

QDateTime Formats::dateTimeFromStorage(const char* utf8, qsizetype size) {
    bool form = false;
    const QDateTime dt = isoDateTime(reinterpret_cast<const unsigned char*>(utf8), size, &form);
    return form ? dt : dateTimeFromStorageSlow(QString::fromUtf8(utf8, size));
}

} // namespace kit::db
