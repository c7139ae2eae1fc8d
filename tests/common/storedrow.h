#pragma once
// Reading back what a save or a post wrote: one stored row against a table of column -> typed
// value, so that a column the code forgets to write fails the test. Give every column a value
// that differs from the one the row held before (and from the column's default on a new row).
//
//   EXPECT_TRUE(fabtest::rowHolds(con(), "material", "intno=:k", {{"k", key}},
//                                 {{"unit", "包"}, {"price", 9.5}, {"szbj", false}}));
#include "kit/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace fabtest {

// Columns and the values they must hold: a text (compared exactly, blanks included), a number
// (int or double, compared as doubles to a relative 1e-9), a flag (bool), a date or a date and
// time (as the connection stores them). A NULL stored matches none of them.
using StoredColumns = std::vector<std::pair<QString, QVariant>>;

namespace detail {

inline QString shown(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QString) return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    return v.toString();
}

inline bool sameValue(const QVariant& stored, const QVariant& want) {
    if (stored.isNull()) return false;
    switch (want.typeId()) {
    case QMetaType::QString:
        return stored.toString() == want.toString();
    case QMetaType::Bool: {
        bool ok = false;
        const qlonglong n = stored.toLongLong(&ok);
        return ok && (n != 0) == want.toBool();
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:   // as the connection stores them
        return stored.toString() == kit::db::Connection::toStorage(want).toString();
    default: {
        bool ok = false;
        const double got = stored.toDouble(&ok), w = want.toDouble();
        return ok && std::fabs(got - w) <= 1e-9 * std::max({1.0, std::fabs(got), std::fabs(w)});
    }
    }
}

} // namespace detail

// Whether the one row of table that where selects (params bound by name) holds every value of
// want; a failure names each column that differs, with what is stored and what was expected.
inline ::testing::AssertionResult rowHolds(kit::db::Connection& con, const QString& table, const QString& where,
                                           const kit::db::Params& params, const StoredColumns& want) {
    QStringList columns;
    for (const auto& c : want) columns << c.first;
    QSqlQuery q = con.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(QStringLiteral(", ")), table, where),
                           params);
    if (!q.next()) return ::testing::AssertionFailure() << "no row of " << table.toStdString() << " where " << where.toStdString();
    QStringList wrong;
    for (int i = 0; i < int(want.size()); ++i) {
        const QVariant stored = q.value(i);
        if (!detail::sameValue(stored, want[i].second))
            wrong << QStringLiteral("%1: stored %2, expected %3").arg(want[i].first, detail::shown(stored), detail::shown(want[i].second));
    }
    if (q.next())
        return ::testing::AssertionFailure() << "more than one row of " << table.toStdString() << " where " << where.toStdString();
    if (!wrong.isEmpty())
        return ::testing::AssertionFailure() << table.toStdString() << " where " << where.toStdString() << ":\n  "
                                             << wrong.join(QStringLiteral("\n  ")).toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace fabtest
