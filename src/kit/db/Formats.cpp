#include "kit/db/Formats.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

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

    double a = std::fabs(value);
    // Round half away from zero at the last shown decimal, as a person rounds.
    double scale = std::pow(10.0, maxFrac);
    double r = std::floor(a * scale + 0.5 + 1e-9 * std::max(1.0, a * scale)) / scale;
    QString s = QString::number(r, 'f', maxFrac);
    QString ip = s, fp;
    int sd = s.indexOf(QLatin1Char('.'));
    if (sd >= 0) { ip = s.left(sd); fp = s.mid(sd + 1); }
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
    if (!date.isValid()) return std::nullopt;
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

QDate Formats::dateFromStorage(const QString& text) {
    if (text.size() < 10) return QDate();
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime Formats::dateTimeFromStorage(const QString& text) {
    if (text.size() >= 19) {
        QDateTime dt = QDateTime::fromString(text.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid()) return dt;
    }
    QDate d = dateFromStorage(text);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

} // namespace kit::db
