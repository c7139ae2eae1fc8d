#pragma once
// Two outside processors (精工电镀 owed 500 at the opening, 永利五金), three materials, and the
// posted lines of outsourcing issues, receipts and scraps as their posts leave them; payments
// to the processors posted through the payment service.
#include "../cashbank/money_fixture.h"

#include "outsourcing/OutsourcingSummaries.h"

#include <QSqlQuery>

namespace fabtest {

// A posted outsourcing line: its table's type and name follow from the table.
struct OutLine {
    QString table;
    QString date;
    QString processor = QStringLiteral("W01");
    QString code{}, name{}, spec{};
    double sl = 0, ss = 0, amount = 0, deduck = 0, pay = 0;
    double sl_j = 0, js = 0, sl_s = 0, dj_n = 0;
    QString document{};          // the document number (mainintno); empty: one of its own
    bool pass = true, cancel = false;
};

class OutsourcingReportsTest : public MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        addSupplier("W01", "精工电镀", 500, "0769-777");
        addSupplier("W02", "永利五金", 0);
        con().execRaw("UPDATE provider SET rest=balance, remark='月结' WHERE id='W01'");
        con().execRaw("UPDATE bank SET balance=1000 WHERE id='101'");
        addMaterial({"0000000001", "M1", "螺丝", "原料仓", 1000, 100, 10, 0.35});
        addMaterial({"0000000002", "M2", "弹簧", "原料仓", 500, 0, 0, 2});
        addMaterial({"0000000003", "M3", "外壳", "原料仓", 80, 0, 0, 3});
    }

    // A posted line of an outsourcing document, numbered after the lines of its table.
    void outLine(const OutLine& l) {
        static const QHash<QString, QPair<QString, QString>> types = {{"out_wdetail", {"18", "加工领料单"}},
                                                                      {"in_wdetail", {"19", "加工回收单"}},
                                                                      {"bh_wdetail", {"20", "外加工报废单"}}};
        const auto [type, billname] = types.value(l.table);
        const int n = count(QString("SELECT count(*) FROM %1").arg(l.table)) + 1;
        const QString intno = QString("%1%2").arg(type).arg(n, 8, 10, QChar('0'));
        const QString spintno = str("SELECT intno FROM material WHERE id=:p1", {{"p1", l.code}});
        con().exec(QString("INSERT INTO %1 (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, "
                           "sphh, spmc, spec, unit, sl, ss, sl_s, sl_j, js, dj_n, amount, deduck, pay, djh, pass, cancel) VALUES "
                           "(:k, :doc, :d, :t, :n, :c, :cn, :si, :h, :m, :sp, '个', :sl, :ss, :sls, :slj, :js, :dj, :a, :de, :p, "
                           "'原料仓', :pass, :cancel)")
                       .arg(l.table),
                   {{"k", intno}, {"doc", l.document.isEmpty() ? intno : l.document}, {"d", l.date}, {"t", type}, {"n", billname},
                    {"c", l.processor}, {"cn", str("SELECT name FROM provider WHERE id=:p1", {{"p1", l.processor}})},
                    {"si", spintno}, {"h", l.code}, {"m", l.name}, {"sp", l.spec}, {"sl", l.sl}, {"ss", l.ss}, {"sls", l.sl_s},
                    {"slj", l.sl_j}, {"js", l.js}, {"dj", l.dj_n}, {"a", l.amount}, {"de", l.deduck}, {"p", l.pay},
                    {"pass", l.pass}, {"cancel", l.cancel}});
    }

    // A payment to a processor from accounts, posted.
    QString payProcessor(const QString& processor, const QDate& date, const QList<MoneyLine>& lines) {
        documents::DocumentService s = service(cashbank::payments());
        documents::HeaderInput in = boxes(processor, "provider");
        in.date = date;
        const QString key = makeDocument(s, lines, in);
        post(s, key, in);
        return key;
    }
};

} // namespace fabtest
