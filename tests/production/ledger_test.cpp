// The department ledger: the rows of one workshop from all seven production-floor and
// finished-goods line tables against a table worked out by hand, each type's figures in its own
// columns; the rows left out; the window's refusals of a code that names no department.
#include "documents/summary/LedgerWindow.h"
#include "documents/summary/PeriodBoxes.h"
#include "kit/db/Dataset.h"
#include "kit/ui/ScriptedPrompter.h"
#include "lines.h"
#include "production/DepartmentLedger.h"

#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>

namespace {

const documents::Period kMarch{QDate(2009, 3, 1), QDate(2009, 3, 31)};

struct Posted {
    const char* table;
    const char* date;
    const char* type;
    const char* name;
    const char* department;
    const char* sphh;
    double sl, ss;
    bool pass = true, cancel = false;
    const char* djh = "";
};

class DepartmentLedgerTest : public fabtest::LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        con().execRaw("INSERT INTO branch (intno, id, name, tel, remark) VALUES ('0000000001', 'B01', '注塑车间', '555', '一楼'), "
                      "('0000000002', 'B02', '装配车间', '', '')");
    }
    void add(const Posted& p) {
        con().exec(QStringLiteral("INSERT INTO %1 (billdate, billtype, billname, customerintno, customername, sphh, spmc, unit, sl, "
                                  "ss, js, sl_j, pass, cancel, djh) VALUES (:d, :t, :n, :c, '车间', :h, :m, '个', :sl, :ss, 99, 88, "
                                  ":pass, :cancel, :djh)")
                       .arg(QLatin1String(p.table)),
                   {{"d", QString::fromLatin1(p.date)}, {"t", QString::fromLatin1(p.type)}, {"n", QString::fromUtf8(p.name)},
                    {"c", QString::fromLatin1(p.department)}, {"h", QString::fromLatin1(p.sphh)},
                    {"m", QString("品") + QString::fromLatin1(p.sphh)}, {"sl", p.sl}, {"ss", p.ss}, {"pass", p.pass},
                    {"cancel", p.cancel}, {"djh", QString::fromLatin1(p.djh)}});
    }
    // The month of workshop B01 (its code stored with blanks in one line), and lines that must not show.
    void month() {
        add({"out_mdetail", "2009-03-01", "04", "生产领料单", "B01", "M1", 100, 2});
        add({"indetail", "2009-03-02", "02", "产品入仓单", "B01", "T100", 48, 0, true, false, "0000000005"});
        add({"bhdetail", "2009-03-02", "36", "产品报废单", " B01 ", "T100", 50, 0});
        add({"inbackdetail", "2009-03-03", "06", "产品返工单", "B01", "T100", 24, 0});
        add({"out_mbackdetail", "2009-03-03", "08", "生产退料单", "b01", "M1", 10, 0.5});
        add({"in_bdetail", "2009-03-04", "13", "半成品入库单", "B01", "P1", 30, 3});
        add({"bh_bdetail", "2009-03-04", "35", "半成品报废单", "B01", "P1", 5, 0.5});
        add({"indetail", "2009-02-27", "02", "产品入仓单", "B01", "T100", 11, 0});                 // before the period
        add({"indetail", "2009-03-05", "02", "产品入仓单", "B01", "T100", 12, 0, true, true});     // reversed
        add({"indetail", "2009-03-05", "02", "产品入仓单", "B01", "T100", 13, 0, false, false});   // unposted
        add({"out_mdetail", "2009-03-05", "04", "生产领料单", "B02", "M1", 14, 1});                // another workshop
    }
    // The rows shown: date, name, code, unit and the nine figures in the ledger's column order.
    QStringList shown(const documents::Listing& l) {
        QSqlQuery q = con().exec(l.sql, l.params);
        QStringList out;
        while (q.next()) {
            QStringList v{q.value("billdate").toString(), q.value("billname").toString(), q.value("sphh").toString()};
            for (const char* c : {"sl", "js", "ss", "sl_s", "sl_j", "dj_n", "amount", "deduck", "rest"})
                v << QString::number(q.value(c).toDouble());
            v << q.value("djh").toString() + "|" + q.value("remark").toString();
            out << v.join(' ');
        }
        return out;
    }
};

// Columns: 入库 返工 领料重量 领料数量 退料重量 退料数量 半成品入库 半成品报废 产品报废.
TEST_F(DepartmentLedgerTest, SevenSourcesWorkedOutByHand) {
    month();
    documents::Ledger ledger(con(), production::departmentLedgerSpec());
    const documents::Listing l = ledger.build({kMarch, QStringLiteral("B01"), std::nullopt});
    EXPECT_EQ(shown(l), (QStringList{
                            "2009-03-01 生产领料单 M1 0 0 2 100 0 0 0 0 0 |",
                            "2009-03-02 产品入仓单 T100 48 0 0 0 0 0 0 0 0 0000000005|",
                            "2009-03-02 产品报废单 T100 0 0 0 0 0 0 0 0 50 |",
                            "2009-03-03 产品返工单 T100 0 24 0 0 0 0 0 0 0 |",
                            "2009-03-03 生产退料单 M1 0 0 0 0 0.5 10 0 0 0 |",
                            "2009-03-04 半成品入库单 P1 0 0 0 0 0 0 30 0 0 |",
                            "2009-03-04 半成品报废单 P1 0 0 0 0 0 0 0 5 0 |",
                        }));
    // The line before the period is built but not shown; reversed, unposted and other
    // workshops' lines are nowhere.
    EXPECT_EQ(con().scalar("SELECT count(*) FROM custtotal1").toInt(), 8);
    EXPECT_EQ(con().scalar("SELECT count(*) FROM custtotal1 WHERE sl IN (12, 13) OR sl_s=14").toInt(), 0);
    // The other workshop sees its own line only; a department without lines, nothing.
    EXPECT_EQ(shown(ledger.build({kMarch, QStringLiteral("B02"), std::nullopt})),
              QStringList{"2009-03-05 生产领料单 M1 0 0 1 14 0 0 0 0 0 |"});
    EXPECT_TRUE(shown(ledger.build({kMarch, QStringLiteral("B03"), std::nullopt})).isEmpty());
}

TEST_F(DepartmentLedgerTest, ReadsOneDepartmentsLinesByIndex) {
    documents::Ledger ledger(con(), production::departmentLedgerSpec());
    documents::ensureScratchTables(con());
    QSqlQuery q = con().exec("EXPLAIN QUERY PLAN " + ledger.buildSql(), {{"p1", QDate(2009, 3, 1)}, {"partner", "B01"}});
    QString plan;
    while (q.next()) plan += q.value(3).toString() + '\n';
    for (const char* index : {"ix_indetail_partner", "ix_bhdetail_partner", "ix_inbackdetail_partner", "ix_out_mdetail_partner",
                              "ix_out_mbackdetail_partner", "ix_in_bdetail_partner", "ix_bh_bdetail_partner"})
        EXPECT_TRUE(plan.contains(QLatin1String(index))) << index << "\n" << plan.toStdString();
}

TEST_F(DepartmentLedgerTest, WindowRefusesACodeWithoutDepartmentAndKeepsItsRows) {
    month();
    kit::ui::ScriptedPrompter prompts;
    QPointer<documents::LedgerWindow> w = new documents::LedgerWindow(dm(), production::departmentLedger());
    w->show();
    EXPECT_EQ(w->windowTitle(), "部门汇总帐");
    EXPECT_EQ(w->Edit9->text(), "1");
    EXPECT_EQ(w->Edit9->toolTip(), "双击进入部门表");
    EXPECT_FALSE(w->Button1);   // no "本月"
    w->period->setPeriod(kMarch);
    w->Edit9->setText("B01");
    w->refreshClick();
    EXPECT_EQ(w->Edit10->text(), "注塑车间");
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 7);
    EXPECT_TRUE(prompts.texts().isEmpty());

    w->Edit9->setText("B09");
    w->refreshClick();
    EXPECT_EQ(prompts.texts(), (QStringList{"查无此部门号！", "查无此车间号！"}));
    EXPECT_EQ(dm().AQoutdetail->recordCount(), 7);   // the grid keeps what it showed
    w->close();
}

} // namespace
