// The purchase document prints: a receipt priced and quantity-only, its money left empty for an
// operator whose role is not "A" (and its balance left out for purchase orders), the page count,
// and the priced and quantity-only receipts read back from their PDF.
#include "fixture.h"
#include "../../masterdata/fixture.h"
#include "kit/db/Dataset.h"
#include "purchasing/layouts/PurchaseLayouts.h"

#include <QStandardPaths>


using purchasing::layouts::DocumentPrint;
using purchasing::layouts::MoneyOnPrint;

namespace {

class DocumentPrintTest : public fabtest::PurchaseReportsTest {
protected:
    void SetUp() override {
        PurchaseReportsTest::SetUp();
        c = load("receipt");
        // The datasets as the receipt's entry form holds them when it prints.
        dm().AQoutlist->setSql("select * from in_mlist where intno=:p1");
        dm().AQoutlist->setParam("p1", "0903000001");
        dm().AQoutlist->open();
        dm().AQoutdetail->setSql("select * from in_mdetail where mainintno=:p1 and spmc<>'上期结转' order by intno");
        dm().AQoutdetail->setParam("p1", "0903000001");
        dm().AQoutdetail->open();
    }
    std::unique_ptr<kit::report::Report> print(bool priced, const QString& role, MoneyOnPrint money = MoneyOnPrint::RoleA) {
        purchasing::layouts::PrintDatasets d;
        d.lines = dm().AQoutdetail;
        d.header = dm().AQoutlist;
        d.company = dm().ATcompany;
        DocumentPrint p;
        p.priced = priced;
        p.documentName = "采购入料单";
        p.partnerCaption = "供应商名:";
        p.operatorName = "张晓明";
        p.operatorRights = role;
        p.money = money;
        return purchasing::layouts::documentReport(d, p);
    }
    // The texts of the named elements of the first page.
    QStringList named(const kit::report::Document& doc, const QStringList& names) {
        QStringList out;
        for (const QString& n : names) {
            const kit::report::Item* i = doc.find(0, n);
            out << (i ? i->text : QStringLiteral("<none>"));
        }
        return out;
    }
    fabtest::GoldenCase c{QString()};
};

TEST_F(DocumentPrintTest, ReceiptPricedAndQuantityOnly) {
    struct Case {
        bool priced;
        const char* role;
        const char* file;
    };
    for (const Case& k : {Case{true, "A", "priced.txt"}, Case{false, "A", "quantity.txt"}, Case{true, "B", "priced_role_b.txt"}}) {
        app::state().reportPageCount = 0;
        auto r = print(k.priced, k.role);
        EXPECT_EQ(app::state().reportPageCount, 1);
        EXPECT_TRUE(c.matches(pageModel(*r), k.file)) << c.difference().toStdString();
    }
}

TEST_F(DocumentPrintTest, RunTimeTextsAndMoneyByRole) {
    const QStringList money = {"QRDBT1", "QRDBT2", "QRDBT3", "QRDBT4", "QRDBT5", "QRDBT6", "QRDBT7"};
    auto r = print(true, "A");
    r->prepare();   // as the preview does: the page count is set after the count was taken
    const auto doc = r->document();
    EXPECT_EQ(named(*doc, {"QRLabel15", "QRLabel8", "QRLabel28", "QRLabel25"}),
              (QStringList{"东莞市长安玩具厂采购入料单", "供应商名:", "张晓明", "共  1 页"}));
    EXPECT_EQ(named(*doc, money), (QStringList{"1,000.00", "6.00", "200.00", "1,050.00", "256.00", "4.40", "110.00"}));

    // Another role: the seven money fields print empty, their captions and columns stay.
    r = print(true, "B");
    EXPECT_EQ(named(*r->document(), money), QStringList(7, QString()));
    EXPECT_EQ(named(*r->document(), {"QRLab1", "QRLab2", "QRLab3", "QRLab4", "QRLabel19"}),
              (QStringList{"上期结余:", "扣除:", "付款:", "结余:", "单价"}));
    for (const kit::report::Item* i : r->document()->findAll(0, "QRDBT7")) EXPECT_EQ(i->text, QString());
    EXPECT_TRUE(r->document()->texts(0).contains("合计金额:"));

    // Purchase orders leave the balance, deduction, payment and closing balance out for everybody.
    r = print(true, "A", MoneyOnPrint::NoBalance);
    EXPECT_EQ(named(*r->document(), {"QRLab1", "QRDBT1", "QRLab4", "QRDBT4", "QRDBT5", "QRDBT6"}),
              (QStringList{"", "", "", "", "256.00", "4.40"}));
}

TEST_F(DocumentPrintTest, DocumentWithoutLinesPrintsItsHeaderAndTotals) {
    con().execRaw("DELETE FROM in_mdetail");
    dm().AQoutdetail->refresh();
    auto r = print(true, "A");
    const QStringList texts = r->document()->texts(0);
    EXPECT_TRUE(texts.contains("材料编号"));
    EXPECT_TRUE(texts.contains("1,042.5") || texts.contains("1043"));
    EXPECT_EQ(named(*r->document(), {"QRDBT5", "QRDBT4"}), (QStringList{"256.00", "1,050.00"}));
}

// The receipt as a PDF, read back: the priced print carries prices and amounts, the
// quantity-only print none, the other role's print the figures but no money.
TEST_F(DocumentPrintTest, PdfReadBack) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    auto pdfText = [&](bool priced, const QString& role) {
        auto r = print(priced, role);
        r->setPrintTime(printTime());
        const QString pdf = path(QStringLiteral("receipt-%1-%2.pdf").arg(priced).arg(role));
        r->exportPdf(pdf);
        return fabtest::pdfText(pdf);
    };
    const QString priced = pdfText(true, "A");
    for (const char* w : {"东莞市长安玩具厂采购入料单", "供应商名:", "宏达塑胶有限公司", "0903000001", "M002", "塑料粒子", "4.40",
                          "110.00", "1,000.00", "1,050.00", "256.00", "张晓明", "共", "单价"})
        EXPECT_TRUE(priced.contains(QString::fromUtf8(w))) << w << "\n" << priced.toStdString();

    const QString quantity = pdfText(false, "A");
    for (const char* w : {"东莞市长安玩具厂采购入料单", "M002", "重量(斤)", "1000", "张晓明"})
        EXPECT_TRUE(quantity.contains(QString::fromUtf8(w))) << w;
    for (const char* w : {"单价", "4.40", "110.00", "256.00", "1,050.00"}) EXPECT_FALSE(quantity.contains(QString::fromUtf8(w))) << w;

    const QString roleB = pdfText(true, "B");
    for (const char* w : {"单价", "金额", "上期结余:", "1000", "M001"}) EXPECT_TRUE(roleB.contains(QString::fromUtf8(w))) << w;
    for (const char* w : {"4.40", "110.00", "256.00", "1,000.00", "1,050.00", "200.00"})
        EXPECT_FALSE(roleB.contains(QString::fromUtf8(w))) << w;
}

} // namespace
