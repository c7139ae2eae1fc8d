// Report expressions: sums and counts over the detail records, arithmetic over fields,
// formatting, and the errors of wrong texts.
#include "kit/db/Dataset.h"
#include "kit/report/Expression.h"
#include "kit/sys/Errors.h"
#include "testenv.h"

using kit::db::Dataset;
using kit::db::FieldType;
using kit::report::Expression;

namespace {

class ExpressionTest : public fabtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        exec("CREATE TABLE t (name VARCHAR(20), sl DOUBLE, amount DOUBLE, sptj DOUBLE, note VARCHAR(20))");
        exec("INSERT INTO t VALUES ('甲', 1.25, 1200, 0.24, '3'), ('乙', 2.5, 34000.5, 0.5, 'x'), ('丙', 10, -0.5, 0, NULL)");
        ds = std::make_unique<Dataset>(con(), "AQoutdetail");
        ds->declareFields({{"sl", FieldType::Double, 0, {}, "0.0"}, {"sptj", FieldType::Double, 0, {}, "0.0000"}});
        ds->setSql("select * from t order by rowid");
        ds->open();
    }
    void TearDown() override {
        ds.reset();
        DbTest::TearDown();
    }
    Expression::Resolver resolver() {
        return [this](const Expression::Ref& r) -> kit::db::Field* {
            if (!r.dataset.isEmpty() && r.dataset.compare("aqoutdetail", Qt::CaseInsensitive) != 0) return nullptr;
            return &ds->fieldByName(r.field);
        };
    }
    // Runs the expression over every record as the detail band does and returns its text
    // on the last record.
    QString overAll(const QString& src, const QString& mask = QString()) {
        Expression x(src);
        x.bind(resolver());
        x.reset();
        for (ds->first(); !ds->eof(); ds->next()) x.accumulate();
        return x.text(mask);
    }
    std::unique_ptr<Dataset> ds;
};

TEST_F(ExpressionTest, ValuesOverTheDetailRecords) {
    struct Case {
        const char* source;
        const char* mask;
        const char* text;
    } cases[] = {
        {"formatnumeric('0.00',SUM(aqoutdetail.sl))", "", "13.75"},
        {"formatnumeric('0,.00',SUM(aqoutdetail.amount))", "", "35,200.00"},
        {"FormatNumeric('0.0', sum(AQOUTDETAIL.SL))", "", "13.8"},
        {"SUM(aqoutdetail.sl)", "", "13.8"},                 // the field's display format "0.0"
        {"SUM(aqoutdetail.sl)", "0.000", "13.750"},          // the element's mask wins
        {"SUM(aqoutdetail.amount)", "", "35200"},            // no display format: the shortest text
        {"SUM(aqoutdetail.note)", "", "3"},                  // texts that are numbers count, others are 0
        {"SUM(aqoutdetail.sl * 2)", "", "27.5"},
        {"COUNT", "", "3"},
        {"COUNT()", "", "3"},
        {"SUM(sl)", "", "13.8"},                             // a bare name is a detail field
        {"aqoutdetail.sl", "", "10.0"},                      // the current (last) record
        {"aqoutdetail.sptj * 35.32", "", "0.0000"},
        {"(aqoutdetail.sl + 2) * 3 - 1", "", "35.0"},
        {"-aqoutdetail.amount", "0.00", "0.50"},
        {"aqoutdetail.sl / 0", "", "0.0"},                   // no failure on a zero divisor
        {"'合计:' + aqoutdetail.name", "", "合计:丙"},
        {"'it''s'", "", "it's"},
        {"1.5 + 2", "", "3.5"},
        {"aqoutdetail.note", "", ""},                        // a NULL text prints empty
    };
    for (const Case& c : cases) EXPECT_EQ(overAll(c.source, c.mask), QString::fromUtf8(c.text)) << c.source;
}

TEST_F(ExpressionTest, FieldOfTheCurrentRecordTimesAFactor) {
    // The volume quotation prints the stored volume times 35.32 in the volume's format.
    Expression x("aqoutdetail.sptj*35.32");
    x.bind(resolver());
    ds->first();
    EXPECT_EQ(x.text(), "8.4768");
    EXPECT_FALSE(x.hasAggregate());
}

TEST_F(ExpressionTest, ResetStartsTheSumsAgain) {
    Expression x("formatnumeric('0.00',SUM(aqoutdetail.sl))");
    x.bind(resolver());
    EXPECT_TRUE(x.hasAggregate());
    ds->first();
    x.accumulate();
    x.accumulate();
    EXPECT_EQ(x.text(), "2.50");
    x.reset();
    EXPECT_EQ(x.text(), "0.00");
}

TEST_F(ExpressionTest, UnboundReferencesPrintZero) {
    Expression x("formatnumeric('0.00',SUM(other.sl))");
    x.bind(resolver());
    for (ds->first(); !ds->eof(); ds->next()) x.accumulate();
    EXPECT_EQ(x.text(), "0.00");
    ASSERT_EQ(x.references().size(), 1);
    EXPECT_EQ(x.references()[0].dataset, "other");
    EXPECT_EQ(x.references()[0].field, "sl");
}

TEST_F(ExpressionTest, WrongTextsAreRefusedWithWhatIsWrong) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"SUM(aqoutdetail.sl", "缺少 ')'"},
        {"formatnumeric('0.00')", "缺少 ','"},
        {"AVG(aqoutdetail.sl)", "不认识的函数 AVG"},
        {"aqoutdetail.", "'aqoutdetail.' 后缺少字段名"},
        {"SUM(SUM(aqoutdetail.sl))", "SUM 不能套用"},
        {"'abc", "字符串没有结束"},
        {"1 +", "表达式不完整"},
        {"a.b c.d", "多余的 'c.d'"},
        {"#", "不认识的 '#'"},
        {"", "表达式不完整"},
    };
    for (const Case& c : cases) {
        try {
            Expression x(QString::fromUtf8(c.source));
            ADD_FAILURE() << "accepted: " << c.source;
        } catch (const kit::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("报表表达式 \"%1\" 有误: %2").arg(QString::fromUtf8(c.source), QString::fromUtf8(c.message)));
        }
    }
}

} // namespace
