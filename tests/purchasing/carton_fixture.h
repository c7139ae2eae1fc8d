#pragma once
// The carton documents of a small plant: two suppliers, a shipping mark with its two pictures,
// helpers that make carton orders and receipts through the document service as their forms
// do, and the forms opened from the main window's carton lists.
#include "../documents/window_fixture.h"
#include "../masterdata/fixture.h"
#include "storedrow.h"

#include "documents/RecordForm.h"
#include "documents/engine/Numbers.h"
#include "purchasing/CartonFamilies.h"
#include "purchasing/CartonForms.h"
#include "kit/db/Formats.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fabtest {

// A carton order: supplier P01 looked up, 1000 cartons at 1.5.
struct OrderIn {
    QString supplier = "P01";
    double sl = 1000, dj_n = 1.5, amount = 1500;
    QString own = "PO-7";
};
// A carton receipt against an order.
struct ReceiptIn {
    QString order;
    double sl = 0, dj_n = 1.5, amount = 0;
    QString supplier = "P01";
    QDate date = QDate(2026, 3, 10);
};

class CartonTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        con().execRaw("UPDATE nextno SET intno='2603000001' WHERE tablename IN ('boxlist', 'boxinlist')");
        con().execRaw("UPDATE provider SET amount=10, amount_y=40, rest=500 WHERE id='P01'");
    }

    documents::DocumentService orders() { return documents::DocumentService(con(), purchasing::cartonOrders(), op()); }
    documents::DocumentService receipts() { return documents::DocumentService(con(), purchasing::cartonReceipts(), op()); }

    // An order as its form saves it.
    QString makeOrder(const OrderIn& in = {}) {
        documents::DocumentService s = orders();
        const QString key = s.create(QDate(2026, 3, 2));
        s.applyPartner(key, in.supplier);
        s.saveRecord(key,
                     {{"customerid", in.supplier}, {"customername", supplierName(in.supplier)}, {"billdate", QDate(2026, 3, 2)},
                      {"outdate", QDate(2026, 3, 20)}, {"hjsl", in.sl}, {"employeename", "李四"}},
                     {{"customer", supplierName(in.supplier)}, {"djh", in.own}, {"sphh", "TY-001"}, {"boxmt_n", "K=K"},
                      {"boxmt_w", "B=B"}, {"spgg", "30*20*10"}, {"l", 60.0}, {"w", 40.0}, {"h", 30.0}, {"spnh", 12.0},
                      {"dj_n", in.dj_n}, {"sl", in.sl}, {"amount", in.amount}, {"remark", "加急"}, {"rmark", "FRONT"},
                      {"rmark5", ""}, {"lmark", "SIDE"}, {"nmark", "INNER"}, {"rpicpath", ""}, {"npicpath", ""}},
                     false);
        return key;
    }
    QString postedOrder(const OrderIn& in = {}) {
        const QString key = makeOrder(in);
        documents::DocumentService s = orders();
        s.post(key, input(in.supplier));
        return key;
    }
    // A receipt as its form saves it after the order number was entered.
    QString makeReceipt(const ReceiptIn& in) {
        documents::DocumentService s = receipts();
        const QString key = s.create(in.date);
        if (!in.order.isEmpty()) purchasing::receiveAgainst(con(), key, in.order);
        s.applyPartner(key, in.supplier);
        s.saveRecord(key,
                     {{"customerid", in.supplier}, {"customername", supplierName(in.supplier)}, {"billdate", in.date},
                      {"outdate", QDate(2026, 3, 2)}, {"employeename", "王五"}},
                     {{"customer", supplierName(in.supplier)}, {"spmc", in.order}, {"djh", in.order}, {"sphh", "TY-001"},
                      {"boxmt_w", "司机"}, {"spgg", "王五"}, {"dj_n", in.dj_n}, {"sl", in.sl}, {"amount", in.amount},
                      {"spnh", in.sl}, {"remark", ""}},
                     false);
        return key;
    }
    QString postedReceipt(const ReceiptIn& in) {
        const QString key = makeReceipt(in);
        receipts().post(key, input(in.supplier));
        return key;
    }
    static documents::HeaderInput input(const QString& supplier) {
        documents::HeaderInput in;
        in.partnerCode = supplier;
        return in;
    }
    QString supplierName(const QString& id) { return str("SELECT name FROM provider WHERE id=:p1", {{"p1", id}}); }

    // A row of a table as "column=value" texts, for the columns asked.
    QStringList row(const QString& table, const QString& where, const QStringList& columns, const kit::db::Params& p = {}) {
        QSqlQuery q = con().exec(QString("SELECT %1 FROM %2 WHERE %3").arg(columns.join(", "), table, where), p);
        QStringList out;
        if (!q.next()) return {"<no row>"};
        for (int i = 0; i < columns.size(); ++i) out << columns[i] + "=" + q.value(i).toString();
        return out;
    }
    QString order(const QString& key) { return row("boxlist", "intno=:p1", {"hjjs", "djh", "pass", "cancel"}, {{"p1", key}}).join(' '); }

    // The forms as the operator opens them from the main window's carton lists.
    template <class Form>
    Form* newForm(const QString& item) {
        documents::DocumentList* list = openList(item);
        if (!list) return nullptr;
        list->ToolButton5->click();
        settle();
        Form* f = topLevel<Form>();
        if (f) activate(f);
        return f;
    }
    template <class Form>
    Form* openForm(const QString& item, const QString& key) {
        documents::DocumentList* list = openList(item);
        if (!list) return nullptr;
        list->DBGrid1->dataset()->locate("intno", key);
        list->detail->click();
        settle();
        Form* f = topLevel<Form>();
        if (f) activate(f);
        return f;
    }
    // A BMP picture file of a colour.
    QString bmp(const QString& name, Qt::GlobalColor colour) {
        QImage img(64, 32, QImage::Format_RGB32);
        img.fill(colour);
        const QString file = path(name);
        img.save(file, "BMP");
        return file;
    }
};

} // namespace fabtest
