#pragma once
// A small plant where every kind of family posts: a supplier, a processor, a customer, a
// workshop, two accounts, a material and a product with its formula, work in progress, a
// production order and a posted carton order; one document of each kind made as its entry form
// makes it, and every figure a post can move, to compare before the post and after the reversal.
#include "fixture.h"

#include "cashbank/MoneyFamilies.h"
#include "kit/db/Dataset.h"
#include "outsourcing/OutsourcingFamilies.h"
#include "planning/OrderFamily.h"
#include "production/FloorFamilies.h"
#include "production/GoodsFamilies.h"
#include "purchasing/CartonFamilies.h"
#include "purchasing/PurchaseFamilies.h"
#include "sales/SalesFamilies.h"

#include <QSqlRecord>


namespace fabtest {

using documents::DocumentService;
using documents::HeaderInput;

inline const QString kPosted = "该单据已过帐,不能再过帐！";

class PostedPlantTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        addSupplier("P01", "宏达五金", 1000);
        addSupplier("W01", "外发加工厂", 500);
        con().execRaw("INSERT INTO customer (intno, id, name, hbzl, balance) VALUES ('C01', 'C01', '王记玩具', 'RMB', 1000)");
        con().execRaw("INSERT INTO branch (intno, id, name) VALUES ('D01', 'D01', '装配车间')");
        con().execRaw("UPDATE bank SET balance=5000 WHERE id='101'");
        addBank("102", 200);
        addMaterial({"0000000001", "M1", "螺丝", "原料仓", 1000, 100, 10, 0.35});
        con().execRaw("INSERT INTO product (intno, sphh, spmc, sl, sl_sw, dj_j, dj_w, y_in, n_in, y_out, n_out) "
                      "VALUES ('0000000001', 'TY-001', '小熊', 100, 12, 5, 9.5, 3, 30, 4, 40)");
        // One piece of 小熊 takes 2 of 螺丝; the workshop holds 螺丝 issued before.
        con().execRaw("INSERT INTO directions (intno, productid, materialid, id, materialname, unit, quantity, quantityp) "
                      "VALUES ('0000000001', '0000000001', '0000000001', 'M1', '螺丝', '个', 2, 10)");
        con().execRaw("INSERT INTO custtotalb (intno, customerintno, spintno, sphh, spmc, sl, ss, djh) "
                      "VALUES ('0000000001', 'D01', '0000000001', 'M1', '螺丝', 500, 50, '比较')");
        // A production order of 100 pieces of 小熊, 20 produced and 5 shipped.
        con().execRaw("INSERT INTO planlist (intno, customerintno, customername, pass) VALUES ('2605J00001', 'C01', '王记玩具', 1)");
        con().execRaw("INSERT INTO plandetail (intno, mainintno, spintno, sphh, spmc, sl, sl_in, sl_out, sl_j, dj_n) "
                      "VALUES ('0000000005', '2605J00001', '0000000001', 'TY-001', '小熊', 100, 20, 5, 12, 9.5)");
        other_ = std::make_unique<kit::db::Connection>();
        other_->open(con().path());
    }
    void TearDown() override {
        other_.reset();
        DocumentTest::TearDown();
    }

    HeaderInput boxes(const QString& partner, const QString& table, const QString& warehouse = QString()) {
        HeaderInput in;
        in.partnerCode = partner;
        in.partnerName = str(QString("SELECT name FROM %1 WHERE id=:p1").arg(table), {{"p1", partner}});
        in.contact = "张三";
        in.date = QDate(2026, 5, 20);
        in.remark = "第一批";
        in.employee = "李四";
        in.warehouse = warehouse;
        in.account = "101";
        in.currency = "RMB";
        in.status = "正常领料";
        return in;
    }

    // A figure to six decimals; what rounds to nothing is 0, whichever side of it the
    // arithmetic of several posts and reversals left it.
    static QString sixDecimals(double v) {
        const QString t = QString::number(v, 'f', 6);
        return t == "-0.000000" ? QString("0.000000") : t;
    }
    // Every figure a post can move, row by row and column by column (money and stock to six
    // decimals: a post and its reversal add and take off the same amounts).
    QString figures() {
        QStringList out;
        auto dump = [&](const QString& title, const QString& sql) {
            QSqlQuery q = con().exec(sql);
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.record().fieldName(i) + "=" +
                                 (q.value(i).typeId() == QMetaType::Double ? sixDecimals(q.value(i).toDouble()) : q.value(i).toString());
                out << title + ": " + cells.join(' ');
            }
        };
        dump("material", "SELECT intno, quantity, weight, quantityp, quantity_in, quantityn_in, quantity_out, quantityn_out "
                         "FROM material ORDER BY rowid");
        dump("product", "SELECT intno, sl, y_in, n_in, y_out, n_out FROM product ORDER BY rowid");
        for (const char* t : {"customer", "provider", "bank", "branch"})
            dump(t, QString("SELECT id, balance, amount, pay, deduck, amount_y, pay_y, deduck_y FROM %1 ORDER BY rowid").arg(t));
        for (const char* t : {"custtotalb", "custtotalw"})
            dump(t, QString("SELECT customerintno, spintno, total(sl) AS sl, total(ss) AS ss, total(sl_j) AS sl_j, total(js) AS js "
                            "FROM %1 GROUP BY customerintno, spintno ORDER BY customerintno, spintno").arg(t));
        dump("plandetail", "SELECT intno, sl_in, sl_out, djh FROM plandetail ORDER BY rowid");
        dump("boxlist", "SELECT intno, hjjs, djh FROM boxlist ORDER BY rowid");
        return out.join('\n');
    }


    // A posted carton order of 1000 cartons at 1.5 from P01, for the carton receipts.
    QString cartonOrder() {
        DocumentService s(con(), purchasing::cartonOrders(), op());
        const QString key = s.create(QDate(2026, 5, 2));
        s.applyPartner(key, "P01");
        s.saveRecord(key, {{"customerid", "P01"}, {"customername", "宏达五金"}, {"hjsl", 1000.0}},
                     {{"sphh", "TY-001"}, {"dj_n", 1.5}, {"sl", 1000.0}, {"amount", 1500.0}}, false);
        HeaderInput in;
        in.partnerCode = "P01";
        s.post(key, in);
        return key;
    }

    // A document of each kind of family, made at workstation A as its entry form makes it.
    struct Case {
        const char* name;
        const documents::Family& family;
        std::function<QString(DocumentService&)> make;
        HeaderInput in;
        QString cell;     // a line figure typed into B's grid (empty: the family has no grid)
        int firstLine = 0;   // the first line of the grid that holds an item
    };
    QVector<Case> cases() {
        const HeaderInput supplier = boxes("P01", "provider", "原料仓");
        const HeaderInput customer = boxes("C01", "customer", "成品仓");
        const HeaderInput processor = boxes("W01", "provider", "原料仓");
        const HeaderInput workshop = boxes("D01", "branch", "原料仓");
        const HeaderInput goods = boxes("D01", "branch", "成品仓");
        HeaderInput carton;
        carton.partnerCode = "P01";
        return {
            {"purchase receipt", purchasing::receipts(),
             [this, supplier](DocumentService& s) {
                 return typeDocument(s, {{"M1", {{"sl", 10}, {"dj_n", 2}, {"pay", 5}}}, {"M1", {{"sl", 3}, {"dj_n", 2}}}}, supplier);
             },
             supplier, "sl"},
            {"sale", sales::shipments(),
             [this, customer](DocumentService& s) {
                 return typeDocument(s, {{"TY-001", {{"js", 1}, {"sl_j", 12}, {"dj_n", 9.5}, {"pay", 20}, {"djh", "0000000005"}}},
                                         {"TY-001", {{"js", 2}, {"sl_j", 12}, {"dj_n", 9.5}}}},
                                     customer);
             },
             customer, "js"},
            {"cash receipt", cashbank::receipts(),
             [this, customer](DocumentService& s) { return moneyDocument(s, {{"101", 10}, {"102", 5, 1}}, customer); }, customer,
             "amount", 1},
            {"outsourcing receipt", outsourcing::receipts(),
             [this, processor](DocumentService& s) {
                 return typeDocument(s, {{"M1", {{"sl", 10}, {"dj_n", 3}, {"pay", 4}}}, {"M1", {{"sl", 2}, {"dj_n", 3}}}}, processor);
             },
             processor, "sl"},
            {"workshop issue", production::materialIssues(),
             [this, workshop](DocumentService& s) {
                 return typeDocument(s, {{"M1", {{"sl", 10}}}, {"M1", {{"sl", 4}}}}, workshop);
             },
             workshop, "sl"},
            {"finished goods", production::goodsIn(),
             [this, goods](DocumentService& s) {
                 return typeDocument(s, {{"TY-001", {{"js", 1}, {"sl_j", 12}, {"djh", "0000000005"}}}, {"TY-001", {{"js", 1}, {"sl_j", 12}}}},
                                     goods);
             },
             goods, "js"},
            {"customer order", planning::customerOrders(),
             [this, customer](DocumentService& s) {
                 return typeDocument(s, {{"TY-001", {{"js", 2}, {"sl_j", 12}}}, {"TY-001", {{"js", 1}, {"sl_j", 12}}}}, customer);
             },
             customer, "js"},
            {"carton receipt", purchasing::cartonReceipts(),
             [this](DocumentService& s) {
                 const QString order = cartonOrder();
                 const QString key = s.create(QDate(2026, 5, 10));
                 purchasing::receiveAgainst(con(), key, order);
                 s.applyPartner(key, "P01");
                 s.saveRecord(key, {{"customerid", "P01"}, {"customername", "宏达五金"}},
                              {{"djh", order}, {"spmc", order}, {"dj_n", 1.5}, {"sl", 1000.0}, {"amount", 1500.0}}, false);
                 return key;
             },
             carton, QString()},
        };
    }

    std::unique_ptr<kit::db::Connection> other_;
};

} // namespace fabtest
