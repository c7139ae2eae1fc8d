#pragma once
// The errors kit::reportError hands to the error handler during a test: install `record` with
// kit::setErrorHandler and read `g_reported`.
#include "kit/sys/Errors.h"

#include <QList>
#include <QString>

#include <exception>

namespace uitest {

struct Reported {
    QString type;   // "ConvertError", "DatabaseError" or "other"
    QString message;
    QString sender;
};
inline QList<Reported> g_reported;

inline void record(const std::exception& e, const QString& sender) {
    Reported r;
    if (dynamic_cast<const kit::ConvertError*>(&e)) r.type = "ConvertError";
    else if (dynamic_cast<const kit::DatabaseError*>(&e)) r.type = "DatabaseError";
    else r.type = "other";
    r.message = QString::fromUtf8(e.what());
    r.sender = sender;
    g_reported.push_back(r);
}

} // namespace uitest
