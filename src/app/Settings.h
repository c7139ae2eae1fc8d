#pragma once
// Settings of a plant kept in fabwork.ini beside the program: the administrator number, the
// two operators who may delete the materials of "五金仓" and "半成品仓", the maintenance
// password and the database password (both as salted hashes). A missing file or key takes
// the delivered default, and the file is written with the defaults on first use.
#include <QString>

namespace app {

class Settings {
public:
    static QString adminNo();              // "652"
    static QString hardwareOperatorNo();   // "417": may delete materials of "五金仓"
    static QString semiOperatorNo();       // "735": may delete materials of "半成品仓"
    static bool checkMaintenancePassword(const QString& typed);   // default "qkvmtz415086"
    static bool checkDatabasePassword(const QString& typed);      // default "460285"; SQLite has no password
    // A second SQLite file that the data-processing console works on.
    static QString mergeDatabasePath();

    static void setAdminNo(const QString& no);
    static void setMaintenancePassword(const QString& password);
    static QString filePath();
    // Forget what was read (tests switch program folders).
    static void reload();
};

} // namespace app
