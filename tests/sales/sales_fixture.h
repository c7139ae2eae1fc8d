#pragma once
// A small plant for the sales families: three customers (one owing 1000 in HKD, one owing 100),
// the cash account "101" and a bank account, two products in stock, two materials in two
// warehouses, a customer order of two production orders and another of none, and helpers that
// build a sale or a return as the entry form does (products picked into lines, cartons, pieces
// per carton, prices and money typed, the document refreshed), and a document of any of the
// four families with one line of a quantity.
#include "../documents/fixture.h"
#include "storedrow.h"

#include "documents/engine/Refusal.h"
#include "sales/SalesFamilies.h"

namespace fabtest {

// A line as typed: the product picked (its intno; empty: a blank line), the cartons, pieces per
// carton (0: the product's), unit price (0: the product's), deduction, money received, and the
// production order it ships against.
struct SaleLine {
    QString product;
    double js = 0, sl_j = 0, dj_n = 0, deduck = 0, pay = 0;
    QString order{};
};

class SalesTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        con().execRaw("INSERT INTO hbzl (intno, allname, name, hbhl) VALUES ('0000000002', '港币', 'HKD', 0.9)");
        addCustomer("C01", "王记玩具", 1000, "HKD");
        addCustomer("C02", "张三商行", 0, "RMB");
        addCustomer("C03", "李四玩具", 100, "RMB");
        // Materials: 50 pieces per jin, 100 pieces (2 jin) in the raw-material store at 10,
        // 1000 pieces (20 jin) in the hardware store at 3.
        addMaterial({"0000000011", "M01", "螺丝", "原料仓", 100, 2, 50, 10});
        addMaterial({"0000000012", "M02", "弹簧", "五金仓", 1000, 20, 50, 3});
        con().execRaw("UPDATE bank SET balance=5000 WHERE id='101'");
        addBank("B01", 0);
        addProduct("0000000001", "TY-001", "小熊", 100, 12, 5, 9.5);
        addProduct("0000000002", "TY-002", "小狗", 3, 6, 1, 2);
        // Customer order 2605J00001: two production orders of 100 pieces, produced in full.
        addOrderLine("0000000005", "2605J00001", "0000000001", 100, 100, 0, 10, 9, 5, "已完成生产");
        addOrderLine("0000000006", "2605J00001", "0000000002", 60, 60, 20, 6, 2.5, 1, "已完成生产");
        con().execRaw("INSERT INTO planlist (intno, customerintno, customername, pass) VALUES ('2605J00001', 'C01', '王记玩具', 1)");
        con().execRaw("INSERT INTO planlist (intno, customerintno, customername, pass) VALUES ('2605J00002', 'C01', '王记玩具', 1)");
    }

    void addCustomer(const QString& id, const QString& name, double balance, const QString& currency) {
        con().exec("INSERT INTO customer (intno, id, name, persondeal, tel, hbzl, balance) VALUES (:p1, :p1, :p2, '王先生', "
                   "'0769-1234', :p3, :p4)",
                   {{"p1", id}, {"p2", name}, {"p3", currency}, {"p4", balance}});
    }
    void addProduct(const QString& intno, const QString& sphh, const QString& spmc, double stock, double perCarton,
                    double cost, double price) {
        con().exec("INSERT INTO product (intno, sphh, spmc, sl, sl_sw, dj_j, dj_w) VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7)",
                   {{"p1", intno}, {"p2", sphh}, {"p3", spmc}, {"p4", stock}, {"p5", perCarton}, {"p6", cost}, {"p7", price}});
    }
    // A production order: number, customer order, product, ordered, produced and shipped
    // quantities, pieces per carton, unit and cost price.
    void addOrderLine(const QString& intno, const QString& order, const QString& product, double sl, double sl_in, double sl_out,
                      double sl_j, double dj_n, double dj_w, const QString& status = QString()) {
        con().exec("INSERT INTO plandetail (intno, mainintno, spintno, sphh, spmc, sl, sl_in, sl_out, sl_j, dj_n, dj_w, djh) "
                   "SELECT :p1, :p2, intno, sphh, spmc, :p3, :p4, :p5, :p6, :p7, :p8, :p9 FROM product WHERE intno=:p10",
                   {{"p1", intno}, {"p2", order}, {"p3", sl}, {"p4", sl_in}, {"p5", sl_out}, {"p6", sl_j}, {"p7", dj_n},
                    {"p8", dj_w}, {"p9", status}, {"p10", product}});
    }

    documents::DocumentService service(const documents::Family& f) { return documents::DocumentService(con(), f, op()); }

    // The entry form's header boxes for a customer.
    documents::HeaderInput boxes(const QString& customer = "C01") {
        documents::HeaderInput in;
        in.partnerCode = customer;
        in.partnerName = str("SELECT name FROM customer WHERE id=:p1", {{"p1", customer}});
        in.contact = "王先生";
        in.date = QDate(2026, 5, 20);
        in.remark = "第一批";
        in.employee = "李四";
        in.warehouse = "成品仓";
        in.account = "101";
        in.currency = "RMB";
        return in;
    }

    // What the product list writes into a line for caller codes 1 and 5.
    void pick(const QString& table, const QString& lineNo, const QString& product) {
        con().exec(QString("UPDATE %1 SET spintno=p.intno, sphh=p.sphh, spmc=p.spmc, sl_j=p.sl_sw, dj_w=p.dj_j, dj_n=p.dj_w, "
                           "ss=0, js=1, sl=0 FROM (SELECT * FROM product WHERE intno=:p) AS p WHERE %1.intno=:k")
                       .arg(table),
                   {{"p", product}, {"k", lineNo}});
    }

    // A new document with its lines (the first into the form's empty line), refreshed.
    QString makeDocument(documents::DocumentService& s, const QList<SaleLine>& lines, const documents::HeaderInput& in) {
        const QString key = s.create(QDate(2026, 5, 20));
        const QString table = s.family().lineTable;
        bool first = true;
        for (const SaleLine& l : lines) {
            const QString no = first ? s.lines(key).first().intno : s.addLine(key);
            first = false;
            if (l.product.isEmpty()) continue;
            pick(table, no, l.product);
            con().exec(QString("UPDATE %1 SET js=:js, sl_j=CASE WHEN :slj=0 THEN sl_j ELSE :slj END, "
                               "dj_n=CASE WHEN :p=0 THEN dj_n ELSE :p END, deduck=:d, pay=:y, djh=:o WHERE intno=:k")
                           .arg(table),
                       {{"js", l.js}, {"slj", l.sl_j}, {"p", l.dj_n}, {"d", l.deduck}, {"y", l.pay}, {"o", l.order}, {"k", no}});
        }
        s.refresh(key, in);
        return key;
    }

    // A document of the family with one line of n pieces at 10 (money `pay` collected on it):
    // for sales and returns 小熊 picked in one carton of n against production order 0000000006,
    // for samples 小熊 by its code, for replacement parts the material M01 by its code.
    // With `blank`, a second line left without item.
    QString oneLine(documents::DocumentService& s, double n, double pay = 0, const QString& customer = "C01", bool blank = false) {
        const QString table = s.family().lineTable;
        if (table == "outdetail" || table == "outbackdetail") {
            QList<SaleLine> lines{{"0000000001", 1, n, 10, 0, pay, "0000000006"}};
            if (blank) lines.append(SaleLine{});
            return makeDocument(s, lines, boxes(customer));
        }
        QList<TypedLine> lines{{table == "out_sdetail" ? "TY-001" : "M01", {{"sl", n}, {"dj_n", 10}, {"pay", pay}}}};
        if (blank) lines.append({QString(), {}});
        return typeDocument(s, lines, charged(customer));
    }
    // The header boxes of the family's entry form.
    documents::HeaderInput boxesFor(const documents::Family& f, const QString& customer = "C01") {
        return f.lineTable == "outdetail" || f.lineTable == "outbackdetail" ? boxes(customer) : charged(customer);
    }
    // The header boxes of a sample or replacement-parts form.
    documents::HeaderInput charged(const QString& customer = "C03") {
        documents::HeaderInput in = boxes(customer);
        in.currency.clear();
        in.status = "生产补料";
        return in;
    }
    // The stock figures of what a family's lines move: product 小熊 or material M01.
    QString itemStock(const documents::Family& f) {
        return f.lineTable == "out_bdetail" ? DocumentTest::stock("0000000011") : stock("0000000001");
    }

    // Figures of a product and of a production order.
    QString stock(const QString& intno) {
        return str("SELECT sl || '|' || y_in || '|' || n_in || '|' || y_out || '|' || n_out FROM product WHERE intno=:p1",
                   {{"p1", intno}});
    }
    QString progress(const QString& order) {
        return str("SELECT sl_in || '|' || sl_out || '|' || djh FROM plandetail WHERE intno=:p1", {{"p1", order}});
    }
};

} // namespace fabtest
