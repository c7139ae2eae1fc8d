/*
 * Holds the one installed error handler and routes each reported error to it, or to Qt's warning
 * log when none is installed.
 */
#include "kit/sys/Errors.h"

#include <QDebug>

namespace kit {
namespace {
ErrorHandler g_handler = nullptr;
}

void setErrorHandler(ErrorHandler handler) { g_handler = handler; }

void reportError(const std::exception& error, const QString& senderName) {
    // Abort is a silent stop and is never reported.
    if (dynamic_cast<const Abort*>(&error)) return;
    if (g_handler) {
        g_handler(error, senderName);
        return;
    }
    qWarning().noquote() << "unhandled error:" << QString::fromUtf8(error.what());
}

} // namespace kit
