// The contains-searches of the large master lists (materials, products, customers, suppliers)
// as their windows build them: where a search index narrows the rows, the list shows exactly
// the rows of the plain LIKE scan, in the same order, whatever the text holds (Chinese, Latin
// letters in either case, quotes, percent signs, underscores, backslashes, rows alike in the
// sort columns).
#include "../fixture.h"

#include "kit/db/Dataset.h"
#include "kit/db/SearchIndex.h"
#include "kit/db/Transaction.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/Search.h"
#include "masterdata/materials/Materials.h"
#include "masterdata/partners/PartnerTables.h"
#include "masterdata/products/Products.h"

using namespace masterdata;

namespace {

// Texts of every kind; each row takes them in its own turn for each searched column.
const char* const kTexts[] = {
    "A-01",       "a-01",         "B%2",        "50%棉布",   "C'3",          "O'Neil纽扣", "X_1",       "a_b弹簧",
    "XA1X",       "aXb弹簧",      "D\\4",       "C:\\dir\\拉链", "Q\"1",     "\"quoted\"标签", "Äpfel盒", "äpfel盒",
    "ＡＢＣ全角", "abc全角",      "齿轮 大号",  "齿轮  大号", "塑料粒子",    "塑料粒子(黑)", "0755-1234567", "13912345678",
    "张三",       "宏达五金厂",   "宏达塑胶",   "塑料粒子",   "A-01",         "同名同号",
};

struct ListCase {
    const char* name;
    const MasterTable& list;
};

class IndexedSearchTest : public fabtest::MasterDataTest {
protected:
    // 60 rows: every searched column holds each text twice, in other rows and other company.
    void fill(const MasterTable& list) {
        QStringList columns;
        for (const SearchOption& o : list.searchOptions)
            if (o.match == Match::Contains && !columns.contains(o.column) && con().hasColumn(list.table, o.column)) columns << o.column;
        const int n = int(std::size(kTexts));
        kit::db::Transaction t(con());
        for (int i = 0; i < 2 * n; ++i) {
            QStringList cols = {"intno"}, marks = {":k"};
            kit::db::Params p{{"k", QString("%1").arg(i + 1, 10, 10, QChar('0'))}};
            for (int c = 0; c < columns.size(); ++c) {
                cols << columns[c];
                marks << QString(":v%1").arg(c);
                p.insert(QString("v%1").arg(c), QString::fromUtf8(kTexts[(i + 7 * c) % n]));
            }
            con().execCount(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(list.table, cols.join(','), marks.join(',')), p);
        }
        t.commit();
    }
    // The intno of the rows a search shows, in list order.
    QStringList rows(const SearchStatement& s) {
        kit::db::Dataset ds(con(), "q");
        applyStatement(ds, s);
        ds.fetchAll();
        QStringList out;
        for (int i = 0; i < ds.fetchedCount(); ++i) out << ds.valueAt(i, ds["intno"].index()).toString();
        return out;
    }
};

TEST_F(IndexedSearchTest, EachListShowsTheRowsOfTheLikeScanInTheSameOrder) {
    const ListCase lists[] = {{"materials", Materials::table()},
                              {"products", Products::table()},
                              {"customers", partners::customers().list},
                              {"suppliers", partners::suppliers().list}};
    const char* const patterns[] = {"A-01", "a-0", "0%棉", "%棉布", "O'Neil", "C'3", "X_1", "_b弹", "D\\4", "\\dir\\",
                                    "\"quoted", "Q\"1", "äpfel", "ÄPF", "ａｂｃ", "ABC全", "齿轮 大", "轮  大", "塑料粒",
                                    "粒子(黑)", "1234", "0755-", "宏达五", "同名同号", "nothing", "塑料", "A-", "%", "_", "%A", "a_c"};
    for (const ListCase& l : lists) {
        fill(l.list);
        int narrowed = 0;
        for (const SearchOption& o : l.list.searchOptions) {
            if (o.match != Match::Contains || !o.condition.isEmpty()) continue;
            for (const char* pattern : patterns) {
                const QString text = QString::fromUtf8(pattern);
                SCOPED_TRACE(QString("%1 %2 '%3'").arg(l.name, o.label, text).toStdString());
                const auto plain = buildSearch(l.list.table, l.list.searchOptions, o.label, text, l.list.orderBy);
                const auto indexed = buildSearch(l.list.table, l.list.searchOptions, o.label, text, l.list.orderBy, &con());
                ASSERT_TRUE(plain && indexed);
                const bool narrows = indexed->sql().contains("MATCH");
                // Texts of three characters or more are narrowed where the column has an index;
                // LIKE's wildcards "%" and "_" keep the LIKE scan.
                EXPECT_EQ(narrows, kit::db::hasSearchIndex(con(), l.list.table, o.column) && text.size() >= 3 &&
                                       !text.contains('%') && !text.contains('_'));
                narrowed += narrows;
                EXPECT_EQ(rows(*indexed), rows(*plain));
            }
        }
        EXPECT_GT(narrowed, 0) << l.name;
    }
}

} // namespace
