#pragma once
// The list of stock held outside the warehouses without its windows: one holder's rows with
// their balances, and the administrator's correction of one row. Two kinds share it: the
// workshop WIP (车间在产库存, custtotalb, one department's rows) and the stock at outside
// processors (外加工厂库存, custtotalw, one processor's rows; its kind is the outsourcing's).
// The balances (dj_n = sl - sl_j, amount = ss - js) are written by the list's refresh; nothing
// else in the program reads them, so the refresh writes those of the holder it shows. The
// correction goes to the row shown (its place and its key), never to another row that looks
// alike.
#include "documents/engine/Operator.h"
#include "documents/engine/Period.h"
#include "documents/engine/Summary.h"
#include "kit/db/Connection.h"

#include <QString>
#include <optional>

namespace production {

// A kind of held stock: its table, the table of its holders, and where the kinds differ.
struct HeldStock {
    QString table;                // "custtotalb"
    QString holderTable;          // "branch"
    QString confirmText;          // the correction's question: "确实要修改车间在产库存吗?"
    // A holder is found only by exactly its code (letter case counts); else as the file
    // compares codes.
    bool exactCode = false;
    // The refresh of a code no holder has still lists the rows stored under it (processors);
    // else it stops before it writes anything but the period (departments).
    bool listsUnknown = false;
};

// The workshop WIP: custtotalb of the departments (branch).
const HeldStock& workshopStock();

// A holder of the stock: a department or a processor.
struct Holder {
    QString id, name, tel, remark;
};

// What the correction window writes into a row.
struct WipCorrection {
    QString sphh, spmc, unit;
    double sl = 0, ss = 0, sl_j = 0, js = 0;
};

class WipList {
public:
    WipList(kit::db::Connection& con, documents::Operator op, const HeldStock& kind = workshopStock());

    // The first holder with that code; nullopt when there is none.
    std::optional<Holder> holder(const QString& code) const;

    // The refresh: the period saved as the last used; then the balances of the holder's rows
    // recomputed (a row without a key gets one) and the listing of its rows (the code compared
    // trimmed), oldest first. nullopt when no holder has the code and the kind stops there.
    std::optional<documents::Listing> refresh(const QString& code, const documents::Period& period);

    // The correction of the row at `rowid` whose key is `key`: administrator only (the text
    // "该用户无权使用此功能！"); a row that no longer holds that key is refused as changed meanwhile.
    void correct(qint64 rowid, const QString& key, const WipCorrection& values);

    const HeldStock& kind() const { return kind_; }
    static QString confirmText();   // "确实要修改车间在产库存吗?"

private:
    kit::db::Connection& con_;
    documents::Operator op_;
    const HeldStock& kind_;
};

} // namespace production
