#pragma once
// The tidy: deletes the rows without a key from the document and master tables and then
// compacts the database file in place.
#include <QString>
#include <QStringList>

namespace app {
class Tfrdm;
}

namespace app::maintenance {

// Compacts the database file in place (VACUUM: atomic, the file is never copied over). The
// data module's connection must be closed before the call; the caller reopens it. When
// another workstation holds the file longer than kit::db::lockWaitMs(), or the compaction fails for
// any other reason, the file stays as it was, the box "压缩数据库失败" (with the reason) is
// shown and the answer is false.
bool compactDatabase(const QString& path);

class Tidy {
public:
    // The 47 tables the tidy cleans, in order.
    static const QStringList& tables();
    // The 47 statements ("delete from <table> where intno=''").
    static QStringList statements();

    // Runs the deletes in one transaction through the general query. Throws (after the
    // rollback) when one fails; when another workstation held the file for longer than the
    // busy timeout, shows "压缩数据库失败" with its reason and stops silently (kit::Abort).
    // Answers the number of rows deleted.
    static int deleteKeylessRows(Tfrdm& dm);
    // The whole tidy: deletes, then closes the company row and the connection, compacts the
    // file and reconnects. True only when both steps succeeded.
    static bool run(Tfrdm& dm);
};

} // namespace app::maintenance
