#pragma once
// A write transaction taken at once (BEGIN IMMEDIATE), so two workstations never both
// believe they can write; rolled back when the scope is left without commit().
#include "kit/db/Connection.h"

namespace kit::db {

class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();
    bool active() const { return active_; }
private:
    Connection& con_;
    bool active_ = false;
    bool nested_ = false;
    int level_ = 0;
    QString savepoint_;
};

} // namespace kit::db
