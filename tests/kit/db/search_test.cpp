// Contains-searches narrowed by the trigram search index: exactly the rows and the order of
// the LIKE scan, for texts with quotes, Chinese and mixed case; the LIKE scan kept for short
// and common texts and for texts holding LIKE's wildcards "%" and "_"; the index kept current by the triggers and completed where
// a file lacks it.
#include "kit/db/Dataset.h"
#include "kit/db/SearchIndex.h"
#include "kit/db/SearchText.h"
#include "kit/db/Statement.h"
#include "kit/db/Transaction.h"
#include "testenv.h"

#include <QRegularExpression>

using namespace kit::db;

namespace {

const QList<SearchIndexDef> kIndexes = {{"material", {"id", "name"}}};

class SearchTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE material (intno VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE, "
             "id VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE, name VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE, "
             "storename VARCHAR(10) NOT NULL DEFAULT '' COLLATE NOCASE, quantity DOUBLE NOT NULL DEFAULT 0)");
        exec("CREATE INDEX ix_material_name ON material (name, id)");
        ASSERT_TRUE(createSearchIndexes(con(), kIndexes));
    }
    void add(const QString& id, const QString& name, const QString& store = QString()) {
        con().execCount("INSERT INTO material (id, name, storename) VALUES (:p1, :p2, :p3)", {{"p1", id}, {"p2", name}, {"p3", store}});
    }
    // A mix of Chinese and Latin codes and names, with quotes, percent signs, underscores,
    // backslashes, repeated names and case variants; and 3,000 screws, so that "螺丝钉" is
    // common.
    void fillMixed() {
        Transaction t(con());
        const QStringList rows = {
            "M0001234|塑料粒子", "m0001234|塑料粒子(黑)", "M0012340|布料", "A-01|ABC胶水", "a-02|abc胶水",
            "B%2|50%棉布", "C'3|O'Neil纽扣", "D\\4|C:\\dir\\拉链", "X_1|a_b弹簧", "XA1X|aXb弹簧",
            "Q\"1|\"quoted\"标签", "E5|Äpfel盒", "E6|äpfel盒", "F7|ＡＢＣ全角", "F8|abc全角", "G9|齿轮 大号",
            "G10|齿轮  大号", "H1|塑料粒子", "H2|塑料粒子", "H0|塑料粒子", "T1|同名同号|乙", "T1|同名同号|甲",
            "T1|同名同号|丙"};
        for (const QString& r : rows) add(r.section('|', 0, 0), r.section('|', 1, 1), r.section('|', 2, 2));
        for (int i = 0; i < 3000; ++i) add(QString("S%1").arg(i, 5, 10, QChar('0')), QString("螺丝钉%1号").arg(i % 40));
        t.commit();
    }
    // The rows of a search, "id name store" in the list's order: the LIKE condition of the
    // lists ("%" + text + "%", the text's "%" and "_" LIKE's wildcards), with the narrowing
    // when given.
    QStringList search(const QString& column, const QString& text, const std::optional<SearchNarrowing>& n) {
        const QString like = searchTerm(text);
        Dataset ds(con(), "q");
        ds.setSql("SELECT * from material");
        ds.addSql(QString("WHERE (%1 like :p1)").arg(column) + (n ? " AND " + n->sql : QString()));
        ds.addSql("order by name,id");
        ds.setParam("p1", "%" + like + "%");
        if (n)
            for (auto it = n->params.begin(); it != n->params.end(); ++it) ds.setParam(it.key(), it.value());
        ds.open();
        ds.fetchAll();
        QStringList out;
        for (int i = 0; i < ds.fetchedCount(); ++i)
            out << ds.valueAt(i, ds["id"].index()).toString() + " " + ds.valueAt(i, ds["name"].index()).toString() + " " +
                       ds.valueAt(i, ds["storename"].index()).toString();
        return out;
    }
    // How many rows hold the text in the column, Latin letters compared without case (as LIKE
    // does), "%" standing for any characters and "_" for any one.
    int holding(const QString& column, const QString& text) {
        auto fold = [](QString s) {
            for (QChar& c : s)
                if (c >= 'A' && c <= 'Z') c = QChar(c.unicode() + 32);
            return s;
        };
        QString pattern;
        for (QChar c : fold(searchTerm(text)))
            pattern += c == '%' ? QString(".*") : c == '_' ? QString(".") : QRegularExpression::escape(QString(c));
        const QRegularExpression re(pattern, QRegularExpression::DotMatchesEverythingOption);
        int n = 0;
        Reader r(con(), QString("SELECT %1 FROM material").arg(column));
        while (r.next()) n += fold(r.asString(0)).contains(re);
        return n;
    }
};

TEST_F(SearchTest, TheIndexFindsExactlyTheRowsOfTheLikeScanInTheSameOrder) {
    fillMixed();
    struct Case {
        const char* column;
        const char* text;
        bool indexed;   // whether the index narrows this search
    };
    const Case cases[] = {
        {"id", "M0001234", true},     {"id", "m0001234", true},     {"id", " 0001234 ", true},  {"id", "0012", true},
        {"name", "塑料粒子", true},   {"name", "料粒", false},      {"name", "50%棉", false},   {"name", "0%棉", false},
        {"name", "O'Neil", true},     {"id", "C'3", true},          {"name", "a_b", false},     {"name", "C:\\dir", true},
        {"id", "D\\4", true},         {"name", "\"quoted\"", true}, {"id", "Q\"1", true},       {"name", "abc", true},
        {"name", "ABC胶", true},      {"name", "äpfel", true},      {"name", "Äpfel", true},    {"name", "ａｂｃ", true},
        {"name", "ＡＢＣ", true},     {"name", "齿轮 大", true},    {"name", "轮  大", true},   {"name", "同名同号", true},
        {"name", "螺丝钉", false},    {"name", "螺丝钉1号", true},  {"id", "S0299", true},      {"id", "nothing", true},
        {"id", "S0", false},          {"name", "丝", false},        {"name", "a%", false},
        // LIKE's wildcards: every row, any one character, anything before "A", "a", any one, "c".
        {"name", "%", false},         {"id", "_", false},           {"id", "%A", false},        {"name", "a_c", false},
        {"name", "%塑料粒子", false}, {"id", "M000123_", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(QString("%1 '%2'").arg(c.column, text).toStdString());
        const auto n = containsNarrowing(con(), "material", c.column, text, "p2");
        EXPECT_EQ(n.has_value(), c.indexed);
        const QStringList like = search(c.column, text, std::nullopt);
        EXPECT_EQ(like.size(), holding(c.column, text));
        if (n) { EXPECT_EQ(search(c.column, text, n), like); }
    }
    // Rows alike in name and code keep the order they have in the table.
    EXPECT_EQ(search("name", "同名同号", containsNarrowing(con(), "material", "name", "同名同号", "p2")),
              QStringList({"T1 同名同号 乙", "T1 同名同号 甲", "T1 同名同号 丙"}));
    EXPECT_EQ(search("id", "M0001234", std::nullopt), QStringList({"M0001234 塑料粒子 ", "m0001234 塑料粒子(黑) "}));
    // "_" is any one character, "%" any characters (also none).
    EXPECT_EQ(search("name", "a_b", std::nullopt), QStringList({"X_1 a_b弹簧 ", "XA1X aXb弹簧 "}));
    EXPECT_EQ(search("id", "%", std::nullopt).size(), 3023);
    EXPECT_EQ(search("name", "a_c", std::nullopt), QStringList({"F8 abc全角 ", "A-01 ABC胶水 ", "a-02 abc胶水 "}));
}

TEST_F(SearchTest, AColumnWithoutIndexKeepsTheLikeScanAndANulIsNoPartOfTheTerm) {
    fillMixed();
    EXPECT_FALSE(containsNarrowing(con(), "material", "storename", "五金仓库", "p2"));
    EXPECT_FALSE(containsNarrowing(con(), "customer", "name", "宏达塑胶", "p2"));
    const auto n = containsNarrowing(con(), "material", "name", QString("塑料") + QChar(0) + "粒子", "p2");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->params, containsNarrowing(con(), "material", "name", "塑料粒子", "p2")->params);
    EXPECT_TRUE(hasSearchIndex(con(), "material", "name"));
    EXPECT_FALSE(hasSearchIndex(con(), "material", "storename"));
}

TEST_F(SearchTest, TheTriggersKeepTheIndexCurrentWhateverWrites) {
    add("M1", "红色塑料粒子");
    add("M2", "蓝色塑料粒子");
    auto ids = [&](const QString& text) {
        QStringList out;
        for (const QString& r : search("name", text, containsNarrowing(con(), "material", "name", text, "p2")))
            out << r.section(' ', 0, 0);
        return out;
    };
    EXPECT_EQ(ids("色塑料"), QStringList({"M1", "M2"}));
    // A dataset's insert, edit and delete, and plain statements.
    Dataset ds(con(), "AQmaterial");
    ds.setSql("SELECT * from material order by id");
    ds.open();
    ds.append();
    ds["id"].setValue("M3");
    ds["name"].setValue("绿色塑料粒子");
    ds.post();
    ds.first();
    ds.edit();
    ds["name"].setValue("红色尼龙");
    ds.post();
    EXPECT_EQ(ids("色塑料"), QStringList({"M3", "M2"}));
    EXPECT_EQ(ids("红色尼"), QStringList({"M1"}));
    ds.locate("id", "M2");
    ds.remove();
    con().execCount("UPDATE material SET quantity=5");   // a column the index does not hold
    con().execCount("UPDATE material SET id='M9' WHERE id='M3'");
    EXPECT_EQ(ids("色塑料"), QStringList({"M9"}));
    con().execCount("DELETE FROM material WHERE id='M9'");
    EXPECT_TRUE(ids("色塑料").isEmpty());
    // What the index holds is what the table holds.
    for (const char* idx : {"material_id_search", "material_name_search"})
        con().execRaw(QString("INSERT INTO %1(%1) VALUES('integrity-check')").arg(idx));
}

TEST_F(SearchTest, AnIncompleteIndexIsMadeAgainFromTheRows) {
    add("M1", "塑料粒子");
    EXPECT_FALSE(createSearchIndexes(con(), kIndexes));   // complete: left as it is
    exec("DROP TRIGGER material_name_search_au");
    con().execCount("UPDATE material SET name='尼龙粒子'");   // not seen by the index meanwhile
    EXPECT_TRUE(createSearchIndexes(con(), kIndexes));
    EXPECT_EQ(con().scalar("SELECT count(*) FROM material_name_search WHERE name LIKE '%尼龙粒%'").toInt(), 1);
    EXPECT_EQ(con().scalar("SELECT count(*) FROM material_name_search WHERE name LIKE '%塑料粒%'").toInt(), 0);
    // A column more gets its own index; the others stay as they are.
    EXPECT_TRUE(createSearchIndexes(con(), {{"material", {"id", "name", "storename"}}}));
    EXPECT_TRUE(hasSearchIndex(con(), "material", "storename"));
    for (const char* idx : {"material_id_search", "material_name_search", "material_storename_search"})
        con().execRaw(QString("INSERT INTO %1(%1) VALUES('integrity-check')").arg(idx));
}

} // namespace
