#pragma once
// A small plant for outsourced processing: two processors (宏达加工厂 with a payable balance of
// 500), the account "101", raw materials, a semi-finished part with a formula (3 pieces of
// 塑料粒子 and 0.5 of 螺丝 per piece), a moulded part (8 pieces per mould, 5 moulds per jin), and
// helpers that build a document as the entry form does and read the processor stock back.
#include "../documents/fixture.h"

#include "outsourcing/IssueLines.h"
#include "outsourcing/OutsourcingFamilies.h"

namespace fabtest {

class OutsourcingTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        addSupplier("P01", "宏达加工厂", 500, "0769-555");
        addSupplier("P02", "精工塑胶", 0);
        con().execRaw("UPDATE bank SET balance=10000 WHERE id='101'");   // the delivered cash account
        addMaterial({"0000000001", "C1", "塑料粒子", "五金仓", 1000, 20, 50, 0.5});
        addMaterial({"0000000002", "C2", "螺丝", "五金仓", 500, 0, 0, 0.1});
        addMaterial({"0000000003", "P1", "外壳", "半成品仓", 20, 2, 10, 3});
        addMaterial({"0000000004", "M1", "自动机件", "半成品仓", 100, 10, 10, 0.3});
        con().execRaw("UPDATE material SET sl_j=8, sl_s=5 WHERE id='M1'");
        formulaRow("0000000003", "0000000001", "C1", "塑料粒子", 3, 10);
        formulaRow("0000000003", "0000000002", "C2", "螺丝", 0.5, 0);
    }

    void formulaRow(const QString& part, const QString& component, const QString& code, const QString& name, double quantity,
                    double quantityp) {
        con().exec("INSERT INTO mdirections (intno, productid, materialid, id, materialname, unit, quantity, quantityp) "
                   "VALUES (printf('%010d', (SELECT count(*) + 1 FROM mdirections)), :p1, :p2, :p3, :p4, '个', :p5, :p6)",
                   {{"p1", part}, {"p2", component}, {"p3", code}, {"p4", name}, {"p5", quantity}, {"p6", quantityp}});
    }

    documents::HeaderInput boxes(const QString& processor = "P01", const QString& warehouse = "半成品仓") {
        documents::HeaderInput in;
        in.partnerCode = processor;
        in.partnerName = str("SELECT name FROM provider WHERE id=:p1", {{"p1", processor}});
        in.contact = "张三";
        in.date = QDate(2026, 3, 14);
        in.remark = "外发";
        in.employee = "王五";
        in.warehouse = warehouse;
        in.account = "101";
        in.status = "正常领料";
        return in;
    }

    // A line typed into the form: its material by code (empty: a blank line), or an issue line
    // by its serial (the "领料流水号" entry), and its figures.
    struct LineIn {
        QString code;
        kit::db::Params figures;
        QString serial;
    };
    QString makeDocument(documents::DocumentService& s, const QList<LineIn>& lines, const documents::HeaderInput& in,
                         bool assembly = false) {
        const QString key = s.create(QDate(2026, 3, 14), assembly);
        bool first = true;
        for (const LineIn& l : lines) {
            const QString no = first ? s.lines(key).first().intno : s.addLine(key, assembly);
            first = false;
            if (!l.serial.isEmpty()) outsourcing::enterIssueLine(s, key, no, l.serial, in.partnerCode);
            else if (!l.code.isEmpty()) s.enterItem(key, no, l.code);
            if (l.figures.isEmpty()) continue;
            QStringList sets;
            for (auto it = l.figures.begin(); it != l.figures.end(); ++it) sets << it.key() + "=:" + it.key();
            kit::db::Params p = l.figures;
            p.insert("line_", no);
            con().exec(QString("UPDATE %1 SET %2 WHERE intno=:line_").arg(s.family().lineTable, sets.join(", ")), p);
        }
        s.refresh(key, in);
        return key;
    }
    // A posted issue of P01 (or another processor): its line numbers, in order.
    QStringList postedIssue(const QList<LineIn>& lines, const QString& processor = "P01") {
        documents::DocumentService s(con(), outsourcing::issues(), op());
        const QString key = makeDocument(s, lines, boxes(processor, ""));
        post(s, key, boxes(processor, ""));
        QStringList out;
        for (const documents::Line& l : s.lines(key)) out << l.intno;
        return out;
    }

    // The processor-stock rows, oldest first: processor, material, issued and received quantity
    // and weight, type code and remark.
    QStringList stockRows() {
        QStringList out;
        QSqlQuery q = con().exec("SELECT customerintno || '|' || spintno || '|' || sl || '|' || ss || '|' || sl_j || '|' || js || '|' || "
                                 "billtype || '|' || djh FROM custtotalw ORDER BY rowid");
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // An issue line's received, scrapped and remark.
    QString issueLineState(const QString& no) {
        return str("SELECT sl || '|' || sl_j || '|' || js || '|' || remark FROM out_wdetail WHERE intno=:p1", {{"p1", no}});
    }
};

} // namespace fabtest
