// Every list and report of the master data that is ordered by a name, run as its window runs
// it: it orders by the name's sort key (never by the name itself, whose character order is not
// the Chinese one), its rows come in the Chinese order, and its first screen is read through
// the key's index instead of sorting the table. Lists ordered by a code or in the table's
// order (products, partners, warehouses, code lists, marks) are not here.
#include "../fixture.h"
#include "names.h"

#include "app/Database.h"
#include "kit/report/Report.h"
#include "masterdata/formula/Search.h"
#include "masterdata/materials/Materials.h"
#include "masterdata/opening/OpeningBooks.h"
#include "masterdata/reports/StockReports.h"
#include "masterdata/stocktaking/Stocktaking.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <functional>

namespace {

using masterdata::reports::StockReport;

struct ListCase {
    const char* name;
    const char* column;   // the name the list is ordered by
    std::function<kit::db::Dataset&(app::Tfrdm&)> run;
    QStringList only = {};   // the names a search keeps; empty: every name
};

kit::db::Dataset& applied(kit::db::Dataset& ds, const std::optional<masterdata::SearchStatement>& s) {
    EXPECT_TRUE(s.has_value());
    if (s) masterdata::applyStatement(ds, *s);
    return ds;
}

kit::db::Dataset& openingFind(app::Tfrdm& dm, const char* option) {
    using namespace masterdata::opening;
    return applied(*dm.AQmaterial, findStatement(member(Member::Material), QString::fromUtf8(option), QString(), 0));
}

kit::db::Dataset& stockReport(app::Tfrdm& dm, StockReport kind) {
    masterdata::reports::prepareStockReport(dm, kind, QString());
    return *dm.AQmaterial;
}

QList<ListCase> cases() {
    return {
        {"材料配件库", "name", [](app::Tfrdm& dm) -> kit::db::Dataset& {
             masterdata::Materials(dm).search("编号", "", "");
             return *dm.AQmaterial;
         }},
        {"材料配件库 名称", "name", [](app::Tfrdm& dm) -> kit::db::Dataset& {
             masterdata::Materials(dm).search("名称", "料", "");
             return *dm.AQmaterial;
         }, {"丙料", "甲料", "乙料", "A料"}},
        {"配方库", "name", [](app::Tfrdm& dm) -> kit::db::Dataset& {
             masterdata::formula::materialSearch(*dm.AQmaterial1, "编号", "");
             return *dm.AQmaterial1;
         }},
        {"材料配件_期初建帐", "name", [](app::Tfrdm& dm) -> kit::db::Dataset& { return openingFind(dm, "编号"); }},
        {"材料配件_期初建帐 初值非0", "name", [](app::Tfrdm& dm) -> kit::db::Dataset& { return openingFind(dm, "初值非0"); }},
        {"材料盘点", "name", [](app::Tfrdm& dm) -> kit::db::Dataset& {
             masterdata::stocktaking::MaterialStocktaking(dm).find("编号", "");
             return *dm.AQmaterial;
         }},
        {"材料库存月报表", "storename", [](app::Tfrdm& dm) -> kit::db::Dataset& { return stockReport(dm, StockReport::Month); }},
        {"材料库存年报表", "storename", [](app::Tfrdm& dm) -> kit::db::Dataset& { return stockReport(dm, StockReport::Year); }},
        {"材料库存日报表", "storename", [](app::Tfrdm& dm) -> kit::db::Dataset& { return stockReport(dm, StockReport::Day); }},
    };
}

class NameOrderListsTest : public fabtest::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        // One material per name, added in the reverse order, its warehouse of the same name,
        // with an opening value and a month's and a year's movement (every report lists it).
        const QStringList& names = fabtest::namesInChineseOrder();
        for (qsizetype i = names.size() - 1; i >= 0; --i) {
            const QString n = names[i].isNull() ? QStringLiteral("") : names[i];
            con().exec("INSERT INTO material (intno, id, name, storename, rest, quantity_in, quantityn_in) "
                       "VALUES (:p1, :p2, :p3, :p3, 1, 1, 1)",
                       {{"p1", QString::number(i + 1).rightJustified(10, '0')}, {"p2", QString("M%1").arg(i)}, {"p3", n}});
        }
    }

    // The plan SQLite makes for the dataset's statement.
    QString plan(kit::db::Dataset& ds) {
        kit::db::Params p;
        if (ds.sql().contains(":p1")) p.insert("p1", ds.param("p1"));
        QSqlQuery q = con().exec("EXPLAIN QUERY PLAN " + ds.sql(), p);
        QString out;
        while (q.next()) out += q.value(3).toString() + '\n';
        return out;
    }
};

TEST_F(NameOrderListsTest, ListsOrderedByANameComeInTheChineseOrderThroughAnIndex) {
    QStringList names, keys;
    for (const app::NameKey& k : app::nameKeys()) {
        if (k.table != "material") continue;
        names << k.column;
        keys << k.key;
    }
    static const QRegularExpression orderBy("order by (.*?)(?: limit \\d+)?$",
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // One case's failure stops that case only.
    auto check = [&](const ListCase& c) {
        SCOPED_TRACE(c.name);
        kit::db::Dataset& ds = c.run(dm());
        const QString sql = ds.sql().simplified();
        const QRegularExpressionMatch m = orderBy.match(sql);
        ASSERT_TRUE(m.hasMatch()) << sql.toStdString();
        const QStringList terms = m.captured(1).split(',', Qt::SkipEmptyParts).replaceInStrings(" ", "");
        for (const QString& t : terms) EXPECT_FALSE(names.contains(t, Qt::CaseInsensitive)) << "ordered by the name itself: " << sql.toStdString();
        const QString key = terms.value(0);
        ASSERT_TRUE(keys.contains(key)) << sql.toStdString();
        EXPECT_EQ(names.at(keys.indexOf(key)), QString::fromUtf8(c.column));

        QStringList expected = fabtest::namesInChineseOrder();
        if (!c.only.isEmpty()) expected = c.only;
        EXPECT_EQ(fabtest::columnOf(ds, c.column), expected);

        const QString p = plan(ds);
        EXPECT_TRUE(p.contains("USING INDEX ix_material_" + key)) << p.toStdString();
        EXPECT_FALSE(p.contains("USE TEMP B-TREE FOR ORDER BY")) << p.toStdString();
    };
    for (const ListCase& c : cases()) check(c);
}

} // namespace
