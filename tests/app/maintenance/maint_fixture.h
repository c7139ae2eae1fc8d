#pragma once
// A program folder with the working database, the administrator logged in with a password,
// and helpers to read values and whole tables back.
#include "app/DataModule.h"
#include "app/Database.h"
#include "app/Passwords.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/db/Connection.h"
#include "kit/ui/ScriptedPrompter.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace maint {

inline const QString kPassword = QStringLiteral("pw-652");

// The hash is slow on purpose: make it once for the whole run.
inline const QString& passwordHash() {
    static const QString h = app::hashPassword(kPassword);
    return h;
}

class MaintTest : public fabtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::Settings::reload();
        con().exec(QStringLiteral("UPDATE opcrl SET pw=:p1 WHERE bh=:p2"),
                   {{QStringLiteral("p1"), passwordHash()}, {QStringLiteral("p2"), app::Settings::adminNo()}});
        dm().ATcompany->open();
    }
    void TearDown() override {
        AppTest::TearDown();
        app::Settings::reload();
    }

    QVariant value(const QString& sql, const kit::db::Params& p = {}) { return con().scalar(sql, p); }
    int count(const QString& table) {
        return con().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    // Every row of a table, column by column, in table order: for comparing whole tables.
    QStringList dump(kit::db::Connection& c, const QString& table) {
        QStringList out;
        QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList dump(const QString& table) { return dump(con(), table); }

    static QByteArray fileHash(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    kit::ui::ScriptedPrompter prompts;
};

} // namespace maint
