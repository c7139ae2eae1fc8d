// Names in the Chinese order: the sort-key columns beside the names, kept by triggers on every
// write, added to older files by the upgrade, and a file the standard sqlite3 tool still checks.
#include "app/DataModule.h"
#include "app/Database.h"
#include "kit/db/Connection.h"
#include "names.h"
#include "testenv.h"

#include <QCollator>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

class NameKeysTest : public fabtest::AppTest {
protected:
    QStringList names(kit::db::Connection& c, const QString& sql) {
        QStringList out;
        QSqlQuery q = c.exec(sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    }
};

TEST_F(NameKeysTest, MaterialsListInPinyinOrderAfterEveryWritePath) {
    con().execRaw("INSERT INTO material (intno, id, name, storename) VALUES ('1', 'M1', '乙料', '五金仓')");
    con().execRaw("INSERT INTO material (intno, id, name, storename) VALUES ('2', 'M2', '丙料', '半成品仓')");
    con().execRaw("INSERT INTO material (intno, id, name, storename) VALUES ('3', 'M3', '甲料', '布料仓')");
    EXPECT_EQ(names(con(), "SELECT name FROM material ORDER BY namekey, id"),
              QStringList({"丙料", "甲料", "乙料"}));
    EXPECT_EQ(names(con(), "SELECT storename FROM material ORDER BY storenamekey"),
              QStringList({"半成品仓", "布料仓", "五金仓"}));
    // A renamed material moves to its new place.
    con().execRaw("UPDATE material SET name='阿胶' WHERE id='M1'");
    EXPECT_EQ(names(con(), "SELECT name FROM material ORDER BY namekey, id"),
              QStringList({"阿胶", "丙料", "甲料"}));
    // Equal names keep the code order.
    con().execRaw("INSERT INTO material (intno, id, name) VALUES ('4', 'M0', '甲料')");
    EXPECT_EQ(names(con(), "SELECT id FROM material ORDER BY namekey, id"), QStringList({"M1", "M2", "M0", "M3"}));
}

TEST_F(NameKeysTest, TheKeyIndexCarriesTheNameAndAnEarlierOneIsMadeAgain) {
    auto columns = [&] { return names(con(), "SELECT name FROM pragma_index_info('ix_material_namekey') ORDER BY seqno"); };
    // A search inside the names, in list order, tests them in the index.
    EXPECT_EQ(columns(), QStringList({"namekey", "id", "name"}));
    con().execRaw("DROP INDEX ix_material_namekey");
    con().execRaw("CREATE INDEX ix_material_namekey ON material (namekey, id)");
    app::upgradeNameKeys(con());
    EXPECT_EQ(columns(), QStringList({"namekey", "id", "name"}));
}

TEST_F(NameKeysTest, AnOlderFileGetsTheKeysThroughTheUpgrade) {
    kit::db::Connection old;
    old.open(path("old.mdb"));
    old.execRaw("CREATE TABLE material (intno VARCHAR(10), id VARCHAR(10), name VARCHAR(40), storename VARCHAR(10))");
    old.execRaw("INSERT INTO material VALUES ('1', 'M1', '乙料', '五金仓'), ('2', 'M2', '丙料', '布料仓'), ('3', 'M3', '甲料', '')");
    EXPECT_TRUE(app::upgradeNameKeys(old));
    EXPECT_FALSE(app::upgradeNameKeys(old)) << "runs once";
    EXPECT_EQ(names(old, "SELECT name FROM material ORDER BY namekey, id"), QStringList({"丙料", "甲料", "乙料"}));
    old.execRaw("INSERT INTO material (intno, id, name) VALUES ('4', 'M4', '阿胶')");
    EXPECT_EQ(names(old, "SELECT name FROM material ORDER BY namekey, id").first(), QStringLiteral("阿胶"));
    // The list's order is served by an index, not by sorting the table.
    QString detail;
    QSqlQuery q = old.exec("EXPLAIN QUERY PLAN SELECT * FROM material ORDER BY namekey, id LIMIT 50");
    while (q.next()) detail += q.value(3).toString();
    EXPECT_TRUE(detail.contains("ix_material_namekey")) << detail.toStdString();
    old.close();

    // The standard tool, which knows nothing of this program, still checks and reads the file.
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) GTEST_SKIP() << "the sqlite3 tool is not installed";
    QProcess p;
    p.start(sqlite3, {path("old.mdb"), QStringLiteral("PRAGMA integrity_check;")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("ok"));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_F(NameKeysTest, AKeyAddedToATableThatHasKeysIsKeptByItsTriggersToo) {
    // A file made when the table had one key: its column, index and triggers for that one only.
    kit::db::Connection old;
    old.open(path("old.mdb"));
    old.execRaw("CREATE TABLE material (intno VARCHAR(10), id VARCHAR(10), name VARCHAR(40), storename VARCHAR(10), "
                "namekey BLOB)");
    old.execRaw("CREATE INDEX ix_material_namekey ON material (namekey, id)");
    old.execRaw("CREATE TRIGGER tr_material_namekey_ins AFTER INSERT ON material BEGIN "
                "UPDATE material SET namekey=namekey(NEW.name) WHERE rowid=NEW.rowid; END");
    old.execRaw("CREATE TRIGGER tr_material_namekey_upd AFTER UPDATE OF name ON material BEGIN "
                "UPDATE material SET namekey=namekey(NEW.name) WHERE rowid=NEW.rowid; END");
    old.execRaw("INSERT INTO material (intno, id, name, storename) VALUES ('1', 'M1', '乙料', '五金仓'), "
                "('2', 'M2', '丙料', '布料仓')");
    EXPECT_TRUE(app::upgradeNameKeys(old));
    EXPECT_EQ(names(old, "SELECT storename FROM material ORDER BY storenamekey"), QStringList({"布料仓", "五金仓"}));
    // Written after the upgrade, by an insert and an update: both keys follow.
    old.execRaw("INSERT INTO material (intno, id, name, storename) VALUES ('3', 'M3', '甲料', '半成品仓')");
    old.execRaw("UPDATE material SET storename='原料仓' WHERE id='M2'");
    EXPECT_EQ(names(old, "SELECT storename FROM material ORDER BY storenamekey"),
              QStringList({"半成品仓", "五金仓", "原料仓"}));
    EXPECT_EQ(names(old, "SELECT name FROM material ORDER BY namekey, id"), QStringList({"丙料", "甲料", "乙料"}));
    EXPECT_FALSE(app::upgradeNameKeys(old)) << "runs once";
}

// The tables that have keys, and the names of each that are ordered.
QMap<QString, QStringList> keyedNames() {
    QMap<QString, QStringList> t;
    for (const app::NameKey& k : app::nameKeys()) t[k.table] << k.column;
    return t;
}

// One row per name, in the reverse of the Chinese order, every ordered name of the row the same.
void fillNames(kit::db::Connection& c, const QString& table, const QStringList& columns) {
    const QStringList& names = fabtest::namesInChineseOrder();
    QStringList values;
    for (int i = 0; i < columns.size(); ++i) values << QStringLiteral(":p1");
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(','), values.join(',')),
               {{"p1", names[i].isNull() ? QStringLiteral("") : names[i]}});
}

QStringList inChineseOrder(QStringList names) {
    QCollator zh{QLocale(QLocale::Chinese, QLocale::China)};
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return zh.compare(a, b) < 0; });
    return names;
}

// The names of rows filled by fillNames come in the Chinese order by the key, and a renamed
// row moves to its new name's place (the rename is undone afterwards).
void expectKeyOrder(kit::db::Connection& c, const app::NameKey& k) {
    const QString list = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(k.column, k.table, k.indexed);
    auto names = [&] {
        QStringList out;
        QSqlQuery q = c.exec(list);
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(names(), fabtest::namesInChineseOrder());
    const QString rename = QStringLiteral("UPDATE %1 SET %2=:p1 WHERE %2=:p2").arg(k.table, k.column);
    c.exec(rename, {{"p1", QStringLiteral("阿胶一")}, {"p2", QStringLiteral("Z")}});
    QStringList renamed = fabtest::namesInChineseOrder();
    renamed.replace(renamed.indexOf(QStringLiteral("Z")), QStringLiteral("阿胶一"));
    EXPECT_EQ(names(), inChineseOrder(renamed));
    c.exec(rename, {{"p1", QStringLiteral("Z")}, {"p2", QStringLiteral("阿胶一")}});
}

// Every key the program keeps, on a new file: written by an insert and by a rename, its byte
// order the Chinese order of its names, and a list's first screen read through its index
// without sorting the table.
TEST_F(NameKeysTest, EveryKeyOfANewFileFollowsItsNameAndServesItsOrder) {
    const QMap<QString, QStringList> tables = keyedNames();
    for (auto t = tables.begin(); t != tables.end(); ++t) fillNames(con(), t.key(), t.value());
    for (const app::NameKey& k : app::nameKeys()) {
        SCOPED_TRACE((k.table + '.' + k.key).toStdString());
        ASSERT_TRUE(con().hasColumn(k.table, k.key));
        expectKeyOrder(con(), k);

        QString plan;
        QSqlQuery q = con().exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 ORDER BY %2 LIMIT 50").arg(k.table, k.indexed));
        while (q.next()) plan += q.value(3).toString() + '\n';
        EXPECT_TRUE(plan.contains(QStringLiteral("ix_%1_%2").arg(k.table, k.key))) << plan.toStdString();
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    }
}

// A file made before any key: each keyed table as the program makes it, without its keys.
// The upgrade gives every table all its keys, filled from the names already there.
TEST_F(NameKeysTest, TheUpgradeGivesAnOlderFileEveryKey) {
    kit::db::Connection old;
    old.open(path("old.mdb"));
    const QMap<QString, QStringList> tables = keyedNames();
    QStringList keys;
    for (const app::NameKey& k : app::nameKeys()) keys << k.table + '.' + k.key;
    for (auto t = tables.begin(); t != tables.end(); ++t) {
        QStringList cols;
        for (const kit::db::ColumnInfo& c : con().columns(t.key()))
            if (!keys.contains(t.key() + '.' + c.name)) cols << c.name + ' ' + c.declType;
        old.execRaw(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.key(), cols.join(',')));
        fillNames(old, t.key(), t.value());
    }
    EXPECT_TRUE(app::upgradeNameKeys(old));
    for (const app::NameKey& k : app::nameKeys()) {
        SCOPED_TRACE((k.table + '.' + k.key).toStdString());
        expectKeyOrder(old, k);
    }
    EXPECT_FALSE(app::upgradeNameKeys(old)) << "runs once";
}

} // namespace
