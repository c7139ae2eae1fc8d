#pragma once
// A small plant for the money documents: a customer owing 500, a supplier owed 1000, the cash
// account "101" and three more accounts (two in RMB, one in USD), and helpers that build a
// receipt, payment or transfer as the entry form does: the account entered on a line by its
// code, the figures typed, the document refreshed.
#include "../documents/fixture.h"

#include "cashbank/MoneyFamilies.h"
#include "documents/engine/Refusal.h"

namespace fabtest {

class MoneyTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        con().execRaw("INSERT INTO hbzl (intno, allname, name, hbhl) VALUES ('0000000002', '美元', 'USD', 7)");
        con().execRaw("INSERT INTO customer (intno, id, name, persondeal, tel, hbzl, balance) "
                      "VALUES ('0000000001', 'C01', '王记玩具', '王先生', '0769-1234', 'HKD', 500)");
        addSupplier("P01", "宏达五金", 1000, "555");
        addAccount("A01", "工商银行", "RMB", 0);
        addAccount("B01", "建设银行", "RMB", 0);
        addAccount("U01", "美元户", "USD", 0);
        addAccount("R01", "农业银行", "RMB", 1000);
    }

    void addAccount(const QString& id, const QString& name, const QString& currency, double balance) {
        con().exec("INSERT INTO bank (intno, id, name, hbzl, balance, tel) VALUES (:p1, :p1, :p2, :p3, :p4, '8888')",
                   {{"p1", id}, {"p2", name}, {"p3", currency}, {"p4", balance}});
    }

    using LineIn = MoneyLine;

    documents::DocumentService service(const documents::Family& f) { return documents::DocumentService(con(), f, op()); }

    // The header boxes of a money form for a partner (customer, supplier or receiving account).
    documents::HeaderInput boxes(const QString& partner, const QString& table) {
        documents::HeaderInput in;
        in.partnerCode = partner;
        in.partnerName = str(QString("SELECT name FROM %1 WHERE id=:p1").arg(table), {{"p1", partner}});
        in.date = QDate(2026, 5, 20);
        in.remark = "月结";
        in.employee = "李四";
        in.currency = "RMB";
        return in;
    }

    QString makeDocument(documents::DocumentService& s, const QList<LineIn>& lines, const documents::HeaderInput& in,
                         double carriedAmount = 0) {
        return moneyDocument(s, lines, in, carriedAmount);
    }

    // The named columns of the rows of a query, one "a|b|c" per row.
    QStringList columns(const QString& table, const QStringList& cols, const QString& where, const kit::db::Params& p) {
        QSqlQuery q = con().exec(QString("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid").arg(cols.join(", "), table, where), p);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < cols.size(); ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
        return out;
    }
};

} // namespace fabtest
