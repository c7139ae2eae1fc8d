/*
 * Maps declared column types to field types and reads the current row's column values into
 * QVariants, both straight from the engine's C interface. typeFromDecl parses each declared type
 * once per thread through parseDecl and remembers the type and text width. columnValue converts a
 * stored value into the form the caller's field type holds, while columnNatural and typeOfValue
 * follow the stored value alone, for columns without a declared type. plainText turns a field
 * value back into its display text.
 */
#include "kit/db/Values.h"

#include "kit/db/Formats.h"

#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

namespace kit::db {

namespace {

// Matching is by substring on the upper-cased text, so the order of the checks decides:
// "VARCHAR(10)" gives Text width 10, "TEXT(50)" gives Text width 50, bare "TEXT" gives Memo, and
// "DATETIME" must be tested before "DATE" because it contains it.
FieldType parseDecl(const QString& decl, int* width) {
    QString d = decl.toUpper();
    *width = 0;
    // Only a single number in parentheses is a width, so "DECIMAL(10,2)" has no match.
    static const QRegularExpression w(QStringLiteral("\\((\\d+)\\)"));
    auto m = w.match(d);
    if (d.contains(QLatin1String("CHAR"))) {
        *width = m.hasMatch() ? m.captured(1).toInt() : 0;
        return FieldType::Text;
    }
    if (d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("MEMO"))) {
        if (m.hasMatch()) {
            *width = m.captured(1).toInt();
            return FieldType::Text;
        }
        return FieldType::Memo;
    }
    if (d.contains(QLatin1String("BOOL")) || d.contains(QLatin1String("LOGICAL"))) return FieldType::Bool;
    if (d.contains(QLatin1String("DATETIME")) || d.contains(QLatin1String("TIMESTAMP"))) return FieldType::DateTime;
    if (d.contains(QLatin1String("DATE"))) return FieldType::Date;
    if (d.contains(QLatin1String("INT"))) return FieldType::Integer;
    if (d.contains(QLatin1String("BLOB"))) return FieldType::Blob;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")) ||
        d.contains(QLatin1String("NUM")) || d.contains(QLatin1String("DEC")) || d.contains(QLatin1String("MONEY")))
        return FieldType::Double;
    // Anything unrecognised reads as text.
    return FieldType::Text;
}

QString utf8Text(sqlite3_stmt* st, int c) {
    // The text is fetched before the byte count so that the count describes the UTF-8 the engine
    // has just produced for this column.
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    const int n = sqlite3_column_bytes(st, c);
    return QString::fromUtf8(p, n);
}

// A text read as yes or no the way a stored text converts: empty, "0" and "false" are no.
bool textTruth(sqlite3_stmt* st, int c) {
    const QString s = utf8Text(st, c);
    return !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

} // namespace

FieldType typeFromDecl(const QString& decl, int* width) {
    // The few declared types of a file are parsed once each.
    struct Parsed {
        FieldType type;
        int width;
    };
    // Each thread has its own map, so no locking is needed; keys are the raw declared text, so
    // "varchar(10)" and "VARCHAR(10)" are two entries with the same result.
    thread_local QHash<QString, Parsed> cache;
    auto it = cache.constFind(decl);
    if (it == cache.constEnd()) {
        Parsed p;
        p.type = parseDecl(decl, &p.width);
        it = cache.insert(decl, p);
    }
    *width = it->width;
    return it->type;
}

FieldType typeOfValue(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return FieldType::Integer;
    case SQLITE_FLOAT: return FieldType::Double;
    case SQLITE_BLOB: return FieldType::Blob;
    default: return FieldType::Text;
    }
}

QVariant columnNatural(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: return sqlite3_column_double(st, c);
    case SQLITE_BLOB: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(st, c));
        return QByteArray(p, sqlite3_column_bytes(st, c));
    }
    // Unlike columnValue, a NULL here keeps a string type rather than giving an invalid variant.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    default: return utf8Text(st, c);
    }
}

QVariant columnValue(sqlite3_stmt* st, int c, FieldType type) {
    const int stored = sqlite3_column_type(st, c);
    // NULL is checked first, so no conversion below ever sees it.
    if (stored == SQLITE_NULL) return QVariant();
    switch (type) {
    case FieldType::Double: return sqlite3_column_double(st, c);
    case FieldType::Integer:
        // A stored real read as an integer is rounded, not truncated: 2.5 gives 3 and 2.4 gives 2.
        if (stored == SQLITE_FLOAT) return qlonglong(qRound64(sqlite3_column_double(st, c)));
        return qlonglong(sqlite3_column_int64(st, c));
    case FieldType::Bool:
        if (stored == SQLITE_INTEGER) return sqlite3_column_int64(st, c) != 0;
        if (stored == SQLITE_FLOAT) return sqlite3_column_double(st, c) != 0;
        // A stored text goes through textTruth: "FALSE" is no, "yes" is yes.
        return textTruth(st, c);
    case FieldType::Date: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        const QDate d = Formats::dateFromStorage(p, sqlite3_column_bytes(st, c));
        // A text that is not a date is treated like a NULL.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        const QDateTime d = Formats::dateTimeFromStorage(p, sqlite3_column_bytes(st, c));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Blob: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(st, c));
        return QByteArray(p, sqlite3_column_bytes(st, c));
    }
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    // Text and Memo take whatever is stored as the engine's text form, numbers included.
    return utf8Text(st, c);
}

QString plainText(FieldType type, const QVariant& v) {
    // Both an invalid and a null variant give an empty text, whatever the type.
    if (!v.isValid() || v.isNull()) return QString();
    switch (type) {
    case FieldType::Double: return Formats::plainNumber(v.toDouble());
    case FieldType::Integer: return QString::number(v.toLongLong());
    case FieldType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date: return Formats::formatDate(v.toDate());
    case FieldType::DateTime: return Formats::formatDateTime(v.toDateTime());
    default: return v.toString();
    }
}

} // namespace kit::db
