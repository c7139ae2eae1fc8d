/*
 * A fixture that writes document lines and suppliers straight into their tables, plus a helper
 * that reads one number. LineRow holds one line's column values. Its defaults give a passed,
 * uncancelled type "03" line of partner P01 in in_mdetail, so a test sets only the fields it
 * checks. addLine writes a LineRow, and addSupplier writes a provider row. Both need the database
 * that AppTest::SetUp creates.
 */
#pragma once
// Posted document lines written straight into the line tables (the tests need no post), and
// the partners the summaries and ledgers look up.
#include "app/DataModule.h"
#include "kit/db/Connection.h"
#include "testenv.h"

#include <QString>

namespace fabtest {

struct LineRow {
    QString table = QStringLiteral("in_mdetail");
    QString date{};
    QString type = QStringLiteral("03");
    QString partner = QStringLiteral("P01");
    QString spintno{}, sphh{}, spmc{};
    double sl = 0, ss = 0, amount = 0, deduck = 0, pay = 0;
    bool pass = true, cancel = false;
    QString unit = QStringLiteral("个");
    double sl_s = 0, dj_n = 0;
    QString remark{};
};

class LinesTest : public AppTest {
protected:
    void addLine(const LineRow& r) {
        // Bill names by type. A type not listed here gets a default-constructed QString from
        // value() as its billname.
        static const QHash<QString, QString> names = {{"03", "采购入料单"}, {"07", "入库退料单"}, {"28", "付款单"}};
        // Only the table name is spliced into the SQL with arg, so r.table picks the target table;
        // every value is bound by name, and customername is always the same fixed text.
        con().exec(QStringLiteral("INSERT INTO %1 (billdate, billtype, billname, customerintno, customername, spintno, sphh, spmc, "
                                  "unit, sl, ss, sl_s, dj_n, amount, deduck, pay, pass, cancel, remark) VALUES (:d, :t, :n, :c, "
                                  ":cn, :si, :h, :m, :u, :sl, :ss, :sls, :dj, :a, :de, :p, :pass, :cancel, :r)")
                       .arg(r.table),
                   {{"d", r.date}, {"t", r.type}, {"n", names.value(r.type)}, {"c", r.partner}, {"cn", QStringLiteral("宏达塑胶")},
                    {"si", r.spintno}, {"h", r.sphh}, {"m", r.spmc}, {"u", r.unit}, {"sl", r.sl}, {"ss", r.ss}, {"sls", r.sl_s},
                    {"dj", r.dj_n}, {"a", r.amount}, {"de", r.deduck}, {"p", r.pay}, {"pass", r.pass}, {"cancel", r.cancel},
                    {"r", r.remark}});
    }
    void addSupplier(const QString& id, const QString& name, double rest, const QString& remark = QString()) {
        // The id is bound to both intno and id, and rest to both rest and balance, so a new
        // supplier starts with its balance equal to its rest.
        con().exec(QStringLiteral("INSERT INTO provider (intno, id, name, tel, rest, balance, remark) VALUES (:i, :i, :n, "
                                  "'0769-88886666', :r, :r, :m)"),
                   {{"i", id}, {"n", name}, {"r", rest}, {"m", remark}});
    }
    // Answers the first column of the query's result as a double.
    double num(const QString& sql) { return con().scalar(sql).toDouble(); }
};

} // namespace fabtest
