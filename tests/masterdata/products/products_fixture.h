#pragma once
// Products for the product tests: rows with their carton data, prices and stock, the
// administrator with a password and operators with product rights.
#include "../fixture.h"

#include "app/Settings.h"
#include "kit/db/Dataset.h"

#include <QSqlQuery>

namespace fabtest {

class ProductTest : public MasterDataTest {
protected:
    struct Prod {
        QString intno, sphh, spmc;
        double sl_sw = 0, dj_j = 0, dj_w = 0, dj_n = 0, spnh = 0, sl = 0;
        double l = 0, w = 0, h = 0, sptj = 0;
    };
    void SetUp() override {
        MasterDataTest::SetUp();
        setPassword(app::Settings::adminNo(), "pw");
    }
    void TearDown() override {
        dm().Aqproduct->close();
        MasterDataTest::TearDown();
    }
    void add(const Prod& p) {
        con().exec("INSERT INTO product (intno, sphh, spmc, sl_sw, dj_j, dj_w, dj_n, spnh, sl, l, w, h, sptj, storename) "
                   "VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11, :p12, :p13, '成品仓')",
                   {{"p1", p.intno}, {"p2", p.sphh}, {"p3", p.spmc}, {"p4", p.sl_sw}, {"p5", p.dj_j}, {"p6", p.dj_w},
                    {"p7", p.dj_n}, {"p8", p.spnh}, {"p9", p.sl}, {"p10", p.l}, {"p11", p.w}, {"p12", p.h}, {"p13", p.sptj}});
    }
    // The product list on every product by code, standing on intno.
    void openAt(const QString& intno) { standOn(dm().Aqproduct, "SELECT * from product order by sphh", intno); }
    QStringList column(kit::db::Dataset& ds, const char* field) { return columnOf(ds, field); }
};

} // namespace fabtest
