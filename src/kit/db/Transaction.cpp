#include "kit/db/Transaction.h"

#include "kit/db/EngineError.h"
#include "kit/db/Statement.h"
#include "kit/db/WriteTurn.h"
#include "kit/sys/Errors.h"

#include <QDebug>

#include <sqlite3.h>

namespace kit::db {

namespace {
void run(Connection& con, const QString& sql) {
    Statement st(con, sql);
    st.run();
}
} // namespace

// An inner guard on a connection that is already in a transaction becomes a savepoint,
// so a helper that guards its own work can be called from inside a larger one.
Transaction::Transaction(Connection& connection) : con_(connection) {
    if (con_.txDepth_ > 0) {
        nested_ = true;
        savepoint_ = QStringLiteral("sp%1").arg(con_.txDepth_);
        run(con_, QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        // The workstations take turns: the turn first, then the engine's write lock at once.
        WriteTurn* turn = con_.turn_.get();
        if (turn && !turn->take(con_.busyTimeout()))
            throw engineError(SQLITE_BUSY, QStringLiteral("write turn: database is locked"), QStringLiteral("BEGIN IMMEDIATE"));
        try {
            run(con_, QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            if (turn) turn->give();
            throw;
        }
    }
    level_ = ++con_.txDepth_;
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
    if (nested_) run(con_, QStringLiteral("RELEASE ") + savepoint_);
    else run(con_, QStringLiteral("COMMIT"));
    active_ = false;
    --con_.txDepth_;
    if (!nested_ && con_.turn_) con_.turn_->give();
    emit con_.transactionEnded(level_, true);
}

void Transaction::rollback() {
    if (!active_) return;
    active_ = false;
    --con_.txDepth_;
    // Whatever happens to the statement, the writes of this level are gone (or the engine has
    // rolled the whole transaction back already): the datasets that hold them re-read.
    struct Announce {
        Connection& con;
        int level;
        bool outermost;
        ~Announce() {
            if (outermost && con.turn_) con.turn_->give();
            emit con.transactionEnded(level, false);
        }
    } announce{con_, level_, !nested_};
    if (!con_.isOpen()) return;
    // What this transaction wrote is undone: nobody is told of it.
    if (!nested_) con_.forgetWrites();
    if (nested_) {
        run(con_, QStringLiteral("ROLLBACK TO ") + savepoint_);
        run(con_, QStringLiteral("RELEASE ") + savepoint_);
    } else if (!sqlite3_get_autocommit(con_.handle())) {
        run(con_, QStringLiteral("ROLLBACK"));
    }
}

} // namespace kit::db
