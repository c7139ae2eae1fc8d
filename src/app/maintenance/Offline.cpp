/*
 * Closes the company table and the connection on construction and reconnects to the remembered
 * path on destruction. A failure to reconnect is reported under sender rather than thrown out of
 * the destructor.
 */
#include "app/maintenance/Offline.h"

#include "app/DataModule.h"
#include "app/Database.h"
#include "kit/sys/Errors.h"

namespace app::maintenance {

OfflineScope::OfflineScope(Tfrdm& dm, QString sender) : dm_(dm), sender_(std::move(sender)) {
    path_ = dm_.ADOCon.path().isEmpty() ? databasePath() : dm_.ADOCon.path();
    dm_.ATcompany->close();
    dm_.ADOCon.close();
}

OfflineScope::~OfflineScope() {
    try {
        dm_.connectTo(path_);
        dm_.ATcompany->open();
    } catch (const std::exception& e) {
        kit::reportError(e, sender_);
    }
}

} // namespace app::maintenance
