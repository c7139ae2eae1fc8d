// The Chinese order of names: pinyin as the zh_CN collator gives it, through sort keys whose
// byte order SQLite can index.
#include "kit/db/NameOrder.h"
#include "names.h"
#include "testenv.h"

#include <QCollator>
#include <QSqlQuery>
#include <algorithm>

using namespace kit::db;

namespace {

// Every test here compares its result with this list, which is taken to be the names already in
// pinyin order.
const QStringList& kExpected = fabtest::namesInChineseOrder();

TEST(NameOrderTest, KeysSortNamesInPinyinOrder) {
    QStringList shuffled = kExpected;
    // Reversing and then rotating by five gives an input that is neither the expected order nor
    // its plain reverse, so the sort has real work to do; the list needs at least five names.
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 5, shuffled.end());
    std::sort(shuffled.begin(), shuffled.end(),
              [](const QString& a, const QString& b) { return nameSortKey(a) < nameSortKey(b); });
    EXPECT_EQ(shuffled, kExpected);
    // The example: character codes give 丙, 乙, 甲.
    EXPECT_LT(QStringLiteral("乙料"), QStringLiteral("甲料"));
    // Plain QString comparison puts 乙 first by character code, while the sort keys put 甲 first, as
    // pinyin does.
    EXPECT_LT(nameSortKey(QStringLiteral("甲料")), nameSortKey(QStringLiteral("乙料")));
}

TEST(NameOrderTest, SameOrderAsQtsChineseCollator) {
    QCollator zh{QLocale(QLocale::Chinese, QLocale::China)};
    // Each adjacent pair is checked, so n names give n-1 comparisons; stopping at i + 1 < size
    // keeps i + 1 inside the list.
    for (int i = 0; i + 1 < kExpected.size(); ++i) {
        EXPECT_LT(zh.compare(kExpected[i], kExpected[i + 1]), 0) << kExpected[i].toStdString();
        EXPECT_LT(compareNames(kExpected[i], kExpected[i + 1]), 0) << kExpected[i].toStdString();
        EXPECT_EQ(zh.compare(kExpected[i], kExpected[i]), 0);
    }
}

class NameKeyTest : public fabtest::DbTest {};

TEST_F(NameKeyTest, TheSqlFunctionGivesTheKeyAndAPlainIndexServesTheOrder) {
    exec("CREATE TABLE m (id VARCHAR(10), name VARCHAR(40), namekey BLOB)");
    // The index leads with namekey and then id, matching the ORDER BY below, so SQLite can return
    // rows by walking the index instead of sorting them.
    exec("CREATE INDEX ix_m_namekey ON m (namekey, id)");
    int i = 0;
    for (const QString& n : kExpected)
        con().exec("INSERT INTO m (id, name, namekey) VALUES (:p1, :p2, namekey(:p2))",
                   {{"p1", QString::number(++i)}, {"p2", n}});
    // The SQL function and the C++ function must give the same bytes, or rows stored through SQL
    // would sort differently from keys built in code.
    EXPECT_EQ(con().scalar("SELECT namekey('甲料')").toByteArray(), nameSortKey(QStringLiteral("甲料")));
    EXPECT_TRUE(con().scalar("SELECT namekey(NULL)").isNull());
    QStringList got;
    QSqlQuery q = con().exec("SELECT name FROM m ORDER BY namekey, id");
    while (q.next()) got << q.value(0).toString();
    EXPECT_EQ(got, kExpected);
    QString plan;
    QSqlQuery p = con().exec("EXPLAIN QUERY PLAN SELECT * FROM m ORDER BY namekey, id");
    while (p.next()) plan += p.value(3).toString();
    EXPECT_TRUE(plan.contains("ix_m_namekey")) << plan.toStdString();
    // A TEMP B-TREE step would mean SQLite sorted the rows itself instead of following
    // ix_m_namekey.
    EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
}

} // namespace
