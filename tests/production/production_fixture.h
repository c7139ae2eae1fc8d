#pragma once
// A small plant for the production floor: two workshops, two components and a semi-finished
// part made of them (its formula: 3 pieces of 塑料粒子 and 0.5 of 螺丝 per piece), and helpers
// that build a document as the entry form does and read the work in progress back.
#include "../documents/fixture.h"

#include "production/FloorFamilies.h"

namespace fabtest {

class FloorTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        con().execRaw("INSERT INTO branch (intno, id, name, tel, persondeal, remark) "
                      "VALUES ('0000000001', 'B01', '注塑车间', '555', '李四', '一楼')");
        con().execRaw("INSERT INTO branch (intno, id, name) VALUES ('0000000002', 'B02', '装配车间')");
        addMaterial({"0000000001", "C1", "塑料粒子", "五金仓", 1000, 100, 10, 0.5});
        addMaterial({"0000000002", "C2", "螺丝", "五金仓", 500, 0, 0, 0.1});
        addMaterial({"0000000003", "P1", "外壳", "半成品仓", 20, 2, 10, 3});
        formulaRow("0000000003", "0000000001", "C1", "塑料粒子", 3, 10);
        formulaRow("0000000003", "0000000002", "C2", "螺丝", 0.5, 0);
    }

    struct LineIn {
        QString code;   // material code, empty: a blank line
        double sl = 0, ss = 0, sl_s = 0;
        QString remark, tvunion;
    };

    documents::HeaderInput boxes(const QString& department = "B01", const QString& warehouse = "五金仓",
                                 const QString& status = "正常领料") {
        documents::HeaderInput in;
        in.partnerCode = department;
        in.partnerName = str("SELECT name FROM branch WHERE id=:p1", {{"p1", department}});
        in.contact = "李四";
        in.date = QDate(2026, 3, 14);
        in.remark = "早班";
        in.employee = "王五";
        in.warehouse = warehouse;
        in.status = status;
        return in;
    }

    // A new document of the family with its lines entered by code and typed figures, refreshed.
    QString makeDocument(documents::DocumentService& s, const QList<LineIn>& lines, const documents::HeaderInput& in) {
        QList<TypedLine> typed;
        for (const LineIn& l : lines)
            typed.append({l.code, {{"sl", l.sl}, {"ss", l.ss}, {"sl_s", l.sl_s}, {"remark", l.remark}, {"tvunion", l.tvunion}}});
        return typeDocument(s, typed, in);
    }

    // The work-in-progress rows, oldest first: department, material, issued and consumed
    // quantity and weight, type code and remark.
    QStringList wip() { return heldRows(QStringLiteral("custtotalb")); }
    int moves() { return count("SELECT count(*) FROM linemove"); }
};

} // namespace fabtest
