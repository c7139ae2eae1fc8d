// The database file made from the schema and the delivered rows.
#include "kit/db/Connection.h"
#include "kit/db/Schema.h"
#include "kit/db/Transaction.h"
#include "testenv.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

using kit::db::ColumnInfo;

namespace {

// One expected column: its name and declared type, compared literally with what the schema
// declares.
struct Col {
    const char* name;
    const char* type;
};

// Twenty document header tables. kLines holds the matching line table at the same index, for
// example outlist with outdetail.
const QStringList kHeaders = {"outlist",  "outbacklist", "out_slist",  "out_blist",  "in_mlist",
                              "in_mbacklist", "dh_mlist", "out_mlist", "out_mbacklist", "in_blist",
                              "bh_blist", "inlist",     "inbacklist", "bhlist",     "out_wlist",
                              "in_wlist", "bh_wlist",   "getlist",    "putlist",    "tranlist"};
const QStringList kLines = {"outdetail",  "outbackdetail", "out_sdetail",  "out_bdetail",  "in_mdetail",
                            "in_mbackdetail", "dh_mdetail", "out_mdetail", "out_mbackdetail", "in_bdetail",
                            "bh_bdetail", "indetail",     "inbackdetail", "bhdetail",     "out_wdetail",
                            "in_wdetail", "bh_wdetail",   "getdetail",    "putdetail",    "trandetail"};
// The order tables, requirement tables and line-layout scratch tables. Together with kOtherTables
// and the twenty header and twenty line tables they make 87 names.
const QStringList kOrderHeaders = {"planlist", "boxlist", "boxinlist"};
const QStringList kOrderLines = {"plandetail", "plancompute", "boxdetail", "boxindetail"};
const QStringList kRequirements = {"plandetail2", "plandetail3", "mddetail"};
const QStringList kLineLayoutOthers = {"custtotalb", "custtotalw", "custtotal", "custtotal1"};
// Thirty-three further tables, each with its own columns, checked spot by spot in
// MasterAndSystemTablesHaveTheirColumns.
const QStringList kOtherTables = {"totallist", "dateconfig", "product", "material", "directions", "mdirections",
                                  "customer", "provider", "bank", "branch", "store", "employee",
                                  "spec", "units", "ptype", "package", "color", "hbzl", "country", "mark",
                                  "pvmaterial", "config", "company", "nextno", "opcrl", "configo", "configm",
                                  "configs", "oprhto", "apperror", "linemove", "postedhead", "postedline"};

// Concatenation of every group, so a table belongs to exactly one list.
// CreatesExactlyTheTablesOfTheSystem checks that no name repeats.
QStringList allTables() {
    return kHeaders + kLines + kOrderHeaders + kOrderLines + kRequirements + kLineLayoutOthers + kOtherTables;
}

// The 28 header columns in schema order. expectLayout compares by position, so reordering fails
// just as a rename would.
const std::vector<Col> kHeaderLayout = {
    {"intno", "VARCHAR(10)"}, {"billdate", "DATE"}, {"customerintno", "VARCHAR(10)"},
    {"customerid", "VARCHAR(10)"}, {"customername", "VARCHAR(40)"}, {"tel", "VARCHAR(30)"},
    {"persondeal", "VARCHAR(8)"}, {"balance", "DOUBLE"}, {"amount", "DOUBLE"}, {"pay", "DOUBLE"},
    {"deduck", "DOUBLE"}, {"rest", "DOUBLE"}, {"pass", "BOOLEAN"}, {"cancel", "BOOLEAN"}, {"djh", "VARCHAR(10)"},
    {"employeename", "VARCHAR(10)"}, {"remark", "VARCHAR(60)"}, {"outdate", "DATE"}, {"storename", "VARCHAR(20)"},
    {"hjss", "DOUBLE"}, {"hjjs", "DOUBLE"}, {"hjsl", "DOUBLE"}, {"bankid", "VARCHAR(10)"}, {"sprate", "DOUBLE"},
    {"hbzl", "VARCHAR(12)"}, {"opno1", "VARCHAR(3)"}, {"opno2", "VARCHAR(3)"}, {"opno3", "VARCHAR(3)"}};

// The 31 line columns shared by the twenty line tables and the four custtotal tables.
const std::vector<Col> kLineLayout = {
    {"intno", "VARCHAR(10)"}, {"mainintno", "VARCHAR(10)"}, {"spintno", "VARCHAR(10)"}, {"sphh", "VARCHAR(15)"},
    {"spmc", "VARCHAR(40)"}, {"spec", "VARCHAR(20)"}, {"unit", "VARCHAR(6)"}, {"ss", "DOUBLE"},
    {"sl_s", "DOUBLE"}, {"js", "DOUBLE"}, {"sl_j", "DOUBLE"}, {"sl", "DOUBLE"}, {"dj_w", "DOUBLE"},
    {"rebate", "DOUBLE"}, {"dj_n", "DOUBLE"}, {"amount", "DOUBLE"}, {"deduck", "DOUBLE"}, {"pay", "DOUBLE"},
    {"rest", "DOUBLE"}, {"remark", "VARCHAR(20)"}, {"billtype", "VARCHAR(2)"}, {"billname", "VARCHAR(10)"},
    {"billdate", "DATE"}, {"customerintno", "VARCHAR(10)"}, {"customername", "VARCHAR(40)"},
    {"djh", "VARCHAR(10)"}, {"pass", "BOOLEAN"}, {"cancel", "BOOLEAN"}, {"bankid", "VARCHAR(10)"},
    {"tvunion", "VARCHAR(1)"}, {"hbzl", "VARCHAR(12)"}};

// The 24 columns shared by planlist, boxlist and boxinlist.
const std::vector<Col> kOrderHeaderLayout = {
    {"intno", "VARCHAR(10)"}, {"billdate", "DATE"}, {"outdate", "DATE"}, {"mark", "VARCHAR(16)"},
    {"customerid", "VARCHAR(10)"}, {"customerintno", "VARCHAR(10)"}, {"customername", "VARCHAR(40)"},
    {"persondeal", "VARCHAR(8)"}, {"tel", "VARCHAR(30)"}, {"hjjs", "DOUBLE"}, {"hjsl", "DOUBLE"},
    {"pass", "BOOLEAN"}, {"cancel", "BOOLEAN"}, {"djh", "VARCHAR(20)"}, {"employeename", "VARCHAR(10)"},
    {"ullage", "DOUBLE"}, {"remark", "VARCHAR(50)"}, {"remark1", "TEXT"}, {"Lmark", "TEXT"}, {"rmark5", "TEXT"},
    {"rmark", "TEXT"}, {"nmark", "TEXT"}, {"rpicpath", "VARCHAR(80)"}, {"npicpath", "VARCHAR(80)"}};

// The 36 columns of the four order line tables. BLOB columns hold the pictures.
const std::vector<Col> kOrderLineLayout = {
    {"intno", "VARCHAR(10)"}, {"mainintno", "VARCHAR(10)"}, {"spintno", "VARCHAR(10)"}, {"sphh", "VARCHAR(10)"},
    {"spmc", "VARCHAR(40)"}, {"js", "DOUBLE"}, {"sl_j", "DOUBLE"}, {"sl", "DOUBLE"}, {"sl_in", "DOUBLE"},
    {"sl_out", "DOUBLE"}, {"djh", "VARCHAR(10)"}, {"pass", "BOOLEAN"}, {"cancel", "BOOLEAN"}, {"remark", "TEXT"},
    {"Lmark", "TEXT"}, {"rmark5", "TEXT"}, {"rmark", "TEXT"}, {"nmark", "TEXT"}, {"mark", "VARCHAR(16)"},
    {"billdate", "DATE"}, {"customer", "VARCHAR(40)"}, {"rpic", "BLOB"}, {"npic", "BLOB"}, {"dj_w", "DOUBLE"},
    {"dj_n", "DOUBLE"}, {"spnh", "DOUBLE"}, {"l", "DOUBLE"}, {"w", "DOUBLE"}, {"h", "DOUBLE"},
    {"spgg", "VARCHAR(15)"}, {"amount", "DOUBLE"}, {"boxmt_n", "VARCHAR(20)"}, {"boxmt_w", "VARCHAR(20)"},
    {"rpicpath", "VARCHAR(80)"}, {"npicpath", "VARCHAR(80)"}, {"remark1", "VARCHAR(30)"}};

// The 19 columns of plandetail2, plandetail3 and mddetail.
const std::vector<Col> kRequirementLayout = {
    {"id", "VARCHAR(10)"}, {"mainid", "VARCHAR(10)"}, {"mainid1", "VARCHAR(10)"}, {"materialid", "VARCHAR(10)"},
    {"materialid1", "VARCHAR(10)"}, {"materialname", "VARCHAR(40)"}, {"materialspec", "VARCHAR(20)"},
    {"unit", "VARCHAR(10)"}, {"storename", "VARCHAR(10)"}, {"quantityd", "DOUBLE"}, {"quantity0", "DOUBLE"},
    {"quantity", "DOUBLE"}, {"quantitys", "DOUBLE"}, {"quantity_s", "DOUBLE"}, {"quantityp", "DOUBLE"},
    {"weight", "DOUBLE"}, {"weights", "DOUBLE"}, {"weight_s", "DOUBLE"}, {"price", "DOUBLE"}};

// The 11 columns of directions and mdirections.
const std::vector<Col> kFormulaLayout = {
    {"intno", "VARCHAR(10)"}, {"productid", "VARCHAR(10)"}, {"materialid", "VARCHAR(10)"}, {"id", "VARCHAR(10)"},
    {"materialname", "VARCHAR(40)"}, {"spec", "VARCHAR(20)"}, {"unit", "VARCHAR(10)"}, {"quantity", "DOUBLE"},
    {"price", "DOUBLE"}, {"quantityp", "DOUBLE"}, {"storename", "VARCHAR(10)"}};

// Every test gets a fresh database built by running schema.sql and then rows.sql from the
// resources. The delivered rows go into tables the schema already made.
class SchemaTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Runs before the scripts are read from their ":/db/…" resource paths.
        kit::db::initResources();
        kit::db::runScript(con(), QStringLiteral(":/db/schema.sql"));
        kit::db::runScript(con(), QStringLiteral(":/db/rows.sql"));
    }

    // Compares a table's columns, in order, with a layout (names and declared types).
    void expectLayout(const QString& table, const std::vector<Col>& layout) {
        SCOPED_TRACE(table.toStdString());
        const QVector<ColumnInfo>& cols = con().columns(table);
        // Stops this check on a count mismatch, before the loop indexes past the end of the
        // shorter side.
        ASSERT_EQ(cols.size(), int(layout.size()));
        for (int i = 0; i < cols.size(); ++i) {
            EXPECT_EQ(cols[i].name, QString::fromLatin1(layout[i].name)) << "column " << i;
            // Types are compared as written, so VARCHAR(20) and VARCHAR(60) differ.
            EXPECT_EQ(cols[i].declType, QString::fromLatin1(layout[i].type)) << layout[i].name;
        }
    }

    int count(const QString& table) {
        // The table name is formatted into the SQL text. The callers pass only names taken from
        // the fixed lists.
        return con().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }

    QSqlRecord onlyRow(const QString& table) {
        QSqlQuery q = con().exec(QStringLiteral("SELECT * FROM %1").arg(table));
        // EXPECT, not ASSERT, so the record is still returned. An empty table gives a record whose
        // values read as empty, and the failures name the table.
        EXPECT_TRUE(q.next()) << table.toStdString();
        QSqlRecord r = q.record();
        EXPECT_FALSE(q.next()) << table.toStdString() << " has more than one row";
        return r;
    }
};

TEST_F(SchemaTest, CreatesExactlyTheTablesOfTheSystem) {
    // Comparison is done on sorted copies, so neither the lists nor the database need any order.
    const QStringList expected = allTables();
    // The 84 tables of the system and the program's own records of what posts applied and
    // posted lines moved.
    ASSERT_EQ(expected.size(), 87);
    // A set of the same size as the list proves there are no duplicate names.
    ASSERT_EQ(QSet<QString>(expected.begin(), expected.end()).size(), 87);
    // '\_' with ESCAPE '\' matches a literal underscore, since "_" alone is a LIKE wildcard. This
    // skips SQLite's internal tables and any table whose name contains "_search".
    QSqlQuery q = con().exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND name NOT LIKE '%\\_search%' ESCAPE '\\' ORDER BY name"));
    QStringList found;
    while (q.next()) found << q.value(0).toString();
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(found, sorted);
}

TEST_F(SchemaTest, DocumentTablesShareTheHeaderAndLineRecords) {
    for (const QString& t : kHeaders) expectLayout(t, kHeaderLayout);
    // The custtotal scratch tables hold line-shaped rows and must keep the line layout column for
    // column.
    for (const QString& t : kLines + kLineLayoutOthers) expectLayout(t, kLineLayout);
}

TEST_F(SchemaTest, SumsTableIsTheHeaderRecordWithAShortRemark) {
    // A copy of the header layout with only remark changed to VARCHAR(20). Every other column of
    // totallist must equal the header's.
    std::vector<Col> sums = kHeaderLayout;
    for (Col& c : sums)
        if (QLatin1String(c.name) == QLatin1String("remark")) c.type = "VARCHAR(20)";
    expectLayout(QStringLiteral("totallist"), sums);
    expectLayout(QStringLiteral("outlist"), kHeaderLayout);  // the header keeps its 60
}

// Each group must match its layout exactly, so adding a column to one member of a group fails.
TEST_F(SchemaTest, OrderRequirementAndFormulaTablesShareTheirLayouts) {
    for (const QString& t : kOrderHeaders) expectLayout(t, kOrderHeaderLayout);
    for (const QString& t : kOrderLines) expectLayout(t, kOrderLineLayout);
    for (const QString& t : kRequirements) expectLayout(t, kRequirementLayout);
    expectLayout(QStringLiteral("directions"), kFormulaLayout);
    expectLayout(QStringLiteral("mdirections"), kFormulaLayout);
}

TEST_F(SchemaTest, MasterAndSystemTablesHaveTheirColumns) {
    // One probe: the table's total column count and one column's position, name and type. Every
    // probe checks the count, so a column added anywhere in a probed table fails.
    struct Spot {
        const char* table;
        int columns;
        int pos;
        const char* name;
        const char* type;
    };
    const Spot spots[] = {
        {"product", 40, 0, "intno", "VARCHAR(10)"},      {"product", 40, 2, "sphh", "VARCHAR(15)"},
        {"product", 40, 9, "spbzxh", "VARCHAR(18)"},     {"product", 40, 19, "phbj", "BOOLEAN"},
        {"product", 40, 32, "dj_j", "DOUBLE"},           {"product", 40, 37, "sl_f", "DOUBLE"},
        {"product", 40, 38, "deduck", "DOUBLE"},         {"material", 41, 40, "amount_s", "DOUBLE"},
        {"material", 41, 9, "Prequantity", "DOUBLE"},    {"material", 41, 21, "color", "VARCHAR(12)"},
        {"material", 41, 23, "stime", "DATETIME"},       {"material", 41, 27, "sl_s", "DOUBLE"},
        {"material", 41, 28, "quantity_b", "DOUBLE"},    {"material", 41, 31, "sl_out_r", "DOUBLE"},
        {"material", 41, 38, "zl_in_n", "DOUBLE"},       {"customer", 27, 0, "intno", "VARCHAR(10)"},
        {"customer", 27, 13, "nation", "VARCHAR(16)"},   {"customer", 27, 16, "custdate", "DATE"},
        {"customer", 27, 17, "remark", "TEXT"},          {"customer", 27, 26, "rest0", "DOUBLE"},
        {"provider", 19, 9, "remark", "TEXT"},           {"provider", 19, 18, "rest0", "DOUBLE"},
        {"bank", 21, 3, "accno", "VARCHAR(30)"},         {"bank", 21, 4, "hbzl", "VARCHAR(12)"},
        {"bank", 21, 11, "remark", "VARCHAR(20)"},       {"bank", 21, 20, "rest0", "DOUBLE"},
        {"branch", 19, 9, "remark", "TEXT"},             {"branch", 19, 12, "pay", "DOUBLE"},
        {"branch", 19, 14, "balance", "DOUBLE"},         {"store", 11, 1, "id", "VARCHAR(3)"},
        {"store", 11, 2, "name", "VARCHAR(40)"},         {"store", 11, 8, "accno", "VARCHAR(30)"},
        {"employee", 29, 0, "intno", "VARCHAR(6)"},      {"employee", 29, 2, "name", "VARCHAR(12)"},
        {"employee", 29, 12, "csny", "DATE"},            {"employee", 29, 26, "ygdd", "TEXT"},
        {"employee", 29, 27, "csbz", "BOOLEAN"},         {"employee", 29, 28, "ddrq", "DATE"},
        {"spec", 4, 0, "intid", "INTEGER"},              {"units", 4, 3, "name", "VARCHAR(20)"},
        {"ptype", 4, 0, "intid", "INTEGER"},             {"color", 4, 0, "intid", "INTEGER"},
        {"package", 3, 0, "intno", "VARCHAR(10)"},       {"hbzl", 7, 2, "name", "VARCHAR(10)"},
        {"hbzl", 7, 4, "hbhl", "DOUBLE"},                {"hbzl", 7, 5, "xgdate", "DATE"},
        {"country", 7, 2, "name", "VARCHAR(22)"},        {"country", 7, 6, "zzbj", "VARCHAR(10)"},
        {"mark", 10, 1, "mark", "VARCHAR(12)"},          {"mark", 10, 4, "lmark", "TEXT"},
        {"mark", 10, 6, "rpic", "BLOB"},                 {"mark", 10, 9, "npicpath", "VARCHAR(80)"},
        {"pvmaterial", 8, 3, "pvname", "VARCHAR(30)"},   {"pvmaterial", 8, 4, "price", "INTEGER"},
        {"pvmaterial", 8, 7, "weight", "INTEGER"},       {"config", 14, 0, "ID", "INTEGER"},
        {"config", 14, 7, "dateeditmask", "VARCHAR(16)"}, {"config", 14, 8, "dateseparator", "VARCHAR(1)"},
        {"config", 14, 9, "picfilename", "VARCHAR(150)"}, {"config", 14, 13, "flashbj", "BOOLEAN"},
        {"company", 4, 0, "name", "VARCHAR(100)"},       {"company", 4, 3, "doc", "TEXT"},
        {"nextno", 7, 0, "tablename", "VARCHAR(12)"},    {"nextno", 7, 1, "intno", "VARCHAR(12)"},
        {"nextno", 7, 6, "fieldx5", "VARCHAR(10)"},      {"opcrl", 12, 2, "pw", "VARCHAR(128)"},
        {"opcrl", 12, 3, "rh", "VARCHAR(12)"},           {"opcrl", 12, 11, "permit8", "BOOLEAN"},
        {"configo", 4, 1, "intno", "VARCHAR(10)"},       {"configs", 4, 3, "szbj", "BOOLEAN"},
        {"configm", 4, 0, "id", "INTEGER"},              {"oprhto", 4, 0, "opno", "VARCHAR(3)"},
        {"oprhto", 4, 3, "z", "BOOLEAN"},                {"apperror", 5, 1, "titl", "VARCHAR(255)"},
        {"apperror", 5, 3, "rq", "DATETIME"},            {"apperror", 5, 4, "mess", "TEXT"},
        {"dateconfig", 3, 0, "ksdate", "DATE"},          {"dateconfig", 3, 2, "bz", "BOOLEAN"},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::string(s.table) + "." + s.name);
        const QVector<ColumnInfo>& cols = con().columns(QString::fromLatin1(s.table));
        ASSERT_EQ(cols.size(), s.columns);
        // Guarded by the count assertion above, so pos is always inside the column list.
        EXPECT_EQ(cols[s.pos].name, QString::fromLatin1(s.name));
        EXPECT_EQ(cols[s.pos].declType, QString::fromLatin1(s.type));
    }
}

// Texts are NOT NULL with '' as default, numbers and flags NOT NULL with 0 (the splash flag 1),
// dates and pictures nullable; the autonumbers are row identities.
TEST_F(SchemaTest, EveryColumnFollowsTheTypeConventions) {
    // The INTEGER row identities, written as table.column. Matching is case-sensitive, hence
    // config.ID with capitals.
    const QSet<QString> autonumbers = {"config.ID", "configm.id", "spec.intid", "units.intid", "ptype.intid",
                                       "color.intid", "linemove.id", "postedhead.id", "postedline.id"};
    for (const QString& t : allTables()) {
        QSqlQuery q = con().exec(QStringLiteral("PRAGMA table_info(%1)").arg(t));
        while (q.next()) {
            const QString col = q.value(1).toString();
            const QString type = q.value(2).toString();
            const bool notNull = q.value(3).toInt() != 0;
            // The default comes back as written in the schema, so an empty-text default reads as
            // '' including the quotes.
            const QString dflt = q.value(4).toString();
            const bool pk = q.value(5).toInt() != 0;
            const QString where = t + QLatin1Char('.') + col;
            SCOPED_TRACE(where.toStdString());
            if (type.startsWith(QLatin1String("VARCHAR(")) || type == QLatin1String("TEXT")) {
                EXPECT_TRUE(notNull);
                EXPECT_EQ(dflt, QStringLiteral("''"));
            } else if (type == QLatin1String("DOUBLE") || type == QLatin1String("BOOLEAN")) {
                EXPECT_TRUE(notNull);
                // config.flashbj is the only number or flag column whose default is 1.
                EXPECT_EQ(dflt, where == QLatin1String("config.flashbj") ? QStringLiteral("1") : QStringLiteral("0"));
            } else if (type == QLatin1String("INTEGER")) {
                // An autonumber must be the primary key and is exempt from the not-null and
                // zero-default rule.
                if (autonumbers.contains(where)) {
                    EXPECT_TRUE(pk);
                } else {
                    EXPECT_TRUE(notNull);
                    EXPECT_EQ(dflt, QStringLiteral("0"));
                }
            } else if (type == QLatin1String("DATE") || type == QLatin1String("DATETIME") ||
                       type == QLatin1String("BLOB")) {
                EXPECT_FALSE(notNull);
            } else {
                // Any declared type outside these branches fails, so a new type needs its own rule
                // here.
                ADD_FAILURE() << "unexpected type " << type.toStdString();
            }
            // Runs for every column, so no column other than the listed autonumbers may be part of
            // a primary key.
            EXPECT_EQ(pk, autonumbers.contains(where));
        }
    }
}

// A row made of defaults only can be inserted in every table, and every text column compares
// without regard to case (codes typed in lower case find the stored row).
TEST_F(SchemaTest, DefaultRowsAndCaseInsensitiveTexts) {
    // The transaction is never committed, so the database stays as the scripts left it.
    kit::db::Transaction tx(con());
    for (const QString& t : allTables()) {
        SCOPED_TRACE(t.toStdString());
        // DEFAULT VALUES succeeds only when every NOT NULL column has a default, which is the rule
        // the previous test checks.
        QSqlQuery ins = con().exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t));
        // The tables share no key, so the new row is addressed by its rowid.
        const qint64 rid = ins.lastInsertId().toLongLong();
        for (const ColumnInfo& c : con().columns(t)) {
            if (!c.declType.startsWith(QLatin1String("VARCHAR")) && c.declType != QLatin1String("TEXT")) continue;
            // A text column's default row value must read back as an empty string.
            EXPECT_EQ(con().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=:p1").arg(c.name, t), {{"p1", rid}}),
                      QVariant(QString()))
                << c.name.toStdString();
            // The value is stored in lower case and searched in upper case. The count is 1 only if
            // the column's collation ignores case.
            con().exec(QStringLiteral("UPDATE %1 SET %2='abc' WHERE rowid=:p1").arg(t, c.name), {{"p1", rid}});
            EXPECT_EQ(con().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid=:p1 AND %2='ABC'").arg(t, c.name),
                                   {{"p1", rid}}).toInt(), 1)
                << c.name.toStdString();
        }
    }
    // tx rolls back
}

TEST_F(SchemaTest, AutonumbersCountUpByThemselves) {
    // Only intno and name are given, so id comes from the autonumber.
    con().exec(QStringLiteral("INSERT INTO configm (intno, name) VALUES ('M31', :p1)"), {{"p1", QStringLiteral("客户定货单")}});
    con().exec(QStringLiteral("INSERT INTO configm (intno, name) VALUES ('M31', :p1)"), {{"p1", QStringLiteral("客户定货单")}});
    QSqlQuery q = con().exec(QStringLiteral("SELECT id FROM configm ORDER BY id"));
    QList<int> ids;
    while (q.next()) ids << q.value(0).toInt();
    // The ids run 1 and 2 from an empty table, and intno has no unique constraint.
    EXPECT_EQ(ids, (QList<int>{1, 2}));  // the same intno twice is allowed
    // spec starts empty, so its first intid is 1.
    con().exec(QStringLiteral("INSERT INTO spec (intno, name) VALUES ('0000000001', 'A')"));
    EXPECT_EQ(con().scalar(QStringLiteral("SELECT intid FROM spec")).toInt(), 1);
}

TEST_F(SchemaTest, DeliversTheOptionsRow) {
    QSqlRecord r = onlyRow(QStringLiteral("config"));
    const struct {
        const char* col;
        QVariant value;
    } expected[] = {
        {"priceformat", "0.00"},    {"qtyformat", "0"},           {"amountformat", "0,.00"},
        {"weightformat", "0.00"},   {"qtypformat", "0.00"},       {"dateformat", "yyyy-mm-dd"},
        {"dateeditmask", "0000/00/00;1;"}, {"dateseparator", "-"}, {"picfilename", ""},
        {"imename", ""},            {"zwbj", 1},                  {"probj", 1},
        {"flashbj", 1},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.col);
        // Entries given as whole numbers are compared as integers and all others as text, so the
        // flag 1 is not compared with "1".
        if (e.value.typeId() == QMetaType::Int)
            EXPECT_EQ(r.value(QLatin1String(e.col)).toInt(), e.value.toInt());
        else
            EXPECT_EQ(r.value(QLatin1String(e.col)).toString(), e.value.toString());
    }
    EXPECT_EQ(r.value(QStringLiteral("ID")).toInt(), 1);
}

TEST_F(SchemaTest, DeliversTheCompanyCurrencyCashAccountAndWarehouses) {
    QSqlRecord company = onlyRow(QStringLiteral("company"));
    // The company row is delivered with all four texts empty, for the program to fill.
    for (const char* c : {"name", "addr", "tel", "doc"}) EXPECT_EQ(company.value(QLatin1String(c)), QVariant(QString())) << c;

    QSqlRecord cur = onlyRow(QStringLiteral("hbzl"));
    EXPECT_EQ(cur.value("intno").toString(), QStringLiteral("0000000001"));
    EXPECT_EQ(cur.value("name").toString(), QStringLiteral("RMB"));
    EXPECT_EQ(cur.value("allname").toString(), QStringLiteral("人民币"));
    EXPECT_DOUBLE_EQ(cur.value("hbhl").toDouble(), 1.0);

    QSqlRecord cash = onlyRow(QStringLiteral("bank"));
    EXPECT_EQ(cash.value("intno").toString(), QStringLiteral("0000000001"));
    EXPECT_EQ(cash.value("id").toString(), QStringLiteral("101"));
    EXPECT_EQ(cash.value("name").toString(), QStringLiteral("现金"));
    EXPECT_EQ(cash.value("hbzl").toString(), QStringLiteral("RMB"));
    // Every money column of the cash account starts at zero.
    for (const char* c : {"rest", "amount", "deduck", "pay", "amount_y", "deduck_y", "pay_y", "balance", "rest0"})
        EXPECT_EQ(cash.value(QLatin1String(c)).toDouble(), 0.0) << c;

    // Each store is read as "intno|id|name" in intno order.
    QSqlQuery q = con().exec(QStringLiteral("SELECT intno, id, name FROM store ORDER BY intno"));
    QStringList stores;
    while (q.next()) stores << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
    EXPECT_EQ(stores, (QStringList{"0000000001|001|成品仓", "0000000002|002|半成品仓", "0000000003|003|五金仓"}));
}

// Counters, the administrator, rights, the menu catalogue and the period row are the program's to write.
TEST_F(SchemaTest, EveryOtherTableStartsEmpty) {
    // Only these five tables get rows from rows.sql. Every other table must be empty after the
    // scripts run.
    const QSet<QString> delivered = {"config", "company", "hbzl", "bank", "store"};
    for (const QString& t : allTables()) {
        if (!delivered.contains(t)) {
            EXPECT_EQ(count(t), 0) << t.toStdString();
        }
    }
}

TEST_F(SchemaTest, LookupColumnsAreIndexed) {
    // Single-column indexes expected under the name ix_<table>_<column>. The loops and lists below
    // come to 239 of them.
    QList<QPair<QString, QString>> expected;
    // Each header and order header table is indexed on intno, billdate and customerintno.
    for (const QString& t : kHeaders + kOrderHeaders)
        for (const char* c : {"intno", "billdate", "customerintno"}) expected.append({t, QLatin1String(c)});
    // Each document line table is indexed on five columns.
    for (const QString& t : kLines)
        for (const char* c : {"intno", "mainintno", "spintno", "billdate", "customerintno"})
            expected.append({t, QLatin1String(c)});
    for (const QString& t : kOrderLines)
        for (const char* c : {"intno", "mainintno", "spintno"}) expected.append({t, QLatin1String(c)});
    for (const char* t : {"plandetail2", "plandetail3"})
        for (const char* c : {"mainid1", "materialid"}) expected.append({QLatin1String(t), QLatin1String(c)});
    for (const char* t : {"custtotalb", "custtotalw"})
        for (const char* c : {"customerintno", "spintno"}) expected.append({QLatin1String(t), QLatin1String(c)});
    for (const char* t : {"directions", "mdirections"})
        for (const char* c : {"intno", "productid", "materialid"}) expected.append({QLatin1String(t), QLatin1String(c)});
    for (const char* t : {"material", "customer", "provider", "bank", "branch", "store", "employee"})
        for (const char* c : {"intno", "id"}) expected.append({QLatin1String(t), QLatin1String(c)});
    // These lookup tables are indexed only on intno.
    for (const char* t : {"spec", "units", "ptype", "package", "color", "hbzl", "country", "mark", "pvmaterial"})
        expected.append({QLatin1String(t), QStringLiteral("intno")});
    // Extra single-column indexes outside the group rules.
    expected += {{"product", "intno"}, {"product", "sphh"},     {"hbzl", "name"},     {"mark", "mark"},
                 {"pvmaterial", "spintno"}, {"pvmaterial", "pvintno"}, {"nextno", "tablename"},
                 {"opcrl", "bh"},    {"configo", "bh"},      {"configs", "bh"},    {"configm", "intno"},
                 {"oprhto", "opno"}};
    // Orders by own number and customer name, production orders by date and customer and by
    // the documents that quote them.
    expected += {{"planlist", "djh"},     {"planlist", "customername"}, {"plandetail", "billdate"},
                 {"plandetail", "customer"}, {"indetail", "djh"},       {"inbackdetail", "djh"},
                 {"bhdetail", "djh"},      {"outdetail", "djh"},        {"outbackdetail", "djh"}};
    for (const auto& [table, column] : expected) {
        // The convention holds for every entry, so a renamed index fails even if its column is
        // right.
        const QString name = QStringLiteral("ix_%1_%2").arg(table, column);
        SCOPED_TRACE(name.toStdString());
        // tbl_name proves the index belongs to the named table and not just to some table.
        EXPECT_EQ(con().scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type='index' AND name=:p1"),
                               {{"p1", name}}).toString(), table);
        QSqlQuery info = con().exec(QStringLiteral("PRAGMA index_info(%1)").arg(name));
        QStringList cols;
        while (info.next()) cols << info.value(2).toString();
        // Exactly one column, so a widened index fails as well.
        EXPECT_EQ(cols, QStringList{column});
    }
    // The material list's order (name, code) reads the materials in index order.
    QSqlQuery byName = con().exec(QStringLiteral("PRAGMA index_info(ix_material_name)"));
    QStringList nameCols;
    while (byName.next()) nameCols << byName.value(2).toString();
    EXPECT_EQ(nameCols, QStringList({"name", "id"}));
    // The summaries of one supplier read its lines of a period; the supplier ledger reads every
    // line of one supplier by its trimmed code, the carton ledger by its trimmed name (an index
    // on an expression has no column name).
    const struct {
        const char* name;
        const char* table;
        QStringList columns;
    } further[] = {{"ix_in_mdetail_partner_date", "in_mdetail", {"customerintno", "billdate"}},
                   {"ix_in_mbackdetail_partner_date", "in_mbackdetail", {"customerintno", "billdate"}},
                   {"ix_in_mdetail_partner", "in_mdetail", {""}},
                   {"ix_in_mbackdetail_partner", "in_mbackdetail", {""}},
                   {"ix_putdetail_partner", "putdetail", {""}},
                   // The finished-goods summaries of one workshop; the department ledger's seven
                   // sources by the trimmed department code.
                   {"ix_indetail_partner_date", "indetail", {"customerintno", "billdate"}},
                   {"ix_inbackdetail_partner_date", "inbackdetail", {"customerintno", "billdate"}},
                   {"ix_bhdetail_partner_date", "bhdetail", {"customerintno", "billdate"}},
                   {"ix_indetail_partner", "indetail", {""}},
                   {"ix_inbackdetail_partner", "inbackdetail", {""}},
                   {"ix_bhdetail_partner", "bhdetail", {""}},
                   {"ix_out_mdetail_partner", "out_mdetail", {""}},
                   {"ix_out_mbackdetail_partner", "out_mbackdetail", {""}},
                   {"ix_in_bdetail_partner", "in_bdetail", {""}},
                   {"ix_bh_bdetail_partner", "bh_bdetail", {""}},
                   {"ix_boxindetail_partner", "boxindetail", {""}},
                   {"ix_putdetail_partnername", "putdetail", {""}},
                   // The cash/bank journal's sources by their trimmed account, the processor
                   // ledger's by the trimmed processor code.
                   {"ix_outdetail_account", "outdetail", {""}},
                   {"ix_out_bdetail_account", "out_bdetail", {""}},
                   {"ix_out_sdetail_account", "out_sdetail", {""}},
                   {"ix_outbackdetail_account", "outbackdetail", {""}},
                   {"ix_in_mdetail_account", "in_mdetail", {""}},
                   {"ix_in_mbackdetail_account", "in_mbackdetail", {""}},
                   {"ix_in_wdetail_account", "in_wdetail", {""}},
                   {"ix_getdetail_account", "getdetail", {""}},
                   {"ix_putdetail_account", "putdetail", {""}},
                   {"ix_trandetail_account", "trandetail", {""}},
                   {"ix_trandetail_partner", "trandetail", {""}},
                   {"ix_out_wdetail_partner", "out_wdetail", {""}},
                   {"ix_in_wdetail_partner", "in_wdetail", {""}},
                   {"ix_bh_wdetail_partner", "bh_wdetail", {""}},
                   // The sales summaries of one customer; the customer statement's five sources
                   // by the trimmed customer code.
                   {"ix_outdetail_partner_date", "outdetail", {"customerintno", "billdate"}},
                   {"ix_outbackdetail_partner_date", "outbackdetail", {"customerintno", "billdate"}},
                   {"ix_out_sdetail_partner_date", "out_sdetail", {"customerintno", "billdate"}},
                   {"ix_out_bdetail_partner_date", "out_bdetail", {"customerintno", "billdate"}},
                   {"ix_outdetail_partner", "outdetail", {""}},
                   {"ix_outbackdetail_partner", "outbackdetail", {""}},
                   {"ix_out_sdetail_partner", "out_sdetail", {""}},
                   {"ix_out_bdetail_partner", "out_bdetail", {""}},
                   {"ix_getdetail_partner", "getdetail", {""}},
                   // The production-floor summaries of one workshop; the work in progress by its
                   // key, by department and material, and a department's rows by its trimmed code;
                   // the record of what a posted line moved.
                   {"ix_out_mdetail_partner_date", "out_mdetail", {"customerintno", "billdate"}},
                   {"ix_out_mbackdetail_partner_date", "out_mbackdetail", {"customerintno", "billdate"}},
                   {"ix_in_bdetail_partner_date", "in_bdetail", {"customerintno", "billdate"}},
                   {"ix_bh_bdetail_partner_date", "bh_bdetail", {"customerintno", "billdate"}},
                   {"ix_custtotalb_intno", "custtotalb", {"intno"}},
                   {"ix_custtotalb_partner_item", "custtotalb", {"customerintno", "spintno"}},
                   {"ix_custtotalb_partner", "custtotalb", {""}},
                   {"ix_linemove_line", "linemove", {"linetable", "lineno"}},
                   // The record of what a post applied, by its header.
                   {"ix_postedhead_head", "postedhead", {"headtable", "headrowid"}},
                   {"ix_postedline_head", "postedline", {"headtable", "headrowid"}},
                   // The stock at processors, as the work in progress.
                   {"ix_custtotalw_intno", "custtotalw", {"intno"}},
                   {"ix_custtotalw_partner_item", "custtotalw", {"customerintno", "spintno"}},
                   {"ix_custtotalw_partner", "custtotalw", {""}}};
    for (const auto& f : further) {
        SCOPED_TRACE(f.name);
        // Like the single-column check: the index exists on that table with exactly these key
        // columns in order.
        EXPECT_EQ(con().scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type='index' AND name=:p1"),
                               {{"p1", QLatin1String(f.name)}}).toString(), QLatin1String(f.table));
        QSqlQuery info = con().exec(QStringLiteral("PRAGMA index_info(%1)").arg(QLatin1String(f.name)));
        QStringList cols;
        while (info.next()) cols << info.value(2).toString();
        EXPECT_EQ(cols, f.columns);
    }
    // The total of ix_ indexes must be the 239 single-column ones plus ix_material_name plus every
    // entry of further. Any index not listed here fails.
    EXPECT_EQ(con().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE 'ix\\_%' ESCAPE '\\'")).toInt(),
              int(expected.size()) + 1 + int(std::size(further)));
}

// The NOCASE collation of the indexes matches the columns', so equality lookups use them.
TEST_F(SchemaTest, LookupsUseTheIndexes) {
    // Each query with the index its plan must mention. Expression lookups must spell
    // trim(customerintno) COLLATE NOCASE exactly as the index does.
    const struct {
        const char* sql;
        const char* index;
    } cases[] = {
        {"SELECT * FROM outdetail WHERE mainintno=:p1", "ix_outdetail_mainintno"},
        {"SELECT * FROM out_wdetail WHERE customerintno=:p1", "ix_out_wdetail_customerintno"},
        {"SELECT * FROM out_mdetail WHERE customerintno=:p1 AND billdate>=:p1", "ix_out_mdetail_partner_date"},
        {"SELECT rowid FROM custtotalb WHERE customerintno=:p1 AND spintno=:p1 ORDER BY rowid LIMIT 1", "ix_custtotalb_partner_item"},
        {"SELECT * FROM custtotalb WHERE trim(customerintno) COLLATE NOCASE=:p1", "ix_custtotalb_partner"},
        {"SELECT MAX(intno) FROM custtotalb", "ix_custtotalb_intno"},
        {"SELECT rowid FROM custtotalw WHERE customerintno=:p1 AND billtype=:p1 AND spintno=:p1 ORDER BY rowid LIMIT 1",
         "ix_custtotalw_partner_item"},
        {"SELECT * FROM custtotalw WHERE trim(customerintno) COLLATE NOCASE=:p1", "ix_custtotalw_partner"},
        {"SELECT MAX(intno) FROM custtotalw", "ix_custtotalw_intno"},
        {"SELECT * FROM linemove WHERE linetable=:p1 AND lineno=:p1", "ix_linemove_line"},
        {"SELECT * FROM postedline WHERE headtable=:p1 AND headrowid=:p1 ORDER BY id", "ix_postedline_head"},
        {"SELECT * FROM postedhead WHERE headtable=:p1 AND headrowid=:p1 ORDER BY id LIMIT 1", "ix_postedhead_head"},
        {"SELECT * FROM in_mdetail WHERE customerintno=:p1 AND billdate>=:p1", "ix_in_mdetail_partner_date"},
        {"SELECT * FROM putdetail WHERE trim(customerintno) COLLATE NOCASE=:p1", "ix_putdetail_partner"},
        {"SELECT * FROM bh_bdetail WHERE trim(customerintno) COLLATE NOCASE=:p1", "ix_bh_bdetail_partner"},
        {"SELECT * FROM bhdetail WHERE customerintno=:p1 AND billdate>=:p1", "ix_bhdetail_partner_date"},
        {"SELECT * FROM plandetail WHERE intno=:p1", "ix_plandetail_intno"},
        {"SELECT * FROM material WHERE id=:p1", "ix_material_id"},
        {"SELECT * FROM nextno WHERE tablename=:p1", "ix_nextno_tablename"},
        {"SELECT * FROM directions WHERE productid=:p1", "ix_directions_productid"},
        {"SELECT * FROM out_bdetail WHERE trim(customerintno) COLLATE NOCASE=:p1", "ix_out_bdetail_partner"},
        {"SELECT * FROM getdetail WHERE trim(customerintno) COLLATE NOCASE=:p1", "ix_getdetail_partner"},
        {"SELECT * FROM outdetail WHERE customerintno=:p1 AND billdate>=:p1", "ix_outdetail_partner_date"},
    };
    for (const auto& c : cases) {
        // Every :p1 is bound to "x". The plan depends only on the query's shape, not on the value.
        QSqlQuery q = con().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(c.sql), {{"p1", "x"}});
        // Column 3 of EXPLAIN QUERY PLAN is the detail text, which names the index used. One line
        // is kept per plan step.
        QString plan;
        while (q.next()) plan += q.value(3).toString() + '\n';
        // A full scan never names the index, so it fails here and the plan is printed.
        EXPECT_TRUE(plan.contains(QLatin1String(c.index))) << c.sql << "\n" << plan.toStdString();
    }
}

// Each connection shadows the scratch tables with private copies made from their definitions.
TEST_F(SchemaTest, ScratchTablesCanBeShadowedPerConnection) {
    const QStringList scratch = {"totallist", "custtotal", "custtotal1", "mddetail"};
    // The columns are captured before shadowing. Afterwards the unqualified name resolves to the
    // temp copy, because SQLite searches the temp schema first.
    QHash<QString, QVector<ColumnInfo>> before;
    for (const QString& t : scratch) before.insert(t, con().columns(t));
    // Makes temp tables with the same definitions as the main ones, visible only to this
    // connection.
    kit::db::createTempShadows(con(), scratch);
    for (const QString& t : scratch) {
        SCOPED_TRACE(t.toStdString());
        // Each shadow appears once in temp.sqlite_master.
        EXPECT_EQ(con().scalar(QStringLiteral("SELECT count(*) FROM temp.sqlite_master WHERE name=:p1"), {{"p1", t}}).toInt(), 1);
        const QVector<ColumnInfo>& after = con().columns(t);
        ASSERT_EQ(after.size(), before[t].size());
        for (int i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].name, before[t][i].name);
            EXPECT_EQ(after[i].declType, before[t][i].declType);
        }
        // The unqualified insert lands in the temp copy. The main table, reached through the main.
        // prefix, stays empty.
        con().exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t));
        EXPECT_EQ(count(t), 1);
        EXPECT_EQ(count(QStringLiteral("main.") + t), 0);
    }
}

}  // namespace
