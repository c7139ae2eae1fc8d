#pragma once
// The money of a small plant moving through the cash account "101" and the other accounts of
// the money documents' plant (opening balances equal to their balances): sales, returns and
// purchases paid through an account, receipts, payments and transfers, each posted through its
// family's service; the lines of families whose services another part of the program brings
// (samples, replacement parts, outsourcing receipts) written as their posts leave them. The
// journal of an account read back as one text per row.
#include "money_fixture.h"

#include "cashbank/MoneySummaries.h"
#include "documents/engine/Ledger.h"
#include "purchasing/PurchaseFamilies.h"
#include "sales/SalesFamilies.h"

namespace fabtest {

class JournalTest : public MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        con().execRaw("UPDATE bank SET balance=1000 WHERE id='101'");
        con().execRaw("UPDATE bank SET rest=balance");
        con().execRaw("INSERT INTO product (intno, sphh, spmc, sl, sl_sw, dj_j, dj_w) VALUES ('0000000001', 'TY-001', '小熊', 100, 12, "
                      "5, 9.5)");
        addMaterial({"0000000001", "M1", "螺丝", "原料仓", 1000, 100, 10, 0.35});
    }

    // A goods document posted: one line of the item `code` with its typed figures, dated
    // `date`, its money through `account`.
    QString goods(const documents::Family& f, const QString& partner, const QString& partnerTable, const QDate& date,
                  const QString& code, const kit::db::Params& figures, const QString& account = "101") {
        documents::DocumentService s = service(f);
        documents::HeaderInput in = boxes(partner, partnerTable);
        in.date = date;
        in.account = account;
        in.warehouse = partnerTable == QLatin1String("customer") ? QString("成品仓") : QString("原料仓");
        const QString key = typeDocument(s, {{code, figures}}, in);
        post(s, key, in);
        return key;
    }
    QString sale(const QDate& date, double paid, const QString& account = "101") {
        return goods(sales::shipments(), "C01", "customer", date, "TY-001", {{"js", 1}, {"pay", paid}}, account);
    }
    QString saleReturn(const QDate& date, double paid) {
        return goods(sales::returns(), "C01", "customer", date, "TY-001", {{"js", 1}, {"pay", paid}});
    }
    QString purchase(const QDate& date, double paid) {
        return goods(purchasing::receipts(), "P01", "provider", date, "M1", {{"sl", 10}, {"dj_n", 2}, {"pay", paid}});
    }
    QString purchaseReturn(const QDate& date, double paid) {
        return goods(purchasing::returns(), "P01", "provider", date, "M1", {{"sl", 2}, {"dj_n", 2}, {"pay", paid}});
    }

    // A money document posted: its partner (customer, supplier or receiving account) and lines.
    QString money(const documents::Family& f, const QString& partner, const QString& partnerTable, const QDate& date,
                  const QList<MoneyLine>& lines, double carriedAmount = 0) {
        documents::DocumentService s = service(f);
        documents::HeaderInput in = boxes(partner, partnerTable);
        in.date = date;
        const QString key = makeDocument(s, lines, in, carriedAmount);
        post(s, key, in);
        return key;
    }
    QString receipt(const QDate& date, const QString& account, double amount, double deduck = 0) {
        return money(cashbank::receipts(), "C01", "customer", date, {{account, amount, deduck}});
    }
    QString payment(const QDate& date, const QString& account, double amount) {
        return money(cashbank::payments(), "P01", "provider", date, {{account, amount}});
    }
    QString transfer(const QDate& date, const QString& from, const QString& to, double amount, double rate = 1, double deduck = 0,
                     double carriedAmount = 0) {
        return money(cashbank::transfers(), to, "bank", date, {{from, amount, deduck, rate}}, carriedAmount);
    }

    // A posted goods line as the post of its family leaves it: type, name, date, partner, the
    // money paid on it and the account it went through.
    void postedLine(const QString& table, const QString& type, const QString& name, const QString& date, const QString& partner,
                    double paid, const QString& account, bool cancelled = false) {
        con().exec(QString("INSERT INTO %1 (intno, mainintno, billdate, billtype, billname, customerintno, customername, sphh, spmc, "
                           "sl, dj_n, dj_w, amount, pay, bankid, pass, cancel) VALUES (:k, :k, :d, :t, :n, 'X01', :c, 'H1', '货品', 1, 2, "
                           "2, 2, :p, :a, 1, :x)")
                       .arg(table),
                   {{"k", QString("%1%2").arg(type).arg(count(QString("SELECT count(*) FROM %1").arg(table)), 8, 10, QChar('0'))},
                    {"d", date}, {"t", type}, {"n", name}, {"c", partner}, {"p", paid}, {"a", account}, {"x", cancelled}});
    }

    // The journal of an account over a period, one "date|type|name|partner|code|account name|in|
    // out|rest" per row shown.
    QStringList journal(const QString& account, const documents::Period& p) {
        documents::Ledger ledger(con(), cashbank::journalSpec());
        return shown(ledger.build({p, account, ledger.openingBalance(account)}));
    }
    QStringList shown(const documents::Listing& l) {
        QSqlQuery q = con().exec(l.sql, l.params);
        QStringList out;
        auto n = [&](const char* f) { return QString::number(q.value(f).toDouble()); };
        while (q.next())
            out << QStringList{q.value("billdate").toString(), q.value("billtype").toString(), q.value("billname").toString(),
                               q.value("customername").toString(), q.value("sphh").toString(), q.value("spmc").toString(),
                               n("amount"), n("pay"), n("rest")}
                       .join('|');
        return out;
    }
    double balance(const QString& account) { return num("SELECT balance FROM bank WHERE id=:p1", {{"p1", account}}); }
    // The balance after the last row of the journal of every date.
    double lastRest(const QString& account) {
        journal(account, period("2000-01-01", "2099-12-31"));
        return num("SELECT rest FROM custtotal1 ORDER BY rowid DESC LIMIT 1");
    }
};

} // namespace fabtest
