#pragma once
// The data module off its database for the length of a scope: the company row and the
// connection are closed when the scope begins and opened again when it ends, whatever
// happened in between (the copies and the compaction work on the file without us holding it).
#include <QString>

namespace app {
class Tfrdm;
}

namespace app::maintenance {

class OfflineScope {
public:
    // sender: the name under which a failure to reconnect is reported.
    OfflineScope(Tfrdm& dm, QString sender);
    ~OfflineScope();
    OfflineScope(const OfflineScope&) = delete;
    OfflineScope& operator=(const OfflineScope&) = delete;
    // The database file the connection had open (the working database when none).
    const QString& path() const { return path_; }

private:
    Tfrdm& dm_;
    QString sender_;
    QString path_;
};

} // namespace app::maintenance
