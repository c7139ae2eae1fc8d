#pragma once
// The logged-in operator as the document service sees him: a plain value handed over by the
// window. His data rights (permit7, permit8) and warehouse rights are read from the tables by
// the service itself, so a stale or forged window state cannot widen them.
#include <QString>

namespace documents {

struct Operator {
    QString no;        // opcrl.bh
    QString name;      // printed as the maker of a document
    QString role;      // opcrl.rh; only "A" has a meaning
    QString adminNo;   // the administrator operator number of this plant ("652")

    bool isAdmin() const { return !no.isEmpty() && no == adminNo; }
    bool roleA() const { return role == QLatin1String("A"); }
};

} // namespace documents
