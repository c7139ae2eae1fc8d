#pragma once
// A small plant for the purchase families: two suppliers, the cash account, two materials in
// two warehouses, and helpers that build a document as the entry form does.
#include "../documents/fixture.h"

#include "documents/engine/Refusal.h"
#include "purchasing/PurchaseFamilies.h"

namespace fabtest {

class PurchaseTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        addSupplier("P01", "宏达五金", 1000, "555");
        addSupplier("P02", "永利", 0);
        con().execRaw("UPDATE bank SET balance=5000 WHERE id='101'");
        addMaterial({"0000000001", "M1", "螺丝", "原料仓", 1000, 100, 10, 0.35});
        addMaterial({"0000000002", "M2", "弹簧", "五金仓", 50, 0, 0, 2});
    }

    struct LineIn {
        QString code;        // material code, empty: a blank line
        double sl = 0, ss = 0, sl_s = 0, dj_n = 0, deduck = 0, pay = 0;
    };

    documents::HeaderInput boxes(const QString& supplier = "P01", const QString& warehouse = "原料仓") {
        documents::HeaderInput in;
        in.partnerCode = supplier;
        in.partnerName = str("SELECT name FROM provider WHERE id=:p1", {{"p1", supplier}});
        in.contact = "张三";
        in.date = QDate(2026, 3, 14);
        in.remark = "到货";
        in.employee = "王五";
        in.warehouse = warehouse;
        in.account = "101";
        return in;
    }

    // A new document of the family with its lines entered by code and typed figures, refreshed.
    QString makeDocument(documents::DocumentService& s, const QList<LineIn>& lines, const documents::HeaderInput& in) {
        QList<TypedLine> typed;
        for (const LineIn& l : lines)
            typed.append({l.code, {{"sl", l.sl}, {"ss", l.ss}, {"sl_s", l.sl_s}, {"dj_n", l.dj_n}, {"deduck", l.deduck}, {"pay", l.pay}}});
        return typeDocument(s, typed, in);
    }
};

} // namespace fabtest
