/*
 * Deletes the rows whose intno is blank from 47 tables in one transaction, then compacts the
 * database file with a vacuum. A file held by another workstation ends in the same 压缩数据库失败 box in
 * either step. Other failed deletes become a kit::DatabaseError. Other vacuum failures show the
 * box with the library's message. run chains the two steps, so the compaction starts only after
 * the deletes have returned.
 */
#include "app/maintenance/Tidy.h"

#include "app/DataModule.h"
#include "app/Database.h"
#include "app/maintenance/Offline.h"
#include "kit/db/DatabaseFile.h"
#include "kit/db/LockWait.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"

namespace app::maintenance {

namespace {
const QString kFileInUse = QStringLiteral("原因：可能此数据库正在被其他程序打开。");

// Both steps use this, so a busy file reads the same to the operator whichever step ran into it.
void refuseCompaction(const QString& reason) {
    kit::ui::prompter().message({QStringLiteral("提示"), QStringLiteral("压缩数据库失败") + QLatin1Char('\n') + reason,
                                 kit::ui::Icon::Error, kit::ui::Button::Ok});
}
} // namespace

bool compactDatabase(const QString& path) {
    kit::db::SqlResult r = kit::db::vacuum(path);
    if (r.ok()) return true;
    // A busy result gets the fixed in-use reason; any other failure shows 原因： followed by the
    // library's message.
    refuseCompaction(r.busy() ? kFileInUse : QStringLiteral("原因：") + r.message);
    return false;
}

const QStringList& Tidy::tables() {
    static const QStringList t = {
        "dh_mlist",   "dh_mdetail",   "getlist",      "getdetail",      "in_blist",      "in_bdetail",
        "in_mbacklist", "in_mbackdetail", "in_mlist", "in_mdetail",     "inbacklist",    "inbackdetail",
        "inlist",     "indetail",     "out_blist",    "out_bdetail",    "out_mlist",     "out_mdetail",
        "out_mbacklist", "out_mbackdetail", "outbacklist", "outbackdetail", "outlist",    "outdetail",
        "planlist",   "plandetail",   "putlist",      "putdetail",      "out_wlist",     "out_wdetail",
        "in_wlist",   "in_wdetail",   "bh_wlist",     "bh_wdetail",     "boxlist",       "boxdetail",
        "boxinlist",  "boxindetail",
        "product",    "material",     "directions",   "branch",         "provider",      "customer",
        "bank",       "employee",     "store"};
    return t;
}

QStringList Tidy::statements() {
    QStringList l;
    // Each table gives one statement, in the order of tables(); for example, dh_mlist becomes
    // delete from dh_mlist where intno=''.
    for (const QString& t : tables()) l << QStringLiteral("delete from ") + t + QStringLiteral(" where intno=''");
    return l;
}

int Tidy::deleteKeylessRows(Tfrdm& dm) {
    int n = 0;
    kit::db::LockWatch lock;
    try {
        kit::db::Transaction tx(dm.ADOCon);
        for (const QString& s : statements()) {
            dm.AQcom->close();
            dm.AQcom->setSql(s);
            // The answers of execSql are added up, so n is the total over all 47 statements and
            // decides between commit and rollback below.
            n += dm.AQcom->execSql();
            dm.AQcom->close();
        }
        // With nothing deleted the transaction gives its lock back without a commit, which
        // would have to wait for every other workstation's readers.
        if (n > 0) tx.commit();
        else tx.rollback();
    } catch (const kit::Abort&) {
        // A kit::Abort raised inside passes through unchanged instead of being turned into a
        // DatabaseError below.
        throw;
    } catch (const std::exception& e) {
        dm.AQcom->close();
        // Another workstation held the file all the while: the tidy is refused as the
        // compaction is, and nothing has changed.
        if (lock.timedOut()) {
            refuseCompaction(kFileInUse);
            throw kit::Abort();
        }
        throw kit::DatabaseError(QStringLiteral("数据整理失败,数据库没有任何改动。\n%1").arg(QString::fromUtf8(e.what())),
                                 kit::detailOf(e));
    }
    return n;
}

bool Tidy::run(Tfrdm& dm) {
    // The count is not used; a failed delete throws, so the compaction never runs after a failed
    // delete.
    deleteKeylessRows(dm);
    // offline stays alive until run returns, so the whole vacuum on its path happens inside the
    // scope.
    OfflineScope offline(dm, QStringLiteral("Tfrpack"));
    return compactDatabase(offline.path());
}

} // namespace app::maintenance
