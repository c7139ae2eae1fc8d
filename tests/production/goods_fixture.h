#pragma once
// The finished goods of the small plant: the product 小熊 made of 3 pieces of 塑料粒子 (10 per
// jin) and 0.5 of 螺丝 (no pieces per jin) per piece, in stock 100; the product 小狗 without
// formula; a customer order whose production orders are 小熊 100 pieces (28 received), 小狗 50
// and 小熊 30 without pieces per carton; and a helper that enters a goods document as the entry
// form does (products picked, cartons typed, the production order quoted).
#include "production_fixture.h"
#include "storedrow.h"

#include "production/GoodsFamilies.h"

namespace fabtest {

class GoodsTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        con().execRaw("INSERT INTO product (intno, sphh, spmc, sl_sw, dj_j, dj_w, sl, y_in, n_in, y_out, n_out) VALUES "
                      "('0000000001', 'T100', '小熊', 24, 5, 9, 100, 5, 50, 2, 20), "
                      "('0000000002', 'T200', '小狗', 10, 3, 6, 0, 0, 0, 0, 0)");
        productFormula("0000000001", "0000000001", "C1", "塑料粒子", 3, 10);
        productFormula("0000000001", "0000000002", "C2", "螺丝", 0.5, 0);
        con().execRaw("INSERT INTO plandetail (intno, mainintno, spintno, sphh, spmc, js, sl_j, sl, sl_in, sl_out, customer) VALUES "
                      "('0000000005', '2603J00001', '0000000001', 'T100', '小熊', 4, 24, 100, 28, 0, 'C01'), "
                      "('0000000006', '2603J00001', '0000000002', 'T200', '小狗', 5, 10, 50, 0, 0, 'C01'), "
                      "('0000000007', '2603J00001', '0000000001', 'T100', '小熊', 0, 0, 30, 0, 0, 'C01')");
    }

    void productFormula(const QString& product, const QString& material, const QString& code, const QString& name, double quantity,
                        double quantityp) {
        con().exec("INSERT INTO directions (intno, productid, materialid, id, materialname, unit, quantity, quantityp) "
                   "VALUES (printf('%010d', (SELECT count(*) + 1 FROM directions)), :p1, :p2, :p3, :p4, '个', :p5, :p6)",
                   {{"p1", product}, {"p2", material}, {"p3", code}, {"p4", name}, {"p5", quantity}, {"p6", quantityp}});
    }

    struct GoodsLine {
        QString product;   // sphh; empty: a blank line
        double js = 0;
        QString order;     // the production order quoted (djh)
        double sl_j = -1;  // pieces per carton; -1: the product's
    };

    documents::HeaderInput goodsBoxes(const QString& department = "B01", const QString& warehouse = "成品仓") {
        return boxes(department, warehouse, QString());
    }

    // A new document of the family, its lines picked and typed, refreshed.
    QString goodsDocument(documents::DocumentService& s, const QList<GoodsLine>& lines, const documents::HeaderInput& in) {
        QList<TypedLine> typed;
        for (const GoodsLine& l : lines) {
            kit::db::Params figures{{"js", l.js}, {"djh", l.order}};
            if (l.sl_j >= 0) figures.insert("sl_j", l.sl_j);
            typed.append({l.product, figures});
        }
        return typeDocument(s, typed, in);
    }

    // The progress of a production order: received, shipped, status.
    QString progress(const QString& order) {
        return str("SELECT sl_in || '|' || sl_out || '|' || djh FROM plandetail WHERE intno=:p1", {{"p1", order}});
    }
    // The stock and the counters of a product: sl, y_in, n_in, y_out, n_out.
    QString productStock(const QString& sphh) {
        return str("SELECT sl || '|' || y_in || '|' || n_in || '|' || y_out || '|' || n_out FROM product WHERE sphh=:p1",
                   {{"p1", sphh}});
    }
};

} // namespace fabtest
