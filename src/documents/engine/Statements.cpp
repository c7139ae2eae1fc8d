#include "documents/engine/Statements.h"

#include "kit/sys/Errors.h"

#include <QSqlError>

namespace documents {

QSqlQuery& Statements::run(const QString& sql, const kit::db::Params& params) {
    std::shared_ptr<Prepared>& p = cache_[sql];
    if (!p) {
        p = std::make_shared<Prepared>();
        p->query = QSqlQuery(con_.database());
        p->query.setForwardOnly(true);
        if (!p->query.prepare(kit::db::Connection::positional(sql, &p->names))) {
            const QString err = p->query.lastError().text();
            cache_.remove(sql);
            throw kit::DatabaseError(QStringLiteral("%1\n%2").arg(err, sql));
        }
    }
    QSqlQuery& q = p->query;
    q.finish();
    for (int i = 0; i < p->names.size(); ++i) {
        auto it = params.constFind(p->names[i]);
        if (it == params.constEnd())
            for (auto j = params.constBegin(); j != params.constEnd(); ++j)
                if (j.key().compare(p->names[i], Qt::CaseInsensitive) == 0) it = j;
        if (it == params.constEnd()) throw kit::DatabaseError(QStringLiteral("参数 %1 没有值").arg(p->names[i]));
        q.bindValue(i, kit::db::Connection::toStorage(it.value()));
    }
    if (!q.exec()) throw kit::DatabaseError(QStringLiteral("%1\n%2").arg(q.lastError().text(), sql));
    return q;
}

QVariant Statements::scalar(const QString& sql, const kit::db::Params& params) {
    QSqlQuery& q = run(sql, params);
    QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

bool Statements::hasColumn(const QString& table, const QString& column) {
    const QString key = table + QLatin1Char('.') + column;
    auto it = columns_.constFind(key);
    if (it != columns_.constEnd()) return it.value();
    const bool has = con_.hasColumn(table, column);
    columns_.insert(key, has);
    return has;
}

int Statements::count(const QString& sql, const kit::db::Params& params) {
    QSqlQuery& q = run(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

} // namespace documents
