#pragma once
// The workshop WIP list (车间在产库存) without its windows: one department's rows of custtotalb
// with their balances, and the administrator's correction of one row. The balances (dj_n =
// sl - sl_j, amount = ss - js) are written by the list's refresh; nothing else in the program
// reads them, so the refresh writes those of the department it shows. The correction goes to
// the row shown (its place and its key), never to another row that looks alike.
#include "documents/engine/Operator.h"
#include "documents/engine/Period.h"
#include "documents/engine/Summary.h"
#include "kit/db/Connection.h"

#include <QString>
#include <optional>

namespace production {

struct Department {
    QString id, name, tel, remark;
};

// What the correction window writes into a row.
struct WipCorrection {
    QString sphh, spmc, unit;
    double sl = 0, ss = 0, sl_j = 0, js = 0;
};

class WipList {
public:
    WipList(kit::db::Connection& con, documents::Operator op);

    // The first department with that code; nullopt when there is none.
    std::optional<Department> department(const QString& code) const;

    // The refresh: the period saved as the last used; then, for a department that exists, the
    // balances of its rows recomputed (a row without a key gets one) and the listing of its rows
    // (the code compared trimmed), oldest first. nullopt when no department has the code.
    std::optional<documents::Listing> refresh(const QString& code, const documents::Period& period);

    // The correction of the row at `rowid` whose key is `key`: administrator only (the text
    // "该用户无权使用此功能！"); a row that no longer holds that key is refused as changed meanwhile.
    void correct(qint64 rowid, const QString& key, const WipCorrection& values);

    static QString confirmText();   // "确实要修改车间在产库存吗?"

private:
    kit::db::Connection& con_;
    documents::Operator op_;
};

} // namespace production
