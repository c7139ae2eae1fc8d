/*
 * Builds the shared receipt test setup: a scratch database with a company row, one receipt header
 * row in in_mlist and receipt lines in in_mdetail. These are wrapped in datasets named ATcompany,
 * AQoutlist and AQoutdetail, the names receiptLayout's fields refer to. A test adds lines with
 * addLines or addSampleLines, then calls openAll, then setDatasets on a Report built from
 * receiptLayout, and prepares it. SetUp replaces the printer paper source and TearDown clears it
 * again. runTool and pdfFontName let tests read PDF output through external programs.
 */
#pragma once
// Shared test data for the report tests: a purchase receipt (header, lines, company row)
// in a scratch database, and the priced receipt layout built with the layout builder.
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/report/Export.h"
#include "kit/report/Layout.h"
#include "kit/report/Report.h"
#include "testenv.h"

#include <QProcess>
#include <QString>
#include <memory>

namespace fabtest {

// Runs a program (pdftotext, pdffonts ...) and returns what it printed, or why it failed.
inline QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    // Waits at most 60 seconds. A timeout or non-zero exit yields the "<failed: …>" text with the
    // tool's stderr, so a comparison against expected output fails and shows why.
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// How pdffonts names a report family embedded in a PDF file.
inline QString pdfFontName(const QString& family) {
    // Two families map to fixed names. Any other family just loses its spaces, for example "DejaVu
    // Sans" becomes "DejaVuSans".
    if (family == QLatin1String("AR PL UMing CN")) return QStringLiteral("UMingCN");
    if (family == QLatin1String("AR PL UKai CN")) return QStringLiteral("UKaiCN");
    return QString(family).remove(QLatin1Char(' '));
}

// One in_mdetail row without its header key and js. addLines supplies the key and derives js.
struct ReceiptLine {
    QString sphh, spmc, spec, unit;
    double sl, ss, sl_s, dj_n, amount;
    QString remark;
};

// The priced purchase receipt layout, on the printer's paper: page header with title, company
// address and telephone, document header fields; a ruled table of ten columns; a summary of
// the header totals and signatures.
inline kit::report::Layout receiptLayout() {
    using namespace kit::report;
    Layout l(QStringLiteral("Tfrrin_mdetail"));
    // The paper comes from the printer paper source, which ReceiptTest replaces in SetUp.
    l.setPrinterPaper();
    l.detailDataset = QStringLiteral("AQoutdetail");
    l.band(BandKind::PageHeader, 29.1).setBorders(BottomSide)
        .label("QRLabel15", "材料入库单", 0, 1.6).across().center().font(16, true)
        .field("ATcompany", "addr", 0, 8.5).across().center()
        .field("ATcompany", "tel", 0, 14.3).across().center()
        .text("仓库名称:", 1.3, 19.3).field("AQoutlist", "storename")
        .text("单号:", 141, 19.3).field("AQoutlist", "intno")
        .text("第", 172, 19.3).pageNumber().text("页")
        .label("QRLabel8", "客户名称:", 1.3, 24).field("AQoutlist", "customername")
        .text("电话:", 52, 24).field("AQoutlist", "tel")
        .text("日期:", 141, 24).field("AQoutlist", "billdate")
        .label("QRLabel25", "", 172, 24);
    // Each column gives its header text, field, alignment and left edge in millimetres. The
    // optional trailing entries name the column's items.
    l.table("AQoutdetail", 6.6, 6.3,
            {
                {"材料编号", "sphh", Align::Left, 0},
                {"材料名称", "spmc", Align::Left, 28.3},
                {"规格型号", "spec", Align::Left, 68.8},
                {"单位", "unit", Align::Left, 84.7},
                {"数量", "sl", Align::Right, 93.1, "QRLabel18", "QRDBText17"},
                {"重量", "ss", Align::Right, 106.6, "", "QRDBT8"},
                {"数量/斤", "sl_s", Align::Right, 118.8, "QRLabel31", "QRDBT9", 9},
                {"单价", "dj_n", Align::Right, 130.7, "QRLabel19", "QRDBT6"},
                {"金额", "amount", Align::Right, 146.1, "", "QRDBT7"},
                {"备注", "remark", Align::Left, 163.2},
            });
    // The summary prints the header row's stored totals, not sums over the lines. It shows the
    // same figures whatever lines are present.
    l.band(BandKind::Summary, 18)
        .label("QRLab1", "上期结余:", 0.5, 1.3).field("AQoutlist", "balance").name("QRDBT1")
        .label("QRLabel22", "合计数量:", 34.7, 1.3).field("AQoutlist", "hjsl").name("QRDBText24")
        .label("QRLab10", "合计重量:", 65.4, 1.3).field("AQoutlist", "hjss").name("QRDBT10")
        .text("合计金额:", 99.7, 1.3).field("AQoutlist", "amount").name("QRDBT5")
        .label("QRLab2", "扣除:", 134.9, 1.3).field("AQoutlist", "deduck").name("QRDBT2")
        .label("QRLab3", "付款:", 162.5, 1.3).field("AQoutlist", "pay").name("QRDBT3")
        .text("附加说明:", 0.5, 6.3).field("AQoutlist", "remark").w(142)
        .label("QRLab4", "结余:", 160.9, 7.4).field("AQoutlist", "rest").name("QRDBT4")
        .text("制表人:", 4.0, 10.8).label("QRLabel28", "")
        .text("记帐人：", 46.0, 10.8)
        .text("领料人：", 79.9, 10.8);
    return l;
}

// A receipt in a scratch database with the data module's three datasets over it.
class ReceiptTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // No printer: the receipt lays out on its own A4 paper.
        kit::report::setPrinterPaperSource([] { return std::optional<QSizeF>(); });
        exec("CREATE TABLE company (name VARCHAR(100), addr VARCHAR(100), tel VARCHAR(100))");
        exec("CREATE TABLE in_mlist (intno VARCHAR(10), billdate DATE, storename VARCHAR(40), customername VARCHAR(40), "
             "tel VARCHAR(20), hjsl DOUBLE, hjss DOUBLE, hjjs DOUBLE, amount DOUBLE, balance DOUBLE, deduck DOUBLE, "
             "pay DOUBLE, rest DOUBLE, remark VARCHAR(100))");
        exec("CREATE TABLE in_mdetail (mainintno VARCHAR(10), sphh VARCHAR(20), spmc VARCHAR(40), spec VARCHAR(40), "
             "unit VARCHAR(10), sl DOUBLE, ss DOUBLE, sl_s DOUBLE, js DOUBLE, dj_n DOUBLE, amount DOUBLE, remark VARCHAR(40))");
        exec("INSERT INTO company VALUES ('东莞市长安玩具厂', '广东省东莞市长安镇振安路18号', '0769-85551234')");
        // These totals match addSampleLines. sl 12.5 + 1000 + 30 = 1042.5, ss 25 + 2.5 + 0 = 27.5,
        // amount 110 + 50 + 96 = 256. rest 1050 is balance 1000 + 256 − deduck 6 − pay 200.
        exec("INSERT INTO in_mlist VALUES ('I090300001', '2009-03-05', '原料仓', '宏达塑胶有限公司', '0769-88886666', "
             "1042.5, 27.5, 0, 256, 1000, 6, 200, 1050, '月底前付清')");
        company = std::make_unique<kit::db::Dataset>(con(), "ATcompany");
        company->setTableName("company");
        outlist = std::make_unique<kit::db::Dataset>(con(), "AQoutlist");
        outlist->declareFields({
            {"billdate", kit::db::FieldType::Date},
            {"hjsl", kit::db::FieldType::Double, 0, {}, "0.00"},
            {"hjss", kit::db::FieldType::Double, 0, {}, "0.00"},
            {"amount", kit::db::FieldType::Double, 0, {}, "0.00"},
            {"balance", kit::db::FieldType::Double, 0, {}, "0.00"},
            {"deduck", kit::db::FieldType::Double, 0, {}, "0.00"},
            {"pay", kit::db::FieldType::Double, 0, {}, "0.00"},
            {"rest", kit::db::FieldType::Double, 0, {}, "0.00"},
        });
        outlist->setSql("select * from in_mlist");
        outdetail = std::make_unique<kit::db::Dataset>(con(), "AQoutdetail");
        // Display formats for the line fields: dj_n prints with three decimals, and js uses its
        // own "0." pattern.
        outdetail->declareFields({
            {"sl", kit::db::FieldType::Double, 0, {}, "0.00"},
            {"ss", kit::db::FieldType::Double, 0, {}, "0.00"},
            {"sl_s", kit::db::FieldType::Double, 0, {}, "0.00"},
            {"js", kit::db::FieldType::Double, 0, {}, "0."},
            {"dj_n", kit::db::FieldType::Double, 0, {}, "0.000"},
            {"amount", kit::db::FieldType::Double, 0, {}, "0.00"},
        });
        // Ordering by rowid keeps the printed lines in insertion order.
        outdetail->setSql("select * from in_mdetail order by rowid");
    }
    void TearDown() override {
        outdetail.reset();
        outlist.reset();
        company.reset();
        // Clearing the paper source keeps the replacement from reaching later tests.
        kit::report::setPrinterPaperSource(nullptr);
        DbTest::TearDown();
    }
    void addLines(const QVector<ReceiptLine>& lines) {
        kit::db::Transaction t(con());
        // All lines share header I090300001 and commit as one transaction. js is written as sl /
        // 10, so the M002 sample line gets 100.
        for (const ReceiptLine& r : lines)
            con().exec("INSERT INTO in_mdetail VALUES ('I090300001', :p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11)",
                       {{"p1", r.sphh}, {"p2", r.spmc}, {"p3", r.spec}, {"p4", r.unit}, {"p5", r.sl}, {"p6", r.ss},
                        {"p7", r.sl_s}, {"p8", r.sl / 10}, {"p9", r.dj_n}, {"p10", r.amount}, {"p11", r.remark}});
        t.commit();
    }
    void addSampleLines() {
        // The three lines add up to the totals stored in the header row.
        addLines({
            {"M001", "塑料粒子", "PP-10", "公斤", 12.5, 25, 0.5, 8.8, 110, "急用"},
            {"M002", "螺丝", "M3×8", "个", 1000, 2.5, 400, 0.05, 50, ""},
            {"M003", "纸箱", "60×40", "只", 30, 0, 0, 3.2, 96, "外箱"},
        });
    }
    void openAll() {
        company->open();
        outlist->open();
        outdetail->open();
    }
    void setDatasets(kit::report::Report& r) {
        r.setDataset(*company);
        r.setDataset(*outlist);
        r.setDataset(*outdetail);
    }

    // Each dataset runs over con(), and TearDown releases them in reverse order before
    // DbTest::TearDown.
    std::unique_ptr<kit::db::Dataset> company, outlist, outdetail;
};

} // namespace fabtest
