#pragma once
// Rows for the planning tests: orders and their lines (production orders) written straight
// into planlist and plandetail, on top of the master-data rows (materials, products, formulas).
#include "../kit/ui/reported.h"
#include "../masterdata/fixture.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "masterdata/reports/PreviewHook.h"

#include <QApplication>
#include <QDate>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace fabtest {

// The two orders of addToys().
inline const QString kOrder = QStringLiteral("2612J00001");
inline const QString kOther = QStringLiteral("2612J00002");

class PlanningTest : public MasterDataTest {
protected:
    struct Order {
        QString intno;
        QString customer = QStringLiteral("C01");
        QString customername = QString::fromUtf8("王记玩具");
        QDate billdate = QDate(2026, 12, 3);
        bool pass = false, cancel = false;
        double ullage = 0;
    };
    struct Line {
        QString intno, mainintno, spintno, sphh, spmc;
        double js = 0, sl_j = 0, sl = 0, sl_in = 0, sl_out = 0;
        bool pass = false, cancel = false;
        QString customer = QStringLiteral("C01");
        QDate billdate = QDate(2026, 12, 3);
        QString djh = QString();
    };
    void addOrder(const Order& o) {
        con().exec("INSERT INTO planlist (intno, customerid, customerintno, customername, billdate, outdate, pass, cancel, "
                   "ullage, djh) VALUES (:p1, :p2, :p2, :p3, :p4, :p4, :p5, :p6, :p7, :p1)",
                   {{"p1", o.intno}, {"p2", o.customer}, {"p3", o.customername}, {"p4", o.billdate}, {"p5", o.pass},
                    {"p6", o.cancel}, {"p7", o.ullage}});
    }
    void addLine(const Line& l) {
        con().exec("INSERT INTO plandetail (intno, mainintno, spintno, sphh, spmc, js, sl_j, sl, sl_in, sl_out, pass, cancel, "
                   "customer, billdate, djh) VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11, :p12, :p13, "
                   ":p14, :p15)",
                   {{"p1", l.intno}, {"p2", l.mainintno}, {"p3", l.spintno}, {"p4", l.sphh}, {"p5", l.spmc}, {"p6", l.js},
                    {"p7", l.sl_j}, {"p8", l.sl}, {"p9", l.sl_in}, {"p10", l.sl_out}, {"p11", l.pass}, {"p12", l.cancel},
                    {"p13", l.customer}, {"p14", l.billdate}, {"p15", l.djh}});
    }
    // Three materials, two products with formulas and one without, an order of three lines
    // (kOrder) and another of one line (kOther); figures in the calculation tests.
    void addToys() {
        // code, name, warehouse, price, pieces per jin, stock, model, unit
        addMaterial({"0000000001", "M-01", "螺丝", "五金仓", 0.5, 20, 150, "M3", "个"});
        addMaterial({"0000000002", "M-02", "塑料粒子", "原料仓", 8, 50, 30, "PP", "斤"});
        addMaterial({"0000000003", "B-01", "手臂", "半成品仓", 1, 0, 500, "", "只"});
        addProduct("0000000001", "TY-001", "小熊");
        addProduct("0000000002", "TY-002", "小狗");
        addProduct("0000000003", "TY-003", "无配方");
        addFormulaRow("directions", "0000000001", "0000000001", "0000000001", "螺丝", 2);
        addFormulaRow("directions", "0000000002", "0000000001", "0000000002", "塑料粒子", 0.5);
        addFormulaRow("directions", "0000000003", "0000000002", "0000000001", "螺丝", 4);
        addFormulaRow("directions", "0000000004", "0000000002", "0000000003", "手臂", 3);
        addFormulaRow("directions", "0000000005", "0000000002", "0000000099", "已删除材料", 1);
        addOrder({kOrder});
        // The first line's stored total is stale: the calculation takes js × sl_j.
        addLine({"0000000001", kOrder, "0000000001", "TY-001", "小熊", 10, 10, 7});
        addLine({"0000000002", kOrder, "0000000002", "TY-002", "小狗", 5, 10, 50});
        addLine({"0000000003", kOrder, "0000000003", "TY-003", "无配方", 2, 6, 12});
        addOrder({kOther});
        addLine({"0000000004", kOther, "0000000001", "TY-001", "小熊", 1, 3, 3});
    }
    double num(const QString& sql) { return con().scalar(sql).toDouble(); }
    // The order header and its lines current in the data module, as the order windows leave them.
    void openOrder(const QString& intno) {
        standOn(dm().AQplanlist, "SELECT * from planlist", intno);
        kit::db::Dataset& l = *dm().Aqplandetail;
        l.setSql("select * from plandetail where mainintno=:p1");
        l.setParam("p1", intno);
        l.open();
    }
    static void flush() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs look on the modal window that shows next (before it is closed by look or here).
    static void whenModalShows(std::function<void(QWidget*)> look, bool close = true) {
        QTimer::singleShot(0, [look, close] {
            QWidget* w = QApplication::activeModalWidget();
            look(w);
            if (close && w && w->isVisible()) w->close();
        });
    }
    // Prints go into `printed` (the report laid out, as text) and their captions into `captions`;
    // the last report is kept for a PDF.
    void capturePrints() {
        masterdata::reports::setPreviewHandler([this](kit::report::Report& r, const QString& caption, QWidget*) {
            captions << caption;
            r.setPrintTime(QDateTime(QDate(2026, 12, 9), QTime(9, 0)));
            r.prepare();
            printed << kit::report::toText(*r.document());
            if (!pdfPath.isEmpty()) r.exportPdf(pdfPath);
        });
    }
    void SetUp() override {
        MasterDataTest::SetUp();
        uitest::g_reported.clear();
        kit::setErrorHandler(uitest::record);
        con().execRaw("UPDATE company SET name='东莞市长安玩具厂', addr='广东省东莞市长安镇振安路18号', tel='0769-85551234'");
    }
    void TearDown() override {
        kit::setErrorHandler(nullptr);
        masterdata::reports::setPreviewHandler(nullptr);
        MasterDataTest::TearDown();
    }
    // The messages of the errors reported since the test began.
    static QStringList reported() {
        QStringList out;
        for (const uitest::Reported& r : uitest::g_reported) out << r.message;
        return out;
    }
    static bool havePdfText() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }
    QStringList printed, captions;
    QString pdfPath;
};

} // namespace fabtest
