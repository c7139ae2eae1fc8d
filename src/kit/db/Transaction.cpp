#include "kit/db/Transaction.h"

#include "kit/sys/Errors.h"

#include <QDebug>

namespace kit::db {

// An inner guard on a connection that is already in a transaction becomes a savepoint,
// so a helper that guards its own work can be called from inside a larger one.
Transaction::Transaction(Connection& connection) : con_(connection) {
    if (con_.txDepth_ > 0) {
        nested_ = true;
        savepoint_ = QStringLiteral("sp%1").arg(con_.txDepth_);
        con_.execRaw(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        con_.execRaw(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ++con_.txDepth_;
    active_ = true;
}

Transaction::~Transaction() {
    if (active_) {
        try {
            rollback();
        } catch (const std::exception& e) {
            qWarning() << "rollback failed:" << e.what();
        }
    }
}

void Transaction::commit() {
    if (!active_) throw DatabaseError(QStringLiteral("事务已结束"));
    if (nested_) con_.execRaw(QStringLiteral("RELEASE ") + savepoint_);
    else con_.execRaw(QStringLiteral("COMMIT"));
    active_ = false;
    --con_.txDepth_;
}

void Transaction::rollback() {
    if (!active_) return;
    active_ = false;
    --con_.txDepth_;
    if (!con_.isOpen()) return;
    if (nested_) {
        con_.execRaw(QStringLiteral("ROLLBACK TO ") + savepoint_);
        con_.execRaw(QStringLiteral("RELEASE ") + savepoint_);
    } else {
        con_.execRaw(QStringLiteral("ROLLBACK"));
    }
}

} // namespace kit::db
