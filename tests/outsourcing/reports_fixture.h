#pragma once
// The outsourcing plant (宏达加工厂 owed 500 at the opening, 精工塑胶) with its issues, receipts
// and scraps posted through their services on given dates, payments to the processors posted
// through the payment service, and lines written as their posts leave them where a case needs
// an order of entry no form gives.
#include "outsourcing_fixture.h"

#include "../documents/printed_pdf.h"
#include "kit/report/Export.h"

#include "cashbank/MoneyFamilies.h"
#include "outsourcing/OutsourcingSummaries.h"

#include <QSqlQuery>

namespace fabtest {

// A posted outsourcing line written straight into its table.
struct OutLine {
    QString table;
    QString date;
    QString processor = QStringLiteral("P01");
    QString code{}, name{}, spec{};
    double sl = 0, ss = 0, amount = 0, deduck = 0, pay = 0;
    double sl_j = 0, js = 0, sl_s = 0, dj_n = 0;
    QString document{};          // the document number (mainintno)
    bool pass = true, cancel = false;
};

class OutsourcingReportsTest : public OutsourcingTest {
protected:
    void SetUp() override {
        OutsourcingTest::SetUp();
        con().execRaw("UPDATE provider SET rest=balance, remark='月结' WHERE id='P01'");
    }

    // The reports' windows and prints: display formats, no printer (A4), the company "星光玩具厂",
    // prints read back from their PDF, the period of May saved. printsDone() undoes it.
    void setUpPrints(PrintedPdf& printed) {
        dm().applyDisplayFormats();
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        con().execRaw("UPDATE company SET name='星光玩具厂'");
        dm().ATcompany->close();
        dm().ATcompany->open();
        printed.install(dir());
        documents::savePeriod(con(), period("2026-05-01", "2026-05-31"));
    }
    void printsDone() {
        PrintedPdf::uninstall();
        kit::report::setPrinterPaperSource(nullptr);
    }

    // A document of the family posted for a processor on a date: its lines typed (material
    // codes or issue-line serials) with their figures; pieces per jin 0 unless given, so that
    // the quantities typed stand.
    QString postOn(const documents::Family& f, const QDate& date, QList<LineIn> lines, const QString& processor = "P01",
                   bool posted = true) {
        documents::DocumentService s(con(), f, op());
        documents::HeaderInput in = boxes(processor, &f == &outsourcing::issues() ? QString() : QStringLiteral("五金仓"));
        in.date = date;
        for (LineIn& l : lines)
            if (!l.figures.contains("sl_s")) l.figures.insert("sl_s", 0);
        const QString key = makeDocument(s, lines, in);
        if (posted) post(s, key, in);
        return key;
    }
    // An issue of one material; its issue line's number.
    QString issueOn(const QDate& date, const QString& code, double sl, double ss, const QString& processor = "P01", bool posted = true) {
        const QString key = postOn(outsourcing::issues(), date, {{code, {{"sl", sl}, {"ss", ss}}}}, processor, posted);
        return str("SELECT intno FROM out_wdetail WHERE mainintno=:p1 AND spmc<>''", {{"p1", key}});
    }

    // A payment to a processor from one account, posted.
    QString payOn(const QDate& date, const QString& account, double amount, const QString& processor = "P01") {
        documents::DocumentService s(con(), cashbank::payments(), op());
        documents::HeaderInput in = boxes(processor, QString());
        in.date = date;
        const QString key = moneyDocument(s, {{account, amount}}, in);
        post(s, key, in);
        return key;
    }

    // A posted line written straight into its table, numbered after the lines there.
    void outLine(const OutLine& l) {
        static const QHash<QString, QPair<QString, QString>> types = {{"out_wdetail", {"18", "加工领料单"}},
                                                                      {"in_wdetail", {"19", "加工回收单"}},
                                                                      {"bh_wdetail", {"20", "外加工报废单"}}};
        const auto [type, billname] = types.value(l.table);
        const QString intno = QString("%1%2").arg(type).arg(count(QString("SELECT count(*) FROM %1").arg(l.table)) + 1, 8, 10, QChar('0'));
        con().exec(QString("INSERT INTO %1 (intno, mainintno, billdate, billtype, billname, customerintno, customername, spintno, "
                           "sphh, spmc, spec, unit, sl, ss, sl_s, sl_j, js, dj_n, amount, deduck, pay, pass, cancel) VALUES (:k, :doc, "
                           ":d, :t, :n, :c, :cn, coalesce((SELECT intno FROM material WHERE id=:h), ''), :h, :m, :sp, '个', :sl, :ss, :sls, :slj, :js, "
                           ":dj, :a, :de, :p, :pass, :cancel)")
                       .arg(l.table),
                   {{"k", intno}, {"doc", l.document.isEmpty() ? intno : l.document}, {"d", l.date}, {"t", type}, {"n", billname},
                    {"c", l.processor}, {"cn", str("SELECT name FROM provider WHERE id=:p1", {{"p1", l.processor}})}, {"h", l.code},
                    {"m", l.name}, {"sp", l.spec}, {"sl", l.sl}, {"ss", l.ss}, {"sls", l.sl_s}, {"slj", l.sl_j}, {"js", l.js},
                    {"dj", l.dj_n}, {"a", l.amount}, {"de", l.deduck}, {"p", l.pay}, {"pass", l.pass}, {"cancel", l.cancel}});
    }
};

} // namespace fabtest
