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
        static const QString serialMark = QStringLiteral("领料流水号:");
        QList<TypedLine> typed;
        for (const LineIn& l : lines) typed.append({l.serial.isEmpty() ? l.code : serialMark + l.serial, l.figures});
        return typeDocument(s, typed, in, assembly,
                            [&in](documents::DocumentService& s, const QString& key, const QString& line, const QString& code) {
                                if (code.startsWith(serialMark))
                                    outsourcing::enterIssueLine(s, key, line, code.mid(serialMark.size()), in.partnerCode);
                                else
                                    s.enterItem(key, line, code);
                            });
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
    QStringList stockRows() { return heldRows(QStringLiteral("custtotalw")); }
    // An issue line's received, scrapped and remark.
    QString issueLineState(const QString& no) {
        return str("SELECT sl || '|' || sl_j || '|' || js || '|' || remark FROM out_wdetail WHERE intno=:p1", {{"p1", no}});
    }
};

} // namespace fabtest
